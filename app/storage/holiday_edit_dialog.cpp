// The holiday edit dialog and the holidays' date texts.
#include "app/storage/holiday_edit_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/layout_keys.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_holiday_edit_index;
int32_t g_holidayedit_changed = 1;

namespace {

using K = layout::holidayedit;

constexpr DWORD kInfoBox = 64;
int32_t g_holidayedit_slot;  // the slot being edited

const OptionRow kModes[] = {{"by_date", HOLIDAY_BY_DATE}, {"by_week", HOLIDAY_BY_WEEK}, {"by_mon", HOLIDAY_BY_MONTH}};
const OptionRow kMonths[] = {{"Jan", 0}, {"Feb", 1}, {"Mar", 2}, {"Apr", 3},  {"May", 4},  {"June", 5},
                             {"July", 6}, {"Aug", 7}, {"Sep", 8}, {"Oct", 9}, {"Nov", 10}, {"Dec", 11}};
const OptionRow kWeeks[] = {{"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th", 4}, {"last", 5}};
const OptionRow kWeekdays[] = {{"sun", 0}, {"mon", 1}, {"tue", 2}, {"wed", 3}, {"thu", 4}, {"fri", 5}, {"sat", 6}};

const SheetCtrl kRows[] = {
    {K::name_title, HOLIDAYEDIT_NAME_TITLE + 0, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::enable_title, HOLIDAYEDIT_NAME_TITLE + 1, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::mode_title, HOLIDAYEDIT_NAME_TITLE + 2, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::start_title, HOLIDAYEDIT_NAME_TITLE + 3, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::end_title, HOLIDAYEDIT_NAME_TITLE + 4, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::name, HOLIDAYEDIT_NAME, "sledit", ST_EDIT, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
    {K::enable, HOLIDAYEDIT_ENABLE, "button", ST_CHECK, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
    {K::mode, HOLIDAYEDIT_MODE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::start, HOLIDAYEDIT_START, "combobox", ST_COMBO_DATE, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
    {K::end, HOLIDAYEDIT_END, "combobox", ST_COMBO_DATE, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},
    {K::start_mon1, HOLIDAYEDIT_START_MON1, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::start_monweek, HOLIDAYEDIT_START_MONWEEK, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::start_weekday, HOLIDAYEDIT_START_WEEKDAY, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::stop_mon1, HOLIDAYEDIT_STOP_MON1, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::stop_monweek, HOLIDAYEDIT_STOP_MONWEEK, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::stop_weekday, HOLIDAYEDIT_STOP_WEEKDAY, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::start_mon2, HOLIDAYEDIT_START_MON2, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::start_monday, HOLIDAYEDIT_START_MONDAY, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::stop_mon, HOLIDAYEDIT_STOP_MON, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::stop_monday, HOLIDAYEDIT_STOP_MONDAY, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::apply, HOLIDAYEDIT_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::ok, HOLIDAYEDIT_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, HOLIDAYEDIT_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

const int kDateFields[] = {HOLIDAYEDIT_START, HOLIDAYEDIT_END};
const int kWeekFields[] = {HOLIDAYEDIT_START_MON1, HOLIDAYEDIT_START_MONWEEK, HOLIDAYEDIT_START_WEEKDAY,
                           HOLIDAYEDIT_STOP_MON1,  HOLIDAYEDIT_STOP_MONWEEK,  HOLIDAYEDIT_STOP_WEEKDAY};
const int kMonthFields[] = {HOLIDAYEDIT_START_MON2, HOLIDAYEDIT_START_MONDAY, HOLIDAYEDIT_STOP_MON,
                            HOLIDAYEDIT_STOP_MONDAY};

// The East Asian languages write dates without separators.
bool RunTogether() { return SystemInfo.language >= 2 && SystemInfo.language <= 5; }

LRESULT Send(HWND dlg, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return mg_SendDlgItemMessage(dlg, id, message, w, l);
}

template <size_t N>
void Fill(HWND dlg, int id, const OptionRow (&rows)[N], const char* section) {
    Send(dlg, id, COMBOBOX_REMOVEALL);
    for (const OptionRow& row : rows)
        Send(dlg, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value),
             reinterpret_cast<LPARAM>(gui_res_caption(section, row.key)));
}

void Select(HWND dlg, int id, int value) { Send(dlg, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value)); }

// The selected value, 0 when nothing is selected.
uint8_t Selected(HWND dlg, int id) {
    const LRESULT value = Send(dlg, id, COMBOBOX_GETSELECTED);
    return value < 0 ? 0 : static_cast<uint8_t>(value);
}

// The days of the by-month list of month 0..11, day 1 selected.
void FillDays(HWND dlg, int id, int month) {
    Send(dlg, id, COMBOBOX_REMOVEALL);
    const int days = gui_holiday_month_days(month + 1);
    for (int day = 1; day <= days; day++)
        Send(dlg, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(day), reinterpret_cast<LPARAM>(std::to_string(day).c_str()));
    Select(dlg, id, 1);
}

void ShowFields(HWND dlg, int mode) {
    auto show = [dlg](const int* ids, size_t n, bool on) {
        for (size_t i = 0; i < n; i++) {
            const HWND field = gui_sheet_ctrl(dlg, ids[i]);
            if (gui_window_valid(field)) mg_ShowWindow(field, on ? MG_SW_SHOW : MG_SW_HIDE);
        }
    };
    show(kDateFields, 2, mode == HOLIDAY_BY_DATE);
    show(kWeekFields, 6, mode == HOLIDAY_BY_WEEK);
    show(kMonthFields, 4, mode == HOLIDAY_BY_MONTH);
}

void SetDate(HWND dlg, int id, int year, int month0, int day) {
    char text[32];
    gui_date_to_text(text, year, month0 + 1, day);
    mg_SetWindowText(gui_sheet_ctrl(dlg, id), text);
}

void ArmApply(HWND dlg, int on) { Send(dlg, HOLIDAYEDIT_APPLY, MSG_ENABLE, static_cast<WPARAM>(on)); }

void gui_holidayedit_init(HWND dlg) {
    g_holidayedit_changed = 0;
    g_holidayedit_slot = g_holiday_edit_index;
    SetFocusChild(gui_sheet_ctrl(dlg, HOLIDAYEDIT_CANCEL));
    Send(dlg, HOLIDAYEDIT_NAME, SLEDIT_SETMAXLEN, HOLIDAY_NAME_SIZE);
    Fill(dlg, HOLIDAYEDIT_MODE, kModes, K::SECTION);
    for (int id : {HOLIDAYEDIT_START_MON1, HOLIDAYEDIT_STOP_MON1, HOLIDAYEDIT_START_MON2, HOLIDAYEDIT_STOP_MON})
        Fill(dlg, id, kMonths, "commons");
    for (int id : {HOLIDAYEDIT_START_MONWEEK, HOLIDAYEDIT_STOP_MONWEEK}) Fill(dlg, id, kWeeks, "commons");
    for (int id : {HOLIDAYEDIT_START_WEEKDAY, HOLIDAYEDIT_STOP_WEEKDAY}) Fill(dlg, id, kWeekdays, K::SECTION);
    // The fields of every mode start at their first item, day 1 of January.
    Select(dlg, HOLIDAYEDIT_START_MON1, 0), Select(dlg, HOLIDAYEDIT_STOP_MON1, 0);
    Select(dlg, HOLIDAYEDIT_START_MONWEEK, 1), Select(dlg, HOLIDAYEDIT_STOP_MONWEEK, 1);
    Select(dlg, HOLIDAYEDIT_START_WEEKDAY, 0), Select(dlg, HOLIDAYEDIT_STOP_WEEKDAY, 0);
    Select(dlg, HOLIDAYEDIT_START_MON2, 0), Select(dlg, HOLIDAYEDIT_STOP_MON, 0);
    FillDays(dlg, HOLIDAYEDIT_START_MONDAY, 0);
    FillDays(dlg, HOLIDAYEDIT_STOP_MONDAY, 0);

    HolidayTable table{};
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_holiday_cfg(&table);
    const HolidayRecord& h = table.holiday[g_holidayedit_slot >= 0 && g_holidayedit_slot < HOLIDAY_COUNT ? g_holidayedit_slot : 0];
    char name[HOLIDAY_NAME_SIZE + 1] = "";
    std::memcpy(name, h.name, HOLIDAY_NAME_SIZE);
    mg_SetWindowText(gui_sheet_ctrl(dlg, HOLIDAYEDIT_NAME), name);
    Send(dlg, HOLIDAYEDIT_ENABLE, BUTTON_SETCHECK, h.state ? BST_CHECKED : 0);
    switch (h.mode) {
    case HOLIDAY_BY_DATE:
        SetDate(dlg, HOLIDAYEDIT_START, h.date_start_year, h.date_start_month, h.date_start_day);
        SetDate(dlg, HOLIDAYEDIT_END, h.date_end_year, h.date_end_month, h.date_end_day);
        break;
    case HOLIDAY_BY_WEEK:
        Select(dlg, HOLIDAYEDIT_START_MON1, h.week_start_month);
        Select(dlg, HOLIDAYEDIT_START_MONWEEK, h.week_start_week);
        Select(dlg, HOLIDAYEDIT_START_WEEKDAY, h.week_start_weekday);
        Select(dlg, HOLIDAYEDIT_STOP_MON1, h.week_end_month);
        Select(dlg, HOLIDAYEDIT_STOP_MONWEEK, h.week_end_week);
        Select(dlg, HOLIDAYEDIT_STOP_WEEKDAY, h.week_end_weekday);
        break;
    case HOLIDAY_BY_MONTH:
        Select(dlg, HOLIDAYEDIT_START_MON2, h.mon_start_month);
        FillDays(dlg, HOLIDAYEDIT_START_MONDAY, h.mon_start_month);
        Select(dlg, HOLIDAYEDIT_START_MONDAY, h.mon_start_day);
        Select(dlg, HOLIDAYEDIT_STOP_MON, h.mon_end_month);
        FillDays(dlg, HOLIDAYEDIT_STOP_MONDAY, h.mon_end_month);
        Select(dlg, HOLIDAYEDIT_STOP_MONDAY, h.mon_end_day);
        break;
    default: break;
    }
    const bool known = h.mode >= HOLIDAY_BY_MONTH && h.mode <= HOLIDAY_BY_DATE;
    Select(dlg, HOLIDAYEDIT_MODE, known ? h.mode : -1);
    ShowFields(dlg, known ? h.mode : 0);
    ArmApply(dlg, 0);
}

void OnChange(HWND dlg, int) { ArmApply(dlg, 1); }

void OnMode(HWND dlg, int) {
    ShowFields(dlg, Selected(dlg, HOLIDAYEDIT_MODE));
    ArmApply(dlg, 1);
}

void OnMonth(HWND dlg, int id) {
    FillDays(dlg, id + 1, Selected(dlg, id));
    ArmApply(dlg, 1);
}

void OnApply(HWND dlg, int) {
    const int answer = gui_holidayedit_save(dlg, g_MainOutput);
    if (answer == 0)
        ArmApply(dlg, 0);
    else
        gui_holidayedit_save_err(dlg, answer);
}

void OnOk(HWND dlg, int) {
    const int answer = gui_holidayedit_save(dlg, g_MainOutput);
    if (answer != 0) {
        gui_holidayedit_save_err(dlg, answer);
        return;
    }
    ArmApply(dlg, 0);
    gui_sheet_close(dlg, 0);
}

const SheetCommand kCommands[] = {
    {HOLIDAYEDIT_CANCEL, NOTIFY_ANY, gui_sheet_close},
    {HOLIDAYEDIT_OK, NOTIFY_ANY, OnOk},
    {HOLIDAYEDIT_APPLY, NOTIFY_ANY, OnApply},
    {HOLIDAYEDIT_NAME, SLEDIT_N_UPDATE, OnChange},
    {HOLIDAYEDIT_ENABLE, NOTIFY_ANY, OnChange},
    {HOLIDAYEDIT_MODE, COMBOBOX_N_SELECTED, OnMode},
    {HOLIDAYEDIT_START, COMBOBOX_N_SELECTED, OnChange, HOLIDAYEDIT_STOP_WEEKDAY},
    {HOLIDAYEDIT_START_MONDAY, COMBOBOX_N_SELECTED, OnChange},
    {HOLIDAYEDIT_STOP_MONDAY, COMBOBOX_N_SELECTED, OnChange},
    {HOLIDAYEDIT_START_MON2, COMBOBOX_N_SELECTED, OnMonth},
    {HOLIDAYEDIT_STOP_MON, COMBOBOX_N_SELECTED, OnMonth},
};

const SheetDef kSheet = SheetDef(K::win_holidayedit, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(gui_holidayedit_init);

void Report(HWND dlg, const char* key, int focus) {
    gui_msgbox_key(key, dlg, K::SECTION, kInfoBox);
    if (focus) SetFocusChild(gui_sheet_ctrl(dlg, focus));
}

}  // namespace

int gui_holidayedit_open(HWND owner) { return gui_sheet_open(kSheet, gui_holidayedit_proc, owner); }

LRESULT gui_holidayedit_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

int gui_holiday_month_days(int month) {
    switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

int gui_holiday_month_text(int month, int day, char* out) {
    if (!out) return -1;
    out[0] = '\0';
    if (month < 0 || month > 11) return -1;
    const char* caption = gui_res_caption_found("commons", kMonths[month].key);
    if (!caption) return -1;
    if (RunTogether())
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%s%d", caption, day);
    else
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%d.%s", day, caption);
    return 0;
}

int gui_holiday_week_text(int month, int week, int weekday, char* out) {
    if (!out) return -1;
    out[0] = '\0';
    if (month < 0 || month > 11 || week < 0 || week > 4 || weekday < 0 || weekday > 6) return -1;
    const char* m = gui_res_caption_found("commons", kMonths[month].key);
    const char* w = gui_res_caption_found("commons", kWeeks[week].key);
    const char* d = gui_res_caption_found("commons", kWeekdays[weekday].key);
    if (!m || !w || !d) return -1;
    if (RunTogether())
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%s%s%s", m, w, d);
    else
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%s %s.%s", w, d, m);
    return 0;
}

int gui_holiday_differs(const HolidayRecord* a, const HolidayRecord* b) {
    if (!a || !b) return 1;
    if (a->state != b->state || a->mode != b->mode || std::strncmp(a->name, b->name, HOLIDAY_NAME_SIZE) != 0) return 1;
    switch (a->mode) {
    case HOLIDAY_BY_DATE:
        return a->date_start_year != b->date_start_year || a->date_start_month != b->date_start_month ||
               a->date_start_day != b->date_start_day || a->date_end_year != b->date_end_year ||
               a->date_end_month != b->date_end_month || a->date_end_day != b->date_end_day;
    case HOLIDAY_BY_WEEK:
        return a->week_start_month != b->week_start_month || a->week_start_week != b->week_start_week ||
               a->week_start_weekday != b->week_start_weekday || a->week_end_month != b->week_end_month ||
               a->week_end_week != b->week_end_week || a->week_end_weekday != b->week_end_weekday;
    case HOLIDAY_BY_MONTH:
        return a->mon_start_month != b->mon_start_month || a->mon_start_day != b->mon_start_day ||
               a->mon_end_month != b->mon_end_month || a->mon_end_day != b->mon_end_day;
    default: return 0;
    }
}

int gui_holidayedit_save(HWND dlg, int output) {
    if (g_holidayedit_slot < 0 || g_holidayedit_slot >= HOLIDAY_COUNT) return -1;
    HolidayTable table{};
    gui_output_ctx_select(output);
    sc_if_get_holiday_cfg(&table);
    HolidayRecord& stored = table.holiday[g_holidayedit_slot];
    HolidayRecord h{};
    // The bytes the dialog does not know go back as they were read.
    std::memcpy(h.reserved_52, stored.reserved_52, sizeof h.reserved_52);
    char name[HOLIDAY_NAME_SIZE + 1] = "";
    mg_GetWindowText(gui_sheet_ctrl(dlg, HOLIDAYEDIT_NAME), name, sizeof name);
    std::memcpy(h.name, name, strnlen(name, HOLIDAY_NAME_SIZE));
    h.state = Send(dlg, HOLIDAYEDIT_ENABLE, BUTTON_GETCHECK) == BST_CHECKED ? 1 : 0;
    h.mode = Selected(dlg, HOLIDAYEDIT_MODE);
    switch (h.mode) {
    case HOLIDAY_BY_DATE:
        h.date_start_year = static_cast<uint16_t>(Send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETYEAR));
        h.date_start_month = static_cast<uint8_t>(Send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETMONTH) - 1);
        h.date_start_day = static_cast<uint8_t>(Send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETDAY));
        h.date_end_year = static_cast<uint16_t>(Send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETYEAR));
        h.date_end_month = static_cast<uint8_t>(Send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETMONTH) - 1);
        h.date_end_day = static_cast<uint8_t>(Send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETDAY));
        break;
    case HOLIDAY_BY_WEEK:
        h.week_start_month = Selected(dlg, HOLIDAYEDIT_START_MON1);
        h.week_start_week = Selected(dlg, HOLIDAYEDIT_START_MONWEEK);
        h.week_start_weekday = Selected(dlg, HOLIDAYEDIT_START_WEEKDAY);
        h.week_end_month = Selected(dlg, HOLIDAYEDIT_STOP_MON1);
        h.week_end_week = Selected(dlg, HOLIDAYEDIT_STOP_MONWEEK);
        h.week_end_weekday = Selected(dlg, HOLIDAYEDIT_STOP_WEEKDAY);
        break;
    case HOLIDAY_BY_MONTH:
        h.mon_start_month = Selected(dlg, HOLIDAYEDIT_START_MON2);
        h.mon_start_day = Selected(dlg, HOLIDAYEDIT_START_MONDAY);
        h.mon_end_month = Selected(dlg, HOLIDAYEDIT_STOP_MON);
        h.mon_end_day = Selected(dlg, HOLIDAYEDIT_STOP_MONDAY);
        break;
    default: break;
    }
    if (!gui_holiday_differs(&stored, &h)) return 0;
    g_holidayedit_changed = 1;
    stored = h;
    gui_output_ctx_select(output);
    return sc_if_set_holiday_cfg(&table);
}

void gui_holidayedit_save_err(HWND dlg, int answer) {
    switch (answer) {
    case 1: Report(dlg, "nameisnull", HOLIDAYEDIT_NAME); break;
    case 2:
        gui_msgbox_name_hint(K::SECTION, K::name.name, dlg);
        SetFocusChild(gui_sheet_ctrl(dlg, HOLIDAYEDIT_NAME));
        break;
    case 3: Report(dlg, "modeisnull", HOLIDAYEDIT_MODE); break;
    case 4: Report(dlg, "dateiserror", 0); break;
    case 5: Report(dlg, "dateismis", 0); break;
    default: gui_msgbox_fmt_int("commons", "savefailed_code", dlg, answer); break;
    }
}
