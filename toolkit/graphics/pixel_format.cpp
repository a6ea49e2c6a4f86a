// Pixel formats, palettes, colour conversion and blit maps.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "gal.h"
#include "toolkit/graphics/blit_internal.h"

namespace {

void OutOfMemory() { fputs("Out of memory\n", stderr); }

// Both blocks come from calloc, so new entries are all zero, and FreePalette may release only
// palettes made this way.
GalPalette* AllocPalette(int ncolors) {
    auto* pal = static_cast<GalPalette*>(calloc(1, sizeof(GalPalette)));
    if (!pal) return nullptr;
    pal->colors = static_cast<GalColor*>(calloc(static_cast<size_t>(ncolors), sizeof(GalColor)));
    if (!pal->colors) {
        free(pal);
        return nullptr;
    }
    pal->ncolors = ncolors;
    return pal;
}

void FreePalette(GalPalette* pal) {
    if (!pal) return;
    free(pal->colors);
    free(pal);
}

// Shift and loss of one channel mask. Channels wider than 8 bits get loss 0
// so that widening never shifts by a negative amount.
void MaskInfo(uint32_t mask, uint8_t* shift, uint8_t* loss) {
    // With a loss of 8 an absent channel drops out of every conversion, since an 8-bit value
    // shifted right by 8 is 0.
    if (!mask) {
        *shift = 0;
        *loss = 8;
        return;
    }
    int s = 0;
    while (!(mask & (1u << s))) ++s;
    // Counts the run of set bits from s upwards: mask 0x07E0 gives shift 5, 6 bits and loss 2. The
    // test against 32 comes first because a mask that reaches bit 31 would otherwise lead to a
    // shift by 32, which is undefined.
    int bits = 0;
    while (s + bits < 32 && (mask & (1u << (s + bits)))) ++bits;
    *shift = static_cast<uint8_t>(s);
    *loss = static_cast<uint8_t>(bits >= 8 ? 0 : 8 - bits);
}

// The low bits are filled with zeros, not scaled, so a full 5-bit channel of 31 comes back as 248
// and not 255.
inline uint8_t Widen(uint32_t pixel, uint32_t mask, uint8_t shift, uint8_t loss) {
    return static_cast<uint8_t>(((pixel & mask) >> shift) << loss);
}

}  // namespace

// Returns null for a depth outside 1 to 32 or when memory runs out. Depths 1, 4 and 8 get a
// palette and ignore the masks; the others keep the masks and derive shift and loss from them. The
// caller releases the result with FreeGalPixelFormat, which frees the palette too.
GalPixelFormat* AllocGalPixelFormat(int bpp, uint32_t Rmask, uint32_t Gmask, uint32_t Bmask,
                                    uint32_t Amask) {
    if (bpp <= 0 || bpp > 32) return nullptr;
    auto* f = static_cast<GalPixelFormat*>(calloc(1, sizeof(GalPixelFormat)));
    if (!f) {
        OutOfMemory();
        return nullptr;
    }
    f->BitsPerPixel = static_cast<uint8_t>(bpp);
    f->BytesPerPixel = static_cast<uint8_t>((bpp + 7) / 8);
    f->alpha = 255;
    if (bpp == 1 || bpp == 4 || bpp == 8) {
        int n = 1 << bpp;
        f->palette = AllocPalette(n);
        if (!f->palette) {
            free(f);
            OutOfMemory();
            return nullptr;
        }
        // A 1-bit format starts with index 0 white and index 1 black; the larger palettes stay all
        // zero until colours are set.
        if (bpp == 1) {
            f->palette->colors[0] = GalColor{255, 255, 255, 0};
            f->palette->colors[1] = GalColor{0, 0, 0, 0};
        }
        f->Rloss = f->Gloss = f->Bloss = f->Aloss = 8;
        return f;
    }
    f->Rmask = Rmask;
    f->Gmask = Gmask;
    f->Bmask = Bmask;
    f->Amask = Amask;
    MaskInfo(Rmask, &f->Rshift, &f->Rloss);
    MaskInfo(Gmask, &f->Gshift, &f->Gloss);
    MaskInfo(Bmask, &f->Bshift, &f->Bloss);
    MaskInfo(Amask, &f->Ashift, &f->Aloss);
    // Without colour masks a default layout is made, blue lowest and red highest, with the bits
    // left over from the division by three going to green. For 16 bits e is 5 and r is 1, which
    // gives 5-6-5 with masks 0xF800, 0x07E0 and 0x001F. Depths above 24 use 8-8-8 in the low 24
    // bits.
    if (bpp > 8 && !Rmask && !Gmask && !Bmask) {
        int d = bpp > 24 ? 24 : bpp;
        int e = d / 3, r = d % 3;
        f->Bshift = 0;
        f->Gshift = static_cast<uint8_t>(e);
        f->Rshift = static_cast<uint8_t>(2 * e + r);
        f->Rloss = f->Bloss = static_cast<uint8_t>(8 - e);
        f->Gloss = static_cast<uint8_t>(8 - e - r);
        f->Bmask = (1u << e) - 1;
        f->Gmask = ((1u << (e + r)) - 1) << e;
        f->Rmask = ((1u << e) - 1) << (2 * e + r);
    }
    return f;
}

void FreeGalPixelFormat(GalPixelFormat* format) {
    if (!format) return;
    FreePalette(format->palette);
    free(format);
}

// Bytes per row, rounded up to a multiple of 4. Packed depths are cut down first: 10 pixels at 4
// bits take 5 bytes and give a pitch of 8, while 5 pixels at 24 bits take 15 and give 16. A result
// of 0 means an empty or refused width.
size_t CalcGalPitch(int bpp, int width) {
    if (width <= 0) return 0;
    size_t bytes = static_cast<size_t>((bpp + 7) / 8);
    size_t pitch = bytes * static_cast<size_t>(width);
    if (bpp == 1) pitch = (pitch + 7) / 8;
    if (bpp == 4) pitch = (pitch + 1) / 2;
    pitch = (pitch + 3) & ~static_cast<size_t>(3);
    // Row skips are signed 32-bit, so wider rows are refused.
    if (pitch > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
    return pitch;
}

size_t CalcGalSurfacePitch(const GalSurface* surface) {
    return CalcGalPitch(surface->format->BitsPerPixel, surface->w);
}

void FillFixed332Palette(GalColor* entries) {
    for (int i = 0; i < 256; ++i) {
        int r = (i >> 5) & 7, g = (i >> 2) & 7, b = i & 3;
        // The three bits are repeated downwards to fill the byte, so 0 stays 0 and 7 becomes 255;
        // 5 becomes 160 + 20 + 2 = 182. The two blue bits get the same even spread from the factor
        // 85.
        entries[i].r = static_cast<uint8_t>((r << 5) | (r << 2) | (r >> 1));
        entries[i].g = static_cast<uint8_t>((g << 5) | (g << 2) | (g >> 1));
        entries[i].b = static_cast<uint8_t>(b * 85);
        entries[i].a = 0;
    }
}

// Linear search by squared distance in RGB. The strict comparison keeps the lowest index among
// equals, and an exact match ends the search. A missing or empty palette answers 0.
uint8_t FindClosestPaletteIndex(const GalPalette* palette, uint8_t r, uint8_t g, uint8_t b) {
    if (!palette || palette->ncolors <= 0) return 0;
    uint32_t best = std::numeric_limits<uint32_t>::max();
    int index = 0;
    for (int i = 0; i < palette->ncolors; ++i) {
        const GalColor& c = palette->colors[i];
        int dr = c.r - r, dg = c.g - g, db = c.b - b;
        uint32_t dist = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
        if (dist < best) {
            best = dist;
            index = i;
            if (dist == 0) break;
        }
    }
    return static_cast<uint8_t>(index);
}

uint32_t GalRGB2Pixel(const GalPixelFormat* f, uint8_t r, uint8_t g, uint8_t b) {
    if (!f->palette) {
        // Only formats without a palette treat this colour specially, and GalRGBA2Pixel does not,
        // so the two functions differ for 255, 0, 255.
        if (r == 255 && g == 0 && b == 255) return 0;  // the system's transparent colour
        // Each channel loses its low bits and moves into place: 255, 128, 0 in 5-6-5 is 31 << 11 |
        // 32 << 5 = 0xFC00. Setting the whole alpha mask makes the pixel opaque where the format
        // has alpha.
        return (static_cast<uint32_t>(r >> f->Rloss) << f->Rshift) |
               (static_cast<uint32_t>(g >> f->Gloss) << f->Gshift) |
               (static_cast<uint32_t>(b >> f->Bloss) << f->Bshift) | f->Amask;
    }
    if (f->fixedPalette) {
        if (f->BitsPerPixel != 8) return 0;
        // The index is computed directly in the layout of FillFixed332Palette, with no search:
        // 200, 100, 50 gives 0xC0 | 0x0C | 0 = 0xCC.
        return (r & 0xE0u) | ((g >> 3) & 0x1Cu) | (b >> 6);
    }
    return FindClosestPaletteIndex(f->palette, r, g, b);
}

// Like GalRGB2Pixel, but with the caller's alpha, which is dropped when the format has no alpha
// mask or uses a palette.
uint32_t GalRGBA2Pixel(const GalPixelFormat* f, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!f->palette) {
        return ((static_cast<uint32_t>(a >> f->Aloss) << f->Ashift) & f->Amask) |
               (static_cast<uint32_t>(r >> f->Rloss) << f->Rshift) |
               (static_cast<uint32_t>(g >> f->Gloss) << f->Gshift) |
               (static_cast<uint32_t>(b >> f->Bloss) << f->Bshift);
    }
    if (f->fixedPalette) {
        if (f->BitsPerPixel != 8) return 0;
        return (r & 0xE0u) | ((g >> 3) & 0x1Cu) | (b >> 6);
    }
    return FindClosestPaletteIndex(f->palette, r, g, b);
}

// With a palette, pixel is an index and must be below the palette's ncolors; otherwise the
// channels are cut out by their masks.
void GalPixel2RGB(const GalPixelFormat* f, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
    if (f->palette) {
        const GalColor& c = f->palette->colors[pixel];
        *r = c.r;
        *g = c.g;
        *b = c.b;
        return;
    }
    *r = Widen(pixel, f->Rmask, f->Rshift, f->Rloss);
    *g = Widen(pixel, f->Gmask, f->Gshift, f->Gloss);
    *b = Widen(pixel, f->Bmask, f->Bshift, f->Bloss);
}

void GalPixel2RGBA(const GalPixelFormat* f, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b,
                   uint8_t* a) {
    GalPixel2RGB(f, pixel, r, g, b);
    // Pixels that carry no alpha of their own count as opaque.
    if (f->palette || !f->Amask)
        *a = 255;
    else
        *a = Widen(pixel, f->Amask, f->Ashift, f->Aloss);
}

void RGB2YUV(int r, int g, int b, uint8_t* y, uint8_t* u, uint8_t* v) {
    // Full-range channels are first squeezed into 16 to 235, then weighted in ten-thousandths. The
    // constant 5000 rounds, and 1285000 is that plus the 128 offset of the colour differences,
    // which also keeps the sums positive. White gives 235, 128, 128 and black 16, 128, 128.
    int R = r * 219 / 255 + 16, G = g * 219 / 255 + 16, B = b * 219 / 255 + 16;
    *y = static_cast<uint8_t>((2991 * R + 5849 * G + 1159 * B + 5000) / 10000);
    *u = static_cast<uint8_t>((-1725 * R - 3373 * G + 5097 * B + 1285000) / 10000);
    *v = static_cast<uint8_t>((5097 * R - 4254 * G - 843 * B + 1285000) / 10000);
}

// Builds a table from source index to nearest destination index, which the caller must free. Null
// has two meanings: with identity set to 1 no table is needed, with 0 memory ran out. A null
// identity pointer skips the comparison, so a table is then built even for equal palettes.
uint8_t* MapPaletteToPalette(int* identity, const GalPalette* src, const GalPalette* dst) {
    if (identity) {
        // A shorter source palette still counts as identical when it matches the start of the
        // destination's, since each of its indexes then means the same colour there.
        if (src->ncolors <= dst->ncolors &&
            memcmp(src->colors, dst->colors, static_cast<size_t>(src->ncolors) * sizeof(GalColor)) ==
                0) {
            *identity = 1;
            return nullptr;
        }
        *identity = 0;
    }
    auto* table = static_cast<uint8_t*>(malloc(static_cast<size_t>(src->ncolors)));
    if (!table) {
        OutOfMemory();
        return nullptr;
    }
    for (int i = 0; i < src->ncolors; ++i)
        table[i] = FindClosestPaletteIndex(dst, src->colors[i].r, src->colors[i].g,
                                           src->colors[i].b);
    return table;
}

// Builds a table from palette index to finished destination pixel, opaque where the format has
// alpha. Entries are 2 bytes wide for 2-byte pixels and 4 bytes otherwise, so 3-byte pixels also
// use 4-byte steps with the top byte cleared.
uint8_t* MapPaletteToPixels(const GalPixelFormat* dst, const GalPalette* src) {
    int bpp = dst->BytesPerPixel == 2 ? 2 : 4;
    auto* table = static_cast<uint8_t*>(malloc(static_cast<size_t>(src->ncolors) * bpp));
    if (!table) {
        OutOfMemory();
        return nullptr;
    }
    uint8_t alpha = dst->Amask ? 255 : 0;
    for (int i = 0; i < src->ncolors; ++i) {
        const GalColor& c = src->colors[i];
        uint32_t p = (static_cast<uint32_t>(c.r >> dst->Rloss) << dst->Rshift) |
                     (static_cast<uint32_t>(c.g >> dst->Gloss) << dst->Gshift) |
                     (static_cast<uint32_t>(c.b >> dst->Bloss) << dst->Bshift) |
                     (static_cast<uint32_t>(alpha >> dst->Aloss) << dst->Ashift);
        if (bpp == 2) {
            uint16_t v = static_cast<uint16_t>(p);
            memcpy(table + 2 * i, &v, 2);
        } else {
            if (dst->BytesPerPixel == 3) p &= 0xFFFFFF;
            memcpy(table + 4 * i, &p, 4);
        }
    }
    return table;
}

uint8_t* MapFixed332ToPalette(const GalPalette* dst, int* identity) {
    GalColor colors[256];
    FillFixed332Palette(colors);
    // This palette borrows the array on the stack; it is only read during the call and must not
    // reach FreePalette.
    GalPalette fixed{256, colors};
    return MapPaletteToPalette(identity, &fixed, dst);
}

GalBlitInfo* AllocGalBlitInfo() {
    auto* map = static_cast<GalBlitInfo*>(calloc(1, sizeof(GalBlitInfo)));
    if (!map) {
        OutOfMemory();
        return nullptr;
    }
    map->sw_data = static_cast<GalSwBlitData*>(calloc(1, sizeof(GalSwBlitData)));
    if (!map->sw_data) {
        free(map);
        OutOfMemory();
        return nullptr;
    }
    // The version is set to the same value that InvalidateGalBlitInfo uses, so a new map and a
    // dropped one look alike.
    map->format_version = ~0u;
    return map;
}

// Forgets the destination and its table but keeps the map and its sw_data for the next
// MapGalSurface.
void InvalidateGalBlitInfo(GalBlitInfo* map) {
    if (!map) return;
    map->dst = nullptr;
    map->format_version = ~0u;
    free(map->table);
    map->table = nullptr;
}

void FreeGalBlitInfo(GalBlitInfo* map) {
    if (!map) return;
    InvalidateGalBlitInfo(map);
    free(map->sw_data);
    free(map);
}

// Prepares src's map for blits to dst: run-encoded pixels are decoded, the old table is dropped, a
// new one is built for the pair of depths, and the blit is chosen last because it depends on all
// of this. A failed table leaves the map without a destination; a failed decode returns before the
// old map is touched.
int MapGalSurface(GalSurface* src, GalSurface* dst) {
    if ((src->flags & GAL_RLEACCEL) && DecodeGalSurfaceRuns(src, 1) < 0) return -1;
    GalBlitInfo* map = src->map;
    InvalidateGalBlitInfo(map);
    map->identity = 0;
    const GalPixelFormat* sf = src->format;
    const GalPixelFormat* df = dst->format;
    if (sf->BytesPerPixel == 1 && df->BytesPerPixel == 1) {
        // Between two hardware surfaces the indexes are copied as they are, without comparing the
        // palettes.
        if ((src->flags & GAL_HWSURFACE) && (dst->flags & GAL_HWSURFACE)) {
            map->identity = 1;
        } else {
            map->table = MapPaletteToPalette(&map->identity, sf->palette, df->palette);
            if (!map->identity && !map->table) return -1;
        }
        // Depths of 1, 4 and 8 bits all count as one byte per pixel, so equal palettes alone do
        // not make the pixels interchangeable: 4-bit to 8-bit still needs a conversion.
        if (sf->BitsPerPixel != df->BitsPerPixel) map->identity = 0;
    } else if (sf->BytesPerPixel == 1) {
        map->table = MapPaletteToPixels(df, sf->palette);
        if (!map->table) return -1;
    } else if (df->BytesPerPixel == 1) {
        // The table is indexed by a 3-3-2 colour rather than by a source pixel. It stays null when
        // the destination palette is itself the 3-3-2 one, and identity is cleared afterwards
        // because the deeper source pixels must be converted in either case.
        map->table = MapFixed332ToPalette(df->palette, &map->identity);
        if (!map->identity && !map->table) return -1;
        map->identity = 0;
    } else {
        map->identity = sf->BitsPerPixel == df->BitsPerPixel && sf->Rmask == df->Rmask &&
                        sf->Amask == df->Amask;
    }
    map->dst = dst;
    // Records which state of the destination the map was built for; SetSurfaceLogicalColors raises
    // format_version, so a map made before a palette change no longer matches.
    map->dst_serial = dst->serial;
    map->format_version = dst->format_version;
    return ChooseGalSurfaceBlit(src);
}

namespace {

// The entries are copied into the surface's own palette.
void SetSurfaceLogicalColors(GalSurface* surface, const GalColor* colors, int first, int count) {
    GalPalette* pal = surface->format->palette;
    // The caller may have edited the palette in place; then nothing is copied, but the version
    // must still rise. memmove allows a source that overlaps the entries.
    if (colors != pal->colors + first)
        memmove(pal->colors + first, colors, static_cast<size_t>(count) * sizeof(GalColor));
    ++surface->format_version;
    InvalidateGalBlitInfo(surface->map);
}

int SetDevicePhysicalColors(GalVideoDevice* device, const GalColor* colors, int first,
                            int count) {
    // The driver gets the entries from the device's own palette when there is one, otherwise
    // straight from the caller.
    GalColor* given = const_cast<GalColor*>(colors);
    if (device->physpal) {
        GalColor* dst = device->physpal->colors + first;
        if (dst != colors) memmove(dst, colors, static_cast<size_t>(count) * sizeof(GalColor));
        given = dst;
    }
    if (!device->SetColors) return 0;
    return device->SetColors(device, first, count, given);
}

}  // namespace

// Bit 1 of which sets the surface's own colours, bit 2 those of the device. Returns 1 only when
// every entry was set; 0 can also mean that part of them was, as after clipping or when the driver
// refused.
int SetGalSurfacePalette(GalSurface* surface, int which, const GalColor* colors, int first,
                         int count) {
    GalVideoDevice* device = g_CurVideoDevice;
    if (!device || !surface || !colors || first < 0 || count < 0) return 0;
    // An off-screen surface has no device colours to set, and a screen without GAL_HWPALETTE
    // cannot keep the two sets apart, so both change together.
    if (!surface->video)
        which &= ~2;
    else if (!(surface->flags & GAL_HWPALETTE))
        which |= 3;
    GalPixelFormat* f = surface->format;
    if (!f->palette) return 0;
    int result = 1;
    int size = 1 << f->BitsPerPixel;
    if (size > f->palette->ncolors) size = f->palette->ncolors;
    if (first >= size) return 0;
    // Entries past the end are cut off and the rest still set: first 250 with count 10 in a
    // 256-entry palette sets 6 and returns 0.
    if (first + count > size) {
        count = size - first;
        result = 0;
    }
    if (which & 1) SetSurfaceLogicalColors(surface, colors, first, count);
    if (which & 2) {
        // When only the device's colours change, they part from the surface's, so the device gets
        // a palette of its own, starting as a copy of the surface's current one.
        if (!device->physpal && !(which & 1)) {
            device->physpal = AllocPalette(f->palette->ncolors);
            if (device->physpal)
                memcpy(device->physpal->colors, f->palette->colors,
                       static_cast<size_t>(f->palette->ncolors) * sizeof(GalColor));
            else
                OutOfMemory();
        }
        if (!SetDevicePhysicalColors(device, colors, first, count)) result = 0;
    }
    // From here on colours are matched by search, since the entries need no longer follow the
    // 3-3-2 layout.
    f->fixedPalette = 0;
    return result;
}

void FreeGalPalette(GalPalette* palette) { FreePalette(palette); }
GalPalette* AllocGalPalette(int ncolors) {
    GalPalette* p = AllocPalette(ncolors);
    if (!p) OutOfMemory();
    return p;
}

// ---- the screen's format ------------------------------------------------------

namespace {

// The engine's default screen: 32 bits, 8-8-8, no alpha.
GalPixelFormat DefaultScreenFormat()
{
    GalPixelFormat f{};
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rshift = 16;
    f.Gshift = 8;
    f.Bshift = 0;
    f.Rmask = 0xFF0000;
    f.Gmask = 0x00FF00;
    f.Bmask = 0x0000FF;
    // Together with the zero alpha mask this matches what MaskInfo gives for an absent channel.
    f.Aloss = 8;
    f.alpha = 255;
    return f;
}

const GalPixelFormat kDefaultFormat = DefaultScreenFormat();

}  // namespace

// The result belongs to the screen surface or to this file, so callers must not free it. Until a
// screen exists the default format stands in, and the answer can change once one does.
const GalPixelFormat* ScreenPixelFormat(void)
{
    if (g_ScreenSurface && g_ScreenSurface->format)
        return g_ScreenSurface->format;
    return &kDefaultFormat;
}

// With the default format 255, 128, 0 gives 0xFF8000, while 255, 0, 255 gives 0 as GalRGB2Pixel's
// transparent colour.
uint32_t ScreenPixelOfRGB(uint8_t r, uint8_t g, uint8_t b)
{
    return GalRGB2Pixel(ScreenPixelFormat(), r, g, b);
}
