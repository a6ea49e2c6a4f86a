// Circle, ellipse and arc generators, and regions in those shapes.
// Circles use integer midpoint steps, ellipses a 6-bit fixed-point
// incremental form; only an arc's two end points use floating point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "shape_internal.h"

// Walks round shapes and hands each piece to a callback with an opaque context, so one walk serves
// both drawing and region building. Circles and ellipses compute one small arc and mirror it into
// horizontal spans; the circular arc follows the outline pixel by pixel and reports points. Rows
// arrive out of order and may repeat with growing width, so a callback must accept both. The
// region functions empty their target, collect the spans in a SpanRegionBuilder and then build the
// region from them.
void CircleGenerator(void* context, int cx, int cy, int r, CB_EQUAL cb) {
    int x = 0, y = r;
    // d is the midpoint decision value; dE and dSE are its next increments for a step sideways and
    // a diagonal step. They equal 2x + 3 and 2(x - y) + 5 and are updated instead of recomputed.
    // For r = 3 the points visited are (0,3), (1,3) and (2,2). 64 bits keep 2 * r from
    // overflowing.
    int64_t d = 1 - static_cast<int64_t>(r), dE = 3, dSE = 5 - 2 * static_cast<int64_t>(r);
    while (x <= y) {
        cb(context, cx - x, cx + x, cy + y);
        if (y != 0) cb(context, cx - x, cx + x, cy - y);
        // On the diagonal the swapped spans would repeat the two just reported; the zero tests
        // likewise keep the centre row from being reported twice.
        if (x != y) {
            cb(context, cx - y, cx + y, cy + x);
            if (x != 0) cb(context, cx - y, cx + y, cy - x);
        }
        if (d < 0) {
            d += dE;
            dE += 2;
            dSE += 2;
        } else {
            d += dSE;
            dE += 2;
            dSE += 4;
            --y;
        }
        ++x;
    }
}

void EllipseGenerator(void* context, int cx, int cy, int rx, int ry, CB_EQUAL cb) {
    // Both radii serve as divisors below, so neither may be 0.
    if (rx < 1) rx = 1;
    if (ry < 1) ry = 1;
    int64_t ix = 0, iy;
    int64_t h, i, j, k;
    // Start values for the previous step that differ from the first real ones, so the first spans
    // are not taken for repeats.
    int64_t ph = 0xffff, pi = 0xffff, pj = 0xffff, pk = 0xffff;
    if (rx > ry) {
        iy = static_cast<int64_t>(rx) * 64;
        do {
            // (ix, iy) moves on a circle of the larger radius in 1/64 pixel; adding 32 rounds to
            // the nearest pixel. Scaling by ry / rx then flattens it: for radii 10 and 5 the first
            // pass gives half-width 0 at rows +-5 and half-width 10 at row 0.
            h = (ix + 32) >> 6;
            i = (iy + 32) >> 6;
            j = h * ry / rx;
            k = i * ry / rx;
            // A span is reported only if it changed since the last pass and the two ends of the
            // walk have not crossed.
            if ((h != ph || k != pk) && h < pi) {
                cb(context, static_cast<int>(cx - h), static_cast<int>(cx + h), static_cast<int>(cy + k));
                if (k != 0) cb(context, static_cast<int>(cx - h), static_cast<int>(cx + h), static_cast<int>(cy - k));
            }
            if ((i != pi || j != pj) && h < i) {
                cb(context, static_cast<int>(cx - i), static_cast<int>(cx + i), static_cast<int>(cy + j));
                if (j != 0) cb(context, static_cast<int>(cx - i), static_cast<int>(cx + i), static_cast<int>(cy - j));
            }
            ix += iy / rx;
            // Uses the ix just updated, not the old one; this keeps the points on a closed curve
            // instead of spiralling outward.
            iy -= ix / rx;
            ph = h;
            pi = i;
            pj = j;
            pk = k;
        } while (i > h);
    } else {
        iy = static_cast<int64_t>(ry) * 64;
        do {
            h = (ix + 32) >> 6;
            i = (iy + 32) >> 6;
            j = h * rx / ry;
            k = i * rx / ry;
            // With the height as the longer axis, i and h are row offsets and j and k the
            // half-widths. Equal radii also take this branch.
            if ((j != pj || i != pi) && h < i) {
                cb(context, static_cast<int>(cx - j), static_cast<int>(cx + j), static_cast<int>(cy + i));
                if (i != 0) cb(context, static_cast<int>(cx - j), static_cast<int>(cx + j), static_cast<int>(cy - i));
            }
            if ((k != pk || h != ph) && h < pi) {
                cb(context, static_cast<int>(cx - k), static_cast<int>(cx + k), static_cast<int>(cy + h));
                if (h != 0) cb(context, static_cast<int>(cx - k), static_cast<int>(cx + k), static_cast<int>(cy - h));
            }
            ix += iy / ry;
            iy -= ix / ry;
            ph = h;
            pi = i;
            pj = j;
            pk = k;
        } while (i > h);
    }
}

namespace {

// A point of the arc of radius r at an angle in 1/64 degree, y downward.
void ArcPoint(int r, int64_t angle, int* x, int* y) {
    // 11520 is 180 * 64, so an angle of 5760 is a quarter turn and gives (0, -r).
    double theta = static_cast<double>(angle) * M_PI / 11520.0;
    *x = static_cast<int>(std::round(r * std::cos(theta)));
    *y = static_cast<int>(std::round(-r * std::sin(theta)));
}

int Quadrant(int x, int y) {
    if (x >= 0 && y <= 0) return 0;
    if (x < 0 && y < 0) return 1;
    if (x < 0 && y >= 0) return 2;
    return 3;
}

}  // namespace

void CircleArcGenerator(void* context, int cx, int cy, int r, int ang1, int sweep, CB_POINT cb) {
    if (r <= 0) {  // no circle to walk: its centre
        cb(context, cx, cy);
        return;
    }
    int64_t a1 = ang1, a2 = static_cast<int64_t>(ang1) + sweep;
    // A negative sweep swaps the ends, so the walk itself always runs counterclockwise on the
    // screen.
    if (sweep < 0) std::swap(a1, a2);
    int sx, sy, ex, ey;
    ArcPoint(r, a1, &sx, &sy);
    ArcPoint(r, a2, &ex, &ey);
    int q = Quadrant(sx, sy), qe = Quadrant(ex, ey);
    // From quadrant 3 to quadrant 0, qe becomes 4, so q can count up to it without wrapping.
    if (qe < q || (qe == q && a2 < a1)) qe += 4;
    int dy = ((q + 1) & 2) ? 1 : -1;
    int dx = (q & 2) ? 1 : -1;
    int x = sx, y = sy;
    const int64_t r2 = static_cast<int64_t>(r) * r;
    for (;;) {
        // Even quadrants end on the vertical axis and odd ones on the horizontal; crossing an axis
        // reverses just one of the two directions.
        if ((q & 1) == 0) {
            if (x == 0) {
                if (q == qe) break;
                ++q;
                dy = -dy;
            }
        } else if (y == 0) {
            if (q == qe) break;
            ++q;
            dx = -dx;
        }
        if (q == qe) {
            // Compares with "at or past", since the pixel path need not hit the rounded end point
            // exactly.
            bool yDone = dy > 0 ? y >= ey : y <= ey;
            bool xDone = dx > 0 ? x >= ex : x <= ex;
            if (yDone && xDone) break;
        }
        cb(context, cx + x, cy + y);
        int64_t nx = x + dx, ny = y + dy;
        int64_t errX = std::llabs(nx * nx + static_cast<int64_t>(y) * y - r2);
        int64_t errD = std::llabs(nx * nx + ny * ny - r2);
        int64_t errY = std::llabs(static_cast<int64_t>(x) * x + ny * ny - r2);
        // The step with the smallest error in squared radius wins. From (5,0) with r = 5 the
        // errors are 9 for x, 8 for the diagonal and 1 for y, so only y moves. The two flags
        // cannot both be false, so each pass makes progress.
        bool takeX = !(errY < errX && errY < errD);
        bool takeY = !(errX <= errD && errX <= errY);
        if (takeX) x = static_cast<int>(nx);
        if (takeY) y = static_cast<int>(ny);
    }
    // The loop stops before plotting its last point. It is left out when the walk has come round
    // to its first pixel, which is already plotted.
    if (!(x == sx && y == sy && Quadrant(sx, sy) != qe)) cb(context, cx + x, cy + y);
}

BOOL InitCircleRegion(ClipRgn* rgn, int cx, int cy, int r) {
    if (!rgn) return 0;
    EmptyClipRgn(rgn);
    if (r <= 0) return SetRegionToPixel(rgn, cx, cy);
    SpanRegionBuilder builder;
    CircleGenerator(&builder, cx, cy, r, AddSpanToRegion);
    return builder.Build(rgn) ? 1 : 0;
}

BOOL InitEllipseRegion(ClipRgn* rgn, int cx, int cy, int rx, int ry) {
    if (!rgn) return 0;
    EmptyClipRgn(rgn);
    // Must precede the generator, which would raise a radius of 0 to 1 and yield more than the
    // centre pixel.
    if (rx <= 0 || ry <= 0) return SetRegionToPixel(rgn, cx, cy);
    SpanRegionBuilder builder;
    EllipseGenerator(&builder, cx, cy, rx, ry, AddSpanToRegion);
    return builder.Build(rgn) ? 1 : 0;
}
