// The network detection page.
#include "app/maintenance/net_detect_page.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/search/export_path_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "cursor.h"
#include "gui.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs the network detection page through a sheet definition built from row, binding, command and
// timer tables, whose callbacks lead into the public functions further down. The lines are made
// with the page's other controls, one set per interface present; each show then starts the timer
// and refills the interface list and the lines. The interface table and its count belong to the
// network traffic page and are only read here. The previous traffic counts are kept apart from
// that page's, so the two timers do not disturb each other's differences.
NetDetectRequest g_netdetect_request = {"", -1};

namespace {

using K = layout::systemmaintenance_netdetect_detect;

constexpr int kBusyCursor = 12, kNormalCursor = 0;
// Beyond a full result of 4096 bytes this leaves 256 bytes for the name with its colon and line
// break.
constexpr size_t kBlockSize = NETDETECT_TEXT_SIZE + 256;  // a name and its result

const SheetCtrl kRows[] = {
    {K::testtips, NETDETECT_TIPS, "static", ST_TEXT, EX_FRAME, LOOK_TEXT},
    {K::networkcard_static, NETDETECT_NIC_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::networkcard_combo, NETDETECT_NIC, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::address_static, NETDETECT_ADDRESS_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::address_sledit, NETDETECT_ADDRESS, "sledit", ST_EDIT_NOPINYIN, EX_FRAME),
    {K::package_static, NETDETECT_PACKAGE_TITLE, "static", ST_TEXT, EX_FRAME, LOOK_TEXT},
    {K::devname_static, NETDETECT_DEVICE_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::devname_combo, NETDETECT_DEVICE, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::btn_test, NETDETECT_TEST, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_package, NETDETECT_CAPTURE, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_refresh, NETDETECT_REFRESH, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_statedetect, NETDETECT_STATE_CHECK, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
};

// The lines of interface n, each its key's rectangle moved down n lines.
const SheetCtrl kLineRows[] = {
    {K::nicname, NETDETECT_NIC_NAME, "static", ST_TEXT, EX_FRAMED},
    {K::nicipaddr, NETDETECT_NIC_ADDRESS, "static", ST_TEXT, EX_FRAMED},
    {K::nictraffic, NETDETECT_NIC_TRAFFIC, "static", ST_TEXT, EX_FRAMED},
};

// The test reads the chosen interface and the address through their bindings;
// the interface list is filled at each show by the refresh, after the load.
const SheetBinding kFields[] = {
    {NETDETECT_NIC, SHEET_FIELD(NetDetectRequest, nic), SHOW_ITEM_VALUE},
    {NETDETECT_ADDRESS, SHEET_FIELD(NetDetectRequest, address), SHOW_NAME, {0, 128}, K::address_static},
};

// Traffic of the lines: the previous counts and the time of the previous sample.
uint64_t g_detect_prev_rx[NIC_TABLE_SIZE], g_detect_prev_tx[NIC_TABLE_SIZE];
TrafficClock g_detect_last_time;

// Busy and Normal go in pairs around the back-end calls: a return between them has to call Normal
// first, or the busy cursor stays on.
void Busy() { SetCursor(GetSystemCursor(kBusyCursor)); }
void Normal() { SetCursor(GetSystemCursor(kNormalCursor)); }

// The name for display, as the back end words it; DeviceNameOf gives the one the back end is
// queried by. The last byte is forced to zero so that the conversion to a string ends inside the
// buffer.
std::string NameOf(int n) {
    char name[NIC_NAME_SIZE] = {};
    sc_get_nic_name(&g_nic_table[n], name);
    name[NIC_NAME_SIZE - 1] = '\0';
    return name;
}
// The name field in the table can be full to its last byte with no terminator, so it is copied
// into a zeroed buffer one byte longer. The index is not checked here; callers keep it within the
// table.
std::string DeviceNameOf(int n) {
    char name[sizeof g_nic_table[n].name + 1] = {};
    std::memcpy(name, g_nic_table[n].name, sizeof g_nic_table[n].name);
    return name;
}

// The shared count is held to the table's size because the loops over it also index this page's
// own arrays of NIC_TABLE_SIZE entries.
int Count() { return g_nic_count < NIC_TABLE_SIZE ? g_nic_count : NIC_TABLE_SIZE; }

// The capture button: usable while no export to a disc is under way.
void SetCaptureState(HWND page) {
    Busy();
    gui_ctrl_enable(page, NETDETECT_CAPTURE, g_dvd_export_busy == 0);
    Normal();
}

// Lines are placed by table index, not by how many were made before: with a line height of 30 and
// only interfaces 0 and 2 present, the offsets are 0 and 60. The height of the name's rectangle is
// the step for all three columns.
void CreateLines(HWND page) {
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(K::SECTION, K::nicname.name, &x, &y, &w, &h);
    for (int n = 0; n < Count(); n++) {
        if (!gui_netdetect_nic_present(n)) continue;
        for (SheetCtrl row : kLineRows) {
            // The row is a copy, so the base ids in kLineRows stay as they are. Adding the index
            // is what lets the fill and timer functions find a line later.
            row.id += n;
            const HWND line = gui_sheet_create_row(page, row, nullptr);
            if (!gui_window_valid(line)) continue;
            Rect r{};
            mg_GetWindowRect(line, &r);
            mg_MoveWindow(line, r.left, r.top + n * h, r.right - r.left, r.bottom - r.top, FALSE);
        }
    }
}

void OnShow(HWND page) {
    gui_sheet_timer_start(g_netdetect_sheet, page, NETDETECT_TIMER);
    gui_netdetect_refresh(page);
}
// The previous counts and their time are kept, so the first tick after the next show averages the
// traffic over the whole hidden time.
void OnHide(HWND page) { gui_sheet_timer_stop(page, NETDETECT_TIMER); }

void OnDevice(HWND page, int) {
    gui_ctrl_send(page, NETDETECT_DEVICE, COMBOBOX_SYNCTEXT, 0, 0);
    SetCaptureState(page);
}
void OnTest(HWND page, int) { gui_netdetect_test(page); }
void OnCapture(HWND page, int) { gui_netdetect_capture(page); }
void OnRefresh(HWND page, int) { SetCaptureState(page); }
void OnStateCheck(HWND page, int) { gui_netdetect_state_check(page); }

const SheetCommand kCommands[] = {
    {NETDETECT_DEVICE, COMBOBOX_N_SELECTED, OnDevice},
    {NETDETECT_TEST, BUTTON_N_CLICKED, OnTest},
    {NETDETECT_CAPTURE, BUTTON_N_CLICKED, OnCapture},
    {NETDETECT_REFRESH, BUTTON_N_CLICKED, OnRefresh},
    {NETDETECT_STATE_CHECK, BUTTON_N_CLICKED, OnStateCheck},
};

const SheetTimer kTimers[] = {{NETDETECT_TIMER, 10, gui_netdetect_on_timer, false}};

// The test's result: packets sent, a line break, the loss in percent.
void ShowTestResult(HWND page, const NetTestResult& result) {
    const int sent = result.sent;
    // Held within 0..sent so that the loss stays within 0..100: with 4 sent, 5 received counts as
    // 4 and gives 0 percent, while -1 counts as 0 and gives 100.
    const int received = result.received < 0 ? 0 : result.received > sent ? sent : result.received;
    // The loss is rounded down: 3 sent and 2 received give 100 / 3 = 33. The long long factor
    // keeps the product from overflowing an int.
    const std::string text =
        gui_caption_format(gui_res_caption(K::SECTION, K::netda_detect_test_result_info.name),
                           {std::to_string(sent), "\n", std::to_string((sent - received) * 100LL / sent)}, 1024);
    mg_MessageBox(page, text.c_str(), gui_res_caption(K::SECTION, K::netda_detect_test_result_title.name),
                  MB_ICONINFORMATION);
}

}  // namespace

// The interface lines come from create_controls and not from the row table, as their number
// depends on which interfaces are present.
const SheetDef g_netdetect_sheet =
    SheetDef(layout::systemmaintenancewin::tab_netdetect_detect, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .commands(kCommands)
        .bindings(kFields, &g_netdetect_request)
        .options_by_step()
        .timers(kTimers)
        .create_controls(CreateLines)
        .on_show(OnShow)
        .on_hide(OnHide);

LRESULT gui_netdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netdetect_sheet, page, message, wParam, lParam);
}

// The range check has to come first because DeviceNameOf indexes the table directly. The status
// starts zeroed, so a query that writes nothing counts as absent.
bool gui_netdetect_nic_present(int n) {
    if (n < 0 || n >= NIC_TABLE_SIZE) return false;
    NicStatus status{};
    sc_get_nic_status(DeviceNameOf(n).c_str(), &status);
    return status.present != 0;
}

// The list is emptied and refilled, so an earlier choice is dropped and the first item is
// selected. That item is the first interface present, which need not be entry 0 of the table.
void gui_netdetect_refresh(HWND page) {
    Busy();
    gui_netdetect_fill_nic_combo(page, gui_sheet_ctrl(page, NETDETECT_NIC));
    gui_ctrl_send(page, NETDETECT_NIC, COMBOBOX_SELECTITEM, 0, 0);
    gui_netdetect_fill_nic_rows(page);
    Normal();
    SetCaptureState(page);
}

// Each item is added with its table index, not its position in the list, since absent interfaces
// are skipped: with 0 and 2 present, the second item is added with 2.
void gui_netdetect_fill_nic_combo(HWND, HWND combo) {
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (int n = 0; n < Count(); n++) {
        if (!gui_netdetect_nic_present(n)) continue;
        const std::string name = NameOf(n);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(name.c_str()));
    }
}

// Ids follow the table index as CreateLines gave them: the name of interface 2 goes to 22032 + 2 =
// 22034 even when interface 1 is absent.
void gui_netdetect_fill_nic_rows(HWND page) {
    for (int n = 0; n < Count(); n++) {
        if (!gui_netdetect_nic_present(n)) continue;
        gui_ctrl_set_text(page, NETDETECT_NIC_NAME + n, NameOf(n).c_str());
        gui_ctrl_set_text(page, NETDETECT_NIC_ADDRESS + n, "0.0.0.0");
    }
}

void gui_netdetect_test(HWND page) {
    // The interface first: without one there is nothing to test, and no
    // address to ask for.
    Busy();
    const int nic = gui_ctrl_selected(page, NETDETECT_NIC);
    if (nic >= 0) SetPowerKeyDownFlag(0);
    Normal();
    // The index goes on to DeviceNameOf, which makes no check of its own, so both ends are bounded
    // here.
    if (nic < 0 || nic >= NIC_TABLE_SIZE) return;
    // An empty address is refused with its hint, the field focused.
    if (gui_sheet_store(page, &g_netdetect_request) != 0) return;
    // Zeroed so that a call which writes nothing leaves sent at 0 and leads to the error message
    // below.
    NetTestResult result{};
    Busy();
    const int code = sc_net_connect_test(DeviceNameOf(nic).c_str(), g_netdetect_request.address, &result);
    Normal();
    // At least one packet must have gone out, because ShowTestResult divides by the number sent.
    // Total loss still counts as a result: 4 sent and none received show 100 percent, not the
    // error.
    if (code == 0 && result.sent >= 1) {
        ShowTestResult(page, result);
        return;
    }
    // Nothing went out: the interface cannot reach anything.
    mg_MessageBox(page, gui_res_caption(K::SECTION, K::netda_detect_result_error.name),
                  gui_res_caption(K::SECTION, K::netda_detect_test_result_title.name), MB_ICONINFORMATION);
}

void gui_netdetect_capture(HWND page) {
    gui_msgbox_key(layout::systemmaintenance_net_traffic::nospace.name, page,
                   layout::systemmaintenance_net_traffic::SECTION, MB_ICONINFORMATION);
}

void gui_netdetect_state_text(char* out, size_t size, int count) {
    if (!out || size == 0) return;
    // Terminated before the loop, so that with no interface present the caller finds an empty
    // string; the status check puts the error caption in its place.
    out[0] = '\0';
    const char* ok = gui_res_caption(K::SECTION, K::netda_detect_result_ok.name);
    size_t used = 0;
    for (int n = 0; n < count && n < NIC_TABLE_SIZE; n++) {
        if (!gui_netdetect_nic_present(n)) continue;
        char result[NETDETECT_TEXT_SIZE];
        std::snprintf(result, sizeof result, "%s\n", ok);
        // This is the number of table entries, not of interfaces present: with two entries and one
        // of them present, its name is still written.
        if (count == 1) {
            std::snprintf(out, size, "%s", result);
            used = std::strlen(out);
            continue;
        }
        char block[kBlockSize];
        std::snprintf(block, sizeof block, "%s:\n%s", NameOf(n).c_str(), result);
        // What does not fit the room left is cut.
        if (used + 1 < size) {
            // The room left includes the terminator. The position is then moved by what was really
            // written, since the return value of snprintf would count the cut part too: with 10
            // bytes left and a block of 25 characters, 9 are written and used grows by 9.
            std::snprintf(out + used, size - used, "%s", block);
            used += std::strlen(out + used);
        }
    }
}

void gui_netdetect_state_check(HWND page) {
    Busy();
    // With no entries the buffer would have no bytes, and the look at its first character below
    // would be out of range.
    if (g_nic_count < 1) {
        Normal();
        return;
    }
    std::vector<char> text;
    try {
        // One share of 4096 bytes per entry: three entries give 12288. A failed allocation ends
        // the check without a message, with the cursor restored.
        text.assign(static_cast<size_t>(Count()) * NETDETECT_TEXT_SIZE, '\0');
    } catch (const std::bad_alloc&) {
        Normal();
        return;
    }
    SetPowerKeyDownFlag(1);
    gui_netdetect_state_text(text.data(), text.size(), Count());
    SetPowerKeyDownFlag(0);
    Normal();
    if (!text[0])
        std::snprintf(text.data(), text.size(), "%s", gui_res_caption(K::SECTION, K::netda_detect_result_error.name));
    const char* title = gui_res_caption_found(K::SECTION, K::netda_detect_check_result_title.name);
    if (title) mg_MessageBox(page, text.data(), title, MB_ICONINFORMATION);
}

void gui_netdetect_on_timer(HWND page, int id) {
    if (id != NETDETECT_TIMER) return;
    TrafficClock now{};
    sc_get_traffic_clock(&now);
    uint64_t rates[NIC_TABLE_SIZE] = {};
    for (int n = 0; n < Count(); n++) {
        NicTraffic counts{};
        sc_get_nic_traffic(DeviceNameOf(n).c_str(), &counts);
        // A previous count of 0 stands for no sample yet, so the first tick shows 0 and not the
        // counter's whole past: 5000 on the first tick gives 0, then 6000 gives 1000.
        const uint64_t rx = g_detect_prev_rx[n] ? counts.rx_bytes - g_detect_prev_rx[n] : 0;
        const uint64_t tx = g_detect_prev_tx[n] ? counts.tx_bytes - g_detect_prev_tx[n] : 0;
        g_detect_prev_rx[n] = counts.rx_bytes;
        g_detect_prev_tx[n] = counts.tx_bytes;
        // The line shows both directions together: 1000 bytes received and 250 sent within one
        // second give 8000 + 2000 = 10000 bits per second.
        rates[n] = gui_nettraffic_rate(rx, now, g_detect_last_time) + gui_nettraffic_rate(tx, now, g_detect_last_time);
    }
    for (int n = 0; n < Count(); n++) {
        // An interface that was absent when the lines were made has no control to write to, though
        // its counts are sampled above all the same.
        if (!gui_window_valid(gui_sheet_ctrl(page, NETDETECT_NIC_TRAFFIC + n))) continue;
        char text[128];
        gui_bitrate_bps_to_text(text, sizeof text, rates[n]);
        gui_ctrl_set_text(page, NETDETECT_NIC_TRAFFIC + n, text);
    }
    // Moved on only after the loop over the interfaces, so that the rates of one tick all divide
    // by the same interval.
    g_detect_last_time = now;
}
