// Palettes of DCs over palettised surfaces (8 bits per pixel or less).
#pragma once

#include "gal.h"
#include "mg_types.h"

// Copies up to count entries from index start into colors; the number copied,
// 0 without a palette, a null array or count <= 0.
int GetPalette(HDC hdc, int start, int count, GalColor* colors);
// Stores the entries: the device's physical palette for a screen DC, the
// surface's logical palette otherwise; 1 when all entries fitted.
int SetPalette(HDC hdc, int start, int count, const GalColor* colors);
// On an 8-bit surface installs the fixed 3-3-2 palette in both; returns 0.
int SetColorfulPalette(HDC hdc);
// A copy of the palette (free with FreeGalPalette); null for null or no memory.
GalPalette* mg_CreatePalette(const GalPalette* palette);
// The screen's palette; null on a true-colour screen.
GalPalette* GetDefaultPalette(void);
