// The record plan state page.
#include "app/maintenance/planstate_page.h"

#include <cstdio>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_lists.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/planstate_calendar.h"
#include "backend/sc_interface.h"
#include "outputs.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::systemmaintenance_sysinfo_plan_state;

constexpr int kChannels = 16;
constexpr int kDetailsIcon = 25;  // g_listv_bitmaps: "listv_bmp_details"
// The calendar's picture as the selected row shows it: a white disc.
const SheetPicture kPictureKeys[] = {K::listv_details_sel_bmp};
Bitmap g_planstate_bitmaps[1];
enum { kColChan, kColState, kColLatest, kColOperation };

const ListColumnDef kColumns[] = {
    {"chan", 0, nullptr}, {"current_state", 0, nullptr}, {"latest_plan_time", 0, nullptr}, {"operation", 0, nullptr}};
const OptionRow kStates[] = {{"plan_none", PLAN_NONE}, {"plan_released", PLAN_RELEASED}, {"plan_unreleased", PLAN_UNRELEASED}};

// The channel of each list row: channels the device does not report, or
// whose plan cannot be read, have no row, so a row's place is not its
// channel.
int g_plan_row_channel[kChannels];

const SheetCtrl kRows[] = {
    gui_field(K::state_list, SYSINFO_PLAN_LIST, "ListView", ST_LIST_VIEW_BORDERED_TREE, EX_FRAME),
};

void CreateList(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_PLAN_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
    const HWND list = gui_sheet_ctrl(page, SYSINFO_PLAN_LIST);
    if (gui_window_valid(list)) SetNotificationCallback(list, gui_sysinfo_plan_list_notify);
}

// A row per channel of the device, as the back end reports its plan.
void Fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_PLAN_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    int number = 0;
    for (int n = 1; n <= kChannels; n++) {
        if (!(set.word[0] & (1u << (n - 1)))) continue;
        PlanStateInfo plan{};
        if (sc_get_plan_state(n, &plan) != 0) continue;
        const LRESULT row = gui_listview_add_row(list, number);
        if (!row) continue;
        g_plan_row_channel[number] = n;
        char text[256];
        std::snprintf(text, sizeof text, "D%d", n);
        gui_sysinfo_cell(list, row, number, kColChan, text);
        gui_sysinfo_caption_cell(list, row, number, kColState, kStates, 3, K::SECTION, plan.state);
        text[0] = '\0';
        if (plan.latest_time) gui_time64_to_text(text, plan.latest_time);
        gui_sysinfo_cell(list, row, number, kColLatest, text);
        gui_listview_fill_cell(list, row, number, kColOperation, nullptr, &g_listv_bitmaps[kDetailsIcon],
                               &g_planstate_bitmaps[0]);
        number++;
    }
}

}  // namespace

const SheetDef g_sysinfo_plan_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_plan_state, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .bitmaps(kPictureKeys, g_planstate_bitmaps)
        .rows(kRows)
        .create_controls(CreateList)
        .on_show(Fill);

LRESULT gui_sysinfo_plan_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_plan_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_plan_list_notify(HWND list, int, int code, DWORD_PTR) {
    if (code != LISTVIEW_N_CELLCLICK + kColOperation) return;
    int row = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row)) || row < 0 || row >= kChannels)
        return;
    const HWND page = mg_GetParent(list);
    const int scroll = static_cast<int>(mg_SendMessage(list, SCROLLED_GETCONTY, 0, 0));
    int x = -1, y = -1, w = 0, h = 0;
    int listTop = 0, listHeight = 0;
    if (gui_res_rect(K::SECTION, K::state_list.name, &x, &y, &w, &h)) {
        // The head row takes the first row height.
        const int rowHeight = gui_list_row_height();
        int left = x, top = y;
        mg_ClientToScreen(page, &left, &top);
        listTop = top;
        listHeight = h;
        x += w;
        y += (row + 1) * rowHeight - scroll;
    } else {
        x = y = -1;
    }
    // The calendar is the row's channel's (its opener takes a channel's
    // index: channel - 1).
    gui_plancal_open(g_plan_row_channel[row] - 1, page, x, y, listTop, listHeight);
}
