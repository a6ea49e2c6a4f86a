// Circles, ellipses and arcs drawn on a DC. Radii are not scaled by the
// DC's mapping; the fills use the DC's current step.
#include "shape_internal.h"

namespace {

enum class Colour { Pen, Brush };

// One shape call: the centre mapped, the box of the radii as the output
// rectangle; a radius below 1 draws the centre pixel.
template <class Gen>
void DrawShape(HDC hdc, int cx, int cy, int rx, int ry, Colour colour, Gen&& generate) {
    if (hdc && !IsLiveDC(hdc)) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    DCLogicalToScreen(dc, &cx, &cy);
    dc->curPixel = dc->attrs[colour == Colour::Pen ? DC_ATTR_PEN_COLOR : DC_ATTR_BRUSH_COLOR];
    dc->cachedBand = nullptr;
    if (rx < 1 || ry < 1) {
        DrawDCPixel(dc, cx, cy);
    } else {
        dc->rcOutput = Rect{SaturateToInt(static_cast<long long>(cx) - rx), SaturateToInt(static_cast<long long>(cy) - ry),
                            SaturateToInt(static_cast<long long>(cx) + rx + 1),
                            SaturateToInt(static_cast<long long>(cy) + ry + 1)};
        DrawShapeInOutput(dc, [&] { generate(dc, cx, cy); });
    }
    ReleaseDCClip(dc);
}

}  // namespace

void Circle(HDC hdc, int cx, int cy, int r) {
    DrawShape(hdc, cx, cy, r, r, Colour::Pen,
              [r](DeviceContext* dc, int x, int y) { CircleGenerator(dc, x, y, r, SpanEndsToDC); });
}

void FillCircle(HDC hdc, int cx, int cy, int r) {
    DrawShape(hdc, cx, cy, r, r, Colour::Brush,
              [r](DeviceContext* dc, int x, int y) { CircleGenerator(dc, x, y, r, SpanToDC); });
}

void mg_Ellipse(HDC hdc, int cx, int cy, int rx, int ry) {
    DrawShape(hdc, cx, cy, rx, ry, Colour::Pen,
              [rx, ry](DeviceContext* dc, int x, int y) { EllipseGenerator(dc, x, y, rx, ry, SpanEndsToDC); });
}

void FillEllipse(HDC hdc, int cx, int cy, int rx, int ry) {
    DrawShape(hdc, cx, cy, rx, ry, Colour::Brush,
              [rx, ry](DeviceContext* dc, int x, int y) { EllipseGenerator(dc, x, y, rx, ry, SpanToDC); });
}

void CircleArc(HDC hdc, int cx, int cy, int r, int ang1, int ang2) {
    DrawShape(hdc, cx, cy, r, r, Colour::Pen, [r, ang1, ang2](DeviceContext* dc, int x, int y) {
        CircleArcGenerator(dc, x, y, r, ang1, ang2, PointToDC);
    });
}
