#include "app/frame/value_formats.h"

uint8_t g_date_format = 0;

int gui_is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int gui_days_in_month(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    return month == 2 && gui_is_leap_year(year) ? 29 : kDays[month - 1];
}

int32_t g_timezone_index = 27;

namespace {

struct TimeZoneRow {
    int16_t hours;
    uint16_t minutes;
    int32_t index;
};
static_assert(sizeof(TimeZoneRow) == 8, "a time-zone row is 8 bytes");

constexpr TimeZoneRow kTimeZones[34] = {
    {-12, 0, 0}, {-11, 0, 1}, {-10, 0, 2}, {-9, 0, 3},  {-8, 0, 4},   {-7, 0, 5},  {-6, 0, 6},
    {-5, 0, 7},  {-4, 30, 8}, {-4, 0, 9},  {-3, 30, 10}, {-3, 0, 11}, {-2, 0, 12}, {-1, 0, 13},
    {0, 0, 14},  {1, 0, 15},  {3, 0, 16},  {3, 0, 17},  {3, 0, 18},   {3, 30, 19}, {4, 30, 20},
    {5, 0, 21},  {5, 30, 22}, {5, 45, 23}, {6, 30, 24}, {7, 0, 25},   {7, 0, 26},  {8, 0, 27},
    {9, 0, 28},  {9, 30, 29}, {10, 0, 30}, {11, 0, 31}, {11, 0, 32},  {13, 0, 33},
};

}  // namespace

void gui_timezone_set_index(TimeCfg cfg) {
    for (const TimeZoneRow& row : kTimeZones)
        if (row.hours == cfg.zone_code && row.minutes == cfg.zone_value) g_timezone_index = row.index;
}

int gui_lang_charset_id(int language_id) {
    switch (language_id) {
    case 1: return 17;
    case 17: return 21;
    case 22: return 19;
    case 23: return 18;
    default: return 22;
    }
}
