// The C runtime's 64-bit time calls under their Windows names: seconds since
// 1970 in 64 bits, broken down in UTC or turned back as local time. The
// platform layer implements them; every layer above calls them by these
// names.
#pragma once

#include <cstdint>
#include <ctime>

// The current time; also stored through t when it is not null. Every
// reader of the date and time of day (this, GetLocalTime, the toolkit's
// calendars) asks here, so that one call can hold the clock still.
int64_t _time64(int64_t* t);
// Holds the clock at seconds since 1970, milliseconds 0, for every reader
// of _time64 and GetLocalTime: pictures and tests that must not depend on
// when they run. A negative value lets the host's clock run again.
void HoldWallClock(int64_t seconds);
// The held time, or the host's when none is held.
struct timespec WallClockNow(void);
// The UTC breakdown of *t in the calling thread's own record; null for a null
// pointer or a time the C runtime cannot break down.
struct tm* _gmtime64(const int64_t* t);
// The local time of the fields of tm (normalised in place); -1 when they
// give no time.
int64_t _mktime64(struct tm* tm);
