// Line clipping, the line and curve point generators. These work in device
// coordinates and know nothing of device contexts: the drawing functions
// give them a sink that draws each run through the DC's clipped spans.
//
// A sloped line through a DC: for each rectangle r of the effective clip
// region, r cut to the output rectangle, WalkLine (start, end, &r, 0, sink)
// with the unclipped end points; the sink's hrun draws columns x1..x2 and
// its vrun rows y1..y2 (both ends). Every pixel is then drawn once, so a
// line drawn twice with XOR leaves the picture as it was.
#pragma once

#include "rect.h"

// ---- line clipper ---------------------------------------------------------
// Clips the line (x0, y0)-(x1, y1) to rc (right and bottom exclusive) in
// integers with exact rounding, so that the clipped line's end points are
// pixels of the unclipped line. Returns 1 and writes the clipped end points
// when something is visible, else 0 with the points unchanged. A vertical
// or horizontal line comes back ordered top to bottom or left to right.
int LineClipper(const Rect* rc, int* x0, int* y0, int* x1, int* y1);

// ---- line generator -------------------------------------------------------
// Receives the pixels of a line as runs, every pixel exactly once.
struct LineRunSink {
    void* context;
    // Columns x1..x2 of row y, x1 <= x2, both ends drawn.
    void (*hrun)(void* context, int x1, int x2, int y);
    // Rows y1..y2 of column x, y1 <= y2, both ends drawn.
    void (*vrun)(void* context, int x, int y1, int y2);
};

enum : int {
    LINE_DRAW_START = 1,  // the start point is a pixel of the line too
};

// Walks the Bresenham line from (x0, y0) to (x1, y1), the end point drawn
// and the start point only with LINE_DRAW_START. Along the major axis (x
// when |dx| >= |dy|) every step draws one pixel; the minor coordinate after
// k steps is the start's plus floor((major / 2 + k * minor) / major), in
// units of |dx| and |dy|. Lines with |dx| >= |dy| come as hrun calls, the
// others as vrun calls, in walk order.
//
// With clip (null for none) only the pixels of the whole line that lie in
// the rectangle are sent, found exactly without walking the rest: clipping
// one line against each rectangle of a region in turn sends each visible
// pixel exactly once, with no gap where the line crosses from one rectangle
// into the next. Returns the number of pixels sent.
long long WalkLine(int x0, int y0, int x1, int y1, const Rect* clip, int flags,
                   const LineRunSink* sink);

// ---- cubic curves ---------------------------------------------------------
enum : int { SPLINE_MAX_POINTS = 64 };

// Number of points (0 to 64) that a cubic Bezier curve over the control
// points pts[0..3] is drawn with: about 1.2 times the square root of the
// control polygon's length. 0 when all four points are equal.
int SplineSegmentCount(const Point pts[4]);
// Writes n points of the curve (n from SplineSegmentCount, at most 64) to
// out by forward differences: out[0] = pts[0], out[n - 1] = pts[3]. Returns
// the number written (0 for n < 1).
int EvalSplinePoints(int n, const Point pts[4], Point* out);
