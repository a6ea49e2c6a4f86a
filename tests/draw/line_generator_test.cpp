#include "line_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

typedef std::pair<int, int> Px;  // (x, y)

// Collects the runs of a walk as pixels, and the run calls. Runs come in
// walk order but each runs low to high, so pixels are compared as sets.
struct Collector {
    std::vector<Px> pixels;
    int hruns = 0, vruns = 0;
    bool badRun = false;

    static void H(void* ctx, int x1, int x2, int y) {
        auto* c = static_cast<Collector*>(ctx);
        ++c->hruns;
        c->badRun |= x1 > x2;
        for (int x = x1; x <= x2; ++x)
            c->pixels.push_back({x, y});
    }
    static void V(void* ctx, int x, int y1, int y2) {
        auto* c = static_cast<Collector*>(ctx);
        ++c->vruns;
        c->badRun |= y1 > y2;
        for (int y = y1; y <= y2; ++y)
            c->pixels.push_back({x, y});
    }
    LineRunSink Sink() { return {this, H, V}; }
};

std::vector<Px> Walk(int x0, int y0, int x1, int y1, int flags = 0, const Rect* clip = nullptr) {
    Collector c;
    LineRunSink sink = c.Sink();
    long long n = WalkLine(x0, y0, x1, y1, clip, flags, &sink);
    EXPECT_EQ(n, static_cast<long long>(c.pixels.size()));
    EXPECT_FALSE(c.badRun);
    std::sort(c.pixels.begin(), c.pixels.end());
    return c.pixels;
}

// Pixels of the whole line by the step rule itself, start included.
std::vector<Px> Reference(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    std::vector<Px> out{{x0, y0}};
    int x = x0, y = y0;
    if (dx >= dy) {
        int e = dx / 2;
        while (x != x1) {
            x += sx;
            e += dy;
            if (e >= dx) {
                e -= dx;
                y += sy;
            }
            out.push_back({x, y});
        }
    } else {
        int e = dy / 2;
        while (y != y1) {
            y += sy;
            e += dx;
            if (e >= dy) {
                e -= dy;
                x += sx;
            }
            out.push_back({x, y});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LineGenerator, CaseTable) {
    struct Case {
        int x0, y0, x1, y1, flags;
        std::vector<Px> want;
    };
    const Case cases[] = {
        // x-major: one pixel per step, the start not drawn.
        {0, 0, 4, 2, 0, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 4, 2, LINE_DRAW_START, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // y-major.
        {0, 0, 2, 5, 0, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {0, 0, -2, -5, 0, {{0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}}},
        // Diagonal and axis lines.
        {0, 0, 3, -3, 0, {{1, -1}, {2, -2}, {3, -3}}},
        {0, 0, 3, 0, 0, {{1, 0}, {2, 0}, {3, 0}}},
        {5, 3, 5, 0, 0, {{5, 2}, {5, 1}, {5, 0}}},
        // A single point: only with its start.
        {7, 7, 7, 7, 0, {}},
        {7, 7, 7, 7, LINE_DRAW_START, {{7, 7}}},
    };
    for (Case c : cases) {
        std::sort(c.want.begin(), c.want.end());
        EXPECT_EQ(Walk(c.x0, c.y0, c.x1, c.y1, c.flags), c.want)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1 << " flags " << c.flags;
    }
}

TEST(LineGenerator, RunsFollowTheMajorAxis) {
    Collector c;
    LineRunSink sink = c.Sink();
    WalkLine(0, 0, 20, 3, nullptr, 0, &sink);
    EXPECT_EQ(c.vruns, 0);
    EXPECT_EQ(c.hruns, 4);  // one run per row 0..3
    Collector v;
    sink = v.Sink();
    WalkLine(0, 0, 3, -20, nullptr, 0, &sink);
    EXPECT_EQ(v.hruns, 0);
    EXPECT_EQ(v.vruns, 4);
}

// Every pixel of a line is sent once, so drawing it with XOR and again
// restores the background; the walk matches the step rule.
TEST(LineGenerator, EachPixelOnceAndMatchesSteps) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-40, 40);
    for (int i = 0; i < 2000; ++i) {
        int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        std::vector<Px> ref = Reference(x0, y0, x1, y1);
        std::vector<Px> got = Walk(x0, y0, x1, y1, LINE_DRAW_START);
        ASSERT_EQ(got, ref) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        std::map<Px, int> hits;
        for (const Px& p : got)
            ++hits[p];
        for (const auto& [p, n] : hits)
            ASSERT_EQ(n, 1);
    }
}

// Clipping one line against each rectangle of a region sends exactly the
// pixels of the whole line inside the region, each once: no gap and no
// double pixel where the line crosses from one rectangle into the next.
TEST(LineGenerator, ClippedPiecesJoinWithoutGapOrOverlap) {
    // A banded region: touching rectangles, and a hole between two of them.
    const std::vector<Rect> region = {
        {-30, -30, 5, -3}, {5, -30, 30, -3},
        {-30, -3, -2, 9}, {0, -3, 30, 9},  // columns -2 and -1 are a gap
        {-30, 9, 30, 30},
    };
    auto inRegion = [&](const Px& p) {
        for (const Rect& r : region)
            if (p.first >= r.left && p.first < r.right && p.second >= r.top && p.second < r.bottom)
                return true;
        return false;
    };
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-45, 45);
    for (int i = 0; i < 3000; ++i) {
        int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        std::map<Px, int> want;
        for (const Px& p : Reference(x0, y0, x1, y1))
            if (inRegion(p) && p != Px{x0, y0})
                want[p] = 1;
        std::map<Px, int> got;
        for (const Rect& r : region)
            for (const Px& p : Walk(x0, y0, x1, y1, 0, &r))
                ++got[p];
        ASSERT_EQ(got, want) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

// Far end points are not walked: the clipped part is found directly, and
// it is the part the step rule gives.
TEST(LineGenerator, FarEndPointsClipExactly) {
    const Rect clip = {0, 0, 16, 16};
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {-2000000000, -1000000000, 2000000000, 1000000001},
        {2000000000, 7, -2000000000, 9},
        {3, -2100000000, 11, 2100000000},
        {-2147483647, 2147483647, 2147483647, -2147483647},
    };
    for (const Case& c : cases) {
        std::vector<Px> got = Walk(c.x0, c.y0, c.x1, c.y1, 0, &clip);
        ASSERT_FALSE(got.empty()) << c.x0;
        EXPECT_LE(got.size(), 32u);
        // Each pixel sent is on the line: its minor coordinate is the one
        // the step rule gives at its major coordinate.
        long long adx = std::llabs(static_cast<long long>(c.x1) - c.x0);
        long long ady = std::llabs(static_cast<long long>(c.y1) - c.y0);
        for (const Px& p : got) {
            __int128 D = adx >= ady ? adx : ady, dd = adx >= ady ? ady : adx;
            long long k = adx >= ady ? std::llabs(static_cast<long long>(p.first) - c.x0)
                                     : std::llabs(static_cast<long long>(p.second) - c.y0);
            long long m = static_cast<long long>((D / 2 + k * dd) / D);
            long long minor = adx >= ady ? std::llabs(static_cast<long long>(p.second) - c.y0)
                                         : std::llabs(static_cast<long long>(p.first) - c.x0);
            EXPECT_EQ(minor, m) << p.first << "," << p.second;
        }
    }
    // A line that passes the rectangle by sends nothing.
    EXPECT_TRUE(Walk(-100, 0, 100, -30, 0, &clip).empty());
    const Rect empty = {5, 5, 5, 9};
    EXPECT_TRUE(Walk(0, 0, 10, 10, LINE_DRAW_START, &empty).empty());
}

}  // namespace
