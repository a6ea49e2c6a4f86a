// Reading and writing the palette of a DC's surface.
#include "palette.h"

#include <cstring>

#include "dc.h"

namespace {

// Moves colour tables between callers and the surface behind a DC, with a null handle standing for
// g_ScreenDC. Any other handle must pass IsLiveDC before DCOf looks it up. Reads clip the range
// here, while writes pass through SetGalSurfacePalette.
DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

const GalPalette* PaletteOf(HDC hdc) {
    if (hdc && !IsLiveDC(hdc)) return nullptr;
    const DeviceContext* dc = DCOf(hdc);
    return dc->surface && dc->surface->format ? dc->surface->format->palette : nullptr;
}

}  // namespace

int GetPalette(HDC hdc, int start, int count, GalColor* colors) {
    const GalPalette* pal = PaletteOf(hdc);
    if (!pal || !pal->colors || !colors || count <= 0) return 0;
    // A negative start moves to 0 without shortening count: start -5 with count 10 yields entries
    // 0 to 9.
    if (start < 0) start = 0;
    if (start >= pal->ncolors) return 0;
    if (count > pal->ncolors - start) count = pal->ncolors - start;
    memcpy(colors, pal->colors + start, static_cast<size_t>(count) * sizeof(GalColor));
    return count;
}

int SetPalette(HDC hdc, int start, int count, const GalColor* colors) {
    if (hdc && !IsLiveDC(hdc)) return 0;
    DeviceContext* dc = DCOf(hdc);
    return SetGalSurfacePalette(dc->surface, dc->kind == DC_KIND_SCREEN ? 2 : 1, colors, start, count);
}

int SetColorfulPalette(HDC hdc) {
    if (hdc && !IsLiveDC(hdc)) return 0;
    DeviceContext* dc = DCOf(hdc);
    if (!dc->surface || !dc->surface->format || dc->surface->format->BitsPerPixel != 8) return 0;
    GalColor colors[256];
    for (int i = 0; i < 256; ++i) {
        // Bits 5 to 7 give red; times 36 places them twice and the OR fills the low two bits, so 5
        // becomes 180 | 2 = 182 and 7 becomes 255.
        colors[i].r = static_cast<uint8_t>((((i >> 5) & 7) * 36) | ((i >> 6) & 3));
        colors[i].g = static_cast<uint8_t>((((i >> 2) & 7) * 36) | ((i >> 3) & 3));
        colors[i].b = static_cast<uint8_t>((i & 3) * 85);
        colors[i].a = 0;
    }
    SetGalSurfacePalette(dc->surface, 3, colors, 0, 256);
    return 0;
}

GalPalette* mg_CreatePalette(const GalPalette* palette) {
    if (!palette || palette->ncolors < 0) return nullptr;
    GalPalette* copy = AllocGalPalette(palette->ncolors);
    if (!copy) return nullptr;
    if (palette->ncolors > 0 && palette->colors)
        memcpy(copy->colors, palette->colors, static_cast<size_t>(palette->ncolors) * sizeof(GalColor));
    return copy;
}

// Returns the screen format's own palette rather than a copy, so the caller must not free it.
GalPalette* GetDefaultPalette(void) {
    const GalSurface* s = g_ScreenDC.surface;
    return s && s->format ? s->format->palette : nullptr;
}
