// The application's value vocabulary shared with the toolkit: the date
// order in use and the calendar arithmetic the date controls rely on.
#pragma once

#include <cstdint>

// The date order of every date text: 0 year-month-day, 1 month-day-year,
// 2 day-month-year. The date controls read it at every use.
extern uint8_t g_date_format;

// Non-zero for a Gregorian leap year.
int gui_is_leap_year(int year);
// Days of month 1..12 of the year; -1 for another month.
int gui_days_in_month(int month, int year);
