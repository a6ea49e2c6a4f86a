// The "listbox" control: its item model, its messages and its notifications.
// Layouts, painting and input are in listbox_draw.cpp.
//
// Items are a singly linked list in display order; nodes come from a block
// of 16 made with the record and from the general heap once that is used up.
// A filtered list box keeps a second record, the master list, whose items
// the shown list is refilled from by LISTBOX_FILTER.
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "control_helpers.h"
#include "toolkit/control_core/control_font.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "heap.h"
#include "listbox.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/listbox_internal.h"
#include "toolkit/base/startup_cause.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"
#include "window_frame.h"

namespace {

// Runs a list box from its window messages. Each window owns a record with the items, the top row,
// the current row and the widest width; creation attaches it and destruction frees it. Adding,
// deleting, selecting and filtering change the record, then have the scroll bars updated and the
// rows repainted through the Lb functions. With the filtered style, additions go to both the shown
// and the master list, and a filter run empties the shown list and adds the matching master items
// again. Look-ups by index start from a kept place that linking and unlinking must drop.
constexpr LRESULT kFail = -3;
constexpr LRESULT kNoMemory = -2;
// The selection has been made all the same; the answer says that the selected item is a disabled
// one.
constexpr LRESULT kDisabled = -4;

DWORD Style(HWND hwnd) { return GetWindowStyle(hwnd); }
// With either style lParam of the add and item data messages points to a ListBoxItemInfo instead
// of carrying a text or a colour.
bool HasInfoRecord(DWORD style) { return (style & (LBSTYLE_CHECKMARKS | LBSTYLE_IMAGES)) != 0; }
bool IsMulti(DWORD style) { return (style & LBSTYLE_MULTISELECT) != 0; }

// ---- records and nodes ------------------------------------------------------

ListBoxRecord* NewRecord() {
    // Zeroed, so the list starts empty, at top 0 and without a kept place.
    auto* rec = static_cast<ListBoxRecord*>(calloc(1, sizeof(ListBoxRecord)));
    if (!rec) return nullptr;
    auto* pool = static_cast<ListBoxItem*>(calloc(LB_POOL_SIZE, sizeof(ListBoxItem)));
    if (!pool) {
        free(rec);
        return nullptr;
    }
    // Stops one short: the last node keeps its null next from calloc and ends the free chain.
    for (int i = 0; i < LB_POOL_SIZE - 1; ++i) pool[i].next = &pool[i + 1];
    rec->poolSize = LB_POOL_SIZE;
    rec->poolFirst = pool;
    // The last node itself, not one past it; GiveNode compares inclusively.
    rec->poolLast = pool + LB_POOL_SIZE - 1;
    rec->freeNodes = pool;
    rec->current = -1;
    // The function gets a length as third argument, so a replacement has to have the signature of
    // strncmp.
    rec->compare = strncmp;
    return rec;
}

ListBoxItem* TakeNode(ListBoxRecord* rec) {
    ListBoxItem* node = rec->freeNodes;
    if (node) {
        rec->freeNodes = node->next;
        // A node used before still holds its old text pointer, flags and links.
        memset(node, 0, sizeof *node);
        return node;
    }
    return static_cast<ListBoxItem*>(calloc(1, sizeof(ListBoxItem)));
}

void GiveNode(ListBoxRecord* rec, ListBoxItem* node) {
    if (!node) return;
    // The address tells where the node came from. It must go back to the record it was taken from:
    // a block node of another record would fall outside this range and be passed to free.
    if (node >= rec->poolFirst && node <= rec->poolLast) {
        node->next = rec->freeNodes;
        rec->freeNodes = node;
    } else {
        free(node);
    }
}

void FreeItem(ListBoxRecord* rec, ListBoxItem* node) {
    FreeFixStr(node->text);
    GiveNode(rec, node);
}

void FreeAllItems(ListBoxRecord* rec) {
    ListBoxItem* node = rec->items;
    while (node) {
        // Read before the node is given back, since GiveNode reuses next for the free chain.
        ListBoxItem* next = node->next;
        FreeItem(rec, node);
        node = next;
    }
    rec->items = nullptr;
    rec->mark = nullptr;
    rec->lit = false;
    rec->count = 0;
}

void FreeRecord(ListBoxRecord* rec) {
    if (!rec) return;
    // Before the block is freed, because nodes beyond the first 16 are separate heap blocks. The
    // master record is not followed; its owner frees it.
    FreeAllItems(rec);
    free(rec->poolFirst);
    free(rec);
}

// Links the node at its place and answers its index.
int LinkNode(ListBoxRecord* rec, ListBoxItem* node, bool sorted, int position) {
    // The indexes behind the new node shift by one, so the kept place may no longer fit.
    rec->mark = nullptr;
    rec->lit = false;
    // Points at the pointer to change, so the head and the middle of the list are handled by the
    // same code.
    ListBoxItem** link = &rec->items;
    int index = 0;
    if (sorted && rec->items) {
        // Before the first item only when strictly smaller; later, before the
        // first item that is not smaller, so a new item precedes its equals.
        size_t newLen = strlen(node->text);
        // The longer length is passed, so that whole texts are compared: "ab" against "abc" goes
        // over 3 characters and does not count as equal.
        auto cmp = [&](const ListBoxItem* item) {
            size_t len = strlen(item->text);
            return rec->compare(node->text, item->text, newLen > len ? newLen : len);
        };
        if (cmp(rec->items) >= 0) {
            link = &rec->items->next;
            index = 1;
            // In the list a, c, c a new c passes a, stops at the first c and gets index 1.
            while (*link && cmp(*link) > 0) {
                link = &(*link)->next;
                ++index;
            }
        }
    } else {
        // A negative position or one past the end means the end. An empty sorted list comes this
        // way too and gives index 0.
        int limit = position < 0 || position > rec->count ? rec->count : position;
        while (*link && index < limit) {
            link = &(*link)->next;
            ++index;
        }
    }
    node->next = *link;
    // link is the list's head or the next field of the item before.
    node->prev = link == &rec->items
                     ? nullptr
                     : reinterpret_cast<ListBoxItem*>(reinterpret_cast<char*>(link) - offsetof(ListBoxItem, next));
    if (node->next) node->next->prev = node;
    *link = node;
    ++rec->count;
    return index;
}

// An index past the end stops at the last node and takes that one, so callers check the range
// first. The node returned belongs to the caller.
ListBoxItem* UnlinkNode(ListBoxRecord* rec, int index) {
    rec->mark = nullptr;
    rec->lit = false;
    ListBoxItem** link = &rec->items;
    for (int i = 0; i < index && *link && (*link)->next; ++i) link = &(*link)->next;
    ListBoxItem* node = *link;
    if (!node) return nullptr;
    *link = node->next;
    if (node->next) node->next->prev = node->prev;
    node->next = node->prev = nullptr;
    --rec->count;
    return node;
}

// The colour of the live-video key would punch a hole into the picture: a
// swatch of that colour is stored with its green raised by 8.
uint32_t SwatchColour(uint32_t colour) {
    // The comparison is on pixel values, so without a screen surface there is no format to take
    // the colour apart and it stays as it is.
    if (colour != SysPixelIndex[0] || !g_ScreenSurface) return colour;
    uint8_t r, g, b;
    GalPixel2RGB(g_ScreenSurface->format, colour, &r, &g, &b);
    // The cast wraps: a green of 250 becomes 2, which still differs from the key colour.
    return GalRGB2Pixel(g_ScreenSurface->format, r, static_cast<uint8_t>(g + 8), b);
}

bool ContainsUpper(const char* text, const char* key) {
    size_t n = strlen(key);
    // A key of length 0 matches every text.
    if (n == 0) return true;
    for (const char* p = text; *p; ++p) {
        size_t i = 0;
        while (i < n && p[i] &&
               toupper(static_cast<unsigned char>(p[i])) == toupper(static_cast<unsigned char>(key[i])))
            ++i;
        if (i == n) return true;
    }
    return false;
}

void RecomputeWidest(HWND hwnd, ListBoxRecord* rec) {
    DWORD style = Style(hwnd);
    // Starts again from 0, since the width may have shrunk; adding an item can only raise it.
    rec->widest = 0;
    for (ListBoxItem* it = rec->items; it; it = it->next) {
        int w = LbItemWidth(style, it);
        if (w > rec->widest) rec->widest = w;
    }
}

void PullCurrentIntoView(ListBoxRecord* rec) {
    if (rec->current < 0) return;
    // Moves the current row to the nearest visible one: with top 10 and 5 visible rows, current 20
    // becomes 14 and current 3 becomes 10. A current of -1 means none and stays.
    if (rec->current < rec->top) rec->current = rec->top;
    int last = rec->top + rec->visible - 1;
    if (rec->visible > 0 && rec->current > last) rec->current = last;
    // A list that does not fill the view has fewer rows than the range above allows.
    if (rec->current >= rec->count) rec->current = rec->count - 1;
}

int TopFor(const ListBoxRecord* rec, int index) {
    // Keeps the last page full: with 20 items and 6 visible rows, index 17 gives top 14, while
    // index 5 gives 5. A list shorter than the view gives 0.
    if (rec->count - index < rec->visible) {
        int top = rec->count - rec->visible;
        return top < 0 ? 0 : top;
    }
    return index;
}

// ---- adding -------------------------------------------------------------------

uint32_t KindOf(UINT message) {
    switch (message) {
        case LISTBOX_ADDITEM:
        case LISTBOX_ADDSHOWNITEM: return LBIF_KIND_NORMAL;
        case LISTBOX_ADDITEM_FILL1: return LBIF_KIND_FILL1;
        case LISTBOX_ADDMANUALITEM: return LBIF_KIND_MANUAL;
        case LISTBOX_ADDITEM_TEXT3: return LBIF_KIND_TEXT3;
        // A state bit instead of a kind; the selection messages test it.
        case LISTBOX_ADDDISABLEDITEM: return LBIF_DISABLED;
        case LISTBOX_ADDITEM_FILL1TEXT3: return LBIF_KIND_FILL1TEXT3;
        default: return 0;  // LISTBOX_INSERTITEM
    }
}

// Takes both nodes and copies both texts before anything is linked, so a failure leaves the two
// lists as they were. Answers the index in the shown list, or a negative code.
LRESULT AddItem(HWND hwnd, ListBoxRecord* rec, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD style = Style(hwnd);
    const char* text;
    const ListBoxItemInfo* info = nullptr;
    uint32_t colour = 0;
    // The style decides how lParam is read, and the info record comes before the colour grid when
    // both styles are set.
    if (HasInfoRecord(style)) {
        info = reinterpret_cast<const ListBoxItemInfo*>(lParam);
        if (!info || !info->string) return kFail;
        text = info->string;
    } else if (style & LBSTYLE_COLORGRID) {
        text = "";
        colour = static_cast<uint32_t>(lParam);
    } else {
        text = reinterpret_cast<const char*>(lParam);
        if (!text || !*text) return kFail;
    }

    // LISTBOX_ADDSHOWNITEM leaves the master alone. Filter sends it while walking the master,
    // which would otherwise grow with each item shown.
    ListBoxRecord* master = (style & LBSTYLE_FILTERED) && message != LISTBOX_ADDSHOWNITEM ? rec->master : nullptr;
    ListBoxItem* node = TakeNode(rec);
    ListBoxItem* mnode = nullptr;
    if (node && master) {
        mnode = TakeNode(master);
        if (!mnode) {
            // The first node goes back, and the null makes both kinds of shortage end in the same
            // branch below.
            GiveNode(rec, node);
            node = nullptr;
        }
    }
    if (!node) {
        LbNotify(hwnd, LISTBOX_N_NOMEMORY);
        return kNoMemory;
    }
    node->text = FixStrDup(text);
    // A second copy, because each list frees its own texts.
    if (mnode) mnode->text = FixStrDup(text);
    if (!node->text || (mnode && !mnode->text)) {
        FreeFixStr(node->text);
        GiveNode(rec, node);
        if (mnode) {
            FreeFixStr(mnode->text);
            GiveNode(master, mnode);
        }
        LbNotify(hwnd, LISTBOX_N_NOMEMORY);
        return kNoMemory;
    }

    int value = static_cast<int>(static_cast<intptr_t>(wParam));
    // Anything below 1 is stored as 0. For LISTBOX_INSERTITEM the same wParam is also the
    // position: 3 gives value 3 and place 3, and -1 gives value 0 and the end.
    node->value = value < 1 ? 0 : value;
    node->flags = KindOf(message);
    if (info) {
        // Checked wins when both state bits are given.
        if (info->flags & LBIIF_CHECKED)
            node->flags |= LBIF_CHECKED;
        else if (info->flags & LBIIF_THIRDSTATE)
            node->flags |= LBIF_THIRDSTATE;
        if (info->flags & LBIIF_BITMAP) node->flags |= LBIF_BITMAP;
        if (style & LBSTYLE_IMAGES) node->image = info->image;
    }
    // A colour grid item carries its colour in addData, where painting aside LISTBOX_FINDITEM
    // looks for it.
    if (style & LBSTYLE_COLORGRID) node->addData = SwatchColour(colour);

    bool sorted = (style & LBSTYLE_SORTED) != 0;
    int position = message == LISTBOX_INSERTITEM ? value : -1;
    int index = LinkNode(rec, node, sorted, position);
    if (mnode) {
        mnode->value = node->value;
        // The image pointer stays with the shown item, so the bitmap bit is not copied either.
        mnode->flags = node->flags & ~LBIF_BITMAP;
        LinkNode(master, mnode, sorted, position);
    }

    int width = LbItemWidth(style, node);
    // The widest width only grows here; DeleteShown works it out again when a widest item goes.
    if (width > rec->widest) rec->widest = width;
    // An item placed above the top row shifts the rows in view, so all are repainted; otherwise
    // those from the new item on are enough.
    if (index < rec->top)
        LbInvalidateAll(hwnd);
    else
        LbInvalidateFrom(hwnd, rec, index);
    LbUpdateScrollBars(hwnd, rec);
    return index;
}

// ---- deleting -----------------------------------------------------------------

LRESULT DeleteShown(HWND hwnd, ListBoxRecord* rec, int index) {
    if (index < 0 || index >= rec->count) return kFail;
    ListBoxItem* node = UnlinkNode(rec, index);
    DWORD style = Style(hwnd);
    // Measured before FreeItem, because the width depends on the item's text. The whole list is
    // walked again only if this item could have set the maximum.
    bool wasWidest = LbItemWidth(style, node) >= rec->widest;
    FreeItem(rec, node);
    if (wasWidest) RecomputeWidest(hwnd, rec);

    // The count is already the new one. While the rest still overflows the view, a deletion at or
    // above the top row moves the top back by one.
    if (rec->top == 0 || rec->count > rec->visible) {
        LbInvalidateFrom(hwnd, rec, index);
        if (index <= rec->top && rec->top > 0) --rec->top;
    } else {
        // What is left fits: with 5 items for 5 rows a top of 1 would leave an empty row.
        rec->top = 0;
        LbInvalidateAll(hwnd);
    }
    // Deleting the last item of the list makes this -1, which means no current row.
    if (rec->current >= rec->count)
        rec->current = rec->count - 1;
    else
        PullCurrentIntoView(rec);
    LbUpdateScrollBars(hwnd, rec);
    return 0;
}

LRESULT DeleteMaster(ListBoxRecord* master, int index) {
    // The check is needed here, since UnlinkNode would take the last item for an index past the
    // end.
    if (!master || index < 0 || index >= master->count) return kFail;
    FreeItem(master, UnlinkNode(master, index));
    return 0;
}

void ClearList(HWND hwnd, ListBoxRecord* rec, bool resetOffset) {
    FreeAllItems(rec);
    rec->top = 0;
    rec->widest = 0;
    rec->current = -1;
    // Only LISTBOX_REMOVEALL asks for this; a filter run and the other resets keep the horizontal
    // offset.
    if (resetOffset) rec->hoffset = 0;
    LbUpdateScrollBars(hwnd, rec);
    LbInvalidateAll(hwnd);
}

// ---- selection ----------------------------------------------------------------

LRESULT SetCurrent(HWND hwnd, ListBoxRecord* rec, int index) {
    DWORD style = Style(hwnd);
    if (rec->count == 0) {
        if (IsMulti(style)) return kFail;
        for (ListBoxItem* it = rec->items; it; it = it->next) it->flags &= ~LBIF_SELECTED;
        rec->lit = false;
        return -1;
    }
    // An index out of range, -1 included, selects the first item.
    if (index < 0 || index >= rec->count) index = 0;
    int previous = rec->current;
    if (index != rec->current) {
        // The chosen row becomes the top one, or the last page is shown. Choosing the current row
        // again does not scroll.
        if (LbLayoutOf(style) == LbLayout::List) rec->top = TopFor(rec, index);
        rec->current = index;
        LbUpdateScrollBars(hwnd, rec);
    }
    // With multiple selection the current row moves and the selection marks stay.
    if (!IsMulti(style)) LbSelectOnly(rec, index);
    LbInvalidateAll(hwnd);
    ListBoxItem* item = LbItemAt(rec, index);
    // The answer is the row that was current before, unless the new item is disabled.
    return item && (item->flags & LBIF_DISABLED) ? kDisabled : previous;
}

LRESULT SelectByValue(HWND hwnd, ListBoxRecord* rec, WPARAM wParam) {
    if (IsMulti(Style(hwnd))) return kFail;
    int value = static_cast<int>(static_cast<intptr_t>(wParam));
    // Values below 1 are stored as 0, so a negative one is looked up as 0 as well.
    if (value < 0) value = 0;
    ListBoxItem* chosen = nullptr;
    rec->lit = false;
    for (ListBoxItem* it = rec->items; it; it = it->next) {
        if (it->flags & LBIF_SELECTED) {
            if (it->value == value) {
                chosen = it;
                break;
            }
            it->flags &= ~LBIF_SELECTED;
        } else if (!chosen && it->value == value) {
            it->flags |= LBIF_SELECTED;
            chosen = it;
        }
    }
    LbInvalidateAll(hwnd);
    // Only selection marks were changed: the current row is answered as it was and the list does
    // not scroll.
    return chosen && (chosen->flags & LBIF_DISABLED) ? kDisabled : rec->current;
}

LRESULT Filter(HWND hwnd, ListBoxRecord* rec, WPARAM wParam, LPARAM lParam) {
    DWORD style = Style(hwnd);
    ListBoxRecord* master = rec->master;
    if (!(style & LBSTYLE_FILTERED) || !master) return kFail;
    const char* key = reinterpret_cast<const char*>(lParam);
    if (!key) key = "";
    int start = static_cast<int>(static_cast<intptr_t>(wParam));
    // The search begins at this master index; one out of range begins at the first item.
    if (start < 0 || start >= master->count) start = 0;
    ClearList(hwnd, rec, false);
    int firstValue = -1;
    // Walking on by next works because the additions below change the shown list alone.
    for (ListBoxItem* it = LbItemAt(master, start); it; it = it->next) {
        if (!ContainsUpper(it->text, key)) continue;
        if (firstValue < 0) firstValue = it->value;
        if (HasInfoRecord(style)) {
            // Borrows the master's text for the call; AddItem makes its own copy.
            ListBoxItemInfo info{it->text, (it->flags & LBIF_CHECKED) ? LBIIF_CHECKED : 0u, nullptr};
            AddItem(hwnd, rec, LISTBOX_ADDSHOWNITEM, static_cast<WPARAM>(it->value),
                    reinterpret_cast<LPARAM>(&info));
        } else {
            AddItem(hwnd, rec, LISTBOX_ADDSHOWNITEM, static_cast<WPARAM>(it->value),
                    reinterpret_cast<LPARAM>(it->text));
        }
    }
    // Selects by the value of the first match. With no match the shown list is empty and nothing
    // gets selected.
    SelectByValue(hwnd, rec, static_cast<WPARAM>(static_cast<intptr_t>(firstValue)));
    LbInvalidateAll(hwnd);
    return 0;
}

// ---- texts and item data -----------------------------------------------------

bool ReplaceText(ListBoxItem* item, const char* text) {
    // Copied before the old text is freed: a failure keeps the old text, and text may even be the
    // item's own string.
    char* copy = FixStrDup(text);
    if (!copy) return false;
    FreeFixStr(item->text);
    item->text = copy;
    return true;
}

LRESULT GetItemText(HWND hwnd, ListBoxRecord* rec, int index, char* buffer) {
    ListBoxItem* item = LbItemAt(rec, index);
    if (!item || !buffer) return kFail;
    // The buffer needs room for the length given by LISTBOX_GETITEMTEXTLEN plus the terminating
    // zero.
    strcpy(buffer, item->text);
    if (Style(hwnd) & LBSTYLE_LANGFONTS) {
        // The value counts languages from 1, so value 1 takes langbox_font[0]. Reading a text thus
        // also changes the parent's font; a value out of range passes a null font.
        LogFont* font = item->value >= 1 && item->value <= NR_LANGUAGE_IDS ? langbox_font[item->value - 1] : nullptr;
        SetWindowFont(mg_GetParent(hwnd), font);
    }
    return 0;
}

LRESULT GetItemData(HWND hwnd, ListBoxRecord* rec, int index, ListBoxItemInfo* info) {
    ListBoxItem* item = LbItemAt(rec, index);
    if (!HasInfoRecord(Style(hwnd)) || !item || !info) return kFail;
    // Fills in flags and image; the string field of the caller's record is not written.
    info->flags = (item->flags & LBIF_CHECKED) ? LBIIF_CHECKED : (item->flags & LBIF_THIRDSTATE) ? LBIIF_THIRDSTATE : 0;
    if (item->flags & LBIF_BITMAP) info->flags |= LBIIF_BITMAP;
    info->image = item->image;
    return 0;
}

LRESULT SetItemData(HWND hwnd, ListBoxRecord* rec, int index, const ListBoxItemInfo* info) {
    DWORD style = Style(hwnd);
    ListBoxItem* item = LbItemAt(rec, index);
    if (!HasInfoRecord(style) || !item || !info) return kFail;
    // Cleared first, so that bits missing from the caller's flags are switched off.
    item->flags &= ~(LBIF_CHECKBITS | LBIF_BITMAP);
    if (info->flags & LBIIF_CHECKED)
        item->flags |= LBIF_CHECKED;
    else if (info->flags & LBIIF_THIRDSTATE)
        item->flags |= LBIF_THIRDSTATE;
    if (info->flags & LBIIF_BITMAP) item->flags |= LBIF_BITMAP;
    if (style & LBSTYLE_IMAGES) item->image = info->image;
    // A null or empty string keeps the item's text.
    if (info->string && *info->string && !ReplaceText(item, info->string)) return kFail;
    LbInvalidateRow(hwnd, rec, index);
    return 0;
}

LRESULT GetSelItems(const ListBoxRecord* rec, int maximum, int* out) {
    int n = 0;
    int index = 0;
    for (const ListBoxItem* it = rec->items; it; it = it->next, ++index) {
        if (!(it->flags & LBIF_SELECTED)) continue;
        if (out) {
            // The maximum counts only when there is an array. With items 2, 5 and 9 selected and a
            // maximum of 2 the array gets 2 and 5 and the answer is 2; without an array the answer
            // is 3.
            if (n >= maximum) break;
            out[n] = index;
        }
        ++n;
    }
    return n;
}

// ---- creation -----------------------------------------------------------------

int InitialItemHeight(HWND hwnd, DWORD style) {
    // Has to come first, since the height below is taken from the window's font.
    ChooseCtrlFontByStyle(hwnd);
    LogFont* font = GetWindowFont(hwnd);
    int h = 0;
    if (font) {
        // The taller of the font's two device fonts counts.
        for (DevFont* dev : {font->sbc_devfont, font->mbc_devfont}) {
            if (dev && dev->font_ops && dev->font_ops->get_font_height) {
                int fh = dev->font_ops->get_font_height(font, dev);
                if (fh > h) h = fh;
            }
        }
        h += font->size;
    }
    h += 2;
    if (style & LBSTYLE_COLORGRID) return h;
    // A tallest font of 20 and a size of 16 make 38 with the margin of 2: a colour grid keeps 38,
    // other lists get 40. Above 40 the greatest font height plus 2 is used instead.
    return h <= 40 ? 40 : GetFontMaxHeight(0) + 2;
}

LRESULT OnCreate(HWND hwnd) {
    DWORD style = Style(hwnd);
    ListBoxRecord* rec = NewRecord();
    if (!rec) return -1;
    if (style & LBSTYLE_FILTERED) {
        rec->master = NewRecord();
        if (!rec->master) {
            // The window does not hold the record yet, so it has to be freed here.
            FreeRecord(rec);
            return -1;
        }
    }
    rec->scrollMode = (style & LBSTYLE_FIXEDSCROLLBAR) ? 0 : 1;
    rec->itemHeight = InitialItemHeight(hwnd, style);
    if (rec->master) {
        rec->master->itemHeight = rec->itemHeight;
        rec->master->scrollMode = rec->scrollMode;
    }
    // The list sits on even coordinates.
    WindowRecord* w = WinRecord(hwnd);
    for (Rect* r : {&w->rcWindow, &w->rcClient}) {
        // Clearing the lowest bit rounds down: 13 becomes 12 and -3 becomes -4.
        r->left &= ~1;
        r->top &= ~1;
        r->right &= ~1;
        r->bottom &= ~1;
    }
    // Until this line LbRecord gives null, and messages that arrive go to the default procedure.
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(rec));
    Rect client;
    mg_GetClientRect(hwnd, &client);
    LbRecalcArea(hwnd, rec, &client);
    LbUpdateScrollBars(hwnd, rec);
    if (LbLayoutOf(style) != LbLayout::List && !(style & LBSTYLE_VGRADIENT))
        SetWindowBkColor(hwnd, WinElementColors[WEC_BKC_MENUITEM_NORMAL]);
    return 0;
}

void OnDestroy(HWND hwnd) {
    ListBoxRecord* rec = LbRecord(hwnd);
    if (!rec) return;
    // Detached before it is freed, so that later messages no longer find the record.
    SetWindowAdditionalData2(hwnd, 0);
    // Freed separately, because FreeRecord does not follow the master pointer.
    FreeRecord(rec->master);
    FreeRecord(rec);
}

LRESULT SetItemHeight(HWND hwnd, ListBoxRecord* rec, int height) {
    LogFont* font = GetWindowFont(hwnd);
    // A row is at least as high as the font size, and at least 1 without a font. The answer is the
    // height in effect, not the one asked for.
    if (font && height < font->size) height = font->size;
    if (height < 1) height = 1;
    rec->itemHeight = height;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    // The number of visible rows follows from the row height, so the layout comes before the
    // scroll bars.
    LbRecalcArea(hwnd, rec, &client);
    LbUpdateScrollBars(hwnd, rec);
    LbInvalidateAll(hwnd);
    return rec->itemHeight;
}

}  // namespace

// ---- shared with listbox_draw.cpp -------------------------------------------

ListBoxRecord* LbRecord(HWND hwnd) { return reinterpret_cast<ListBoxRecord*>(GetWindowAdditionalData2(hwnd)); }

ListBoxItem* LbItemAt(const ListBoxRecord* rec, int index) {
    if (!rec || index < 0) return nullptr;
    ListBoxItem* it = rec->items;
    int at = 0;
    // The head is index steps away, so the kept place is used when it is nearer: with the mark at
    // 50, index 48 is two steps back. For index 0 the head is used.
    if (rec->mark && std::abs(rec->markIndex - index) < index) {
        it = rec->mark;
        at = rec->markIndex;
    }
    while (it && at < index) {
        it = it->next;
        ++at;
    }
    while (it && at > index) {
        it = it->prev;
        --at;
    }
    // An index past the end runs off the list, gives null and leaves the mark alone.
    if (it) {
        rec->mark = it;
        rec->markIndex = index;
    }
    return it;
}

int LbFindText(const ListBoxRecord* rec, int start, const char* text, bool exactLength) {
    (void)exactLength;  // equal texts have equal lengths: both searches are exact
    if (!text || !*text) return static_cast<int>(kFail);
    // The search runs from start to the end of the list and does not wrap round; a start out of
    // range means the first item.
    if (start < 0 || start >= rec->count) start = 0;
    int index = start;
    for (ListBoxItem* it = LbItemAt(rec, start); it; it = it->next, ++index) {
        if (strcmp(it->text, text) == 0) return index;
    }
    return static_cast<int>(kFail);
}

void LbNotify(HWND hwnd, int code) {
    // Without this style the parent hears nothing from the list, running out of memory included.
    if (!(GetWindowStyle(hwnd) & LBSTYLE_NOTIFY)) return;
    NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, 0);
}

int LbSelectOnly(ListBoxRecord* rec, int index) {
    rec->lit = false;
    int previous = -1;
    int i = 0;
    for (ListBoxItem* it = rec->items; it; it = it->next, ++i) {
        // Looked at before the marks change: the answer is the first item that was selected, or
        // -1.
        if ((it->flags & LBIF_SELECTED) && previous < 0) previous = i;
        // An index that fits no item, such as -1, clears the whole selection.
        if (i == index)
            it->flags |= LBIF_SELECTED;
        else
            it->flags &= ~LBIF_SELECTED;
    }
    return previous;
}

int LbSelectedIndex(const ListBoxRecord* rec) {
    int i = 0;
    for (const ListBoxItem* it = rec->items; it; it = it->next, ++i) {
        if (it->flags & LBIF_SELECTED) return i;
    }
    return -1;
}

void LbSetCheckFlags(HWND hwnd, ListBoxRecord* rec, int index, uint32_t checkBits) {
    ListBoxItem* item = LbItemAt(rec, index);
    if (!item) return;
    // Replaces the check bits alone; selection, kind and other flags of the item stay.
    item->flags = (item->flags & ~LBIF_CHECKBITS) | (checkBits & LBIF_CHECKBITS);
    if ((GetWindowStyle(hwnd) & LBSTYLE_FILTERED) && rec->master) {
        if (ListBoxItem* m = LbItemAt(rec->master, index)) m->flags = item->flags;
    }
}

// ---- the window procedure -----------------------------------------------------

LRESULT ListBoxCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the look-up, since creating the record is its work.
    if (message == MSG_CREATE) return OnCreate(hwnd);
    ListBoxRecord* rec = LbRecord(hwnd);
    if (!rec) return __mg_def_proc[2](hwnd, message, wParam, lParam);
    DWORD style = Style(hwnd);
    // wParam is unsigned; going through intptr_t keeps a negative index such as -1 intact.
    int index = static_cast<int>(static_cast<intptr_t>(wParam));

    switch (message) {
        case MSG_DESTROY:
            // The record is gone now, so rec must not be used on the way out.
            OnDestroy(hwnd);
            return __mg_def_proc[2](hwnd, message, wParam, lParam);
        case MSG_PAINT:
            LbPaint(hwnd, rec);
            return 0;
        case MSG_GETDLGCODE: return DLGCODE_TYPING | 0x19;  // 0x1D
        case MSG_FONTCHANGED: {
            LogFont* font = GetWindowFont(hwnd);
            // A larger font raises the row height, but a smaller one does not lower it.
            if (font && rec->itemHeight < font->size) rec->itemHeight = font->size;
            Rect client;
            mg_GetClientRect(hwnd, &client);
            LbRecalcArea(hwnd, rec, &client);
            LbUpdateScrollBars(hwnd, rec);
            LbInvalidateAll(hwnd);
            return 0;
        }
        case MSG_CALCCLIENTRECT:
            // A list made taller or shorter (a drop-down placed beside the
            // soft keyboard and back) shows its rows from a top they fill,
            // and its bars as its new size needs them, not as the old one did.
            if (lParam) {
                LbRecalcArea(hwnd, rec, reinterpret_cast<const Rect*>(lParam));
                // The highest top that still fills the rows: 30 items and 12 rows give 18, so a
                // top of 25 moves to 18. A view without a full row counts as one.
                const int last = rec->count - (rec->visible > 0 ? rec->visible : 1);
                if (rec->top > last) rec->top = last > 0 ? last : 0;
                LbUpdateScrollBars(hwnd, rec);
            }
            break;
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
        // The list box has no window text of its own; item texts have their own messages.
        case MSG_SETTEXT: return -1;

        case LISTBOX_ADDITEM:
        case LISTBOX_INSERTITEM:
        case LISTBOX_ADDDISABLEDITEM:
        case LISTBOX_ADDMANUALITEM:
        case LISTBOX_ADDITEM_FILL1:
        case LISTBOX_ADDITEM_TEXT3:
        case LISTBOX_ADDITEM_FILL1TEXT3:
        case LISTBOX_ADDSHOWNITEM: return AddItem(hwnd, rec, message, wParam, lParam);
        case LISTBOX_DELETEITEM:
            if (index >= 0 && index < rec->count) return DeleteShown(hwnd, rec, index);
            // In a filtered list an index beyond the shown items goes to the master: with 3 shown
            // and 10 in the master, index 7 deletes the master's item 7.
            return (style & LBSTYLE_FILTERED) ? DeleteMaster(rec->master, index) : kFail;
        case LISTBOX_DELETESHOWNITEM: return DeleteShown(hwnd, rec, index);
        case LISTBOX_REMOVEALL: ClearList(hwnd, rec, true); return 0;
        case LISTBOX_RESETSHOWN: ClearList(hwnd, rec, false); return 0;
        case LISTBOX_RESETCONTENT:
            // Empties both lists, so a later filter run finds nothing; LISTBOX_RESETSHOWN leaves
            // the master filled.
            if ((style & LBSTYLE_FILTERED) && rec->master) {
                FreeAllItems(rec->master);
                rec->master->current = -1;
            }
            ClearList(hwnd, rec, false);
            return 0;

        case LISTBOX_SETSEL: {
            ListBoxItem* item = LbItemAt(rec, static_cast<int>(lParam));
            if (IsMulti(style) && item) {
                // lParam names the item and wParam the action: -1 switches its mark over, 0 clears
                // it and other values set it.
                if (index == -1)
                    item->flags ^= LBIF_SELECTED;
                else if (index == 0)
                    item->flags &= ~LBIF_SELECTED;
                else
                    item->flags |= LBIF_SELECTED;
                LbInvalidateRow(hwnd, rec, static_cast<int>(lParam));
            }
            return kFail;
        }
        case LISTBOX_SETSELECTED:
        case LISTBOX_SETSELECTED2: return SetCurrent(hwnd, rec, index);
        case LISTBOX_GETSEL: {
            ListBoxItem* item = LbItemAt(rec, index);
            return item ? (item->flags & LBIF_SELECTED ? 1 : 0) : kFail;
        }
        case LISTBOX_GETSELECTED:
            // Several items may be selected, so the current row is answered instead.
            if (IsMulti(style)) return rec->current;
            return LbSelectedIndex(rec) < 0 ? kFail : LbSelectedIndex(rec);
        case LISTBOX_GETSELVALUE: {
            if (IsMulti(style)) return rec->current;
            // With nothing selected the index is -1, for which LbItemAt gives null.
            ListBoxItem* item = LbItemAt(rec, LbSelectedIndex(rec));
            return item ? item->value : kFail;
        }
        case LISTBOX_SELECTBYVALUE: return SelectByValue(hwnd, rec, wParam);
        case LISTBOX_GETCURSEL: return rec->current;
        case LISTBOX_GETSELCOUNT: return GetSelItems(rec, 0, nullptr);
        case LISTBOX_GETSELITEMS: return GetSelItems(rec, index, reinterpret_cast<int*>(lParam));

        case LISTBOX_GETITEMTEXT: return GetItemText(hwnd, rec, index, reinterpret_cast<char*>(lParam));
        case LISTBOX_GETITEMTEXTLEN: {
            ListBoxItem* item = LbItemAt(rec, index);
            return item ? static_cast<LRESULT>(strlen(item->text)) : kFail;
        }
        case LISTBOX_SETITEMTEXT: {
            ListBoxItem* item = LbItemAt(rec, index);
            const char* text = reinterpret_cast<const char*>(lParam);
            if (item && text && ReplaceText(item, text)) LbInvalidateRow(hwnd, rec, index);
            return kFail;
        }
        case LISTBOX_GETITEMCOUNT: return rec->count;
        case LISTBOX_GETTOPINDEX: return rec->top;
        case LISTBOX_FINDITEM:
            if (style & LBSTYLE_COLORGRID) {
                int start = index < 0 || index >= rec->count ? 0 : index;
                int i = start;
                for (ListBoxItem* it = LbItemAt(rec, start); it; it = it->next, ++i) {
                    // Swatches are found by their stored colour rather than by text; the text
                    // search below serves the other styles.
                    if (it->addData == static_cast<uint32_t>(lParam)) return i;
                }
                return kFail;
            }
            return LbFindText(rec, index, reinterpret_cast<const char*>(lParam), false);
        case LISTBOX_FINDITEMEXACT: return LbFindText(rec, index, reinterpret_cast<const char*>(lParam), true);

        case LISTBOX_SETTOPINDEX: {
            int maxTop = rec->count - rec->visible;
            // With 20 items and 6 rows, index 18 gives top 14. A list shorter than the view makes
            // maxTop negative, and the next line turns that into 0.
            int top = index > maxTop ? maxTop : index;
            rec->top = top < 0 ? 0 : top;
            // The current row follows the scrolling and stays among the visible ones.
            PullCurrentIntoView(rec);
            LbUpdateScrollBars(hwnd, rec);
            LbInvalidateAll(hwnd);
            return 0;
        }
        case LISTBOX_GETITEMRECT: {
            auto* rc = reinterpret_cast<Rect*>(lParam);
            if (rec->count == 0 || index > rec->count || !rc) return kFail;
            Rect client;
            mg_GetClientRect(hwnd, &client);
            rc->left = client.left;
            rc->right = client.right;
            // Measured from the top row, so rows above it come out negative: index 3 with top 5
            // and height 40 gives -80.
            rc->top = (index - rec->top) * rec->itemHeight;
            rc->bottom = rc->top + rec->itemHeight;
            return 0;
        }
        case LISTBOX_GETITEMDATA: return GetItemData(hwnd, rec, index, reinterpret_cast<ListBoxItemInfo*>(lParam));
        case LISTBOX_SETITEMDATA:
            return SetItemData(hwnd, rec, index, reinterpret_cast<const ListBoxItemInfo*>(lParam));
        case LISTBOX_GETCHECKMARK: {
            ListBoxItem* item = LbItemAt(rec, index);
            if (!(style & LBSTYLE_CHECKMARKS) || !item) return kFail;
            return (item->flags & LBIF_CHECKED) ? 1 : (item->flags & LBIF_THIRDSTATE) ? 2 : 0;
        }
        case LISTBOX_SETCHECKMARK: {
            if (!(style & LBSTYLE_CHECKMARKS) || !LbItemAt(rec, index)) return kFail;
            // The same numbers as LISTBOX_GETCHECKMARK answers: 1 checked, 2 third state; anything
            // else clears both.
            uint32_t bits = lParam == 1 ? LBIF_CHECKED : lParam == 2 ? LBIF_THIRDSTATE : 0;
            LbSetCheckFlags(hwnd, rec, index, bits);
            LbInvalidateRow(hwnd, rec, index);
            return 0;
        }
        case LISTBOX_GETITEMADDDATA: {
            ListBoxItem* item = LbItemAt(rec, index);
            return item ? static_cast<LRESULT>(item->addData) : kFail;
        }
        case LISTBOX_SETITEMADDDATA: {
            ListBoxItem* item = LbItemAt(rec, index);
            if (!item) return kFail;
            // The low 32 bits of lParam are kept. In a colour grid this replaces the swatch
            // colour.
            item->addData = static_cast<uint32_t>(lParam);
            return 0;
        }
        case LISTBOX_SETSTRCMPFUNC:
            // LinkNode relies on the items being in the order of this function, so it can be
            // changed only while the list is empty.
            if (rec->count != 0 || !lParam) return kFail;
            rec->compare = reinterpret_cast<LISTBOX_STRCMP>(lParam);
            // Both lists must sort alike.
            if (rec->master) rec->master->compare = rec->compare;
            return 0;
        // Only the low 16 bits are read as the height.
        case LISTBOX_SETITEMHEIGHT: return SetItemHeight(hwnd, rec, static_cast<int>(lParam & 0xFFFF));
        case LISTBOX_GETITEMHEIGHT: return rec->itemHeight;
        case LISTBOX_FILTER: return Filter(hwnd, rec, wParam, lParam);
        default: {
            LRESULT result = 0;
            // Input is offered to the input code first; what it does not take goes to the default
            // procedure.
            if (LbHandleInput(hwnd, rec, message, wParam, lParam, &result)) return result;
            break;
        }
    }
    return __mg_def_proc[2](hwnd, message, wParam, lParam);
}

BOOL RegisterListBoxControl(void) {
    // Loaded before the class is registered: without the check mark bitmap there is no list box
    // class, and the failure is reported instead.
    g_ListBoxCheckmark = GetStockBitmapOfOutput("checkmark", g_CurOutput, -1, -1);
    if (!g_ListBoxCheckmark) return StartupStockBitmapFailed("checkmark");
    WindowClassInfo info{};
    info.spClassName = "listbox";
    info.iBkColor = szExtraColors[EXC_LISTBOX_BKGND_FILL];
    info.hCursor = GetSystemCursor(0);
    info.WinProc = ListBoxCtrlProc;
    // AddNewControlClass answers 0 on success, which is turned into TRUE here.
    return AddNewControlClass(&info) == 0;
}
