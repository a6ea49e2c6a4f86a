// The C runtime's 64-bit time calls over POSIX.
#include "crt_time.h"

#include <atomic>

namespace {

std::atomic<int64_t> g_held{-1};

}  // namespace

void HoldWallClock(int64_t seconds) { g_held = seconds < 0 ? -1 : seconds; }

struct timespec WallClockNow(void) {
    timespec now{};
    const int64_t held = g_held;
    if (held >= 0)
        now.tv_sec = static_cast<time_t>(held);
    else
        clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

int64_t _time64(int64_t* t) {
    const int64_t now = static_cast<int64_t>(WallClockNow().tv_sec);
    if (t) *t = now;
    return now;
}

struct tm* _gmtime64(const int64_t* t) {
    // Windows keeps one record per thread; so does this.
    static thread_local struct tm record;
    if (!t) return nullptr;
    const time_t value = static_cast<time_t>(*t);
    return gmtime_r(&value, &record);
}

int64_t _mktime64(struct tm* tm) {
    if (!tm) return -1;
    return static_cast<int64_t>(std::mktime(tm));
}
