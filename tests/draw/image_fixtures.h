// Small image files made in memory for the image reader tests: written by
// the reference libraries (libpng, libjpeg, giflib) or built byte by byte,
// and decoded by the same references for differential checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mybitmap.h"

using Bytes = std::vector<uint8_t>;

// A palette of 256 R, G, B, x entries as the loaders take it.
struct Palette {
    uint8_t e[256][4] = {};
    GalColor* get() { return reinterpret_cast<GalColor*>(e); }
};

// A MyBitmap loaded whole from memory, freed with the fixture.
struct LoadedImage {
    int code = 0;
    MyBitmap bmp = {};
    Palette pal;
    LoadedImage() = default;
    LoadedImage(const LoadedImage&) = delete;
    LoadedImage& operator=(const LoadedImage&) = delete;
    ~LoadedImage() { UnloadMyBitmap(&bmp); }
    const uint8_t* Row(int y) const { return bmp.bits + (size_t)y * bmp.pitch; }
};
void LoadFromMemory(LoadedImage* out, const Bytes& data, const char* ext);

// Scan-line loading: the rows in the order the reader delivered them, each
// copied as it arrived (pitch bytes).
struct ScanLines {
    int init_ok = 0;
    int code = 0;
    MyBitmap bmp = {};
    Palette pal;
    std::vector<int> order;
    std::vector<Bytes> rows;  // indexed by row number
};
void LoadScanLines(ScanLines* out, const Bytes& data, const char* ext);

// Deterministic test pictures: R, G, B (and A) per pixel, rows top first.
Bytes GradientRgb(int w, int h, int channels);

// ---- PNG (libpng writer; libpng simplified reader as the reference) -------
struct PngSpec {
    int w = 4, h = 4;
    int color_type = 2;  // PNG_COLOR_TYPE_*
    int bit_depth = 8;
    bool interlace = false;
    Bytes pixels;        // packed rows as libpng takes them (16-bit big-endian)
    std::vector<uint8_t> palette_rgb;  // 3 bytes per entry for palette images
    Bytes trns;          // tRNS chunk contents (alpha per palette entry)
};
Bytes EncodePng(const PngSpec& spec);
// RGBA, 8 bits per channel, as libpng decodes it.
Bytes DecodePngReference(const Bytes& png);

// ---- JPEG (libjpeg writer and reader) -------------------------------------
Bytes EncodeJpeg(int w, int h, const Bytes& rgb, int quality, bool progressive,
                 bool grey = false);
// RGB as libjpeg decodes it.
Bytes DecodeJpegReference(const Bytes& jpeg, int* w, int* h);
// A progressive JPEG of 64 x 64 pixels whose frame declares w x h: its
// first scan cut and closed by an end of image at size bytes.
Bytes JpegDeclaringSize(int w, int h, size_t size);
// The JPEG grown to size bytes by comment segments right after its start of
// image: bytes that are no part of its picture.
Bytes JpegWithComments(const Bytes& jpeg, size_t size);

// ---- GIF (giflib writer and reader) ---------------------------------------
bool HaveGiflib();
Bytes EncodeGif(int w, int h, const Bytes& indexes, int colours, bool interlace,
                int transparent = -1);
// Indexes as giflib decodes the first image, rows top first.
Bytes DecodeGifReference(const Bytes& gif);

// ---- BMP, built byte by byte ------------------------------------------------
struct BmpSpec {
    int w = 4, h = 4;  // negative h: rows top-down
    int bpp = 24;
    uint32_t compression = 0;
    uint32_t header_size = 40;
    int colours = -1;            // colour-table entries; -1: 2^bpp up to 8 bits, else 0
    uint32_t colours_used = 0;
    std::vector<uint32_t> masks; // bit fields: R, G, B after the header
    Bytes rows;                  // file rows as stored (bottom-up unless h < 0), padded
    int64_t pixel_offset = -1;   // -1: right after the table
};
Bytes BuildBmp(const BmpSpec& spec);
// Pads packed rows of row_bytes each to multiples of 4.
Bytes PadRows(const Bytes& packed, int row_bytes, int rows);

void PutLE16(Bytes* b, size_t at, uint16_t v);
void PutLE32(Bytes* b, size_t at, uint32_t v);
