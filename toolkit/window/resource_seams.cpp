// Stand-ins for calls the resource loaders make into parts that are not built
// yet. Each is a weak definition: the real function, once linked in, replaces
// it, and this file should then lose that entry.
//
//   LoadBitmapFromFile, UnloadBitmap, GetPixelInBitmap   bitmap functions
//   LoadIconFromFile, mg_DestroyIcon                     icons
//   LanguageCodeToId                                     system fonts and languages
//   g_vout_cfg                                           the application's VoutCfg copy
//   GetWindowElementAttrSlot                             window records
//   IsCvbsOutput                                         output tests of the start-up
#include <cstdlib>
#include <cstring>

#include "backend/records_device.h"
#include "bitmap.h"
#include "gal.h"
#include "mybitmap.h"
#include "outputs.h"
#include "toolkit/window/resource_internal.h"

__attribute__((weak)) VoutCfg g_vout_cfg;

__attribute__((weak)) int LanguageCodeToId(int code)
{
    // Language ids 1 to 31 and 37 by their device language codes.
    static const int codes[] = {0,  2,  20, 21, 25, 32, 33, 34, 39, 59, 41, 42, 52, 53, 54, 50, 28, 4, 16,
                                46, 38, 51, 5,  3,  10, 45, 8,  22, 40, 29, 37, 48};
    for (int id = 1; id < static_cast<int>(sizeof codes / sizeof codes[0]); ++id)
        if (codes[id] == code)
            return id;
    return code == 31 ? 37 : 0;
}

__attribute__((weak)) int IsCvbsOutput(int output)
{
    return output == 2 || output == 3 || output == 4 ? 0 : 1;
}

__attribute__((weak)) WindowElementAttr** GetWindowElementAttrSlot(HWND)
{
    return nullptr;  // window records carry no override slot yet
}

// True-colour images only, expanded to 4-byte pixels of the screen format.
__attribute__((weak)) int LoadBitmapFromFile(HDC, Bitmap* bmp, const char* file_name)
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

__attribute__((weak)) void UnloadBitmap(Bitmap* bmp)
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

__attribute__((weak)) uint32_t GetPixelInBitmap(const Bitmap* bmp, int x, int y)
{
    if (!bmp || !bmp->bmBits || x < 0 || y < 0 || uint32_t(x) >= bmp->bmWidth || uint32_t(y) >= bmp->bmHeight)
        return 0;
    const uint8_t* p = bmp->bmBits + size_t(y) * bmp->bmPitch + size_t(x) * bmp->bmBytesPerPixel;
    uint32_t pixel = 0;
    std::memcpy(&pixel, p, bmp->bmBytesPerPixel <= 4 ? bmp->bmBytesPerPixel : 4);
    return pixel;
}

namespace {
// What the stand-in keeps of an icon: its size, after the file passed the
// checks of an icon file.
struct IconStandIn {
    int width, height;
};

uint32_t Le(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}
}  // namespace

__attribute__((weak)) HICON LoadIconFromFile(HDC, const char* file_name, int index)
{
    FILE* fp = file_name ? std::fopen(file_name, "rb") : nullptr;
    if (!fp)
        return 0;
    uint8_t head[6], entry[16], image[16];
    HICON result = 0;
    if (std::fread(head, 1, 6, fp) == 6 && Le(head + 2, 2) == 1 && Le(head + 4, 2) > 0) {
        const int count = static_cast<int>(Le(head + 4, 2));
        index = index < 0 ? 0 : index >= count ? count - 1 : index;
        if (std::fseek(fp, 6 + 16L * index, SEEK_SET) == 0 && std::fread(entry, 1, 16, fp) == 16 &&
            entry[0] % 16 == 0 && entry[1] % 16 == 0 && Le(entry + 6, 2) <= 8 &&
            std::fseek(fp, static_cast<long>(Le(entry + 12, 4)), SEEK_SET) == 0 &&
            std::fread(image, 1, 16, fp) == 16 && Le(image + 12, 2) == 1 && Le(image + 14, 2) <= 8) {
            auto* icon = static_cast<IconStandIn*>(std::malloc(sizeof(IconStandIn)));
            if (icon) {
                icon->width = entry[0] ? entry[0] : 256;
                icon->height = entry[1] ? entry[1] : 256;
                result = reinterpret_cast<HICON>(icon);
            }
        }
    }
    std::fclose(fp);
    return result;
}

__attribute__((weak)) BOOL mg_DestroyIcon(HICON icon)
{
    if (!icon)
        return FALSE;
    std::free(reinterpret_cast<IconStandIn*>(icon));
    return TRUE;
}
