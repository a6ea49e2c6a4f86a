// The holiday edit dialog and the holidays' date texts.
#include "app/storage/holiday_edit_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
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

// Edits one holiday slot in a modal dialog and builds the month and week texts in which holidays
// are listed. On opening, the slot index is copied, ReadForm turns the stored record into
// g_holidayedit_form, and the kFields bindings carry that form to the controls. Calendar dates
// bypass the form: they go from g_holidayedit_read into the two date boxes, and at a save from the
// boxes straight into the record. A save rereads the table, replaces the one slot and writes the
// table back if the slot differs. Months run from 0 to 11 in both records and form.
int32_t g_holiday_edit_index;
int32_t g_holidayedit_changed = 1;

namespace {

using K = layout::holidayedit;

int32_t g_holidayedit_slot;  // the slot being edited

// The value beside each key is what the form and the record hold and what ShowFields compares, so
// the rows may be reordered without touching stored holidays.
const OptionRow kModes[] = {{"by_date", HOLIDAY_BY_DATE}, {"by_week", HOLIDAY_BY_WEEK}, {"by_mon", HOLIDAY_BY_MONTH}};
// Position and value must stay equal: the lists work with the value, while gui_holiday_month_text
// indexes this table directly with a month of 0..11.
const OptionRow kMonths[] = {{"Jan", 0}, {"Feb", 1}, {"Mar", 2}, {"Apr", 3},  {"May", 4},  {"June", 5},
                             {"July", 6}, {"Aug", 7}, {"Sep", 8}, {"Oct", 9}, {"Nov", 10}, {"Dec", 11}};
// Values start at 1 but positions at 0, so a stored week 5 is kWeeks[4], "last".
// gui_holiday_week_text indexes by position and therefore takes the stored week less 1.
const OptionRow kWeeks[] = {{"1st", 1}, {"2nd", 2}, {"3rd", 3}, {"4th", 4}, {"last", 5}};
const OptionRow kWeekdays[] = {{"sun", 0}, {"mon", 1}, {"tue", 2}, {"wed", 3}, {"thu", 4}, {"fri", 5}, {"sat", 6}};

// The lists of all three modes are created together; ShowFields then decides which group is
// visible.
const SheetCtrl kRows[] = {
    {K::name_title, HOLIDAYEDIT_NAME_TITLE + 0, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::enable_title, HOLIDAYEDIT_NAME_TITLE + 1, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::mode_title, HOLIDAYEDIT_NAME_TITLE + 2, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::start_title, HOLIDAYEDIT_NAME_TITLE + 3, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::end_title, HOLIDAYEDIT_NAME_TITLE + 4, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::name, HOLIDAYEDIT_NAME, "sledit", ST_EDIT),
    gui_field(K::enable, HOLIDAYEDIT_ENABLE, "button", ST_CHECK),
    {K::mode, HOLIDAYEDIT_MODE, "combobox", ST_COMBO_LIST, EX_FRAME},
    gui_field(K::start, HOLIDAYEDIT_START, "combobox", ST_COMBO_DATE),
    gui_field(K::end, HOLIDAYEDIT_END, "combobox", ST_COMBO_DATE),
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

// The fields are grouped by the mode that uses them. ShowFields passes the length of each group as
// a plain number, so a field added to a group needs its count raised there too.
const int kDateFields[] = {HOLIDAYEDIT_START, HOLIDAYEDIT_END};
const int kWeekFields[] = {HOLIDAYEDIT_START_MON1, HOLIDAYEDIT_START_MONWEEK, HOLIDAYEDIT_START_WEEKDAY,
                           HOLIDAYEDIT_STOP_MON1,  HOLIDAYEDIT_STOP_MONWEEK,  HOLIDAYEDIT_STOP_WEEKDAY};
const int kMonthFields[] = {HOLIDAYEDIT_START_MON2, HOLIDAYEDIT_START_MONDAY, HOLIDAYEDIT_STOP_MON,
                            HOLIDAYEDIT_STOP_MONDAY};

// The East Asian languages write dates without separators.
bool RunTogether() { return SystemInfo.language >= 2 && SystemInfo.language <= 5; }

// What the dialog shows of its slot: the record's fields where its mode
// uses them, each list's reset choice (day 1 of January, the first week)
// where it does not, and no mode for one it does not know. The name keeps
// its terminator: one that fills all 32 bytes is refused. The date fields
// are the date lists' own.
struct HolidayForm {
    uint8_t state;
    uint8_t mode;
    // Months are 0..11, weeks 1..5 with 5 as the last of the month, and weekdays 0..6 from Sunday,
    // the same values as in the option tables.
    uint8_t week_start_month, week_start_week, week_start_weekday;
    uint8_t week_end_month, week_end_week, week_end_weekday;
    // Months are 0..11 here, but days count from 1.
    uint8_t mon_start_month, mon_start_day, mon_end_month, mon_end_day;
    char name[HOLIDAY_NAME_SIZE];
};
HolidayForm g_holidayedit_form;
HolidayRecord g_holidayedit_read;  // the slot as read, for its dates

const SheetBinding kFields[] = {
    {HOLIDAYEDIT_NAME, SHEET_FIELD(HolidayForm, name), SHOW_TEXT},  // the form keeps a terminator
    {HOLIDAYEDIT_ENABLE, SHEET_FIELD(HolidayForm, state), SHOW_CHECK},
    {HOLIDAYEDIT_MODE, SHEET_FIELD(HolidayForm, mode), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_START_MON1, SHEET_FIELD(HolidayForm, week_start_month), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_START_MONWEEK, SHEET_FIELD(HolidayForm, week_start_week), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_START_WEEKDAY, SHEET_FIELD(HolidayForm, week_start_weekday), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_STOP_MON1, SHEET_FIELD(HolidayForm, week_end_month), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_STOP_MONWEEK, SHEET_FIELD(HolidayForm, week_end_week), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_STOP_WEEKDAY, SHEET_FIELD(HolidayForm, week_end_weekday), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_START_MON2, SHEET_FIELD(HolidayForm, mon_start_month), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_START_MONDAY, SHEET_FIELD(HolidayForm, mon_start_day), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_STOP_MON, SHEET_FIELD(HolidayForm, mon_end_month), SHOW_ITEM_VALUE},
    {HOLIDAYEDIT_STOP_MONDAY, SHEET_FIELD(HolidayForm, mon_end_day), SHOW_ITEM_VALUE},
};

// Relies on by-month having the lowest mode value and by-date the highest; a mode added outside
// that range would be shown as no mode.
bool KnownMode(int mode) { return mode >= HOLIDAY_BY_MONTH && mode <= HOLIDAY_BY_DATE; }

// The slot's record (of the current output) as the dialog shows it.
int ReadForm(HolidayForm* record) {
    HolidayTable table{};
    sc_if_get_holiday_cfg(&table);
    // An index outside the table reads slot 0 instead of memory past the array.
    // gui_holidayedit_save refuses such an index, so slot 0 is not overwritten by mistake.
    const HolidayRecord& h = table.holiday[g_holidayedit_slot >= 0 && g_holidayedit_slot < HOLIDAY_COUNT ? g_holidayedit_slot : 0];
    // Kept as a copy because the table is local, and gui_holidayedit_init still needs the calendar
    // dates, which the form has no fields for.
    g_holidayedit_read = h;
    HolidayForm f{};
    // The week and day lists have no entry 0, so these four start at 1. The zeros left in the
    // months and weekdays already mean January and Sunday.
    f.week_start_week = f.week_end_week = 1;
    f.mon_start_day = f.mon_end_day = 1;
    std::memcpy(f.name, h.name, HOLIDAY_NAME_SIZE);
    f.state = h.state;
    f.mode = KnownMode(h.mode) ? h.mode : 0;
    // Copies the fields of the record's own mode and no others. If the user switches mode, the
    // other group then starts from its reset choices and not from stale bytes in the record.
    if (h.mode == HOLIDAY_BY_WEEK) {
        f.week_start_month = h.week_start_month, f.week_start_week = h.week_start_week;
        f.week_start_weekday = h.week_start_weekday;
        f.week_end_month = h.week_end_month, f.week_end_week = h.week_end_week, f.week_end_weekday = h.week_end_weekday;
    } else if (h.mode == HOLIDAY_BY_MONTH) {
        f.mon_start_month = h.mon_start_month, f.mon_start_day = h.mon_start_day;
        f.mon_end_month = h.mon_end_month, f.mon_end_day = h.mon_end_day;
    }
    *record = f;
    return 0;
}

// The days of the by-month list of month 0..11, day 1 selected.
void FillDays(HWND dlg, int id, int month) {
    gui_ctrl_send(dlg, id, COMBOBOX_REMOVEALL, 0, 0);
    // The month is counted from 0 here but from 1 in gui_holiday_month_days: February arrives as
    // 1, is asked for as 2 and gets 29 entries.
    const int days = gui_holiday_month_days(month + 1);
    for (int day = 1; day <= days; day++)
        gui_ctrl_send(dlg, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(day),
                      reinterpret_cast<LPARAM>(std::to_string(day).c_str()));
    // A refill forgets the day chosen before. With 31 January selected, changing the month to
    // April leaves day 1, so no day beyond the new month's end can stay selected.
    gui_ctrl_select(dlg, id, 1);
}

// At most one group is visible at a time. A mode that is none of the three hides them all, leaving
// name, switch and mode list.
void ShowFields(HWND dlg, int mode) {
    auto show = [dlg](const int* ids, size_t n, bool on) {
        for (size_t i = 0; i < n; i++) gui_ctrl_show(dlg, ids[i], on);
    };
    show(kDateFields, 2, mode == HOLIDAY_BY_DATE);
    show(kWeekFields, 6, mode == HOLIDAY_BY_WEEK);
    show(kMonthFields, 4, mode == HOLIDAY_BY_MONTH);
}

// Takes the month as the record stores it, 0..11, and adds 1 for the text: a stored 11 is written
// as month 12. The save takes the 1 off again.
void SetDate(HWND dlg, int id, int year, int month0, int day) {
    char text[32];
    gui_date_to_text(text, year, month0 + 1, day);
    gui_ctrl_set_text(dlg, id, text);
}

void ArmApply(HWND dlg, int on) { gui_ctrl_enable(dlg, HOLIDAYEDIT_APPLY, on != 0); }

// As it opens: the dialog's own mark cleared and its slot taken.
void gui_holidayedit_before_rows(HWND, LPARAM) {
    g_holidayedit_changed = 0;
    g_holidayedit_slot = g_holiday_edit_index;
}

// Declared ahead because the handlers below use the sheet, while its definition in turn names
// those handlers.
extern const SheetDef kSheet;

// The lists are filled once the slot is read: each by-month day list
// offers the days of the month shown.
void gui_holidayedit_init(HWND dlg) {
    gui_ctrl_focus(dlg, HOLIDAYEDIT_CANCEL);
    gui_ctrl_fill(dlg, HOLIDAYEDIT_MODE, SheetOptions(kModes, K::SECTION));
    for (int id : {HOLIDAYEDIT_START_MON1, HOLIDAYEDIT_STOP_MON1, HOLIDAYEDIT_START_MON2, HOLIDAYEDIT_STOP_MON})
        gui_ctrl_fill(dlg, id, SheetOptions(kMonths, "commons"));
    for (int id : {HOLIDAYEDIT_START_MONWEEK, HOLIDAYEDIT_STOP_MONWEEK}) gui_ctrl_fill(dlg, id, SheetOptions(kWeeks, "commons"));
    for (int id : {HOLIDAYEDIT_START_WEEKDAY, HOLIDAYEDIT_STOP_WEEKDAY})
        gui_ctrl_fill(dlg, id, SheetOptions(kWeekdays, K::SECTION));
    const HolidayForm& f = g_holidayedit_form;
    // The day lists must be filled before gui_sheet_load. FillDays empties the list and selects
    // day 1, so running it later would lose the stored day; and a stored day can be selected only
    // if its entry exists.
    FillDays(dlg, HOLIDAYEDIT_START_MONDAY, f.mon_start_month);
    FillDays(dlg, HOLIDAYEDIT_STOP_MONDAY, f.mon_end_month);
    gui_sheet_load(kSheet, dlg, &g_holidayedit_form);
    const HolidayRecord& h = g_holidayedit_read;
    if (h.mode == HOLIDAY_BY_DATE) {
        SetDate(dlg, HOLIDAYEDIT_START, h.date_start_year, h.date_start_month, h.date_start_day);
        SetDate(dlg, HOLIDAYEDIT_END, h.date_end_year, h.date_end_month, h.date_end_day);
    }
    ShowFields(dlg, f.mode);
    // Comes last, so that Apply starts disabled even if filling the controls above has triggered a
    // change handler.
    ArmApply(dlg, 0);
}

void OnChange(HWND dlg, int) { ArmApply(dlg, 1); }

// Only visibility changes here: the hidden lists keep their selections, so switching away and back
// loses nothing. The save picks the fields of the final mode.
void OnMode(HWND dlg, int) {
    ShowFields(dlg, gui_ctrl_selected(dlg, HOLIDAYEDIT_MODE));
    ArmApply(dlg, 1);
}

// Each by-month day list has the id just after its month list (18971 and 18972, 18973 and 18974),
// so id + 1 is the list to refill. Renumbering these ids would break this. A negative selection
// counts as January.
void OnMonth(HWND dlg, int id) {
    FillDays(dlg, id + 1, std::max(gui_ctrl_selected(dlg, id), 0));
    ArmApply(dlg, 1);
}

// The fields checked before a save: a name that is refused tells its own hint.
bool FieldsTaken(HWND dlg) { return gui_sheet_store(kSheet, dlg, &g_holidayedit_form) == 0; }

// Storing the fields first lets a refused one end the command quietly, since its hint has been
// shown. Without this the save would answer -1 and a second message would follow. Apply is
// disabled after a save that answers 0, including one that found nothing to change.
void OnApply(HWND dlg, int) {
    if (!FieldsTaken(dlg)) return;
    const int answer = gui_holidayedit_save(dlg, g_MainOutput);
    if (answer == 0)
        ArmApply(dlg, 0);
    else
        gui_holidayedit_save_err(dlg, answer);
}

// Works like OnApply but closes the dialog on success. After a refused field or a failed save it
// stays open with the user's input in place.
void OnOk(HWND dlg, int) {
    if (!FieldsTaken(dlg)) return;
    const int answer = gui_holidayedit_save(dlg, g_MainOutput);
    if (answer != 0) {
        gui_holidayedit_save_err(dlg, answer);
        return;
    }
    ArmApply(dlg, 0);
    gui_sheet_close(dlg, 0);
}

// The row for HOLIDAYEDIT_START spans ids 18963 to 18970, which takes in both date boxes and all
// six by-week lists, so those ids must stay consecutive. The by-month lists have rows of their own
// because a month change must also refill its day list.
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
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_holidayedit_form)
                            .options_by_step()
                            .before_rows(gui_holidayedit_before_rows)
                            .on_init(gui_holidayedit_init);

// A focus of 0 leaves the focus where it is, for answers that point to no single field.
void Report(HWND dlg, const char* key, int focus) {
    gui_msgbox_key(key, dlg, K::SECTION, BOX_INFO);
    if (focus) gui_ctrl_focus(dlg, focus);
}

}  // namespace

int gui_holidayedit_open(HWND owner) { return gui_sheet_open(kSheet, gui_holidayedit_proc, owner); }

LRESULT gui_holidayedit_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// Takes the month as 1..12. February gets 29 because a by-month holiday has no year, so the leap
// day must be on offer. A value outside 1..12 falls to 31.
int gui_holiday_month_days(int month) {
    switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

int gui_holiday_month_text(int month, int day, char* out) {
    if (!out) return -1;
    // The text is emptied before the checks, so a caller that ignores the result still has a
    // terminated string.
    out[0] = '\0';
    if (month < 0 || month > 11) return -1;
    const char* caption = gui_res_caption_found("commons", kMonths[month].key);
    if (!caption) return -1;
    // With day 1 and the caption "May" this gives "May1" for languages 2 to 5 and "1.May" for the
    // others.
    if (RunTogether())
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%s%d", caption, day);
    else
        std::snprintf(out, HOLIDAY_TEXT_SIZE, "%d.%s", day, caption);
    return 0;
}

int gui_holiday_week_text(int month, int week, int weekday, char* out) {
    if (!out) return -1;
    out[0] = '\0';
    // The week is a position, 0..4, not the stored 1..5. A stored week of 0 reaches here as -1 and
    // is refused, which keeps the table lookups below in bounds.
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

// Compares what counts for the holiday: state, mode, name and the fields of the shared mode.
// Leftovers in another mode's fields, bytes behind the name's terminator and the reserved bytes do
// not make a difference. A null record counts as different.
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

// Builds a fresh record from the controls and compares it with a new read of the slot, not with
// the copy taken at opening. The fields of unused modes stay zero, so saving a by-week holiday as
// by-date drops its week fields.
int gui_holidayedit_save(HWND dlg, int output) {
    if (g_holidayedit_slot < 0 || g_holidayedit_slot >= HOLIDAY_COUNT) return -1;
    const HolidayForm& f = g_holidayedit_form;
    // f refers to the global form, so the values stored by this call are the ones copied below.
    if (gui_sheet_store(kSheet, dlg, &g_holidayedit_form) != 0) return -1;
    HolidayTable table{};
    gui_output_ctx_select(output);
    sc_if_get_holiday_cfg(&table);
    // A reference into the table: assigning to it later changes this one slot, and the other slots
    // are written back as just read.
    HolidayRecord& stored = table.holiday[g_holidayedit_slot];
    HolidayRecord h{};
    // The bytes the dialog does not know go back as they were read.
    std::memcpy(h.reserved_52, stored.reserved_52, sizeof h.reserved_52);
    // The length is capped at the field's size, and h starts zeroed, so the bytes after the name
    // are zeros.
    std::memcpy(h.name, f.name, strnlen(f.name, HOLIDAY_NAME_SIZE));
    h.state = f.state;
    h.mode = f.mode;
    // Only the fields of the chosen mode are the holiday's.
    switch (h.mode) {
    case HOLIDAY_BY_DATE:
        // The dates come straight from the boxes because the form does not hold them. The boxes
        // count months from 1 and the record from 0, so December is read as 12 and stored as 11.
        h.date_start_year = static_cast<uint16_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETYEAR, 0, 0));
        h.date_start_month = static_cast<uint8_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETMONTH, 0, 0) - 1);
        h.date_start_day = static_cast<uint8_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_START, COMBOBOX_GETDAY, 0, 0));
        h.date_end_year = static_cast<uint16_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETYEAR, 0, 0));
        h.date_end_month = static_cast<uint8_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETMONTH, 0, 0) - 1);
        h.date_end_day = static_cast<uint8_t>(gui_ctrl_send(dlg, HOLIDAYEDIT_END, COMBOBOX_GETDAY, 0, 0));
        break;
    case HOLIDAY_BY_WEEK:
        h.week_start_month = f.week_start_month, h.week_start_week = f.week_start_week;
        h.week_start_weekday = f.week_start_weekday;
        h.week_end_month = f.week_end_month, h.week_end_week = f.week_end_week, h.week_end_weekday = f.week_end_weekday;
        break;
    case HOLIDAY_BY_MONTH:
        h.mon_start_month = f.mon_start_month, h.mon_start_day = f.mon_start_day;
        h.mon_end_month = f.mon_end_month, h.mon_end_day = f.mon_end_day;
        break;
    default: break;
    }
    // An unchanged holiday is not written at all; the 0 returned counts as success for both Apply
    // and OK.
    if (!gui_holiday_differs(&stored, &h)) return 0;
    // Set before the back end answers, so it stays 1 even if the write fails. The holiday page
    // then rereads the slot, so its row follows the back end and not the input.
    g_holidayedit_changed = 1;
    stored = h;
    gui_output_ctx_select(output);
    return sc_if_set_holiday_cfg(&table);
}

// Answers 1 to 5 have messages of their own, and those about the name or the mode also move the
// focus to that field. Any other answer, such as the -1 of gui_holidayedit_save, is shown with its
// number.
void gui_holidayedit_save_err(HWND dlg, int answer) {
    switch (answer) {
    case 1: Report(dlg, "nameisnull", HOLIDAYEDIT_NAME); break;
    case 2:
        gui_msgbox_name_hint(K::SECTION, K::name.name, dlg);
        gui_ctrl_focus(dlg, HOLIDAYEDIT_NAME);
        break;
    case 3: Report(dlg, "modeisnull", HOLIDAYEDIT_MODE); break;
    case 4: Report(dlg, "dateiserror", 0); break;
    case 5: Report(dlg, "dateismis", 0); break;
    default: gui_msgbox_fmt_int("commons", "savefailed_code", dlg, answer); break;
    }
}
