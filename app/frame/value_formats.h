// The application's value vocabulary shared with the toolkit: the date
// order in use and the calendar arithmetic the date controls rely on.
#pragma once

#include <cstdint>

#include "backend/records_device.h"

// The date order of every date text: 0 year-month-day, 1 month-day-year,
// 2 day-month-year. The date controls read it at every use.
extern uint8_t g_date_format;

// Non-zero for a Gregorian leap year.
int gui_is_leap_year(int year);
// Days of month 1..12 of the year; -1 for another month.
int gui_days_in_month(int month, int year);

// The current time-zone index (row of the time-zone table), 27 at load.
extern int32_t g_timezone_index;

// Sets g_timezone_index to the last row whose offset equals the zone of
// cfg (hours at byte 24, minutes at byte 26); unchanged when none does.
void gui_timezone_set_index(TimeCfg cfg);
// The charset id of the UTF-8 conversion for a toolkit language id.
int gui_lang_charset_id(int language_id);
