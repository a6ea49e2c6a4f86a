// 16.16 fixed-point arithmetic: signed 32-bit values with 16 fraction bits.
// Angles are binary degrees in 16.16: 256.0 is a full turn, 64.0 (0x400000)
// a right angle. Range and domain errors are reported through errno (ERANGE,
// EDOM) together with a saturated result; otherwise the functions are pure.
#pragma once

#include <cstdint>

typedef int32_t fixed;

// The arctangent table: entry i (0..127) = tan(i * pi / 256) in 16.16,
// entry 128 = -0x7fffffff, entry i (129..255) = -entry (256 - i).
extern const int32_t _tan_tbl[256];
// cos(i * pi / 256) in 16.16. No function reads it; kept for callers.
extern const int32_t _cos_tbl[512];
// arccos((i - 256) / 256) in 16.16 binary degrees, 128.0 down to 0. No
// function reads it; kept for callers.
extern const int32_t _acos_tbl[513];

// x in 16.16, rounded half away from zero; beyond +-32767.0 ERANGE and
// +-0x7fffffff; not a number gives EDOM and 0.
fixed DoubleToFixed(double x);
// a + b; an overflow gives ERANGE and 0x7fffffff (positive operands) or
// -0x7fffffff (negative operands).
fixed fixadd(fixed a, fixed b);
// a / b; b = 0 gives ERANGE and -0x7fffffff for a < 0, else 0x7fffffff.
fixed fixdiv(fixed a, fixed b);
// Angle of the tangent x, in steps of 0.5 binary degree, between -64.0 and
// 64.0.
fixed fixatan(fixed x);
// Angle of the vector (x, y); (0, 0) gives EDOM and 0.
fixed fixatan2(fixed y, fixed x);
// Square root from a 256-entry table (biased by 1/32 in the last bits);
// x < 0 gives EDOM and 0.
fixed fixsqrt(fixed x);
// sqrt(x * x + y * y); a sum of 2^62 or more gives ERANGE and 0x7fffffff.
fixed fixhypot(fixed x, fixed y);
