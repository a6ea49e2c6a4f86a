// Rectangle arithmetic. Right and bottom are exclusive.

#include "rect.h"

#include <algorithm>
#include <utility>

// Plain arithmetic on Rect values, with no shared state and no required order of calls. The tests
// read edges exactly as given, whereas mg_UnionRect and GetBoundRect first normalise private
// copies, so swapped edges matter only to the others. Functions that write a result read their
// inputs beforehand, so the destination may be one of the sources.
int mg_IsRectEmpty(const Rect* rc) {
    return rc->left == rc->right || rc->top == rc->bottom;
}

int mg_EqualRect(const Rect* a, const Rect* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

void NormalizeRect(Rect* rc) {
    if (rc->left > rc->right)
        std::swap(rc->left, rc->right);
    if (rc->top > rc->bottom)
        std::swap(rc->top, rc->bottom);
}

// Whether a lies inside b; shared edges count, so a rectangle covers itself.
int IsCovered(const Rect* a, const Rect* b) {
    return a->left >= b->left && a->top >= b->top && a->right <= b->right &&
           a->bottom <= b->bottom;
}

// dst is written even when the answer is 0, and its edges may then be crossed.
int mg_IntersectRect(Rect* dst, const Rect* a, const Rect* b) {
    const Rect r = {std::max(a->left, b->left), std::max(a->top, b->top),
                    std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    *dst = r;
    return r.left < r.right && r.top < r.bottom;
}

// Touching edges count here, unlike in mg_IntersectRect: {0,0,5,5} and {5,0,9,5} give 1 here and 0
// there.
int DoesIntersect(const Rect* a, const Rect* b) {
    return std::max(a->left, b->left) <= std::min(a->right, b->right) &&
           std::max(a->top, b->top) <= std::min(a->bottom, b->bottom);
}

// Joins only rectangles that share both vertical or both horizontal edges and overlap or touch:
// {0,0,10,5} and {0,5,10,9} make {0,0,10,9}. Otherwise dst stays untouched.
int mg_UnionRect(Rect* dst, const Rect* a, const Rect* b) {
    Rect p = *a, q = *b;
    NormalizeRect(&p);
    NormalizeRect(&q);
    if (p.left == q.left && p.right == q.right) {
        const Rect& upper = p.top <= q.top ? p : q;
        const Rect& lower = p.top <= q.top ? q : p;
        if (lower.top <= upper.bottom) {
            *dst = {p.left, upper.top, p.right, std::max(p.bottom, q.bottom)};
            return 1;
        }
    }
    if (p.top == q.top && p.bottom == q.bottom) {
        const Rect& first = p.left <= q.left ? p : q;
        const Rect& second = p.left <= q.left ? q : p;
        if (second.left <= first.right) {
            *dst = {first.left, p.top, std::max(p.right, q.right), p.bottom};
            return 1;
        }
    }
    return 0;
}

// Empty rectangles get no special treatment: {0,0,0,0} still stretches the result to the origin.
void GetBoundRect(Rect* dst, const Rect* a, const Rect* b) {
    Rect p = *a, q = *b;
    NormalizeRect(&p);
    NormalizeRect(&q);
    *dst = {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right),
            std::max(p.bottom, q.bottom)};
}

// Full-width strips above and below the cut come first, then the sides between them. {0,0,10,10}
// less {3,3,6,6} gives {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}, so out needs room for
// four. A cut that covers a returns 0.
int mg_SubtractRect(Rect* out, const Rect* a, const Rect* b) {
    const Rect src = *a, cut = *b;  // out may overlap a or b
    if (!DoesIntersect(&src, &cut)) {
        out[0] = src;
        return 1;
    }
    int n = 0;
    int mid_top = src.top, mid_bottom = src.bottom;
    if (cut.top > src.top) {
        out[n++] = {src.left, src.top, src.right, cut.top};
        mid_top = cut.top;
    }
    if (cut.bottom < src.bottom) {
        out[n++] = {src.left, cut.bottom, src.right, src.bottom};
        mid_bottom = cut.bottom;
    }
    if (cut.left > src.left)
        out[n++] = {src.left, mid_top, cut.left, mid_bottom};
    if (cut.right < src.right)
        out[n++] = {cut.right, mid_top, src.right, mid_bottom};
    return n;
}
