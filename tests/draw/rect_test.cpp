/*
 * Checks the integer rectangle helpers on small hand-worked coordinates: emptiness, normalising,
 * covering, intersection, union, bounding box and subtraction. Most tests walk a table of cases,
 * call one or two helpers per case and compare both the return value and the rectangle written.
 * Output rectangles are often preset to a recognisable value, which shows whether a helper wrote
 * to them. Several helpers are also called with the destination doubling as a source, so they must
 * read their inputs before overwriting them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "rect.h"

// Defined beside Rect in the global namespace so that argument-dependent lookup finds it from
// inside the gtest macros. Each EXPECT_EQ on rectangles therefore rests on mg_EqualRect.
static bool operator==(const Rect& a, const Rect& b) { return mg_EqualRect(&a, &b); }
static std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

TEST(Rect, PredicatesTestEqualityNotOrder) {
    // Left 10 is beyond right 0, yet the rectangle is not empty: only equal opposite edges count.
    const Rect reversed = {10, 0, 0, 10};
    EXPECT_FALSE(mg_IsRectEmpty(&reversed));
    Rect fixed = reversed;
    NormalizeRect(&fixed);
    EXPECT_EQ(fixed, (Rect{0, 0, 10, 10}));
    Rect upside = {5, 9, 1, 2};
    NormalizeRect(&upside);
    EXPECT_EQ(upside, (Rect{1, 2, 5, 9}));

    // One pair of equal edges is enough: flat has top = bottom = 4, thin has left = right = 3.
    const Rect flat = {3, 4, 9, 4}, thin = {3, 4, 3, 9};
    EXPECT_TRUE(mg_IsRectEmpty(&flat));
    EXPECT_TRUE(mg_IsRectEmpty(&thin));

    // The inner rectangle comes first. It shares the edge x = 10 with outer, so covering includes
    // the boundary.
    const Rect outer = {0, 0, 10, 10}, inner = {2, 2, 10, 5};
    EXPECT_TRUE(IsCovered(&inner, &outer));
    EXPECT_TRUE(IsCovered(&outer, &outer));
    EXPECT_FALSE(IsCovered(&outer, &inner));
}

TEST(Rect, IntersectAndDoesIntersect) {
    struct Case {
        Rect a, b, dst;
        int intersect, does;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, 1, 1},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, 0, 1},  // shared edge
        {{0, 0, 10, 10}, {10, 10, 20, 20}, {10, 10, 10, 10}, 0, 1},  // shared corner
        {{0, 0, 10, 10}, {11, 0, 20, 10}, {11, 0, 10, 10}, 0, 0},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, 1, 1},
        {{-5, -5, 0, 0}, {-10, -2, -1, 8}, {-5, -2, -1, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        // The preset 99s show that dst is written even when the result is 0. For x ranges 0..10
        // and 11..20 it receives the larger left, 11, and the smaller right, 10, which is a
        // reversed rectangle.
        Rect dst = {99, 99, 99, 99};
        EXPECT_EQ(mg_IntersectRect(&dst, &c.a, &c.b), c.intersect) << c.a << c.b;
        EXPECT_EQ(dst, c.dst) << c.a << c.b;
        EXPECT_EQ(DoesIntersect(&c.a, &c.b), c.does) << c.a << c.b;
        Rect in_place = c.a;
        mg_IntersectRect(&in_place, &in_place, &c.b);
        EXPECT_EQ(in_place, c.dst);
    }
}

TEST(Rect, UnionOnlyWhenTheResultIsARectangle) {
    // A refused union must leave the destination as it was, so refused cases expect this value
    // back.
    const Rect untouched = {-1, -1, -1, -1};
    struct Case {
        Rect a, b;
        int ok;
        Rect dst;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 10, 10, 20}, 1, {0, 0, 10, 20}},
        {{0, 10, 10, 20}, {0, 0, 10, 10}, 1, {0, 0, 10, 20}},
        {{0, 0, 10, 10}, {0, 5, 10, 8}, 1, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 1, {0, 0, 20, 10}},
        {{10, 10, 0, 0}, {10, 0, 20, 10}, 1, {0, 0, 20, 10}},  // normalised first
        {{0, 0, 10, 10}, {5, 5, 15, 15}, 0, untouched},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, 0, untouched},  // gap
        {{0, 0, 10, 10}, {11, 0, 20, 10}, 0, untouched},
    };
    for (const Case& c : cases) {
        Rect dst = untouched;
        EXPECT_EQ(mg_UnionRect(&dst, &c.a, &c.b), c.ok) << c.a << c.b;
        EXPECT_EQ(dst, c.dst) << c.a << c.b;
    }
}

TEST(Rect, BoundRectNormalisesAndKeepsEmptyRectangles) {
    const Rect a = {10, 10, 0, 0}, b = {30, 40, 30, 40};
    Rect dst;
    GetBoundRect(&dst, &a, &b);
    EXPECT_EQ(dst, (Rect{0, 0, 30, 40}));
    // The destination is also the first source here.
    Rect self = {5, 5, 6, 6};
    GetBoundRect(&self, &self, &a);
    EXPECT_EQ(self, (Rect{0, 0, 10, 10}));
}

TEST(Rect, SubtractGivesPiecesInOrder) {
    struct Case {
        Rect a, b;
        int count;
        // Pieces come in the order top, bottom, left, right. Top and bottom take the full width,
        // and the sides only the rows between them: cutting 3..7 from 0..10 leaves sides spanning
        // rows 3 to 7.
        Rect out[4];
    } cases[] = {
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, 0, {}},
        {{0, 0, 10, 10}, {3, 3, 7, 7}, 4,
         {{0, 0, 10, 3}, {0, 7, 10, 10}, {0, 3, 3, 7}, {7, 3, 10, 7}}},
        // Only touching: a zero-height side piece.
        {{0, 0, 10, 10}, {5, 10, 15, 20}, 2, {{0, 0, 10, 10}, {0, 10, 5, 10}}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, 1, {{0, 0, 10, 10}}},
        {{0, 0, 10, 10}, {0, 5, 10, 20}, 1, {{0, 0, 10, 5}}},
        {{0, 0, 10, 10}, {5, -5, 20, 20}, 1, {{0, 0, 5, 10}}},
    };
    for (const Case& c : cases) {
        Rect out[4];
        ASSERT_EQ(mg_SubtractRect(out, &c.a, &c.b), c.count) << c.a << c.b;
        for (int i = 0; i < c.count; i++)
            EXPECT_EQ(out[i], c.out[i]) << c.a << c.b << " piece " << i;
    }
}

}  // namespace
