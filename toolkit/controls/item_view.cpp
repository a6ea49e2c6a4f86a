// DefaultItemViewProc: the messages every item view answers (scroll view,
// list view), the mouse press that hilights an item, and the freeze switch.
// What it does not handle goes on to DefaultScrolledProc.

#include "control_helpers.h"
#include "item_list.h"
#include "message.h"
#include "paint.h"
#include "scrolled_window.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Turns window messages into calls on the item list model. An item is named by its address in
// lParam or, when that is 0, by its index in wParam; messages that need lParam for something else
// take the index alone. Setters, getters and selection messages are answered here, while mouse
// presses are worked on and then still passed to the scrolling layer. A press is turned from
// client into content coordinates, tested against the items by the owner's hitTest, and then moves
// the hilight, scrolls and tells the parent.
ItemListItem* ItemOf(ItemList* list, WPARAM wParam, LPARAM lParam) {
    if (lParam) return reinterpret_cast<ItemListItem*>(lParam);
    return mglist_getitem_byindex(list, static_cast<int>(static_cast<intptr_t>(wParam)));
}

void Notify(HWND hwnd, int code, ItemListItem* item) {
    // The item's address travels as the notification's extra data.
    NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, reinterpret_cast<DWORD_PTR>(item));
}

void OnButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam, ScrollData* data, ItemList* list) {
    if (!list->ops.hitTest || !data) return;
    // The halves are signed 16-bit numbers: 0xFFF6 is -10, not 65526.
    int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    // With this bit set the point arrives in screen coordinates.
    if (wParam & 0x400) mg_ScreenToClient(hwnd, &x, &y);
    // A press on a margin is no press on the content and leaves hilight and selection alone.
    if (x < data->leftMargin || x >= data->leftMargin + data->visibleWidth || y < data->topMargin ||
        y >= data->topMargin + data->visibleHeight)
        return;
    // From client to content: x = 30 with a left margin of 5 and nContX = 100 gives 125.
    int cx = x + data->nContX - data->leftMargin, cy = y + data->nContY - data->topMargin;
    ItemListItem* item = nullptr;
    // A press beside the items clears the selection and the hilight without telling the parent.
    // Unselecting the head moves the head on, so the loop ends with an empty chain.
    if (list->ops.hitTest(list, cx, cy, &item, 0) < 0 || !item) {
        while (list->selected.next) mglist_unselect_item(list, list->selected.next);
        ItemListItem* old = list->hilight;
        // Cleared before the refresh, so that the old item is no longer the hilight when it is
        // painted. The refresh accepts a null item.
        list->hilight = nullptr;
        mglist_refresh_item(list, old);
        return;
    }
    // Sent before the hilight moves, and again for each press on the same item.
    if (!(GetWindowStyle(hwnd) & IVSTYLE_NOCLICKNOTIFY)) Notify(hwnd, ITEMVIEW_N_CLICKED, item);
    // No second hilight notification and no scrolling for the item that has the hilight already.
    if (list->hilight == item) return;
    mglist_hilight_item(list, item);
    mglist_make_item_visible(list, data, item);
    // Last, so the parent finds the new hilight and scroll position in place.
    Notify(hwnd, ITEMVIEW_N_HILIGHTED, item);
}

}  // namespace

LRESULT DefaultItemViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ScrollData* data,
                            ItemList* list) {
    if (!list) return DefaultScrolledProc(hwnd, message, wParam, lParam);
    switch (message) {
        case ITEMVIEW_SETITEMDRAW:
            return reinterpret_cast<LRESULT>(mglist_set_itemdraw(list, reinterpret_cast<ITEM_DRAW>(lParam)));
        case ITEMVIEW_SETITEMOPS: {
            // Three function pointers in the order init, destroy, draw. The other operations, such
            // as hitTest and getRect, stay as they are, which is why mglist_set_itemops is not
            // used here.
            auto* words = reinterpret_cast<void* const*>(lParam);
            if (words) {
                list->ops.init = reinterpret_cast<ITEM_INIT>(words[0]);
                list->ops.destroy = reinterpret_cast<ITEM_DESTROY>(words[1]);
                list->ops.draw = reinterpret_cast<ITEM_DRAW>(words[2]);
            }
            return 0;
        }
        case ITEMVIEW_GETHILIGHTINDEX: return list->hilight ? mglist_get_item_index(list, list->hilight) : -1;
        case ITEMVIEW_SELECTITEM: {
            // An index out of range gives a null item, which both calls ignore. Nothing is
            // refreshed here.
            ItemListItem* item = mglist_getitem_byindex(list, static_cast<int>(static_cast<intptr_t>(wParam)));
            if (lParam)
                mglist_select_item(list, item);
            else
                mglist_unselect_item(list, item);
            return 0;
        }
        case ITEMVIEW_SHOWITEM: mglist_make_item_visible(list, data, ItemOf(list, wParam, lParam)); return 0;
        case ITEMVIEW_CHOOSEITEM: {
            ItemListItem* item = ItemOf(list, wParam, lParam);
            if (!item) return -1;
            // Selects and scrolls, but leaves the hilight where it is.
            mglist_select_item(list, item);
            mglist_make_item_visible(list, data, item);
            return 0;
        }
        case ITEMVIEW_HILIGHTITEM: {
            // By index alone, since lParam says whether to scroll the item into view. The parent
            // is not notified.
            ItemListItem* item = mglist_getitem_byindex(list, static_cast<int>(static_cast<intptr_t>(wParam)));
            mglist_hilight_item(list, item);
            if (lParam) mglist_make_item_visible(list, data, item);
            return 0;
        }
        case ITEMVIEW_SETITEMINIT: {
            ITEM_INIT old = list->ops.init;
            list->ops.init = reinterpret_cast<ITEM_INIT>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case ITEMVIEW_SETITEMDESTROY: {
            ITEM_DESTROY old = list->ops.destroy;
            list->ops.destroy = reinterpret_cast<ITEM_DESTROY>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case ITEMVIEW_SETITEMCMP: {
            ITEM_CMP old = list->compare;
            // Used by later insertions into a sorted list; items already there are not put in a
            // new order.
            list->compare = reinterpret_cast<ITEM_CMP>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case ITEMVIEW_SORTITEMS:
            // The thaw at the end of the sort repaints the area inside the margins at most; this
            // covers the whole client area.
            if (mglist_sort_items(list, reinterpret_cast<void*>(lParam), 0) == 0) mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case ITEMVIEW_GETITEMCOUNT: return list->count;
        case ITEMVIEW_GETITEMADDDATA:
            return static_cast<LRESULT>(mglist_get_item_adddata(ItemOf(list, wParam, lParam)));
        case ITEMVIEW_SETITEMADDDATA:
            mglist_set_item_adddata(mglist_getitem_byindex(list, static_cast<int>(static_cast<intptr_t>(wParam))),
                                    static_cast<DWORD_PTR>(lParam));
            return 0;
        case ITEMVIEW_REFRESHITEM: mglist_refresh_item(list, ItemOf(list, wParam, lParam)); return 0;
        case MSG_FREEZECTRL: mglist_freeze(hwnd, list, static_cast<int>(wParam)); return 0;
        case MSG_LBUTTONDOWN:
        // Leaves the switch instead of returning, so the scrolling layer sees the press as well.
        case MSG_RBUTTONDOWN: OnButtonDown(hwnd, wParam, lParam, data, list); break;
        default: break;
    }
    return DefaultScrolledProc(hwnd, message, wParam, lParam);
}

