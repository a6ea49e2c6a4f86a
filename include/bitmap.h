// Bitmaps: pictures in memory in the pixel format of a device context, ready
// to be drawn. Creation over empty or given memory, loading image files and
// memory images, expansion of decoded images, zooming, cutting out, pixel
// access, saving, and the nearest-neighbour scaler that every scaled draw
// uses. The record itself and its blits into surfaces: bitmap_blit.h.
//
// The pixel format of a Bitmap comes from a DC: the one given, or the screen
// DC for the null handle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap_blit.h"
#include "mg_types.h"

struct GalPixelFormat;
struct GalSurface;
struct GalRect;
struct GalColor;
struct MyBitmap;
struct DaveRW;

// ---- creation and release -----------------------------------------------------
// Over the caller's buffer (kept the caller's; pitch 0: width x bytes per
// pixel) or over a new one (bits null): 1, or 0 for a zero or too large
// side, a pitch smaller than a row, or no memory.
BOOL InitBitmap(HDC hdc, uint32_t w, uint32_t h, uint32_t pitch, uint8_t* bits, Bitmap* bmp);
// A 32-bit Bitmap from raw pixels of 2, 3 or 4 bytes: 1 or 0.
BOOL InitBitmapFromMem(HDC hdc, uint32_t w, uint32_t h, uint32_t size, const void* data,
                       Bitmap* bmp);
// The DC's depth, and an alpha pixel format for per-pixel alpha: 1 or 0.
BOOL InitBitmapPixelFormat(HDC hdc, Bitmap* bmp);
// dst becomes a copy of src with its own pixels (and its own alpha pixel
// format when src owns one): 1, or 0.
BOOL CopyBitmap(Bitmap* dst, const Bitmap* src);
void DeleteBitmapAlphaPixel(Bitmap* bmp);
// Frees the buffers the Bitmap owns and clears the pointers.
void UnloadBitmap(Bitmap* bmp);

// ---- loading (0 or a negative image result code) ---------------------------
int ExpandMyBitmap(HDC hdc, Bitmap* bmp, const MyBitmap* my_bmp, const GalColor* pal, int frame);
int LoadBitmapEx(HDC hdc, Bitmap* bmp, DaveRW* area, const char* ext);
int LoadBitmapFromFile(HDC hdc, Bitmap* bmp, const char* file_name);
int LoadBitmapFromMem(HDC hdc, Bitmap* bmp, const void* mem, size_t size, const char* ext);
// An image read row by row without the whole of it in memory: each row, in
// the DC's pixel format, as a one-row Bitmap handed to the callback with its
// row number from the top, in the order the file stores them. 0, or a
// negative image result code (the rows handed out before an error stay).
typedef void (*CB_BITMAP_ROW)(void* context, const Bitmap* row, int y);
int ScanBitmapRowsEx(HDC hdc, DaveRW* area, const char* ext, CB_BITMAP_ROW cb, void* context);
int ScanBitmapRowsFromFile(HDC hdc, const char* file_name, CB_BITMAP_ROW cb, void* context);
int ZoomBitmapFromBmp(HDC hdc, Bitmap* dst, const Bitmap* src, uint32_t w, uint32_t h);
int ZoomBitmapFromMem(HDC hdc, Bitmap* dst, const void* mem, size_t size, const char* ext,
                      uint32_t w, uint32_t h, BOOL allocate, uint32_t* out_w, uint32_t* out_h);
int LoadBitmapPartFromBitmap(HDC hdc, Bitmap* dst, int x, int y, uint32_t w, uint32_t h,
                             Bitmap src);
int SaveBitmapToFile(HDC hdc, Bitmap* bmp, const char* file_name);

// ---- pixels --------------------------------------------------------------------
// The pixel value at (x, y), or 0 outside the bitmap.
uint32_t GetPixelInBitmap(const Bitmap* bmp, int x, int y);
BOOL SetPixelInBitmap(Bitmap* bmp, int x, int y, uint32_t pixel);
void ReplaceBitmapColor(HDC hdc, Bitmap* bmp, uint32_t old_pixel, uint32_t new_pixel);

// ---- row expanders (rows bottom up with flag 0x20) -----------------------------
// Each writes rows of width pixels in the DC's format at dst, dst_pitch apart.
#define EXPAND_FLOW_UP 0x20
void Expand1BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, uint32_t pixel0,
                      uint32_t pixel1);
void Expand4BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, const GalColor* pal);
void Expand8BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, const GalColor* pal);
// flags: the MyBitmap's (byte order, MYBMP_ALPHACHANNEL, MYBMP_RGBSIZE_4).
void ExpandTrueColorBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst,
                           uint32_t dst_pitch, uint32_t src_pitch, uint32_t width, DWORD flags,
                           const GalPixelFormat* alpha_format);

// ---- scaling (nearest neighbour, 16.16 steps) ----------------------------------
typedef void* (*CB_GET_LINE_BUFF)(void* context, int y);
typedef void (*CB_LINE_SCALED)(void* context, const void* line, int y);
// 1, or 0 for a destination side that is not positive.
BOOL BitmapDDAScaler(void* context, const Bitmap* src, int dw, int dh, CB_GET_LINE_BUFF get_line,
                     CB_LINE_SCALED line_scaled);
// The same, producing the lines from the bottom up.
BOOL BitmapDDAScaler2(void* context, const Bitmap* src, int dw, int dh, CB_GET_LINE_BUFF get_line,
                      CB_LINE_SCALED line_scaled);
// Scales src into dst's buffer at dst's size: 1, or 0 when the bytes per
// pixel differ.
BOOL ScaleBitmap(Bitmap* dst, const Bitmap* src);
void MirrorBitmapRows(Bitmap* bmp, uint8_t* row_buffer);
void FlipBitmapRows(Bitmap* bmp, uint8_t* row_buffer);

// ---- pixel addresses ------------------------------------------------------------
// The address of pixel (x, y) in the main buffer of the DC's surface (the
// row's start for pixel sizes other than 1 to 4 bytes); null without one.
uint8_t* GetDCPixelAddress(HDC hdc, int x, int y);

// ---- drawing on a DC (logical coordinates, through the DC's clip) ----------
// Width or height 0 or less: the Bitmap's own. alpha_mode matters for
// per-pixel alpha only: 0 blends, otherwise a pixel is drawn fully where its
// alpha is at least 127 and skipped elsewhere (scaled draws always blend).
// 1 when drawing started, 0 when refused.
BOOL FillBoxWithBitmapEx(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, int alpha_mode);
// The same into the auxiliary output, whatever the current output is.
BOOL FillBoxWithBitmapEx_aux(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, int alpha_mode);
// The part at (xo, yo) of the Bitmap scaled to sw x sh (0 or less: own
// size) drawn into the box: 0 when the box reaches past the scaled size.
BOOL FillBoxWithBitmapPiece(HDC hdc, int x, int y, int w, int h, int sw, int sh, int xo, int yo,
                            const Bitmap* bmp, int alpha_mode);
// A three-slice skin (first third, middle third repeated, last third)
// covering the box along its width (vertical: its height); head and tail
// say whether the first and last slices are drawn. 0 for a length of 0 or less.
BOOL FillBoxWithBitampCombineEx(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, BOOL head,
                                BOOL tail, BOOL vertical, int alpha_mode);
