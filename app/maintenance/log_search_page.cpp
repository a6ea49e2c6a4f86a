// The log search page.
#include "app/maintenance/log_search_page.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "app/search/format_dialog.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "crt_time.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "listview.h"
#include "message_box.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

// Lets the user pick a major log type, tick minor types and set a time range, then turns that into
// a search condition and opens the results. The sheet definition at the end ties rows, commands
// and hooks to the functions here, and g_log_choice carries the major type between them. Filling
// the list packs major and minor code into a row's key and skips types the device's abilities rule
// out; the search unpacks the same keys, so rows must stay grouped by major type. Handlers keep
// the page's "all" box and the list's ticks in step.
int32_t g_log_search_flag;

namespace {

using K = layout::systemmaintenance_sysinfo_log;

constexpr int kBusyCursor = 12;
constexpr int kCaptionMax = 1024;

// The device's abilities the minor list reads.
constexpr uint32_t kNoFormatBit = 0x8;      // storage flags: disks are not formatted by hand
// Tested for the picture rows of both the operation and the inform list. log_types.cpp has its own
// copy for the recording error's caption, so the two values must change together.
constexpr uint32_t kPictureBit = 0x80;      // storage flags: pictures are recorded
constexpr uint32_t kWifiBit = 0x4000;       // network flags: a Wi-Fi module
constexpr uint32_t kListClassDevice = 2;    // device class of the black and white lists
// Words the ability record does not carry yet: the simulated device's values
// (no plate parts, no export tasks, no heat-map or heat-flow export, one
// transfer channel of each kind).
constexpr int kPlateParts = 0, kTaskOutput = 0, kHeatMap = 0, kHeatFlow = 0, kTransferChannels = 1;

// The choice the page keeps between its steps: the major type.
struct LogChoice {
    // LOG_ALL_TYPES or a group number counted from 1; the search compares it with g + 1 for group
    // index g.
    int32_t major;
};
// Written by ReadChoice and by gui_sheet_store through kFields. Code that needs the type now on
// screen has to store the sheet first, as the search does.
LogChoice g_log_choice;

const ListColumnDef kMinorColumn[] = {{"listv_minortype", LVCF_CHECKBOX, nullptr}};

const SheetCtrl kRows[] = {
    {K::log_search, LOG_SEARCH, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::log_export, LOG_EXPORT, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    // The titles on their fields' lines.
    gui_title_style(gui_labelled_row(K::log_time_title, LOG_TIME_TITLE,
                                     {K::log_time_start, LOG_TIME_START, "combobox", ST_COMBO_DATETIME, EX_NONE,
                                      LOOK_PLAIN, {}, {}, -1, true}),
                    ST_TEXT_VCENTER, EX_TRANSPARENT),
    {K::log_time_line, LOG_TIME_LINE, "static", ST_TEXT_CENTRED, EX_TRANSPARENT},
    gui_field(K::log_time_end, LOG_TIME_END, "combobox", ST_COMBO_DATETIME, EX_NONE),
    gui_title_style(gui_labelled_row(K::log_maintype_title, LOG_MAINTYPE_TITLE,
                                     {K::log_maintype, LOG_MAINTYPE, "combobox", ST_COMBO_LIST, EX_NONE, LOOK_PLAIN,
                                      {}, {}, -1, true}),
                    ST_TEXT_VCENTER, EX_TRANSPARENT),
    gui_title_style(gui_labelled_row(K::log_subtype_title, LOG_SUBTYPE_TITLE,
                                     {K::log_subtype_all, LOG_SUBTYPE_ALL, "button", ST_CHECK, EX_FRAME}),
                    ST_TEXT_VCENTER, EX_TRANSPARENT),
    gui_field(K::log_subtype, LOG_SUBTYPE, "ListView", ST_LIST_VIEW_STRIPED, EX_NONE),
};

// The five major types, "logtype_all" first.
void gui_sysinfo_log_maintype_reset(HWND page, HWND combo) {
    // The fill only appends, so without this a second reset would list the types twice.
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    gui_logtype_combo_fill(page);
}

// The combo's items are added with the type code as their value, which is what lets the field hold
// a code and not a position in the list.
const SheetBinding kFields[] = {
    {LOG_MAINTYPE, SHEET_FIELD(LogChoice, major), SHOW_ITEM_VALUE, {}, {}, gui_sysinfo_log_maintype_reset},
};

// Every visit starts over from all types.
int ReadChoice(LogChoice* choice) {
    choice->major = static_cast<int32_t>(LOG_ALL_TYPES);
    return 0;
}

HWND MinorList(HWND page) { return gui_sheet_ctrl(page, LOG_SUBTYPE); }

void AddMinorRow(HWND list, uint32_t major, const OptionRow& type) {
    // The key holds the major type in its high 16 bits and the minor code in the low 16: major 1
    // with minor 24 gives 0x10018. Minor codes alone would clash, as 65 stands in the alarm,
    // exception and operation tables. A minor code must therefore fit in 16 bits; the largest
    // listed is 8481.
    const int position = static_cast<int32_t>(major << 16 | static_cast<uint32_t>(type.value));
    const LRESULT row = gui_listview_add_row(list, position, LVIF_CHECKBOX);
    // Both 0 and -1 count as a failed add, and the type is then left out of the list with no
    // message.
    if (!row || row == -1) return;
    char text[kCaptionMax];
    std::snprintf(text, sizeof text, "%s", gui_res_caption(K::SECTION, type.key));
    ListViewSubItemInfo cell{};
    cell.flags = LVFLAG_CHECKBOX;
    cell.nItem = position;
    cell.pszText = text;
    cell.nTextColor = gui_look_pixel(COLOR_TEXT);
    cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    // Rows start ticked, which is what gui_log_minorlist_fill relies on when it sets the head's
    // and the page's boxes without looking at the rows.
    mg_SendMessage(list, LISTVIEW_CHECKITEM, 0, row);
}

// Adds the rows of table but those whose code left out() names.
template <typename Skip>
void AddRows(HWND list, uint32_t major, const OptionRow* table, int count, Skip leftOut) {
    // Rows keep the table's order, and the filter sees the code, not the position, so reordering a
    // table changes only the display.
    for (int i = 0; i < count; i++)
        if (!leftOut(static_cast<uint32_t>(table[i].value))) AddMinorRow(list, major, table[i]);
}

// With no ability record no flag is set: the picture rows and the inform row 182 are then left
// out, while the format rows 92 and 130 stay.
uint32_t StorageFlags() { return g_device_ability ? g_device_ability->storage_flags : 0; }

void gui_log_minorlist_add_alarm(HWND list) {
    // Codes 24 and 25 are left out on any device, yet they stay in the table so that an entry
    // bearing them still gets its caption.
    AddRows(list, LOG_MAJOR_ALARM, g_logtype_alarm_table, LOGTYPE_ALARM_ROWS,
            [](uint32_t minor) { return minor == 24 || minor == 25; });
}

void gui_log_minorlist_add_exception(HWND list) {
    const DeviceAbility* a = g_device_ability;
    // A missing ability record counts as a missing ability, so rows 42 and 82 are then left out.
    const bool viError = a && a->video_in_error;
    const bool wifi = a && (a->net_flags & kWifiBit);
    const bool plate = kPlateParts || kTaskOutput;
    AddRows(list, LOG_MAJOR_EXCEPTION, g_logtype_exception_table, LOGTYPE_EXCEPTION_ROWS, [&](uint32_t minor) {
        // True means leave the row out, hence the negated abilities. A code not named here is
        // shown, so a new table row appears without any change to this switch.
        switch (minor) {
            case 42: return !viError;
            case 46:
            case 32:
            case 72: return true;
            case 82: return !wifi;
            case 50: return !plate;
            default: return false;
        }
    });
}

void gui_log_minorlist_add_operation(HWND list) {
    const DeviceAbility* a = g_device_ability;
    // Zeroed first, so that board_class does not match kListClassDevice if the call below writes
    // nothing.
    HardDevInfo hard{};
    xelto_get_hard_devinfo(&hard);
    const bool listDevice = hard.board_class == kListClassDevice;
    const uint32_t storage = StorageFlags();
    const bool removable = a && (a->esata_count || a->removable_port_count);
    uint8_t guiOutputs = 0;
    sc_get_local_gui_abi(&guiOutputs);
    // The output switch row, 320, has a use only where there are at least two outputs to switch
    // between.
    const bool outputs = guiOutputs >= 2;
    AddRows(list, LOG_MAJOR_OPERATION, g_logtype_operation_table, LOGTYPE_OPERATION_ROWS, [&](uint32_t minor) {
        // These ranges are tested before the switch and return at once. The first two take out the
        // local and remote RAID rows on any device; the 203 to 206 range stays only for board
        // class 2.
        if ((minor >= 257 && minor <= 269) || (minor >= 273 && minor <= 285)) return true;
        if (minor >= 336 && minor <= 340) return true;
        if (minor >= 203 && minor <= 206) return !listDevice;
        if (minor >= 341 && minor <= 345) return !kTaskOutput;
        switch (minor) {
            case 92:
            // The flag forbids formatting by hand, so a set bit removes the row. With storage
            // flags 0x80, bit 0x8 is clear and 92 and 130 are shown, as are the picture rows
            // below.
            case 130: return (storage & kNoFormatBit) != 0;
            case 149:
            case 150:
            case 289:
            case 290:
            case 305:
            case 306: return !(storage & kPictureBit);
            case 106:
            case 107:
            case 108:
            case 142:
            case 143:
            case 144:
            case 329:
            case 8480:
            case 8481: return true;
            case 320: return !outputs;
            case 153:
            case 768:
            case 155:
            case 156: return !removable;
            case 116:
            case 117: return !kTransferChannels;
            case 199: return !kHeatMap;
            case 200: return !kHeatFlow;
            default: return false;
        }
    });
}

void gui_log_minorlist_add_inform(HWND list) {
    const DeviceAbility* a = g_device_ability;
    const uint32_t storage = StorageFlags();
    const bool netDisks = a && (a->net_disk_count_a || a->net_disk_count_b);
    AddRows(list, LOG_MAJOR_INFORM, g_logtype_inform_table, LOGTYPE_INFORM_ROWS, [&](uint32_t minor) {
        switch (minor) {
            case 179:
            case 180: return !(storage & kPictureBit);
            // The opposite sense to the operation rows 92 and 130: the automatic format row is
            // shown only where formatting by hand is ruled out.
            case 182: return !(storage & kNoFormatBit);
            case 169: return true;
            case 170: return !(a && a->run_status);
            case 168: return !netDisks;
            default: return false;
        }
    });
}

// The box follows the list: set while every row is ticked.
void AllTicked(HWND page) {
    const HWND list = MinorList(page);
    const LRESULT rows = mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0);
    // One row that is not ticked settles the answer, so the scan stops there and leaves both boxes
    // as they are.
    for (LRESULT i = 0; i < rows; i++)
        if (mg_SendMessage(list, LISTVIEW_GETCHECK, static_cast<WPARAM>(i), 0) != 1) return;
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 1, 0);
    gui_ctrl_set_check(page, LOG_SUBTYPE_ALL, true);
}

// The "all" box follows the clicks on the rows' and the head's boxes.
void gui_log_minorlist_notify(HWND list, int, int code, DWORD_PTR) {
    const HWND page = mg_GetParent(list);
    switch (code) {
        // One cleared row is enough to clear the "all" box, so no scan is needed here; only a
        // newly ticked row calls for AllTicked.
        case LISTVIEW_N_ROWUNCHECKED:
        case LISTVIEW_N_HEADUNCHECKED: gui_ctrl_set_check(page, LOG_SUBTYPE_ALL, false); break;
        case LISTVIEW_N_HEADCHECKED: gui_ctrl_set_check(page, LOG_SUBTYPE_ALL, true); break;
        case LISTVIEW_N_ROWCHECKED: AllTicked(page); break;
        default: break;
    }
}

void gui_sysinfo_log_on_subtype_all(HWND page, int) {
    // The way back from gui_log_minorlist_notify: the box's new state goes to the list. A state
    // that is neither checked nor unchecked is not passed on.
    const int state = gui_ctrl_check_state(page, LOG_SUBTYPE_ALL);
    if (state == BST_CHECKED || state == BST_UNCHECKED)
        mg_SendMessage(MinorList(page), LISTVIEW_REDRAWHEAD, static_cast<WPARAM>(state), 0);
}

void gui_sysinfo_log_on_maintype(HWND page, int) {
    // The store has to come first, or the list would be filled for the type chosen before. The
    // refill ticks all rows again, so ticks set by hand are lost when the type changes.
    gui_sheet_store(page, &g_log_choice);
    gui_log_minorlist_fill(MinorList(page), g_log_choice.major);
}

void gui_sysinfo_log_on_export(HWND page, int) { gui_access_err_hint(page, -133, nullptr); }
// Fits the search to the command table's signature; the command's second argument is dropped and
// the main output is used.
void OnSearch(HWND page, int) { gui_sysinfo_log_on_search(page, g_MainOutput); }

// Today from 00:00:00 to 23:59:59.
void gui_sysinfo_log_load(HWND page) {
    const int64_t now = _time64(nullptr);
    const struct tm* broken = _gmtime64(&now);
    struct tm day = broken ? *broken : tm{};
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    // Tells mktime to work out daylight saving itself. The copy into end comes after this, so both
    // ends of the day are treated alike.
    day.tm_isdst = -1;
    // Copied before _mktime64, which may rewrite the fields of the structure it is given.
    struct tm end = day;
    const int64_t start = _mktime64(&day);
    end.tm_hour = 23, end.tm_min = 59, end.tm_sec = 59;
    const int64_t last = _mktime64(&end);
    gui_ctrl_send(page, LOG_TIME_START, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)), 0);
    gui_ctrl_send(page, LOG_TIME_END, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(last)), 0);
    // The list is rebuilt at each showing, with all rows ticked.
    gui_log_minorlist_fill(MinorList(page), g_log_choice.major);
}

void gui_sysinfo_log_create(HWND page) {
    const HWND list = MinorList(page);
    // Without a valid list there is nothing to attach the callback, the column or the colour to.
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_log_minorlist_notify);
    gui_listview_add_columns(kMinorColumn, page, LOG_SUBTYPE, K::SECTION, 1);
    SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE_PANEL));
}

// The frame round the minor list.
void gui_sysinfo_log_paint(HWND page, HDC hdc) {
    int x = 0, y = 0, w = 0, h = 0;
    // No frame is drawn if the layout has no such rectangle or gives it no width.
    if (!gui_res_rect(K::SECTION, "log_subtype_listbox", &x, &y, &w, &h) || w <= 0) return;
    SetPenColor(hdc, gui_look_dc_pixel(hdc, COLOR_GRID_LINE));
    mg_Rectangle(hdc, x, y, x + w, y + h);
}

void PrintTime(const char* format, int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm b{};
    gmtime_r(&t, &b);
    // The format must take six ints in this order. tm counts years from 1900 and months from 0, so
    // 0 seconds prints as 1970-01-01 00:00:00.
    std::printf(format, b.tm_year + 1900, b.tm_mon + 1, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec);
}

// The type combo answers only to a finished selection, so its other notifications do not rebuild
// the list and drop the ticks.
const SheetCommand kCommands[] = {
    {LOG_EXPORT, NOTIFY_ANY, gui_sysinfo_log_on_export},
    {LOG_SEARCH, NOTIFY_ANY, OnSearch},
    {LOG_MAINTYPE, COMBOBOX_N_SELECTED, gui_sysinfo_log_on_maintype},
    {LOG_SUBTYPE_ALL, NOTIFY_ANY, gui_sysinfo_log_on_subtype_all},
};

}  // namespace

// form_record and bindings belong together: kFields describes members of LogChoice, so the record
// passed here must be of that type.
const SheetDef g_sysinfo_log_sheet = SheetDef(K::loginfo, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .page_keys()
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .bindings(kFields)
                                         .form_record<ReadChoice>(&g_log_choice)
                                         .create_controls(gui_sysinfo_log_create)
                                         .on_show(gui_sysinfo_log_load)
                                         .on_paint(gui_sysinfo_log_paint)
                                         .showpage_answer(0);

LRESULT gui_sysinfo_log_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_log_sheet, page, message, wParam, lParam);
}

void gui_log_minorlist_fill(HWND list, int major) {
    if (!gui_window_valid(list)) return;
    // Lives until the function returns, so it spans the emptying, the adding and the setting of
    // the boxes.
    const ListFilledUnseen unseen(list);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    // Must be matched by the thaw below; an early return between the two would leave the list
    // frozen and the busy cursor showing.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    const uint32_t m = static_cast<uint32_t>(major);
    // Separate tests, not a chain, so that LOG_ALL_TYPES passes through all four. Each call adds
    // one whole group, which keeps the groups unbroken for the search. A major type that matches
    // none leaves the list empty.
    if (m == LOG_MAJOR_ALARM || m == LOG_ALL_TYPES) gui_log_minorlist_add_alarm(list);
    if (m == LOG_MAJOR_EXCEPTION || m == LOG_ALL_TYPES) gui_log_minorlist_add_exception(list);
    if (m == LOG_MAJOR_OPERATION || m == LOG_ALL_TYPES) gui_log_minorlist_add_operation(list);
    if (m == LOG_MAJOR_INFORM || m == LOG_ALL_TYPES) gui_log_minorlist_add_inform(list);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    SetCursorEx(GetSystemCursor(0), FALSE);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 1, 0);
    gui_ctrl_set_check(mg_GetParent(list), LOG_SUBTYPE_ALL, true);
}

int gui_sysinfo_log_search(HWND page) {
    auto cond = std::make_unique<LogSearchCond>();
    gui_sheet_store(page, &g_log_choice);
    const uint32_t major = static_cast<uint32_t>(g_log_choice.major);
    bool whole[LOG_MAJOR_GROUPS];
    // A group counts as whole until one of its rows is found unticked. For major type 2 only
    // whole[1] starts true.
    for (int g = 0; g < LOG_MAJOR_GROUPS; g++) whole[g] = major == LOG_ALL_TYPES || major == static_cast<uint32_t>(g + 1);
    const HWND list = MinorList(page);
    // An invalid list counts as having no rows, so the chosen groups stay whole and are searched
    // for all their types.
    const LRESULT rows = gui_window_valid(list) ? mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0) : 0;
    int previous = -1, count = 0;
    for (LRESULT i = 0; i < rows; i++) {
        const uint32_t key = static_cast<uint32_t>(mg_SendMessage(list, LISTVIEW_GETITEMKEY, static_cast<WPARAM>(i), 0));
        // Undoes the packing of AddMinorRow: key 0x10018 gives group index 0 and minor code 24.
        const int g = static_cast<int>(key >> 16) - 1;
        if (g < 0 || g >= LOG_MAJOR_GROUPS) continue;
        if (mg_SendMessage(list, LISTVIEW_GETCHECK, static_cast<WPARAM>(i), 0) != 1) {
            whole[g] = false;
            continue;
        }
        // The first ticked row of a group starts again at word 0. This works only while a group's
        // rows stand together; a group met a second time would overwrite its earlier codes.
        if (g != previous) {
            cond->minor[g][0] = key & 0xFFFF;
            count = 1;
            previous = g;
        } else {
            // Codes beyond LOG_MINOR_WORDS are dropped, while count goes on so that later rows of
            // the group fail the same test.
            if (count < LOG_MINOR_WORDS) cond->minor[g][count] = key & 0xFFFF;
            count++;
        }
    }
    for (int g = 0; g < LOG_MAJOR_GROUPS; g++)
        if (whole[g]) cond->minor[g][0] = LOG_ALL_TYPES;
    int64_t start = 0, end = 0;
    gui_ctrl_send(page, LOG_TIME_START, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&start), 0);
    gui_ctrl_send(page, LOG_TIME_END, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&end), 0);
    // Equal times pass. The check returns before the switch flags are touched, so there is nothing
    // to restore.
    if (end < start) {
        PrintTime("\n start time: %04d-%02d-%02d %02d:%02d:%02d \n", start);
        PrintTime("\n end time %04d-%02d-%02d %02d:%02d:%02d \n", end);
        return LOG_SEARCH_BAD_TIME;
    }
    // No output switch while the condition is made; the search itself may
    // be left for the other output.
    g_dispdev_switch_allowed = 0;
    g_dispdev_switch_enabled = 0;
    g_log_search_flag = 0;
    cond->start = start;
    cond->end = end;
    cond->max_entries = LOG_SEARCH_MAX_ENTRIES;
    // The result is a global, so it outlives the condition, which is freed when this function
    // returns.
    cond->result = &g_log_result;
    // Raised again before the search starts; any return added between the two pairs would leave
    // output switching off.
    g_dispdev_switch_allowed = 1;
    g_dispdev_switch_enabled = 1;
    return sc_log_search(cond.get());
}

int gui_sysinfo_log_show_error(HWND page, int output, int code) {
    switch (code) {
        case -3: {
            const char* text = gui_res_caption_found(K::SECTION, "search_err_minor");
            if (text) mg_MessageBox(page, text, nullptr, BOX_INFO);
            gui_ctrl_focus(page, LOG_SUBTYPE);
            return -1;
        }
        // The only answer for which 0 is returned, since the results still open. The caption is
        // used as a format and must take two ints; if it is missing, the box shows an empty text.
        case -2: {
            char text[128] = "";
            const char* format = gui_res_caption_found(K::SECTION, "logoverload");
            if (format) std::snprintf(text, sizeof text, format, LOG_SEARCH_MAX_ENTRIES, LOG_SEARCH_MAX_ENTRIES);
            mg_MessageBox(page, text, nullptr, BOX_INFO);
            return 0;
        }
        case LOG_SEARCH_BAD_TIME: gui_msgbox_key("search_err_time", page, K::SECTION, BOX_INFO); return -1;
        default: gui_msgbox_key("nologfile", page, K::SECTION, BOX_INFO); return -1;
    }
}

void gui_sysinfo_log_on_search(HWND page, int output) {
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    gui_modal_level_lower(output);
    gui_output_ctx_select(output);
    const int r = gui_sysinfo_log_search(page);
    gui_modal_level_raise(output);
    SetCursorEx(GetSystemCursor(0), FALSE);
    // LOG_SEARCH_BAD_TIME is 101, so the test for r <= 0 would miss it. An r of 0 is reported and
    // ends here; -2 is reported below and goes on to the results, as does a count such as 5.
    if (r == LOG_SEARCH_BAD_TIME || (r <= 0 && r != -2)) {
        gui_sysinfo_log_show_error(page, output, r);
        return;
    }
    if (r == -2) gui_sysinfo_log_show_error(page, output, r);
    // The menu page (the page's additional data) waits while the results are open.
    const HWND menu = static_cast<HWND>(GetWindowAdditionalData(page));
    // Kept in a variable so that the menu is enabled again exactly when it was disabled here.
    const bool hold = gui_window_valid(menu);
    if (hold) mg_EnableWindow(menu, FALSE);
    gui_logresult_open(page);
    if (hold) mg_EnableWindow(menu, TRUE);
}
