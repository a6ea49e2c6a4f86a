// The system management page: top-level page 6. A tree of seven groups on
// the left; on the right a property sheet without a tab row whose eleven
// pages, one per item, the tree chooses. Every item has an entry check: a
// refused item is never shown, the tree goes back to the node it showed and
// the access hint says why.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"
#include "treeview.h"

enum {
    SYSMANAGE_SHEET = 16388,      // the property sheet of the pages
    SYSMANAGE_TREE = 16389,       // the tree of groups
    SYSMANAGE_NODE_DATA = 16390,  // a node's additional data: this plus its item
    SYSMANAGE_ITEMS = 11,
    SYSMANAGE_GROUPS = 7,
};

// The items: the index of their page in the property sheet.
enum SysmanageItem {
    SYSMANAGE_DISPLAY = 0,
    SYSMANAGE_USERS = 1,
    SYSMANAGE_NETWORK = 2,
    SYSMANAGE_NETWORK_ADVANCED = 3,
    SYSMANAGE_NORMAL_EVENTS = 4,
    SYSMANAGE_SMART_EVENTS = 5,
    SYSMANAGE_PREVIEW_BASE = 6,
    SYSMANAGE_PREVIEW_VIEW = 7,
    SYSMANAGE_PREVIEW_ZERO = 8,
    SYSMANAGE_RS232 = 9,
    SYSMANAGE_HOLIDAYS = 10,
};

// The node the tree shows as current (restored when an entry is refused),
// the group of the page last activated through the tree, and the groups'
// pictures, normal and selected of each in group order.
extern uintptr_t g_sysmanage_tree_item;
extern int g_sysmanage_group;
extern Bitmap g_sysmanage_tree_bitmaps[2 * SYSMANAGE_GROUPS];

// Page procedure of the top-level page container.
LRESULT gui_sheet_systemmanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The menu pages' background (this page's and the maintenance page's).
void gui_sheet_systemmanage_paint_bk(HDC hdc, const Rect* rect, HWND window);

// 0 when the item may be shown, else its refusal code (-129 for an item
// outside 0..10, -130 no IP camera connected, -131 no channel available).
int gui_sheet_systemmanage_item_check(int item);
// The item's group (0..6) and the first item of that group.
int gui_sheet_systemmanage_item_group(int item);
int gui_sheet_systemmanage_group_first_item(int item);
// The position in its group of the group's first allowed item, or the
// refusal code of its first item when none is allowed; 0 above item 10.
int gui_sheet_systemmanage_group_first_allowed(int item);
// The node of a group at a position among its sub-nodes (the group node
// for groups without them); 0 for a group above 6 or a negative position.
uintptr_t gui_sheet_systemmanage_tree_find(int group, HWND page, int position);
// Activates the node's page and makes it the current node.
void gui_sheet_systemmanage_select_page(HWND tree, const TreeViewItemInfo* info, uintptr_t node);
// The tree's notifications (selection change and leaving the tree).
void gui_sheet_systemmanage_tree_notify(HWND tree, int id, int code, DWORD_PTR addData);

// 1 when the device has an RS-232 port; 1 when it offers channel zero.
int gui_sheet_systemmanage_has_rs232(void);
int gui_sheet_systemmanage_has_zerochan(void);
