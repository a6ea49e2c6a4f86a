// Shared by the bitmap file-type registry and the image readers.
#pragma once

#include <cstdint>

#include "mybitmap.h"

// Registry row of an extension (case ignored), or ERR_BMP_UNKNOWN_TYPE.
int FindBitmapFileType(const char* ext);
// Puts the registry back to its five built-in rows.
void ResetBitmapFileTypes(void);

// Row size of a decoded image, rounded up to 4 bytes, and bytes per pixel;
// 0 when the row would not fit a DWORD.
DWORD CalcMyBitmapPitch(int depth, uint64_t width, int* bytes_per_pixel);

// Non-zero when an image of w x h pixels is within MYBMP_MAX_SIDE.
inline bool MyBitmapSidesOk(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= MYBMP_MAX_SIDE && h <= MYBMP_MAX_SIDE;
}
// Non-zero when an image of w x h pixels may be decoded: within
// MYBMP_MAX_SIDE and MYBMP_MAX_PIXELS.
inline bool MyBitmapSizeOk(uint64_t w, uint64_t h) { return MyBitmapSidesOk(w, h) && w * h <= MYBMP_MAX_PIXELS; }

// The screen's bits per pixel (15 for a 5-5-5 format), given to readers as a
// hint; at 8 bits or fewer the screen palette is copied into pal when given.
int GetScreenDepthHint(GalColor* pal);

// The readers' registry operations.
void* InitBmpFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal);
int LoadBmpFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context);
void CleanupBmpFile(void* init_info);
int SaveBmpFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal);
int CheckBmpFile(DaveRW* fp);

void* InitGifFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal);
int LoadGifFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context);
void CleanupGifFile(void* init_info);
int CheckGifFile(DaveRW* fp);

void* InitJpegFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal);
int LoadJpegFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                 void* context);
void CleanupJpegFile(void* init_info);
int CheckJpegFile(DaveRW* fp);

void* InitPngFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal);
int LoadPngFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context);
void CleanupPngFile(void* init_info);
int CheckPngFile(DaveRW* fp);
// The size in the header of a PNG file's first bytes, or false when they
// hold no header the library would take.
bool PngHeaderSize(const unsigned char* bytes, size_t size, uint32_t* width, uint32_t* height);
// Whether a PNG file's bytes hold the whole file: its header, every chunk
// with its checksum, image data and the end chunk; why not in words. Checked
// without inflating the image data.
bool PngFileWhole(const unsigned char* bytes, size_t size, const char** why);
// Whether a BMP file's bytes hold every row its header declares; true for
// run-length rows (decoding checks those) and for bytes with no BMP header
// (its reader refuses them).
bool BmpRowsWhole(const unsigned char* bytes, size_t size);

// Reading little-endian numbers from a stream; false on a short read.
bool ReadLE16(DaveRW* fp, uint16_t* v);
bool ReadLE32(DaveRW* fp, uint32_t* v);
// Writes one palette entry (R, G, B) of a palette of 4-byte entries.
inline void SetPaletteEntry(GalColor* pal, int i, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* e = reinterpret_cast<uint8_t*>(pal) + 4 * i;
    e[0] = r;
    e[1] = g;
    e[2] = b;
}
inline const uint8_t* PaletteEntry(const GalColor* pal, int i) {
    return reinterpret_cast<const uint8_t*>(pal) + 4 * i;
}
