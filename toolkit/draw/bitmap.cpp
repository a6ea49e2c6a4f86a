// Bitmaps: loading image files into the screen's pixel format, releasing
// them and reading their pixels.
//
// Least form until the bitmap functions are built: true-colour and 8-bit
// palette images only, always expanded to 4-byte pixels of the screen
// format whatever DC is given; no alpha, no run coding.
#include "bitmap.h"

#include <cstdlib>
#include <cstring>

#include "gal.h"
#include "mybitmap.h"
#include "toolkit/window/resource_internal.h"

int LoadBitmapFromFile(HDC, Bitmap* bmp, const char* file_name)
{
    if (!bmp || !file_name)
        return ERR_BMP_ERROR_SOURCE;
    MyBitmap my{};
    GalColor pal[256] = {};
    int result = LoadMyBitmapFromFile(&my, pal, file_name);
    if (result != ERR_BMP_OK) {
        UnloadMyBitmap(&my);
        return result;
    }
    const uint32_t bpp = my.depth == 32 ? 4 : my.depth == 24 ? 3 : my.depth == 8 ? 1 : 0;
    if (!bpp || !my.w || !my.h) {
        UnloadMyBitmap(&my);
        return ERR_BMP_NOT_SUPPORTED;
    }
    auto* bits = static_cast<uint8_t*>(std::malloc(size_t(my.w) * my.h * 4));
    if (!bits) {
        UnloadMyBitmap(&my);
        return ERR_BMP_MEM;
    }
    const bool rgb_order = (my.flags & MYBMP_TYPE_MASK) != MYBMP_TYPE_BGR;
    for (uint32_t y = 0; y < my.h; ++y) {
        const uint32_t src_row = (my.flags & MYBMP_FLOW_UP) ? my.h - 1 - y : y;
        const uint8_t* s = my.bits + size_t(src_row) * my.pitch;
        auto* d = reinterpret_cast<uint32_t*>(bits + size_t(y) * my.w * 4);
        for (uint32_t x = 0; x < my.w; ++x, s += bpp) {
            uint8_t r, g, b;
            if (bpp == 1) {
                r = pal[*s].r, g = pal[*s].g, b = pal[*s].b;
            } else {
                r = rgb_order ? s[0] : s[2], g = s[1], b = rgb_order ? s[2] : s[0];
            }
            d[x] = ScreenPixelOfRGB(r, g, b);
        }
    }
    *bmp = Bitmap{};
    bmp->bmBitsPerPixel = 32;
    bmp->bmBytesPerPixel = 4;
    bmp->bmAlpha = 255;
    bmp->bmWidth = my.w;
    bmp->bmHeight = my.h;
    bmp->bmPitch = my.w * 4;
    bmp->bmBits = bits;
    UnloadMyBitmap(&my);
    return ERR_BMP_OK;
}

void UnloadBitmap(Bitmap* bmp)
{
    if (!bmp)
        return;
    if ((bmp->bmType & BMP_TYPE_ALPHA_MASK) && bmp->bmAlphaPixelFormat)
        FreeGalPixelFormat(bmp->bmAlphaPixelFormat);
    std::free(bmp->bmBits);
    bmp->bmBits = nullptr;
    bmp->bmAlphaPixelFormat = nullptr;
    bmp->bmType &= static_cast<uint8_t>(~BMP_TYPE_ALPHA_MASK);
}

uint32_t GetPixelInBitmap(const Bitmap* bmp, int x, int y)
{
    if (!bmp || !bmp->bmBits || x < 0 || y < 0 || uint32_t(x) >= bmp->bmWidth || uint32_t(y) >= bmp->bmHeight)
        return 0;
    const uint8_t* p = bmp->bmBits + size_t(y) * bmp->bmPitch + size_t(x) * bmp->bmBytesPerPixel;
    uint32_t pixel = 0;
    std::memcpy(&pixel, p, bmp->bmBytesPerPixel <= 4 ? bmp->bmBytesPerPixel : 4);
    return pixel;
}
