// The system maintenance page: top-level page 7. A tree of seven groups on
// the left; on the right a property sheet without a tab row whose nineteen
// pages the tree chooses, each after its entry check.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "treeview.h"

enum {
    SYSMAINT_SHEET = 16388,      // the property sheet of the pages
    SYSMAINT_TREE = 16389,       // the tree of groups
    SYSMAINT_NODE_DATA = 16390,  // a node's additional data: this plus its page's index
    SYSMAINT_PAGES = 19,
    SYSMAINT_GROUPS = 7,
};

// The pages: their index in the property sheet.
enum SysmaintPage {
    SYSMAINT_DEVICE_INFO = 0,
    SYSMAINT_CHANNEL_INFO = 1,
    SYSMAINT_RECORD_INFO = 2,
    SYSMAINT_ALARM_INFO = 3,
    SYSMAINT_NETWORK_INFO = 4,
    SYSMAINT_DISK_INFO = 5,
    SYSMAINT_DEVICE_STATE = 6,
    SYSMAINT_PLAN_STATE = 7,
    SYSMAINT_LOG = 8,
    SYSMAINT_CONFIG = 9,
    SYSMAINT_UPGRADE_LOCAL = 10,
    SYSMAINT_UPGRADE_FTP = 11,
    SYSMAINT_DEFAULTS = 12,
    SYSMAINT_NET_TRAFFIC = 13,
    SYSMAINT_NET_DETECT = 14,
    SYSMAINT_NET_STATE = 15,
    SYSMAINT_SMART = 16,
    SYSMAINT_BAD_SECTORS = 17,
    SYSMAINT_DISK_CLONE = 18,
};

// The node shown as current (restored when a choice is refused); the menu
// page while it is shown, HWND_INVALID while hidden (its pages disable it
// around their modal dialogs); the groups' pictures, plain and selected.
extern uintptr_t g_sysmaint_tree_item;
extern HWND g_sysmaint_page_hwnd;
extern Bitmap g_sysmaint_tree_bitmaps[2 * SYSMAINT_GROUPS];

// Page procedure of the top-level page container.
LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// 0 when page index may be entered, else a negative access code: -129 for
// an index past the last and, but for the administrator, the defaults page;
// -135 for the disk tools when no disk can be examined.
int gui_sheet_systemmaintenance_item_check(int index);
// Entry check of the page's top-bar button: the first page the user may
// open, or the first refusal's code.
int gui_sheet_systemmaintenance_first_item(void);
// Whether the record plan state page is offered: the back end's plan mode is 3.
int gui_sheet_systemmaintenance_plan_gate(void);
// The tree's notification callback.
void gui_sheet_systemmaintenance_tree_notify(HWND tree, int id, int code, DWORD_PTR data);
// Shows the page of the node's information in the tree's menu page and
// keeps the node as the current one.
void gui_sheet_systemmaintenance_select_page(HWND tree, const TreeViewItemInfo* info, uintptr_t node);
// The group (0..6) of page index.
int gui_sheet_systemmaintenance_page_group(int index);
