// Points of cubic Bezier curves: how many, and where, by forward differences.
#include <cmath>
#include <cstdint>

#include "fixed_math.h"
#include "line_gen.h"

namespace {

// Length of one edge of the control polygon, in pixels. Short edges use the
// 16.16 square root of the squared length; an edge whose squared length no
// longer fits 16.16 takes its exact length rather than a wrapped or capped
// one, so long curves still get enough points.
double EdgeLength(const Point& a, const Point& b) {
    int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    double sq = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    if (sq <= 32767.0)
        return fixsqrt(static_cast<fixed>(sq) << 16) / 65536.0;
    return std::sqrt(sq);
}

}  // namespace

int SplineSegmentCount(const Point pts[4]) {
    double total = EdgeLength(pts[0], pts[1]) + EdgeLength(pts[1], pts[2]) + EdgeLength(pts[2], pts[3]);
    fixed s = fixsqrt(DoubleToFixed(total));
    fixed f = DoubleToFixed((s / 65536.0) * (DoubleToFixed(1.2) / 65536.0));
    int n = (f >> 16) + ((f >> 15) & 1);
    if (n > SPLINE_MAX_POINTS)
        n = SPLINE_MAX_POINTS;
    // One point would leave the curve at its start; two reach the end.
    if (n == 1)
        n = 2;
    return n;
}

int EvalSplinePoints(int n, const Point pts[4], Point* out) {
    if (n < 1)
        return 0;
    if (n > SPLINE_MAX_POINTS)
        n = SPLINE_MAX_POINTS;
    out[0] = pts[0];
    if (n == 1)
        return 1;
    const double e = 1.0 / (n - 1);
    const double e2 = e * e, e3 = e2 * e;
    // The two coordinates run the same recurrence.
    for (int axis = 0; axis < 2; ++axis) {
        auto c = [&](int i) { return static_cast<double>(axis == 0 ? pts[i].x : pts[i].y); };
        const double A = -c(0) + 3 * c(1) - 3 * c(2) + c(3);
        const double B = 3 * (c(0) - 2 * c(1) + c(2));
        const double K = c(1) - c(0);
        const double d3 = 6 * A * e3;
        double d2 = 2 * B * e2 - 6 * A * e3;
        double d1 = 3 * K * e + A * e3 - B * e2;
        double v = c(0) + 0.5;
        for (int i = 1; i < n; ++i) {
            d2 += d3;
            d1 += d2;
            v += d1;
            // Rounding to nearest needs floor: truncation would pull points
            // at negative coordinates toward zero.
            int p = static_cast<int>(std::floor(v));
            (axis == 0 ? out[i].x : out[i].y) = p;
        }
    }
    return n;
}
