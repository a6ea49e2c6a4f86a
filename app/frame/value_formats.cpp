/*
 * Keeps the date order in use and works out month lengths, relying on the leap year test for
 * February.
 */
#include "app/frame/value_formats.h"

uint8_t g_date_format = 0;

// 1900 fails, 2000 passes.
int gui_is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int gui_days_in_month(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    return month == 2 && gui_is_leap_year(year) ? 29 : kDays[month - 1];
}
