// Copying areas between DCs, reading a DC area into a Bitmap, painting image
// files straight onto a DC while they decode, and Bitmaps as planar YUV.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mg_types.h"

struct Bitmap;
struct DaveRW;

// Copies (sx, sy, w, h) of src to (dx, dy) of dst through dst's clip region;
// a width or height of 0 or less takes the source DC's. Overlapping copies
// within one surface move the area correctly in every direction. The source
// is cut to its surface. rop is not used.
void mg_BitBlt(HDC hsdc, int sx, int sy, int w, int h, HDC hddc, int dx, int dy, uint32_t rop);
// Scales (sx, sy, sw, sh) of src onto (dx, dy, dw, dh) of dst with dst's
// raster operation; nothing when the two differ in bits per pixel.
void mg_StretchBlt(HDC hsdc, int sx, int sy, int sw, int sh, HDC hddc, int dx, int dy, int dw, int dh);
// Reads the area (logical coordinates) into bmp, ignoring the clip region:
// 1, or 0 when nothing could be copied.
BOOL GetBitmapFromDC(HDC hdc, int x, int y, int w, int h, Bitmap* bmp);

// Painting images at their own size, or stretched to w x h. Results are the
// image codes (ERR_BMP_*); a failed decode is reported, the rows drawn so far
// stay on the DC.
int PaintImageEx(HDC hdc, int x, int y, DaveRW* area, const char* ext);
int PaintImageFromFile(HDC hdc, int x, int y, const char* file_name);
int PaintImageFromMem(HDC hdc, int x, int y, const void* mem, size_t size, const char* ext);
int StretchPaintImageEx(HDC hdc, int x, int y, int w, int h, DaveRW* area, const char* ext);
int StretchPaintImageFromFile(HDC hdc, int x, int y, int w, int h, const char* file_name);
int StretchPaintImageFromMem(HDC hdc, int x, int y, int w, int h, const void* mem, size_t size,
                             const char* ext);

// Y plane (w x h), then U and V planes ((h / 2) x (w / 2) each).
void GetYUVFromBitmap(const Bitmap* bmp, uint8_t* yuv);
void LoadGetYUVFromBitmap(void);
