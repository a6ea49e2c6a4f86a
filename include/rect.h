// Rectangles and points of the window system. Right and bottom are
// exclusive: a rectangle with left == right or top == bottom is empty.
#pragma once

#include <cstdint>

struct Rect {
    int32_t left, top, right, bottom;
};

struct Point {
    int32_t x, y;
};

// ---- rectangle functions -------------------------------------------------
// None allocates and none accepts a null pointer. An empty rectangle is one
// with left == right or top == bottom; a rectangle whose left is greater
// than its right is not empty by that test until NormalizeRect fixes it.

// 1 when left == right or top == bottom.
int mg_IsRectEmpty(const Rect* rc);
// 1 when all four values are equal.
int mg_EqualRect(const Rect* a, const Rect* b);
// Swaps left/right and top/bottom where they are reversed.
void NormalizeRect(Rect* rc);
// 1 when a lies inside b.
int IsCovered(const Rect* a, const Rect* b);
// Writes the overlap of a and b to dst in every case (dst may be a or b);
// 1 when it is not empty.
int mg_IntersectRect(Rect* dst, const Rect* a, const Rect* b);
// 1 when a and b overlap or only touch (the test is inclusive).
int DoesIntersect(const Rect* a, const Rect* b);
// 1 and dst = a ∪ b when the union is itself a rectangle (same columns and
// touching rows, or same rows and touching columns); else 0, dst unchanged.
int mg_UnionRect(Rect* dst, const Rect* a, const Rect* b);
// dst = the smallest rectangle holding the normalised a and b, empty ones
// included.
void GetBoundRect(Rect* dst, const Rect* a, const Rect* b);
// Writes the pieces of a that b does not cover into out (room for 4): top,
// bottom, left, right, in that order where they exist; returns their count.
int mg_SubtractRect(Rect* out, const Rect* a, const Rect* b);
