// The network traffic page.
#include "app/maintenance/net_traffic_page.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

#include "app/kit/draw_helpers.h"
#include "app/kit/layout_keys.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "draw.h"
#include "listview.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "window_attributes.h"

// Samples each interface's byte counters on a timer and shows the rates as two captions and a
// graph for the selected interface, beside a list of them all. gui_nettraffic_init builds the
// interface table and clears the state before the controls are made. Each tick then reads the
// counters, moves the histories on, fits the scale, updates the captions and invalidates the
// graph, which the paint callback draws from the histories. Selecting another row starts the
// sampling afresh. The table, its count and the rate function also serve the network detection
// page.
NicEntry g_nic_table[NIC_TABLE_SIZE];
int g_nic_count = 1;
// A count of 0 stands for no sample yet; Sample then records the counter and gives a rate of 0.
uint64_t g_traffic_prev_rx[NIC_TABLE_SIZE], g_traffic_prev_tx[NIC_TABLE_SIZE];
// Rates in bits per second, the newest at index 0 and the oldest at TRAFFIC_SAMPLES - 1.
uint64_t g_traffic_rx_history[NIC_TABLE_SIZE][TRAFFIC_SAMPLES];
uint64_t g_traffic_tx_history[NIC_TABLE_SIZE][TRAFFIC_SAMPLES];
TrafficClock g_traffic_last_time;
// One flag is set, that of the selected row; it decides which picture the row gets in the list.
uint8_t g_traffic_shown[NIC_TABLE_SIZE];
int g_traffic_sel;
// Bits per second at the top of the graph. It stays TRAFFIC_SCALE_MIN times a power of two, as
// Rescale only doubles it, halves it or puts it back to the minimum.
uint64_t g_traffic_scale = TRAFFIC_SCALE_MIN;
Rect g_traffic_box;

namespace {

using K = layout::systemmaintenance_net_traffic;

constexpr int kTextSize = 128;  // the list's cell texts
constexpr uint32_t kIpv6Bit = 0x4;
constexpr int kSeconds = TRAFFIC_SAMPLES - 1;  // the graph's width in samples

enum { kWaveShow, kWavePause };
// In the order of kWaveShow and kWavePause, which index the loaded bitmaps.
const SheetPicture kPictureKeys[] = {K::wave_bmp_even_show, K::wave_bmp_even_pause};
Bitmap g_nettraffic_bitmaps[2];

const OptionRow kLinkStates[] = {{"result_success", 1}, {"result_fail", 0}};
const OptionRow kTypes[] = {{"iftype_eth", NIC_KIND_ETHERNET}, {"iftype_ppp", NIC_KIND_PPPOE},
                            {"iftype_loop", NIC_KIND_LOOPBACK}, {"iftype_bond", NIC_KIND_BOND}};
const struct SpeedRow {
    const char* key;
    int speed, duplex;
} kSpeeds[] = {
    {"nettype10MB", 10, 0},     {"nettype10MBALL", 10, 1},   {"nettype100MT", 100, 0},
    {"nettype100MALL", 100, 1}, {"nettype1000MALL", 1000, 1},
};

const ListColumnDef kColumns[] = {
    {"nic_info_name", 0, nullptr}, {"nic_info_linkstatus", 0, nullptr}, {"nic_info_type", 0, nullptr},
    {"nic_info_mac", 0, nullptr},  {"nic_info_mtu", 0, nullptr},        {"nic_info_nictype", 0, nullptr},
    {"nic_info_traf", 0, nullptr},
};
// kGraph is the picture's column and also the number of text columns before it, 0 to 5. A new text
// column therefore goes in front of it, with its key at the same place in kColumns.
enum { kName, kLink, kType, kMac, kMtu, kSpeed, kGraph, kColumnCount };
static_assert(std::size(kColumns) == kColumnCount, "a key per column");

const SheetCtrl kRows[] = {
    {K::cur_nic, NETTRAFFIC_CUR_NIC, "static", ST_TEXT, EX_TIP_HEAD | EX_FRAME},
    gui_field(K::upload_color, NETTRAFFIC_UPLOAD_COLOR, "static", ST_TEXT, EX_FRAME),
    {K::upload_speed, NETTRAFFIC_UPLOAD_SPEED, "static", ST_TEXT, EX_FRAMED},
    gui_field(K::download_color, NETTRAFFIC_DOWNLOAD_COLOR, "static", ST_TEXT, EX_FRAME),
    {K::download_speed, NETTRAFFIC_DOWNLOAD_SPEED, "static", ST_TEXT, EX_FRAMED},
    gui_field(K::iflistv, NETTRAFFIC_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

// The curves' colours, which their keys repeat.
constexpr LookColor kSentColor = COLOR_TRAFFIC_SENT;
constexpr LookColor kReceivedColor = COLOR_PATTERN_LINE;

void NicName(int n, char out[NIC_NAME_SIZE]) {
    std::memset(out, 0, NIC_NAME_SIZE);
    sc_get_nic_name(&g_nic_table[n], out);
    out[NIC_NAME_SIZE - 1] = '\0';
}

// One interface's step: its deltas since the previous counters (0 after a
// reset), the histories moved on by one.
void Sample(int n, const NicTraffic& now, const TrafficClock& clock) {
    const uint64_t rx = g_traffic_prev_rx[n] ? now.rx_bytes - g_traffic_prev_rx[n] : 0;
    const uint64_t tx = g_traffic_prev_tx[n] ? now.tx_bytes - g_traffic_prev_tx[n] : 0;
    g_traffic_prev_rx[n] = now.rx_bytes;
    g_traffic_prev_tx[n] = now.tx_bytes;
    // Runs from the oldest end so that a sample is copied before it is overwritten: 2 moves to 3
    // before 1 moves to 2. The oldest one drops out.
    for (int k = kSeconds - 1; k >= 0; k--) {
        g_traffic_rx_history[n][k + 1] = g_traffic_rx_history[n][k];
        g_traffic_tx_history[n][k + 1] = g_traffic_tx_history[n][k];
    }
    // g_traffic_last_time still holds the previous tick's time here; the timer function moves it
    // on only after all interfaces are sampled.
    g_traffic_rx_history[n][0] = gui_nettraffic_rate(rx, clock, g_traffic_last_time);
    g_traffic_tx_history[n][0] = gui_nettraffic_rate(tx, clock, g_traffic_last_time);
}

void Rescale() {
    const int sel = g_traffic_sel;
    if (sel < 0 || sel >= NIC_TABLE_SIZE) return;
    // The scale serves both curves, so the higher peak of the two decides it. The peaks fit in 32
    // bits, which keeps the 64-bit doubling below from overflowing. From the minimum, a peak of 5
    // times the minimum doubles the scale three times, to 8.
    const uint32_t rx = gui_nettraffic_series_max(g_traffic_rx_history[sel]);
    const uint32_t tx = gui_nettraffic_series_max(g_traffic_tx_history[sel]);
    const uint64_t m = rx > tx ? rx : tx;
    while (m > g_traffic_scale) g_traffic_scale *= 2;
    // Halving only below half leaves a peak between half and full scale alone, so the graph does
    // not jump with small changes. At 8 times the minimum, a peak of 3 halves the scale once to 4
    // and stops, as 3 is not below 2.
    while (m < g_traffic_scale / 2) {
        g_traffic_scale /= 2;
        // Ends the loop for an idle interface, whose peak of 0 would otherwise keep halving the
        // scale.
        if (g_traffic_scale < TRAFFIC_SCALE_MIN) {
            g_traffic_scale = TRAFFIC_SCALE_MIN;
            break;
        }
    }
}

// A rate through its key's caption: "Sent: 1.00 Mbps".
void ShowRate(HWND page, int id, const char* key, uint64_t bps) {
    char rate[64];
    gui_bitrate_bps_to_text(rate, sizeof rate, bps);
    const std::string text = gui_caption_format(gui_res_caption(K::SECTION, key), {rate}, 1024);
    gui_ctrl_set_text(page, id, text.c_str());
}

// A history's point i, held inside the box.
void Point(int left, int top, int w, int h, uint64_t sample, int i, int* x, int* y) {
    *x = left + w * (kSeconds - i) / kSeconds;
    // A rate above the scale is drawn at the top edge. This can happen, as the peaks that set the
    // scale are capped at 32 bits while the samples are not.
    const uint64_t held = sample < g_traffic_scale ? sample : g_traffic_scale;
    // Multiplied in 64 bits before dividing, so small rates keep their share: a height of 100, a
    // scale of 1000 and a sample of 250 give 25 pixels up from the bottom.
    const int up = g_traffic_scale ? static_cast<int>(static_cast<uint64_t>(h) * held / g_traffic_scale) : 0;
    *y = top + h - up;
}

void Curve(HDC hdc, const uint64_t* history, LookColor color, int left, int top, int w, int h) {
    int xs[TRAFFIC_SAMPLES], ys[TRAFFIC_SAMPLES];
    // Index 0 lands on the right edge and the last index on the left one, so the curve moves left
    // with each tick.
    for (int i = 0; i < TRAFFIC_SAMPLES; i++) Point(left, top, w, h, history[i], i, &xs[i], &ys[i]);
    SetPenColor(hdc, gui_look_dc_pixel(hdc, color));
    gui_draw_polyline_xy(hdc, xs, ys, TRAFFIC_SAMPLES);
}

void InvalidateGraph(HWND page) {
    // The box is empty when the layout has no rectangle for the graph; there is nothing to repaint
    // then.
    if (g_traffic_box.right > g_traffic_box.left) mg_InvalidateRect(page, &g_traffic_box, TRUE);
}

void LoadBitmaps() {
    gui_sheet_load_pictures(g_nettraffic_sheet);
    for (const Bitmap& b : g_nettraffic_bitmaps) std::printf("bmp size w [%d] h [%d]\n", b.bmWidth, b.bmHeight);
}

// Runs before the controls exist, because the captions and the list are filled from the table and
// the histories set up here.
void BeforeRows(HWND, LPARAM) { gui_nettraffic_init(); }

void OnShow(HWND page) {
    gui_sheet_timer_start(g_nettraffic_sheet, page, NETTRAFFIC_TIMER);
    gui_nettraffic_fill_list(gui_sheet_ctrl(page, NETTRAFFIC_LIST));
}

// The histories, counters and the time of the last sample stay: the first
// sample after a show spans the hidden time.
void OnHide(HWND page) { gui_sheet_timer_stop(page, NETTRAFFIC_TIMER); }

const SheetTimer kTimers[] = {{NETTRAFFIC_TIMER, 10, gui_nettraffic_on_timer, false}};

}  // namespace

const SheetDef g_nettraffic_sheet =
    SheetDef(layout::systemmaintenancewin::tab_netdetect_traffic, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .bitmaps(kPictureKeys, g_nettraffic_bitmaps)
        .load_bitmaps(LoadBitmaps)
        .rows(kRows)
        .timers(kTimers)
        .before_rows(BeforeRows)
        .create_controls(gui_nettraffic_create)
        .on_init(gui_nettraffic_refresh)
        .on_show(OnShow)
        .on_hide(OnHide)
        .on_paint(gui_nettraffic_paint)
        .showpage_answer(0);

LRESULT gui_nettraffic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_nettraffic_sheet, page, message, wParam, lParam);
}

void gui_nettraffic_init() {
    g_nic_count = gui_nettraffic_build_nic_table();
    int x = 0, y = 0, w = 0, h = 0;
    g_traffic_box = Rect{};
    // Two pixels wider on each side than the graph, so that lines drawn on its edge are repainted
    // too: x = 100 and w = 300 give 98 to 402.
    if (gui_res_rect(K::SECTION, K::traffic_box.name, &x, &y, &w, &h))
        g_traffic_box = Rect{x - 2, y - 2, x + w + 2, y + h + 2};
    g_traffic_sel = 0;
    g_traffic_scale = TRAFFIC_SCALE_MIN;
    gui_nettraffic_reset_samples();
    std::memset(g_traffic_shown, 0, sizeof g_traffic_shown);
    // Has to agree with the selection of row 0 above, or the list would mark another row than the
    // graph shows.
    g_traffic_shown[0] = 1;
}

void gui_nettraffic_create(HWND page) {
    gui_listview_add_columns(kColumns, page, NETTRAFFIC_LIST, K::SECTION, kColumnCount);
    const HWND list = gui_sheet_ctrl(page, NETTRAFFIC_LIST);
    if (gui_window_valid(list)) SetNotificationCallback(list, gui_nettraffic_list_notify);
    // The patches take the same constants as the curves, so the legend follows a change of colour.
    gui_ctrl_send(page, NETTRAFFIC_UPLOAD_COLOR, MSG_SETBKCOLOR, 0, static_cast<LPARAM>(gui_look_pixel(kSentColor)));
    gui_ctrl_send(page, NETTRAFFIC_DOWNLOAD_COLOR, MSG_SETBKCOLOR, 0,
                  static_cast<LPARAM>(gui_look_pixel(kReceivedColor)));
}

void gui_nettraffic_refresh(HWND page) {
    char name[NIC_NAME_SIZE];
    const int sel = g_traffic_sel >= 0 && g_traffic_sel < NIC_TABLE_SIZE ? g_traffic_sel : 0;
    NicName(sel, name);
    gui_ctrl_set_text(page, NETTRAFFIC_CUR_NIC, name);
    // The rates as the last sample left them (0 before the first), not their bare formats.
    ShowRate(page, NETTRAFFIC_UPLOAD_SPEED, K::upload_speed.name, g_traffic_tx_history[sel][0]);
    ShowRate(page, NETTRAFFIC_DOWNLOAD_SPEED, K::download_speed.name, g_traffic_rx_history[sel][0]);
    gui_nettraffic_fill_list(gui_sheet_ctrl(page, NETTRAFFIC_LIST));
}

int gui_nettraffic_build_nic_table() {
    gui_output_ctx_select(g_CurOutput);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);
    // Cleared first so that no entry of an earlier build remains and the bytes after a short name
    // are zero.
    std::memset(g_nic_table, 0, sizeof g_nic_table);
    int n = 0;
    // PPPoE takes entry 0 and pushes the others down by one: with PPPoE on and work mode 0 the
    // table is ppp0, bond0 and the count 2.
    if (cfg.pppoe_enable) {
        std::snprintf(g_nic_table[0].name, sizeof g_nic_table[0].name, "ppp%d", 0);
        g_nic_table[0].kind = NIC_KIND_PPPOE;
        n = 1;
    }
    if (cfg.work_mode != 0 && cfg.work_mode != 1) {
        // Each NIC on its own; the table holds no more than it has room for.
        const int nics = g_device_ability ? g_device_ability->nic_count : 1;
        // i numbers the NIC and n the table entry; they differ when PPPoE holds entry 0, as eth0
        // is then entry 1.
        for (int i = 0; i < nics && n < NIC_TABLE_SIZE; i++, n++) {
            if (i < 2) std::snprintf(g_nic_table[n].name, sizeof g_nic_table[n].name, "eth%d", i);
            g_nic_table[n].kind = NIC_KIND_ETHERNET;
        }
        return n;
    }
    std::snprintf(g_nic_table[n].name, sizeof g_nic_table[n].name, "bond%d", 0);
    g_nic_table[n].kind = NIC_KIND_BOND;
    return n + 1;
}

int gui_nettraffic_get_nic_info(NicEntry entry, NicInfo* out) {
    if (!out) return -1;
    std::memset(out, 0, sizeof *out);
    out->mtu = 1;
    out->type = entry.kind;
    // Without this ability bit the address is not asked for, and the flag and the text stay zero
    // from the clearing above.
    if (g_device_ability && (g_device_ability->net_flags & kIpv6Bit)) {
        out->ipv6 = 1;
        char name[sizeof entry.name + 1] = {};
        std::memcpy(name, entry.name, sizeof entry.name);
        char address[64] = {};
        sc_get_ipv6_addr(name, address);
        std::snprintf(out->ipv6_addr, sizeof out->ipv6_addr, "%s", address);
    }
    return 0;
}

// out has to hold kTextSize (128) bytes, as all of them are cleared before the lookup. A pair with
// no row, such as 1000 with duplex 0, or a key with no caption leaves the text empty.
void gui_nettraffic_speed_text(char* out, int speed, int duplex) {
    if (!out) return;
    std::memset(out, 0, kTextSize);
    for (const SpeedRow& row : kSpeeds) {
        if (row.speed != speed || row.duplex != duplex) continue;
        const char* caption = gui_res_caption_found(K::SECTION, row.key);
        if (caption) std::snprintf(out, kTextSize, "%s", caption);
        return;
    }
}

void gui_nettraffic_fill_list(HWND list) {
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    for (int i = 0; i < g_nic_count && i < NIC_TABLE_SIZE; i++) {
        NicInfo info{};
        gui_nettraffic_get_nic_info(g_nic_table[i], &info);
        char texts[kGraph][kTextSize] = {};
        NicName(i, texts[kName]);
        // The 2 here and the 4 below are the row counts of kLinkStates and kTypes and have to
        // follow them when a row is added.
        gui_option_caption(kLinkStates, 2, layout::commons::SECTION, info.link, texts[kLink], kTextSize);
        gui_option_caption(kTypes, 4, K::SECTION, info.type, texts[kType], kTextSize);
        // The MAC cell of a PPPoE entry stays empty from the zeroed texts.
        if (g_nic_table[i].kind != NIC_KIND_PPPOE) gui_mac_to_text(texts[kMac], info.mac, kTextSize);
        std::snprintf(texts[kMtu], kTextSize, "%d", info.mtu);
        gui_nettraffic_speed_text(texts[kSpeed], info.speed, info.duplex);
        ListViewRow* row = gui_listview_fill_rows(list, i, kGraph, &texts[0][0]);
        if (!row) continue;
        // The row on show gets the pause picture, the others the show picture.
        Bitmap* wave = &g_nettraffic_bitmaps[g_traffic_shown[i] ? kWavePause : kWaveShow];
        gui_listview_fill_cell(list, reinterpret_cast<LRESULT>(row), i, kGraph, "", wave);
    }
    // The rows were deleted above, so the highlight is set again from the stored selection.
    mg_SendMessage(list, LISTVIEW_SELECTITEM, static_cast<WPARAM>(g_traffic_sel), 0);
}

void gui_nettraffic_list_notify(HWND list, int, int code, DWORD_PTR) {
    // A click on a row (its release) is how this list tells that the
    // highlighted row may have changed; choosing the chosen row does nothing.
    if (code == 2 || code == LISTVIEW_N_RELEASE) gui_nettraffic_on_row_select(list);
}

void gui_nettraffic_on_row_select(HWND list) {
    int index = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&index))) return;
    // Choosing the selected row again ends here; going on would wipe its graph on each click.
    if (index < 0 || index == g_traffic_sel || index >= NIC_TABLE_SIZE) return;
    if (g_traffic_sel >= 0 && g_traffic_sel < NIC_TABLE_SIZE) g_traffic_shown[g_traffic_sel] = 0;
    g_traffic_shown[index] = 1;
    // Stored before the list is refilled below, because the refill reads both the flags and the
    // selection to mark the new row.
    g_traffic_sel = index;
    const HWND page = mg_GetParent(list);
    char name[NIC_NAME_SIZE];
    NicName(index, name);
    gui_ctrl_set_text(page, NETTRAFFIC_CUR_NIC, name);
    // Clears the samples of all interfaces, not just the chosen one's. The next tick only records
    // counters, and rates appear from the one after.
    gui_nettraffic_reset_samples();
    InvalidateGraph(page);
    gui_nettraffic_fill_list(list);
    InvalidateGraph(page);
}

// The time of the last sample needs no reset: with the previous counts at 0 the next differences
// are 0, whatever the interval.
void gui_nettraffic_reset_samples() {
    std::memset(g_traffic_prev_rx, 0, sizeof g_traffic_prev_rx);
    std::memset(g_traffic_prev_tx, 0, sizeof g_traffic_prev_tx);
    std::memset(g_traffic_rx_history, 0, sizeof g_traffic_rx_history);
    std::memset(g_traffic_tx_history, 0, sizeof g_traffic_tx_history);
}

// Bits per second over the time between two clocks. The microsecond part may be negative and is
// made up by the seconds: from 10.9 s to 12.1 s is 2000000 - 800000 = 1200000, and 150000 bytes in
// that time give 1200000 / 1.2 = 1000000.
uint64_t gui_nettraffic_rate(uint64_t bytes, const TrafficClock& now, const TrafficClock& last) {
    // No time passed: the bytes of such a sample are lost rather than shown
    // as an endless rate.
    const int64_t elapsedUs = (now.sec - last.sec) * 1000000 + (now.usec - last.usec);
    if (elapsedUs <= 0) return 0;
    const double rate = static_cast<double>(bytes) * 8.0 / (static_cast<double>(elapsedUs) / 1000000.0);
    // Converting a double outside the range of uint64_t is undefined in C++, so such a rate is
    // replaced by the largest value.
    return rate >= 18446744073709551615.0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(rate);
}

uint32_t gui_nettraffic_series_max(const uint64_t* history) {
    if (!history) return 0;
    uint64_t m = 0;
    for (int i = 0; i < TRAFFIC_SAMPLES; i++)
        if (history[i] > m) m = history[i];
    // 4 Gbit/s and above stand at the top of 32 bits rather than wrap to a small rate.
    return m > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(m);
}

void gui_nettraffic_on_timer(HWND page, int id) {
    if (id != NETTRAFFIC_TIMER) return;
    TrafficClock now{};
    sc_get_traffic_clock(&now);
    for (int n = 0; n < g_nic_count && n < NIC_TABLE_SIZE; n++) {
        char name[NIC_NAME_SIZE + 1] = {};
        std::memcpy(name, g_nic_table[n].name, sizeof g_nic_table[n].name);
        NicTraffic counts{};
        sc_get_nic_traffic(name, &counts);
        Sample(n, counts, now);
    }
    // After the sampling, so that this tick's rates count, and before the graph is invalidated, so
    // that the repaint uses the new scale.
    Rescale();
    if (gui_window_valid(gui_sheet_ctrl(page, NETTRAFFIC_SCALE))) {
        char scale[1024];
        gui_bitrate_bps_to_text(scale, sizeof scale, g_traffic_scale);
        gui_ctrl_set_text(page, NETTRAFFIC_SCALE, scale);
    }
    const int sel = g_traffic_sel >= 0 && g_traffic_sel < NIC_TABLE_SIZE ? g_traffic_sel : 0;
    ShowRate(page, NETTRAFFIC_UPLOAD_SPEED, K::upload_speed.name, g_traffic_tx_history[sel][0]);
    ShowRate(page, NETTRAFFIC_DOWNLOAD_SPEED, K::download_speed.name, g_traffic_rx_history[sel][0]);
    InvalidateGraph(page);
    g_traffic_last_time = now;
}

void gui_nettraffic_paint(HWND, HDC hdc) {
    int left = 0, top = 0, w = 0, h = 0;
    gui_res_rect(K::SECTION, K::traffic_box.name, &left, &top, &w, &h);
    const int right = left + w, bottom = top + h;
    SetPenColor(hdc, gui_look_dc_pixel(hdc, COLOR_GRID_LINE));
    if (w >= 1) {
        // Five lines from the top edge down: a height of 100 puts them at 0, 20, 40, 60 and 80.
        // The bottom line is drawn with the left edge below.
        for (int k = 0; k < 5; k++) {
            MoveTo(hdc, left, top + k * (h / 5));
            mg_LineTo(hdc, left + w, top + k * (h / 5));
        }
    }
    MoveTo(hdc, left, top);
    mg_LineTo(hdc, left, bottom);
    // Continues from where the line before ended, the lower left corner.
    mg_LineTo(hdc, right, bottom);
    int bx = 0, by = 0, bw = 0, bh = 0;
    if (gui_res_rect(K::SECTION, K::iflistv_box.name, &bx, &by, &bw, &bh)) mg_Rectangle(hdc, bx, by, bx + bw, by + bh);
    // Without an area there is no room for curves; the list's frame above is drawn regardless.
    if (w < 1 || h < 1) return;
    const int sel = g_traffic_sel >= 0 && g_traffic_sel < NIC_TABLE_SIZE ? g_traffic_sel : 0;
    // The received curve is drawn second and covers the sent one where they meet.
    Curve(hdc, g_traffic_tx_history[sel], kSentColor, left, top, w, h);
    Curve(hdc, g_traffic_rx_history[sel], kReceivedColor, left, top, w, h);
}
