// Bitmaps: pictures in memory in the pixel format of a device context, ready
// to be drawn. To be grown by the bitmap functions (creation, expansion,
// zooming, saving); so far only the record and the calls that the resource
// loaders use are declared here.
#pragma once

#include <cstdint>

#include "mg_types.h"

struct GalPixelFormat;

// Bitmap type bits.
enum : uint8_t {
    BMP_TYPE_RLE = 0x01,          // rows are run-coded
    BMP_TYPE_ALPHA = 0x02,        // per-pixel alpha through the alpha pixel format
    BMP_TYPE_ALPHACHANNEL = 0x04, // the alpha field applies to every pixel
    BMP_TYPE_COLORKEY = 0x10,     // pixels equal to the colour key are not drawn
    BMP_TYPE_ALPHA_MASK = 0x20,   // the Bitmap owns its alpha pixel format
};

struct Bitmap {
    uint8_t bmType;
    uint8_t bmBitsPerPixel;
    uint8_t bmBytesPerPixel;
    uint8_t bmAlpha;
    uint32_t bmColorKey;  // a pixel value in the DC's format
    uint32_t bmWidth;
    uint32_t bmHeight;
    uint32_t bmPitch;
    uint8_t* bmBits;       // row 0 first; owned when a toolkit function allocated it
    void* bmReserved;      // freed with the pixels when an expansion fails
    uint32_t bmReserved1;
    uint32_t bmReserved2;
    GalPixelFormat* bmAlphaPixelFormat;  // owned with BMP_TYPE_ALPHA_MASK
};

// Loads an image file into the pixel format of the DC (0: the screen DC):
// 0, or a negative image result code.
int LoadBitmapFromFile(HDC hdc, Bitmap* bmp, const char* file_name);
// Frees the pixels and an owned alpha pixel format, and clears the pointers.
void UnloadBitmap(Bitmap* bmp);
// The pixel value at (x, y), or 0 outside the bitmap.
uint32_t GetPixelInBitmap(const Bitmap* bmp, int x, int y);
