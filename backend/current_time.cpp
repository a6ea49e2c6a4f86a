// The back end's current time, from the host's local clock moved by what the
// user has set. Kept apart from the rest of the board-support layer: it is
// the one place that needs the host platform.
#include <atomic>
#include <ctime>

#include "backend/local_time.h"
#include "crt_time.h"

namespace {

// Seconds the device's clock runs ahead of the host's: a set time moves
// this, never the host's clock.
std::atomic<int64_t> g_clock_offset{0};

}  // namespace

void ScDeviceClockReset(void) { g_clock_offset.store(0); }

int sc_get_cur_time(CurTime* now) {
    if (!now) return -1;
    SYSTEMTIME local;
    GetLocalTime(&local);
    *now = CurTimeFromLocal(local);
    now->sec = static_cast<uint32_t>(now->sec + g_clock_offset.load());
    return 0;
}

void ScDeviceClockRead(TimeCfg* cfg) {
    const int64_t t = _time64(nullptr) + g_clock_offset.load();
    const time_t host = static_cast<time_t>(t);
    struct tm fields {};
    if (!localtime_r(&host, &fields)) return;
    cfg->year = fields.tm_year + 1900;
    cfg->month = fields.tm_mon + 1;
    cfg->day = fields.tm_mday;
    cfg->hour = fields.tm_hour;
    cfg->minute = fields.tm_min;
    cfg->second = fields.tm_sec;
}

int ScDeviceClockSet(const TimeCfg& cfg) {
    if (cfg.month < 1 || cfg.month > 12 || cfg.day < 1 || cfg.day > 31 || cfg.hour < 0 || cfg.hour > 23 ||
        cfg.minute < 0 || cfg.minute > 59 || cfg.second < 0 || cfg.second > 59 || cfg.year < 1970)
        return -1;
    struct tm fields {};
    fields.tm_year = cfg.year - 1900;
    fields.tm_mon = cfg.month - 1;
    fields.tm_mday = cfg.day;
    fields.tm_hour = cfg.hour;
    fields.tm_min = cfg.minute;
    fields.tm_sec = cfg.second;
    fields.tm_isdst = -1;
    const int64_t t = _mktime64(&fields);
    if (t < 0) return -1;
    g_clock_offset.store(t - _time64(nullptr));
    return 0;
}
