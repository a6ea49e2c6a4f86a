// The smart analysis page: top-level page 3.
#include "app/events/smartanalysis_page.h"

#include "app/events/heatmap_page.h"
#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_record_page.h"
#include "app/events/traffic_page.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows a tree beside a property sheet and keeps the two in step. On show, the first page that
// passes gui_smartanalysis_page_check is remembered as a tree item and opened in the sheet. After
// that the tree drives the sheet: each new selection reaches gui_smartanalysis_tree_notify, which
// checks the page, then either switches the sheet or puts the tree back on the remembered item.
// That item, g_smartanalysis_cur_item, must be set before the tree is told to select it, because
// the callback compares against it.
intptr_t g_smartanalysis_cur_item;

namespace {

using K = layout::smartanalysis_win;

// The codes are negative so that one int can carry either a page index (0 and up) or a refusal, as
// gui_sheet_smartanalysis_first_item returns it.
constexpr int kRefused = -129, kNoCameraConnected = -130, kNoChannel = -131;

enum { BMP_RECORD, BMP_RECORD_SEL, BMP_COUNTING, BMP_COUNTING_SEL, BMP_HEATMAP, BMP_HEATMAP_SEL, BMP_COUNT };
// Must keep the order of the BMP_ values above: the tree rows pick their pictures from
// g_tree_bitmaps by those indexes.
const SheetPicture kPictureKeys[] = {K::smartanalysis_record_bmp,   K::smartanalysis_record_sel_bmp,
                                     K::smartanalysis_counting_bmp, K::smartanalysis_counting_sel_bmp,
                                     K::smartanalysis_heatmap_bmp,  K::smartanalysis_heatmap_sel_bmp};
Bitmap g_tree_bitmaps[BMP_COUNT];

const SheetCtrl kRows[] = {
    gui_field(K::treeview, SMARTANALYSIS_TREE, CTRL_TREEVIEW, ST_TREE_ICONS, EX_NONE),
    {K::smartanalysis_tab, SMARTANALYSIS_TAB, "propsheet", ST_TABS, EX_NONE},
};

// A row ties a caption to its page index and to two picture indexes. The page index travels as the
// tree item's additional data, so the position of an item in the tree doesn't matter.
struct TreeItem {
    SheetKey caption;
    int page;
    int plain, selected;
};
const TreeItem kItems[] = {
    {K::treeview_record, SMARTANALYSIS_PAGE_RECORD, BMP_RECORD, BMP_RECORD_SEL},
    {K::treeview_traffic, SMARTANALYSIS_PAGE_TRAFFIC, BMP_COUNTING, BMP_COUNTING_SEL},
    {K::treeview_heatmap, SMARTANALYSIS_PAGE_HEATMAP, BMP_HEATMAP, BMP_HEATMAP_SEL},
};

// The tree item of page index by its caption; the remembered one when the
// caption's key is missing.
intptr_t FindItem(HWND tree, int index) {
    const char* caption = gui_res_caption_found(kItems[index].caption.section, kItems[index].caption.name);
    if (!caption) return g_smartanalysis_cur_item;
    return static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption)));
}

// The message is queued rather than handled inside the call, so the callback for it runs later. It
// carries the item remembered at the time of this call.
void Reselect(HWND tree) {
    mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(g_smartanalysis_cur_item), 0);
}

void gui_smartanalysis_create(HWND page) {
    // All three captions are needed before anything is made, even that of a records item the
    // device doesn't offer. One missing key leaves the page without controls.
    for (const TreeItem& item : kItems)
        if (!gui_res_caption_found(item.caption.section, item.caption.name)) return;
    gui_sheet_create_rows(page);
    const HWND tree = gui_sheet_ctrl(page, SMARTANALYSIS_TREE);
    if (gui_window_valid(tree)) {
        // The tree stands at the page's left edge, as wide as its key's x.
        int x = 0, y = 0, w = 0, h = 0;
        gui_res_rect(K::treeview.section, K::treeview.name, &x, &y, &w, &h);
        // The key's own width is not used. With a key x of 200 the tree covers 0 to 200, at the
        // key's y and height.
        mg_MoveWindow(tree, 0, y, x, h, FALSE);
        SetNotificationCallback(tree, gui_smartanalysis_tree_notify);
        for (const TreeItem& item : kItems) {
            // Only the tree item is left out here. The sheet below still gets its records page, so
            // the other page indexes hold.
            if (item.page == SMARTANALYSIS_PAGE_RECORD && !gui_smartanalysis_record_offered()) continue;
            TreeViewItemInfo info{};
            info.text = gui_res_caption(item.caption.section, item.caption.name);
            info.bmp1 = &g_tree_bitmaps[item.selected];
            info.bmp2 = &g_tree_bitmaps[item.plain];
            info.dwAddData = static_cast<DWORD_PTR>(item.page);
            mg_SendMessage(tree, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    const HWND tab = gui_sheet_ctrl(page, SMARTANALYSIS_TAB);
    if (!gui_window_valid(tab)) return;
    const auto owner = reinterpret_cast<DWORD_PTR>(page);
    // The order of these three calls gives the sheet indexes 0, 1 and 2, which must match the
    // SMARTANALYSIS_PAGE_ values. Adding the records page only when offered would move traffic to
    // 0 and the heat map to 1.
    gui_sheet_add_page(tab, gui_smartanalysis_record_page_def(), gui_sheet_smartanalysis_record_proc, owner);
    gui_sheet_add_page(tab, gui_traffic_page_def(), gui_sheet_smartanalysis_traffic_proc, owner);
    gui_sheet_add_page(tab, gui_heatmap_page_def(), gui_sheet_smartanalysis_heatmap_proc, owner);
}

// Shown, the page opens on the first page the user may see; a refusal's
// code answers the show, for the top bar to tell.
LRESULT OnShow(HWND page) {
    const int first = gui_sheet_smartanalysis_first_item();
    if (first < 0) return first;
    const HWND tree = gui_sheet_ctrl(page, SMARTANALYSIS_TREE);
    if (gui_window_valid(tree)) {
        // Remembered first, so that the callback takes the coming selection as the current page
        // and doesn't check it again.
        g_smartanalysis_cur_item = FindItem(tree, first);
        Reselect(tree);
    }
    // The sheet is switched here directly, since the callback leaves it alone when the item is
    // already the remembered one.
    gui_ctrl_send(page, SMARTANALYSIS_TAB, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(first), 0);
    return 0;
}

const SheetDef kSheet = SheetDef(K::win_smartanalysis, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_tree_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_smartanalysis_create)
                            .answers_show_by(OnShow)
                            .painted(BACK_NONE);  // the tree and the page sheet cover the page

}  // namespace

LRESULT gui_sheet_smartanalysis_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_smartanalysis_record_offered(void) { return g_device_ability && g_device_ability->record_analysis != 0; }

int gui_smartanalysis_page_check(int index) {
    if (index < 0 || index >= SMARTANALYSIS_PAGE_COUNT) return kRefused;
    if (index == SMARTANALYSIS_PAGE_RECORD && !gui_smartanalysis_record_offered()) return kRefused;
    // A zero entry for the current output's slot passes without a look at the channels. For other
    // users a single channel among the first 16 is enough.
    if (g_login_user[gui_output_cur_slot()] == 0) return 0;
    ChannelSet channels{};
    sc_get_dev_chan_set(&channels);
    for (uint32_t n = 0; n < 16; n++)
        if (big_bit_check(&channels, n)) return 0;
    // Here the return value alone decides: zero or less means no camera is connected, anything
    // above means the user has no channel.
    return sc_get_dev_chan_set(nullptr) <= 0 ? kNoCameraConnected : kNoChannel;
}

// Without the records page but with a usable channel, index 0 answers -129 and index 1 answers 0,
// so the result is 1. When nothing opens, the answer of index 0 is given, whatever the later pages
// said.
int gui_sheet_smartanalysis_first_item(void) {
    int first = 0;
    for (int i = 0; i < SMARTANALYSIS_PAGE_COUNT; i++) {
        const int answer = gui_smartanalysis_page_check(i);
        if (answer == 0) return i;
        if (i == 0) first = answer;
    }
    return first;
}

void gui_smartanalysis_tree_notify(HWND tree, int, int code, DWORD_PTR data) {
    const HWND page = mg_GetParent(tree);
    if (code == TREEVIEW_N_LEAVE && data == 1) {
        if (!gui_window_valid(g_topbar_page)) return;
        mg_SetActiveWindow(g_topbar_page);
        // The smart analysis page is top-level page 3, hence the fourth page button.
        gui_ctrl_focus(g_topbar_page, TOPBAR_PAGE_BUTTON + 3);
        return;
    }
    if (code != TREEVIEW_N_SELECTED && !(code == TREEVIEW_N_LEAVE && data == 0)) return;
    const auto item = static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0));
    if (!item) return;
    TreeViewItemInfo info{};
    if (mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) != 0)
        return;
    // The remembered item is the page shown: selecting it again (the snap
    // back after a refusal) is not asked again, or a page refused meanwhile
    // would snap back to itself for ever.
    if (item != g_smartanalysis_cur_item) {
        const int index = static_cast<int>(info.dwAddData);
        const int answer = gui_smartanalysis_page_check(index);
        if (answer != 0) {
            // The remembered item is still the old one at this point, so this moves the tree back
            // to the page that is showing.
            Reselect(tree);
            gui_access_err_hint(GetMainWindowHandle(page), answer, nullptr);
            return;
        }
        gui_ctrl_send(page, SMARTANALYSIS_TAB, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
        g_smartanalysis_cur_item = item;
    }
    // A leave with data 0 may switch the page but must not pull the focus back; only a real
    // selection puts the focus on the tree.
    if (code != TREEVIEW_N_SELECTED) return;
    mg_SetActiveWindow(GetMainWindowHandle(page));
    SetFocusChild(tree);
}
