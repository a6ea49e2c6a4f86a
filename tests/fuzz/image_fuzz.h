// Shared body of the image reader fuzz targets: the input is loaded whole
// and scan line by scan line through the registry row of one extension.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mybitmap.h"

namespace image_fuzz {

inline void TouchRow(void* context, MyBitmap* bmp, int y) {
    // Reading the row makes the sanitizers check every byte handed over.
    unsigned sum = 0;
    for (DWORD i = 0; i < bmp->pitch; i++)
        sum += bmp->bits[i];
    *static_cast<unsigned*>(context) += sum + (unsigned)y;
}

inline int LoadBothWays(const uint8_t* data, size_t size, const char* ext) {
    static uint8_t none;
    void* mem = size ? const_cast<uint8_t*>(data) : &none;
    uint8_t pal[256 * 4];
    MyBitmap bmp = {};
    LoadMyBitmapFromMem(&bmp, reinterpret_cast<GalColor*>(pal), mem, size, ext);
    UnloadMyBitmap(&bmp);

    DaveRW* fp = DAVE_RWFromMem(mem, size);
    if (!fp)
        return 0;
    MyBitmap line = {};
    if (MyBitmapSLContext* ctx = InitMyBitmapSL(fp, ext, &line, reinterpret_cast<GalColor*>(pal))) {
        unsigned sum = 0;
        LoadMyBitmapSL(fp, ctx, &line, TouchRow, &sum);
        CleanupMyBitmapSL(&line, ctx);
    }
    fp->close(fp);
    return 0;
}

}  // namespace image_fuzz
