// Shape generators: circles, ellipses, arcs and polygons (monotone and
// general) as golden pixel tables through the shape regions; the polygon
// choice rule; large shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shapes.h"
#include "support/region_picture.h"

namespace {

// Ties the clip region to a scope: its rectangles are given up in the destructor even when a
// failed ASSERT returns early. One Region may be passed to several Init calls in turn, each
// replacing the shape before it.
struct Region {
    Region() { InitClipRgn(&rgn, &g_DCClipRectHeap); }
    ~Region() { EmptyClipRgn(&rgn); }
    ClipRgn rgn;
};

// Collects single points into a picture whose top left cell stands for (x0, y0). With an origin of
// (-1, -1), the point (10, 5) lands in column 11 of row 6.
struct PointGrid {
    int x0, y0;
    Picture rows;
    static void Put(void* context, int x, int y) {
        auto* g = static_cast<PointGrid*>(context);
        int r = y - g->y0, c = x - g->x0;
        // Points outside the picture are dropped. The row test comes first, so rows[0] is not
        // touched when the picture has no rows.
        if (r >= 0 && r < int(g->rows.size()) && c >= 0 && c < int(g->rows[0].size())) g->rows[r][c] = '#';
    }
};

// Both ends are inclusive: {-1, 1, 0} stands for three pixels. Tests that do not fix the order of
// x1 and x2 use min and max.
struct Span {
    int x1, x2, y;
    bool operator==(const Span& o) const { return x1 == o.x1 && x2 == o.x2 && y == o.y; }
};
// The context must point to a std::vector<Span>, since the cast is unchecked. Spans are kept in
// the order they are emitted.
void Record(void* context, int x1, int x2, int y) { static_cast<std::vector<Span>*>(context)->push_back({x1, x2, y}); }

TEST(ShapeGenerators, CircleOfRadiusOneEmitsThreeSpansAndItsRegionHasFivePixels) {
    std::vector<Span> spans;
    CircleGenerator(&spans, 0, 0, 1, Record);
    // The order is part of the expectation: the rows at +1 and -1 come first and the centre row
    // last. Spans from a circle therefore do not arrive from top to bottom.
    EXPECT_EQ(spans, (std::vector<Span>{{0, 0, 1}, {0, 0, -1}, {-1, 1, 0}}));
    Region r;
    ASSERT_EQ(InitCircleRegion(&r.rgn, 0, 0, 1), 1);
    EXPECT_EQ(RegionPicture(r.rgn, -2, -2, 5, 5), (Picture{".....", "..#..", ".###.", "..#..", "....."}));
}

TEST(ShapeGenerators, GoldenCirclesAndEllipses) {
    Region r;
    // The picture is one pixel larger than the shape on each side, so a stray pixel beyond the
    // radius would show. The circle spans columns 1 to 9 of 0 to 10.
    ASSERT_EQ(InitCircleRegion(&r.rgn, 5, 5, 4), 1);
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 11, 11), (Picture{
        "...........",
        "....###....",
        "..#######..",
        "..#######..",
        ".#########.",
        ".#########.",
        ".#########.",
        "..#######..",
        "..#######..",
        "....###....",
        "...........",
    }));
    ASSERT_EQ(InitEllipseRegion(&r.rgn, 6, 3, 5, 2), 1);
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 13, 7), (Picture{
        ".............",
        ".....###.....",
        "..#########..",
        ".###########.",
        "..#########..",
        ".....###.....",
        ".............",
    }));
    ASSERT_EQ(InitEllipseRegion(&r.rgn, 3, 5, 2, 4), 1);
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 7, 11), (Picture{
        ".......",
        "...#...",
        "..###..",
        "..###..",
        ".#####.",
        ".#####.",
        ".#####.",
        "..###..",
        "..###..",
        "...#...",
        ".......",
    }));
}

TEST(ShapeGenerators, DegenerateRadiiGiveTheCentrePixelWithItsBounds) {
    Region r;
    // For a circle only rx is used. The cases cover a zero and a negative circle radius, and an
    // ellipse with either radius zero.
    struct Case { bool circle; int rx, ry; };
    for (Case c : {Case{true, 0, 0}, Case{true, -3, 0}, Case{false, 5, 0}, Case{false, 0, 5}}) {
        int ok = c.circle ? InitCircleRegion(&r.rgn, 7, 9, c.rx) : InitEllipseRegion(&r.rgn, 7, 9, c.rx, c.ry);
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(r.rgn.type, SIMPLEREGION);
        EXPECT_EQ(r.rgn.rcBound.left, 7);
        EXPECT_EQ(r.rgn.rcBound.top, 9);
        // The bounds exclude right and bottom, so 7..8 by 9..10 is the single pixel (7, 9).
        EXPECT_EQ(r.rgn.rcBound.right, 8);
        EXPECT_EQ(r.rgn.rcBound.bottom, 10);
    }
}

TEST(ShapeGenerators, GoldenArcs) {
    PointGrid quarter{-1, -1, Picture(12, std::string(12, '.'))};
    CircleArcGenerator(&quarter, 5, 5, 5, 0, 90 * 64, PointGrid::Put);
    // From (cx + r, cy) counter-clockwise to (cx, cy - r).
    EXPECT_EQ(quarter.rows, (Picture{
        "............",
        "......###...",
        ".........#..",
        "..........#.",
        "...........#",
        "...........#",
        "...........#",
        "............",
        "............",
        "............",
        "............",
        "............",
    }));
    PointGrid half{-1, -1, Picture(12, std::string(12, '.'))};
    // Starts at 45 degrees and sweeps 180, so it ends at 225: over the top and down the left side.
    CircleArcGenerator(&half, 5, 5, 5, 45 * 64, 180 * 64, PointGrid::Put);
    EXPECT_EQ(half.rows, (Picture{
        "............",
        "....#####...",
        "...#.....##.",
        "..#.........",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#..........",
        ".#..........",
        "..#.........",
        "...#........",
        "............",
    }));
    // A negative sweep draws the same arc.
    PointGrid back{-1, -1, Picture(12, std::string(12, '.'))};
    // Swaps the ends of the arc above: from 225 degrees, a sweep of -180 goes back to 45.
    CircleArcGenerator(&back, 5, 5, 5, 225 * 64, -180 * 64, PointGrid::Put);
    EXPECT_EQ(back.rows, half.rows);
}

TEST(ShapeGenerators, ArcsOfNoSweepAndOfAWholeTurnDrawTheStartPixelOnly) {
    // A whole turn ends at the angle where it began, so it is treated like no sweep. A caller who
    // wants a full circle cannot get it from the arc generator this way.
    for (int sweep : {0, 360 * 64}) {
        std::vector<std::pair<int, int>> pts;
        CircleArcGenerator(&pts, 0, 0, 10, 0, sweep, [](void* c, int x, int y) {
            static_cast<std::vector<std::pair<int, int>>*>(c)->push_back({x, y});
        });
        EXPECT_EQ(pts, (std::vector<std::pair<int, int>>{{10, 0}})) << sweep;
    }
}

TEST(ShapeGenerators, MonotoneRuleChoosesTheFiller) {
    Point tri[] = {{1, 0}, {9, 6}, {0, 8}};
    // The first point is repeated at the end. With all five points the outline is closed and
    // passes; with four it fails, although the shape is the same. The triangle passes without a
    // repeated point.
    Point closedQuad[] = {{4, 0}, {8, 4}, {4, 8}, {0, 4}, {4, 0}};
    Point bow[] = {{0, 0}, {8, 8}, {8, 0}, {0, 8}};
    // Closed, but its y values run 0, 5, 0, 5, 0, 9, 0. The outline turns vertically too often to
    // have one left and one right side.
    Point zigzag[] = {{0, 0}, {2, 5}, {4, 0}, {6, 5}, {8, 0}, {4, 9}, {0, 0}};
    EXPECT_EQ(PolygonIsMonotoneVertical(tri, 3), 1);
    EXPECT_EQ(PolygonIsMonotoneVertical(closedQuad, 5), 1);
    EXPECT_EQ(PolygonIsMonotoneVertical(closedQuad, 4), 0);  // not closed
    EXPECT_EQ(PolygonIsMonotoneVertical(bow, 4), 0);
    EXPECT_EQ(PolygonIsMonotoneVertical(zigzag, 7), 0);
}

TEST(ShapeGenerators, GoldenPolygons) {
    Region r;
    Point tri[] = {{1, 0}, {9, 6}, {0, 8}};
    // The lowest vertex is at y = 8, but the last filled row is 7: the bottom row of a polygon is
    // left out.
    ASSERT_EQ(InitPolygonRegion(&r.rgn, tri, 3), 1);  // monotone filler
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 11, 9), (Picture{
        ".#.........",
        "####.......",
        "#####......",
        "######.....",
        "########...",
        "#########..",
        "##########.",
        "#####......",
        "...........",
    }));
    Point bow[] = {{0, 0}, {8, 8}, {8, 0}, {0, 8}};
    // Crossings are sorted and filled in pairs. At row 1 the edges cross at x = 0, 1, 7 and 8,
    // giving 0..1 and 7..8 with a gap between. At row 4 they cross at 0, 4, 4 and 8, so the two
    // pairs meet and the row is full.
    ASSERT_EQ(InitPolygonRegion(&r.rgn, bow, 4), 1);  // general filler, even-odd pairs
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 10, 9), (Picture{
        "#.......#.",
        "##.....##.",
        "###...###.",
        "####.####.",
        "#########.",
        "####.####.",
        "###...###.",
        "##.....##.",
        "..........",
    }));
    // The same diamond through both fillers.
    Point diamond[] = {{4, 0}, {8, 4}, {4, 8}, {0, 4}, {4, 0}};
    const Picture golden{
        "....#.....",
        "...###....",
        "..#####...",
        ".#######..",
        "#########.",
        ".#######..",
        "..#####...",
        "...###....",
        "..........",
    };
    // Five points form a closed outline for the monotone filler, while four go to the general one.
    // Both must agree, so that repeating the first point does not change the picture.
    ASSERT_EQ(InitPolygonRegion(&r.rgn, diamond, 5), 1);
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 10, 9), golden);
    ASSERT_EQ(InitPolygonRegion(&r.rgn, diamond, 4), 1);
    EXPECT_EQ(RegionPicture(r.rgn, 0, 0, 10, 9), golden);
}

TEST(ShapeGenerators, HorizontalEdgesMakeNoEdgeRecords) {
    // A rectangle given as a general polygon: only its two vertical edges
    // fill; the horizontal ones add nothing.
    std::vector<Span> spans;
    Point rect[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
    // The edges run from y = 1 to y = 4 with the bottom row left out, which gives spans for rows
    // 1, 2 and 3.
    ASSERT_EQ(PolygonGenerator(&spans, rect, 4, Record), 1);
    // Must stop the test on a mismatch, because the loop below indexes three spans.
    ASSERT_EQ(spans.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spans[i].y, 1 + i);
}

TEST(ShapeGenerators, PolygonsWiderThanTheOldFixedPointRangeFill) {
    // 20000 pixels wide: 20000 << 18 overflows 32 bits.
    Point wide[] = {{0, 0}, {20000, 0}, {20000, 4}, {0, 4}};
    std::vector<Span> spans;
    ASSERT_EQ(PolygonGenerator(&spans, wide, 4, Record), 1);
    ASSERT_FALSE(spans.empty());
    for (const Span& s : spans) {
        // Only the extent matters here, not which end a filler reports first.
        EXPECT_EQ(std::min(s.x1, s.x2), 0);
        EXPECT_EQ(std::max(s.x1, s.x2), 20000);
    }
    // A slanted edge across 40000 columns in the monotone filler.
    Point tri[] = {{0, 0}, {40000, 100}, {0, 100}};
    spans.clear();
    // Called directly rather than through the polygon choice, so this filler's own arithmetic is
    // exercised.
    ASSERT_EQ(MonotoneVerticalPolygonGenerator(&spans, tri, 3, Record), 1);
    ASSERT_EQ(spans.size(), 100u);
    // The slanted edge moves 400 columns per row, so row 50 reaches 50 * 400 = 20000. Spans start
    // at y = 0, which makes the index equal to the row.
    EXPECT_EQ(std::max(spans[50].x1, spans[50].x2), 20000);
}

TEST(ShapeGenerators, LargeCircleRegionIsExact) {
    Region r;
    const int R = 3000;
    ASSERT_EQ(InitCircleRegion(&r.rgn, 0, 0, R), 1);
    EXPECT_EQ(r.rgn.rcBound.left, -R);
    // One more than the radius because the right bound is exclusive; the pixel at x = R itself is
    // inside, as the check on (R, 0) confirms.
    EXPECT_EQ(r.rgn.rcBound.right, R + 1);
    EXPECT_EQ(r.rgn.rcBound.top, -R);
    EXPECT_EQ(r.rgn.rcBound.bottom, R + 1);
    EXPECT_TRUE(mg_PtInRegion(&r.rgn, 0, 0));
    EXPECT_TRUE(mg_PtInRegion(&r.rgn, R, 0));
    EXPECT_FALSE(mg_PtInRegion(&r.rgn, R, R));
    // Rows come in order with one rectangle each.
    int rects = 0;
    // Each rectangle must end at or above the top of the next, so the list is ordered and no two
    // share a row.
    for (ClipRect* cr = r.rgn.head; cr; cr = cr->next, ++rects) {
        if (cr->next) {
            EXPECT_LE(cr->rc.bottom, cr->next->rc.top);
        }
    }
    // The circle has 2 * 3000 + 1 = 6001 rows. Fewer rectangles are allowed, since neighbouring
    // rows of equal width may share one.
    EXPECT_LE(rects, 2 * R + 1);
}

}  // namespace
