// The "scrollview" control: a vertical list of variable-height items that
// the application draws itself, inside a scrolled area with a 5-pixel
// margin, with one hilighted item that the arrow keys and the mouse move.
// The scrollview_* functions work on any window whose second additional
// data word holds a record that begins like ScrollViewRecord (the list view
// is one).
#pragma once

#include "item_list.h"
#include "mg_types.h"
#include "rect.h"
#include "scrolled_window.h"

struct ScrollViewRecord {
    ScrollData scrdata;
    ItemList itemList;
};

// What the application passes to add an item.
struct ScrollViewItemInfo {
    int32_t nItem;    // insert position, negative for the end
    int32_t nItemHeight;  // 0 or less: the list's default height (50)
    DWORD_PTR addData;
};

#define SVSTYLE_SORTED 0x4u

#define SCROLLVIEW_ADDITEM 0xF300     // wParam ItemListItem** out or 0, lParam ScrollViewItemInfo*
#define SCROLLVIEW_DELITEM 0xF301     // wParam index, lParam item or 0
#define SCROLLVIEW_RESETCONTENT 0xF309
#define SCROLLVIEW_SETITEMHEIGHT 0xF336  // wParam index, lParam height

#define SCROLLVIEW_N_LEAVEITEM 4  // the keys move the hilight away from an item (data: it)

int scrollview_init(HWND hwnd, ScrollViewRecord* rec);
void scrollview_destroy(ScrollViewRecord* rec);
ItemListItem* scrollview_add_item(HWND hwnd, ScrollViewRecord* rec, ItemListItem* after,
                                  const ScrollViewItemInfo* info, int* indexOut);
ItemListItem* scrollview_add_item_ex(HWND hwnd, ScrollViewRecord* rec, ItemListItem* after, ItemListItem* before,
                                     const ScrollViewItemInfo* info, int* indexOut);
int scrollview_del_item(HWND hwnd, ScrollViewRecord* rec, int index, ItemListItem* item);
void scrollview_reset_content(HWND hwnd, ScrollViewRecord* rec);
int scrollview_get_item_index(HWND hwnd, ItemListItem* item);
int scrollview_get_item_ypos(ScrollViewRecord* rec, ItemListItem* item);
// The index of the item covering content y (its item and top when asked);
// -1 for a negative y or one not above the total height.
int scrollview_is_in_item(ScrollViewRecord* rec, int y, ItemListItem** item, int* top);
int scrollview_is_item_hilight(HWND hwnd, ItemListItem* item);
int scrollview_is_item_selected(ItemListItem* item);
DWORD_PTR scrollview_get_item_adddata(ItemListItem* item);  // as mglist_get_item_adddata
// The old height, or -1 (no record, null item, negative or unchanged height).
int scrollview_set_item_height(HWND hwnd, ItemListItem* item, int height);
void scrollview_draw(HWND hwnd, HDC hdc, ScrollViewRecord* rec);
// The move-content procedure: flag non-zero redraws the window, 0 the
// visible area unless the list is frozen.
void scrollview_set_svlist(HWND hwnd, ScrollData* data, BOOL flag);

BOOL RegisterScrollViewControl(void);
LRESULT ScrollViewCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
