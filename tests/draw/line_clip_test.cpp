#include "line_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(LineClipper, CaseTable) {
    struct Case {
        Rect rc;
        int in[4];
        int visible;
        int out[4];
    };
    const Rect r8 = {0, 0, 8, 8};
    const Case cases[] = {
        // Horizontal and vertical lines are cut to the rectangle and ordered.
        {r8, {-10, 5, 10, 5}, 1, {0, 5, 7, 5}},
        {r8, {10, 5, -10, 5}, 1, {0, 5, 7, 5}},
        {r8, {3, 20, 3, -4}, 1, {3, 0, 3, 7}},
        {r8, {3, 6, 3, 2}, 1, {3, 6, 3, 2}},  // inside: unchanged
        {r8, {8, -5, 8, 5}, 0, {8, -5, 8, 5}},  // right edge is exclusive
        {r8, {-1, 2, -1, 5}, 0, {-1, 2, -1, 5}},
        {r8, {2, 8, 6, 8}, 0, {2, 8, 6, 8}},   // bottom edge is exclusive
        {r8, {-9, 0, -1, 0}, 0, {-9, 0, -1, 0}},
        // Single points.
        {r8, {7, 7, 7, 7}, 1, {7, 7, 7, 7}},
        {r8, {8, 7, 8, 7}, 0, {8, 7, 8, 7}},
        // Sloped lines: the first and last pixels of the line inside.
        {r8, {1, 1, 6, 3}, 1, {1, 1, 6, 3}},
        {r8, {-4, -2, 12, 6}, 1, {0, 0, 7, 4}},
        // Ties round toward the end point, as the generator steps.
        {r8, {12, 6, -4, -2}, 1, {7, 3, 0, 0}},
        {r8, {-4, 10, 10, -4}, 1, {0, 6, 6, 0}},
        {r8, {0, 20, 3, -20}, 1, {1, 7, 2, 0}},
        // Outside on one side, or passing a corner by.
        {r8, {-5, -5, 20, -1}, 0, {-5, -5, 20, -1}},
        {r8, {-2, 1, 1, -2}, 0, {-2, 1, 1, -2}},
        {r8, {-3, 4, 4, -3}, 1, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        int p[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        int v = LineClipper(&c.rc, &p[0], &p[1], &p[2], &p[3]);
        EXPECT_EQ(v, c.visible) << c.in[0] << "," << c.in[1] << " -> " << c.in[2] << "," << c.in[3];
        EXPECT_EQ(std::vector<int>(p, p + 4), std::vector<int>(c.out, c.out + 4))
            << c.in[0] << "," << c.in[1] << " -> " << c.in[2] << "," << c.in[3];
    }
}

// The clipper agrees with the generator on every line: visible exactly when
// the line lights a pixel of the rectangle, and then the clipped points are
// the first and the last such pixel.
TEST(LineClipper, AgreesWithTheGenerator) {
    struct Collector {
        std::vector<std::pair<int, int>> px;
        static void H(void* c, int a, int b, int y) {
            for (int x = a; x <= b; ++x)
                static_cast<Collector*>(c)->px.push_back({x, y});
        }
        static void V(void* c, int x, int a, int b) {
            for (int y = a; y <= b; ++y)
                static_cast<Collector*>(c)->px.push_back({x, y});
        }
    };
    const Rect r = {-5, -4, 9, 7};
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        Collector c;
        LineRunSink sink = {&c, Collector::H, Collector::V};
        WalkLine(x0, y0, x1, y1, &r, LINE_DRAW_START, &sink);
        int a = x0, b = y0, e = x1, f = y1;
        int visible = LineClipper(&r, &a, &b, &e, &f);
        ASSERT_EQ(visible != 0, !c.px.empty()) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        if (!visible)
            continue;
        std::sort(c.px.begin(), c.px.end());
        EXPECT_TRUE(std::binary_search(c.px.begin(), c.px.end(), std::make_pair(a, b)));
        EXPECT_TRUE(std::binary_search(c.px.begin(), c.px.end(), std::make_pair(e, f)));
        EXPECT_TRUE(a >= r.left && a < r.right && b >= r.top && b < r.bottom);
        EXPECT_TRUE(e >= r.left && e < r.right && f >= r.top && f < r.bottom);
    }
}

}  // namespace
