// The Bitmap record the drawing functions fill and the graphics engine
// blits: its type bits, the pitch rule, and the blits of a Bitmap into one
// output's buffer of a surface. It sits with the surfaces so that the engine
// needs nothing of the drawing layer above it (bitmap.h holds the rest).
#pragma once

#include <cstddef>
#include <cstdint>

#include "mg_types.h"

struct GalPixelFormat;
struct GalSurface;
struct GalRect;

// Bitmap type bits.
enum : uint8_t {
    BMP_TYPE_RLE = 0x01,          // rows are run-coded
    BMP_TYPE_ALPHA = 0x02,        // per-pixel alpha through the alpha pixel format
    BMP_TYPE_ALPHACHANNEL = 0x04, // the alpha field applies to every pixel
    BMP_TYPE_COLORKEY = 0x10,     // pixels equal to the colour key are not drawn
    BMP_TYPE_ALPHA_MASK = 0x20,   // the Bitmap owns its alpha pixel format
};

// Bits of Bitmap::bmOwned: the buffers a toolkit function allocated for the
// Bitmap. UnloadBitmap frees these and nothing else; a buffer handed in by
// the caller stays the caller's. (The alpha pixel format is owned by type
// bit BMP_TYPE_ALPHA_MASK.)
enum : uint32_t {
    BMP_OWNS_BITS = 0x1,
    BMP_OWNS_RESERVED = 0x2,
    // Not a buffer: every pixel's per-pixel alpha was found opaque when the
    // pixels were decoded, so the blits copy (converting) instead of
    // blending, to the same pixels. Whoever writes other pixels into a
    // record carrying it clears it (a record taking new pixels clears
    // bmOwned anyway).
    BMP_OPAQUE_ALPHA = 0x100,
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
    uint8_t* bmBits;       // row 0 first
    void* bmReserved;      // freed with the pixels when an expansion fails
    uint32_t bmReserved1;
    uint32_t bmOwned;      // BMP_OWNS_* bits
    GalPixelFormat* bmAlphaPixelFormat;  // per-pixel alpha (type 0x02)
};

// Sides above this are refused: no buffer of pitch x height is made for them.
#define BITMAP_MAX_SIDE 16384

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

// ---- blits into surfaces ---------------------------------------------------------
// Draws bmp with its top-left corner at dst_rect's position (null: the
// origin) into the output's buffer of the surface, inside the output's clip
// rectangle, keyed or blended as its type says: 0, or -1 when an alpha blit
// cannot draw into the surface's format. threshold: per-pixel alpha drawn
// hard-edged (at least 127 opaque, else skipped).
int BlitBitmapToGalSurface(HDC hdc, GalSurface* surface, const Bitmap* bmp,
                           const GalRect* dst_rect, int output, int threshold);
// Copies rect of the current output's picture into bmp (allocating its
// buffer when it has none): 0 or -1.
int CopyGalSurfaceArea(const GalRect* rect, Bitmap* bmp, GalSurface* surface);
// Pitch (written when pitch is not null) and buffer size of a bitmap of
// w x h in the surface's format; 0 for a side above BITMAP_MAX_SIDE.
// Sets BMP_OPAQUE_ALPHA on a per-pixel alpha bitmap whose every alpha
// widens to 255 (clears it otherwise): one pass over the pixels, for the
// decoders, so that drawing need not look again.
void NoteOpaqueAlpha(Bitmap* bmp);
size_t CalcBitmapPitchAndSize(const GalSurface* surface, uint32_t* pitch, uint32_t w, uint32_t h);
// The pixel value at p (1 to 4 bytes, little-endian); ~0u for a null address.
uint32_t ReadPixelValue(const uint8_t* p, int bytes_per_pixel);
