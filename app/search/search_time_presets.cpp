// The time presets of the search windows: which days each preset spans,
// counted back from now in whole calendar days.
#include "app/search/search_time_presets.h"

#include "app/search/search_records.h"
#include "crt_time.h"

const OptionRow kSearchTimePresets[SEARCH_PRESET_ROWS] = {
    {"filetime_curday", 1},       {"filetime_yesterday", 12},   {"filetime_recent2day", 2},
    {"filetime_recent3day", 3},   {"filetime_recentweek", 4},   {"filetime_recent2week", 5},
    {"filetime_recent3week", 6},  {"filetime_recentmonth", 7},  {"filetime_recent2month", 8},
    {"filetime_recent3month", 9}, {"filetime_alltime", 10},     {"filetime_custom", SEARCH_PRESET_CUSTOM},
};

namespace {

constexpr int64_t kDay = 86400;

struct tm Utc(int64_t t) {
    const struct tm* p = _gmtime64(&t);
    return p ? *p : tm{};
}

int64_t AtTime(int64_t t, int hour, int minute, int second) {
    struct tm b = Utc(t);
    b.tm_hour = hour, b.tm_min = minute, b.tm_sec = second;
    b.tm_isdst = -1;
    return _mktime64(&b);
}

}  // namespace

void gui_search_time_preset_range_at(int64_t now, int64_t* start, int64_t* end, int preset) {
    int64_t s = now, e = now;
    const struct tm today = Utc(now);
    const int weekday = today.tm_wday, mday = today.tm_mday;
    switch (preset) {
        case 2: s = now - 2 * kDay, e = now - kDay; break;
        case 3: s = now - 3 * kDay, e = now - kDay; break;
        case 12: s = e = now - kDay; break;
        case 4: s = now - weekday * kDay; break;
        case 5: s = now - (weekday + 7) * kDay; break;
        case 6: s = now - (weekday + 21) * kDay, e = now - (weekday + 1) * kDay; break;
        case 7: s = now - (mday - 1) * kDay; break;
        case 8:
        case 9: {
            // Back to the last day of each earlier month; the first is the
            // end, the last month is then taken from its first day.
            const int months = preset == 8 ? 2 : 3;
            for (int i = 0; i < months; i++) {
                s -= Utc(s).tm_mday * kDay;
                if (i == 0) e = s;
            }
            s -= (Utc(s).tm_mday - 1) * kDay;
            break;
        }
        case 10: s = 0; break;
        default: break;
    }
    if (start) *start = AtTime(s, 0, 0, 0);
    if (end) *end = AtTime(e, 23, 59, 59);
}

void gui_search_time_preset_range(int64_t* start, int64_t* end, int preset) {
    gui_search_time_preset_range_at(_time64(nullptr), start, end, preset);
}
