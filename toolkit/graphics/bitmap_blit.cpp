// Blits of the toolkit's bitmaps into one output's buffer of a surface:
// plain, colour-keyed, per-bitmap alpha and per-pixel alpha; the copy of a
// picture area into a bitmap; the pitch rule of bitmaps; pixel reads.
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap_blit.h"
#include "effect_window.h"
#include "gal.h"
#include "outputs.h"

namespace {

uint32_t LoadPixel(const uint8_t* p, int bpp) {
    switch (bpp) {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

void StorePixel(uint8_t* p, int bpp, uint32_t v) {
    p[0] = uint8_t(v);
    if (bpp > 1) p[1] = uint8_t(v >> 8);
    if (bpp > 2) p[2] = uint8_t(v >> 16);
    if (bpp > 3) p[3] = uint8_t(v >> 24);
}

// An n-bit alpha widened to 8 bits by the format's loss; the near-opaque
// results of the multipliers count as opaque.
int WidenAlpha(uint32_t pixel, const GalPixelFormat* f) {
    int a = int((pixel & f->Amask) >> f->Ashift);
    static const int kMul[8] = {1, 2, 4, 8, 17, 36, 85, 255};
    if (f->Aloss >= 1 && f->Aloss <= 7) a *= kMul[f->Aloss];
    if ((a == 254 && f->Aloss == 1) || (a == 252 && (f->Aloss == 2 || f->Aloss == 5)) ||
        (a == 248 && f->Aloss == 3))
        a = 255;
    return a;
}

inline int Channel(uint32_t pixel, uint32_t mask, uint8_t shift, uint8_t loss) {
    return int(((pixel & mask) >> shift) << loss);
}

// d + a (s - d) / 255 per channel, truncated toward zero.
inline uint32_t Blend(uint32_t s, const GalPixelFormat* sf, uint32_t d, const GalPixelFormat* df,
                      int a) {
    int sr = Channel(s, sf->Rmask, sf->Rshift, sf->Rloss), dr = Channel(d, df->Rmask, df->Rshift, df->Rloss);
    int sg = Channel(s, sf->Gmask, sf->Gshift, sf->Gloss), dg = Channel(d, df->Gmask, df->Gshift, df->Gloss);
    int sb = Channel(s, sf->Bmask, sf->Bshift, sf->Bloss), db = Channel(d, df->Bmask, df->Bshift, df->Bloss);
    int r = dr + a * (sr - dr) / 255, g = dg + a * (sg - dg) / 255, b = db + a * (sb - db) / 255;
    return ((uint32_t(r) >> df->Rloss) << df->Rshift & df->Rmask) |
           ((uint32_t(g) >> df->Gloss) << df->Gshift & df->Gmask) |
           ((uint32_t(b) >> df->Bloss) << df->Bshift & df->Bmask);
}

enum class AlphaKind { Pixel, Threshold, PixelKey, Surface, SurfaceKey };

struct AlphaBlit {
    const GalPixelFormat* df;
    uint8_t* dst;
    size_t dst_pitch;
    const uint8_t* src;
    size_t src_pitch;
    int w, h;
    const Bitmap* bmp;
};

template <int Bpp, AlphaKind Kind>
void AlphaRows(const AlphaBlit& b) {
    const GalPixelFormat* df = b.df;
    const bool per_pixel = Kind == AlphaKind::Pixel || Kind == AlphaKind::Threshold ||
                           Kind == AlphaKind::PixelKey;
    const GalPixelFormat* sf = per_pixel ? b.bmp->bmAlphaPixelFormat : df;
    const uint32_t stored_alpha =
        per_pixel ? df->Amask
                  : ((uint32_t(b.bmp->bmAlpha) >> df->Aloss) << df->Ashift) & df->Amask;
    const uint32_t key = b.bmp->bmColorKey;
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        for (int x = 0; x < b.w; ++x, s += Bpp, d += Bpp) {
            uint32_t sp = LoadPixel(s, Bpp);
            if (Kind == AlphaKind::PixelKey && (sp & ~sf->Amask) == key) continue;
            if (Kind == AlphaKind::SurfaceKey && sp == key) continue;
            int a;
            if (per_pixel) {
                a = WidenAlpha(sp, sf);
                if (Kind == AlphaKind::Threshold) a = a < 127 ? 0 : 255;
            } else {
                a = b.bmp->bmAlpha;
            }
            StorePixel(d, Bpp, Blend(sp, sf, LoadPixel(d, Bpp), df, a) | stored_alpha);
        }
    }
}

template <AlphaKind Kind>
int AlphaBlitRoutine(const AlphaBlit& b) {
    switch (b.df->BytesPerPixel) {
    case 2: AlphaRows<2, Kind>(b); return 0;
    case 3: AlphaRows<3, Kind>(b); return 0;
    case 4: AlphaRows<4, Kind>(b); return 0;
    default: return -1;  // no blending into palette pixels
    }
}

// Copies every source pixel that differs from the colour key.
template <int Bpp>
void KeyedRows(const AlphaBlit& b) {
    const uint32_t key = b.bmp->bmColorKey;
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        for (int x = 0; x < b.w; ++x, s += Bpp, d += Bpp)
            if (LoadPixel(s, Bpp) != key) std::memcpy(d, s, Bpp);
    }
}

}  // namespace

size_t BitmapPitchAndSize(const GalPixelFormat* format, uint32_t* pitch, uint32_t w, uint32_t h) {
    if (!format) {
        if (pitch) *pitch = 0;
        return 0;
    }
    return BitmapPitchAndSizeFor(format->BitsPerPixel, format->BytesPerPixel, pitch, w, h);
}

size_t CalcBitmapPitchAndSize(const GalSurface* surface, uint32_t* pitch, uint32_t w, uint32_t h) {
    return BitmapPitchAndSize(surface ? surface->format : nullptr, pitch, w, h);
}

uint32_t ReadPixelValue(const uint8_t* p, int bytes_per_pixel) {
    if (!p) return ~0u;
    if (bytes_per_pixel < 1 || bytes_per_pixel > 4) return 0;
    return LoadPixel(p, bytes_per_pixel);
}

int BlitBitmapToGalSurface(HDC hdc, GalSurface* surface, const Bitmap* bmp, const GalRect* dst_rect,
                           int output, int threshold) {
    if (!surface || !surface->format || !bmp || !bmp->bmBits) return 0;
    const bool main = output == g_MainOutput;
    const bool effect = main && IsDCInEffectWindow(hdc);
    uint8_t* buffer;
    size_t pitch;
    if (main) {
        buffer = effect && surface->effect_pixels ? surface->effect_pixels : surface->pixels;
        pitch = surface->pitch;
    } else {
        buffer = surface->aux_pixels;
        pitch = surface->aux_pitch;
    }
    if (!buffer) return 0;
    // Callers may set the clip themselves (an icon drawn rectangle by
    // rectangle of a window partly off the screen): never write outside the
    // picture, whatever it says.
    const GalRect extent{0, 0, main ? surface->w : surface->aux_w, main ? surface->h : surface->aux_h};
    GalRect clip;
    if (!IntersectGalRect(main ? &surface->clip_rect : &surface->aux_clip_rect, &extent, &clip)) return 0;

    GalRect area;
    int ox = 0, oy = 0;
    if (dst_rect) {
        if (!IntersectGalRect(dst_rect, &clip, &area)) return 0;
        ox = dst_rect->x;
        oy = dst_rect->y;
    } else {
        area = clip;
        if (area.w <= 0 || area.h <= 0) return 0;
    }
    const int64_t offx = int64_t(area.x) - ox, offy = int64_t(area.y) - oy;
    if (offx < 0 || offy < 0 || offx >= bmp->bmWidth || offy >= bmp->bmHeight ||
        bmp->bmBytesPerPixel != surface->format->BytesPerPixel)
        return 0;
    // Never past the bitmap's own extent, whatever area the caller left open.
    const int w = int(std::min<int64_t>(area.w, bmp->bmWidth - offx));
    const int h = int(std::min<int64_t>(area.h, bmp->bmHeight - offy));
    const int bpp = bmp->bmBytesPerPixel;
    const uint8_t* src = bmp->bmBits + size_t(bmp->bmPitch) * size_t(offy) + size_t(bpp) * size_t(offx);
    uint8_t* dst = buffer + pitch * size_t(area.y) + size_t(bpp) * size_t(area.x);
    AlphaBlit ab{surface->format, dst, pitch, src, bmp->bmPitch, w, h, bmp};

    pthread_mutex_t* lock = &g_ScreenBlitMutex[main ? 0 : 1];
    pthread_mutex_lock(lock);
    int result = 0;
    bool drawn = true;
    const GalPixelFormat* af = bmp->bmAlphaPixelFormat;
    if (af && af != surface->format) {
        if (!(bmp->bmType & BMP_TYPE_ALPHA))
            drawn = false;
        else if (bmp->bmType & BMP_TYPE_COLORKEY)
            result = AlphaBlitRoutine<AlphaKind::PixelKey>(ab);
        else if (threshold)
            result = AlphaBlitRoutine<AlphaKind::Threshold>(ab);
        else
            result = AlphaBlitRoutine<AlphaKind::Pixel>(ab);
    } else if ((bmp->bmType & BMP_TYPE_ALPHACHANNEL) && (bmp->bmType & BMP_TYPE_COLORKEY)) {
        result = AlphaBlitRoutine<AlphaKind::SurfaceKey>(ab);
    } else if (bmp->bmType & BMP_TYPE_ALPHACHANNEL) {
        result = AlphaBlitRoutine<AlphaKind::Surface>(ab);
    } else if (bmp->bmType & BMP_TYPE_COLORKEY) {
        switch (bpp) {
        case 1: KeyedRows<1>(ab); break;
        case 2: KeyedRows<2>(ab); break;
        case 3: KeyedRows<3>(ab); break;
        default: KeyedRows<4>(ab); break;
        }
    } else {
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + pitch * size_t(y), src + size_t(bmp->bmPitch) * size_t(y), size_t(w) * bpp);
    }
    if (drawn && !effect) AddScreenDirtyRect(area.x, area.y, w, h, output);
    pthread_mutex_unlock(lock);
    return result;
}

int CopyGalSurfaceArea(const GalRect* rect, Bitmap* bmp, GalSurface* surface) {
    if (!rect || !bmp || !surface || !surface->format) return -1;
    if (rect->w <= 0 || rect->h <= 0) return -1;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* picture = main ? surface->pixels : surface->aux_pixels;
    const size_t pic_pitch = main ? surface->pitch : surface->aux_pitch;
    const GalRect extent{0, 0, main ? surface->w : surface->aux_w, main ? surface->h : surface->aux_h};
    const GalPixelFormat* f = surface->format;
    bmp->bmType = 0;
    bmp->bmBitsPerPixel = f->BitsPerPixel;
    bmp->bmBytesPerPixel = f->BytesPerPixel;
    bmp->bmWidth = uint32_t(rect->w);
    bmp->bmHeight = uint32_t(rect->h);
    bmp->bmAlphaPixelFormat = nullptr;
    GalRect part;
    if (!picture || !IntersectGalRect(rect, &extent, &part)) return 0;
    if (!bmp->bmPitch || !bmp->bmBits) {
        uint32_t p = 0;
        size_t size = BitmapPitchAndSize(f, &p, bmp->bmWidth, bmp->bmHeight);
        uint8_t* bits = size ? static_cast<uint8_t*>(std::calloc(1, size)) : nullptr;
        if (!bits) {
            std::fprintf(stderr, "Out of memory\n");
            return -1;
        }
        bmp->bmPitch = p;
        bmp->bmBits = bits;
        bmp->bmOwned |= BMP_OWNS_BITS;
    }
    const size_t bpp = f->BytesPerPixel;
    for (int y = 0; y < part.h; ++y) {
        const uint8_t* s = picture + pic_pitch * size_t(part.y + y) + bpp * size_t(part.x);
        uint8_t* d = bmp->bmBits + size_t(bmp->bmPitch) * size_t(part.y - rect->y + y) +
                     bpp * size_t(part.x - rect->x);
        std::memcpy(d, s, bpp * size_t(part.w));
    }
    return 0;
}
