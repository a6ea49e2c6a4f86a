// Raster operations, the pixel routines of a DC and the clipped spans that
// every line, shape and fill draws through.
//
// The five routines of a DC (dc.h: setPixel, drawHLine, putHLine, moveTo,
// stepX) are taken from RasterOpTables by raster operation and bytes per
// pixel, so the loops above them never test either.
//
// The clipped functions work in device coordinates inside a drawing call
// (dc.h: PrepareDC, rcOutput, curPixel, step, cachedBand = 0, BeginDCOutput
// done) and only let pixels through that lie in both the output rectangle
// and the DC's effective region. Writers into the screen's buffers also hold
// the output's blit lock (BeginDCPixelWrite), under which the refresh thread
// reads the main picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dc.h"

// Index of the first three tables: raster operation * 4 + bytes per pixel - 1;
// of the last two: bytes per pixel - 1.
struct RasterOpTables {
    DCSetPixelFunc setPixel[16];
    DCHLineFunc drawHLine[16];
    DCPutHLineFunc putHLine[16];
    DCMoveToFunc moveTo[4];
    DCStepXFunc stepX[4];
};
extern const RasterOpTables g_RasterOpTables;

// The buffer (and its row pitch) that the DC's routines write on the current
// output: on the main output the effect buffer while the DC's window runs a
// show or hide effect, else the main buffer; the auxiliary buffer elsewhere
// (the main one for surfaces that have no other).
uint8_t* DCDrawBuffer(const DeviceContext* dc, size_t* pitch);

// The blit lock of the current output, taken inside BeginDCOutput (after the
// screen buffer lock) around pixel writes, released before EndDCOutput.
void BeginDCPixelWrite(DeviceContext* dc);
void EndDCPixelWrite(DeviceContext* dc);

// A whole one-pixel drawing call at (x, y), device coordinates, with the
// current pixel: its own output rectangle, BeginDCOutput and EndDCOutput.
void DrawDCPixel(DeviceContext* dc, int x, int y);
// The first rectangle of the band of the effective region that holds row y,
// or null; remembered in dc->cachedBand for the next row.
ClipRect* FindClipBand(DeviceContext* dc, int y);
// Cuts columns x .. x + length - 1 of row y to rc (right and bottom
// exclusive); true when something is left.
bool ClipHSpan(const Rect* rc, int y, int* length, int* x);
// Columns min(x1, x2) .. max(x1, x2) of row y, both ends; nothing when
// x1 = x2. With a step above 1, each piece of the span that a clip
// rectangle leaves (from x, n columns) is dotted from x + m, m = x mod
// step, over n - 2m columns.
void DrawClippedHLine(DeviceContext* dc, int x1, int x2, int y);
// DrawClippedHLine that also draws a one-pixel span: the runs of a line.
void DrawClippedRun(DeviceContext* dc, int x1, int x2, int y);
// Rows min(y1, y2) .. max(y1, y2) - 1 of column x (nothing when equal);
// with a step, each piece (from row a, n rows) dotted from a + (a mod step)
// over n - 2 (a mod step) rows.
void DrawClippedVLine(DeviceContext* dc, int y1, int y2, int x);
// n rows downward from (x, y), every step-th row, unclipped.
void DrawVRun(DeviceContext* dc, int x, int y, int n);
// Only the two end pixels of the row span (one when x1 = x2).
void DrawClippedSpanEnds(DeviceContext* dc, int x1, int x2, int y);
// One pixel when it is visible.
void DrawClippedPixel(DeviceContext* dc, int x, int y);
