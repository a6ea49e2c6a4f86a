// The system maintenance page: its tree of seven groups, its property sheet
// of nineteen pages and the entry checks of the pages.
#include "app/maintenance/systemmaintenance_page.h"

#include "app/disks/disk_tool_list.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/maintenance_pages.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

// Ties a tree of groups to a property sheet through one flat page index: each node carries
// SYSMAINT_NODE_DATA plus the index of the page it opens. A selection reaches
// gui_sheet_systemmaintenance_tree_notify, which checks entry and then either switches the sheet
// or puts the selection back on g_sysmaint_tree_item, the last accepted node. Showing the page
// picks the first page that may be entered and queues the selection of its node. The group table,
// the page indexes and gui_sheet_systemmaintenance_page_group must therefore describe the same
// order.
uintptr_t g_sysmaint_tree_item;
// Valid only from show until hide or release.
HWND g_sysmaint_page_hwnd = HWND_INVALID;
// Two per group, plain then selected: group 3 uses entries 6 and 7.
Bitmap g_sysmaint_tree_bitmaps[2 * SYSMAINT_GROUPS];

namespace {

using K = layout::systemmaintenancewin;

// Entry checks return 0 for "allowed", so a refusal has to be non-zero; being negative also keeps
// it apart from a page index in gui_sheet_systemmaintenance_first_item.
constexpr int kRefusedPermission = -129;
constexpr int kPlanModeReleased = 3;
constexpr int kMaintenanceButton = TOPBAR_PAGE_BUTTON + 7;

// The groups in tree order: the node's key and its pages' keys (none: the
// group node stands for its single page).
struct GroupRow {
    SheetKey key;
    // Sized for the largest group. Only the first subCount entries are read, so a ninth page in a
    // group needs a larger array.
    SheetKey subs[8];
    int subCount;
};
// Walking this table numbers the pages: 0 to 7, then 8, 9, 10 and 11, 12, 13 to 15, 16 to 18.
// Moving, adding or removing a row shifts every later number, and the sheet's pages must shift
// with it.
const GroupRow kGroups[SYSMAINT_GROUPS] = {
    {K::treeview_systeminfo,
     {K::tab_systeminfo_dev, K::tab_systeminfo_chan, K::tab_systeminfo_record, K::tab_systeminfo_alarm,
      K::tab_systeminfo_net, K::tab_systeminfo_hdd, K::tab_systeminfo_dev_state, K::tab_systeminfo_plan_state},
     8},
    {K::treeview_loginfo, {}, 0},
    {K::treeview_config, {}, 0},
    {K::treeview_upgrade, {K::tab_upgrade_local, K::tab_upgrade_ftp}, 2},
    {K::treeview_default, {}, 0},
    {K::treeview_netdetect, {K::tab_netdetect_traffic, K::tab_netdetect_detect, K::tab_netdetect_state}, 3},
    {K::treeview_hdddetect, {K::tab_hdddetect_smart, K::tab_hdddetect_bad, K::tab_hddclone}, 3},
};

const SheetPicture kPictureKeys[2 * SYSMAINT_GROUPS] = {
    K::systeminfo_bmp, K::systeminfo_sel_bmp, K::loginfo_bmp,   K::loginfo_sel_bmp,
    K::config_bmp,     K::config_sel_bmp,     K::upgrade_bmp,   K::upgrade_sel_bmp,
    K::default_bmp,    K::default_sel_bmp,    K::netdetect_bmp, K::netdetect_sel_bmp,
    K::hdddetect_bmp,  K::hdddetect_sel_bmp,
};

const SheetCtrl kRows[] = {
    gui_field(K::treeview, SYSMAINT_TREE, "TreeView", ST_TREE_ICONS, EX_NONE),
    {K::systemmaintenancewin_tab, SYSMAINT_SHEET, "propsheet", ST_TABS, EX_NONE},
};

// A missing tree answers 0, which the callers treat as "no node".
LRESULT ToTree(HWND tree, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    return gui_window_valid(tree) ? mg_SendMessage(tree, message, wParam, lParam) : 0;
}

// Queued: the tree may be inside its own notification when it is asked.
void QueueSelect(HWND tree, uintptr_t node) {
    if (gui_window_valid(tree) && node) mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, node, 0);
}

// Adds the nodes while index counts every page, including those that get no node, so that the
// numbers stay in step with the sheet.
void gui_sheet_systemmaintenance_add_nodes(HWND tree) {
    const bool planOffered = gui_sheet_systemmaintenance_plan_gate() != 0;
    int index = 0;
    for (int g = 0; g < SYSMAINT_GROUPS; g++) {
        const GroupRow& row = kGroups[g];
        TreeViewItemInfo info{};
        info.text = gui_res_caption(row.key.section, row.key.name);
        // Only the first group starts unfolded.
        info.dwFlags = g == 0 ? 0 : TVIF_FOLD;
        // A group of one page shows its selected picture when highlighted.
        const Bitmap* plain = &g_sysmaint_tree_bitmaps[2 * g];
        info.bmp1 = row.subCount ? plain : &g_sysmaint_tree_bitmaps[2 * g + 1];
        info.bmp2 = plain;
        // A group with several pages carries the index of its first one: the upgrade group and its
        // local page both carry 10, so choosing the group opens that page.
        info.dwAddData = SYSMAINT_NODE_DATA + index;
        const LRESULT node = ToTree(tree, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
        if (!row.subCount) {
            // The group node itself stands for one page, so it uses up one index.
            index++;
            continue;
        }
        for (int s = 0; s < row.subCount; s++, index++) {
            // The loop header still advances index on this path: with page 7 left out, the log
            // page stays at 8.
            if (index == SYSMAINT_PLAN_STATE && !planOffered) continue;
            const char* caption = gui_res_caption_found(row.subs[s].section, row.subs[s].name);
            if (!caption || !node) continue;  // a missing key leaves the node out
            TreeViewItemInfo leaf{};
            leaf.text = caption;
            leaf.dwFlags = info.dwFlags;
            leaf.dwAddData = SYSMAINT_NODE_DATA + index;
            ToTree(tree, TREEVIEW_ADDITEM, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(&leaf));
        }
    }
}

// Fills the tree and the sheet once their controls exist. The page is built completely or left
// empty.
void gui_sheet_systemmaintenance_create(HWND page) {
    const HWND tree = gui_sheet_ctrl(page, SYSMAINT_TREE);
    const HWND sheet = gui_sheet_ctrl(page, SYSMAINT_SHEET);
    for (const GroupRow& row : kGroups) {
        // A single missing group caption removes both controls, before any node or page has been
        // added.
        if (!gui_res_caption_found(row.key.section, row.key.name)) {
            if (gui_window_valid(tree)) mg_DestroyWindow(tree);
            if (gui_window_valid(sheet)) mg_DestroyWindow(sheet);
            return;
        }
    }
    if (gui_window_valid(tree)) {
        SetNotificationCallback(tree, gui_sheet_systemmaintenance_tree_notify);
        gui_sheet_systemmaintenance_add_nodes(tree);
    }
    if (!gui_window_valid(sheet)) return;
    // Every page is added, offered or not, so that a page's index is its place.
    const auto self = reinterpret_cast<DWORD_PTR>(page);
    // Adding in index order is what makes PROPSHEET_SETACTIVEINDEX accept a node's number
    // directly.
    for (int index = 0; index < SYSMAINT_PAGES; index++) {
        const MaintenancePage p = gui_maintenance_page(index);
        gui_sheet_add_page(sheet, *p.def, p.proc, self);
    }
}

// Each visit starts on the first page the user may enter (the device
// information in practice) with its node selected.
void gui_sheet_systemmaintenance_show(HWND page) {
    g_sysmaint_page_hwnd = page;
    const int first = gui_sheet_systemmaintenance_first_item();
    // A negative value is a refusal code, not an index: no page may be entered, so nothing is
    // selected.
    if (first < 0) return;
    const HWND tree = gui_sheet_ctrl(page, SYSMAINT_TREE);
    const SheetKey& key = kGroups[gui_sheet_systemmaintenance_page_group(first)].key;
    const char* caption = gui_res_caption_found(key.section, key.name);
    if (caption) {
        // The tree's node handles are not kept, so the group's node is looked up again by its
        // caption.
        const auto group = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption)));
        const auto child =
            static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, static_cast<LPARAM>(group)));
        // A group of one page has no child, so its own node is used. If neither is found, the
        // earlier node stays remembered.
        if (child || group) g_sysmaint_tree_item = child ? child : group;
    }
    // The selection is only queued, while the next line switches the sheet at once. When the tree
    // reports the selection, SelectUnlessShown finds the page already active and just records the
    // node.
    QueueSelect(tree, g_sysmaint_tree_item);
    gui_ctrl_send(page, SYSMAINT_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(first), 0);
    mg_SetActiveWindow(page);
    if (gui_window_valid(tree)) SetFocusChild(tree);
}

// Hidden, or ended with the All Window: no page to disable any more.
void gui_sheet_systemmaintenance_hide(HWND) { g_sysmaint_page_hwnd = HWND_INVALID; }

// Declared ahead because the loader below uses kSheet, while the definition of kSheet names the
// loader. Without extern this would be a definition.
extern const SheetDef kSheet;
void gui_sheet_systemmaintenance_load_bitmaps(void) { gui_sheet_load_pictures(kSheet); }

// Hide and release share one handler, so the page handle is cleared whichever comes first; running
// it twice does no harm.
const SheetDef kSheet = SheetDef(K::systemmaintenancewin_tab, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_sysmaint_tree_bitmaps)
                            .load_bitmaps(gui_sheet_systemmaintenance_load_bitmaps)
                            .rows(kRows)
                            .create_controls(gui_sheet_systemmaintenance_create)
                            .on_show(gui_sheet_systemmaintenance_show)
                            .on_hide(gui_sheet_systemmaintenance_hide)
                            .on_release(gui_sheet_systemmaintenance_hide)
                            .painted_fill(COLOR_MENU_PAGE);
// show queues lands on the page that show opened.
void SelectUnlessShown(HWND tree, const TreeViewItemInfo& info, uintptr_t node) {
    // The sheet is the tree's sibling, reached through their common parent.
    const HWND sheet = gui_sheet_ctrl(mg_GetParent(tree), SYSMAINT_SHEET);
    const int index = static_cast<int>(info.dwAddData) - SYSMAINT_NODE_DATA;
    // The page is already in front, so it is not activated a second time, but the node is still
    // recorded as the place to return to after a refusal.
    if (gui_window_valid(sheet) && mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == index) {
        g_sysmaint_tree_item = node;
        return;
    }
    gui_sheet_systemmaintenance_select_page(tree, &info, node);
}

}  // namespace

LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Returns 1 or 0. The mode starts at 0, so a read that leaves it untouched counts as "not
// released".
int gui_sheet_systemmaintenance_plan_gate(void) {
    uint8_t mode = 0;
    sc_get_record_plan_mode(&mode);
    return mode == kPlanModeReleased;
}

int gui_sheet_systemmaintenance_item_check(int index) {
    // The cast turns a negative index into a very large number, so one comparison rejects both -1
    // and 19.
    if (static_cast<unsigned>(index) >= SYSMAINT_PAGES) return kRefusedPermission;
    switch (index) {
        case SYSMAINT_DEFAULTS:
            // Only the administrator logged in on the output the menus draw on.
            return g_login_user[gui_output_cur_slot()] == 0 ? 0 : kRefusedPermission;
        // The three disk tool pages share one check, and its code is passed on unchanged.
        case SYSMAINT_SMART:
        case SYSMAINT_BAD_SECTORS:
        case SYSMAINT_DISK_CLONE: return gui_hdddetect_entry_check();
        default: return 0;
    }
}

// Returns the index of the first page that may be entered or, if there is none, the code of the
// first refusal. The plan state page is passed over without counting as a refusal when it is not
// offered.
int gui_sheet_systemmaintenance_first_item(void) {
    const bool planOffered = gui_sheet_systemmaintenance_plan_gate() != 0;
    int firstRefusal = 0;
    for (int index = 0; index < SYSMAINT_PAGES; index++) {
        if (index == SYSMAINT_PLAN_STATE && !planOffered) continue;
        const int code = gui_sheet_systemmaintenance_item_check(index);
        if (code == 0) return index;
        if (!firstRefusal) firstRefusal = code;
    }
    return firstRefusal;
}

// Tests from the highest range down, so the order matters: 17 gives group 6, 14 gives 5, and 12
// must be caught as 4 before the upgrade test would claim it as 3. Whatever is left belongs to
// group 0.
int gui_sheet_systemmaintenance_page_group(int index) {
    if (index >= SYSMAINT_SMART) return 6;
    if (index >= SYSMAINT_NET_TRAFFIC) return 5;
    if (index == SYSMAINT_DEFAULTS) return 4;
    if (index >= SYSMAINT_UPGRADE_LOCAL) return 3;
    if (index == SYSMAINT_CONFIG) return 2;
    if (index == SYSMAINT_LOG) return 1;
    return 0;
}

void gui_sheet_systemmaintenance_select_page(HWND tree, const TreeViewItemInfo* info, uintptr_t node) {
    if (!info || !gui_window_valid(tree)) return;
    const int index = static_cast<int>(info->dwAddData) - SYSMAINT_NODE_DATA;
    gui_ctrl_send(mg_GetParent(tree), SYSMAINT_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
    // Recorded only here and in the other accepting paths, so a refused node never becomes the one
    // to return to.
    g_sysmaint_tree_item = node;
}

void gui_sheet_systemmaintenance_tree_notify(HWND tree, int, int code, DWORD_PTR data) {
    if (code == TREEVIEW_N_LEAVE && data == 1) {
        // Up from the first node: back to the top bar's maintenance button.
        mg_SetActiveWindow(g_topbar_page_hwnd);
        const HWND button = gui_sheet_ctrl(g_topbar_page_hwnd, kMaintenanceButton);
        if (gui_window_valid(button)) SetFocusChild(button);
        return;
    }
    // Two events go on from here: a new selection, and leaving the tree with data 0. Both read the
    // node from the tree itself, not from the notification.
    if (code != TREEVIEW_N_SELECTED && !(code == TREEVIEW_N_LEAVE && data == 0)) return;
    const auto node = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETSELECTED, 0));
    if (!node) return;
    TreeViewItemInfo info{};
    ToTree(tree, TREEVIEW_GETITEMINFO, node, reinterpret_cast<LPARAM>(&info));
    const HWND page = mg_GetParent(tree);
    // Checked when the node is chosen, not when the tree is built: pages that refuse entry still
    // have their nodes, and a change of user takes effect without a rebuild.
    const int refused =
        gui_sheet_systemmaintenance_item_check(static_cast<int>(info.dwAddData) - SYSMAINT_NODE_DATA);
    if (refused) {
        // Moves the highlight back to the last accepted node, whose page is still the active one
        // because the sheet has not been touched.
        QueueSelect(tree, g_sysmaint_tree_item);
        gui_access_err_hint(page, refused, nullptr);
        return;
    }
    // Leaving opens the page and stops here, so the focus is not pulled back to the tree.
    if (code == TREEVIEW_N_LEAVE) {
        gui_sheet_systemmaintenance_select_page(tree, &info, node);
        return;
    }
    SelectUnlessShown(tree, info, node);
    // After a plain selection the focus returns to the tree, so the user can move on from node to
    // node.
    mg_SetActiveWindow(page);
    SetFocusChild(tree);
}
