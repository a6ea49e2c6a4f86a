// Shared by the bitmap functions, the bitmap blits and the icons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

struct GalPixelFormat;

// The pixel format of the DC (the screen's for the null handle).
const GalPixelFormat* BitmapDCFormat(HDC hdc);

struct GalColor;
struct MyBitmap;

// A new alpha pixel format for per-pixel alpha in format f, or null.
GalPixelFormat* MakeBitmapAlphaFormat(const GalPixelFormat* f);
// Record, buffer (whole image or one row), colour key and alpha of a Bitmap
// for a decoded image: 0, or a negative image result code. The buffer is
// zeroed unless the caller writes every row (rows): then only the bytes past
// each row's pixels are, as the rows' own bytes would be written twice.
int PrepareBitmapForMyBitmap(HDC hdc, const MyBitmap* my_bmp, Bitmap* bmp, GalColor* pal, bool whole,
                             bool rows = false);
// Expands rows of the MyBitmap's depth at src into dst: 0 or -5.
int ExpandMyBitmapRows(HDC hdc, Bitmap* bmp, const MyBitmap* my_bmp, const uint8_t* src,
                       uint32_t rows, uint8_t* dst, DWORD flow, const GalColor* pal);
