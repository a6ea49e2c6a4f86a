// Filled polygons on a DC, with the brush colour and the DC's current step.
#include <vector>

#include "shape_internal.h"

namespace {

// The points in device coordinates and their bounding box (both ends in);
// the output rectangle is the box with one more column and row. False when
// no memory can be had for the copy.
bool MapPolygonPoints(DeviceContext* dc, const Point* pts, int count, std::vector<Point>* mapped, Rect* span) {
    try {
        mapped->assign(pts, pts + count);
    } catch (...) {
        return false;
    }
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (Point& p : *mapped) {
        DCLogicalToScreen(dc, &p.x, &p.y);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    *span = box;
    dc->rcOutput = Rect{box.left, box.top, SaturateToInt(box.right + 1LL), SaturateToInt(box.bottom + 1LL)};
    return true;
}

}  // namespace

BOOL FillPolygon(HDC hdc, const Point* pts, int count) {
    if (!pts || count < 3) return 0;
    if (hdc && !IsLiveDC(hdc)) return 0;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return 1;
    // The filler is chosen on the logical points, before mapping.
    bool mono = PolygonIsMonotoneVertical(pts, count) != 0;
    std::vector<Point> mapped;
    Rect span;
    if (!MapPolygonPoints(dc, pts, count, &mapped, &span)) {
        ReleaseDCClip(dc);
        return 0;
    }
    dc->curPixel = dc->attrs[DC_ATTR_BRUSH_COLOR];
    dc->cachedBand = nullptr;
    BOOL ok = 1;
    DrawShapeInOutput(dc, [&] {
        if (span.left == span.right)
            DrawClippedVLine(dc, span.top, span.bottom, span.left);
        else if (span.top == span.bottom)
            DrawClippedHLine(dc, span.left, span.right, span.top);
        else if (mono)
            ok = MonotoneVerticalPolygonGenerator(dc, mapped.data(), count, SpanToDC);
        else
            ok = PolygonGenerator(dc, mapped.data(), count, SpanToDC);
    });
    ReleaseDCClip(dc);
    return ok;
}
