// The record information page.
#include "app/maintenance/info_record_page.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_channel_page.h"
#include "app/maintenance/info_lists.h"
#include "app/maintenance/layout_keys.h"
#include "backend/sc_interface.h"

// Lists one row per present channel and keeps the rows current while the page is up. On show, the
// byte counters are cleared, the list is rebuilt and the timer started; each tick rewrites the
// same rows, and hiding stops the timer. gui_sysinfo_record_fill reads the channel states and
// hands each row to FillCells, which gets the measured rate from MeasuredRate. That rate rests on
// g_sysinfo_rec_bytes, indexed by channel minus one, which carries the last byte count from one
// fill to the next.
uint64_t g_sysinfo_rec_bytes[64];

namespace {

using K = layout::systemmaintenance_sysinfo_record;

const SheetCtrl kRows[] = {
    gui_field(K::record_status, SYSINFO_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};
const ListColumnDef kColumns[] = {
    {"list_chan_no", 0, nullptr},       {"list_status", 0, nullptr},     {"list_streamtype", 0, nullptr},
    {"list_framerate", 0, nullptr},     {"list_bitrate", 0, nullptr},    {"list_resolution", 0, nullptr},
    {"list_rectype", 0, nullptr},       {"list_compressparam", 0, nullptr}, {"list_redundancerec", 0, nullptr},
};
// Cell indexes into kColumns, so both must keep the same order.
enum { kColNo, kColStatus, kColStream, kColFrame, kColBitrate, kColResolution, kColType, kColCompress, kColRedundant };

const OptionRow kStreams[] = {{"videostream", 1}, {"comstream", 3}};
// The numbers are setting codes, not rates: 7 reads "30fps" and 25 reads "3fps". These texts are
// shown as they stand, while the other option tables hold caption keys of the page's section.
const OptionRow kFrameRates[] = {
    {"25(PAL)/30(NTSC)", 0}, {"60fps", 1},  {"55fps", 2},   {"50fps", 3},   {"45fps", 4},   {"40fps", 5},
    {"35fps", 6},            {"30fps", 7},  {"25fps", 8},   {"22fps", 9},   {"20fps", 10},  {"18fps", 11},
    {"16fps", 12},           {"15fps", 13}, {"12fps", 14},  {"10fps", 15},  {"8fps", 16},   {"6fps", 17},
    {"4fps", 18},            {"2fps", 19},  {"1fps", 20},   {"1/2fps", 21}, {"1/4fps", 22}, {"1/8fps", 23},
    {"1/16fps", 24},         {"3fps", 25},  {"5fps", 26},   {"7fps", 27},   {"9fps", 28},
};
const OptionRow kCompress[] = {{"rec_compress_time", 0}, {"rec_compress_event", 2}, {"rec_compress_sub", 3}};
const OptionRow kRedundant[] = {{"no", 0}, {"yes", 1}};

// Passes refresh 1, so a tick relies on the rows OnShow has already built.
const SheetTimer kTimers[] = {{SYSINFO_RECORD_TIMER, 10, [](HWND page, int) { gui_sysinfo_record_fill(page, 1); }, false}};

void CreateColumns(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
}

// Every show measures the rates from zero again.
void OnShow(HWND page) {
    // Must come before the fill, which stores the first byte counts as the baseline for the first
    // tick.
    std::memset(g_sysinfo_rec_bytes, 0, sizeof g_sysinfo_rec_bytes);
    gui_sysinfo_record_fill(page, 0);
    gui_sheet_timer_start(g_sysinfo_record_sheet, page, SYSINFO_RECORD_TIMER);
}

void OnHide(HWND page) { gui_sheet_timer_stop(page, SYSINFO_RECORD_TIMER); }

// The rate since the last refresh in 1024 bit/s units; the first reading of
// a channel shows 0.
uint64_t MeasuredRate(int channel, uint64_t bytes) {
    uint64_t& stored = g_sysinfo_rec_bytes[channel - 1];
    uint64_t rate = 0;
    // Nothing divides by elapsed time, so the figure is per second only when fills come a second
    // apart. From 1000000 to 1128000 bytes gives 128000 * 8 >> 10 = 1000. A second call for the
    // same channel within one fill would yield 0.
    if (stored != 0 && bytes != stored) rate = ((bytes - stored) * 8) >> 10;
    stored = bytes;
    return rate;
}

void FillCells(HWND list, LRESULT row, int number, int channel, const ChannelRecordState& rec, bool connected) {
    const LookColor color = connected ? COLOR_TEXT : COLOR_TEXT_DIMMED;
    char text[128];
    std::snprintf(text, sizeof text, "D%d", channel);
    gui_sysinfo_cell(list, row, number, kColNo, text, color);
    gui_sysinfo_cell(list, row, number, kColStatus,
                     gui_res_caption(K::SECTION, rec.recording ? K::recordon.name : K::recordoff.name), color);
    gui_sysinfo_caption_cell(list, row, number, kColStream, kStreams, 2, K::SECTION, rec.stream_type, color);
    // Code 0 takes a caption from the layout section instead of the text in kFrameRates.
    if (rec.frame_rate == 0)
        gui_sysinfo_cell(list, row, number, kColFrame, gui_res_caption(K::SECTION, K::frame_full.name), color);
    else {
        gui_option_text(kFrameRates, static_cast<int>(std::size(kFrameRates)), static_cast<int>(rec.frame_rate), text,
                        sizeof text);
        gui_sysinfo_cell(list, row, number, kColFrame, text, color);
    }
    char setting[64];
    gui_bitrate_to_text(setting, sizeof setting, static_cast<uint32_t>(rec.bitrate));
    // Shown as measured rate, slash, configured bitrate.
    std::snprintf(text, sizeof text, "%" PRIu64 "/%s", MeasuredRate(channel, rec.bytes), setting);
    gui_sysinfo_cell(list, row, number, kColBitrate, text, color);
    char resolution[CHAN_RESOLUTION_SIZE] = "";
    const bool known = sc_get_chan_resolution(resolution) == 0;
    // Ends the text inside the buffer even if the call filled it to the last byte.
    resolution[sizeof resolution - 1] = '\0';
    gui_sysinfo_cell(list, row, number, kColResolution, known ? resolution : "Unknown Resolution", color);
    // The type is shown only while recording; the empty text also wipes the one left by an earlier
    // refresh.
    if (rec.recording)
        gui_sysinfo_caption_cell(list, row, number, kColType, g_record_type_table, RECORD_TYPE_ROWS, "typecfg",
                                 rec.record_type, color);
    else
        gui_sysinfo_cell(list, row, number, kColType, "", color);
    gui_sysinfo_caption_cell(list, row, number, kColCompress, kCompress, 3, K::SECTION, rec.compress, color);
    gui_sysinfo_caption_cell(list, row, number, kColRedundant, kRedundant, 2, K::SECTION, rec.redundant, color);
}

}  // namespace

const SheetDef g_sysinfo_record_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_record, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .timers(kTimers)
        .create_controls(CreateColumns)
        .on_show(OnShow)
        .on_hide(OnHide)
        .showpage_answer(0);

LRESULT gui_sysinfo_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_record_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_record_fill(HWND page, int refresh) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_LIST);
    if (!gui_window_valid(list)) return;
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    if (!refresh) mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    int next = 0;
    for (int n = 1; n <= SYSINFO_CHANNELS; n++) {
        // Bit n - 1 stands for channel n: a word of 5 lists D1 and D3.
        if (!(set.word[0] & (1u << (n - 1)))) continue;
        ChannelRecordState rec{};
        ChannelStateInfo info{};
        sc_get_chan_record_state(n, &rec);
        sc_get_chan_state(n, &info);
        LRESULT row;
        int number;
        if (!refresh) {
            row = gui_listview_add_row(list, n - 1);
            number = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)) - 1;
        } else {
            // Rows are found by position among the present channels, so D3 in the example above is
            // row 1. This holds only while the channel set is the one the list was built from.
            number = next++;
            row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(number), 0);
        }
        // A missing row is skipped, but next has already moved on, so later channels keep their
        // places.
        if (row) FillCells(list, row, number, n, rec, info.connected != 0);
    }
    // Pairs with the freeze above; an early return between the two would leave the list frozen.
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}
