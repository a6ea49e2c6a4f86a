// Lines, rectangle outlines, dotted lines and curves through a DC.
//
// Sloped lines are walked once per rectangle of the effective region (cut to
// the output rectangle) with the unclipped end points, so that every pixel
// is drawn exactly once and no gap opens where a line crosses from one
// rectangle into the next; XOR figures drawn twice leave the picture as it
// was.
#include <algorithm>
#include <climits>

#include "draw.h"
#include "line_gen.h"
#include "raster_ops.h"
#include "toolkit/draw/line_math_internal.h"
#include "toolkit/draw/pixel_ops_internal.h"

namespace {

DeviceContext* DCOfHandle(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The box of the points grown by `grow` on the top-left and `growEnd` on
// the bottom-right, kept inside the int range.
Rect BoxOf(int x0, int y0, int x1, int y1, int grow, int growEnd) {
    return Rect{Saturate(static_cast<long long>(std::min(x0, x1)) - grow),
                Saturate(static_cast<long long>(std::min(y0, y1)) - grow),
                Saturate(static_cast<long long>(std::max(x0, x1)) + growEnd),
                Saturate(static_cast<long long>(std::max(y0, y1)) + growEnd)};
}

void StartCall(DeviceContext* dc, const Rect& output, int step) {
    dc->rcOutput = output;
    dc->curPixel = dc->attrs[DC_ATTR_PEN_COLOR];
    dc->cachedBand = nullptr;
    dc->step = step;
}

// Steps 4 to 6 of a drawing call: the output lock, the blit lock, the
// drawing, and both released.
template <class Draw>
void DrawInOutput(DeviceContext* dc, Draw&& draw) {
    if (BeginDCOutput(dc) != 0) return;
    if (dc->setPixel) {
        BeginDCPixelWrite(dc);
        draw();
        EndDCPixelWrite(dc);
    }
    EndDCOutput(dc);
}

// A line cut to one rectangle of the region, its pixels written straight
// into the buffer: the operation and width are fixed for the whole walk, so
// no call is made per pixel or per run. The walk is the generator's (the
// same steps, minor offsets and clipped range), kept as an address that
// moves one pixel along the major axis a step and one across it whenever
// the error term overflows.
template <int B, int Op>
void WalkDirect(DeviceContext* dc, int x0, int y0, int x1, int y1, const Rect& clip) {
    size_t pitch = 0;
    uint8_t* base = DCDrawBuffer(dc, &pitch);
    if (!base) return;
    const line_math::LineSteps line(x0, y0, x1, y1);
    int64_t kLo = 1, kHi = line.D;  // the start point is not drawn
    if (kLo > kHi || !line_math::ClipLineSteps(line, clip, &kLo, &kHi)) return;
    const int64_t D = line.D, d = line.d;
    const line_math::Wide acc = line_math::Wide{kLo} * d + line.h;
    const int64_t m = static_cast<int64_t>(acc / D);
    int64_t e = static_cast<int64_t>(acc % D);
    const int major = static_cast<int>(line.major0 + line.smaj * kLo);
    const int minor = static_cast<int>(line.minor0 + line.smin * m);
    const int x = line.xMajor ? major : minor, y = line.xMajor ? minor : major;
    const auto stride = static_cast<ptrdiff_t>(pitch);
    const ptrdiff_t alongMajor = line.xMajor ? line.smaj * B : line.smaj * stride;
    const ptrdiff_t alongMinor = line.xMajor ? line.smin * stride : line.smin * B;
    const uint32_t pixel = dc->curPixel;
    uint8_t* p = base + y * stride + static_cast<ptrdiff_t>(x) * B;
    for (int64_t n = kHi - kLo;; n--) {
        pixel_ops::CombineAt<B, Op>(p, pixel);
        if (n == 0) break;  // no step past the last pixel: the address would leave the buffer
        p += alongMajor;
        e += d;
        if (e >= D) {
            e -= D;
            p += alongMinor;
        }
    }
}

using DirectWalk = void (*)(DeviceContext*, int, int, int, int, const Rect&);

template <int Op>
constexpr DirectWalk kDirectWalk[4] = {WalkDirect<1, Op>, WalkDirect<2, Op>, WalkDirect<3, Op>, WalkDirect<4, Op>};

// The walk for the DC's operation and width; null where the DC has no
// pixel routines.
DirectWalk DirectWalkOf(const DeviceContext* dc) {
    const int bpp = dc->surface && dc->surface->format ? dc->surface->format->BytesPerPixel : 0;
    if (bpp < 1 || bpp > 4 || !dc->setPixel) return nullptr;
    switch (dc->rop) {
        case ROP_SET: return kDirectWalk<ROP_SET>[bpp - 1];
        case ROP_AND: return kDirectWalk<ROP_AND>[bpp - 1];
        case ROP_OR: return kDirectWalk<ROP_OR>[bpp - 1];
        case ROP_XOR: return kDirectWalk<ROP_XOR>[bpp - 1];
        default: return nullptr;
    }
}

// A sloped line walked through every rectangle of the effective region that
// meets the output rectangle, with the unclipped end points (the start not
// drawn).
void WalkThroughRegion(DeviceContext* dc, int x0, int y0, int x1, int y1) {
    const DirectWalk walk = DirectWalkOf(dc);
    if (!walk) return;
    for (ClipRect* c = dc->ecrgn.head; c; c = c->next) {
        Rect r;
        if (mg_IntersectRect(&r, &c->rc, &dc->rcOutput)) walk(dc, x0, y0, x1, y1, r);
    }
}

// Rows of a rectangle outline, each pixel once: the horizontal sides with
// both corners, the vertical sides between them.
void DrawOutline(DeviceContext* dc, int left, int top, int right, int bottom) {
    if (left == right) {
        // One column: a span from a point to itself draws nothing, so the
        // column is drawn whole, top to bottom.
        DrawClippedVLine(dc, top, bottom == INT_MAX ? bottom : bottom + 1, left);
        return;
    }
    DrawClippedHLine(dc, left, right, top);
    if (bottom != top) DrawClippedHLine(dc, left, right, bottom);
    if (bottom - top > 1) {
        DrawClippedVLine(dc, top + 1, bottom, left);
        if (right != left) DrawClippedVLine(dc, top + 1, bottom, right);
    }
}

void ClippedHRun(void* context, int x1, int x2, int y) {
    DrawClippedRun(static_cast<DeviceContext*>(context), x1, x2, y);
}

void ClippedVRun(void* context, int x, int y1, int y2) {
    DrawClippedVLine(static_cast<DeviceContext*>(context), y1, y2 + 1, x);
}

}  // namespace

void MoveTo(HDC hdc, int x, int y) {
    if (!IsLiveDC(hdc)) return;
    DCOfHandle(hdc)->penPos = Point{x, y};
}

void mg_LineTo(HDC hdc, int x, int y) {
    if (!IsLiveDC(hdc)) return;
    DeviceContext* record = DCOfHandle(hdc);
    Point from = record->penPos;
    record->penPos = Point{x, y};
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    int x0 = from.x, y0 = from.y, x1 = x, y1 = y;
    DCLogicalToScreen(dc, &x0, &y0);
    DCLogicalToScreen(dc, &x1, &y1);
    if (x0 != x1 || y0 != y1) {
        StartCall(dc, BoxOf(x0, y0, x1, y1, 1, 1), 1);
        DrawInOutput(dc, [&] {
            if (y0 == y1)
                DrawClippedHLine(dc, x0, x1, y0);
            else if (x0 == x1)
                DrawClippedVLine(dc, y0, y1, x0);
            else
                WalkThroughRegion(dc, x0, y0, x1, y1);
        });
    }
    ReleaseDCClip(dc);
}

void PolyLineTo(HDC hdc, const Point* points, int count) {
    if (!points || count < 1 || !IsLiveDC(hdc)) return;
    DCOfHandle(hdc)->penPos = points[0];
    for (int i = 1; i < count; i++) mg_LineTo(hdc, points[i].x, points[i].y);
}

void LineGenerator(DeviceContext* dc, int x0, int y0, int x1, int y1, LineGeneratorCallback) {
    if (!dc->setPixel) return;
    if (x0 == x1) {
        if (y0 != y1) DrawClippedVLine(dc, y0, y1, x0);
        return;
    }
    if (y0 == y1) {
        DrawClippedHLine(dc, x0, x1, y0);
        return;
    }
    if (dc->step <= 1) {
        WalkThroughRegion(dc, x0, y0, x1, y1);
        return;
    }
    // Dotted: each run through the clipped spans, which keep the dots.
    // Cut to the output rectangle: a far end point costs no walk.
    const LineRunSink sink{dc, ClippedHRun, ClippedVRun};
    WalkLine(x0, y0, x1, y1, &dc->rcOutput, 0, &sink);
}

void mg_Rectangle(HDC hdc, int x0, int y0, int x1, int y1) {
    if (!IsLiveDC(hdc)) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    DCLogicalToScreen(dc, &x0, &y0);
    DCLogicalToScreen(dc, &x1, &y1);
    Rect box = BoxOf(x0, y0, x1, y1, 0, 0);
    if (box.left != box.right || box.top != box.bottom) {
        StartCall(dc, BoxOf(x0, y0, x1, y1, 0, 1), 1);
        DrawInOutput(dc, [&] { DrawOutline(dc, box.left, box.top, box.right, box.bottom); });
    }
    ReleaseDCClip(dc);
}

void FocusRect(HDC hdc, int x0, int y0, int x1, int y1) {
    if (!IsLiveDC(hdc)) return;
    int oldRop = SetRasterOperation(hdc, ROP_XOR);
    DeviceContext* dc = PrepareDC(hdc);
    if (dc) {
        DCLogicalToScreen(dc, &x0, &y0);
        DCLogicalToScreen(dc, &x1, &y1);
        Rect box = BoxOf(x0, y0, x1, y1, 0, 0);
        StartCall(dc, BoxOf(x0, y0, x1, y1, 0, 1), 2);
        if (box.left == box.right && box.top == box.bottom)
            DrawDCPixel(dc, box.left, box.top);
        else
            DrawInOutput(dc, [&] { DrawOutline(dc, box.left, box.top, box.right, box.bottom); });
        ReleaseDCClip(dc);
    } else {
        DCOfHandle(hdc)->step = 2;
    }
    SetRasterOperation(hdc, oldRop);
}

void DrawHVDotLine(HDC hdc, int x, int y, int length, int horizontal, int step) {
    if (length < 1 || step < 1 || !IsLiveDC(hdc)) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    DCLogicalToScreen(dc, &x, &y);
    if (length == 1) {
        if ((horizontal ? x : y) % 2 == 0) {
            dc->curPixel = dc->attrs[DC_ATTR_PEN_COLOR];
            DrawDCPixel(dc, x, y);
        }
    } else {
        int x1 = horizontal ? Saturate(static_cast<long long>(x) + length) : x;
        int y1 = horizontal ? y : Saturate(static_cast<long long>(y) + length);
        StartCall(dc, BoxOf(x, y, x1, y1, 0, 1), step);
        // The output rectangle is one pixel wide across the line.
        if (horizontal)
            dc->rcOutput.bottom = Saturate(static_cast<long long>(y) + 2);
        else
            dc->rcOutput.right = Saturate(static_cast<long long>(x) + 2);
        DrawInOutput(dc, [&] {
            if (horizontal)
                DrawClippedHLine(dc, x, x1, y);
            else
                DrawClippedVLine(dc, y, y1, x);
        });
    }
    ReleaseDCClip(dc);
}

void SplineTo(HDC hdc, const Point points[4]) {
    if (!points || !IsLiveDC(hdc)) return;
    Point curve[SPLINE_MAX_POINTS];
    int n = EvalSplinePoints(SplineSegmentCount(points), points, curve);
    DeviceContext* record = DCOfHandle(hdc);
    record->penPos = n > 0 ? curve[n - 1] : points[0];
    if (n < 2) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    // One drawing call for the whole curve; each segment leaves out its
    // start, which the segment before it drew, so XOR keeps every joint.
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < n; i++) {
        DCLogicalToScreen(dc, &curve[i].x, &curve[i].y);
        box = Rect{std::min(box.left, curve[i].x), std::min(box.top, curve[i].y), std::max(box.right, curve[i].x),
                   std::max(box.bottom, curve[i].y)};
    }
    StartCall(dc, BoxOf(box.left, box.top, box.right, box.bottom, 1, 1), 1);
    DrawInOutput(dc, [&] {
        for (int i = 1; i < n; i++) {
            const Point& a = curve[i - 1];
            const Point& b = curve[i];
            if (a.x != b.x || a.y != b.y) WalkThroughRegion(dc, a.x, a.y, b.x, b.y);
        }
    });
    ReleaseDCClip(dc);
}
