// The item list model: an ordered ring of variable-height items with one
// hilighted item and a ring of selected items, behind the scroll view and
// the list view. The owner allocates the items (records that begin with an
// ItemListItem) and installs five operations that draw them, place them and
// find them; DefaultItemViewProc is the window-procedure layer that every
// item view passes its unhandled messages to.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

struct ScrollData;
struct ItemList;

// One item; owners extend it by making it the first member of their record.
struct ItemListItem {
    ItemListItem* next;
    ItemListItem* prev;
    ItemListItem* selNext;  // selection ring, valid while flags has ITEMLIST_SELECTED
    ItemListItem* selPrev;
    uint32_t flags;         // bit 0 in the selection ring; the other bits are the owner's
    DWORD_PTR addData;
    int32_t height;
};
#define ITEMLIST_SELECTED 0x1u

// The two ends of a chain of items (null when it is empty); items link to
// each other and the first and last link to null, never back to the head.
struct ItemListRing {
    ItemListItem* next;
    ItemListItem* prev;
};

typedef int (*ITEM_INIT)(HWND owner, ItemListItem* item);  // negative refuses the item
typedef void (*ITEM_DESTROY)(HWND owner, ItemListItem* item);
typedef void (*ITEM_DRAW)(HWND owner, ItemListItem* item, HDC hdc, const Rect* rc);
// flag 1: client coordinates, 0: content coordinates; negative: no rectangle;
// 1: the item spans the full width.
typedef int (*ITEM_RECT)(HWND owner, ItemListItem* item, Rect* rc, int flag);
// Point in content coordinates; negative: no item, else the item in *item.
typedef int (*ITEM_HITTEST)(ItemList* list, int x, int y, ItemListItem** item, int reserved);
typedef int (*ITEM_CMP)(ItemListItem* a, ItemListItem* b);
typedef int (*ITEM_LISTCMP)(ItemList* list, ItemListItem* a, ItemListItem* b);

struct ItemListOps {
    ITEM_INIT init;
    ITEM_DESTROY destroy;
    ITEM_DRAW draw;
    ITEM_RECT getRect;
    ITEM_HITTEST hitTest;
};

struct ItemList {
    int32_t count;
    int32_t totalHeight;  // sum of the heights as the owner keeps them
    ItemListItem* hilight;
    ItemListRing items;     // display order
    ItemListRing selected;  // order of selection
    ITEM_CMP compare;
    ItemListOps ops;
    HWND owner;
    uint32_t flags;  // ITEMLIST_SORTED, ITEMLIST_FROZEN
    int32_t defaultHeight;
    // The place found last (an item, its index and the heights above it,
    // markTop -1 when not known): the next look-up walks from there, as a
    // paint or a scroll step looks near the one before. Null once the chain
    // or a height changes.
    ItemListItem* mark;
    int32_t markIndex;
    int32_t markTop;
};
#define ITEMLIST_SORTED 0x01u
#define ITEMLIST_FROZEN 0x10u

// Single-item refreshes invalidate only while this is non-zero (initially 1);
// the list view clears it around work that must not invalidate rows.
extern int g_ItemRefreshEnabled;

void mglist_init(ItemList* list, HWND owner);
void mglist_set_itemops(ItemList* list, const ItemListOps* ops);
ITEM_DRAW mglist_set_itemdraw(ItemList* list, ITEM_DRAW draw);
// 0, or -1 when the init operation refused the item (which stays unlinked).
int mglist_add_item(ItemList* list, ItemListItem* item, ItemListItem* after, ItemListItem* before, int index,
                    int* indexOut);
int mglist_del_item(ItemList* list, ItemListItem* item);
int mglist_move_item(ItemList* list, ItemListItem* item, ItemListItem* next);
int mglist_adjust_items_height(HWND owner, ItemList* list, ScrollData* data, int delta);
ItemListItem* mglist_getitem_byindex(ItemList* list, int index);
int mglist_get_item_index(ItemList* list, ItemListItem* item);
// The heights of the items before item, or -1 when it is not in the list.
int ItemListTopOf(ItemList* list, ItemListItem* item);
// The first item whose bottom (its top plus its height, heights below 0
// counting as 0) is below y, with its index and top; null when none is.
ItemListItem* ItemListFirstEndingBelow(ItemList* list, int y, int* index, int* top);
ItemListItem* mglist_get_next_item(ItemList* list, ItemListItem* item);
ItemListItem* mglist_get_prev_item(ItemList* list, ItemListItem* item);
int mglist_hilight_item(ItemList* list, ItemListItem* item);
DWORD_PTR mglist_get_item_adddata(ItemListItem* item);
DWORD_PTR mglist_set_item_adddata(ItemListItem* item, DWORD_PTR data);
int mglist_freeze(HWND owner, ItemList* list, int flag);
// mode 0: compare(a, b); mode 1: compare(list, a, b); else -1. A stable sort.
int mglist_sort_items(ItemList* list, void* compare, int mode);
void mglist_refresh_item(ItemList* list, ItemListItem* item);
void mglist_refresh_item_ex(ItemList* list, ItemListItem* item, const Rect* part);
void mglist_redraw_item(ItemList* list, ItemListItem* item);
int mglist_make_item_visible(ItemList* list, ScrollData* data, ItemListItem* item);
// Removes the item from the selection ring (no redraw).
void mglist_unselect_item(ItemList* list, ItemListItem* item);
// Appends the item to the selection ring unless it is there (no redraw).
void mglist_select_item(ItemList* list, ItemListItem* item);

// ---- the item-view window-procedure layer -------------------------------------
#define ITEMVIEW_SETITEMDRAW 0xF302
#define ITEMVIEW_SETITEMOPS 0xF30A
#define ITEMVIEW_GETHILIGHTINDEX 0xF31E
#define ITEMVIEW_SELECTITEM 0xF31F
#define ITEMVIEW_SHOWITEM 0xF320
#define ITEMVIEW_CHOOSEITEM 0xF321
#define ITEMVIEW_HILIGHTITEM 0xF322
#define ITEMVIEW_SETITEMINIT 0xF323
#define ITEMVIEW_SETITEMDESTROY 0xF324
#define ITEMVIEW_SETITEMCMP 0xF327
#define ITEMVIEW_SORTITEMS 0xF331
#define ITEMVIEW_GETITEMCOUNT 0xF332
#define ITEMVIEW_GETITEMADDDATA 0xF333
#define ITEMVIEW_SETITEMADDDATA 0xF334
#define ITEMVIEW_REFRESHITEM 0xF335

// Notification codes (data: the item).
#define ITEMVIEW_N_CLICKED 1
#define ITEMVIEW_N_HILIGHTED 2

// Style bit read by DefaultItemViewProc: no ITEMVIEW_N_CLICKED.
#define IVSTYLE_NOCLICKNOTIFY 0x1u

LRESULT DefaultItemViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ScrollData* data,
                            ItemList* list);
