// Icons: small pictures with a transparency mask, loaded from icon files or
// icon images in memory (1, 4 or 8 bits per pixel, sides in multiples of
// 16), expanded once into a DC's pixel format and drawn by the mask-and-
// colour method (screen AND mask, XOR colour).
#pragma once

#include <cstddef>
#include <cstdint>

#include "mg_types.h"

struct GalColor;

struct Icon {
    uint32_t width;   // a multiple of 16
    uint32_t height;  // a multiple of 16
    uint32_t pitch;   // bytes per row of both images
    uint8_t* AndBits; // mask image: 0 where opaque, all bits set where transparent
    uint8_t* XorBits; // colour image
};

// Image index of the icon file (cut to the file's range; negative: the
// first) in the DC's pixel format (0: the screen DC); 0 when the file is
// missing, malformed or of a depth other than 1, 4 or 8 bits.
HICON LoadIconFromFile(HDC hdc, const char* file_name, int index);
// The same from size bytes of icon data in memory; nothing outside them is read.
HICON LoadIconFromMem(HDC hdc, const void* area, size_t size, int index);
// An icon from bottom-up mask rows (1 bit) and colour rows of bpp 1, 4 or 8
// bits with a palette of R, G, B, x entries (null at 4 bits: the 16 default
// colours); 0 for sides that are not multiples of 16 or another depth.
HICON CreateIconEx(HDC hdc, int width, int height, const uint8_t* AndBits, const uint8_t* XorBits,
                   int bpp, const GalColor* pal);
// Frees the icon: 1, or 0 for a null icon.
BOOL mg_DestroyIcon(HICON icon);
// Width and height where pointers are given: 1, or 0 for a null icon.
BOOL GetIconSize(HICON icon, int* width, int* height);
// Draws the icon at (x, y) logical, scaled to width x height (0 or less:
// the icon's own size).
void mg_DrawIcon(HDC hdc, int x, int y, int width, int height, HICON icon);
