// The tree view "TreeView": nodes, their positions, adding, deleting,
// finding, selecting and folding, and the message table. Icons, painting,
// scroll bars, mouse and keys live in treeview_draw.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "edit_internal.h"
#include "element_colors.h"
#include "font.h"
#include "heap.h"
#include "message_numbers.h"
#include "paint.h"
#include "resource.h"
#include "scrollbar.h"
#include "text.h"
#include "treeview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

// Keeps a tree of heap nodes for each tree view window and answers the messages that change or
// query it. The window's record hangs on its second additional data from MSG_CREATE to
// MSG_DESTROY; without a record, TreeViewCtrlProc passes messages to the default procedure.
// Callers hold nodes as plain pointer values, which NodeArg checks against the tree before a
// handler uses them. Row positions are not stored but counted by a walk that skips folded
// children, so a change in structure or folding must be followed by a recount. The metrics below
// are shared by all trees and set again at each creation.
DWORD g_TreeViewDlgCode = 0x1D;
int g_TreeViewEdgeWidth = 16;
int g_TreeViewIconWidth = 36;
int g_TreeViewInterval = 30;
int g_TreeViewItemHeight = 55;
const Bitmap* g_TreeViewFoldBitmap;
const Bitmap* g_TreeViewUnfoldBitmap;

namespace {

constexpr const char* kRootText = "Root";

int Default(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<int>(DefaultControlProc(hwnd, message, wParam, lParam));
}

// Reads a width from the "commons" resources; the fallback serves when the entry is missing.
int ResWidth(const char* name, int fallback) {
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo("commons", name, &info) && info) return info->w;
    return fallback;
}

// The row height the screen's configuration gives its trees: the large
// screen's 55 pixels would let a menu's tree show half its rows on the
// small one.
int ResItemHeight() {
    // A configured height of 10 or less is ignored and 55 used instead.
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo("commons", "treeview_itemheight", &info) && info && info->h > 10) return info->h;
    return 55;
}

// A node belongs to the tree when climbing as many parents as its depth
// reaches the root.
bool Belongs(TreeViewRecord* tv, const TreeViewNode* node) {
    // The root has depth 0 and so reaches itself; a node of depth 2 climbs two parents. A node of
    // another tree ends at that tree's root and fails the comparison. The climb reads the node, so
    // it must not have been freed.
    if (!node) return false;
    const TreeViewNode* n = node;
    for (DWORD i = 0; i < node->depth && n; ++i) n = n->parent;
    return n == tv->root;
}

// Turns a message argument into a node, with null for zero as well as for a node of another tree.
// The handlers answer that null with -1 or 0.
TreeViewNode* NodeArg(TreeViewRecord* tv, WPARAM wParam) {
    auto* n = reinterpret_cast<TreeViewNode*>(wParam);
    return Belongs(tv, n) ? n : nullptr;
}

// The compare function takes a length, and the longer one keeps a prefix from passing as equal:
// "ab" against "abc" over 3 characters differs, over 2 it would match.
size_t LongerLength(const char* a, const char* b) {
    const size_t la = strlen(a), lb = strlen(b);
    return la > lb ? la : lb;
}

// Goes through the tree's own compare function, so a custom one decides what a search finds as
// well as the sort order.
bool TextEquals(TreeViewRecord* tv, const TreeViewNode* n, const char* text) {
    return tv->compare(n->text, text, LongerLength(n->text, text)) == 0;
}

// Tells whether the node has a row of its own. Its own fold flag does not count, since that hides
// its children and not itself.
bool AllAncestorsUnfolded(const TreeViewNode* n) {
    for (const TreeViewNode* p = n->parent; p; p = p->parent)
        if (p->flags & TVIF_FOLD) return false;
    return true;
}

// The copy belongs to the node and goes back through FreeFixStr, not free. Null means the
// allocation failed.
char* CopyText(const char* text) {
    if (!text || !*text) text = " ";
    return FixStrDup(text);
}

// A node's text is never empty: the caller's record is told the " " it got.
void FillEmptyText(TreeViewItemInfo* info) {
    if (info && (!info->text || !*info->text)) info->text = " ";
}

// Frees n, everything below it and also its later siblings. To remove a single node, cut its next
// link first, as DeleteItem does. The sibling is read before the node is freed, and itemCount
// stops at zero.
void FreeSubtree(TreeViewRecord* tv, TreeViewNode* n) {
    while (n) {
        TreeViewNode* next = n->next;
        FreeSubtree(tv, n->child);
        FreeFixStr(n->text);
        free(n);
        if (tv->itemCount) --tv->itemCount;
        n = next;
    }
}

// Visits n and its later siblings, each node before its children. With visibleOnly a folded node
// is still visited but its children are not: for a root holding A, folded over A1, and B, the walk
// gives root, A, B. The callback must not free the node, because its links are read afterwards.
template <class Fn>
void PreOrder(TreeViewNode* n, bool visibleOnly, Fn&& fn) {
    for (; n; n = n->next) {
        fn(n);
        if (!visibleOnly || !(n->flags & TVIF_FOLD)) PreOrder(n->child, visibleOnly, fn);
    }
}

// The closing step of a change to nodes or folding. Count and width are brought up to date first,
// so that TreeUpdateScrollBars is handed a current record.
void RecountAndRedraw(HWND hwnd, TreeViewRecord* tv) {
    TreeRecountVisible(tv);
    TreeRecomputeMaxWidth(hwnd, tv);
    // A tree draws only in its paint: all of it waiting erased needs no more.
    if (!IsWholeClientWaitingForPaint(hwnd)) mg_InvalidateRect(hwnd, nullptr, TRUE);
    TreeUpdateScrollBars(hwnd, tv);
}

// ---- messages ------------------------------------------------------------------

// Links node under parent: last of its children, or in text order in a
// sorted tree.
void TreeViewLinkNode(TreeViewRecord* tv, TreeViewNode* parent, TreeViewNode* node) {
    // Belongs climbs by this depth, so it must match the node's real distance from the root.
    node->depth = parent->depth + 1;
    node->parent = parent;
    if (!parent->child) {
        parent->child = node;
    } else if (!(tv->style & TVSTYLE_SORTED)) {
        TreeViewNode* last = parent->child;
        while (last->next) last = last->next;
        last->next = node;
    } else {
        // Walks the links rather than the nodes, so that inserting before the first child needs no
        // case of its own. The walk stops at the first child that is not smaller: "b" goes between
        // "a" and "c", and a second "c" lands before the first.
        TreeViewNode** link = &parent->child;
        while (*link && tv->compare(node->text, (*link)->text, LongerLength(node->text, (*link)->text)) > 0)
            link = &(*link)->next;
        node->next = *link;
        *link = node;
    }
}

// Adds a node under the given parent, or under the root when wParam is zero, and returns it as the
// caller's handle. Zero reports a missing record, a foreign parent or lack of memory. The caller's
// record must be writable, since an empty text is replaced in it.
LRESULT AddItem(HWND hwnd, TreeViewRecord* tv, WPARAM wParam, TreeViewItemInfo* info) {
    if (!info) return 0;
    // A parent of another tree would link the node into that tree's lists.
    TreeViewNode* parent = wParam ? NodeArg(tv, wParam) : tv->root;
    if (!parent) return 0;
    auto* node = static_cast<TreeViewNode*>(calloc(1, sizeof(TreeViewNode)));
    if (!node) {
        TreeNotify(hwnd, TREEVIEW_N_NOMEMORY, 0);
        return 0;
    }
    FillEmptyText(info);
    node->text = CopyText(info->text);
    // The node is not linked or counted yet, so freeing it alone undoes everything.
    if (!node->text) {
        free(node);
        TreeNotify(hwnd, TREEVIEW_N_NOMEMORY, 0);
        return 0;
    }
    if (tv->style & TVSTYLE_ICONS) {
        node->bmp1 = info->bmp1;
        node->bmp2 = info->bmp2;
    }
    // Of the caller's flags only the fold bit is taken over; the root and highlight bits are the
    // tree's own.
    node->flags = (info->dwFlags & TVIF_FOLD) ? TVIF_FOLD : 0;
    node->addData = info->dwAddData;
    TreeViewLinkNode(tv, parent, node);
    ++tv->itemCount;
    if (AllAncestorsUnfolded(node)) ++tv->visibleCount;
    // Must come before the width is asked for, which would otherwise be taken from a node not yet
    // measured.
    TreeMeasureNode(hwnd, node);
    const DWORD w = static_cast<DWORD>(TreeNodeWidth(tv, node));
    // One more node can only widen the tree, so the old maximum is enough and no walk is needed.
    if (w > tv->maxWidth) tv->maxWidth = w;
    TreeUpdateScrollBars(hwnd, tv);
    if (!IsWholeClientWaitingForPaint(hwnd)) mg_InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(node);
}

// Removes a node with its whole subtree. For the root it removes the children one by one and keeps
// the root itself, so a tree is never without one.
LRESULT DeleteItem(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node) {
    if (!node) return -1;
    if (node == tv->root) {
        while (TreeViewNode* c = tv->root->child) DeleteItem(hwnd, tv, c);
        tv->top = 0;
        tv->hOffset = 0;
        tv->visibleCount = 1;
        TreeViewSelectNode(hwnd, tv, tv->root);
        RecountAndRedraw(hwnd, tv);
        return 0;
    }
    TreeViewNode* parent = node->parent;
    // For the parent of the selected node this call just resets the horizontal offset; the
    // assignment below is what moves the selection.
    if (node == tv->selected) TreeViewSelectNode(hwnd, tv, parent);
    // Done whichever node was selected: the selection may lie deep in the subtree, and would
    // otherwise point to freed memory.
    tv->selected = parent;
    TreeViewNode** link = &parent->child;
    while (*link && *link != node) link = &(*link)->next;
    if (*link) *link = node->next;
    // FreeSubtree follows next, so without this cut the later siblings would be freed too. It has
    // to wait until the parent's list has taken over node->next.
    node->next = nullptr;
    FreeSubtree(tv, node);
    RecountAndRedraw(hwnd, tv);
    return 0;
}

// Depth first, with start itself tested before its children. Folded nodes are searched too, and
// the first match in tree order wins.
TreeViewNode* FindInSubtree(TreeViewRecord* tv, TreeViewNode* start, const char* text) {
    if (TextEquals(tv, start, text)) return start;
    for (TreeViewNode* c = start->child; c; c = c->next)
        if (TreeViewNode* found = FindInSubtree(tv, c, text)) return found;
    return nullptr;
}

// Brings a node into view and selects it: opens its ancestors, folds the other groups under the
// root, then moves the selection. Returns the node selected before, or -1 for an invalid one.
LRESULT SetSelected(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node) {
    if (!node) return -1;
    TreeViewNode* previous = tv->selected;
    // The parent is notified for each ancestor up to the root, including those that were already
    // open.
    for (TreeViewNode* p = node->parent; p; p = p->parent) {
        p->flags &= ~TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_UNFOLDED, reinterpret_cast<DWORD_PTR>(p));
    }
    if (node->child && (node->flags & TVIF_FOLD)) {
        node->flags &= ~TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_UNFOLDED, reinterpret_cast<DWORD_PTR>(node));
    }
    TreeRecountVisible(tv);
    TreeViewFoldOthers(hwnd, tv, node);
    TreeViewSelectNode(hwnd, tv, node);
    TreeRecountVisible(tv);
    // Asked for only once the folding is settled, since folding a group moves up the rows beneath
    // it.
    const DWORD p = static_cast<DWORD>(TreeNodePosition(tv, node));
    if (p <= tv->top)
        tv->top = p;
    else if (p >= tv->top + tv->lines)
        tv->top = p - tv->lines;
    RecountAndRedraw(hwnd, tv);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetItemInfo(TreeViewNode* node, TreeViewItemInfo* info) {
    if (!info) return 0;
    // Copies into the caller's buffer, which must hold the text and its terminator;
    // TREEVIEW_GETTEXTLEN gives the length without the terminator. A null pointer skips the text.
    if (info->text) strcpy(const_cast<char*>(info->text), node->text);
    info->dwFlags = node->flags;
    info->bmp1 = node->bmp1;
    info->bmp2 = node->bmp2;
    info->dwAddData = node->addData;
    return 0;
}

// Changes a node in place. A null text keeps the old one, an empty one becomes " ", and the
// record's flags are not read, so folding cannot be changed here.
LRESULT SetItemInfo(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node, const TreeViewItemInfo* info) {
    if (!info) return 0;
    if (info->text) {
        // The old text stays until the new one is had, so a failed
        // allocation keeps the node's text.
        char* text = CopyText(info->text);
        if (text) {
            FreeFixStr(node->text);
            node->text = text;
            TreeMeasureNode(hwnd, node);
        } else {
            TreeNotify(hwnd, TREEVIEW_N_NOMEMORY, 0);
        }
    }
    // A null bitmap means no change, so an icon cannot be removed this way. The additional data
    // has no such mark and is overwritten each time: a caller changing just the text must pass the
    // old value along.
    if (info->bmp1) node->bmp1 = info->bmp1;
    if (info->bmp2) node->bmp2 = info->bmp2;
    node->addData = info->dwAddData;
    RecountAndRedraw(hwnd, tv);
    return 0;
}

LRESULT GetRelated(TreeViewRecord* tv, WPARAM which, TreeViewNode* node) {
    if (!node) return 0;
    TreeViewNode* r = nullptr;
    switch (which) {
        case TVR_PARENT: r = node->parent; break;
        case TVR_FIRSTCHILD: r = node->child; break;
        case TVR_NEXTSIBLING: r = node->next; break;
        case TVR_PREVSIBLING:
            // Siblings are linked forward only, so the previous one is found by walking from the
            // first child. The first child itself, and the root, have none and give 0.
            if (node->parent && node->parent->child != node)
                for (r = node->parent->child; r && r->next != node; r = r->next) {
                }
            break;
        default: break;
    }
    return reinterpret_cast<LRESULT>(r);
}

// Builds the record and its root from the optional item record in addData. A failed allocation
// returns -1, which makes the creation fail, and leaves no record on the window.
LRESULT OnCreate(HWND hwnd, DWORD_PTR addData) {
    g_TreeViewDlgCode = 0x1D;
    auto* tv = static_cast<TreeViewRecord*>(calloc(1, sizeof(TreeViewRecord)));
    if (!tv) return -1;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(tv));
    g_TreeViewFoldBitmap = GetStockBitmap("fold", 0, 0);
    if (!g_TreeViewFoldBitmap) printf("GetStockBitmap failure! STOCKBMP_FOLD\n");
    g_TreeViewUnfoldBitmap = GetStockBitmap("unfold", 0, 0);
    if (!g_TreeViewUnfoldBitmap) printf("GetStockBitmap failure! STOCKBMP_UNFOLD\n");

    auto* info = reinterpret_cast<TreeViewItemInfo*>(addData);
    FillEmptyText(info);
    // A copy taken once: sorting and icons follow the style the window had at creation.
    tv->style = GetWindowStyle(hwnd);
    tv->id = mg_GetDlgCtrlID(hwnd);
    tv->compare = strncmp;
    auto* root = static_cast<TreeViewNode*>(calloc(1, sizeof(TreeViewNode)));
    if (root) root->text = CopyText(info ? info->text : kRootText);
    if (!root || !root->text) {
        // Either the root or its text is missing here, so there is no text to free, and free
        // accepts a null root. The additional data is cleared so that TreeRecord does not return
        // the freed record.
        free(root);
        free(tv);
        SetWindowAdditionalData2(hwnd, 0);
        return -1;
    }
    // The root starts highlighted because it is also the first selected node.
    root->flags = TVIF_ROOT | TVIF_HILITE | ((info && (info->dwFlags & TVIF_FOLD)) ? TVIF_FOLD : 0);
    if (tv->style & TVSTYLE_ICONS) {
        // The root falls back to the stock bitmaps where the caller gives none; nodes added later
        // get no such fallback.
        root->bmp1 = info && info->bmp1 ? info->bmp1 : g_TreeViewFoldBitmap;
        root->bmp2 = info && info->bmp2 ? info->bmp2 : g_TreeViewUnfoldBitmap;
    }
    tv->root = root;
    tv->selected = root;
    tv->itemCount = 1;
    tv->visibleCount = 1;
    g_TreeViewEdgeWidth = ResWidth("treeview_edgewidth", 16);
    g_TreeViewIconWidth = ResWidth("treeview_iconwidth", 36);
    g_TreeViewInterval = ResWidth("treeview_interval", 30);
    g_TreeViewItemHeight = ResItemHeight();
    // Each record keeps its own row height, which a font change can replace without touching the
    // shared value.
    tv->itemHeight = static_cast<DWORD>(g_TreeViewItemHeight);
    TreeMeasureNode(hwnd, root);
    tv->maxWidth = static_cast<DWORD>(TreeNodeWidth(tv, root));
    mg_ShowScrollBar(hwnd, SB_HORZ, FALSE);
    mg_ShowScrollBar(hwnd, SB_VERT, FALSE);
    return 0;
}

void OnDestroy(HWND hwnd, TreeViewRecord* tv) {
    EditSetInputBusy(0);
    // The nodes go before the record, because FreeSubtree counts them down in it.
    FreeSubtree(tv, tv->root);
    free(tv);
    SetWindowAdditionalData2(hwnd, 0);
}

}  // namespace

// ---- shared with the drawing ------------------------------------------------------

TreeViewRecord* TreeRecord(HWND hwnd) { return reinterpret_cast<TreeViewRecord*>(GetWindowAdditionalData2(hwnd)); }

void TreeNotify(HWND hwnd, int code, DWORD_PTR data) { NotifyParentEx(hwnd, mg_GetDlgCtrlID(hwnd), code, data); }

// Positions count visible rows from 1, starting at the root. A node inside a folded group has none
// and gives 0.
int TreeNodePosition(TreeViewRecord* tv, const TreeViewNode* node) {
    int pos = 0, found = 0;
    PreOrder(tv->root, true, [&](TreeViewNode* n) {
        ++pos;
        if (n == node && !found) found = pos;
    });
    return found;
}

// The reverse of TreeNodePosition: null for position 0 or one past the last visible row.
TreeViewNode* TreeNodeAt(TreeViewRecord* tv, int position) {
    int pos = 0;
    TreeViewNode* found = nullptr;
    PreOrder(tv->root, true, [&](TreeViewNode* n) {
        if (++pos == position) found = n;
    });
    return found;
}

// The root is counted as well, so the result is at least 1.
void TreeRecountVisible(TreeViewRecord* tv) {
    DWORD count = 0;
    PreOrder(tv->root, true, [&](TreeViewNode*) { ++count; });
    tv->visibleCount = count;
}

// Nodes hidden in folded groups do not count, so folding the widest one away can narrow the tree.
void TreeRecomputeMaxWidth(HWND hwnd, TreeViewRecord* tv) {
    DWORD widest = static_cast<DWORD>(TreeNodeWidth(tv, tv->root));
    PreOrder(tv->root, true, [&](TreeViewNode* n) {
        const DWORD w = static_cast<DWORD>(TreeNodeWidth(tv, n));
        if (w > widest) widest = w;
    });
    tv->maxWidth = widest;
}

// Stores the text's size in the window's font, so it must run again whenever the text or the font
// changes. The old font goes back into the device context before that is released.
void TreeMeasureNode(HWND hwnd, TreeViewNode* node) {
    HDC dc = GetClientDC(hwnd);
    const bool pooled = dc != 0;
    LogFont* old = SelectFont(dc, GetWindowFont(hwnd));
    Size size{};
    GetTextExtent(dc, node->text, -1, &size);
    SelectFont(dc, old);
    if (pooled) mg_ReleaseDC(dc);
    node->textWidth = size.cx;
    node->textHeight = size.cy;
}

// Selecting a node that has children highlights both it and its first child, and makes that child
// the selected node. For a group G with children a and b, selecting G leaves a selected.
void TreeViewSelectNode(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node) {
    if (node == tv->selected) {
        TreeNotify(hwnd, TREEVIEW_N_SELECTED, 0);
        return;
    }
    // After a group's first child was selected in its place, choosing the group again ends here:
    // the child stays selected, the view returns to the left edge and no notification is sent.
    if (tv->selected && node == tv->selected->parent) {
        tv->hOffset = 0;
        return;
    }
    if (TreeViewNode* old = tv->selected) {
        old->flags &= ~TVIF_HILITE;
        // Takes back the highlight of the pair, as it was set on the node and its first child
        // together.
        if (old->child) old->child->flags &= ~TVIF_HILITE;
    }
    node->flags |= TVIF_HILITE;
    if (node->child) node->child->flags |= TVIF_HILITE;
    tv->selected = node->child ? node->child : node;
    TreeNotify(hwnd, TREEVIEW_N_SELECTED, 0);
    tv->hOffset = 0;
}

// Folds the root's direct children except those whose text equals the key: the node's own text if
// it has children, else its parent's. The match is by text and not by node, so groups of the same
// name stay open together. Nodes deeper down keep their fold state.
void TreeViewFoldOthers(HWND hwnd, TreeViewRecord* tv, TreeViewNode* node) {
    // The root alone has no group to keep open: its own text is the key.
    const TreeViewNode* keyNode = (node->child || !node->parent) ? node : node->parent;
    char key[256];
    snprintf(key, sizeof key, "%s", keyNode->text);
    for (TreeViewNode* c = tv->root->child; c; c = c->next) {
        if ((c->flags & TVIF_FOLD) || strcmp(c->text, key) == 0) continue;
        c->flags |= TVIF_FOLD;
        TreeNotify(hwnd, TREEVIEW_N_FOLDED, reinterpret_cast<DWORD_PTR>(c));
    }
    TreeRecountVisible(tv);
    if (node->child) {
        const DWORD p = static_cast<DWORD>(TreeNodePosition(tv, node));
        // With 10 lines, a node at position 14 sets top to 4 and one at position 6 sets it to 0.
        // The test keeps the unsigned subtraction from wrapping.
        tv->top = p >= tv->lines ? p - tv->lines : 0;
    }
}

// ---- the procedure ------------------------------------------------------------------

LRESULT TreeViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) {
        if (OnCreate(hwnd, static_cast<DWORD_PTR>(lParam)) != 0) return -1;
        return Default(hwnd, message, wParam, lParam);
    }
    TreeViewRecord* tv = TreeRecord(hwnd);
    if (!tv) return Default(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_DESTROY:
            // The record is gone after this call; the break leads to the default procedure, which
            // is not given tv.
            OnDestroy(hwnd, tv);
            break;
        case TREEVIEW_ADDITEM:
        case TREEVIEW_ADDITEM2:
            return AddItem(hwnd, tv, wParam, reinterpret_cast<TreeViewItemInfo*>(lParam));
        case TREEVIEW_GETROOT:
            return reinterpret_cast<LRESULT>(tv->root);
        case TREEVIEW_DELETEITEM:
            return DeleteItem(hwnd, tv, NodeArg(tv, wParam));
        case TREEVIEW_FINDITEM:
        case TREEVIEW_FINDCHILD: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // Zero starts at the root, while a node of another tree gives null and the search
            // returns 0.
            TreeViewNode* start = wParam ? NodeArg(tv, wParam) : tv->root;
            if (!text || !start) return 0;
            if (message == TREEVIEW_FINDITEM) return reinterpret_cast<LRESULT>(FindInSubtree(tv, start, text));
            // Looks at the direct children alone: neither start nor deeper nodes are compared.
            for (TreeViewNode* c = start->child; c; c = c->next)
                if (TextEquals(tv, c, text)) return reinterpret_cast<LRESULT>(c);
            return 0;
        }
        case TREEVIEW_GETSELECTED:
            return reinterpret_cast<LRESULT>(tv->selected);
        case TREEVIEW_SETSELECTED:
            return SetSelected(hwnd, tv, NodeArg(tv, wParam));
        case TREEVIEW_GETTEXTLEN: {
            TreeViewNode* n = NodeArg(tv, wParam);
            return n ? static_cast<LRESULT>(strlen(n->text)) : -1;
        }
        case TREEVIEW_GETTEXT: {
            TreeViewNode* n = NodeArg(tv, wParam);
            if (!n) return -1;
            // A null buffer is allowed and just yields the length.
            if (auto* out = reinterpret_cast<char*>(lParam)) strcpy(out, n->text);
            return static_cast<LRESULT>(strlen(n->text));
        }
        case TREEVIEW_GETITEMINFO: {
            TreeViewNode* n = NodeArg(tv, wParam);
            return n ? GetItemInfo(n, reinterpret_cast<TreeViewItemInfo*>(lParam)) : -1;
        }
        case TREEVIEW_SETITEMINFO: {
            TreeViewNode* n = NodeArg(tv, wParam);
            return n ? SetItemInfo(hwnd, tv, n, reinterpret_cast<const TreeViewItemInfo*>(lParam)) : -1;
        }
        case TREEVIEW_GETRELATED:
            // The arguments are swapped against the other node messages: wParam names the relation
            // and lParam the node.
            return GetRelated(tv, wParam, NodeArg(tv, static_cast<WPARAM>(lParam)));
        case TREEVIEW_SETSTRCMPFUNC: {
            auto fn = reinterpret_cast<TreeViewStrCmp>(lParam);
            // Accepted only while the root is alone. Children already linked in the old order
            // would break the sorted insertion.
            if (!fn || tv->itemCount != 1) return -1;
            tv->compare = fn;
            return 0;
        }
        case MSG_GETDLGCODE:
            return g_TreeViewDlgCode;
        // The control has no text of its own; node texts go through the TREEVIEW messages.
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
        case MSG_SETTEXT:
            return -1;
        case MSG_SETFOCUS:
            TreeNotify(hwnd, TREEVIEW_N_SETFOCUS, 0);
            break;
        case MSG_KILLFOCUS:
            TreeNotify(hwnd, TREEVIEW_N_KILLFOCUS, 0);
            break;
        case MSG_ADJUSTCLIENTRECT: {
            // The line count and client width come from the new client rectangle, before the
            // scroll bars are updated from the record.
            if (const auto* rc = reinterpret_cast<const Rect*>(lParam)) {
                const int w = rc->right - rc->left;
                tv->lines = TreeLines(tv, rc->bottom - rc->top);
                tv->clientWidth = static_cast<DWORD>(w > 0 ? w : 0);
            }
            TreeRecountVisible(tv);
            TreeUpdateScrollBars(hwnd, tv);
            break;
        }
        case MSG_FONTCHANGED: {
            // Folded nodes are measured too, because unfolding them later does not measure them
            // again.
            PreOrder(tv->root, false, [&](TreeViewNode* n) { TreeMeasureNode(hwnd, n); });
            // The row height follows the font's size from here on, and must be set before
            // TreeLines is handed the record.
            if (const LogFont* f = GetWindowFont(hwnd); f && f->size > 0) tv->itemHeight = static_cast<DWORD>(f->size);
            Rect rc{};
            mg_GetClientRect(hwnd, &rc);
            tv->lines = TreeLines(tv, rc.bottom - rc.top);
            RecountAndRedraw(hwnd, tv);
            return 0;
        }
        case MSG_PAINT:
            TreeViewPaint(hwnd, tv);
            return 0;
        case MSG_VSCROLL:
            return TreeViewVScroll(hwnd, tv, wParam, lParam);
        case MSG_HSCROLL:
            return TreeViewHScroll(hwnd, tv, wParam, lParam);
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONDBLCLK:
            return TreeViewMouse(hwnd, tv, message, wParam, lParam);
        case MSG_KEYDOWN:
            return TreeViewKeyDown(hwnd, tv, wParam, lParam);
        default:
            break;
    }
    return Default(hwnd, message, wParam, lParam);
}

// Builds the shared icons, then registers the window class. AddNewControlClass reports success as
// 0, which becomes TRUE here.
BOOL RegisterTreeViewControl(void) {
    BuildTreeItemIcon();
    BuildTreeSubItemIcon();
    WindowClassInfo info{};
    info.spClassName = CTRL_TREEVIEW;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_DEFCONTROL_NORMAL];
    info.WinProc = TreeViewCtrlProc;
    return AddNewControlClass(&info) == 0;
}
