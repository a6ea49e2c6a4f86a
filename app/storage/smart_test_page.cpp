// The S.M.A.R.T. test page.
#include "app/storage/smart_test_page.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/disks/disk_pages.h"
#include "app/disks/disk_tool_list.h"
#include "app/kit/list_columns.h"
#include "app/kit/op_result.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_lists.h"
#include "app/storage/layout_keys.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "outputs.h"

namespace {

using K = layout::systemmaintenance_hdddetect_smart;

// The adapter mode compared with the first two bytes of the ability block in RaidAdapterDisks. In
// this mode the page hides its explanation and guard check box.
constexpr uint16_t kRaidModeAdapter = 2;
constexpr int kLabel = 256;  // a labelled control's caption: its id plus this

// Caption keys paired with the self-test status codes. The codes are sparse, running 0 to 7, then
// 15 and 255, so a row is found by its value and never by its position.
const OptionRow kStatuses[] = {
    {"selftest_status_ok", 0},         {"selftest_status_aborted", 1},  {"selftest_status_interrupted", 2},
    {"selftest_status_err", 3},        {"selftest_status_unkown", 4},   {"selftest_status_electrical", 5},
    {"selftest_status_servo", 6},      {"selftest_status_read", 7},     {"selftest_status_progress", 15},
    {"selftest_status_no", 255},
};
// The first row doubles as the default test: choosing a disk selects kTypes[0] when no type is
// set. Values start at 1 because anything lower is read as no type chosen.
const OptionRow kTypes[] = {{"selftest_type_shot", 1}, {"selftest_type_expanded", 2}, {"selftest_type_conveyance", 3}};
// Unlike the tables around it, this one holds the names to show rather than caption keys. Some
// names appear twice under different ids, such as 191 and 221, so the id column is what tells two
// such rows apart.
const OptionRow kAttributes[] = {
    {"Unknown attribute", 0}, {"Raw Read Error Rate", 1}, {"Throughput Performance", 2}, {"Spin Up Time", 3},
    {"Start/Stop Count", 4}, {"Reallocated Sector Count", 5}, {"Read Channel Margin", 6}, {"Seek Error Rate", 7},
    {"Seek Time Performance", 8}, {"Power-on Hours Count", 9}, {"Spin Up Retry Count", 10},
    {"Calibration Retry Count", 11}, {"Power Cycle Count", 12}, {"Soft Read Error Rate", 13},
    {"Reported Uncorrectable Errors", 187}, {"High Fly Writes", 189}, {"Temperature Difference from 100", 190},
    {"G-Sense Error Rate", 191}, {"Power Off Retract Count", 192}, {"Load/Unload Cycle Count", 193},
    {"Power temperature", 194}, {"ECC on the Fly count", 195}, {"Reallocation Event Count", 196},
    {"Current Pending Sector Count", 197}, {"Off-line Scan Uncorrect. Sector Count", 198},
    {"Ultra ATA CRC Error Rate", 199}, {"Write Error Count", 200}, {"TA Increase Count", 202},
    {"Run Out Cancel", 203}, {"Shock Count Write Opern", 204}, {"Shock Rate Write Opern", 205},
    {"Flying Height Measurement", 206}, {"Spin High Current", 207}, {"Spin Buzz", 208},
    {"Offline Seek Performance", 209}, {"Disk Shift", 220}, {"G-Sense Error Rate", 221}, {"Loaded Hours", 222},
    {"Load Retry Count", 223}, {"Load Friction", 224}, {"Load Cycle Count", 225}, {"Load-in Time", 226},
    {"Torq-amp Count", 227}, {"Power Off Retract Count", 228}, {"Head Amplitude", 230},
    {"Temperature Celsius", 231}, {"Head Flying Hours", 240}, {"Read Error Retry Rate", 250},
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(std::size(kAttributes) == 48, "48 attribute names");
// ShowData passes the lengths of this table and the next as plain 2 and 3, so a row added to
// either needs its number changed there as well.
const OptionRow kAssessments[] = {{"assess_pass", 0}, {"assess_fail", 1}};
const OptionRow kOverall[] = {{"overall_good", 0}, {"overall_watch", 1}, {"overall_bad", 2}};

// The order is fixed by gui_hdddetect_smart_fill_list, which writes cells by number: 0 is the id,
// 1 the name, and so on up to 7 for the raw value. Moving a column here means renumbering its cell
// there.
const ListColumnDef kColumns[] = {
    {"smart_listv_id", 0, nullptr},        {"smart_listv_attr", 0, nullptr},  {"smart_listv_status", 0, nullptr},
    {"smart_listv_flags", 0, nullptr},     {"smart_listv_threshold", 0, nullptr}, {"smart_listv_value", 0, nullptr},
    {"smart_listv_worst", 0, nullptr},     {"smart_listv_rawvalue", 0, nullptr},
};

const SheetCtrl kRows[] = {
    {K::explaintips, SMART_EXPLAIN, "static", ST_TEXT_LINE_NOFRAME, EX_FRAMED, LOOK_TEXT},
    gui_field(K::radio_yes, SMART_GUARD, "button", ST_CHECK, EX_FRAMED),
    {K::selfcheck_button, SMART_START, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    gui_split_row({K::disk_num, SMART_DISK, "combobox", ST_COMBO_LIST, EX_FRAME}, 5),
    gui_split_row({K::selfcheck_type, SMART_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME}, 5),
    gui_split_row({K::temperature, SMART_TEMPERATURE, "static", ST_FRAMED_TEXT, EX_FRAME}, 5),
    gui_split_row({K::selfassessment, SMART_ASSESSMENT, "static", ST_FRAMED_TEXT, EX_FRAME}, 5),
    gui_split_row({K::servicetime, SMART_SERVICE_TIME, "static", ST_FRAMED_TEXT, EX_FRAME}, 5),
    gui_split_row({K::integral_evaluation, SMART_OVERALL, "static", ST_FRAMED_TEXT, EX_FRAME}, 5),
    {K::list_tips, SMART_LIST_TIPS, "static", ST_TEXT_NOFRAME, EX_FRAMED, LOOK_TEXT},
    gui_field(K::smart_list, SMART_LIST, "ListView", ST_LIST_VIEW_BORDERED),
    {K::savebutton, SMART_SAVE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field(K::selfcheck_state, SMART_STATE, "static", ST_FRAMED_TEXT, EX_FRAME_SIDES),
};

// The chosen disk: the selected item's value, its number shown (1 and up);
// 0 when none is chosen.
int ChosenDisk(HWND page) {
    // Item values are disk numbers, so anything below 1 means no choice. Folding those cases into
    // 0 lets callers test the result as a plain condition before they subtract 1 for the back end.
    const int value = gui_ctrl_selected(page, SMART_DISK);
    return value > 0 ? value : 0;
}

// Switches the disk and type boxes together with their captions, so that neither can be changed
// while a test is being followed. The start button is handled separately by
// gui_hdddetect_smart_lock_start.
void EnableChoices(HWND page, bool enable) {
    for (int id : {SMART_DISK, SMART_TYPE}) {
        gui_ctrl_enable(page, id, enable);
        gui_ctrl_enable(page, id + kLabel, enable);
    }
}

void gui_hdddetect_smart_stop_poll(HWND page) { gui_sheet_timer_stop(page, SMART_POLL_TIMER); }

// The state for a disk that could not be read: type and start are disabled, and figures and
// attributes are emptied so that nothing from an earlier disk stays on view. The disk box is left
// alone, since picking another disk is the way out of this state.
void gui_hdddetect_smart_reset(HWND page) {
    gui_ctrl_set_text(page, SMART_STATE, gui_res_caption(K::SECTION, K::selftest_status_notrecognized.name));
    gui_ctrl_enable(page, SMART_TYPE + kLabel, false);
    gui_ctrl_enable(page, SMART_TYPE, false);
    gui_ctrl_enable(page, SMART_START, false);
    for (int id : {SMART_TEMPERATURE, SMART_SERVICE_TIME, SMART_ASSESSMENT, SMART_OVERALL}) gui_ctrl_set_text(page, id, "");
    gui_ctrl_send(page, SMART_LIST, LISTVIEW_DELALLITEM, 0, 0);
}

// No second self-test while one runs.
void gui_hdddetect_smart_lock_start(HWND page, int status) {
    gui_ctrl_enable(page, SMART_START, status != SMART_STATUS_RUNNING);
}

// Turns one status reading into the state text, the enabled controls and the decision whether to
// go on polling. The caller must set g_op_result from the same read first, because a nonzero value
// there means info is not to be used.
void gui_hdddetect_smart_refresh(HWND page, const SmartInfo& info) {
    if (g_op_result != 0) {
        gui_hdddetect_smart_stop_poll(page);
        gui_hdddetect_smart_reset(page);
        return;
    }
    uint16_t progress = 0, status = 0;
    // The fields are copied out of the byte block rather than read through a cast pointer, which
    // avoids any alignment demand on their offsets.
    std::memcpy(&progress, info.data + SMART_INFO_PROGRESS, sizeof progress);
    std::memcpy(&status, info.data + SMART_INFO_STATUS, sizeof status);
    char caption[128];
    gui_option_caption(kStatuses, static_cast<int>(std::size(kStatuses)), K::SECTION, status, caption, sizeof caption);
    // Larger than caption to leave room for the progress: at most 127 characters of caption, two
    // spaces, five digits, a percent sign and the terminator make 136 bytes.
    char text[160];
    std::snprintf(text, sizeof text, "%s", caption);
    // A running test at 40 shows its caption followed by 40%, keeps the poll alive and locks the
    // choices. At exactly 100 the poll stops and the choices open again, even though the status
    // still says running.
    if (status == SMART_STATUS_RUNNING) {
        std::snprintf(text, sizeof text, "%s  %d%%", caption, progress);
        if (progress == 100) gui_hdddetect_smart_stop_poll(page);
        EnableChoices(page, progress == 100);
    } else {
        // Any status other than running is final, so there is nothing more to poll for.
        // gui_hdddetect_smart_start turns the timer on again for the next test.
        gui_hdddetect_smart_stop_poll(page);
        EnableChoices(page, true);
    }
    gui_ctrl_set_text(page, SMART_STATE, text);
    gui_hdddetect_smart_lock_start(page, status);
}

// The chosen disk's state, read anew.
void Query(HWND page) {
    const int disk = ChosenDisk(page);
    if (!disk) return;
    SmartInfo info{};
    // The information call takes no disk argument, so the disk has to be selected just before it.
    // Numbers shown start at 1 and the back end's at 0: disk 3 is selected as 2.
    sc_hd_smart_select(static_cast<uint32_t>(disk - 1));
    g_op_result = sc_get_hd_smart_info(&info);
    gui_hdddetect_smart_refresh(page, info);
}

// The chosen disk's attributes and health figures.
void ShowData(HWND page) {
    const int disk = ChosenDisk(page);
    if (!disk) return;
    SmartData data{};
    SmartHealth health{};
    if (sc_get_hd_smart_data(static_cast<uint32_t>(disk - 1), &data, &health) != 0) return;
    const HWND list = gui_sheet_ctrl(page, SMART_LIST);
    if (gui_window_valid(list)) gui_hdddetect_smart_fill_list(list, data);
    char text[128];
    std::snprintf(text, sizeof text, "%d%s", health.temperature, gui_res_caption("commons", "temp_unit"));
    gui_ctrl_set_text(page, SMART_TEMPERATURE, text);
    gui_option_caption(kAssessments, 2, K::SECTION, health.assessment, text, sizeof text);
    gui_ctrl_set_text(page, SMART_ASSESSMENT, text);
    std::snprintf(text, sizeof text, "%u%s", health.power_on_hours, gui_res_caption(K::SECTION, K::hours.name));
    gui_ctrl_set_text(page, SMART_SERVICE_TIME, text);
    gui_option_caption(kOverall, 3, K::SECTION, health.overall, text, sizeof text);
    gui_ctrl_set_text(page, SMART_OVERALL, text);
}

// The disks a S.M.A.R.T. test can examine, each by its number.
void gui_hdddetect_smart_fill_disks(HWND page) {
    gui_ctrl_send(page, SMART_DISK, COMBOBOX_REMOVEALL, 0, 0);
    const int count = g_hdd_disk_count < 0 ? 0 : g_hdd_disk_count;
    // The bound on DISK_LIST_MAX keeps the loop inside the array even if the count is larger.
    for (int i = 0; i < count && i < DISK_LIST_MAX; i++) {
        const DiskEntry& disk = g_hdd_disklist.disk[i];
        if (!gui_hdddetect_disk_testable(disk)) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%d", gui_disk_number(disk));
        // The disk number is stored as the item's value, so gaps left by untestable disks do no
        // harm. With only disks 1 and 3 listed, choosing the second item still gives 3.
        gui_ctrl_send(page, SMART_DISK, COMBOBOX_ADDITEM, static_cast<WPARAM>(gui_disk_number(disk)),
                      reinterpret_cast<LPARAM>(text));
    }
}

void gui_hdddetect_smart_fill_types(HWND page) {
    gui_ctrl_fill(page, SMART_TYPE, SheetOptions(kTypes, K::SECTION));
}

// The block starts zeroed, so if the call leaves it unwritten the mode reads 0 and the answer is
// false. Only the first two bytes are looked at.
bool RaidAdapterDisks() {
    uint8_t block[RAID_ABILITY_SIZE] = {};
    sc_get_raid_abi(block);
    uint16_t mode = 0;
    std::memcpy(&mode, block, sizeof mode);
    return mode == kRaidModeAdapter;
}

// Starting the timer needs the sheet's definition, but that definition is built from tables naming
// the handlers below. Declaring this accessor first breaks the circle; its body follows the
// definition.
extern const SheetDef& Def();

void gui_hdddetect_smart_create(HWND page) { gui_hdddetect_smart_add_columns(page, SMART_LIST); }

// Prepares the page afresh at each showing. The disk list must be loaded before
// gui_hdddetect_smart_fill_disks walks it, and the selection is cleared only after the box has
// been filled.
void gui_hdddetect_smart_on_show(HWND page) {
    gui_hdddetect_load_disklist();
    const bool adapter = RaidAdapterDisks();
    gui_ctrl_show(page, SMART_EXPLAIN, !adapter);
    gui_ctrl_show(page, SMART_GUARD, !adapter);
    // The box starts checked at each showing and is not read back from the device. Nothing is
    // stored until the save button is pressed.
    if (!adapter) gui_ctrl_set_check(page, SMART_GUARD, 1);
    gui_hdddetect_smart_fill_disks(page);
    gui_hdddetect_smart_fill_types(page);
    gui_ctrl_select(page, SMART_DISK, -1);
    gui_sheet_timer_start(Def(), page, SMART_POLL_TIMER);
}
void OnHide(HWND page) { gui_hdddetect_smart_stop_poll(page); }

void gui_hdddetect_smart_on_timer(HWND page, int) { Query(page); }

void gui_hdddetect_smart_on_check(HWND page, int) {
    // The guard setting is saved per disk, so a change to the check box offers saving only when a
    // disk is chosen.
    if (ChosenDisk(page)) gui_ctrl_enable(page, SMART_SAVE, true);
}
void gui_hdddetect_smart_start(HWND page, int) {
    const int disk = ChosenDisk(page);
    const int type = gui_ctrl_selected(page, SMART_TYPE);
    // Both a disk and a type are required; without either, no test is started and the timer is
    // left as it is.
    if (!disk || type < 1) return;
    sc_hd_smart_test(static_cast<uint32_t>(disk - 1), type);
    // The poll may have been stopped by an earlier finished test, so it is started again here. The
    // query that follows shows the new state at once instead of waiting for the first tick.
    gui_sheet_timer_start(Def(), page, SMART_POLL_TIMER);
    Query(page);
}
// The order matters: controls are enabled first, then the figures are filled, and Query comes
// last. A failed query can then clear everything again, and a test already running on this disk
// locks the start button and choices just enabled.
void gui_hdddetect_smart_on_disk(HWND page, int) {
    EnableChoices(page, true);
    // A chosen disk is ready for a test: the type offers the first (short)
    // test rather than an empty box the self-test would silently ignore.
    if (gui_ctrl_selected(page, SMART_TYPE) < 1) gui_ctrl_select(page, SMART_TYPE, kTypes[0].value);
    gui_ctrl_enable(page, SMART_START, true);
    ShowData(page);
    Query(page);
}
void gui_hdddetect_smart_save(HWND page, int) {
    const int disk = ChosenDisk(page);
    if (!disk) return;
    sc_set_hd_smart_guard(static_cast<uint32_t>(disk - 1), gui_ctrl_checked(page, SMART_GUARD) ? 1 : 0);
    // Disabled after saving, until the check box is clicked again with a disk chosen.
    gui_ctrl_enable(page, SMART_SAVE, false);
}

// The attributes' frame.
void gui_hdddetect_smart_paint(HWND, HDC hdc) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(K::SECTION, K::smart_list_box.name, &x, &y, &w, &h)) return;
    SetPenColor(hdc, gui_look_dc_pixel(hdc, COLOR_GRID_LINE));
    // The far corner is inclusive, hence the minus one: x 10 with width 100 draws from 10 to 109.
    mg_Rectangle(hdc, x, y, x + w - 1, y + h - 1);
}

const SheetCommand kCommands[] = {
    {SMART_GUARD, BUTTON_N_CLICKED, gui_hdddetect_smart_on_check},
    {SMART_START, BUTTON_N_CLICKED, gui_hdddetect_smart_start},
    {SMART_DISK, COMBOBOX_N_SELECTED, gui_hdddetect_smart_on_disk},
    {SMART_SAVE, NOTIFY_ANY, gui_hdddetect_smart_save},
};
const SheetTimer kTimers[] = {{SMART_POLL_TIMER, 50, gui_hdddetect_smart_on_timer, false}};

}  // namespace

// Columns are added once, when the controls are created, while disks and types are refilled at
// each showing. Hiding the page stops the poll, so a test in progress is followed again only after
// the page returns and its disk is chosen.
const SheetDef g_hdddetect_smart_sheet = SheetDef(K::win_hdddetect_smart, SHEET_PAGE, SHEET_AT_LAYOUT)
                                             .painted(BACK_PAGE)
                                             .page_keys()
                                             .rows(kRows)
                                             .commands(kCommands)
                                             .timers(kTimers)
                                             .create_controls(gui_hdddetect_smart_create)
                                             .on_show(gui_hdddetect_smart_on_show)
                                             .on_hide(OnHide)
                                             .on_paint(gui_hdddetect_smart_paint).showpage_answer(0);

namespace {
const SheetDef& Def() { return g_hdddetect_smart_sheet; }
}  // namespace

LRESULT gui_sheet_systemmaintenance_hdddetect_smart_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_hdddetect_smart_sheet, page, message, wParam, lParam);
}

void gui_hdddetect_smart_add_columns(HWND dialog, int id) {
    gui_listview_add_columns(kColumns, dialog, id, K::SECTION, static_cast<int>(std::size(kColumns)));
}

// Slots with id 0 are unused and skipped, so number counts the rows added while i counts table
// slots. Attribute and threshold are paired by slot: attr[i] is judged against threshold[i].
void gui_hdddetect_smart_fill_list(HWND list, SmartData data) {
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // Holds back redrawing while the rows go in. The matching thaw is at the end, and the loop
    // only ever continues, so every path reaches it.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    int number = 0;
    for (int i = 0; i < SMART_ATTRIBUTES; i++) {
        const SmartAttribute& a = data.attr[i];
        if (a.id == 0) continue;
        const int threshold = data.threshold[i].threshold;
        // A threshold of 0 never fails an attribute. With a threshold of 36, a value of 36 already
        // counts as failing and 37 does not. The result colours the whole row, not just the status
        // cell.
        const bool failing = threshold != 0 && a.value <= threshold;
        const LookColor color = failing ? COLOR_CELL_FAILING : COLOR_TEXT_LIGHT;
        const LRESULT row = gui_listview_add_row(list, number);
        // A row that could not be added leaves number unchanged, so the next attribute takes the
        // same place and the list has no gap.
        if (!row) continue;
        char text[64];
        std::snprintf(text, sizeof text, "0x%x", a.id);
        gui_sysinfo_cell(list, row, number, 0, text, color);
        gui_sysinfo_cell(list, row, number, 2, failing ? "ILL" : "OK", color);
        gui_option_text(kAttributes, static_cast<int>(std::size(kAttributes)), a.id, text, sizeof text);
        gui_sysinfo_cell(list, row, number, 1, text, color);
        // The flags are stored low byte first: bytes 03 and 01 give 0x103, shown as 103 without a
        // prefix.
        std::snprintf(text, sizeof text, "%x", a.flags[0] | a.flags[1] << 8);
        gui_sysinfo_cell(list, row, number, 3, text, color);
        std::snprintf(text, sizeof text, "%d", threshold);
        gui_sysinfo_cell(list, row, number, 4, text, color);
        std::snprintf(text, sizeof text, "%d", a.value);
        gui_sysinfo_cell(list, row, number, 5, text, color);
        std::snprintf(text, sizeof text, "%d", a.worst);
        gui_sysinfo_cell(list, row, number, 6, text, color);
        uint64_t raw = 0;
        // Six bytes, lowest first, are joined from the top down. Bytes 10 27 00 00 00 00 in
        // hexadecimal become 0x2710, shown as 10000. A 64-bit value is needed because six bytes do
        // not fit in 32 bits.
        for (int b = 5; b >= 0; b--) raw = raw << 8 | a.raw[b];
        std::snprintf(text, sizeof text, "%" PRIu64, raw);
        gui_sysinfo_cell(list, row, number, 7, text, color);
        number++;
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}
