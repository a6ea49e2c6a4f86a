// Memory DCs (device contexts over a surface of their own, or over the
// pixels of a Bitmap or MyBitmap), slave screens, single-pixel access in any
// DC, colour/pixel conversion in a DC's format and the DC capability query.
//
// Unlike the other DC functions, the memory-DC functions refuse the null
// handle and the screen DC: they would change or free the screen's surface.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dc.h"
#include "mg_types.h"

struct Bitmap;
struct MyBitmap;

// ---- memory DCs ------------------------------------------------------------------
// A memory DC over a new surface of that size and format; 0 on failure.
HDC CreateMemDC(int width, int height, int depth, uint32_t flags, uint32_t Rmask, uint32_t Gmask,
                uint32_t Bmask, uint32_t Amask);
// Same format and attributes as hdc; a side below 1 takes hdc's device size.
HDC CreateCompatibleDCEx(HDC hdc, int width, int height);
#define CreateCompatibleDC(hdc) CreateCompatibleDCEx(hdc, 0, 0)
// Over the pixels of a Bitmap / MyBitmap (not copied: delete the DC first).
HDC CreateMemDCFromBitmap(HDC hdc, const Bitmap* bmp);
HDC CreateMemDCFromMyBitmap(const MyBitmap* my_bmp, const GalColor* pal);
// The memory DC's surface becomes a copy in the reference DC's format; 1, or
// 0 with the old surface kept.
BOOL ConvertMemDC(HDC mem_dc, HDC ref_dc, uint32_t flags);
BOOL SetMemDCAlpha(HDC mem_dc, uint32_t flags, uint8_t alpha);
BOOL SetMemDCColorKey(HDC mem_dc, uint32_t flags, uint32_t color_key);
// Anything but a live memory DC is ignored.
void DeleteMemDC(HDC mem_dc);
// True for a live memory DC.
bool IsMemDC(HDC hdc);

// ---- slave screens ---------------------------------------------------------------
HDC InitSlaveScreen(const char* name, const char* mode);
void TerminateSlaveScreen(HDC hdc);

// ---- pixels (logical coordinates) -------------------------------------------------
void mg_SetPixel(HDC hdc, int x, int y, uint32_t pixel);
uint32_t SetPixelRGB(HDC hdc, int x, int y, uint8_t r, uint8_t g, uint8_t b);
uint32_t SetPixelRGBA(HDC hdc, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// 0 outside the device rectangle; the clip region is not consulted.
uint32_t mg_GetPixel(HDC hdc, int x, int y);
uint32_t GetPixelRGB(HDC hdc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b);
uint32_t GetPixelRGBA(HDC hdc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a);
uint32_t RGB2Pixel(HDC hdc, uint8_t r, uint8_t g, uint8_t b);
uint32_t RGBA2Pixel(HDC hdc, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void Pixel2RGB(HDC hdc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b);
void Pixel2RGBA(HDC hdc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a);

// ---- capabilities -----------------------------------------------------------------
enum : int {
    GDCAP_COLORNUM = 0,  // colours; -1 at 32 bits and above
    GDCAP_HPIXEL = 1,    // surface width
    GDCAP_VPIXEL = 2,    // surface height
    GDCAP_MAXX = 3,      // device rectangle width - 1
    GDCAP_MAXY = 4,      // device rectangle height - 1
    GDCAP_DEPTH = 5,     // bits per pixel, 15 for 5-5-5
    GDCAP_BPP = 6,       // bytes per pixel
    GDCAP_BITSPP = 7,
    GDCAP_RMASK = 8,
    GDCAP_GMASK = 9,
    GDCAP_BMASK = 10,
};
int32_t GetGDCapability(HDC hdc, int item);

// ---- little-endian reads for the icon and cursor readers (0 at end of file) -------
uint16_t ReadFileLE16(FILE* fp);
uint32_t ReadFileLE32(FILE* fp);
