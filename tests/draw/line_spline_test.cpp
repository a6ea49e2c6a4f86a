/*
 * Checks how a spline becomes pixels: SplineSegmentCount picks the number of points for four
 * control points, and EvalSplinePoints fills an array with that many. The results are compared
 * with the cubic Bezier formula worked out in doubles. The count comes first, and the array needs
 * room for SPLINE_MAX_POINTS.
 */
#include "line_gen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(LineSpline, SegmentCounts) {
    struct Case {
        Point pts[4];
        int n;
    };
    // The length is the sum of the three edges between control points, and the count is rounded
    // up: 6.57 gives 7. In the last row the edges add up to more than 32 bits hold, and the count
    // must still be 64.
    const Case cases[] = {
        {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0},           // nothing to draw
        {{{0, 0}, {0, 0}, {0, 0}, {1, 0}}, 2},           // one pixel long: still reaches the end
        {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 7},        // 1.2 * sqrt(30) = 6.57
        {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 21},  // 1.2 * sqrt(300) = 20.8
        // Edges far beyond 181 pixels count at their real length, up to the cap.
        {{{0, 0}, {400, 0}, {800, 0}, {1200, 0}}, 42},   // 1.2 * sqrt(1200) = 41.6
        {{{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}}, 64},
        {{{-2147483647, 0}, {2147483647, 0}, {0, 0}, {5, 5}}, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplineSegmentCount(c.pts), c.n) << c.pts[3].x << "," << c.pts[3].y;
}

TEST(LineSpline, PointsRunFromStartToEnd) {
    const Point curves[][4] = {
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
        {{-50, -7}, {-10, -90}, {30, 40}, {-3, -60}},  // negative coordinates round, not truncate
        {{10, 10}, {300, 10}, {10, 300}, {300, 300}},
        {{0, 0}, {0, 0}, {0, 0}, {1, 0}},
    };
    for (const auto& pts : curves) {
        int n = SplineSegmentCount(pts);
        // The parameter t below divides by n - 1, so a count under two must stop the test here.
        ASSERT_GE(n, 2);
        Point out[SPLINE_MAX_POINTS];
        ASSERT_EQ(EvalSplinePoints(n, pts, out), n);
        EXPECT_EQ(out[0].x, pts[0].x);
        EXPECT_EQ(out[0].y, pts[0].y);
        EXPECT_EQ(out[n - 1].x, pts[3].x);
        EXPECT_EQ(out[n - 1].y, pts[3].y);
        // Every point is the curve at its parameter, rounded to the nearest pixel.
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / (n - 1), s = 1 - t;
            double bx = s * s * s * pts[0].x + 3 * s * s * t * pts[1].x + 3 * s * t * t * pts[2].x + t * t * t * pts[3].x;
            double by = s * s * s * pts[0].y + 3 * s * s * t * pts[1].y + 3 * s * t * t * pts[2].y + t * t * t * pts[3].y;
            // Rounding to the nearest pixel is off by at most one half; cutting -7.6 to -7 would
            // miss by 0.6 and fail. The 1e-6 allows for floating-point error.
            EXPECT_NEAR(out[i].x, bx, 0.5 + 1e-6) << i;
            EXPECT_NEAR(out[i].y, by, 0.5 + 1e-6) << i;
        }
    }
}

TEST(LineSpline, DegenerateCounts) {
    const Point pts[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    Point out[SPLINE_MAX_POINTS];
    EXPECT_EQ(EvalSplinePoints(0, pts, out), 0);
    EXPECT_EQ(EvalSplinePoints(-3, pts, out), 0);
    EXPECT_EQ(EvalSplinePoints(1, pts, out), 1);
    EXPECT_EQ(out[0].x, 1);
    // The points are spread over the capped count, so the last one still lands on the end point.
    EXPECT_EQ(EvalSplinePoints(1000, pts, out), SPLINE_MAX_POINTS);
    EXPECT_EQ(out[SPLINE_MAX_POINTS - 1].x, 7);
}

}  // namespace
