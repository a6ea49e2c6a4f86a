/*
 * Exercises the banded rectangle regions: tests build them from rectangles, apply union,
 * intersection, subtraction, xor, offset and hit tests, and check the outcome. The references are
 * hand-written rectangle lists, a second route to the same region, a pixel grid and, where its
 * header is found, pixman. BandErrors is the shared structural check and returns an empty string
 * for a well-formed region. The fixture's regions take their rectangles from one block heap, so
 * they must be emptied before that heap is destroyed. Other tests leave out the heap to force
 * failures, or share the global one between two threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "clip_region.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
// The pixman comparison is compiled in as soon as the header is found, so the build must then link
// the library too. Without it the pixel comparison still runs.
#define HAVE_PIXMAN 1
#endif

// This operator and the one below stay outside the unnamed namespace so that argument-dependent
// lookup finds them from within std::vector's comparison and gtest's value printer.
static bool operator==(const Rect& a, const Rect& b) { return mg_EqualRect(&a, &b); }
static std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

using Rects = std::vector<Rect>;

// Follows the next links from the head, so a comparison of two results checks the order of the
// rectangles as well as their values.
Rects RectsOf(const ClipRgn& rgn) {
    Rects out;
    for (const ClipRect* cr = rgn.head; cr; cr = cr->next)
        out.push_back(cr->rc);
    return out;
}

// Everything a region promises: links, sorting, bands, no overlap, no
// touching spans in a band, no band that could merge with the one above,
// bounding rectangle and type.
std::string BandErrors(const ClipRgn& rgn) {
    std::ostringstream err;
    // Null for the first rectangle, whose back link must therefore be null. After the loop it is
    // the last rectangle, or still null for an empty region, and is what the tail must equal.
    const ClipRect* prev = nullptr;
    const ClipRect* band = nullptr;   // first rectangle of the current band
    const ClipRect* above = nullptr;  // first rectangle of the band above
    // Stays all zero if the list is empty, which makes a zero bound part of the rules for an empty
    // region.
    Rect bound = {0, 0, 0, 0};
    int count = 0;
    for (const ClipRect* cr = rgn.head; cr; prev = cr, cr = cr->next, count++) {
        const Rect& r = cr->rc;
        if (cr->prev != prev)
            err << "broken back link at " << r << "; ";
        // Right and bottom are exclusive, so equal edges already mean that the rectangle holds no
        // pixel.
        if (r.left >= r.right || r.top >= r.bottom)
            err << "empty rectangle " << r << "; ";
        if (count == 0) {
            bound = r;
        } else {
            // The top is taken from the first rectangle alone: bands run downwards, so no later
            // one may start higher, and one that does is reported as overlapping by the band
            // check.
            bound.left = std::min(bound.left, r.left);
            bound.right = std::max(bound.right, r.right);
            bound.bottom = std::max(bound.bottom, r.bottom);
        }
        // A change of top starts a new band. For the first rectangle band is null, and the test
        // stops before it reads prev.
        if (!band || r.top != band->rc.top) {
            // prev is the last rectangle of the band above, and its bottom stands for the whole
            // band because ragged bottoms are reported separately. A gap between bands is allowed.
            if (band && r.top < prev->rc.bottom)
                err << "band " << r << " overlaps the band above; ";
            above = band;
            band = cr;
            if (above) {
                // Would this new band merge with the one above?
                const ClipRect* a = above;
                const ClipRect* b = band;
                // Only bands that meet can merge: (0,0,10,10) above (0,10,10,20) should have been
                // stored as (0,0,10,20), while a second band starting at 11 must stay apart.
                bool same = above->rc.bottom == band->rc.top;
                // Steps through both bands in parallel. The upper one ends where the new band
                // begins, the new one where the top changes, so this reads ahead of the outer
                // loop.
                while (same && a != band && b && b->rc.top == band->rc.top) {
                    same = a->rc.left == b->rc.left && a->rc.right == b->rc.right;
                    a = a->next;
                    b = b->next;
                }
                // Both bands must run out together. If one has an extra span, the spans compared
                // so far may all match and yet the bands differ.
                if (same && a == band && (!b || b->rc.top != band->rc.top))
                    err << "uncoalesced band at " << band->rc << "; ";
            }
        } else {
            if (r.bottom != band->rc.bottom)
                err << "ragged band at " << r << "; ";
            // Equality counts as an error too: spans 0-4 and 4-8 in one band have to be stored as
            // a single span 0-8.
            if (r.left <= prev->rc.right)
                err << "overlapping or touching spans at " << r << "; ";
        }
    }
    if (rgn.tail != prev)
        err << "wrong tail; ";
    if (!(rgn.rcBound == bound))
        err << "bound " << rgn.rcBound << " should be " << bound << "; ";
    // Only the null type is tied to the count. A single rectangle may carry either of the other
    // types, because a band operation marks its result complex even when one rectangle is left.
    if ((count == 0) != (rgn.type == NULLREGION))
        err << "type " << int(rgn.type) << " with " << count << " rectangles; ";
    return err.str();
}

// Gives each test its own rectangle heap and a way to make regions on it, and releases both
// afterwards, also when an ASSERT ends the test early.
class ClipRegionTest : public ::testing::Test {
protected:
    // A small array so that the tests also run on overflow items.
    void SetUp() override { InitBlockDataHeap(&heap, sizeof(ClipRect), 16); }
    void TearDown() override {
        // The regions give up their rectangles first, while the heap these came from still exists.
        for (ClipRgn* r : made) {
            EmptyClipRgn(r);
            delete r;
        }
        DestroyBlockDataHeap(&heap);
    }

    // Adds the rectangles one at a time through AddClipRect, so overlapping or unordered input is
    // merged on the way. The region belongs to the made list: a test must not delete it without
    // also taking it off that list.
    ClipRgn* Make(std::initializer_list<Rect> rects = {}) {
        auto* r = new ClipRgn;
        InitClipRgn(r, &heap);
        for (const Rect& rc : rects)
            AddClipRect(r, &rc);
        made.push_back(r);
        return r;
    }

    // Shared by all regions of the test that Make created, so rectangles can move between them
    // through the heap.
    BlockDataHeap heap;
    // Owning pointers. Loops that free regions early have to clear this list, or TearDown would
    // delete them a second time.
    std::vector<ClipRgn*> made;
};

TEST_F(ClipRegionTest, SetAndAddBuildTypedRegions) {
    ClipRgn* r = Make();
    EXPECT_TRUE(IsEmptyClipRgn(r));
    // The first two lie apart on both axes, so they can neither join nor share a band. The third
    // has zero width but a valid height.
    const Rect a = {0, 0, 10, 10}, far = {20, 20, 30, 30}, flat = {5, 5, 5, 9};
    EXPECT_EQ(AddClipRect(r, &a), 1);
    EXPECT_EQ(r->type, SIMPLEREGION);
    EXPECT_EQ(RectsOf(*r), (Rects{a}));
    EXPECT_EQ(AddClipRect(r, &far), 1);
    EXPECT_EQ(r->type, COMPLEXREGION);
    EXPECT_EQ(RectsOf(*r), (Rects{a, far}));
    EXPECT_EQ(r->rcBound, (Rect{0, 0, 30, 30}));

    // Empty and reversed rectangles change nothing.
    const Rect reversed = {10, 10, 0, 0};
    // Setting an empty rectangle does not clear the region: the call returns 0 and the old
    // contents stay, as the check after these calls shows.
    EXPECT_EQ(SetClipRgn(r, &flat), 0);
    EXPECT_EQ(SetClipRgn(r, &reversed), 0);
    EXPECT_EQ(AddClipRect(r, &flat), 0);
    EXPECT_EQ(SubtractClipRect(r, &flat), 0);
    EXPECT_EQ(RectsOf(*r), (Rects{a, far}));

    EXPECT_EQ(SetClipRgn(r, &far), 1);
    EXPECT_EQ(r->type, SIMPLEREGION);
    EXPECT_EQ(RectsOf(*r), (Rects{far}));
    EXPECT_EQ(EmptyClipRgn(r), 0);
    EXPECT_EQ(r->rcBound, (Rect{0, 0, 0, 0}));
    // Emptying keeps the link to the heap, so the region can be filled again without another
    // InitClipRgn.
    EXPECT_EQ(r->heap, &heap);
}

// Rectangles that come below the region or to the right in its last band
// are appended in place; the region must be the one the general union
// builds (here from the same rectangles in the opposite order), rectangle
// for rectangle, with its bound and type.
TEST_F(ClipRegionTest, RectanglesAddedInOrderGiveTheUnionsRegion) {
    struct Case {
        const char* what;
        Rects rects;
    };
    // The last case shows why a merge must be reversible: (0,0,3,2) and (0,2,3,4) join into
    // (0,0,3,4), then (5,2,6,4) falls beside the lower half only, so the rectangle has to be split
    // at 2 again, giving three rectangles. In the fourth case the second row matches the first
    // only once its second span arrives.
    const Case cases[] = {
        {"tiles with gaps, row by row", {{0, 0, 4, 4}, {6, 0, 10, 4}, {0, 6, 4, 10}, {6, 6, 10, 10}}},
        {"touching tiles join in a row", {{0, 0, 4, 4}, {4, 0, 8, 4}, {8, 0, 9, 4}}},
        {"a rectangle growing down", {{0, 0, 4, 4}, {0, 4, 4, 6}, {0, 6, 4, 9}}},
        {"a row that comes to match the row above joins it",
         {{0, 0, 2, 3}, {5, 0, 7, 3}, {0, 3, 2, 5}, {5, 3, 7, 5}, {9, 5, 10, 6}}},
        {"a row that matches the row above but not touching", {{0, 0, 2, 3}, {5, 0, 7, 3}, {0, 4, 2, 5}, {5, 4, 7, 5}}},
        {"a row below a wider band", {{0, 0, 2, 2}, {4, 0, 6, 2}, {0, 2, 6, 3}}},
        {"a row joining the row above, then growing past it", {{0, 0, 3, 2}, {0, 2, 3, 4}, {5, 2, 6, 4}}},
    };
    for (const Case& c : cases) {
        ClipRgn* forward = Make();
        ClipRgn* backward = Make();
        for (const Rect& rc : c.rects) EXPECT_EQ(AddClipRect(forward, &rc), 1) << c.what;
        // In reverse, the later rectangles come above or to the left of what is there, so they
        // cannot simply be appended at the tail.
        for (auto it = c.rects.rbegin(); it != c.rects.rend(); ++it) AddClipRect(backward, &*it);
        EXPECT_EQ(BandErrors(*forward), "") << c.what;
        EXPECT_EQ(RectsOf(*forward), RectsOf(*backward)) << c.what;
        EXPECT_EQ(forward->rcBound, backward->rcBound) << c.what;
        EXPECT_EQ(forward->type, backward->type) << c.what;
    }
}

// Rectangles in any order (above, between and across the bands there
// already) give the region of the general band walk, rectangle for
// rectangle, with its bound and type.
TEST_F(ClipRegionTest, RectanglesAddedOutOfOrderGiveTheUnionsRegion) {
    // A fixed seed makes a failing iteration come up again on the next run with the same standard
    // library.
    std::mt19937 rng(20261213);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    ClipRgn* added = Make();
    ClipRgn* walked = Make();
    ClipRgn* one = Make();
    for (int iter = 0; iter < 2000; iter++) {
        EmptyClipRgn(added);
        EmptyClipRgn(walked);
        const int n = coord(1, 12);
        for (int i = 0; i < n; i++) {
            const int l = coord(0, 30), t = coord(0, 30);
            // Right and bottom are drawn from at least one past left and top, so the rectangle is
            // never empty and the add below must return 1. The braces also fix the order of the
            // draws, left to right.
            const Rect rc{l, t, coord(l + 1, 32), coord(t + 1, 32)};
            EXPECT_EQ(AddClipRect(added, &rc), 1);
            SetClipRgn(one, &rc);
            // The reference gets the same rectangle as a region of its own, through the two-region
            // union with the destination as first operand.
            UnionRegion(walked, walked, one);
            // Asserts rather than expects, since each step builds on the previous one and a first
            // mismatch would be repeated by all that follow.
            ASSERT_EQ(BandErrors(*added), "") << "iteration " << iter << " step " << i << " adding " << rc;
            ASSERT_EQ(RectsOf(*added), RectsOf(*walked)) << "iteration " << iter << " step " << i << " adding " << rc;
            ASSERT_EQ(added->rcBound, walked->rcBound) << "iteration " << iter;
            ASSERT_EQ(added->type, walked->type) << "iteration " << iter;
        }
    }
}

// Each case lists the exact rectangles, not just the area. In "overlapping" the edges 0, 5, 10 and
// 15 cut the height into three bands, and in the middle one the spans 0-10 and 5-15 join into
// 0-15. In "hole filled" all three bands end up as 0-10, so they must merge into one rectangle.
TEST_F(ClipRegionTest, BandOperationCases) {
    enum Op { Union, Intersect, Subtract, Xor };
    struct Case {
        const char* name;
        Op op;
        std::initializer_list<Rect> a, b;
        Rects expected;
    } cases[] = {
        {"side by side joins", Union, {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"stacked coalesce", Union, {{0, 0, 10, 10}}, {{0, 10, 10, 20}}, {{0, 0, 10, 20}}},
        {"overlapping", Union, {{0, 0, 10, 10}}, {{5, 5, 15, 15}},
         {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        {"disjoint bands", Union, {{0, 0, 5, 5}}, {{0, 20, 5, 25}}, {{0, 0, 5, 5}, {0, 20, 5, 25}}},
        {"two spans in a band", Union, {{0, 0, 5, 10}}, {{8, 0, 12, 10}},
         {{0, 0, 5, 10}, {8, 0, 12, 10}}},
        {"bridge two spans", Union, {{0, 0, 5, 10}, {8, 0, 12, 10}}, {{4, 0, 9, 10}},
         {{0, 0, 12, 10}}},
        {"hole filled", Union, {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}},
         {{3, 3, 7, 7}}, {{0, 0, 10, 10}}},
        {"covered", Intersect, {{0, 0, 10, 10}}, {{3, 3, 7, 7}}, {{3, 3, 7, 7}}},
        {"corner", Intersect, {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, {{5, 5, 10, 10}}},
        {"disjoint", Intersect, {{0, 0, 10, 10}}, {{20, 20, 30, 30}}, {}},
        {"touching only", Intersect, {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, {}},
        {"spans", Intersect, {{0, 0, 4, 10}, {6, 0, 10, 10}}, {{2, 2, 8, 8}},
         {{2, 2, 4, 8}, {6, 2, 8, 8}}},
        {"hole", Subtract, {{0, 0, 10, 10}}, {{3, 3, 7, 7}},
         {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}}},
        {"everything", Subtract, {{0, 0, 10, 10}}, {{-5, -5, 20, 20}}, {}},
        {"right half", Subtract, {{0, 0, 10, 10}}, {{5, -5, 20, 20}}, {{0, 0, 5, 10}}},
        {"slice", Subtract, {{0, 0, 10, 10}}, {{-1, 4, 11, 6}}, {{0, 0, 10, 4}, {0, 6, 10, 10}}},
        {"touching", Subtract, {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, {{0, 0, 10, 10}}},
        {"two cuts in a band", Subtract, {{0, 0, 20, 10}}, {{2, 0, 4, 10}, {8, 0, 10, 10}},
         {{0, 0, 2, 10}, {4, 0, 8, 10}, {10, 0, 20, 10}}},
        {"overlap", Xor, {{0, 0, 10, 10}}, {{5, 0, 15, 10}}, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
        {"same", Xor, {{0, 0, 10, 10}, {20, 0, 30, 5}}, {{0, 0, 10, 10}, {20, 0, 30, 5}}, {}},
    };
    for (const Case& c : cases) {
        ClipRgn* a = Make(c.a);
        ClipRgn* b = Make(c.b);
        ClipRgn* dst = Make({{100, 100, 110, 110}});  // old contents must go
        switch (c.op) {
            case Union: UnionRegion(dst, a, b); break;
            case Intersect: ClipRgnIntersect(dst, a, b); break;
            case Subtract: SubtractRegion(dst, a, b); break;
            case Xor: XorRegion(dst, a, b); break;
        }
        // Compared before the in-place round below, which overwrites the first operand and so has
        // to come last.
        EXPECT_EQ(RectsOf(*dst), c.expected) << c.name;
        EXPECT_EQ(BandErrors(*dst), "") << c.name;
        // In place, into the first operand.
        switch (c.op) {
            case Union: UnionRegion(a, a, b); break;
            case Intersect: ClipRgnIntersect(a, a, b); break;
            case Subtract: SubtractRegion(a, a, b); break;
            case Xor: XorRegion(a, a, b); break;
        }
        // With the destination also a source, the operation must not lose rectangles that it still
        // has to read.
        EXPECT_EQ(RectsOf(*a), c.expected) << c.name << " in place";
    }
}

TEST_F(ClipRegionTest, ResultsAndShortcuts) {
    ClipRgn* a = Make({{0, 0, 10, 10}});
    ClipRgn* b = Make({{20, 20, 30, 30}});
    ClipRgn* dst = Make({{1, 1, 2, 2}});
    // An empty intersection returns 0, so the result alone does not tell it from a failure.
    EXPECT_EQ(ClipRgnIntersect(dst, a, b), 0);
    EXPECT_TRUE(IsEmptyClipRgn(dst));
    EXPECT_EQ(dst->type, NULLREGION);

    // A band operation never yields a simple region; copies keep the type.
    ClipRgn* half = Make({{0, 0, 10, 10}});
    const Rect right = {5, 0, 10, 10};
    EXPECT_EQ(SubtractClipRect(half, &right), 1);
    EXPECT_EQ(half->type, COMPLEXREGION);
    EXPECT_EQ(RectsOf(*half), (Rects{{0, 0, 5, 10}}));
    EXPECT_EQ(ClipRgnCopy(dst, a), 1);
    EXPECT_EQ(dst->type, SIMPLEREGION);
    // Copying a region onto itself is reported as 0, unlike a real copy.
    EXPECT_EQ(ClipRgnCopy(dst, dst), 0);

    // A single rectangle covering the other operand is copied as it is.
    ClipRgn* inside = Make({{2, 2, 4, 4}, {6, 6, 8, 8}});
    EXPECT_EQ(UnionRegion(dst, a, inside), 1);
    EXPECT_EQ(dst->type, SIMPLEREGION);
    EXPECT_EQ(RectsOf(*dst), (Rects{{0, 0, 10, 10}}));

    // Subtracting a rectangle that only touches the bound is a no-op.
    ClipRgn* two = Make({{0, 0, 10, 10}, {0, 20, 10, 30}});
    const Rect touching = {10, 0, 20, 30};
    const Rect away = {50, 50, 60, 60};
    // A rectangle that shares an edge with the bound gives 1 although nothing is cut, while one
    // clear of the bound gives 0 below. Callers cannot read the result as "something changed".
    EXPECT_EQ(SubtractClipRect(two, &touching), 1);
    EXPECT_EQ(RectsOf(*two), (Rects{{0, 0, 10, 10}, {0, 20, 10, 30}}));
    EXPECT_EQ(SubtractClipRect(two, &away), 0);

    // Intersecting with an empty rectangle empties the region.
    const Rect flat = {0, 0, 0, 10}, cut = {5, 5, 25, 25};
    // Clips both bands: (0,0,10,10) becomes (5,5,10,10) and (0,20,10,30) becomes (5,20,10,25).
    EXPECT_EQ(mg_IntersectClipRect(two, &cut), 1);
    EXPECT_EQ(RectsOf(*two), (Rects{{5, 5, 10, 10}, {5, 20, 10, 25}}));
    // Returns 1 even though the region ends up empty, where ClipRgnIntersect above returned 0 for
    // an empty result.
    EXPECT_EQ(mg_IntersectClipRect(two, &flat), 1);
    EXPECT_TRUE(IsEmptyClipRgn(two));
}

TEST_F(ClipRegionTest, OffsetAndHitTests) {
    ClipRgn* empty = Make();
    // The bound of an empty region has to stay zero and not move with the offset, since the other
    // checks take a zero bound as part of being empty.
    OffsetRegion(empty, 5, 7);
    EXPECT_EQ(empty->rcBound, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(mg_PtInRegion(empty, 0, 0), 0);
    const Rect any = {-100, -100, 100, 100};
    EXPECT_EQ(mg_RectInRegion(empty, &any), 0);

    ClipRgn* r = Make({{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 10, 30}});
    // Leaves the spans 5-15 and 25-35 in the band from -5 to 5, and 5-15 in the band from 15 to
    // 25. The tables below use these moved coordinates.
    OffsetRegion(r, 5, -5);
    EXPECT_EQ(r->rcBound, (Rect{5, -5, 35, 25}));
    EXPECT_EQ(BandErrors(*r), "");
    // Left and top edges are inside, right and bottom edges outside: (14,4) is the last pixel of
    // the first rectangle and (15,0) is just past it. (10,10) lies within the bound but between
    // the bands, so testing the bound alone would not do.
    struct Point3 {
        int x, y, in;
    } points[] = {
        {5, -5, 1},  {14, 4, 1},  {15, 0, 0},  {25, 0, 1},  {35, 0, 0},
        {5, 5, 0},   {10, 10, 0}, {5, 15, 1},  {5, 25, 0},  {4, 0, 0},
    };
    for (const Point3& p : points)
        EXPECT_EQ(mg_PtInRegion(r, p.x, p.y), p.in) << p.x << "," << p.y;
    // A hit needs at least one shared pixel. (14,4,26,6) reaches the upper band only in row 4, at
    // columns 14 and 25, and still counts.
    struct RectCase {
        Rect rc;
        int in;
    } rects[] = {
        {{15, -5, 25, 5}, 0},   // the gap between two spans
        {{14, 4, 26, 6}, 1},    // spans both
        {{0, 5, 40, 15}, 0},    // the gap between two bands
        {{35, -5, 40, 25}, 0},  // only touches the bound
        {{9, 24, 11, 26}, 1},
    };
    for (const RectCase& c : rects)
        EXPECT_EQ(mg_RectInRegion(r, &c.rc), c.in) << c.rc;
}

TEST_F(ClipRegionTest, RunningOutOfRectanglesFailsCleanly) {
    // A region without a heap cannot take a rectangle.
    ClipRgn orphan;
    InitClipRgn(&orphan, nullptr);
    const Rect rc = {0, 0, 10, 10};
    EXPECT_EQ(SetClipRgn(&orphan, &rc), 0);
    EXPECT_TRUE(IsEmptyClipRgn(&orphan));
    ClipRgn* a = Make({{0, 0, 10, 10}});
    ClipRgn* b = Make({{5, 5, 15, 15}});
    // The union of the two overlapping squares needs three rectangles and the region can get none,
    // so it must end empty with a zero bound, not with a partial result.
    EXPECT_EQ(UnionRegion(&orphan, a, b), 0);
    EXPECT_TRUE(IsEmptyClipRgn(&orphan));
    EXPECT_EQ(orphan.rcBound, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(ClipRgnCopy(&orphan, a), 0);
    EXPECT_TRUE(IsEmptyClipRgn(&orphan));
}

// A region without a heap that holds three spare rectangles: a band
// operation whose result needs a fourth runs out part-way through its walk
// and leaves the region empty; one that needs three succeeds.
TEST_F(ClipRegionTest, RunningOutPartWayThroughAWalkFailsCleanly) {
    ClipRgn* three = Make({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}});
    ClipRgn* bar = Make({{5, 5, 45, 15}});
    ClipRgn* bars = Make({{5, 5, 45, 15}, {47, 5, 49, 15}});
    struct Case {
        const char* name;
        // The three operations share this signature, so one loop can drive them all.
        int (*op)(ClipRgn*, const ClipRgn*, const ClipRgn*);
        const ClipRgn* a;
        const ClipRgn* b;
        Rects want;  // empty: more than three rectangles, so the operation fails
    };
    // The union needs three rectangles for rows 0-5 and a fourth for the span 0-50 in rows 5-10.
    // The subtraction also uses up three in its first band. The failing intersection has a single
    // band with four spans: 5-10, 20-30, 40-45 and 47-49.
    const Case cases[] = {
        {"union", UnionRegion, three, bar, {}},
        {"intersection", ClipRgnIntersect, three, bars, {}},
        {"subtraction", SubtractRegion, three, bar, {}},
        {"intersection of three", ClipRgnIntersect, three, bar, {{5, 5, 10, 10}, {20, 5, 30, 10}, {40, 5, 45, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because the operation takes them into its list. They live on
        // the stack and there is no heap to return them to, so the region is just dropped at the
        // end of the pass.
        ClipRect spares[3];
        spares[0].next = &spares[1];
        spares[1].next = &spares[2];
        spares[2].next = nullptr;
        ClipRgn bare;
        InitClipRgn(&bare, nullptr);
        // With a null heap this chain is the region's only source of rectangles. Its length is set
        // by the null link at the third.
        bare.spare = &spares[0];
        const int result = c.op(&bare, c.a, c.b);
        EXPECT_EQ(RectsOf(bare), c.want);
        EXPECT_EQ(BandErrors(bare), "");
        if (c.want.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(bare.type, NULLREGION);
            EXPECT_EQ(bare.rcBound, (Rect{0, 0, 0, 0}));
        } else {
            EXPECT_EQ(result, 1);
        }
    }
}

TEST(ClipRegionRecord, CreateAndDestroyOnTheDcHeap) {
    ClipRgn* r = CreateClipRgn();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->heap, &g_DCClipRectHeap);
    for (int i = 0; i < 300; i++) {  // beyond the heap's array
        // Each rectangle is one row high and three columns right of the last: (0,0,2,1), (3,1,5,2)
        // and so on. The bands touch but their spans differ, so none merge and all 300 must
        // remain.
        const Rect rc = {i * 3, i, i * 3 + 2, i + 1};
        AddClipRect(r, &rc);
    }
    EXPECT_EQ(RectsOf(*r).size(), 300u);
    EXPECT_EQ(BandErrors(*r), "");
    DestroyClipRgn(r);
    // A null region must be accepted.
    DestroyClipRgn(nullptr);
}

TEST(ClipRegionThreads, TwoThreadsShareTheDcHeap) {
    // Each thread owns its regions; only the rectangle heap is shared.
    auto worker = [](int offset, int* errors) {
        ClipRgn* r = CreateClipRgn();
        for (int round = 0; round < 300; round++) {
            const Rect screen = {0, 0, 1920, 1080};
            SetClipRgn(r, &screen);
            for (int i = 0; i < 12; i++) {
                // Twelve overlapping windows step down to the right, which splits the screen into
                // many bands and keeps both threads taking and returning rectangles on the shared
                // heap.
                const Rect w = {offset + 40 * i, 30 * i, offset + 40 * i + 300, 30 * i + 200};
                SubtractClipRect(r, &w);
            }
            // The point just inside the first window must be cut out, and the bottom right pixel
            // of the screen, which no window reaches, must still be there.
            if (!BandErrors(*r).empty() || mg_PtInRegion(r, offset + 1, 1) ||
                !mg_PtInRegion(r, 1919, 1079))
                (*errors)++;
        }
        DestroyClipRgn(r);
    };
    // One counter per thread, read only after both joins, so plain integers are enough.
    int errors_a = 0, errors_b = 0;
    std::thread a(worker, 0, &errors_a);
    std::thread b(worker, 500, &errors_b);
    a.join();
    b.join();
    EXPECT_EQ(errors_a, 0);
    EXPECT_EQ(errors_b, 0);
}

// ---- random regions against a pixel oracle and pixman ---------------------

constexpr int kGrid = 48;

using Pixels = std::vector<bool>;

// Writes row by row without a range check, so the coordinates must lie within 0 to kGrid. The
// random rectangles end at kGrid - 1 at most, and no operation reaches beyond its operands.
Pixels Raster(const ClipRgn& rgn) {
    Pixels px(kGrid * kGrid, false);
    for (const ClipRect* cr = rgn.head; cr; cr = cr->next)
        for (int y = cr->rc.top; y < cr->rc.bottom; y++)
            for (int x = cr->rc.left; x < cr->rc.right; x++)
                px[y * kGrid + x] = true;
    return px;
}

#ifdef HAVE_PIXMAN
// pixman boxes also exclude their right and bottom edges, so the same loops apply. The array
// belongs to the region and is not freed here.
Pixels Raster(pixman_region32_t* rgn) {
    Pixels px(kGrid * kGrid, false);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(rgn, &n);
    for (int i = 0; i < n; i++)
        for (int y = boxes[i].y1; y < boxes[i].y2; y++)
            for (int x = boxes[i].x1; x < boxes[i].x2; x++)
                px[y * kGrid + x] = true;
    return px;
}
#endif

TEST_F(ClipRegionTest, RandomRegionsAgreeWithPixelsAndPixman) {
    std::mt19937 rng(20261212);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A region as a sequence of added and cut rectangles, replayed on both
    // implementations.
    struct Step {
        Rect rc;
        bool cut;
    };
    auto random_steps = [&] {
        std::vector<Step> steps;
        // Zero steps are possible, so empty operands are covered as well.
        const int n = coord(0, 6);
        for (int i = 0; i < n; i++) {
            const int l = coord(0, kGrid - 2), t = coord(0, kGrid - 2);
            // About one step in four after the first is a cut. The first never is, since there
            // would be nothing to cut from.
            steps.push_back({{l, t, coord(l + 1, kGrid - 1), coord(t + 1, kGrid - 1)},
                             i > 0 && coord(0, 3) == 0});
        }
        return steps;
    };
    auto build = [&](const std::vector<Step>& steps) {
        ClipRgn* r = Make();
        for (const Step& s : steps)
            s.cut ? SubtractClipRect(r, &s.rc) : AddClipRect(r, &s.rc);
        return r;
    };
    const char* names[] = {"intersect", "union", "subtract", "xor"};

    for (int iter = 0; iter < 3000; iter++) {
        const auto sa = random_steps(), sb = random_steps();
        ClipRgn* a = build(sa);
        ClipRgn* b = build(sb);
        ASSERT_EQ(BandErrors(*a), "");
        // The pixels come from the finished regions, so this comparison tests only the four
        // operations. Replaying the steps in pixman below also tests how the operands were built.
        const Pixels pa = Raster(*a), pb = Raster(*b);
        for (int op = 0; op < 4; op++) {
            ClipRgn* dst = Make();
            switch (op) {
                case 0: ClipRgnIntersect(dst, a, b); break;
                case 1: UnionRegion(dst, a, b); break;
                case 2: SubtractRegion(dst, a, b); break;
                case 3: XorRegion(dst, a, b); break;
            }
            ASSERT_EQ(BandErrors(*dst), "") << names[op] << " iteration " << iter;
            Pixels expected(kGrid * kGrid);
            for (size_t i = 0; i < expected.size(); i++) {
                const bool x = pa[i], y = pb[i];
                expected[i] = op == 0 ? (x && y) : op == 1 ? (x || y) : op == 2 ? (x && !y) : (x != y);
            }
            ASSERT_EQ(Raster(*dst), expected) << names[op] << " iteration " << iter;
#ifdef HAVE_PIXMAN
            pixman_region32_t pr[2], out;
            const std::vector<Step>* steps[2] = {&sa, &sb};
            for (int k = 0; k < 2; k++) {
                pixman_region32_init(&pr[k]);
                for (const Step& s : *steps[k]) {
                    pixman_region32_t one;
                    // pixman takes a width and a height, not a right and bottom edge. Both are at
                    // least 1 by construction, so the unsigned conversion cannot wrap.
                    pixman_region32_init_rect(&one, s.rc.left, s.rc.top,
                                              unsigned(s.rc.right - s.rc.left),
                                              unsigned(s.rc.bottom - s.rc.top));
                    if (s.cut)
                        pixman_region32_subtract(&pr[k], &pr[k], &one);
                    else
                        pixman_region32_union(&pr[k], &pr[k], &one);
                    pixman_region32_fini(&one);
                }
            }
            pixman_region32_init(&out);
            switch (op) {
                case 0: pixman_region32_intersect(&out, &pr[0], &pr[1]); break;
                case 1: pixman_region32_union(&out, &pr[0], &pr[1]); break;
                case 2: pixman_region32_subtract(&out, &pr[0], &pr[1]); break;
                case 3: {
                    // Xor is put together from the two one-sided differences, which share no
                    // pixel.
                    pixman_region32_t ab, ba;
                    pixman_region32_init(&ab);
                    pixman_region32_init(&ba);
                    pixman_region32_subtract(&ab, &pr[0], &pr[1]);
                    pixman_region32_subtract(&ba, &pr[1], &pr[0]);
                    pixman_region32_union(&out, &ab, &ba);
                    pixman_region32_fini(&ab);
                    pixman_region32_fini(&ba);
                    break;
                }
            }
            // Does not return on a mismatch, so the pixman regions are still released below.
            EXPECT_EQ(Raster(&out), Raster(*dst)) << names[op] << " iteration " << iter;
            if (pixman_region32_not_empty(&out)) {
                const pixman_box32_t* e = pixman_region32_extents(&out);
                EXPECT_EQ(dst->rcBound, (Rect{e->x1, e->y1, e->x2, e->y2}))
                    << names[op] << " iteration " << iter;
                int n = 0;
                pixman_region32_rectangles(&out, &n);
                // Equal pixels could still be divided differently. Both sides keep maximal spans
                // and merge equal bands, so the number of rectangles has to agree too.
                EXPECT_EQ(int(RectsOf(*dst).size()), n) << names[op] << " iteration " << iter;
            } else {
                EXPECT_EQ(dst->rcBound, (Rect{0, 0, 0, 0}));
            }
            pixman_region32_fini(&out);
            pixman_region32_fini(&pr[0]);
            pixman_region32_fini(&pr[1]);
#endif
        }
        // Drop this round's regions so the heap stays small.
        for (ClipRgn* r : made) {
            EmptyClipRgn(r);
            delete r;
        }
        // The pointers are dangling now and TearDown would otherwise delete them again.
        made.clear();
    }
}

// ---- rectangle cuts in place against the general subtraction ------------

class ClipRectCutTest : public ClipRegionTest {
protected:
    // Cuts rc out of rgn with SubtractClipRect and out of a copy with the
    // general subtraction: the two must agree rectangle for rectangle, in
    // bound, type and result.
    void CutAndCompare(ClipRgn* rgn, const Rect& rc, const std::string& what) {
        // The copy is taken before the cut, so both routes start from the same rectangles, bound
        // and type.
        ClipRgn* general = Make();
        ClipRgnCopy(general, rgn);
        ClipRgn* one = Make({rc});
        // Has to be worked out before the cut, which may shrink the bound.
        const bool touches = DoesIntersect(&rgn->rcBound, &rc);
        const int result = SubtractClipRect(rgn, &rc);
        const int general_result = SubtractRegion(general, general, one);
        // SubtractClipRect returns 0 when the rectangle misses the bound, whatever the general
        // subtraction says, so the results are only compared when the two meet.
        EXPECT_EQ(result, touches ? general_result : 0) << what;
        EXPECT_EQ(RectsOf(*rgn), RectsOf(*general)) << what;
        EXPECT_EQ(rgn->rcBound, general->rcBound) << what;
        EXPECT_EQ(int(rgn->type), int(general->type)) << what;
        EXPECT_EQ(BandErrors(*rgn), "") << what;
    }
};

TEST_F(ClipRectCutTest, CutCasesMatchTheGeneralSubtraction) {
    using Region = std::initializer_list<Rect>;
    // Region is just a view of an array. Case copies the view and not the rectangles, so these
    // named lists have to outlive the table.
    const Region one = {{0, 0, 10, 10}};
    // A 10 by 10 square with a hole from 3 to 7. Cutting (3,0,7,3) leaves the top band with spans
    // 0-3 and 7-10, equal to the band below, so both become (0,0,3,7) and (7,0,10,7).
    const Region frame = {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}};
    const Region stairs = {{0, 0, 6, 4}, {2, 4, 8, 8}, {4, 8, 10, 12}};
    // Cutting (4,2,8,10) narrows the middle band to 0-4, the same as its neighbours, so a cut in
    // place must merge in both directions and leave only (0,0,4,12).
    const Region waist = {{0, 0, 4, 4}, {0, 4, 8, 8}, {0, 8, 4, 12}};
    const Region spans = {{0, 0, 2, 6}, {4, 0, 6, 6}, {8, 0, 10, 6}, {12, 0, 14, 6}};
    const Region gap = {{0, 0, 10, 4}, {0, 8, 10, 12}};
    struct Case {
        const char* what;
        Region region;
        Rect cut;
    } cases[] = {
        {"hole in a single rectangle", one, {3, 3, 7, 7}},
        {"notch from the top", one, {3, -2, 7, 4}},
        {"corner", one, {5, 5, 15, 15}},
        {"top slice", one, {-1, -1, 11, 4}},
        {"bottom slice", one, {-1, 6, 11, 11}},
        {"left strip moves the bound", one, {-5, -5, 2, 20}},
        {"right strip moves the bound", one, {8, -5, 20, 20}},
        {"exactly the region", one, {0, 0, 10, 10}},
        {"covering everything", one, {-1, -1, 11, 11}},
        {"touching the right edge", one, {10, 0, 20, 10}},
        {"touching the top edge", one, {0, -5, 10, 0}},
        {"far away", one, {20, 20, 30, 30}},
        {"inside the hole", frame, {4, 4, 6, 6}},
        {"top band joins the band below", frame, {3, 0, 7, 3}},
        {"bottom band joins the band above", frame, {3, 7, 7, 10}},
        {"three bands become two columns", frame, {3, 0, 7, 10}},
        {"left column across every band", frame, {0, 0, 3, 10}},
        {"across a band edge", frame, {0, 2, 10, 5}},
        {"exactly the middle band", frame, {0, 3, 10, 7}},
        {"one rectangle of the middle band", frame, {0, 3, 3, 7}},
        {"through three bands", stairs, {3, 2, 5, 10}},
        {"the first band", stairs, {0, 0, 10, 4}},
        {"ending inside the last band", stairs, {0, 6, 5, 9}},
        {"waist cut joins above and below", waist, {4, 2, 8, 10}},
        {"over several spans", spans, {1, 2, 13, 4}},
        {"between two spans", spans, {2, 0, 4, 6}},
        {"the first span", spans, {-1, -1, 3, 7}},
        {"the last span", spans, {11, -1, 20, 7}},
        {"the gap between bands", gap, {0, 4, 10, 8}},
        {"across the gap", gap, {2, 2, 8, 10}},
        {"the first band whole", gap, {-1, -1, 11, 4}},
        {"the last band whole", gap, {-1, 8, 11, 13}},
    };
    for (const Case& c : cases)
        CutAndCompare(Make(c.region), c.cut, c.what);
}

TEST_F(ClipRectCutTest, RandomCutSequencesMatchTheGeneralSubtraction) {
    std::mt19937 rng(20260311);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Small coordinates so that edges often meet.
    auto random_rect = [&](int lo, int hi) {
        const int l = coord(lo, hi - 1), t = coord(lo, hi - 1);
        return Rect{l, t, coord(l + 1, hi), coord(t + 1, hi)};
    };
    // CutAndCompare uses EXPECT and returns normally on a mismatch, so the loop itself checks for
    // failure and stops after the first bad iteration.
    for (int iter = 0; iter < 2000 && !HasFailure(); iter++) {
        // Built by union and the general subtraction only.
        ClipRgn* rgn = Make();
        for (int i = coord(1, 6); i > 0; i--) {
            const Rect rc = random_rect(0, 20);
            if (coord(0, 3) == 0) {
                SubtractRegion(rgn, rgn, Make({rc}));
            } else {
                AddClipRect(rgn, &rc);
            }
        }
        // The cuts pile up on one region, each starting from the last result. The range reaches
        // two past the 0 to 20 used for building, so some cuts stick out over the edge or miss the
        // region.
        for (int cut = coord(1, 6); cut > 0; cut--)
            CutAndCompare(rgn, random_rect(-2, 22), "iteration " + std::to_string(iter));
        for (ClipRgn* r : made) {
            EmptyClipRgn(r);
            delete r;
        }
        made.clear();
    }
}

TEST_F(ClipRectCutTest, CutNeedingARectangleItCannotHaveEmptiesTheRegion) {
    // Two bands on the stack in a region without a heap or spares.
    ClipRect rects[2];
    ClipRgn bare;
    InitClipRgn(&bare, nullptr);
    // The members are filled in the order rectangle, next, prev, and both directions must be
    // linked by hand because no add call does it here.
    rects[0] = {{0, 0, 10, 10}, &rects[1], nullptr};
    rects[1] = {{0, 10, 20, 20}, nullptr, &rects[0]};
    bare.head = &rects[0];
    bare.tail = &rects[1];
    bare.type = COMPLEXREGION;
    // Has to match the rectangles, since SubtractClipRect goes by the bound to decide whether
    // there is anything to cut.
    bare.rcBound = {0, 0, 20, 20};

    // Trimming a rectangle takes none.
    const Rect trim = {15, 10, 25, 20};
    // Only the right edge of the second band moves, from 20 to 15, so the existing rectangle is
    // reused and the bound shrinks with it.
    EXPECT_EQ(SubtractClipRect(&bare, &trim), 1);
    EXPECT_EQ(RectsOf(bare), (Rects{{0, 0, 10, 10}, {0, 10, 15, 20}}));
    EXPECT_EQ(bare.rcBound, (Rect{0, 0, 15, 20}));

    // A hole splits the first band.
    const Rect hole = {2, 2, 4, 4};
    // The hole would turn (0,0,10,10) into four rectangles: one above, one on each side and one
    // below. None can be had, so the call returns 0 and the whole region is emptied, the untouched
    // second band included.
    EXPECT_EQ(SubtractClipRect(&bare, &hole), 0);
    EXPECT_TRUE(IsEmptyClipRgn(&bare));
    EXPECT_EQ(bare.type, NULLREGION);
    EXPECT_EQ(bare.rcBound, (Rect{0, 0, 0, 0}));
}

}  // namespace
