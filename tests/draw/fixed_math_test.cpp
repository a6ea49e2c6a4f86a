/*
 * Checks 16.16 fixed-point arithmetic against exact values in three ways. A table of single calls
 * pins both the result and the errno it leaves, lookup tables are recomputed entry by entry from
 * their formulas, and sweeps compare the table-based functions with the C++ math library within a
 * tolerance. Angles use 256 units to the full circle, so 64 is a right angle and 128 half a turn.
 * Results that do not fit saturate at plus or minus kMax.
 */
#include "fixed_math.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

namespace {

constexpr fixed kOne = 0x10000;
// The saturation value. Negative overflow is expected as -kMax, which is one above the smallest
// 32-bit integer, so the two limits are symmetric.
constexpr fixed kMax = 0x7fffffff;

double ToDouble(fixed f) { return f / 65536.0; }

// A fixed-point result together with the errno it left (0 when untouched).
struct Outcome {
    fixed value;
    int err;
};

// Library calls do not reset errno on success, so it is cleared first; otherwise an ERANGE from
// one row would show up in the next. The result is stored before errno is read, so the error
// belongs to this call.
template <typename F>
Outcome Eval(F f) {
    errno = 0;
    fixed v = f();
    return {v, errno};
}

TEST(FixedMath, CaseTable) {
    struct Case {
        const char* what;
        Outcome got;
        fixed value;
        int err;
    };
    // The calls run while the array is being filled, and the loop below only compares. Zero
    // divisors saturate by the sign of the dividend, with 0/0 counted as positive. fixdiv(-1, 3)
    // is -65536 / 3 = -21845.33, cut to -21845. fixsqrt(1.0) gives 0x1000e, about 1.0002, because
    // these rows pin the table's approximation and not the exact root. The near-vertical fixatan2
    // rows must leave errno at 0, although fixdiv with the same operands reports ERANGE.
    const Case cases[] = {
        {"DoubleToFixed(1.5)", Eval([] { return DoubleToFixed(1.5); }), 0x18000, 0},
        {"DoubleToFixed(-1.5)", Eval([] { return DoubleToFixed(-1.5); }), -0x18000, 0},
        {"DoubleToFixed rounds half away from 0", Eval([] { return DoubleToFixed(0.5 / 65536); }), 1, 0},
        {"DoubleToFixed rounds half away from 0 (neg)", Eval([] { return DoubleToFixed(-0.5 / 65536); }), -1, 0},
        {"DoubleToFixed(32767.0)", Eval([] { return DoubleToFixed(32767.0); }), 32767 * kOne, 0},
        {"DoubleToFixed(32767.5)", Eval([] { return DoubleToFixed(32767.5); }), kMax, ERANGE},
        {"DoubleToFixed(-40000)", Eval([] { return DoubleToFixed(-40000.0); }), -kMax, ERANGE},
        {"DoubleToFixed(NaN)", Eval([] { return DoubleToFixed(std::nan("")); }), 0, EDOM},
        {"fixadd(1, 2)", Eval([] { return fixadd(kOne, 2 * kOne); }), 3 * kOne, 0},
        {"fixadd positive overflow", Eval([] { return fixadd(kMax, 1); }), kMax, ERANGE},
        {"fixadd negative overflow", Eval([] { return fixadd(-kMax, -2); }), -kMax, ERANGE},
        {"fixdiv(1, 0)", Eval([] { return fixdiv(1, 0); }), kMax, ERANGE},
        {"fixdiv(0, 0)", Eval([] { return fixdiv(0, 0); }), kMax, ERANGE},
        {"fixdiv(-1, 0)", Eval([] { return fixdiv(-1, 0); }), -kMax, ERANGE},
        {"fixdiv(3, 2)", Eval([] { return fixdiv(3 * kOne, 2 * kOne); }), 0x18000, 0},
        {"fixdiv(-1, 3)", Eval([] { return fixdiv(-kOne, 3 * kOne); }), -21845, 0},
        {"fixdiv beyond range", Eval([] { return fixdiv(30000 * kOne, 1); }), kMax, ERANGE},
        {"fixsqrt(1.0)", Eval([] { return fixsqrt(0x10000); }), 0x1000e, 0},
        {"fixsqrt(4.0)", Eval([] { return fixsqrt(0x40000); }), 0x2001c, 0},
        {"fixsqrt(0)", Eval([] { return fixsqrt(0); }), 0, 0},
        {"fixsqrt(-1)", Eval([] { return fixsqrt(-1); }), 0, EDOM},
        {"fixhypot(3, 4)", Eval([] { return fixhypot(3 * kOne, 4 * kOne); }), 0x50030, 0},
        {"fixhypot(0, 0)", Eval([] { return fixhypot(0, 0); }), 0, 0},
        {"fixhypot too large", Eval([] { return fixhypot(kMax, kMax); }), kMax, ERANGE},
        {"fixatan(0)", Eval([] { return fixatan(0); }), 0, 0},
        {"fixatan(1.0)", Eval([] { return fixatan(kOne); }), 32 * kOne, 0},
        {"fixatan(-1.0)", Eval([] { return fixatan(-kOne); }), -32 * kOne, 0},
        {"fixatan2(0, -1)", Eval([] { return fixatan2(0, -kOne); }), 128 * kOne, 0},
        {"fixatan2(1, 0)", Eval([] { return fixatan2(kOne, 0); }), 64 * kOne, 0},
        {"fixatan2(-1, 0)", Eval([] { return fixatan2(-kOne, 0); }), -64 * kOne, 0},
        {"fixatan2(0, 0)", Eval([] { return fixatan2(0, 0); }), 0, EDOM},
        {"fixatan2(1, 1)", Eval([] { return fixatan2(kOne, kOne); }), 32 * kOne, 0},
        {"fixatan2(1, -1)", Eval([] { return fixatan2(kOne, -kOne); }), 96 * kOne, 0},
        {"fixatan2(-1, -1)", Eval([] { return fixatan2(-kOne, -kOne); }), -96 * kOne, 0},
        {"fixatan2 near vertical", Eval([] { return fixatan2(30000 * kOne, 1); }), 64 * kOne, 0},
        {"fixatan2 near vertical (neg)", Eval([] { return fixatan2(-30000 * kOne, 1); }), -64 * kOne, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.value, c.value) << c.what;
        EXPECT_EQ(c.got.err, c.err) << c.what;
    }
}

TEST(FixedMath, TablesHoldTheirFormulas) {
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(_tan_tbl[i], std::lround(std::tan(i * M_PI / 256) * 65536)) << i;
    // Entry 128 stands for a quarter turn, where the tangent has no finite value, so a saturated
    // number is stored instead.
    EXPECT_EQ(_tan_tbl[128], -kMax);
    // The second half mirrors the first, since tan(pi - x) = -tan(x): entry 129 is the negative of
    // entry 127.
    for (int i = 129; i < 256; ++i)
        EXPECT_EQ(_tan_tbl[i], -_tan_tbl[256 - i]) << i;
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(_cos_tbl[i], std::lround(std::cos(i * M_PI / 256) * 65536)) << i;
    // There are 513 entries because both ends, -1 and 1, are included. Index 256 is acos(0), a
    // quarter turn, or 64 units.
    for (int i = 0; i <= 512; ++i)
        EXPECT_EQ(_acos_tbl[i], std::lround(std::acos((i - 256) / 256.0) * 128 / M_PI * 65536)) << i;
    EXPECT_EQ(_acos_tbl[0], 128 * kOne);
    EXPECT_EQ(_acos_tbl[512], 0);
}

// The table functions stay close to the exact values over their whole
// range: the square root within 2% (the table is indexed by the top 5 to 7
// bits of the value), hypot also within 1/256 absolute (it drops the low 16
// bits of small sums), the arctangent within its half-degree steps.
TEST(FixedMath, CloseToExactValues) {
    // The + 1 keeps small values moving, since 1 * 5 / 4 is 1 again; the sequence starts 1, 2, 3,
    // 4, 6, 8. The 64-bit counter lets the last step pass kMax without overflow.
    for (int64_t x = 1; x <= kMax; x = x * 5 / 4 + 1) {
        double exact = std::sqrt(ToDouble(static_cast<fixed>(x)));
        double got = ToDouble(fixsqrt(static_cast<fixed>(x)));
        EXPECT_NEAR(got, exact, exact * 0.02 + 2.0 / 65536) << x;
    }
    // The largest pair, 20000 and 15000, has a hypotenuse of 25000, so no sum here saturates.
    for (fixed a : {1, 100, kOne, 1000 * kOne, 20000 * kOne}) {
        for (fixed b : {0, 7, kOne, 3 * kOne, 15000 * kOne}) {
            double exact = std::hypot(ToDouble(a), ToDouble(b));
            EXPECT_NEAR(ToDouble(fixhypot(a, b)), exact, exact * 0.02 + 1.0 / 256) << a << " " << b;
            EXPECT_EQ(fixhypot(a, b), fixhypot(-a, b));
        }
    }
    for (double t = -200; t <= 200; t += 0.37) {
        double exact = std::atan(t) * 128 / M_PI;
        // Half a unit is pi/256 radians, the distance between two neighbouring entries of the
        // tangent table.
        EXPECT_NEAR(ToDouble(fixatan(DoubleToFixed(t))), exact, 0.5) << t;
    }
    // Every direction round the circle, through fixatan2.
    for (int deg = -179; deg <= 180; ++deg) {
        double rad = deg * M_PI / 180;
        fixed y = DoubleToFixed(100 * std::sin(rad));
        fixed x = DoubleToFixed(100 * std::cos(rad));
        double want = deg * 256.0 / 360;
        double got = ToDouble(fixatan2(y, x));
        // Near half a turn the result may come back on the other side of the jump from 128 to
        // -128. With want 127.3 and got -128, the difference is 255.3, and adding 256 turns got
        // into 128.
        if (want - got > 128)
            got += 256;
        EXPECT_NEAR(got, want, 0.6) << deg;
    }
}

}  // namespace
