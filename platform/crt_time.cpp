// The C runtime's 64-bit time calls over POSIX.
#include "crt_time.h"

int64_t _time64(int64_t* t) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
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
