// Outline drawing through a DC: the pen position, lines, rectangle outlines,
// dotted lines and focus rectangles, cubic curves. Coordinates are logical;
// a null DC is the screen DC. Everything is drawn with the pen colour and
// the DC's raster operation, each pixel once, so that drawing the same
// figure twice with XOR restores the picture.
#pragma once

#include "dc.h"
#include "rect.h"

void MoveTo(HDC hdc, int x, int y);
// A line from the pen position to (x, y); the pen moves there even when the
// DC cannot draw. A horizontal line includes both ends, a vertical one
// leaves out its larger-y end, a sloped one its start.
void mg_LineTo(HDC hdc, int x, int y);
// Pen = points[0], then lines to points[1 .. count - 1].
void PolyLineTo(HDC hdc, const Point* points, int count);
// Outline with corners (x0, y0) and (x1, y1), both drawn.
void mg_Rectangle(HDC hdc, int x0, int y0, int x1, int y1);
// The same outline dotted (step 2) and with XOR; the DC's raster operation
// is left as it was, its step stays 2.
void FocusRect(HDC hdc, int x0, int y0, int x1, int y1);
// A dotted line of every step-th pixel: horizontal (horizontal != 0) over
// x .. x + length, vertical over y .. y + length - 1. The DC keeps the step.
// A step below 1 draws nothing.
void DrawHVDotLine(HDC hdc, int x, int y, int length, int horizontal, int step);
// A cubic Bezier curve from points[0] to points[3] with control points
// points[1] and points[2], as connected lines; the pen ends at the last
// point drawn.
void SplineTo(HDC hdc, const Point points[4]);

// Inside a drawing call (device coordinates, protocol of dc.h under way):
// the pixels of the line (x0, y0)-(x1, y1) through the clipped spans:
// horizontal and vertical lines as mg_LineTo draws them, sloped ones without
// their start. The callback is not called (kept for the callers' signature).
typedef void (*LineGeneratorCallback)(void* context, int x1, int x2, int y);
void LineGenerator(DeviceContext* dc, int x0, int y0, int x1, int y1, LineGeneratorCallback callback);
