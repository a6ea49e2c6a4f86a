// Image files painted straight onto a DC while they decode, one row at a
// time, at their own size or stretched to a box. Each row is expanded into a
// one-row Bitmap in the DC's format and drawn like any Bitmap, so a painted
// image looks exactly like the same image loaded and then drawn. The same
// rows can go to a caller's callback instead (ScanBitmapRows*), for a reader
// that looks at a large picture once and needs none of it kept.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "dave_rw.h"
#include "dc.h"
#include "dc_copy.h"
#include "mybitmap.h"
#include "bitmap_internal.h"
#include "platform/host_tools.h"

namespace {

// Whether the DC would draw at all (live, and its window visible).
bool CanDrawOn(HDC hdc) {
    if (hdc && !IsLiveDC(hdc)) return false;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return false;
    ReleaseDCClip(dc);
    return true;
}

struct PaintRows {
    HDC hdc;
    int x, y;
    Bitmap* row;
    const GalColor* pal;
    // Stretching only:
    int w;
    std::vector<uint8_t>* wide;  // the decoded row at the image's width, or null
    const std::vector<int>* map; // first destination row of each source row, or null
    int srcW;
};

void PaintOneRow(void* context, MyBitmap* my_bmp, int y) {
    auto* c = static_cast<PaintRows*>(context);
    if (y < 0 || static_cast<uint32_t>(y) >= my_bmp->h || !my_bmp->bits) return;
    ExpandMyBitmapRows(c->hdc, c->row, my_bmp, my_bmp->bits, 1, c->row->bmBits, 0, c->pal);
    FillBoxWithBitmapEx(c->hdc, c->x, c->y + y, static_cast<int>(c->row->bmWidth), 1, c->row, 0);
}

void StretchOneRow(void* context, MyBitmap* my_bmp, int y) {
    auto* c = static_cast<PaintRows*>(context);
    if (y < 0 || static_cast<uint32_t>(y) >= my_bmp->h || !my_bmp->bits) return;
    int first = y, end = y + 1;
    if (c->map) {
        first = (*c->map)[static_cast<size_t>(y)];
        end = (*c->map)[static_cast<size_t>(y) + 1];
        if (first == end) return;  // a row that no destination row shows
    }
    if (c->wide) {
        ExpandMyBitmapRows(c->hdc, c->row, my_bmp, my_bmp->bits, 1, c->wide->data(), 0, c->pal);
        const int bpp = c->row->bmBytesPerPixel;
        const uint64_t xstep = (static_cast<uint64_t>(c->srcW) << 16) / static_cast<uint64_t>(c->w);
        uint64_t acc = 0;
        for (int i = 0; i < c->w; ++i, acc += xstep)
            memcpy(c->row->bmBits + static_cast<size_t>(i) * bpp, c->wide->data() + static_cast<size_t>(acc >> 16) * bpp,
                   static_cast<size_t>(bpp));
    } else {
        ExpandMyBitmapRows(c->hdc, c->row, my_bmp, my_bmp->bits, 1, c->row->bmBits, 0, c->pal);
    }
    for (int r = first; r < end; ++r) FillBoxWithBitmapEx(c->hdc, c->x, c->y + r, c->w, 1, c->row, 0);
}

template <class Paint>
int WithFile(const char* file_name, Paint&& paint) {
    if (!file_name) return ERR_BMP_ERROR_SOURCE;
    const char* dot = strrchr(file_name, '.');
    if (!dot) return ERR_BMP_UNKNOWN_TYPE;
    FILE* fp = OpenRegularFile(file_name, false, nullptr);
    if (!fp) return ERR_BMP_FILEIO;
    DaveRW* area = DAVE_RWFromFP(fp, 1);
    if (!area) {
        fclose(fp);
        return ERR_BMP_FILEIO;
    }
    int result = paint(area, dot + 1);
    area->close(area);
    return result;
}

template <class Paint>
int WithMem(const void* mem, size_t size, Paint&& paint) {
    if (!mem) return ERR_BMP_ERROR_SOURCE;
    DaveRW* area = DAVE_RWFromMem(const_cast<void*>(mem), size);
    if (!area) return ERR_BMP_MEM;
    int result = paint(area);
    area->close(area);
    return result;
}

// Decodes AREA a row at a time into a one-row Bitmap of HDC's format; MAKE
// turns that row and the palette into the context EACH is called with for
// every row. A decoding error is reported; the rows handed on so far stay.
template <typename Make>
int DecodeRowByRow(HDC hdc, DaveRW* area, const char* ext, bool drawing, CB_ONE_SCANLINE each, Make make) {
    GalColor pal[256] = {};
    MyBitmap my{};
    MyBitmapSLContext* ctx = InitMyBitmapSL(area, ext, &my, pal);
    if (!ctx) return ERR_BMP_IMAGE_TYPE;
    Bitmap row{};
    int result = PrepareBitmapForMyBitmap(hdc, &my, &row, pal, false);
    if (result == ERR_BMP_OK && drawing && !CanDrawOn(hdc)) result = ERR_BMP_OTHER;
    if (result == ERR_BMP_OK) {
        row.bmHeight = 1;
        auto rows = make(&row, pal);
        result = LoadMyBitmapSL(area, ctx, &my, each, &rows);
    }
    CleanupMyBitmapSL(&my, ctx);
    UnloadBitmap(&row);
    return result;
}

}  // namespace

int PaintImageEx(HDC hdc, int x, int y, DaveRW* area, const char* ext) {
    if (!area) return ERR_BMP_ERROR_SOURCE;
    return DecodeRowByRow(hdc, area, ext, true, PaintOneRow, [&](Bitmap* row, const GalColor* pal) {
        return PaintRows{hdc, x, y, row, pal, 0, nullptr, nullptr, 0};
    });
}

namespace {

struct ScanRows {
    HDC hdc;
    Bitmap* row;
    const GalColor* pal;
    CB_BITMAP_ROW cb;
    void* context;
};

void ScanOneRow(void* context, MyBitmap* my_bmp, int y) {
    auto* c = static_cast<ScanRows*>(context);
    if (y < 0 || static_cast<uint32_t>(y) >= my_bmp->h || !my_bmp->bits) return;
    ExpandMyBitmapRows(c->hdc, c->row, my_bmp, my_bmp->bits, 1, c->row->bmBits, 0, c->pal);
    c->cb(c->context, c->row, y);
}

}  // namespace

int ScanBitmapRowsEx(HDC hdc, DaveRW* area, const char* ext, CB_BITMAP_ROW cb, void* context) {
    if (!area || !cb) return ERR_BMP_ERROR_SOURCE;
    return DecodeRowByRow(hdc, area, ext, false, ScanOneRow, [&](Bitmap* row, const GalColor* pal) {
        return ScanRows{hdc, row, pal, cb, context};
    });
}

int ScanBitmapRowsFromFile(HDC hdc, const char* file_name, CB_BITMAP_ROW cb, void* context) {
    return WithFile(file_name, [&](DaveRW* area, const char* ext) { return ScanBitmapRowsEx(hdc, area, ext, cb, context); });
}

int PaintImageFromFile(HDC hdc, int x, int y, const char* file_name) {
    return WithFile(file_name, [&](DaveRW* area, const char* ext) { return PaintImageEx(hdc, x, y, area, ext); });
}

int PaintImageFromMem(HDC hdc, int x, int y, const void* mem, size_t size, const char* ext) {
    return WithMem(mem, size, [&](DaveRW* area) { return PaintImageEx(hdc, x, y, area, ext); });
}

int StretchPaintImageEx(HDC hdc, int x, int y, int w, int h, DaveRW* area, const char* ext) {
    if (w < 1 || h < 1) return ERR_BMP_OK;
    if (!area) return ERR_BMP_ERROR_SOURCE;
    GalColor pal[256] = {};
    MyBitmap my{};
    MyBitmapSLContext* ctx = InitMyBitmapSL(area, ext, &my, pal);
    if (!ctx) return ERR_BMP_IMAGE_TYPE;
    // The one-row Bitmap is as wide as the box.
    MyBitmap boxed = my;
    boxed.w = static_cast<DWORD>(w);
    boxed.h = static_cast<DWORD>(h);
    Bitmap row{};
    int result = PrepareBitmapForMyBitmap(hdc, &boxed, &row, pal, false);
    std::vector<uint8_t> wide;
    std::vector<int> map;
    if (result == ERR_BMP_OK) {
        try {
            if (static_cast<DWORD>(w) != my.w) wide.resize(static_cast<size_t>(my.w) * row.bmBytesPerPixel + 4);
            if (static_cast<DWORD>(h) != my.h) {
                // map[k]: the first destination row showing source row k or a
                // later one (the rows the nearest-neighbour scaler picks).
                map.assign(static_cast<size_t>(my.h) + 1, h);
                const uint64_t ystep = (static_cast<uint64_t>(my.h) << 16) / static_cast<uint64_t>(h);
                size_t k = 0;
                for (int d = 0; d < h; ++d) {
                    const uint64_t src = (static_cast<uint64_t>(d) * ystep) >> 16;
                    for (; k <= src && k <= my.h; ++k) map[k] = d;
                }
            }
        } catch (...) {
            result = ERR_BMP_MEM;
        }
    }
    if (result == ERR_BMP_OK && !CanDrawOn(hdc)) result = ERR_BMP_OTHER;
    if (result == ERR_BMP_OK) {
        row.bmHeight = 1;
        PaintRows rows{hdc, x, y, &row, pal, w, wide.empty() ? nullptr : &wide, map.empty() ? nullptr : &map,
                       static_cast<int>(my.w)};
        result = LoadMyBitmapSL(area, ctx, &my, StretchOneRow, &rows);
    }
    CleanupMyBitmapSL(&my, ctx);
    UnloadBitmap(&row);
    return result;
}

int StretchPaintImageFromFile(HDC hdc, int x, int y, int w, int h, const char* file_name) {
    return WithFile(file_name,
                    [&](DaveRW* area, const char* ext) { return StretchPaintImageEx(hdc, x, y, w, h, area, ext); });
}

int StretchPaintImageFromMem(HDC hdc, int x, int y, int w, int h, const void* mem, size_t size, const char* ext) {
    return WithMem(mem, size, [&](DaveRW* area) { return StretchPaintImageEx(hdc, x, y, w, h, area, ext); });
}
