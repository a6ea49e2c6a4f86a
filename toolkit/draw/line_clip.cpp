// The line clipper. Sloped lines are clipped on the generator's own steps,
// so the clipped end points are the first and last pixels of the whole line
// inside the rectangle, and "visible" means that the line lights a pixel
// there.
#include <algorithm>
#include <cstdint>

#include "line_gen.h"
#include "toolkit/draw/line_math_internal.h"

namespace {

// Clips the span a..b (either order) of a vertical or horizontal line to
// [first, end); fixed is the coordinate across it, checked against
// [fixedFirst, fixedEnd). A clipped span comes back low to high.
int ClipAxisLine(int fixed, int fixedFirst, int fixedEnd, int first, int end, int* a, int* b) {
    int lo = std::min(*a, *b), hi = std::max(*a, *b);
    if (fixed >= fixedEnd || fixed < fixedFirst || lo >= end || hi < first)
        return 0;
    if (lo >= first && hi < end)
        return 1;
    lo = std::max(lo, first);
    hi = std::min(hi, end - 1);
    if (hi < lo)
        return 0;
    *a = lo;
    *b = hi;
    return 1;
}

}  // namespace

int LineClipper(const Rect* rc, int* x0, int* y0, int* x1, int* y1) {
    const Rect& r = *rc;
    if (*x0 == *x1 && *y0 == *y1)
        return *x0 >= r.left && *x0 < r.right && *y0 >= r.top && *y0 < r.bottom;
    if (*x0 == *x1)
        return ClipAxisLine(*x0, r.left, r.right, r.top, r.bottom, y0, y1);
    if (*y0 == *y1)
        return ClipAxisLine(*y0, r.top, r.bottom, r.left, r.right, x0, x1);

    const line_math::LineSteps line(*x0, *y0, *x1, *y1);
    int64_t kLo = 0, kHi = line.D;
    if (!line_math::ClipLineSteps(line, r, &kLo, &kHi))
        return 0;
    const Point a = line.Pixel(kLo), b = line.Pixel(kHi);
    *x0 = a.x;
    *y0 = a.y;
    *x1 = b.x;
    *y1 = b.y;
    return 1;
}
