// The "ListView" control: its records, columns, rows and cells, the row
// tree and folding, check boxes, sorting and finding, and its messages.
// Input is in listview_input.cpp, drawing in listview_draw.cpp.

#include "listview.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "caret.h"
#include "control_helpers.h"
#include "dialog.h"
#include "cursor.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "message.h"
#include "paint.h"
#include "resource.h"
#include "scroll_view.h"
#include "scrollbar.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

// Keeps a table of columns, rows and cells on top of a scroll view's item list, where each item
// carries a row. The list holds the rows in tree order, a row directly followed by its
// descendants, while parent, child and sibling links and descendant counts describe the same tree.
// Adding, deleting and folding depend on both views agreeing. ListViewCtrlProc finds the window's
// record, answers the LISTVIEW messages through the helpers, and passes what is left to
// LvHandleInput and then to ScrollViewCtrlProc. The dialog code below is one variable shared by
// all list views, switched by LvEnterCellMode.
DWORD g_ListViewDlgCode = 0x19;

namespace {

// Stands in for a width of zero or less in AddColumn; SetColumn does not use it and raises such a
// width to the minimum instead.
constexpr int kDefaultColumnWidth = 62;
constexpr int kMinColumnWidth = 10;

// Null is copied as an empty string, so a null result means that the allocation failed. The caller
// owns the copy and releases it with free.
char* CopyText(const char* text) {
    if (!text) text = "";
    size_t n = strlen(text);
    auto* copy = static_cast<char*>(malloc(n + 1));
    if (copy) memcpy(copy, text, n + 1);
    return copy;
}

// Gives 0 for a window without a font, so the heights derived from it fall back to the bare
// padding of 6.
int FontSize(HWND hwnd) {
    LogFont* font = GetWindowFont(hwnd);
    return font ? font->size : 0;
}

// ---- cells ------------------------------------------------------------------------

ListViewCell* NewCell(int column) {
    // Zeroed memory gives the cell no combo window, no image and no links until InsertCell and
    // FillCell set them.
    auto* cell = static_cast<ListViewCell*>(calloc(1, sizeof(ListViewCell)));
    if (!cell) return nullptr;
    // A cell has a text from the start, because comparing, measuring and copying read cell->text
    // without a null check.
    cell->text = CopyText("");
    if (!cell->text) {
        free(cell);
        return nullptr;
    }
    cell->column = column;
    cell->textColor = cell->selTextColor = SysPixelIndex[16];
    return cell;
}

// The cell owns its combo box window as well as its text, so both go with it. The cell must
// already be out of its row's chain, or the whole row be going away.
void FreeCell(ListViewCell* cell) {
    if (cell->combo) mg_DestroyWindow(cell->combo);
    free(cell->text);
    free(cell);
}

// Links the cell in front of the one now at the position; a position past the end appends. In a
// row with cells 0, 1, 2, inserting at 1 puts the new cell after cell 0 and renumbers the old 1
// and 2 to 2 and 3.
void InsertCell(ListViewRow* row, ListViewCell* cell, int position) {
    ListViewCell* at = row->cellsFirst;
    for (int i = 0; i < position && at; ++i) at = at->next;
    // Without a cell to stand in front of, the new one follows the last cell, which is null in an
    // empty row; both ends of the chain are then set below.
    ListViewCell* prev = at ? at->prev : row->cellsLast;
    cell->next = at;
    cell->prev = prev;
    if (prev)
        prev->next = cell;
    else
        row->cellsFirst = cell;
    if (at)
        at->prev = cell;
    else
        row->cellsLast = cell;
    // The cells behind move up one column. The new cell's own number is not touched, so the caller
    // must have created it with the right one.
    for (ListViewCell* c = cell->next; c; c = c->next) ++c->column;
}

// Counterpart of InsertCell: the cells behind move down one column before the cell is unlinked and
// freed. A row without a cell at the position is left as it is.
void RemoveCell(ListViewRow* row, int position) {
    ListViewCell* cell = LvCellAt(row, position);
    if (!cell) return;
    for (ListViewCell* c = cell->next; c; c = c->next) --c->column;
    if (cell->prev)
        cell->prev->next = cell->next;
    else
        row->cellsFirst = cell->next;
    if (cell->next)
        cell->next->prev = cell->prev;
    else
        row->cellsLast = cell->prev;
    FreeCell(cell);
}

// ---- rows -------------------------------------------------------------------------

void FreeRow(ListViewRow* row) {
    ListViewCell* cell = row->cellsFirst;
    while (cell) {
        // The successor is read first because FreeCell releases the memory that holds the link.
        ListViewCell* next = cell->next;
        FreeCell(cell);
        cell = next;
    }
    free(row);
}

// The item list's destroy operation: the row and its cells go with the item.
void DestroyRowItem(HWND, ItemListItem* item) {
    if (ListViewRow* row = LvRowOf(item)) FreeRow(row);
    // Clears the item's pointer to the row just freed, so that nothing can reach it through the
    // item any more.
    item->addData = 0;
}

// Builds a row with one empty cell for each existing column. It is not yet in the tree or the item
// list; AddRow does that. If a cell cannot be allocated, the cells made so far are freed with the
// row.
ListViewRow* NewRow(ListViewRecord* rec) {
    auto* row = static_cast<ListViewRow*>(calloc(1, sizeof(ListViewRow)));
    if (!row) return nullptr;
    for (int i = 0; i < rec->columnCount; ++i) {
        ListViewCell* cell = NewCell(i);
        if (!cell) {
            FreeRow(row);
            return nullptr;
        }
        InsertCell(row, cell, i);
    }
    return row;
}

// Visits the rows in list order, hidden ones included. The successor is read after the call, so
// the function passed in must not delete the row's item.
template <typename F>
void ForEachRow(ListViewRecord* rec, F f) {
    for (ItemListItem* it = rec->sv.itemList.items.next; it; it = it->next) {
        if (ListViewRow* row = LvRowOf(it)) f(row);
    }
}

// Looks for the number the application gave in nItem when it added the row. That number is not
// adjusted when other rows come or go, so it can differ from the list index; among equal numbers
// the first in list order is found.
ListViewRow* RowByNumber(ListViewRecord* rec, int number) {
    for (ItemListItem* it = rec->sv.itemList.items.next; it; it = it->next) {
        ListViewRow* row = LvRowOf(it);
        if (row && row->number == number) return row;
    }
    return nullptr;
}

// A row pointer in lParam wins over the index in wParam. The index counts positions in the item
// list, unlike the number that NumberArg looks up.
ListViewRow* RowArg(ListViewRecord* rec, WPARAM index, LPARAM row) {
    if (row) return reinterpret_cast<ListViewRow*>(row);
    return LvRowAt(rec, static_cast<int>(static_cast<intptr_t>(index)));
}

// Like RowArg, but wParam is the application's row number, so finding it walks the list.
ListViewRow* NumberArg(ListViewRecord* rec, WPARAM number, LPARAM row) {
    if (row) return reinterpret_cast<ListViewRow*>(row);
    return RowByNumber(rec, static_cast<int>(static_cast<intptr_t>(number)));
}

void RefreshRow(ListViewRecord* rec, ListViewRow* row) {
    if (row) mglist_refresh_item(&rec->sv.itemList, row->item);
}

// Redraws the row without erasing what is behind it.
void RedrawRowNoErase(HWND hwnd, ListViewRecord* rec, ListViewRow* row) {
    ItemList* list = &rec->sv.itemList;
    Rect rc;
    // A negative result from getRect means there is no rectangle to redraw.
    if (!row || !list->ops.getRect || list->ops.getRect(hwnd, row->item, &rc, 1) < 0) return;
    mg_InvalidateRect(hwnd, &rc, FALSE);
}

// Relies on the descendants directly following their row in the item list: a row with 3
// descendants ends 3 items further on. AddRow uses it to place a new sibling behind the whole
// subtree.
ItemListItem* LastDescendantItem(ListViewRow* row) {
    ItemListItem* it = row->item;
    for (int i = 0; i < row->descendants && it && it->next; ++i) it = it->next;
    return it;
}

// Tells whether children of this row must be hidden: either it is folded itself, or its own item
// has height 0 because a row further up is folded.
bool Hidden(const ListViewRow* parent) {
    return (parent->flags & LVIF_FOLD) || (parent->item && parent->item->height <= 0);
}

LRESULT AddRow(HWND hwnd, ListViewRecord* rec, ListViewRow* parent, const ListViewItemInfo* info) {
    // Without columns a row would have no cells, so rows are refused until the first column
    // exists.
    if (rec->columnCount == 0 || !info) return -1;
    if (parent)
        IncludeWindowStyle(hwnd, LVSTYLE_TREE);
    else
        parent = &rec->root;
    ListViewRow* row = NewRow(rec);
    if (!row) return -1;

    // Numbers 0 and 1 both follow the first child; a number past the last
    // child appends the row.
    ListViewRow* follows = parent->firstChild;
    // For nItem 3 the walk goes from the first child to the second and the third, and the new row
    // is linked behind the third. It stops early at the last child if there are fewer.
    for (int i = 1; follows && i < info->nItem && follows->nextSibling; ++i) follows = follows->nextSibling;

    // row->height keeps the full height even while the row is hidden; only the item's height drops
    // to 0, so LvFold can restore it.
    row->height = info->nItemHeight >= 1 ? info->nItemHeight : FontSize(hwnd) + 6;
    row->parent = parent;
    row->depth = parent->depth + 1;
    row->number = info->nItem;
    row->flags = info->dwFlags;
    row->addData = info->itemData;
    row->enabled = (info->dwFlags & LVIF_DISABLE) ? 0 : 1;
    scrolled_set_scrollval(&rec->sv.scrdata, 0, row->height);

    // The item carries the row pointer, which is how LvRowOf gets from an item back to its row and
    // how DestroyRowItem finds what to free.
    ScrollViewItemInfo svi{info->nItem, row->height, reinterpret_cast<DWORD_PTR>(row)};
    ItemListItem* item;
    // The item has to land where tree order wants it: before the next sibling, else behind the
    // last descendant of the preceding sibling, else directly behind the parent. For a first
    // top-level row the parent is the root, whose item is null.
    if (follows && follows->nextSibling)
        item = scrollview_add_item_ex(hwnd, &rec->sv, nullptr, follows->nextSibling->item, &svi, nullptr);
    else if (follows)
        item = scrollview_add_item(hwnd, &rec->sv, LastDescendantItem(follows), &svi, nullptr);
    else
        item = scrollview_add_item(hwnd, &rec->sv, parent->item, &svi, nullptr);
    // The row is not yet linked to its parent or counted, so freeing it leaves the tree unchanged.
    if (!item) {
        FreeRow(row);
        return -1;
    }
    row->item = item;
    if (follows) {
        row->nextSibling = follows->nextSibling;
        follows->nextSibling = row;
    } else {
        parent->firstChild = row;
    }
    // Each ancestor counts the new row, up to and including the root, whose parent is null. The
    // root's count is therefore the number of rows in the whole list.
    for (ListViewRow* a = parent; a; a = a->parent) ++a->descendants;
    // A row added below a folded or hidden parent must not show up, so its item gets height 0
    // until LvFold opens the branch.
    if (parent != &rec->root && Hidden(parent)) scrollview_set_item_height(hwnd, item, 0);
    return reinterpret_cast<LRESULT>(row);
}

// Takes the row out of its parent's child chain and out of the counts above it. The row's own
// descendants count must still be right, as it is needed here and afterwards by DeleteRow.
void UnlinkFromParent(ListViewRecord* rec, ListViewRow* row) {
    ListViewRow* parent = row->parent ? row->parent : &rec->root;
    if (parent->firstChild == row) {
        parent->firstChild = row->nextSibling;
    } else {
        for (ListViewRow* s = parent->firstChild; s; s = s->nextSibling) {
            if (s->nextSibling == row) {
                s->nextSibling = row->nextSibling;
                break;
            }
        }
    }
    // The whole subtree leaves: removing a row with 2 descendants lowers each ancestor's count by
    // 3.
    for (ListViewRow* a = parent; a; a = a->parent) a->descendants -= row->descendants + 1;
}

// The descendants go with the row: left behind they would keep a parent
// that no longer exists.
LRESULT DeleteRow(HWND hwnd, ListViewRecord* rec, ListViewRow* row) {
    if (!row || row == &rec->root) return -1;
    UnlinkFromParent(rec, row);
    // Count and item are read before the loop, because its first pass deletes the row's own item
    // and the destroy operation frees the row with it.
    int count = row->descendants;
    ItemListItem* item = row->item;
    // Runs once for the row and once for each descendant, following the list order. The next item
    // is fetched before the current one is deleted.
    for (int i = 0; i <= count && item; ++i) {
        ItemListItem* next = item->next;
        scrollview_del_item(hwnd, &rec->sv, 0, item);
        item = next;
    }
    return 0;
}

void DeleteAllRows(HWND hwnd, ListViewRecord* rec) {
    scrollview_reset_content(hwnd, &rec->sv);
    // The root holds the first child and the total count, both of which refer to rows that are
    // gone now; an empty root lets AddRow start afresh.
    rec->root = ListViewRow{};
    // Leaving cell mode through LvEnterCellMode also resets the shared dialog code and
    // g_InputBusy, which setting cellColumn alone would not do.
    if (rec->cellColumn > 0) LvEnterCellMode(hwnd, rec, false);
    rec->cellColumn = 0;
    LvSetContentWidth(hwnd, rec);
}

// ---- columns ---------------------------------------------------------------------

LRESULT AddColumn(HWND hwnd, ListViewRecord* rec, const ListViewColumnInfo* info) {
    if (!info) return -1;
    auto* col = static_cast<ListViewColumn*>(calloc(1, sizeof(ListViewColumn)));
    if (!col) return -1;
    col->title = CopyText(info->pszHeadText);
    if (!col->title) {
        free(col);
        return -1;
    }
    // A negative position or one past the end appends: with 3 columns, both -1 and 7 become 3.
    int position = info->nCols < 0 || info->nCols > rec->columnCount ? rec->columnCount : info->nCols;
    // A width of 0 becomes 62, a width of 5 becomes 10, and 80 stays 80.
    col->width = info->width <= 0 ? kDefaultColumnWidth : info->width < kMinColumnWidth ? kMinColumnWidth : info->width;
    col->sortState = 2;
    // A value other than 1 counts as not checked in the header handlers, so the first toggle
    // checks the rows.
    col->headCheck = 2;
    col->compare = info->pfnCompare;
    col->extra = info->image;
    col->flags = info->colFlags;

    // Null when the column is appended; the new column then goes behind columnsLast.
    ListViewColumn* at = LvColumnAt(rec, position);
    ListViewColumn* prev = at ? at->prev : rec->columnsLast;
    col->next = at;
    col->prev = prev;
    if (prev)
        prev->next = col;
    else
        rec->columnsFirst = col;
    if (at)
        at->prev = col;
    else
        rec->columnsLast = col;
    // The column starts where the one before it ends, and the followers are shifted from there.
    // With widths 62 and 100, a column of 50 inserted at position 1 gets x 62, and the old second
    // column moves from 62 to 112.
    col->x = prev ? prev->x + prev->width : 0;
    LvMoveColumnsFrom(rec, col);
    bool failed = false;
    // Rows that already exist get an empty cell at the same position, so that cell positions keep
    // matching column positions.
    ForEachRow(rec, [&](ListViewRow* row) {
        ListViewCell* cell = NewCell(position);
        if (cell)
            InsertCell(row, cell, position);
        else
            failed = true;
    });
    ++rec->columnCount;
    rec->totalWidth += col->width;
    LvSetContentWidth(hwnd, rec);
    LvInvalidateHeader(hwnd, rec);
    // The result -1 reports that at least one row got no cell; the column itself has been added
    // all the same.
    return failed ? -1 : 0;
}

LRESULT DeleteColumn(HWND hwnd, ListViewRecord* rec, int index) {
    ListViewColumn* col = LvColumnAt(rec, index);
    if (!col) return -1;
    if (col->prev)
        col->prev->next = col->next;
    else
        rec->columnsFirst = col->next;
    if (col->next)
        col->next->prev = col->prev;
    else
        rec->columnsLast = col->prev;
    if (col->next) {
        // The follower takes over the x of the deleted column, and the columns behind it are laid
        // out from there. This has to happen before col is freed.
        col->next->x = col->x;
        LvMoveColumnsFrom(rec, col->next);
    }
    rec->totalWidth -= col->width;
    free(col->title);
    free(col);
    // Each row loses its cell at this index and the cells behind it are renumbered, in step with
    // the columns.
    ForEachRow(rec, [&](ListViewRow* row) { RemoveCell(row, index); });
    --rec->columnCount;
    // Rows without cells are of no use, so deleting the last column empties the list too, matching
    // AddRow's refusal to add rows without columns.
    if (rec->columnCount == 0)
        DeleteAllRows(hwnd, rec);
    else
        LvSetContentWidth(hwnd, rec);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT SetColumn(HWND hwnd, ListViewRecord* rec, const ListViewColumnInfo* info) {
    ListViewColumn* col = info ? LvColumnAt(rec, info->nCols) : nullptr;
    if (!col) return -1;
    // A null title keeps the present one. The copy is made before anything changes, so a failed
    // allocation leaves the column untouched.
    if (info->pszHeadText) {
        char* title = CopyText(info->pszHeadText);
        if (!title) return -1;
        free(col->title);
        col->title = title;
    }
    int width = info->width < kMinColumnWidth ? kMinColumnWidth : info->width;
    // Adjusts the sum by the difference: going from 62 to 80 adds 18. It must come before the
    // column's width is overwritten.
    rec->totalWidth += width - col->width;
    col->width = width;
    LvMoveColumnsFrom(rec, col);
    col->extra = info->image;
    col->flags = info->colFlags;
    LvSetContentWidth(hwnd, rec);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT GetColumn(ListViewRecord* rec, int index, ListViewColumnInfo* info) {
    ListViewColumn* col = LvColumnAt(rec, index);
    if (!col || !info) return -1;
    info->width = col->width;
    // The title is copied only if the caller supplies a buffer. nTextMax includes the terminator:
    // with 4, the title "Name" arrives as "Nam".
    if (info->pszHeadText && info->nTextMax > 0) {
        strncpy(info->pszHeadText, col->title, static_cast<size_t>(info->nTextMax) - 1);
        info->pszHeadText[info->nTextMax - 1] = '\0';
    }
    info->image = col->extra;
    info->pfnCompare = col->compare;
    info->colFlags = col->flags;
    return 0;
}

// ---- cells by message ------------------------------------------------------------

ListViewCell* CellArg(ListViewRecord* rec, WPARAM wParam, const ListViewSubItemInfo* info, ListViewRow** rowOut) {
    if (!info) return nullptr;
    // wParam is a row pointer; if it is 0, info->nItem is taken as an index into the item list,
    // not as a row number.
    ListViewRow* row = wParam ? reinterpret_cast<ListViewRow*>(wParam) : LvRowAt(rec, info->nItem);
    // The row is handed out even if it has no such cell, so callers test the returned cell before
    // using either. With a null info it is not written, which is why callers start it at null.
    if (rowOut) *rowOut = row;
    return row ? LvCellAt(row, info->subItem) : nullptr;
}

LRESULT FillCell(HWND hwnd, ListViewRecord* rec, WPARAM wParam, const ListViewSubItemInfo* info) {
    ListViewRow* row = nullptr;
    ListViewCell* cell = CellArg(rec, wParam, info, &row);
    if (!cell) return -1;
    // The new text is copied before the old one is freed, so running out of memory leaves the cell
    // as it was.
    char* text = CopyText(info->pszText);
    if (!text) return -1;
    free(cell->text);
    cell->text = text;
    // The progress flag is a different constant in the message than in the cell, so it is taken
    // out and translated; the other flags are stored as given.
    cell->flags = info->flags & ~LVFLAG_PROGRESS;
    if (info->flags & LVFLAG_PROGRESS) cell->flags |= LVCELL_PROGRESS;
    cell->swatchColor = info->swatchColor;
    cell->word1 = info->word1;
    cell->word2 = info->word2;
    cell->textColor = info->nTextColor;
    cell->selTextColor = info->nSelTextColor;
    cell->image = info->image;
    cell->hilightImage = info->hilightImage;
    if ((info->flags & LVFLAG_COMBOBOX) && !cell->combo) {
        // Placed once, where the cell is when it is filled.
        ListViewColumn* col = LvColumnAt(rec, info->subItem);
        int y = row->item->height * info->nItem;
        HWND combo = mg_CreateWindowEx("combobox", cell->text, 0x48000003u, 0, info->nItem, col ? col->x : 0, y,
                                       col ? col->width : 0, row->height, hwnd, 0);
        // A failed creation is stored as 0, the value that FreeCell reads as no combo box; the
        // next fill with the flag then tries again.
        cell->combo = combo == HWND_INVALID ? 0 : combo;
    }
    ItemList* list = &rec->sv.itemList;
    // Filling a row passed by pointer highlights it if nothing is highlighted yet. The highlight
    // also moves here from another row that bears the same number, for instance when both are
    // numbered 2.
    ListViewRow* hilight = LvRowOf(list->hilight);
    if ((wParam && !hilight) || (hilight && hilight != row && hilight->number == row->number))
        mglist_hilight_item(list, row->item);
    RefreshRow(rec, row);
    return 0;
}

int TextCompare(const ListViewRecord* rec, const char* a, const char* b) {
    if (!rec->strCompare) return strcasecmp(a, b);
    size_t la = strlen(a), lb = strlen(b);
    // The longer length makes a function like strncmp compare whole strings: "ab" and "abc" differ
    // at length 3, while length 2 would call them equal.
    return rec->strCompare(a, b, la > lb ? la : lb);
}

bool RowMatches(const ListViewRecord* rec, const ListViewRow* row, const ListViewFindInfo* info) {
    // When both flags are set, the additional data alone decides and the texts are ignored.
    if (info->flags & LVFF_ADDDATA) return row->addData == info->addData;
    if (info->flags & LVFF_TEXT) {
        if (!info->pszInfo) return false;
        const ListViewCell* cell = row->cellsFirst;
        // The first nCols cells must all match; the search texts are given from column 0 without
        // gaps. With nCols 0 there is nothing to compare and the row matches.
        for (int i = 0; i < info->nCols; ++i, cell = cell->next) {
            if (!cell || !info->pszInfo[i] || TextCompare(rec, cell->text, info->pszInfo[i]) != 0) return false;
        }
        return true;
    }
    return false;
}

LRESULT FindRow(ListViewRecord* rec, ListViewRow* within, const ListViewFindInfo* info) {
    if (!info) return 0;
    ItemListItem* it;
    int limit;
    if (within) {
        // The search below a row starts at the item after it and covers as many items as it has
        // descendants, at all depths; iStart is not used then.
        it = within->item ? within->item->next : nullptr;
        limit = within->descendants;
    } else {
        // Without a row the search runs from index iStart to the end of the list, and the count
        // merely bounds it.
        it = mglist_getitem_byindex(&rec->sv.itemList, info->iStart);
        limit = rec->sv.itemList.count;
    }
    for (int n = 0; it && n < limit; it = it->next, ++n) {
        ListViewRow* row = LvRowOf(it);
        if (row && RowMatches(rec, row, info)) return reinterpret_cast<LRESULT>(row);
    }
    return 0;
}

ListViewRow* Related(ListViewRecord* rec, int kind, ListViewRow* row) {
    if (!row) return nullptr;
    switch (kind) {
        // The root is internal to the record, so a top-level row is reported as having no parent.
        case LVREL_PARENT: return row->parent == &rec->root ? nullptr : row->parent;
        case LVREL_FIRSTCHILD: return row->firstChild;
        case LVREL_NEXTSIBLING: return row->nextSibling;
        case LVREL_PREVSIBLING: {
            ListViewRow* parent = row->parent ? row->parent : &rec->root;
            // Siblings are linked forwards only, so the one before is found by scanning the
            // parent's children. For the first child the scan ends without a match and gives null.
            for (ListViewRow* s = parent->firstChild; s; s = s->nextSibling) {
                if (s->nextSibling == row) return s;
            }
            return nullptr;
        }
        default: return nullptr;
    }
}

int SortCompare(ItemList* list, ItemListItem* a, ItemListItem* b) {
    // The comparison receives no context except the list, so the record with the sort settings
    // left by LvSort is fetched through the list's owner.
    ListViewRecord* rec = LvRecord(list->owner);
    ListViewRow* ra = LvRowOf(a);
    ListViewRow* rb = LvRowOf(b);
    auto textCmp = [&](int column) {
        ListViewCell* ca = ra ? LvCellAt(ra, column) : nullptr;
        ListViewCell* cb = rb ? LvCellAt(rb, column) : nullptr;
        if (!ca || !cb) return -1;
        return TextCompare(rec, ca->text, cb->text);
    };
    int r;
    if (rec->sortCompare) {
        ListViewSortInfo info{rec->sortColumn, 0, list->owner};
        r = rec->sortCompare(list->owner, ra, rb, &info);
        // When the application's function finds two rows equal, the text in the second column
        // (index 1) decides.
        if (r == 0) r = textCmp(1);
    } else {
        r = textCmp(rec->sortColumn);
    }
    // Direction 2 sorts ascending, other values descending. Only the sign counts: -5 gives -1 in
    // ascending order and 1 in descending. Equal rows give 1 in both.
    if (rec->sortDirection == 2) return r < 0 ? -1 : 1;
    return r > 0 ? -1 : 1;
}

LRESULT ToggleCheckAll(HWND hwnd, ListViewRecord* rec) {
    ListViewColumn* first = rec->columnsFirst;
    if (!first) return -1;
    LRESULT result;
    // Unlike LvHeadCheckClick, this message path ignores both locks, marks disabled rows as well
    // and sends no notification. The result is the new state, 1 for checked.
    if (first->headCheck == 1) {
        first->headCheck = 0;
        ForEachRow(rec, [](ListViewRow* row) { row->checked = 0; });
        result = 0;
    } else {
        first->headCheck = 1;
        ForEachRow(rec, [](ListViewRow* row) { row->checked = 1; });
        result = 1;
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

LRESULT OnCreate(HWND hwnd) {
    auto* rec = static_cast<ListViewRecord*>(calloc(1, sizeof(ListViewRecord)));
    if (!rec) return -1;
    // The code is shared by all list views, so creating one also sets it back to the value used
    // outside cell mode.
    g_ListViewDlgCode = 0x19;
    IncludeWindowStyle(hwnd, LVSTYLE_TIPS);
    rec->focusColor = szExtraColors[EXC_BKC_CONTROL_HILIGHT_LV];
    rec->unfocusColor = szExtraColors[EXC_BKC_CONTROL_SELECTED_LV];
    scrollview_init(hwnd, &rec->sv);
    // The header is as high as its stock bitmap; without the bitmap it gets the height of a
    // default row.
    const Bitmap* head = GetStockBitmapOfOutput("listv_head", g_CurOutput, -1, -1);
    rec->headHeight = head ? static_cast<int>(head->bmHeight) : FontSize(hwnd) + 6;
    // The top margin keeps the rows below the header.
    Rect margins{0, rec->headHeight, 0, 0};
    scrolled_set_margins(&rec->sv.scrdata, &margins);
    // -1 stands for no column. Cell mode is tested with cellColumn > 0, so both -1 and 0 mean that
    // it is off.
    rec->cellColumn = -1;
    rec->resizeColumn = -1;
    rec->pressedColumn = -1;
    rec->owner = hwnd;
    // Texts are compared case-sensitively until LISTVIEW_SETSTRCMPFUNC installs another function.
    rec->strCompare = strncmp;
    // The item list calls back into the list view through these two: one frees a row together with
    // its item, the other draws it.
    rec->sv.itemList.ops.destroy = DestroyRowItem;
    rec->sv.itemList.ops.draw = LvDrawRow;
    LvChooseSelColor(hwnd, rec);
    if (GetWindowStyle(hwnd) & LVSTYLE_CARET) {
        // Hidden until the application places it with LISTVIEW_SETCARETPOS.
        Rect client;
        mg_GetClientRect(hwnd, &client);
        if (mg_CreateCaret(hwnd, nullptr, 2, client.bottom - client.top - 2)) mg_SetCaretPos(hwnd, 0, rec->headHeight);
    }
    return 0;
}

void OnDestroy(HWND hwnd, ListViewRecord* rec) {
    // Cell mode is left while the record still exists; otherwise the shared dialog code and
    // g_InputBusy would keep their cell mode values after this window is gone.
    if (rec->cellColumn > 0) LvEnterCellMode(hwnd, rec, false);
    mg_DestroyCaret(hwnd);
    // Cleared before the teardown, so LvRecord returns null for a message that arrives during it
    // and ListViewCtrlProc passes that on to the default procedure.
    SetWindowAdditionalData2(hwnd, 0);
    // The scroll view is part of the record and its items own the rows, so it has to be destroyed
    // before the record is freed.
    scrollview_destroy(&rec->sv);
    ListViewColumn* col = rec->columnsFirst;
    while (col) {
        ListViewColumn* next = col->next;
        free(col->title);
        free(col);
        col = next;
    }
    free(rec);
}

}  // namespace

// ---- shared inside the list view -------------------------------------------------

ListViewRecord* LvRecord(HWND hwnd) { return reinterpret_cast<ListViewRecord*>(GetWindowAdditionalData2(hwnd)); }

ListViewColumn* LvColumnAt(const ListViewRecord* rec, int index) {
    // Needed because the loop below stops at once for a negative index and would return the first
    // column.
    if (index < 0) return nullptr;
    ListViewColumn* col = rec->columnsFirst;
    while (col && index-- > 0) col = col->next;
    return col;
}

ListViewCell* LvCellAt(const ListViewRow* row, int column) {
    // As in LvColumnAt, a negative column would otherwise yield the first cell. A column past the
    // end gives null.
    if (!row || column < 0) return nullptr;
    ListViewCell* cell = row->cellsFirst;
    while (cell && column-- > 0) cell = cell->next;
    return cell;
}

// Takes a position in the item list, which changes as rows are added, deleted or sorted;
// RowByNumber takes the fixed number instead.
ListViewRow* LvRowAt(ListViewRecord* rec, int index) {
    return LvRowOf(mglist_getitem_byindex(&rec->sv.itemList, index));
}

int LvRowIndex(ListViewRecord* rec, const ListViewRow* row) {
    return row ? mglist_get_item_index(&rec->sv.itemList, row->item) : -1;
}

void LvNotify(HWND hwnd, int code, DWORD_PTR data) { NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, data); }

void LvSetContentWidth(HWND hwnd, ListViewRecord* rec) {
    // Redraws only if setting the width reports a nonzero result, and not if the whole client area
    // is waiting for a paint anyway.
    if (scrolled_set_cont_width(hwnd, &rec->sv.scrdata, rec->totalWidth) != 0 && !IsWholeClientWaitingForPaint(hwnd))
        mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void LvMoveColumnsFrom(ListViewRecord* rec, ListViewColumn* col) {
    (void)rec;
    // Lays out the columns behind col from its x and width, which must already be right. Null and
    // the last column are accepted and change nothing.
    for (ListViewColumn* c = col; c && c->next; c = c->next) c->next->x = c->x + c->width;
}

// Returns true only if the mark really changed, so that the caller redraws only then. Checking is
// refused for a disabled row or under checkLock; unchecking is not subject to either.
bool LvCheckRow(ListViewRecord* rec, ListViewRow* row, bool check) {
    if (!row) return false;
    if (check) {
        if (!row->enabled || rec->checkLock || row->checked) return false;
        row->checked = 1;
        return true;
    }
    if (!row->checked) return false;
    row->checked = 0;
    return true;
}

void LvHeadCheckClick(HWND hwnd, ListViewRecord* rec) {
    ListViewColumn* first = rec->columnsFirst;
    if (!first) return;
    // Unchecking goes through even when the locks are set; checking all needs both of them off.
    // The rows are updated before the notification, so the parent sees the new state.
    if (first->headCheck == 1) {
        first->headCheck = 0;
        ForEachRow(rec, [](ListViewRow* row) { row->checked = 0; });
        LvNotify(hwnd, LISTVIEW_N_UNCHECKALL, 0);
    } else if (!rec->checkAllLock && !rec->checkLock) {
        first->headCheck = 1;
        ForEachRow(rec, [](ListViewRow* row) {
            // Disabled rows keep the mark they have.
            if (row->enabled) row->checked = 1;
        });
        LvNotify(hwnd, LISTVIEW_N_CHECKALL, 0);
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
}

int LvFold(HWND hwnd, ListViewRecord* rec, ListViewRow* row, bool fold) {
    if (!row || row == &rec->root) return -1;
    bool folded = (row->flags & LVIF_FOLD) != 0;
    // Folding a folded row or unfolding an open one reports -1 and touches no item.
    if (folded == fold) return -1;
    if (fold)
        row->flags |= LVIF_FOLD;
    else
        row->flags &= ~LVIF_FOLD;
    ItemList* list = &rec->sv.itemList;
    // Freezes the list while the heights change one by one; it is released after the last of them.
    mglist_freeze(hwnd, list, 1);
    ItemListItem* it = row->item ? row->item->next : nullptr;
    // A row that is itself hidden by a folded ancestor keeps its descendants at height 0 when it
    // is unfolded; only its flag changes.
    bool parentHidden = row->item && row->item->height <= 0;
    // Say the row has descendants B, C and D, where B is folded and C is its child. Unfolding
    // shows B at n 0, skips C in the inner loop, which raises n to 1, and shows D at n 2. The
    // inner loop advances n with the item, so the count never runs past the subtree.
    for (int n = 0; it && n < row->descendants; ++n) {
        ListViewRow* d = LvRowOf(it);
        scrollview_set_item_height(hwnd, it, fold || parentHidden ? 0 : d->height);
        it = it->next;
        if (!fold && (d->flags & LVIF_FOLD)) {
            // A folded descendant keeps its own descendants hidden.
            for (int k = 0; it && k < d->descendants; ++k, ++n) it = it->next;
        }
    }
    mglist_freeze(hwnd, list, 0);
    return 0;
}

void LvSort(HWND hwnd, ListViewRecord* rec, PFNLVCOMPARE compare, int column, int direction) {
    // The settings are kept in the record because SortCompare reads them from there. A null
    // compare function means sorting by the text of the column.
    rec->sortCompare = compare;
    rec->sortColumn = column;
    rec->sortDirection = direction;
    mglist_sort_items(&rec->sv.itemList, reinterpret_cast<void*>(SortCompare), 1);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void LvEnterCellMode(HWND hwnd, ListViewRecord* rec, bool enter) {
    if (enter) {
        // The cell column counts from 1, so this is the first column.
        rec->cellColumn = 1;
        // This code and g_InputBusy are not per window: they hold for the whole program until cell
        // mode is left.
        g_ListViewDlgCode = 0x1D;
        g_InputBusy = 1;
        mg_SendMessage(hwnd, MSG_HSCROLL, 14, rec->sv.scrdata.nContX);
    } else {
        rec->cellColumn = 0;
        g_ListViewDlgCode = 0x19;
        g_InputBusy = 0;
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void SetListViewSelColors(HWND hwnd, DWORD focused, DWORD unfocused) {
    // The class is checked before LvRecord, since another control's additional data would be read
    // as a list view record.
    if (!IsControl(hwnd) || !mg_GetClassName(hwnd) || strcasecmp(mg_GetClassName(hwnd), "listview") != 0) return;
    ListViewRecord* rec = LvRecord(hwnd);
    if (!rec) return;
    rec->focusColor = focused;
    rec->unfocusColor = unfocused;
    LvChooseSelColor(hwnd, rec);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
}

int GetListViewNeighbourColumnWidth(HWND hwnd, int* width, int side) {
    int w = 0;
    ListViewRecord* rec = IsControl(hwnd) && mg_GetClassName(hwnd) && strcasecmp(mg_GetClassName(hwnd), "listview") == 0
                              ? LvRecord(hwnd)
                              : nullptr;
    if (rec) {
        int cc = rec->cellColumn;
        ListViewColumn* col = nullptr;
        // The current cell's column has index cc - 1, so its right neighbour is at cc and its left
        // one at cc - 2. With 4 columns and cc 2, a nonzero side gives the third column and side 0
        // the first. At cc 4 there is no right neighbour and the width stays 0.
        if (side && cc >= 1 && cc <= rec->columnCount - 1)
            col = LvColumnAt(rec, cc);
        else if (!side && cc >= 2 && cc <= rec->columnCount)
            col = LvColumnAt(rec, cc - 2);
        if (col) w = col->width;
    }
    if (width) *width = w;
    return w;
}

// ---- the window procedure --------------------------------------------------------

LRESULT ListViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the look-up because the record does not exist yet. OnCreate sets up the
    // scroll view part itself, so the message goes on to the default procedure and not to
    // ScrollViewCtrlProc.
    if (message == MSG_CREATE) {
        if (OnCreate(hwnd) != 0) return -1;
        return __mg_def_proc[2](hwnd, message, wParam, lParam);
    }
    ListViewRecord* rec = LvRecord(hwnd);
    // Covers messages that arrive before the record is made and after OnDestroy has detached it.
    if (!rec) return __mg_def_proc[2](hwnd, message, wParam, lParam);
    ItemList* list = &rec->sv.itemList;
    int index = static_cast<int>(static_cast<intptr_t>(wParam));

    switch (message) {
        case MSG_DESTROY:
            OnDestroy(hwnd, rec);
            return __mg_def_proc[2](hwnd, message, wParam, lParam);
        case MSG_PAINT: LvPaint(hwnd, rec); return 0;
        case MSG_GETDLGCODE:
            // While the mouse has the list in use, DLGCODE_ACTIVE is added for the keys that
            // LvKeepsKey claims.
            return g_ListViewDlgCode | ((rec->mouseFlags & LVMF_INUSE) && LvKeepsKey(static_cast<int>(wParam & 0xFFFF))
                                            ? DLGCODE_ACTIVE
                                            : 0);
        case MSG_TIP_QUERY: return (GetWindowStyle(hwnd) & LVSTYLE_TIPS) ? 4 : 0;
        case MSG_TIP_GETTEXT: return LvTipText(hwnd, rec, wParam);

        case LISTVIEW_ADDITEM:
            return AddRow(hwnd, rec, reinterpret_cast<ListViewRow*>(wParam),
                          reinterpret_cast<const ListViewItemInfo*>(lParam));
        case LISTVIEW_FILLSUBITEM:
        case LISTVIEW_FILLSUBITEM2:
            return FillCell(hwnd, rec, wParam, reinterpret_cast<const ListViewSubItemInfo*>(lParam));
        case LISTVIEW_ADDCOLUMN: return AddColumn(hwnd, rec, reinterpret_cast<const ListViewColumnInfo*>(lParam));
        case LISTVIEW_DELITEM: return DeleteRow(hwnd, rec, RowArg(rec, wParam, lParam));
        case LISTVIEW_DELCOLUMN: return DeleteColumn(hwnd, rec, index);
        case LISTVIEW_SORTITEMS: {
            ListViewColumn* col = LvColumnAt(rec, index);
            // Trees are not sorted: a flat sort would tear descendants away from their row, and
            // DeleteRow, LvFold and LastDescendantItem count on them following it.
            if (!col || (GetWindowStyle(hwnd) & LVSTYLE_TREE)) return -1;
            LvSort(hwnd, rec, col->compare, index, 2);
            return 0;
        }
        case LISTVIEW_SORTITEMSEX:
            if (GetWindowStyle(hwnd) & LVSTYLE_TREE) return -1;
            // Sorts with the function in lParam; if that is null, by the text of the first column.
            LvSort(hwnd, rec, reinterpret_cast<PFNLVCOMPARE>(lParam), 0, 2);
            return 0;
        case LISTVIEW_SETSUBITEMCOLOR: {
            auto* info = reinterpret_cast<const ListViewSubItemInfo*>(lParam);
            ListViewRow* row = nullptr;
            ListViewCell* cell = CellArg(rec, wParam, info, &row);
            if (!cell) return -1;
            cell->textColor = info->nTextColor;
            RefreshRow(rec, row);
            return 0;
        }
        case LISTVIEW_SETSUBITEMTEXT: {
            auto* info = reinterpret_cast<const ListViewSubItemInfo*>(lParam);
            ListViewRow* row = nullptr;
            ListViewCell* cell = CellArg(rec, wParam, info, &row);
            if (!cell) return -1;
            char* text = CopyText(info->pszText);
            if (!text) return -1;
            free(cell->text);
            cell->text = text;
            RefreshRow(rec, row);
            return 0;
        }
        case LISTVIEW_GETSUBITEMTEXT: {
            auto* info = reinterpret_cast<ListViewSubItemInfo*>(lParam);
            ListViewCell* cell = CellArg(rec, wParam, info, nullptr);
            if (!cell || !info->pszText) return -1;
            strcpy(info->pszText, cell->text);
            return 0;
        }
        case LISTVIEW_GETSUBITEMLEN: {
            ListViewCell* cell = CellArg(rec, wParam, reinterpret_cast<const ListViewSubItemInfo*>(lParam), nullptr);
            // The length does not include the terminator.
            return cell ? static_cast<LRESULT>(strlen(cell->text)) : -1;
        }
        case LISTVIEW_FINDITEMEX:
            return FindRow(rec, reinterpret_cast<ListViewRow*>(wParam),
                           reinterpret_cast<const ListViewFindInfo*>(lParam));
        case LISTVIEW_GETITEMCOUNT: return list->count;
        case LISTVIEW_GETCOLUMNCOUNT: return rec->columnCount;
        case LISTVIEW_GETSELECTED: {
            ListViewRow* row = LvRowOf(list->hilight);
            // Stores the application's number of the row, not its index; the result is the row
            // pointer, or null without a highlight.
            if (row && lParam) *reinterpret_cast<int*>(lParam) = row->number;
            return reinterpret_cast<LRESULT>(row);
        }
        case LISTVIEW_DELALLITEM: DeleteAllRows(hwnd, rec); return 0;
        case LISTVIEW_SETHEADTEXT: {
            auto* info = reinterpret_cast<const ListViewColumnInfo*>(lParam);
            ListViewColumn* col = info ? LvColumnAt(rec, info->nCols) : nullptr;
            if (!col) return -1;
            // Here a null text empties the title, whereas LISTVIEW_SETCOLUMN keeps the old one.
            char* title = CopyText(info->pszHeadText);
            if (!title) return -1;
            free(col->title);
            col->title = title;
            LvInvalidateHeader(hwnd, rec);
            return 0;
        }
        case LISTVIEW_SELECTITEM:
        case LISTVIEW_SHOWITEM:
        case LISTVIEW_CHOOSEITEM: {
            ListViewRow* row = RowArg(rec, wParam, lParam);
            if (!row) return -1;
            // Selecting only highlights, showing only scrolls the row into view, and choosing does
            // both.
            if (message != LISTVIEW_SHOWITEM) mglist_hilight_item(list, row->item);
            if (message != LISTVIEW_SELECTITEM) mglist_make_item_visible(list, &rec->sv.scrdata, row->item);
            return 0;
        }
        case LISTVIEW_SETCOLUMN: return SetColumn(hwnd, rec, reinterpret_cast<const ListViewColumnInfo*>(lParam));
        case LISTVIEW_GETCOLUMN: return GetColumn(rec, index, reinterpret_cast<ListViewColumnInfo*>(lParam));
        case LISTVIEW_GETCOLUMNWIDTH: {
            ListViewColumn* col = LvColumnAt(rec, index);
            return col ? col->width : -1;
        }
        case LISTVIEW_GETITEMINFO: {
            auto* info = reinterpret_cast<ListViewItemInfo*>(lParam);
            if (!info) return -1;
            ListViewRow* row = wParam ? reinterpret_cast<ListViewRow*>(wParam) : LvRowAt(rec, info->nItem);
            if (!row) return -1;
            info->itemData = row->addData;
            // The height on screen, which is 0 for a row inside a folded branch, while row->height
            // keeps its full height.
            info->nItemHeight = row->item ? row->item->height : 0;
            info->dwFlags = row->flags;
            return 0;
        }
        case LISTVIEW_ISITEMCHECKED:
        case LISTVIEW_GETCHECKBYINDEX: {
            // The two messages differ in what wParam means: a list index for the first, the
            // application's row number for the second. The check and uncheck messages below are
            // split the same way.
            ListViewRow* row = message == LISTVIEW_ISITEMCHECKED ? RowArg(rec, wParam, lParam) : NumberArg(rec, wParam, 0);
            if (!row) return -1;
            // A disabled row reports unchecked even if its mark is set; the mark counts again once
            // the row is enabled.
            return row->checked && row->enabled ? 1 : 0;
        }
        case LISTVIEW_CHECKITEM:
        case LISTVIEW_UNCHECKITEM:
        case LISTVIEW_CHECKBYINDEX:
        case LISTVIEW_UNCHECKBYINDEX: {
            bool byNumber = message == LISTVIEW_CHECKBYINDEX || message == LISTVIEW_UNCHECKBYINDEX;
            ListViewRow* row = byNumber ? NumberArg(rec, wParam, 0) : RowArg(rec, wParam, lParam);
            if (!row) return -1;
            bool check = message == LISTVIEW_CHECKITEM || message == LISTVIEW_CHECKBYINDEX;
            // The message returns 0 even if LvCheckRow refused or nothing changed; -1 is kept for
            // a row that was not found.
            if (LvCheckRow(rec, row, check)) RedrawRowNoErase(hwnd, rec, row);
            return 0;
        }
        case LISTVIEW_SETCARETPOS: {
            rec->caretColumn = index;
            rec->caretX = static_cast<int>(lParam);
            ListViewColumn* first = rec->columnsFirst;
            Rect client;
            mg_GetClientRect(hwnd, &client);
            // Turns the position in the content into one in the window: caretX 120 with the list
            // scrolled by 40 gives 80.
            int x = rec->caretX + (first ? first->x : 0) - rec->sv.scrdata.nContX;
            // The position is recorded even without a caret, so LISTVIEW_GETCARETPOS can still
            // return it.
            if (!(GetWindowStyle(hwnd) & LVSTYLE_CARET)) return 0;
            if (x <= client.right - 3) {
                mg_SetCaretPos(hwnd, x, rec->headHeight);
                mg_ShowCaret(hwnd);
            } else {
                // Beyond the client area the list scrolls to the position instead.
                mg_HideCaret(hwnd);
                mg_SendMessage(hwnd, MSG_HSCROLL, SB_THUMBTRACK, rec->caretX);
            }
            return 0;
        }
        case LISTVIEW_GETCARETPOS:
            if (wParam) *reinterpret_cast<int*>(wParam) = rec->caretColumn;
            if (lParam) *reinterpret_cast<int*>(lParam) = rec->caretDrag;
            return rec->caretX;
        case LISTVIEW_GETITEM: return reinterpret_cast<LRESULT>(LvRowAt(rec, index));
        case LISTVIEW_DISABLEITEM:
        case LISTVIEW_ENABLEITEM: {
            // wParam is the row number here, not the list index, unless lParam names the row.
            ListViewRow* row = NumberArg(rec, wParam, lParam);
            if (!row) return -1;
            int enabled = message == LISTVIEW_ENABLEITEM ? 1 : 0;
            if (row->enabled != enabled) {
                row->enabled = enabled;
                RefreshRow(rec, row);
            }
            return 0;
        }
        case LISTVIEW_SETITEMHEIGHT: {
            auto* row = reinterpret_cast<ListViewRow*>(wParam);
            if (!row) return 0;
            // Recorded in the row as well as in the item, because LvFold restores the item from
            // row->height when a branch is unfolded.
            row->height = static_cast<int>(lParam);
            scrollview_set_item_height(hwnd, row->item, row->height);
            return 1;
        }
        case LISTVIEW_SETHEADHEIGHT: {
            rec->headHeight = index < 0 ? 0 : index;
            Rect margins{-1, rec->headHeight, -1, -1};
            scrolled_set_margins(&rec->sv.scrdata, &margins);
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 1;
        }
        case LISTVIEW_GETITEMADDDATA: {
            ListViewRow* row = RowArg(rec, wParam, lParam);
            return row ? static_cast<LRESULT>(row->addData) : 0;
        }
        case LISTVIEW_SETITEMADDDATA: {
            auto* row = reinterpret_cast<ListViewRow*>(wParam);
            if (!row) return -1;
            row->addData = static_cast<DWORD_PTR>(lParam);
            return 0;
        }
        // The switch is global, not per list view. Like the thaw below, the message also goes on
        // to ScrollViewCtrlProc.
        case LISTVIEW_FREEZE: g_ItemRefreshEnabled = 0; break;
        case LISTVIEW_THAW: {
            g_ItemRefreshEnabled = 1;
            Rect client;
            mg_GetClientRect(hwnd, &client);
            // The header is left out; only the rows are redrawn, and nothing is if the header
            // fills the client area.
            client.top = rec->headHeight;
            if (client.top < client.bottom) mg_InvalidateRect(hwnd, &client, TRUE);
            break;
        }
        case LISTVIEW_SETSTRCMPFUNC:
            if (!lParam) return -1;
            rec->strCompare = reinterpret_cast<PFNLVSTRCMP>(lParam);
            return 0;
        case LISTVIEW_GETRELATEDITEM:
            return reinterpret_cast<LRESULT>(Related(rec, index, reinterpret_cast<ListViewRow*>(lParam)));
        case LISTVIEW_FOLDITEM: {
            auto* row = reinterpret_cast<ListViewRow*>(lParam);
            return LvFold(hwnd, rec, row, wParam != 0);
        }
        case LISTVIEW_SETHEADPAINTERS: {
            auto* painters = reinterpret_cast<const LVHEADPAINTER*>(lParam);
            if (!painters) return 0;
            // lParam must point to an array of two painters, both of which are copied into the
            // record.
            rec->headPainters[0] = painters[0];
            rec->headPainters[1] = painters[1];
            LvInvalidateHeader(hwnd, rec);
            return 0;
        }
        case LISTVIEW_GETITEMNUMBER: {
            ListViewRow* row = LvRowAt(rec, index);
            return row ? row->number : -1;
        }
        case LISTVIEW_SETHEADVALUE:
            // Changes only the header's value; the rows keep their marks.
            if (rec->columnsFirst) rec->columnsFirst->headCheck = index;
            break;
        case LISTVIEW_GETHEADVALUE: return rec->columnsFirst ? rec->columnsFirst->headCheck : -1;
        case LISTVIEW_FINDITEM: return reinterpret_cast<LRESULT>(RowByNumber(rec, index));
        // This lock stops only the header from checking all rows; checkLock stops that and the
        // checking of single rows too.
        case LISTVIEW_SETCHECKALLLOCK: rec->checkAllLock = index; break;
        case LISTVIEW_SETCHECKLOCK: rec->checkLock = index; break;
        // Goes straight to the scroll view as a scroll message, without passing LvHandleInput.
        case LISTVIEW_VSCROLL: return ScrollViewCtrlProc(hwnd, MSG_VSCROLL, wParam, lParam);
        case LISTVIEW_TOGGLECHECKALL: return ToggleCheckAll(hwnd, rec);
        default: {
            LRESULT result = 0;
            // Input handling comes before the scroll view, which gets only the messages that it
            // does not answer.
            if (LvHandleInput(hwnd, rec, message, wParam, lParam, &result)) return result;
            break;
        }
    }
    return ScrollViewCtrlProc(hwnd, message, wParam, lParam);
}

BOOL RegisterListViewControl(void) {
    g_LvFold = GetStockBitmapOfOutput("lvfold", g_CurOutput, -1, -1);
    g_LvUnfold = GetStockBitmapOfOutput("lvunfold", g_CurOutput, -1, -1);
    g_LvProgressBk = GetStockBitmapOfOutput("lvprogress_bk", g_CurOutput, -1, -1);
    g_LvProgressSel = GetStockBitmapOfOutput("lvprogress_sel", g_CurOutput, -1, -1);
    WindowClassInfo info{};
    info.spClassName = "ListView";
    info.iBkColor = szExtraColors[EXC_BKC_CONTROL_NORMAL_LV];
    info.hCursor = GetSystemCursor(0);
    info.WinProc = ListViewCtrlProc;
    // Registers the neighbour column look-up as the horizontal step, which makes scrolling in cell
    // mode follow column widths.
    SetScrolledColumnStep(GetListViewNeighbourColumnWidth);
    // AddNewControlClass reports success as 0, which becomes TRUE here.
    return AddNewControlClass(&info) == 0;
}
