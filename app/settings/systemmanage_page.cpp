// The system management page: its tree of groups, its property sheet of
// eleven pages, the entry checks of the items and the tree's walk.
#include "app/settings/systemmanage_page.h"

#include <cstdio>

#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/settings_pages.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

uintptr_t g_sysmanage_tree_item;
int g_sysmanage_group;
Bitmap g_sysmanage_tree_bitmaps[2 * SYSMANAGE_GROUPS];

namespace {

using K = layout::systemmanagewin;

constexpr int kChanKindSmartEvents = 13;  // the channel kind the smart events need
constexpr int kRefusedPermission = -129, kRefusedNoIpc = -130, kRefusedNoChannel = -131;
constexpr int kZeroChanBit = 1 << 1;     // live-view feature word: channel zero

// The groups in tree order: the node's key and its sub-nodes' keys (none:
// the group node stands for its single item).
struct GroupRow {
    SheetKey key;
    SheetKey subs[3];
    int subCount;
};
const GroupRow kGroups[SYSMANAGE_GROUPS] = {
    {K::systemmanage_tab_displayset, {}, 0},
    {K::systemmanage_tab_userset, {}, 0},
    {K::systemmanage_netset, {K::systemmanage_tab_netset, K::systemmanage_tab_netset_advance}, 2},
    {K::systemmanage_eventset, {K::systemmanage_tab_normal, K::systemmanage_tab_vca_bh}, 2},
    {K::systemmanage_previewset,
     {K::systemmanage_tab_previewset_base, K::systemmanage_tab_previewset_view,
      K::systemmanage_tab_previewset_zerochan},
     3},
    {K::systemmanage_tab_rs232set, {}, 0},
    {K::systemmanage_tab_holidayset, {}, 0},
};
constexpr int kRs232Group = 5, kPreviewGroup = 4;

const SheetPicture kPictureKeys[2 * SYSMANAGE_GROUPS] = {
    K::displayconfig_bmp,  K::displayconfig_sel_bmp, K::userconfig_bmp,    K::userconfig_sel_bmp,
    K::networkconfig_bmp,  K::networkconfig_sel_bmp, K::eventconfig_bmp,   K::eventconfig_sel_bmp,
    K::previewconfig_bmp,  K::previewconfig_sel_bmp, K::_232config_bmp,    K::_232config_sel_bmp,
    K::holidayconfig_bmp,  K::holidayconfig_sel_bmp,
};

const SheetCtrl kRows[] = {
    gui_field(K::treeview, SYSMANAGE_TREE, "TreeView", ST_TREE_ICONS, EX_NONE),
    {K::systemmanagewin_tab, SYSMANAGE_SHEET, "propsheet", ST_TABS, EX_NONE},
};

LRESULT ToTree(HWND tree, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    return gui_window_valid(tree) ? mg_SendMessage(tree, message, wParam, lParam) : 0;
}

// The selection a refused entry or a group change asks for, queued: the
// tree is in its own notification when it is asked.
void QueueSelect(HWND tree, uintptr_t node) {
    if (gui_window_valid(tree) && node) mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, node, 0);
}

int GroupCount(int group) { return group >= 0 && group < SYSMANAGE_GROUPS && kGroups[group].subCount ? kGroups[group].subCount : 1; }

void gui_sheet_systemmanage_add_nodes(HWND tree) {
    int item = 0;
    for (int g = 0; g < SYSMANAGE_GROUPS; g++) {
        const GroupRow& row = kGroups[g];
        if (g == kRs232Group && !gui_sheet_systemmanage_has_rs232()) {
            item++;  // the page stays; only its node is left out
            continue;
        }
        TreeViewItemInfo info{};
        info.text = gui_res_caption(row.key.section, row.key.name);
        info.dwFlags = g == 0 ? 0 : TVIF_FOLD;
        // Groups with sub-nodes show their normal picture folded and unfolded;
        // the others their selected picture when highlighted.
        const Bitmap* normal = &g_sysmanage_tree_bitmaps[2 * g];
        const Bitmap* selected = &g_sysmanage_tree_bitmaps[2 * g + 1];
        info.bmp1 = row.subCount ? normal : selected;
        info.bmp2 = normal;
        info.dwAddData = SYSMANAGE_NODE_DATA + item;
        const LRESULT node = ToTree(tree, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
        if (!row.subCount) {
            item++;
            continue;
        }
        for (int s = 0; s < row.subCount; s++, item++) {
            const SheetKey& sub = row.subs[s];
            if (g == kPreviewGroup && s == 2 && !gui_sheet_systemmanage_has_zerochan()) continue;
            const char* caption = gui_res_caption_found(sub.section, sub.name);
            if (!caption || !node) continue;  // a missing key leaves a gap
            TreeViewItemInfo leaf{};
            leaf.text = caption;
            leaf.dwFlags = info.dwFlags;
            leaf.dwAddData = SYSMANAGE_NODE_DATA + item;
            ToTree(tree, TREEVIEW_ADDITEM, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(&leaf));
        }
    }
}

// The item a show opens on: the first the device offers and the user may see.
int ChosenItem() {
    for (int item = 0; item < SYSMANAGE_ITEMS; item++) {
        if (item == SYSMANAGE_RS232 && !gui_sheet_systemmanage_has_rs232()) continue;
        if (item == SYSMANAGE_PREVIEW_ZERO && !gui_sheet_systemmanage_has_zerochan()) continue;
        if (gui_sheet_systemmanage_item_check(item) == 0) return item;
    }
    return -1;
}

// While the page is hidden its sheet puts in front, without telling the
// pages, the page the next show opens on: that show draws that page alone,
// not the one shown last as well, hidden again at once.
void FrontForNextShow(HWND page) {
    const int chosen = ChosenItem();
    if (chosen >= 0 && !mg_IsWindowVisible(page))
        gui_ctrl_send(page, SYSMANAGE_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(chosen), PROPSHEET_QUIETLY);
}

void gui_sheet_systemmanage_create(HWND page) {
    const HWND tree = gui_sheet_ctrl(page, SYSMANAGE_TREE);
    const HWND sheet = gui_sheet_ctrl(page, SYSMANAGE_SHEET);
    for (const GroupRow& row : kGroups) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(row.key.section, row.key.name, &info)) {
            std::printf(" LoadControlElements %s err!!! \n", row.key.name);
            if (gui_window_valid(tree)) mg_DestroyWindow(tree);
            if (gui_window_valid(sheet)) mg_DestroyWindow(sheet);
            return;
        }
    }
    if (gui_window_valid(tree)) {
        SetNotificationCallback(tree, gui_sheet_systemmanage_tree_notify);
        gui_sheet_systemmanage_add_nodes(tree);
    }
    // Every page is added whatever the device offers, so that a page's index
    // is its item.
    const auto self = reinterpret_cast<DWORD_PTR>(page);
    for (int item = 0; item < SYSMANAGE_ITEMS; item++) {
        const SettingsPage& p = gui_settings_page(item);
        gui_sheet_add_page(sheet, *p.def, p.proc, self);
    }
    FrontForNextShow(page);
}

void gui_sheet_systemmanage_show(HWND page) {
    const int chosen = ChosenItem();
    if (chosen < 0) return;
    const HWND tree = gui_sheet_ctrl(page, SYSMANAGE_TREE);
    const SheetKey& key = kGroups[gui_sheet_systemmanage_item_group(chosen)].key;
    const auto node = static_cast<uintptr_t>(
        ToTree(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name))));
    if (node) g_sysmanage_tree_item = node;
    QueueSelect(tree, g_sysmanage_tree_item);
    gui_ctrl_send(page, SYSMANAGE_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(chosen), 0);
    mg_SetActiveWindow(page);
    if (gui_window_valid(tree)) SetFocusChild(tree);
}

// The page's colour; not where the display settings page shows, which
// covers it all at once with its own.
void EraseBackground(HWND page, HDC hdc, const Rect* rect) {
    Rect covered;
    if (hdc || !gui_shown_sheet_page_area(page, gui_sheet_ctrl(page, SYSMANAGE_SHEET), SYSMANAGE_DISPLAY, &covered)) {
        gui_sheet_systemmanage_paint_bk(hdc, rect, page);
        return;
    }
    const EraseDC erase(page, HDC{0}, rect);
    if (!erase.hdc()) return;
    mg_ExcludeClipRect(erase.hdc(), &covered);
    gui_sheet_systemmanage_paint_bk(erase.hdc(), nullptr, page);  // the rectangle is in the DC's clip already
}

extern const SheetDef kSheet;
void gui_sheet_systemmanage_load_bitmaps(void) { gui_sheet_load_pictures(kSheet); }

const SheetDef kSheet = SheetDef(K::systemmanagewin_tab, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_sysmanage_tree_bitmaps)
                            .load_bitmaps(gui_sheet_systemmanage_load_bitmaps)
                            .rows(kRows)
                            .create_controls(gui_sheet_systemmanage_create)
                            .on_show(gui_sheet_systemmanage_show)
                            .on_hide(FrontForNextShow)
                            .on_erase(EraseBackground)
                            .answers_showpage();

}  // namespace

int gui_sheet_systemmanage_has_rs232(void) { return g_device_ability && g_device_ability->rs232_count > 0; }

int gui_sheet_systemmanage_has_zerochan(void) {
    return g_device_ability && (g_device_ability->live_feature_flags & kZeroChanBit) != 0;
}

LRESULT gui_sheet_systemmanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_sheet_systemmanage_paint_bk(HDC hdc, const Rect* rect, HWND window) {
    gui_look_fill(hdc, rect, window, COLOR_MENU_PAGE);
}

int gui_sheet_systemmanage_item_group(int item) {
    if (item >= 10) return 6;
    if (item == 9) return 5;
    if (item >= 6) return 4;
    if (item >= 4) return 3;
    if (item >= 2) return 2;
    if (item == 1) return 1;
    return 0;
}

int gui_sheet_systemmanage_group_first_item(int item) {
    static const int kFirst[SYSMANAGE_GROUPS] = {0, 1, 2, 4, 6, 9, 10};
    return kFirst[gui_sheet_systemmanage_item_group(item)];
}

int gui_sheet_systemmanage_item_check(int item) {
    switch (item) {
        case SYSMANAGE_NORMAL_EVENTS:
            return gui_settings_page(item).entry();
        case SYSMANAGE_SMART_EVENTS:
            if (gui_chan_any_available(kChanKindSmartEvents)) return 0;
            return sc_get_dev_chan_set(nullptr) <= 0 ? kRefusedNoIpc : kRefusedNoChannel;
        case SYSMANAGE_DISPLAY:
        case SYSMANAGE_USERS:
        case SYSMANAGE_NETWORK:
        case SYSMANAGE_NETWORK_ADVANCED:
        case SYSMANAGE_PREVIEW_BASE:
        case SYSMANAGE_PREVIEW_VIEW:
        case SYSMANAGE_PREVIEW_ZERO:
        case SYSMANAGE_RS232:
        case SYSMANAGE_HOLIDAYS:
            return 0;
        default:
            return kRefusedPermission;
    }
}

int gui_sheet_systemmanage_group_first_allowed(int item) {
    if (item > SYSMANAGE_HOLIDAYS) return 0;
    const int first = gui_sheet_systemmanage_group_first_item(item);
    const int count = GroupCount(gui_sheet_systemmanage_item_group(item));
    int firstCode = 0;
    for (int i = 0; i < count; i++) {
        const int code = gui_sheet_systemmanage_item_check(first + i);
        if (code == 0) return i;
        if (i == 0) firstCode = code;
    }
    return firstCode;
}

uintptr_t gui_sheet_systemmanage_tree_find(int group, HWND page, int position) {
    if (group < 0 || group >= SYSMANAGE_GROUPS || position < 0) return 0;
    const HWND tree = gui_sheet_ctrl(page, SYSMANAGE_TREE);
    const SheetKey& key = kGroups[group].key;
    const char* caption = gui_res_caption_found(key.section, key.name);
    auto node = caption ? static_cast<uintptr_t>(ToTree(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption)))
                        : uintptr_t{0};
    if (!kGroups[group].subCount) return node;
    node = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, static_cast<LPARAM>(node)));
    for (int i = 0; i < position && node; i++)
        node = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, static_cast<LPARAM>(node)));
    return node;
}

void gui_sheet_systemmanage_select_page(HWND tree, const TreeViewItemInfo* info, uintptr_t node) {
    if (!info || !gui_window_valid(tree)) return;
    const int item = static_cast<int>(info->dwAddData) - SYSMANAGE_NODE_DATA;
    gui_ctrl_send(mg_GetParent(tree), SYSMANAGE_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
    g_sysmanage_tree_item = node;
    g_sysmanage_group = gui_sheet_systemmanage_item_group(item);
}

namespace {

// A selection change onto the page the sheet shows already records the node
// and leaves the page as it is: the selection queued by a visit's start or by
// a group change lands where the sheet is, and loading the page again would
// only redraw it. A key leaving the tree still activates the page, which is
// what moves the focus into it.
void ActivatePage(HWND tree, const TreeViewItemInfo* info, uintptr_t node, int code) {
    const int item = static_cast<int>(info->dwAddData) - SYSMANAGE_NODE_DATA;
    const HWND sheet = gui_sheet_ctrl(mg_GetParent(tree), SYSMANAGE_SHEET);
    if (code == TREEVIEW_N_SELECTED && gui_window_valid(sheet) &&
        mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == item) {
        g_sysmanage_tree_item = node;
        g_sysmanage_group = gui_sheet_systemmanage_item_group(item);
        return;
    }
    gui_sheet_systemmanage_select_page(tree, info, node);
}

}  // namespace

void gui_sheet_systemmanage_tree_notify(HWND tree, int, int code, DWORD_PTR) {
    if (code != TREEVIEW_N_SELECTED && code != TREEVIEW_N_LEAVE) return;
    const auto node = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETSELECTED, 0));
    if (!node) return;
    TreeViewItemInfo info{};
    ToTree(tree, TREEVIEW_GETITEMINFO, node, reinterpret_cast<LPARAM>(&info));
    const int item = static_cast<int>(info.dwAddData) - SYSMANAGE_NODE_DATA;
    const int group = gui_sheet_systemmanage_item_group(item);
    const HWND page = mg_GetParent(tree);
    bool activated = false;
    if (group == g_sysmanage_group) {
        const int refused = gui_sheet_systemmanage_item_check(item);
        if (refused == 0) {
            ActivatePage(tree, &info, node, code);
            activated = true;
        } else {
            QueueSelect(tree, g_sysmanage_tree_item);
            gui_access_err_hint(page, refused, nullptr);
        }
    } else {
        const int position = gui_sheet_systemmanage_group_first_allowed(item);
        if (position < 0) {
            QueueSelect(tree, g_sysmanage_tree_item);
            gui_access_err_hint(page, kRefusedPermission, nullptr);
        } else {
            // The group's first allowed page, its node selected.
            const uintptr_t target = gui_sheet_systemmanage_tree_find(group, page, position);
            QueueSelect(tree, target);
            TreeViewItemInfo first{};
            first.dwAddData = SYSMANAGE_NODE_DATA + gui_sheet_systemmanage_group_first_item(item) + position;
            ActivatePage(tree, &first, target ? target : node, code);
            activated = true;
        }
    }
    if (activated && code == TREEVIEW_N_SELECTED) {
        mg_SetActiveWindow(page);
        SetFocusChild(tree);
    }
}
