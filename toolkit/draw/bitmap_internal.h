// Shared by the bitmap functions, the bitmap blits and the icons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

struct GalPixelFormat;

// The pixel format of the DC (the screen's for the null handle).
const GalPixelFormat* BitmapDCFormat(HDC hdc);

// The pitch rule of bitmaps for a pixel size: width x bytes per pixel (8
// pixels a byte at 1 bit, 2 at 4 bits) rounded up to 4; the size is pitch x
// height in 64 bits, 0 for a side above BITMAP_MAX_SIDE.
inline size_t BitmapPitchAndSizeFor(int bits_per_pixel, int bytes_per_pixel, uint32_t* pitch,
                                    uint32_t w, uint32_t h) {
    if (w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) {
        if (pitch) *pitch = 0;
        return 0;
    }
    uint64_t len = uint64_t(w) * uint64_t(bytes_per_pixel);
    if (bits_per_pixel == 1)
        len = (len + 7) / 8;
    else if (bits_per_pixel == 4)
        len = (len + 1) / 2;
    len = (len + 3) & ~uint64_t(3);
    if (pitch) *pitch = uint32_t(len);
    return size_t(len * h);
}
// The same for a format (0 without one).
size_t BitmapPitchAndSize(const GalPixelFormat* format, uint32_t* pitch, uint32_t w, uint32_t h);

struct GalColor;
struct MyBitmap;

// A new alpha pixel format for per-pixel alpha in format f, or null.
GalPixelFormat* MakeBitmapAlphaFormat(const GalPixelFormat* f);
// Record, buffer (whole image or one row), colour key and alpha of a Bitmap
// for a decoded image: 0, or a negative image result code.
int PrepareBitmapForMyBitmap(HDC hdc, const MyBitmap* my_bmp, Bitmap* bmp, GalColor* pal, bool whole);
// Expands rows of the MyBitmap's depth at src into dst: 0 or -5.
int ExpandMyBitmapRows(HDC hdc, Bitmap* bmp, const MyBitmap* my_bmp, const uint8_t* src,
                       uint32_t rows, uint8_t* dst, DWORD flow, const GalColor* pal);
