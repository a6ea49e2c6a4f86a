// The holiday edit dialog: one of the device's 32 holiday slots, its name,
// whether it is on, and when it falls: a day of a month every year (by
// month), the n-th weekday of a month every year (by week) or a span of
// calendar dates (by date). Also the date texts the holiday page shows.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    HOLIDAYEDIT_NAME = 18960,
    HOLIDAYEDIT_ENABLE = 18961,
    HOLIDAYEDIT_MODE = 18962,
    HOLIDAYEDIT_START = 18963,  // by date
    HOLIDAYEDIT_END = 18964,
    HOLIDAYEDIT_START_MON1 = 18965,  // by week: month, week of month, weekday
    HOLIDAYEDIT_START_MONWEEK = 18966,
    HOLIDAYEDIT_START_WEEKDAY = 18967,
    HOLIDAYEDIT_STOP_MON1 = 18968,
    HOLIDAYEDIT_STOP_MONWEEK = 18969,
    HOLIDAYEDIT_STOP_WEEKDAY = 18970,
    HOLIDAYEDIT_START_MON2 = 18971,  // by month: month and day
    HOLIDAYEDIT_START_MONDAY = 18972,
    HOLIDAYEDIT_STOP_MON = 18973,
    HOLIDAYEDIT_STOP_MONDAY = 18974,
    HOLIDAYEDIT_NAME_TITLE = 19216,  // ..19220: the captions of name, enable, mode, start, end
    HOLIDAYEDIT_APPLY = 4098,
    HOLIDAYEDIT_OK = 4097,
    HOLIDAYEDIT_CANCEL = 2,
    HOLIDAY_TEXT_SIZE = 128,
};

// The slot the holiday page hands the dialog; 1 once a changed holiday was
// handed to the back end since the dialog opened (1 before the first).
extern int32_t g_holiday_edit_index;
extern int32_t g_holidayedit_changed;

// Runs the dialog over owner for slot g_holiday_edit_index; its end code.
int gui_holidayedit_open(HWND owner);
LRESULT gui_holidayedit_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);

// Days a by-month list offers for month 1..12: February always 29.
int gui_holiday_month_days(int month);
// "day.Month" (or "Monthday" for the East Asian languages) into out
// (HOLIDAY_TEXT_SIZE); -1 and an empty text when the month has no caption.
int gui_holiday_month_text(int month, int day, char* out);
// "week weekday.Month" (or month, week and weekday run together); week 0..4
// (the first .. the last), weekday 0 (Sunday) .. 6. -1 when a caption is missing.
int gui_holiday_week_text(int month, int week, int weekday, char* out);
// 1 when the edited record differs from the stored one in state, mode, name
// or the fields of its mode; else 0.
int gui_holiday_differs(const HolidayRecord* stored, const HolidayRecord* edited);
// Stores the dialog's holiday: 0 when nothing changed, else the back end's
// answer; -1 when a field is refused (a name of all 32 bytes, which leaves no
// room for its terminator).
int gui_holidayedit_save(HWND dlg, int output);
// The answer of a save as the user is told it.
void gui_holidayedit_save_err(HWND dlg, int answer);
