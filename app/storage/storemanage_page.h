// The storage management page: top-level page 5. A tree of storage items on
// the left; on the right a property sheet without a tab row whose eight
// pages, one per item, the tree chooses. The RAID group and the capture
// schedule are left out of the tree on devices without them; their pages
// are added all the same, so a page's index is its item.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"
#include "treeview.h"

enum {
    STOREMANAGE_SHEET = 20484,      // the property sheet of the pages
    STOREMANAGE_TREE = 20485,       // the tree of items
    STOREMANAGE_NODE_DATA = 20486,  // an item's additional data: this plus its page
    STOREMANAGE_RAID_DATA = 20489,  // the RAID group's: that of its first child
    STOREMANAGE_PAGES = 8,
    STOREMANAGE_TREE_BITMAPS = 12,
};

// The pages of the property sheet, by index.
enum StoremanagePage {
    STOREMANAGE_RECORD = 0,
    STOREMANAGE_CAPTURE = 1,
    STOREMANAGE_DEVICE = 2,
    STOREMANAGE_RAID_DISKS = 3,
    STOREMANAGE_RAID_ARRAYS = 4,
    STOREMANAGE_RAID_ADAPTER = 5,
    STOREMANAGE_STOREMODE = 6,
    STOREMANAGE_ADVANCE = 7,
};

// The tree item last chosen (put back when an entry is refused); 1 once the
// RAID group was left out of the tree (never cleared); the tree's pictures,
// normal and selected of each top-level item in order.
extern uintptr_t g_storemanage_cur_item;
extern int g_storemanage_raid_off;
extern Bitmap g_storemanage_tree_bitmaps[STOREMANAGE_TREE_BITMAPS];

// Page procedure of the top-level page container.
LRESULT gui_sheet_storemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Entry check of the page's top-bar button: the first item the user may
// open, or a negative refusal code.
int gui_sheet_storemanage_first_item(void);
// Entry check of page 0..7: 0 allowed (every page is).
int gui_sheet_storemanage_item_check(int index);
// 1 when the capture schedule is offered: the device captures on a schedule
// and the disks are not in the mode that rules it out.
int gui_sheet_storemanage_capture_offered(void);
// Activates the page of an item's data and makes the item current.
void gui_sheet_storemanage_select_page(HWND tree, DWORD_PTR data, uintptr_t item);
void gui_sheet_storemanage_tree_notify(HWND tree, int id, int code, DWORD_PTR data);

// MSG_KEYDOWN of the storage pages, first: Left gives the storage page's
// tree the focus, Right is swallowed (both answer 0); any other key -1 (the
// page passes it on).
int gui_storemanage_page_key_proc(HWND page, int key);
// The storage pages' white background (also the camera pages').
void gui_storeadvance_paint_bk(HWND window, HDC hdc, const Rect* rect);
