// The C runtime's 64-bit time calls under their Windows names: seconds since
// 1970 in 64 bits, broken down in UTC or turned back as local time.
#pragma once

#include <cstdint>
#include <ctime>

// The current time; also stored through t when it is not null.
int64_t _time64(int64_t* t);
// The UTC breakdown of *t in the calling thread's own record; null for a null
// pointer or a time the C runtime cannot break down.
struct tm* _gmtime64(const int64_t* t);
// The local time of the fields of tm (normalised in place); -1 when they
// give no time.
int64_t _mktime64(struct tm* tm);
