// 16.16 fixed-point conversion, division, arctangent, square root and hypot.
// The square root and arctangent read 256-entry tables instead of using
// floating point.
#include "fixed_math.h"

#include <cerrno>
#include <cstdint>

#include "toolkit/draw/fixed_math_internal.h"

namespace {

constexpr fixed kFixMax = 0x7fffffff;
constexpr fixed kRightAngle = 0x400000;  // 64.0 binary degrees
constexpr fixed kHalfTurn = 0x800000;    // 128.0 binary degrees

// Number of significant bits of v (0 for 0).
int BitLength(uint64_t v) { return v == 0 ? 0 : 64 - __builtin_clzll(v); }

}  // namespace

fixed DoubleToFixed(double x) {
    if (x != x) {  // not a number: no value to give
        errno = EDOM;
        return 0;
    }
    if (x > 32767.0) {
        errno = ERANGE;
        return kFixMax;
    }
    if (x < -32767.0) {
        errno = ERANGE;
        return -kFixMax;
    }
    return static_cast<fixed>(x < 0 ? x * 65536.0 - 0.5 : x * 65536.0 + 0.5);
}

fixed fixadd(fixed a, fixed b) {
    int64_t sum = int64_t{a} + b;
    if (sum > kFixMax) {
        errno = ERANGE;
        return kFixMax;
    }
    if (sum < INT32_MIN) {
        errno = ERANGE;
        return -kFixMax;
    }
    return static_cast<fixed>(sum);
}

fixed fixdiv(fixed a, fixed b) {
    if (b == 0) {
        errno = ERANGE;
        return a < 0 ? -kFixMax : kFixMax;
    }
    return DoubleToFixed((a / 65536.0) / (b / 65536.0));
}

fixed fixatan(fixed x) {
    // Entries 0..127 rise from 0, entries 128..255 rise from -0x7fffffff to
    // just below 0; a binary search in the half of x's sign.
    int lo = x >= 0 ? 0 : 128;
    int hi = x >= 0 ? 127 : 255;
    int mid;
    do {
        mid = (lo + hi) / 2;
        if (x > _tan_tbl[mid])
            lo = mid + 1;
        else if (x < _tan_tbl[mid])
            hi = mid - 1;
        else
            break;
    } while (lo <= hi);
    int step = x >= 0 ? mid : mid - 256;
    return step * 0x8000;  // half a binary degree per entry
}

fixed fixatan2(fixed y, fixed x) {
    if (x == 0) {
        if (y == 0) {
            errno = EDOM;
            return 0;
        }
        return y >= 0 ? kRightAngle : -kRightAngle;
    }
    errno = 0;
    fixed r = fixdiv(y, x);
    if (errno != 0) {
        // The tangent is beyond the range: the vector is all but vertical.
        errno = 0;
        return y >= 0 ? kRightAngle : -kRightAngle;
    }
    fixed a = fixatan(r);
    if (x >= 0)
        return a;
    return y >= 0 ? a + kHalfTurn : a - kHalfTurn;
}

fixed fixsqrt(fixed x) {
    if (x < 0) {
        errno = EDOM;
        return 0;
    }
    if (x == 0)
        return 0;
    int s = BitLength(static_cast<uint32_t>(x) >> 6) & ~1;
    uint32_t root = uint32_t{g_FixSqrtTable[static_cast<uint32_t>(x) >> s]} << (s / 2);
    return static_cast<fixed>(root >> 4);
}

fixed fixhypot(fixed x, fixed y) {
    uint64_t sum = static_cast<uint64_t>(int64_t{x} * x) + static_cast<uint64_t>(int64_t{y} * y);
    if (sum >= (uint64_t{1} << 62)) {
        errno = ERANGE;
        return kFixMax;
    }
    uint32_t upper = static_cast<uint32_t>(sum >> 32);
    if (upper != 0) {
        int s = (BitLength(upper) + 2) & ~1;
        uint32_t root = uint32_t{g_FixSqrtTable[sum >> (s + 24)]} << (s / 2);
        return static_cast<fixed>(root);
    }
    return fixsqrt(static_cast<fixed>(static_cast<uint32_t>(sum) >> 16));
}
