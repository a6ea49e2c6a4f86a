// Filled polygons, circles, ellipses and arcs: generators that produce rows
// (or points) through a callback, the DC functions over them and regions
// in those shapes.
#pragma once

#include "clip_region.h"
#include "mg_types.h"
#include "rect.h"

// Span callback: x1 and x2 in either order, both ends belong to the span.
typedef void (*CB_EQUAL)(void* context, int x1, int x2, int y);
// Point callback.
typedef void (*CB_POINT)(void* context, int x, int y);

// ---- generators --------------------------------------------------------------------
// 1 when the fast monotone filler can be used: fewer than 4 points, or a
// closed outline (first point = last) whose vertical direction changes at
// most twice.
BOOL PolygonIsMonotoneVertical(const Point* pts, int count);
// Spans of the filled polygon, one per row; 0 when its rows cannot be had.
BOOL MonotoneVerticalPolygonGenerator(void* context, const Point* pts, int count, CB_EQUAL cb);
// Spans of any polygon, even-odd pairs of edges; 0 without memory for its edges.
BOOL PolygonGenerator(void* context, const Point* pts, int count, CB_EQUAL cb);
void CircleGenerator(void* context, int cx, int cy, int r, CB_EQUAL cb);
void EllipseGenerator(void* context, int cx, int cy, int rx, int ry, CB_EQUAL cb);
// Angles in 1/64 degree, counter-clockwise from the positive x axis.
void CircleArcGenerator(void* context, int cx, int cy, int r, int ang1, int ang2, CB_POINT cb);

// ---- drawing on a DC (logical coordinates; radii are not mapped) -----------------
// Brush colour; 0 when count < 3 or out of memory, else 1.
BOOL FillPolygon(HDC hdc, const Point* pts, int count);
void Circle(HDC hdc, int cx, int cy, int r);       // pen colour
void FillCircle(HDC hdc, int cx, int cy, int r);   // brush colour
void mg_Ellipse(HDC hdc, int cx, int cy, int rx, int ry);
void FillEllipse(HDC hdc, int cx, int cy, int rx, int ry);
void CircleArc(HDC hdc, int cx, int cy, int r, int ang1, int ang2);

// ---- regions in these shapes ---------------------------------------------------------
// The region becomes the pixels of the filled shape: 1, or 0 (region empty)
// when memory ran out. A radius below 1 gives the centre pixel.
BOOL InitCircleRegion(ClipRgn* rgn, int cx, int cy, int r);
BOOL InitEllipseRegion(ClipRgn* rgn, int cx, int cy, int rx, int ry);
BOOL InitPolygonRegion(ClipRgn* rgn, const Point* pts, int count);
