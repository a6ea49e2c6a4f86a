// The alarm and exception list.
#include "app/liveview/alarm_list.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/events/eventset_dialog.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Builds a modal dialog with a property sheet of three pages, one per record kind, and turns alarm
// records into list rows. The page tables and handlers are templates on the kind, so control ids,
// columns and fills stay in step. Showing a page or pressing its set button leads to
// gui_warnlist_fill, which empties the list and passes the fetched records to
// gui_warnlist_fill_rows. That drops the event types flagged in g_eventset_flags and has the time,
// caption and detail formatters write the three cells. The pages share the button bitmaps that the
// dialog loads into g_setLooks.
constexpr const char* kSection = "warnlistwin";
constexpr uint32_t kRecordPictures = 0x80u;  // storage flags: record exceptions carry pictures
constexpr int kRecordException = 12;
constexpr int kMaxRecords = 1024;

// The order must match the cells gui_warnlist_fill_rows writes: time, event, detail.
const ListColumnDef kColumns[] = {
    {"warnlistwin_alarmexcep_time", 0, nullptr},
    {"warnlistwin_alarmexcep_event", 0, nullptr},
    {"warnlistwin_alarmexcep_info", 0, nullptr},
};
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);


// For fields read by byte offset; callers check g_device_ability for null first.
const uint8_t* AbilityBytes() { return reinterpret_cast<const uint8_t*>(g_device_ability); }

// Appends to a cell of WARNLIST_TEXT_SIZE bytes, cutting to fit.
void Append(char* out, const char* text) {
    // out must already be terminated. With 255 characters in it, one byte is left and only the
    // terminator is written again.
    const size_t used = std::strlen(out);
    std::snprintf(out + used, WARNLIST_TEXT_SIZE - used, "%s", text);
}

// True for the event types whose detail is a channel number as gui_chan_label takes it.
bool ShowsChannel(int type) {
    switch (type) {
    case 5: case 6: case 7: case 10: case 11: case 12: case 13: return true;
    default: return type >= 18 && type <= 40;
    }
}

// Degrees Celsius are written as a sign in the languages that use it.
bool CelsiusSign() {
    const int language = SystemInfo.language;
    return language == 1 || language == 10 || language == 20 || language == 21;
}

// Bit n - 1 of detail stands for network port n: 0x5 on a device with four ports lists the caption
// with 1 and then with 3. Without ability data the port count is 0 and nothing is written.
void NetworkDetail(int32_t detail, char* out) {
    const int nics = g_device_ability ? AbilityBytes()[0xD0] : 0;
    const char* caption = gui_res_caption(kSection, "netbroken_info");
    // The limit of 32 keeps the shift within the 32 bits of the mask, whatever count the ability
    // byte holds.
    for (int n = 1; n <= nics && n <= 32; n++) {
        if (!(static_cast<uint32_t>(detail) & (1u << (n - 1)))) continue;
        char part[WARNLIST_TEXT_SIZE];
        std::snprintf(part, sizeof part, "%s%d ", caption, n);
        Append(out, part);
    }
}

// The low byte of detail is the input number and the byte above it tells a camera's input from a
// local one: 0x0004 is local input 4. The upper 16 bits are ignored.
void AlarmInputDetail(int32_t detail, char* out) {
    const int low = detail & 0xFFFF;
    const int number = low & 0xFF;
    if ((low >> 8) & 0xFF) {
        IpcChannelParam camera{};
        int32_t count = 0;
        sc_if_get_ipc_cfg(&camera, &count);
        gui_ipc_alarmio_name(0, camera, number, out, WARNLIST_TEXT_SIZE);
    } else {
        gui_alarmio_name(0, number, out, WARNLIST_TEXT_SIZE);
    }
}

// ---- the dialog and its pages -------------------------------------------------------

using K = layout::warnlistwin;

// The set buttons' looks: the dialog loads them, every page's button shows them.
const SheetPicture kSetPictureKeys[] = {K::warnlistwin_set_bmp, K::warnlistwin_set_hi_bmp};
Bitmap g_setLooks[2];

const SheetCtrl kDialogRows[] = {
    {K::warnlistwin_tab, WARNLIST_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};

// Ids step by two per kind: lists are 4096, 4098 and 4100, set buttons 4097, 4099 and 4101. The
// sheet's own id, 4102, comes right after, so a fourth kind would collide with it.
template <int Kind>
const SheetCtrl kPageRows[] = {
    {K::warnlistwin_warnlist, WARNLIST_LIST + 2 * Kind, "ListView", ST_LIST_VIEW_STRIPED, EX_NONE},
    {K::warnlistwin_set, WARNLIST_SET + 2 * Kind, "button", ST_CAPTION_BUTTON, EX_NONE, LOOK_PLAIN, {0, 1}},
};

constexpr SheetKey kTabKeys[WARNLIST_KINDS] = {K::warnlistwin_tab_exception, K::warnlistwin_tab_normal,
                                               K::warnlistwin_tab_smart};

HWND ListOf(HWND page, int kind) { return gui_sheet_ctrl(page, WARNLIST_LIST + 2 * kind); }

template <int Kind>
void CreatePage(HWND page) {
    if (gui_window_valid(ListOf(page, Kind)))
        gui_listview_add_columns(kColumns, page, WARNLIST_LIST + 2 * Kind, kSection, kColumnCount);
}

// Each showing of a tab lists its records afresh.
template <int Kind>
void ShowPage(HWND page) {
    gui_warnlist_fill(g_CurOutput, ListOf(page, Kind), Kind);
}

// "set": the event selection for this tab, then the tab's list again.
template <int Kind>
void OnSet(HWND page, int) {
    // The pending mark is cleared before the selection opens; the range check keeps an output
    // outside 0..3 from indexing past the array. The fill reads the event flags when it runs, so
    // it has to come after the call that lets the user change them.
    const int output = g_CurOutput;
    if (output >= 0 && output <= 3) g_eventset_pending[output] = 0;
    gui_eventset_open(page, Kind);
    gui_warnlist_fill(g_CurOutput, ListOf(page, Kind), Kind);
}

template <int Kind>
const SheetCommand kPageCommands[] = {
    {WARNLIST_SET + 2 * Kind, BUTTON_N_CLICKED, OnSet<Kind>},
};

// A page's button shows the pictures its dialog loaded.
template <int Kind>
constexpr SheetDef PageDef() {
    SheetDef d = SheetDef(kTabKeys[Kind], SHEET_PAGE, SHEET_AT_LAYOUT)
                     .rows(kPageRows<Kind>)
                     .commands(kPageCommands<Kind>)
                     .create_controls(CreatePage<Kind>)
                     .on_show(ShowPage<Kind>)
                     .showpage_answer(0);
    // Only the address of the array is stored, so the page definitions can be built before the
    // dialog has loaded the bitmaps.
    d.pictures = g_setLooks;
    return d;
}
const SheetDef kPages[WARNLIST_KINDS] = {PageDef<0>(), PageDef<1>(), PageDef<2>()};

// A window procedure has no parameter for the kind, so each tab gets its own instance with the
// kind fixed at compile time.
template <int Kind>
LRESULT PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_warnlist_page_proc(Kind, page, message, wParam, lParam);
}
const WNDPROC kPageProcs[WARNLIST_KINDS] = {PageProc<0>, PageProc<1>, PageProc<2>};

// The three tabs, each with the dialog as its additional data; page 0 first.
void CreateSheet(HWND dialog) {
    const HWND sheet = gui_sheet_ctrl(dialog, WARNLIST_SHEET);
    if (!gui_window_valid(sheet)) return;
    // Pages are added in kind order, which makes the tab index equal to the kind.
    for (int kind = 0; kind < WARNLIST_KINDS; kind++)
        gui_sheet_add_page(sheet, kPages[kind], kPageProcs[kind], reinterpret_cast<DWORD_PTR>(dialog));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}


const SheetDef kDialog = SheetDef(K::warnlistwin_win, SHEET_MODAL, SHEET_AT_LAYOUT)
                             .styled(ST_DIALOG, EX_NONE)
                             .bitmaps(kSetPictureKeys, g_setLooks)
                             .rows(kDialogRows)
                             .create_controls(CreateSheet)
                             .painted_fill(COLOR_DIALOG);

}  // namespace

int gui_warnlistwin_open(HWND owner) { return gui_sheet_open(kDialog, gui_warnlistwin_proc, owner); }

LRESULT gui_warnlistwin_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kDialog, dialog, message, wParam, lParam);
}

// A kind outside the table gets the default page handling instead of indexing past kPages.
LRESULT gui_warnlist_page_proc(int kind, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (kind < 0 || kind >= WARNLIST_KINDS) return DefaultPageProc(page, message, wParam, lParam);
    return gui_sheet_proc(kPages[kind], page, message, wParam, lParam);
}

int gui_warnlist_records(int kind, AlarmRecord* out, int max) {
    (void)kind;
    (void)out;
    (void)max;
    return 0;
}

const AlarmRecord* gui_warnlist_latest(void) { return nullptr; }

// Empties the list and fills it again from the records of its kind. The output's context is
// selected first, before any message goes to the list.
void gui_warnlist_fill(int output, HWND list, int kind) {
    if (!gui_window_valid(list)) return;
    gui_output_ctx_select(output);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // Frozen while rows are added. gui_warnlist_fill_rows returns here on its early exit too, so
    // the thaw below is always sent.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    // Static because 1024 records of 88 bytes, about 90 KB, are too much for a stack frame. Calls
    // share this buffer, so fills must not overlap.
    static AlarmRecord records[kMaxRecords];
    const int count = gui_warnlist_records(kind, records, kMaxRecords);
    gui_warnlist_fill_rows(output, list, records, count);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void gui_warnlist_fill_rows(int output, HWND list, const AlarmRecord* records, int count) {
    if (!gui_window_valid(list) || !records) return;
    // The selection may change while rows are added: a copy decides.
    uint8_t skipped[EVENTSET_FLAG_COUNT];
    std::memcpy(skipped, g_eventset_flags, sizeof skipped);
    for (int i = 0; i < count; i++) {
        const AlarmRecord& record = records[i];
        // Only a flag of exactly 1 hides a type. The range check comes first, so a type without a
        // flag is not looked up and its record is shown.
        if (record.type >= 0 && record.type < EVENTSET_FLAG_COUNT && skipped[record.type] == 1) continue;
        ListViewItemInfo item{};
        // The current item count, not i, gives the position: if record 0 is left out, record 1
        // still becomes row 0.
        item.nItem = static_cast<int32_t>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
        item.nItemHeight = gui_list_row_height(output);
        auto* row = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        if (!row) continue;
        char cells[3][WARNLIST_TEXT_SIZE];
        gui_warnlist_time_text(record.time, cells[0]);
        gui_warnlist_event_caption(record.type, cells[1]);
        gui_warnlist_detail_text(&record, cells[2]);
        for (int c = 0; c < 3; c++) {
            ListViewSubItemInfo cell{};
            cell.subItem = c;
            cell.pszText = cells[c];
            // Selected and unselected text have the same colour, so selecting a row does not
            // change its text.
            cell.nTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
            cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
            mg_SendMessage(list, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        }
    }
}

// Writes the time without any zone shift, since gmtime_r splits it as UTC. Time 0 becomes
// "1970-01-01 00:00:00" in the default order and "01-01-1970 00:00:00" in orders 1 and 2. A time
// that cannot be split gives an empty text.
void gui_warnlist_time_text(int64_t time, char* out) {
    if (!out) return;
    const time_t seconds = static_cast<time_t>(time);
    std::tm t{};
    if (!gmtime_r(&seconds, &t)) {
        out[0] = '\0';
        return;
    }
    char date[64];
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    switch (g_date_format) {
    case 1: std::snprintf(date, sizeof date, "%02d-%02d-%4d", month, day, year); break;
    case 2: std::snprintf(date, sizeof date, "%02d-%02d-%4d", day, month, year); break;
    default: std::snprintf(date, sizeof date, "%4d-%02d-%02d", year, month, day); break;
    }
    std::snprintf(out, WARNLIST_TEXT_SIZE, "%s %02d:%02d:%02d", date, t.tm_hour, t.tm_min, t.tm_sec);
}

void gui_warnlist_event_caption(int type, char* out) {
    if (!out) return;
    // Missing ability data counts as no pictures, so type 12 then takes the caption without
    // pictures. Other types go to the option table, which writes an unknown-value text for a type
    // it lacks.
    const bool pictures = g_device_ability && (g_device_ability->storage_flags & kRecordPictures);
    if (type == kRecordException && !pictures) {
        std::snprintf(out, WARNLIST_TEXT_SIZE, "%s", gui_res_caption(kSection, "event_record_except_nopic"));
        return;
    }
    gui_option_caption(g_warning_event_table, WARNING_EVENT_ROWS, kSection, type, out, WARNLIST_TEXT_SIZE);
}

// Writes the part derived from type and detail, then the record's own text after two spaces. Type
// 0 with detail 2 and the text "abc" gives "3  abc". out is emptied first, so a null record leaves
// an empty string.
void gui_warnlist_detail_text(const AlarmRecord* record, char* out) {
    if (!out) return;
    out[0] = '\0';
    if (!record) return;
    const int type = record->type, detail = record->detail;
    char text[WARNLIST_TEXT_SIZE] = "";
    // These details count from 0 and are shown from 1. For type 1 a detail of -1 means no number,
    // which would otherwise print as 0.
    if (type == 0 || type == 15 || (type == 1 && detail != -1)) {
        std::snprintf(text, sizeof text, "%d", detail + 1);
    } else if (type == 2) {
        NetworkDetail(detail, text);
    } else if (ShowsChannel(type)) {
        char label[16];
        // Detail 3 gives "D3" and -2 gives "A2". For 0 the label call fails and text stays empty.
        if (gui_chan_label(detail, label) == 0) std::snprintf(text, sizeof text, "%s", label);
    } else if (type == 9) {
        AlarmInputDetail(detail, text);
    } else if (type == 16) {
        // The sign is the UTF-8 degree character. The literal is split before the C because C is a
        // hexadecimal digit and would be read as part of the escape.
        std::snprintf(text, sizeof text, "%d%s", detail, CelsiusSign() ? "\xC2\xB0" "C" : gui_res_caption("commons", "temp_unit"));
    } else if (type == 42) {
        std::snprintf(text, sizeof text, "%s", gui_res_caption(kSection, "exboard_info"));
    }
    Append(out, text);
    // Types 9 and 42 never show the record's own text.
    if (type == 9 || type == 42 || !record->text[0]) return;
    char own[sizeof record->text + 1];
    // The precision stops the read after 64 bytes, so a text that fills its field without a
    // terminator is still handled; own has one byte more for the terminator.
    std::snprintf(own, sizeof own, "%.*s", static_cast<int>(sizeof record->text), record->text);
    Append(out, out[0] ? "  " : "");
    Append(out, own);
}

void gui_warnlist_format_event(const AlarmRecord* record, char* out) {
    if (!record || !out) return;
    char time[WARNLIST_TEXT_SIZE], event[WARNLIST_TEXT_SIZE];
    gui_warnlist_time_text(record->time, time);
    gui_warnlist_event_caption(record->type, event);
    // Cut to the line's size.
    const std::string line = std::string(time) + " " + event;
    std::snprintf(out, WARNLIST_TEXT_SIZE, "%s", line.c_str());
}
