// Clipped spans and pixels: rows and columns cut to the bands of a DC's
// effective region and to its output rectangle, drawn through the DC's
// pixel routines. Every shape and line ends up here.
#include <algorithm>

#include "raster_ops.h"
#include "toolkit/draw/pixel_ops_internal.h"
#include "toolkit/graphics/pixel_rows.h"

namespace {

bool Holds(const Rect& rc, int x, int y) { return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom; }

}  // namespace

void DrawDCPixel(DeviceContext* dc, int x, int y) {
    dc->rcOutput = Rect{x - 1, y - 1, x + 1, y + 1};
    if (BeginDCOutput(dc) != 0) return;
    if (dc->setPixel && Holds(dc->rcOutput, x, y) && mg_PtInRegion(&dc->ecrgn, x, y)) {
        BeginDCPixelWrite(dc);
        dc->moveTo(dc, x, y);
        dc->setPixel(dc);
        EndDCPixelWrite(dc);
    }
    EndDCOutput(dc);
}

ClipRect* FindClipBand(DeviceContext* dc, int y) {
    const ClipRgn& rgn = dc->ecrgn;
    if (!rgn.head || y >= rgn.tail->rc.bottom || y < rgn.head->rc.top) {
        dc->cachedBand = nullptr;
        return nullptr;
    }
    ClipRect* c = dc->cachedBand ? dc->cachedBand : rgn.head;
    if (y < c->rc.top) {
        // Back to the last band that starts at or above y, then to its first
        // rectangle; the head starts at or above y, so the walk ends.
        while (c->prev && c->rc.top > y) c = c->prev;
        int top = c->rc.top;
        while (c->prev && c->prev->rc.top == top) c = c->prev;
    } else {
        while (c && y >= c->rc.bottom) c = c->next;
    }
    dc->cachedBand = c;
    return c;
}

bool ClipHSpan(const Rect* rc, int y, int* length, int* x) {
    // 64 bits: the span's end may lie beyond the int range.
    long long end = static_cast<long long>(*x) + *length;
    if (*x >= rc->right || y >= rc->bottom || end < rc->left || y < rc->top) return false;
    if (*x >= rc->left && end < rc->right) return *length > 0;
    if (*x < rc->left) {
        *x = rc->left;
    }
    if (end >= rc->right) end = rc->right;
    *length = static_cast<int>(end - *x);
    return *length > 0;
}

void DrawClippedRun(DeviceContext* dc, int x1, int x2, int y) {
    if (!dc->drawHLine) return;
    const Rect& out = dc->rcOutput;
    // Cut to the output rectangle first so that the length fits an int.
    const int lo = std::max(std::min(x1, x2), out.left);
    const int hi = std::min(std::max(x1, x2), out.right - 1);
    if (lo > hi || y < out.top || y >= out.bottom) return;
    // Runs come row after row: the band of the last one usually holds y.
    ClipRect* band = dc->cachedBand;
    if (!band || y < band->rc.top || y >= band->rc.bottom) band = FindClipBand(dc, y);
    // The band found may start below y: y then lies between two bands.
    if (!band || y < band->rc.top) return;
    const int top = band->rc.top;
    const int step = dc->step > 0 ? dc->step : 1;
    // Solid 32-bit runs, the common case, are stored here: the row found
    // once, no call through the DC's routines per piece.
    if (step == 1 && dc->drawHLine == g_RasterOpTables.drawHLine[ROP_SET * 4 + 3]) {
        size_t pitch = 0;
        uint8_t* row = DCDrawBuffer(dc, &pitch);
        if (!row) return;
        row += static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pitch);
        for (ClipRect* c = band; c && c->rc.top == top; c = c->next) {
            if (y >= c->rc.bottom) continue;
            const int x = std::max(lo, c->rc.left);
            const int end = std::min(hi + 1, c->rc.right);
            if (x >= end) continue;
            dc->curAddr = row + static_cast<ptrdiff_t>(x) * 4;  // where moveTo would leave it
            pixel_rows::Fill32(dc->curAddr, static_cast<size_t>(end - x), dc->curPixel);
        }
        return;
    }
    // Each rectangle of the band cuts the run; the output rectangle has
    // cut it already.
    for (ClipRect* c = band; c && c->rc.top == top; c = c->next) {
        if (y >= c->rc.bottom) continue;
        const int x = std::max(lo, c->rc.left);
        const int end = std::min(hi + 1, c->rc.right);
        if (x >= end) continue;
        // Dots start m = x mod step past the piece's start and stop as far
        // before its end.
        const int m = step == 1 ? 0 : x % step;
        const int n = end - x - 2 * m;
        if (n <= 0) continue;
        dc->moveTo(dc, x + m, y);
        dc->drawHLine(dc, n);
    }
}

void DrawClippedHLine(DeviceContext* dc, int x1, int x2, int y) {
    if (x1 == x2) return;
    DrawClippedRun(dc, x1, x2, y);
}

namespace {

// A column of n pixels from p, every step-th one, combined by the DC's
// operation: one loop for the whole column, no call per pixel.
template <int B, int Op>
uint8_t* ColumnRun(uint8_t* p, ptrdiff_t advance, int n, int step, uint32_t pixel) {
    for (int k = n; k > 0; k -= step) {
        pixel_ops::CombineAt<B, Op>(p, pixel);
        // No step past the last pixel: the address would leave the buffer.
        if (k > step) p += advance;
    }
    return p;
}

using ColumnRunFunc = uint8_t* (*)(uint8_t*, ptrdiff_t, int, int, uint32_t);

template <int Op>
constexpr ColumnRunFunc kColumnRun[4] = {ColumnRun<1, Op>, ColumnRun<2, Op>, ColumnRun<3, Op>, ColumnRun<4, Op>};

ColumnRunFunc ColumnRunOf(const DeviceContext* dc) {
    const int bpp = dc->surface && dc->surface->format ? dc->surface->format->BytesPerPixel : 0;
    if (bpp < 1 || bpp > 4) return nullptr;
    switch (dc->rop) {
        case ROP_SET: return kColumnRun<ROP_SET>[bpp - 1];
        case ROP_AND: return kColumnRun<ROP_AND>[bpp - 1];
        case ROP_OR: return kColumnRun<ROP_OR>[bpp - 1];
        case ROP_XOR: return kColumnRun<ROP_XOR>[bpp - 1];
        default: return nullptr;
    }
}

}  // namespace

void DrawVRun(DeviceContext* dc, int x, int y, int n) {
    size_t pitch = 0;
    DCDrawBuffer(dc, &pitch);
    const int step = dc->step > 0 ? dc->step : 1;
    const ptrdiff_t advance = static_cast<ptrdiff_t>(step) * static_cast<ptrdiff_t>(pitch);
    dc->moveTo(dc, x, y);
    if (ColumnRunFunc run = ColumnRunOf(dc)) {
        dc->curAddr = run(dc->curAddr, advance, n, step, dc->curPixel);
        return;
    }
    for (int k = n; k > 0; k -= step) {
        dc->setPixel(dc);
        if (k > step) dc->curAddr += advance;
    }
}

void DrawClippedVLine(DeviceContext* dc, int y1, int y2, int x) {
    if (!dc->setPixel || y1 == y2) return;
    int lo = std::max(std::min(y1, y2), dc->rcOutput.top);
    int hi = std::min(std::max(y1, y2), dc->rcOutput.bottom);
    const ClipRgn& rgn = dc->ecrgn;
    if (lo >= hi || !rgn.head || lo >= rgn.tail->rc.bottom || hi <= rgn.head->rc.top) return;
    if (x < dc->rcOutput.left || x >= dc->rcOutput.right) return;
    const int step = dc->step > 0 ? dc->step : 1;
    ClipRect* c = rgn.head;
    while (c && c->rc.bottom <= lo) c = c->next;
    // Bands do not overlap, so each row is drawn by at most one rectangle.
    for (; c && c->rc.top < hi; c = c->next) {
        Rect cut;
        if (!mg_IntersectRect(&cut, &c->rc, &dc->rcOutput)) continue;
        if (x < cut.left || x >= cut.right) continue;
        const int a = std::max(lo, cut.top), e = std::min(hi, cut.bottom);
        const int m = a % step;
        if (e - a - 2 * m > 0) DrawVRun(dc, x, a + m, e - a - 2 * m);
    }
}

void DrawClippedSpanEnds(DeviceContext* dc, int x1, int x2, int y) {
    if (!dc->setPixel) return;
    int a = std::min(x1, x2), b = std::max(x1, x2);
    ClipRect* band = FindClipBand(dc, y);
    if (!band) return;
    const int top = band->rc.top;
    ClipRect* from = band;
    for (ClipRect* c = band; c && c->rc.top == top; c = c->next) {
        if (Holds(c->rc, a, y) && Holds(dc->rcOutput, a, y)) {
            dc->moveTo(dc, a, y);
            dc->setPixel(dc);
            from = c;
            break;
        }
    }
    if (a == b) return;
    for (ClipRect* c = from; c && c->rc.top == top; c = c->next) {
        if (Holds(c->rc, b, y) && Holds(dc->rcOutput, b, y)) {
            dc->moveTo(dc, b, y);
            dc->setPixel(dc);
            break;
        }
    }
}

void DrawClippedPixel(DeviceContext* dc, int x, int y) {
    if (!dc->setPixel || !Holds(dc->rcOutput, x, y)) return;
    ClipRect* band = FindClipBand(dc, y);
    if (!band) return;
    const int top = band->rc.top;
    for (ClipRect* c = band; c && c->rc.top == top; c = c->next) {
        if (Holds(c->rc, x, y)) {
            dc->moveTo(dc, x, y);
            dc->setPixel(dc);
            return;
        }
    }
}
