// The "scrollview" control and the scrollview_* family: rows stacked top to
// bottom in a scrolled area, drawn by the application's draw operation.

#include "scroll_view.h"

#include <strings.h>

#include <cstdlib>

#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "scrollbar.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Kept free on all four sides, so a client area 200 wide leaves 190 for the rows.
constexpr int kMargin = 5;
// Height given to a row whose nItemHeight is zero or negative.
constexpr int kDefaultItemHeight = 50;

// The window carries its record in its second additional value, set by scrollview_init and cleared
// on MSG_DESTROY. Callers check for null because the record can be gone while the window still
// gets messages.
ScrollViewRecord* RecordOf(HWND hwnd) {
    return reinterpret_cast<ScrollViewRecord*>(GetWindowAdditionalData2(hwnd));
}

// Records of item views begin with the ScrollData and the ItemList.
ScrollViewRecord* RecordOfList(ItemList* list) { return RecordOf(list->owner); }

int HeightsBefore(ItemList* list, ItemListItem* item) { return ItemListTopOf(list, item); }

// With flag set, the rectangle is in window coordinates, scrolled and shifted by the margins;
// otherwise it is in content coordinates. With a top margin of 5, nContY of 30 and a 50-high row
// whose content top is 100, the row spans 75 to 125 with flag and 100 to 150 without. A negative
// top means the row has no place in the list, and rc is left untouched.
int ItemRect(HWND owner, ItemListItem* item, Rect* rc, int flag) {
    ScrollViewRecord* rec = RecordOf(owner);
    if (!rec || !rc) return -1;
    int top = HeightsBefore(&rec->itemList, item);
    if (top < 0) return -1;
    int h = item->height > 0 ? item->height : 0;
    const ScrollData& sd = rec->scrdata;
    if (flag) {
        int left = sd.leftMargin - sd.nContX;
        int y = sd.topMargin - sd.nContY + top;
        *rc = Rect{left, y, left + sd.nContWidth, y + h};
    } else {
        *rc = Rect{0, top, sd.nContWidth, top + h};
    }
    return 1;
}

// Rows take the full width, so only y counts. It has to be a content coordinate already, as
// neither margin nor scroll offset is taken off here.
int HitTest(ItemList* list, int x, int y, ItemListItem** item, int) {
    (void)x;
    ScrollViewRecord* rec = RecordOfList(list);
    if (!rec) return -1;
    return scrollview_is_in_item(rec, y, item, nullptr);
}

// A list filled row by row is erased and painted once: a row added to a
// view that waits for its paint as a whole adds nothing to it.
void InvalidateVisible(HWND hwnd, const ScrollData& sd) {
    if (IsWholeClientWaitingForPaint(hwnd)) return;
    Rect rc{sd.leftMargin, sd.topMargin, sd.leftMargin + sd.visibleWidth, sd.topMargin + sd.visibleHeight};
    mg_InvalidateRect(hwnd, &rc, TRUE);
}

// Another control can pass its messages to ScrollViewCtrlProc, so the class name tells whether the
// window is a plain scroll view.
bool OwnClass(HWND hwnd) {
    const char* cls = mg_GetClassName(hwnd);
    return cls && strcasecmp(cls, "scrollview") == 0;
}

// While a list is frozen, adding or deleting rows still keeps totalHeight right, but the scrolled
// content height and the repaint are left out.
bool Frozen(const ItemList& list) { return (list.flags & ITEMLIST_FROZEN) != 0; }

// Takes the first row each time round, since unlinking it brings the next one to the front. Only
// the rows are freed: addData stays the application's, and scroll state and repainting are left to
// the caller.
void DeleteAll(ScrollViewRecord* rec) {
    ItemList* list = &rec->itemList;
    while (ItemListItem* item = list->items.next) {
        mglist_del_item(list, item);
        free(item);
    }
    list->totalHeight = 0;
}

// The parent gets the row's pointer as the notification's extra data; it is null when there is no
// row to name.
void Notify(HWND hwnd, int code, ItemListItem* item) {
    NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, reinterpret_cast<DWORD_PTR>(item));
}

// The next drawable item from start along step (+1 forwards, -1 backwards);
// the walk may wrap once unless the first step already did.
ItemListItem* Drawable(ItemList* list, ItemListItem* start, int step, bool wrapped) {
    ItemListItem* it = start;
    // The bound of count + 1 tests ends the walk even when each row has height 0. With three rows
    // and the second highlighted, Down tests the third, then wraps to the first, the second and
    // the third again.
    for (int n = 0; n <= list->count; ++n) {
        if (!it) {
            if (wrapped) return nullptr;
            wrapped = true;
            it = step > 0 ? list->items.next : list->items.prev;
            if (!it) return nullptr;
        }
        if (it->height > 0) return it;
        it = step > 0 ? it->next : it->prev;
    }
    return nullptr;
}

void OnKeyDown(HWND hwnd, ScrollViewRecord* rec, int key) {
    ItemList* list = &rec->itemList;
    ItemListItem* hilight = list->hilight;
    ItemListItem* found = nullptr;
    switch (key) {
        case 108: {  // Down
            // Without a highlight, Down begins at the first row. When the highlight is on the last
            // row, next is null and the walk starts over at the top, which already uses up the one
            // wrap.
            ItemListItem* next = hilight ? hilight->next : list->items.next;
            bool wrapped = !next;
            found = Drawable(list, next ? next : list->items.next, 1, wrapped);
            break;
        }
        case 103: {  // Up
            ItemListItem* prev = hilight ? hilight->prev : list->items.prev;
            bool wrapped = !prev;
            found = Drawable(list, prev ? prev : list->items.prev, -1, wrapped);
            break;
        }
        // Passing wrapped as true makes Home and End a single pass over the list, ending in null
        // if no row can be drawn.
        case 102: found = Drawable(list, list->items.next, 1, true); break;   // Home
        case 107: found = Drawable(list, list->items.prev, -1, true); break;  // End
        default: return;
    }
    if (!found) return;
    if (found != hilight) {
        // Sent before the highlight moves, so the parent can still find the old row highlighted.
        // The row is null if nothing was highlighted.
        Notify(hwnd, SCROLLVIEW_N_LEAVEITEM, hilight);
        mglist_hilight_item(list, found);
        Notify(hwnd, ITEMVIEW_N_HILIGHTED, found);
    }
    // Done even if the highlight stays where it is, so that a key press brings back a row that was
    // scrolled out of sight.
    mglist_make_item_visible(list, &rec->scrdata, found);
}

// Shared by both add functions. The new row belongs to the list once mglist_add_item accepts it,
// and is freed here if it is refused.
ItemListItem* CreateItem(HWND hwnd, ScrollViewRecord* rec, ItemListItem* after, ItemListItem* before,
                         const ScrollViewItemInfo* info, int* indexOut) {
    if (!rec || !info) return nullptr;
    auto* item = static_cast<ItemListItem*>(calloc(1, sizeof(ItemListItem)));
    if (!item) return nullptr;
    ItemList* list = &rec->itemList;
    // A row can't be added with height 0, as that selects the default. Hiding one takes
    // scrollview_set_item_height afterwards.
    item->height = info->nItemHeight > 0 ? info->nItemHeight : list->defaultHeight;
    item->addData = info->addData;
    int index = -1;
    if (mglist_add_item(list, item, after, before, info->nItem, &index) < 0) {
        free(item);
        return nullptr;
    }
    list->totalHeight += item->height;
    // The content is kept one unit taller than its rows: three rows of 50 give 151.
    // scrollview_del_item uses the same sum, and the two must agree.
    if (!Frozen(*list)) scrolled_set_cont_height(hwnd, &rec->scrdata, list->totalHeight + 1);
    if (indexOut) *indexOut = index;
    return item;
}

}  // namespace

// Sets up a record that the caller allocated and goes on owning. The getRect and hitTest
// operations find the record through the window, so they work only once it has been stored there.
int scrollview_init(HWND hwnd, ScrollViewRecord* rec) {
    if (!rec) return -1;
    mg_ShowScrollBar(hwnd, SB_HORZ, FALSE);
    mg_ShowScrollBar(hwnd, SB_VERT, FALSE);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    scrolled_init(hwnd, &rec->scrdata, client.right - client.left - 2 * kMargin,
                  client.bottom - client.top - 2 * kMargin);
    scrolled_init_margins(&rec->scrdata, kMargin, kMargin, kMargin, kMargin);
    rec->itemList.defaultHeight = kDefaultItemHeight;
    mglist_init(&rec->itemList, hwnd);
    rec->itemList.ops.getRect = ItemRect;
    rec->itemList.ops.hitTest = HitTest;
    // Scrolling calls back through this pointer with the record's ScrollData, which
    // scrollview_set_svlist turns back into the record.
    rec->scrdata.move_content = scrollview_set_svlist;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(rec));
    scrolled_set_hscrollinfo(hwnd, &rec->scrdata);
    scrolled_set_vscrollinfo(hwnd, &rec->scrdata);
    return 0;
}

// Frees the rows but neither the record nor the window's pointer to it; MSG_DESTROY handles those
// itself.
void scrollview_destroy(ScrollViewRecord* rec) {
    if (rec) DeleteAll(rec);
}

// Asks for no repaint of the rows itself, unlike scrollview_add_item_ex.
ItemListItem* scrollview_add_item(HWND hwnd, ScrollViewRecord* rec, ItemListItem* after,
                                  const ScrollViewItemInfo* info, int* indexOut) {
    return CreateItem(hwnd, rec, after, nullptr, info, indexOut);
}

ItemListItem* scrollview_add_item_ex(HWND hwnd, ScrollViewRecord* rec, ItemListItem* after, ItemListItem* before,
                                     const ScrollViewItemInfo* info, int* indexOut) {
    ItemListItem* item = CreateItem(hwnd, rec, after, before, info, indexOut);
    if (item && !Frozen(rec->itemList)) InvalidateVisible(hwnd, rec->scrdata);
    return item;
}

// A given item takes precedence; index is looked up only when item is null. Returns -1 when
// neither leads to a row.
int scrollview_del_item(HWND hwnd, ScrollViewRecord* rec, int index, ItemListItem* item) {
    if (!rec) return -1;
    ItemList* list = &rec->itemList;
    if (!item) item = mglist_getitem_byindex(list, index);
    if (!item) return -1;
    // Read before the row is freed, because totalHeight is reduced afterwards.
    int height = item->height > 0 ? item->height : 0;
    mglist_del_item(list, item);
    free(item);
    list->totalHeight -= height;
    if (!Frozen(*list)) {
        scrolled_set_cont_height(hwnd, &rec->scrdata, list->totalHeight + 1);
        InvalidateVisible(hwnd, rec->scrdata);
    }
    return 0;
}

// Empties the view but keeps its record. The rows go first, then the scroll state starts afresh,
// and the bars are set last from that new state. A frozen list is not exempt from the repaint
// here.
void scrollview_reset_content(HWND hwnd, ScrollViewRecord* rec) {
    if (!rec) return;
    DeleteAll(rec);
    ScrollData& sd = rec->scrdata;
    if (sd.sbPolicy != 0) {
        mg_ShowScrollBar(hwnd, SB_HORZ, FALSE);
        mg_ShowScrollBar(hwnd, SB_VERT, FALSE);
    }
    scrolled_init_contsize(hwnd, &sd);
    if (sd.move_content) sd.move_content(hwnd, &sd, TRUE);
    scrolled_set_hscrollinfo(hwnd, &sd);
    scrolled_set_vscrollinfo(hwnd, &sd);
    // Covers a view without a move_content callback; otherwise that call has already seen to the
    // repaint.
    if (!IsWholeClientWaitingForPaint(hwnd)) mg_InvalidateRect(hwnd, nullptr, TRUE);
}

int scrollview_get_item_index(HWND hwnd, ItemListItem* item) {
    ScrollViewRecord* rec = RecordOf(hwnd);
    return rec ? mglist_get_item_index(&rec->itemList, item) : -1;
}

int scrollview_get_item_ypos(ScrollViewRecord* rec, ItemListItem* item) {
    if (!rec || !item) return -1;
    return HeightsBefore(&rec->itemList, item);
}

// Takes y in content coordinates and returns the row's index, with the row and its top as optional
// results. With three rows of 50, y = 60 gives index 1 and top 50, while y = 150 lies past the end
// and gives -1.
int scrollview_is_in_item(ScrollViewRecord* rec, int y, ItemListItem** item, int* top) {
    if (!rec || y < 0 || y >= rec->itemList.totalHeight) return -1;
    int index = 0, at = 0;
    ItemListItem* it = ItemListFirstEndingBelow(&rec->itemList, y, &index, &at);
    if (!it) return -1;
    if (item) *item = it;
    if (top) *top = at;
    return index;
}

int scrollview_is_item_hilight(HWND hwnd, ItemListItem* item) {
    ScrollViewRecord* rec = RecordOf(hwnd);
    return rec && item && rec->itemList.hilight == item ? 1 : 0;
}

int scrollview_is_item_selected(ItemListItem* item) { return item && (item->flags & ITEMLIST_SELECTED) ? 1 : 0; }

DWORD_PTR scrollview_get_item_adddata(ItemListItem* item) { return mglist_get_item_adddata(item); }

// Returns the former height, or -1 if nothing was changed, which includes setting the same height
// again. Height 0 is allowed and hides the row: drawing and the arrow keys pass over it.
int scrollview_set_item_height(HWND hwnd, ItemListItem* item, int height) {
    ScrollViewRecord* rec = RecordOf(hwnd);
    if (!rec || !item || height < 0 || item->height == height) return -1;
    int old = item->height;
    item->height = height;
    // Passes on only the difference, so going from 50 to 80 hands over 30.
    mglist_adjust_items_height(hwnd, &rec->itemList, &rec->scrdata, height - old);
    return old;
}

void scrollview_draw(HWND hwnd, HDC hdc, ScrollViewRecord* rec) {
    if (!rec) return;
    const ScrollData& sd = rec->scrdata;
    Rect visible{sd.leftMargin, sd.topMargin, sd.leftMargin + sd.visibleWidth, sd.topMargin + sd.visibleHeight};
    // Keeps rows that are partly scrolled out from painting over the margins.
    ClipRectIntersect(hdc, &visible);
    ItemList* list = &rec->itemList;
    int left = sd.leftMargin - sd.nContX;
    int top = sd.topMargin - sd.nContY;
    // The text colour the rows start from: a draw operation that keeps the
    // DC's shows a disabled view's rows dimmed.
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, (GetWindowStyle(hwnd) & STYLE_DISABLED) ? WEC_FC_CONTROL_DISABLED
                                                                                            : WEC_FC_CONTROL_NORMAL));
    // The rows above the visible part are passed by from the list's kept
    // place, not walked from the first: a step of a long list costs the
    // rows it shows.
    ItemListItem* it = list->items.next;
    // With a margin of 5 and nContY of 120, top starts at -115 and the distance to look up is 120.
    // For rows of 50 that finds the third, with 100 above it, so top becomes -15 and the row is
    // drawn from -15 to 35, clipped at 5.
    if (visible.top > top) {
        int above = 0;
        it = ItemListFirstEndingBelow(list, visible.top - top, nullptr, &above);
        top += above;
    }
    for (; it; it = it->next) {
        int h = it->height > 0 ? it->height : 0;
        // Rows run downwards, so the first one starting below the visible part ends the work.
        if (top >= visible.bottom) break;
        if (h > 0 && top + h > visible.top && list->ops.draw) {
            Rect rc{left, top, left + sd.nContWidth, top + h};
            list->ops.draw(hwnd, it, hdc, &rc);
        }
        top += h;
    }
}

// With flag set the whole client area is repainted, frozen or not. Without it only the area inside
// the margins is, and a frozen list is left alone.
void scrollview_set_svlist(HWND hwnd, ScrollData* data, BOOL flag) {
    if (flag) {
        // A view emptied and refilled right after it was shown moves its
        // content (bars come and go) while all of it waits for its paint.
        if (!IsWholeClientWaitingForPaint(hwnd)) mg_InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // Records of item views begin with the ScrollData, the ItemList next.
    auto* rec = reinterpret_cast<ScrollViewRecord*>(data);
    if (!Frozen(rec->itemList)) InvalidateVisible(hwnd, *data);
}

LRESULT ScrollViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // During MSG_CREATE there is no record yet to look up.
    ScrollViewRecord* rec = message == MSG_CREATE ? nullptr : RecordOf(hwnd);
    switch (message) {
        case MSG_CREATE: {
            rec = static_cast<ScrollViewRecord*>(calloc(1, sizeof(ScrollViewRecord)));
            if (!rec) return -1;
            scrollview_init(hwnd, rec);
            // Set before any row can be added by message.
            if (GetWindowStyle(hwnd) & SVSTYLE_SORTED) rec->itemList.flags |= ITEMLIST_SORTED;
            break;
        }
        case MSG_DESTROY:
            if (rec) {
                // Detached before anything is freed, so a lookup through the window finds null
                // rather than a record being torn down.
                SetWindowAdditionalData2(hwnd, 0);
                DeleteAll(rec);
                free(rec);
            }
            return DefaultItemViewProc(hwnd, message, wParam, lParam, nullptr, nullptr);
        case MSG_PAINT: {
            HDC dc = mg_BeginPaint(hwnd);
            if (!dc) return 0;
            SelectFont(dc, g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 3]);
            scrollview_draw(hwnd, dc, rec);
            EndPaint(hwnd, dc);
            return 0;
        }
        case MSG_ERASEBKGND:
            // Disabled: the rows on the disabled fields' grey (the list
            // view, which passes its messages on here, paints its own).
            if ((GetWindowStyle(hwnd) & STYLE_DISABLED) && OwnClass(hwnd)) {
                FillCtrlBackground(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
                return 0;
            }
            break;
        case MSG_ENABLE:
            // Shown at once in its new state.
            ShowEnabledState(hwnd, wParam, TRUE);
            return 0;
        case MSG_GETDLGCODE: return 1;
        case MSG_KEYDOWN:
            // The key still goes on to the default item view handling below.
            if (rec) OnKeyDown(hwnd, rec, static_cast<int>(wParam));
            break;
        case SCROLLVIEW_ADDITEM: {
            int index = -1;
            ItemListItem* item =
                scrollview_add_item(hwnd, rec, nullptr, reinterpret_cast<const ScrollViewItemInfo*>(lParam), &index);
            // wParam may point to where the new row is stored; it receives null if the add failed.
            if (wParam) *reinterpret_cast<ItemListItem**>(wParam) = item;
            return item ? index : -1;
        }
        case SCROLLVIEW_DELITEM:
            // lParam may name the row itself, in which case the index in wParam is ignored. The
            // answer is 0 even if no row was deleted.
            scrollview_del_item(hwnd, rec, static_cast<int>(static_cast<intptr_t>(wParam)),
                                reinterpret_cast<ItemListItem*>(lParam));
            return 0;
        case SCROLLVIEW_RESETCONTENT: scrollview_reset_content(hwnd, rec); return 0;
        case SCROLLVIEW_SETITEMHEIGHT:
            if (rec)
                scrollview_set_item_height(
                    hwnd, mglist_getitem_byindex(&rec->itemList, static_cast<int>(static_cast<intptr_t>(wParam))),
                    static_cast<int>(lParam));
            return 0;
        default: break;
    }
    // Without a record the default handler must get null, not addresses worked out from a null
    // pointer.
    if (!rec) return DefaultItemViewProc(hwnd, message, wParam, lParam, nullptr, nullptr);
    return DefaultItemViewProc(hwnd, message, wParam, lParam, &rec->scrdata, &rec->itemList);
}

BOOL RegisterScrollViewControl(void) {
    WindowClassInfo info{};
    info.spClassName = "scrollview";
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.hCursor = GetSystemCursor(0);
    info.WinProc = ScrollViewCtrlProc;
    // AddNewControlClass reports success as 0, which is turned into TRUE here.
    return AddNewControlClass(&info) == 0;
}

