// The channel information page.
#include "app/maintenance/info_channel_page.h"

#include <cstdio>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_lists.h"
#include "app/maintenance/layout_keys.h"
#include "backend/sc_interface.h"

namespace {

using K = layout::systemmaintenance_sysinfo_chan;

// Shows the device's channels in a list with the connection and three detection states of each.
// The columns are made with the page's controls, and each show rebuilds the rows through
// gui_sysinfo_chan_fill. That method takes the set of existing channels from the backend, asks for
// the state of each one, and writes the cells one by one so that a disconnected channel can be
// dimmed as a whole.
const SheetCtrl kRows[] = {
    gui_field(K::chan_status, SYSINFO_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};
const ListColumnDef kColumns[] = {
    {"list_chan_no", 0, nullptr},   {"list_chan_name", 0, nullptr}, {"list_status", 0, nullptr},
    {"list_motion", 0, nullptr},    {"list_tampering", 0, nullptr}, {"list_videoloss", 0, nullptr},
};
// These are the column indexes given to gui_sysinfo_cell, so their order must stay that of
// kColumns.
enum { kColNo, kColName, kColStatus, kColMotion, kColTampering, kColVideoLoss };

void CreateColumns(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
}

// A detection's state: not supported on a channel that is not connected.
const char* DetectionKey(bool connected, uint8_t enabled, uint8_t happening) {
    if (!connected) return K::chanstatus_nonsupport.name;
    // The enabled flag is tested before the happening one, so a detection that is switched off
    // reads as off even if its happening flag is set. Enabled 1 with happening 0 gives the plain
    // "on" caption.
    if (!enabled) return K::chanstatus_off.name;
    return happening ? K::chanstatus_happen.name : K::chanstatus_on.name;
}

void Fill(HWND page) { gui_sysinfo_chan_fill(page); }

}  // namespace

const SheetDef g_sysinfo_chan_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_chan, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .create_controls(CreateColumns)
        .on_show(Fill)
        .showpage_answer(0);

LRESULT gui_sysinfo_chan_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_chan_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_chan_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // Starts empty, so a read that fills in nothing lists no channel.
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    for (int n = 1; n <= SYSINFO_CHANNELS; n++) {
        // Channel n is bit n - 1 of the first word: a word of 0x5 lists channels 1 and 3. The 16
        // channels of the loop fit in that one word.
        if (!(set.word[0] & (1u << (n - 1)))) continue;
        // Cleared for every channel, so nothing carries over from the one before; a record left
        // unfilled reads as disconnected and without a name.
        ChannelStateInfo info{};
        sc_get_chan_state(n, &info);
        const LRESULT row = gui_listview_add_row(list, n - 1);
        // The cells are addressed through the row's handle, so a channel whose row could not be
        // added is passed over.
        if (!row) continue;
        const bool on = info.connected != 0;
        const LookColor color = on ? COLOR_TEXT : COLOR_TEXT_DIMMED;
        // The row's position is taken from the list, as it differs from n - 1 once a channel is
        // missing: with channels 1 and 3 only, channel 3 is row 1, not 2.
        const int number = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)) - 1;
        char text[64];
        std::snprintf(text, sizeof text, "D%d", n);
        gui_sysinfo_cell(list, row, number, kColNo, text, color);
        std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof info.name), info.name);
        // A state that names no camera (the device's answer without one):
        // the name every other page shows for the channel.
        if (!text[0]) gui_chan_name_get(sizeof text, text, n);
        gui_sysinfo_cell(list, row, number, kColName, text, color);
        const char* status = on ? K::chanstatus_connect.name : K::chanstatus_disconnect.name;
        gui_sysinfo_cell(list, row, number, kColStatus, gui_res_caption(K::SECTION, status), color);
        gui_sysinfo_cell(list, row, number, kColMotion,
                         gui_res_caption(K::SECTION, DetectionKey(on, info.motion_enabled, info.motion_on)), color);
        gui_sysinfo_cell(list, row, number, kColTampering,
                         gui_res_caption(K::SECTION, DetectionKey(on, info.tamper_enabled, info.tamper_on)), color);
        gui_sysinfo_cell(list, row, number, kColVideoLoss,
                         gui_res_caption(K::SECTION, DetectionKey(on, info.videoloss_enabled, info.videoloss_on)),
                         color);
    }
}
