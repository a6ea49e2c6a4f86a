// Surfaces: creation and release, colour key and alpha, clip rectangles,
// the surface blit entry, conversion, rectangle fills and the screen dirty
// rectangle.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <time.h>

#include "effect_window.h"
#include "gal.h"
#include "outputs.h"
#include "toolkit/graphics/blit_internal.h"
#include "toolkit/graphics/pixel_rows.h"
#include "toolkit/graphics/screen_drawn.h"

// Creates, converts, blits, fills and releases reference-counted surfaces, and tells a waiting
// refresh what was drawn. A surface can hold two pictures, main and auxiliary, each with its own
// pitch and clip; a fill picks one by its output argument, a clip change by g_CurOutput. Blits are
// clipped first and then run through a routine cached in the source's map, which the colour key
// and alpha setters invalidate. Software fills outside an effect window end in AddScreenDirtyRect,
// which grows the dirty rectangles here and passes the area to NoteScreenDrawn. The drawn areas
// gather under g_DrawnMutex until TakeScreenDrawn empties them.
Rect g_ScreenDirtyRect[2];
pthread_mutex_t g_ScreenBlitMutex[2];

namespace {

void OutOfMemory() { fputs("Out of memory\n", stderr); }

// Counts up so that the first surface gets serial 1. A freed record's address can come back for a
// new surface; LowerBlitGalSurface compares serials to tell the two apart.
std::atomic<uint64_t> g_NextSurfaceSerial{0};

// Pixel offsets inside a picture stay within signed 32 bits.
constexpr size_t kMaxSurfaceBytes = 0x7FFFFFFF;

// Also used by the failure paths of CreateGalSurface, where the record is zeroed by calloc and may
// still lack its map or pixels.
void FreeSurfaceRecord(GalSurface* s) {
    if (!s) return;
    FreeGalPixelFormat(s->format);
    FreeGalBlitInfo(s->map);
    // Preallocated pixels belong to the caller of CreateGalSurfaceFrom. Such a surface is made
    // with no buffers of its own, so skipping both frees leaks nothing.
    if (!(s->flags & GAL_PREALLOC)) {
        free(s->pixels);
        free(s->aux_pixels);
    }
    free(s);
}

// Shifts the alpha field down to bit 0 before widening it, so that the caller can compare with 0
// and 255 whatever the field's width. With Amask 0xFF000000 and Ashift 24, pixel 0x80FF0000 gives
// the field 0x80.
uint32_t FillAlpha(const GalPixelFormat* f, uint32_t pixel) {
    return gal::WidenAlphaField((pixel & f->Amask) >> f->Ashift, f->Aloss);
}

// B is the pixel size in bytes, fixed at compile time. Rows advance by pitch, not by w * B, so
// padding at the row ends stays untouched.
template <int B>
void FillRows(uint8_t* row, size_t pitch, int w, int h, uint32_t pixel) {
    for (int y = 0; y < h; ++y, row += pitch) {
        uint8_t* p = row;
        for (int x = 0; x < w; ++x, p += B) gal::StorePixel<B>(p, pixel);
    }
}

}  // namespace

// Returns a surface with one reference, or null after releasing whatever was already made. A
// surface meant for the hardware takes the screen's format, and the depth and masks passed in are
// then ignored.
GalSurface* CreateGalSurface(uint32_t flags, int width, int height, int depth, uint32_t Rmask,
                             uint32_t Gmask, uint32_t Bmask, uint32_t Amask) {
    if (width < 0 || height < 0) return nullptr;
    GalVideoDevice* device = g_CurVideoDevice;
    bool hw = false;
    // Hardware is considered only if the screen itself lives there. Asking for a colour key or
    // alpha is enough to qualify, but each one asked for also needs its device capability, or the
    // surface falls back to software.
    if (device && device->screen && (device->screen->flags & GAL_HWSURFACE)) {
        hw = (flags & (GAL_HWSURFACE | GAL_SRCCOLORKEY | GAL_SRCALPHA)) != 0;
        if ((flags & GAL_SRCCOLORKEY) && !(device->caps & GAL_CAP_BLIT_HW_CC)) hw = false;
        if ((flags & GAL_SRCALPHA) && !(device->caps & GAL_CAP_BLIT_HW_A)) hw = false;
    }
    auto* s = static_cast<GalSurface*>(calloc(1, sizeof(GalSurface)));
    if (!s) {
        OutOfMemory();
        return nullptr;
    }
    s->video = hw ? device : nullptr;
    if (hw) {
        const GalPixelFormat* sf = device->screen->format;
        s->format = AllocGalPixelFormat(sf->BitsPerPixel, sf->Rmask, sf->Gmask, sf->Bmask,
                                        sf->Amask);
    } else {
        s->format = AllocGalPixelFormat(depth, Rmask, Gmask, Bmask, Amask);
    }
    if (!s->format) {
        free(s);
        return nullptr;
    }
    // A format with an alpha mask starts out with source alpha on, without the caller asking for
    // it.
    if (s->format->Amask) s->flags |= GAL_SRCALPHA;
    s->w = s->aux_w = width;
    s->h = s->aux_h = height;
    s->pitch = s->aux_pitch = CalcGalSurfacePitch(s);
    // Rows too wide to address, or a picture past what one buffer may hold.
    if ((width > 0 && s->pitch == 0) ||
        (height > 0 && s->pitch > kMaxSurfaceBytes / static_cast<size_t>(height))) {
        // The limit is divided by the height because multiplying pitch by height could itself
        // overflow. At height 1000 a pitch above 2147483 is refused.
        OutOfMemory();
        FreeSurfaceRecord(s);
        return nullptr;
    }
    // Must follow the assignment of both sizes, as the full clips are computed from them.
    SetGalSurfaceClipRect(s, nullptr);
    if (hw && device->AllocHwSurface && device->AllocHwSurface(device, s) >= 0) {
        // the driver gave the pixels and marks the surface
    } else {
        // An empty surface keeps null buffers and still counts as created. Otherwise both pictures
        // start zeroed, and failing to get either one fails the whole creation.
        if (width && height) {
            s->pixels = static_cast<uint8_t*>(calloc(static_cast<size_t>(height), s->pitch));
            if (s->pixels)
                s->aux_pixels =
                    static_cast<uint8_t*>(calloc(static_cast<size_t>(s->aux_h), s->aux_pitch));
            if (!s->pixels || !s->aux_pixels) {
                OutOfMemory();
                FreeSurfaceRecord(s);
                return nullptr;
            }
        }
        // Reached also when the driver declined. With the flag cleared, FreeGalSurface will not
        // hand these heap buffers to the driver.
        s->flags &= ~GAL_HWSURFACE;
    }
    s->map = AllocGalBlitInfo();
    if (!s->map) {
        // The driver needs the record to find its memory, so it releases that before the record
        // goes.
        if (s->flags & GAL_HWSURFACE && device->FreeHwSurface) device->FreeHwSurface(device, s);
        FreeSurfaceRecord(s);
        return nullptr;
    }
    s->refcount = 1;
    s->serial = g_NextSurfaceSerial.fetch_add(1) + 1;
    return s;
}

// Wraps the caller's pixels, which must outlive the surface. It is created at size 0 by 0 so that
// nothing is allocated, then given the real size and pitch. The auxiliary size stays zero, so the
// auxiliary clip is empty and fills for that output do nothing.
GalSurface* CreateGalSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                 uint32_t Rmask, uint32_t Gmask, uint32_t Bmask, uint32_t Amask) {
    if (width < 0 || height < 0 || pitch < 0 || (!pixels && width && height)) return nullptr;
    GalSurface* s = CreateGalSurface(0, 0, 0, depth, Rmask, Gmask, Bmask, Amask);
    if (!s) return nullptr;
    s->flags |= GAL_PREALLOC;
    s->pixels = static_cast<uint8_t*>(pixels);
    s->w = width;
    s->h = height;
    s->pitch = static_cast<size_t>(pitch);
    SetGalSurfaceClipRect(s, nullptr);
    return s;
}

// Drops one reference and releases the surface when none is left. The current device's screen is
// left alone, its count included.
void FreeGalSurface(GalSurface* s) {
    if (!s) return;
    if (g_CurVideoDevice && s == g_CurVideoDevice->screen) return;
    if (--s->refcount > 0) return;
    // Runs are decoded while the format, map and pixels still exist; the result is not needed, as
    // the surface goes away either way.
    if (s->flags & GAL_RLEACCEL) DecodeGalSurfaceRuns(s, 0);
    if ((s->flags & GAL_HWSURFACE) && g_CurVideoDevice && g_CurVideoDevice->FreeHwSurface)
        g_CurVideoDevice->FreeHwSurface(g_CurVideoDevice, s);
    FreeSurfaceRecord(s);
}

// Without GAL_SRCCOLORKEY in flag the key is removed. Either of the two run-length flags only sets
// GAL_RLEACCELOK, the permission to encode. Returns -1 only when existing runs cannot be decoded.
int SetGalSurfaceColorKey(GalSurface* s, uint32_t flag, uint32_t key) {
    if (!s) return 0;
    uint32_t want = 0;
    if (flag & GAL_SRCCOLORKEY) {
        want = GAL_SRCCOLORKEY;
        if (flag & (GAL_RLEACCELOK | GAL_RLEACCEL)) want |= GAL_RLEACCELOK;
    }
    // Removing a key stores 0, so comparing with 0 here lets a repeated removal return early
    // whatever key was passed.
    uint32_t wantKey = want ? key : 0;
    if ((s->flags & (GAL_SRCCOLORKEY | GAL_RLEACCELOK)) == want && s->format->colorkey == wantKey)
        return 0;
    // Comes before the flags and the key are changed, so a failure leaves both as they were.
    if ((s->flags & GAL_RLEACCEL) && DecodeGalSurfaceRuns(s, 1) < 0) return -1;
    if (want) {
        s->flags |= GAL_SRCCOLORKEY;
        s->format->colorkey = key;
        // If the driver cannot take the new key, acceleration is dropped and LowerBlitGalSurface
        // uses the software routine from then on.
        if (s->flags & GAL_HWACCEL) {
            GalVideoDevice* d = g_CurVideoDevice;
            if (!d || !d->SetHwColorKey || d->SetHwColorKey(d, s, key) < 0)
                s->flags &= ~GAL_HWACCEL;
        }
        if (want & GAL_RLEACCELOK)
            s->flags |= GAL_RLEACCELOK;
        else
            s->flags &= ~GAL_RLEACCELOK;
    } else {
        s->flags &= ~(GAL_SRCCOLORKEY | GAL_RLEACCELOK);
        s->format->colorkey = 0;
    }
    // The cached routine was chosen for the old key state and must not serve the next blit.
    InvalidateGalBlitInfo(s->map);
    return 0;
}

// Works like SetGalSurfaceColorKey, with the alpha reset to 255 when blending is switched off. The
// alpha passed in is ignored in that case.
int SetGalSurfaceAlpha(GalSurface* s, uint32_t flag, uint8_t alpha) {
    if (!s) return 0;
    uint32_t want = 0;
    if (flag & GAL_SRCALPHA) {
        want = GAL_SRCALPHA;
        if (flag & (GAL_RLEACCELOK | GAL_RLEACCEL)) want |= GAL_RLEACCELOK;
    }
    uint32_t oldFlags = s->flags;
    uint8_t oldAlpha = s->format->alpha;
    if ((s->flags & (GAL_SRCALPHA | GAL_RLEACCELOK)) == want &&
        (!want || s->format->alpha == alpha))
        return 0;
    // Unlike a colour key change, an alpha change keeps existing runs as long as run-length
    // encoding is still wanted.
    if (!(want & GAL_RLEACCELOK) && (s->flags & GAL_RLEACCEL) && DecodeGalSurfaceRuns(s, 1) < 0)
        return -1;
    if (want) {
        s->flags |= GAL_SRCALPHA;
        s->format->alpha = alpha;
        if (s->flags & GAL_HWACCEL) {
            GalVideoDevice* d = g_CurVideoDevice;
            if (!d || !d->SetHwAlpha || d->SetHwAlpha(d, s, alpha) < 0) s->flags &= ~GAL_HWACCEL;
        }
        if (want & GAL_RLEACCELOK)
            s->flags |= GAL_RLEACCELOK;
        else
            s->flags &= ~GAL_RLEACCELOK;
    } else {
        s->flags &= ~GAL_SRCALPHA;
        s->format->alpha = 255;
    }
    // The mapping survives if only the alpha value moved and did not cross the opaque limit: 100
    // to 200 keeps it, 200 to 255 does not. A hardware-accelerated surface is remapped after each
    // change.
    bool keep = !(s->flags & GAL_HWACCEL) && s->flags == oldFlags &&
                (oldAlpha == 255) == (s->format->alpha == 255);
    if (!keep) InvalidateGalBlitInfo(s->map);
    return 0;
}

// Returns 1 if the rectangles overlap, otherwise 0 with a zero width or height in out. Edges are
// added in 64 bits so that large positions do not wrap. x 10, w 20 against x 25, w 30 gives x 25,
// w 5. The inputs are read in full before out is written, so out may be one of them.
int IntersectGalRect(const GalRect* a, const GalRect* b, GalRect* out) {
    int32_t x = std::max(a->x, b->x);
    int64_t right = std::min(static_cast<int64_t>(a->x) + a->w, static_cast<int64_t>(b->x) + b->w);
    int32_t y = std::max(a->y, b->y);
    int64_t bottom =
        std::min(static_cast<int64_t>(a->y) + a->h, static_cast<int64_t>(b->y) + b->h);
    out->x = x;
    out->w = right - x > 0 ? static_cast<int32_t>(right - x) : 0;
    out->y = y;
    out->h = bottom - y > 0 ? static_cast<int32_t>(bottom - y) : 0;
    return out->w > 0 && out->h > 0;
}

// A null rect resets both clips; a given one changes only the clip of the current output. The
// result is 0 if that clip ends up empty, and the empty clip is stored all the same.
int SetGalSurfaceClipRect(GalSurface* s, const GalRect* rect) {
    if (!s) return 0;
    GalRect fullMain{0, 0, s->w, s->h};
    // The auxiliary picture is bounded by the real screen when one output serves both roles, and
    // by the host window's client area otherwise.
    GalRect host = g_MainOutput == g_AuxOutput
                       ? GalRect{0, 0, g_ScreenRealSize.w, g_ScreenRealSize.h}
                       : GalRect{0, 0, g_HostClientSize.w, g_HostClientSize.h};
    // The auxiliary clip never reaches past the surface's own auxiliary
    // picture, so that no fill writes outside its buffer.
    GalRect ownAux{0, 0, s->aux_w, s->aux_h};
    GalRect fullAux;
    IntersectGalRect(&host, &ownAux, &fullAux);
    if (!rect) {
        s->clip_rect = fullMain;
        s->aux_clip_rect = fullAux;
        return 1;
    }
    if (g_CurOutput == g_MainOutput) return IntersectGalRect(rect, &fullMain, &s->clip_rect);
    return IntersectGalRect(rect, &fullAux, &s->aux_clip_rect);
}

// Clips against the source's bounds and the destination's main clip, then blits. dstrect receives
// the clipped width and height, zero if nothing is left, but keeps its x and y. srcrect is not
// changed.
int BlitGalSurface(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect) {
    if (!src || !dst) return -1;
    int32_t dx = dstrect ? dstrect->x : 0;
    int32_t dy = dstrect ? dstrect->y : 0;
    int32_t sx, sy, w, h;
    if (srcrect) {
        sx = srcrect->x;
        sy = srcrect->y;
        w = srcrect->w;
        h = srcrect->h;
        // Cutting the source's left edge moves the destination by the same amount: sx -3, w 10, dx
        // 5 becomes sx 0, w 7, dx 8.
        if (sx < 0) {
            w += sx;
            dx -= sx;
            sx = 0;
        }
        if (w > src->w - sx) w = src->w - sx;
        if (sy < 0) {
            h += sy;
            dy -= sy;
            sy = 0;
        }
        if (h > src->h - sy) h = src->h - sy;
    } else {
        sx = sy = 0;
        w = src->w;
        h = src->h;
    }
    const GalRect& clip = dst->clip_rect;
    // Here the cut goes the other way, into the source: with clip.x 20, dx 15 and w 10, five
    // columns are dropped, sx grows by 5 and dx becomes 20.
    if (dx < clip.x) {
        int32_t d = clip.x - dx;
        w -= d;
        sx += d;
        dx = clip.x;
    }
    // Summed in 64 bits, as dx + w can exceed the 32-bit range for a far-off destination.
    if (static_cast<int64_t>(dx) + w > static_cast<int64_t>(clip.x) + clip.w)
        w = clip.x + clip.w - dx;
    if (dy < clip.y) {
        int32_t d = clip.y - dy;
        h -= d;
        sy += d;
        dy = clip.y;
    }
    if (static_cast<int64_t>(dy) + h > static_cast<int64_t>(clip.y) + clip.h)
        h = clip.y + clip.h - dy;
    if (w <= 0 || h <= 0) {
        if (dstrect) dstrect->w = dstrect->h = 0;
        return 0;
    }
    if (dstrect) {
        dstrect->w = w;
        dstrect->h = h;
    }
    GalRect s{sx, sy, w, h};
    GalRect d{dx, dy, w, h};
    // The routine gets local copies, so whatever it does to them does not reach the caller's
    // rectangles.
    return LowerBlitGalSurface(src, &s, dst, &d);
}

// Does no clipping: the caller must pass rectangles that lie inside both surfaces. Returns -1 if
// no mapping or routine can be had.
int LowerBlitGalSurface(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect) {
    if (!src || !dst || !src->map) return -1;
    GalBlitInfo* map = src->map;
    // The map serves one destination at a time. It is rebuilt if the destination is another
    // surface, a new one at the same address, or one whose format version has moved on.
    if (map->dst != dst || map->dst_serial != dst->serial ||
        map->format_version != dst->format_version) {
        if (MapGalSurface(src, dst) < 0) return -1;
    }
    GalBlitRoutine routine = (src->flags & GAL_HWACCEL) ? map->hw_blit : map->sw_blit;
    if (!routine) return -1;
    return routine(src, srcrect, dst, dstrect);
}

// Returns a new surface with the pixels in the given format; the caller owns it. The source's key
// and alpha are switched off for the copy where needed and put back afterwards, so the source is
// written to for a while.
GalSurface* ConvertGalSurface(GalSurface* surface, GalPixelFormat* format, uint32_t flags) {
    if (!surface || !format) return nullptr;
    if (format->palette) {
        // A palette that is empty or wholly black could not tell colours apart, so the conversion
        // is refused before anything is allocated.
        const GalPalette* pal = format->palette;
        bool allBlack = true;
        for (int i = 0; i < pal->ncolors && allBlack; ++i)
            allBlack = !pal->colors[i].r && !pal->colors[i].g && !pal->colors[i].b;
        if (pal->ncolors <= 0 || allBlack) return nullptr;
    }
    GalSurface* out = CreateGalSurface(flags, surface->w, surface->h, format->BitsPerPixel,
                                       format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!out) return nullptr;
    if (format->palette && out->format->palette) {
        // The smaller count bounds the copy, so that neither colour array is overrun.
        int n = std::min(format->palette->ncolors, out->format->palette->ncolors);
        memcpy(out->format->palette->colors, format->palette->colors,
               static_cast<size_t>(n) * sizeof(GalColor));
        out->format->palette->ncolors = n;
    }
    uint32_t keyFlags = 0, key = 0;
    // The key is lifted when the result is to carry it. With an alpha format and no key asked for,
    // it stays on during the blit and the result gets none.
    if ((surface->flags & GAL_SRCCOLORKEY) && ((flags & GAL_SRCCOLORKEY) || !format->Amask)) {
        keyFlags = surface->flags & (GAL_SRCCOLORKEY | GAL_RLEACCELOK);
        key = surface->format->colorkey;
        SetGalSurfaceColorKey(surface, 0, 0);
    }
    uint32_t alphaFlags = 0;
    uint8_t alpha = 255;
    if (surface->flags & GAL_SRCALPHA) {
        // Saved first, because switching alpha off resets the stored value to 255.
        alphaFlags = surface->flags & (GAL_SRCALPHA | GAL_RLEACCELOK);
        alpha = surface->format->alpha;
        SetGalSurfaceAlpha(surface, 0, 0);
    }
    GalRect bounds{0, 0, surface->w, surface->h};
    GalRect dbounds = bounds;
    LowerBlitGalSurface(surface, &bounds, out, &dbounds);
    if (g_CurOutput == g_MainOutput)
        out->clip_rect = surface->clip_rect;
    else
        out->aux_clip_rect = surface->aux_clip_rect;
    if (keyFlags) {
        uint8_t r, g, b;
        // A key is a pixel value in the source's format, so it goes through RGB to find its
        // counterpart in the new one.
        GalPixel2RGB(surface->format, key, &r, &g, &b);
        uint32_t newKey = GalRGB2Pixel(out->format, r, g, b);
        SetGalSurfaceColorKey(out, keyFlags | (flags & GAL_RLEACCELOK), newKey);
        SetGalSurfaceColorKey(surface, keyFlags, key);
    }
    if (alphaFlags) {
        SetGalSurfaceAlpha(out, alphaFlags | (flags & GAL_RLEACCELOK), alpha);
        SetGalSurfaceAlpha(surface, alphaFlags, alpha);
    }
    return out;
}

// Blends one colour over the rectangle whose top left pixel is first. Nothing is clipped here.
// Returns -1 without drawing for pixels that are not 2 to 4 bytes wide, and the caller then stores
// them plainly.
int AlphaFillGalRect(GalPixelFormat* f, uint8_t* first, uint32_t pixel, int width, int height,
                     size_t pitch) {
    int bpp = f->BytesPerPixel;
    if (bpp < 2 || bpp > 4) return -1;
    gal::Channels c(f);
    uint32_t a = gal::WidenAlpha(c.a, pixel);
    uint32_t sr = c.r.Widen(pixel), sg = c.g.Widen(pixel), sb = c.b.Widen(pixel);
    // The second argument carries the pixel size in its type, so B is a compile-time constant and
    // the size is chosen once per row, not per pixel.
    auto blendRow = [&](uint8_t* p, auto bytes) {
        constexpr int B = decltype(bytes)::value;
        for (int x = 0; x < width; ++x, p += B) {
            uint32_t d = gal::LoadPixel<B>(p);
            uint32_t e = gal::WidenAlpha(c.a, d);
            uint32_t r = sr, g = sg, b = sb;
            // A destination pixel with zero alpha has no colour to mix in, so the fill's own
            // colour is stored unblended.
            if (e != 0) {
                r = gal::Blend255(sr, c.r.Widen(d), a);
                g = gal::Blend255(sg, c.g.Widen(d), a);
                b = gal::Blend255(sb, c.b.Widen(d), a);
            }
            // Alphas add up to a cap: 128 over 64 gives 192, 128 over 200 gives 255.
            uint32_t na = std::min<uint32_t>(a + e, 255);
            gal::StorePixel<B>(p, c.r.Narrow(r) | c.g.Narrow(g) | c.b.Narrow(b) |
                                      (c.a.Narrow(na) & c.a.mask));
        }
    };
    for (int y = 0; y < height; ++y, first += pitch) {
        if (bpp == 2)
            blendRow(first, std::integral_constant<int, 2>());
        else if (bpp == 3)
            blendRow(first, std::integral_constant<int, 3>());
        else
            blendRow(first, std::integral_constant<int, 4>());
    }
    return 0;
}

namespace {

// A rectangle of 32-bit pixels in one call, its rows one after the other.
// A row of eight pixels or more takes an unaligned store at each end and
// aligned stores between; the stores overlap by whole pixels, as the
// rectangle's pixels are 4-byte aligned. A library call per row cost a
// small box more than its stores.
NVR_STORE_CLONES void FillRows32(uint8_t* row, size_t pitch, size_t n, size_t rows, uint32_t v) {
    // Sixteen pixels in one vector; may_alias permits storing it over memory that is used as other
    // types.
    typedef uint32_t Wide __attribute__((vector_size(64), may_alias));
    // A row under 16 pixels is shorter than one 64-byte store. Testing the pitch along with the
    // address makes sure that every row is pixel-aligned, not just the first.
    if (n < 16 || ((reinterpret_cast<uintptr_t>(row) | pitch) & 3) != 0) {
        for (size_t y = 0; y < rows; ++y) pixel_rows::Fill32(row + y * pitch, n, v);
        return;
    }
    const Wide q = {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v};
    for (size_t y = 0; y < rows; ++y, row += pitch) {
        uint8_t* const end = row + n * 4;
        memcpy(row, &q, sizeof q);
        // The next 64-byte boundary past row, at most 64 bytes on, so the first store leaves no
        // gap. For a row at 0x1008 with 40 pixels, the first store ends at 0x1048, one aligned
        // store covers 0x1040 to 0x1080, and the last starts at 0x1068 and ends at 0x10A8.
        uint8_t* a = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(row) + 64) & ~uintptr_t(63));
        for (; a + 64 <= end; a += 64) *reinterpret_cast<Wide*>(a) = q;
        memcpy(end - sizeof q, &q, sizeof q);
    }
}

}  // namespace

// Fills the part of rect inside the clip of the given output, or the whole clip if rect is null.
// An empty intersection, a missing buffer or a null surface returns 0 like success.
int FillGalSurfaceRect(HDC hdc, GalSurface* s, GalRect* rect, uint32_t pixel, int output) {
    if (!s) return 0;
    bool inEffect = IsDCInEffectWindow(hdc) != 0;
    bool mainOut = output == g_MainOutput;
    uint8_t* buffer = mainOut ? s->pixels : s->aux_pixels;
    size_t pitch = mainOut ? s->pitch : s->aux_pitch;
    const GalRect& clip = mainOut ? s->clip_rect : s->aux_clip_rect;
    GalRect r;
    if (!IntersectGalRect(rect ? rect : &clip, &clip, &r)) return 0;
    GalVideoDevice* device = s->video ? s->video : g_CurVideoDevice;
    if ((s->flags & GAL_HWSURFACE) && device && (device->caps & GAL_CAP_BLIT_FILL) &&
        device->FillHwRect)
        return device->FillHwRect(device, s, &r, pixel);
    GalPixelFormat* f = s->format;
    // Formats below 8 bits pack several pixels in a byte; the byte-wise fill
    // would run past their rows.
    if (!buffer || f->BitsPerPixel < 8) return 0;
    int bpp = f->BytesPerPixel;
    uint8_t* row = buffer + static_cast<size_t>(r.y) * pitch + static_cast<size_t>(r.x) * bpp;
    switch (bpp) {
        case 4: {
            // Only a partly transparent colour is blended, and only outside an effect window.
            // Alpha 0 is stored as it is, so such a fill overwrites what was there.
            uint32_t a = FillAlpha(f, pixel);
            if (a != 0 && a != 255 && !inEffect &&
                AlphaFillGalRect(f, row, pixel, r.w, r.h, pitch) == 0)
                break;
            FillRows32(row, pitch, static_cast<size_t>(r.w), static_cast<size_t>(r.h), pixel);
            break;
        }
        case 3: {
            // Only the first row is built pixel by pixel; the others are copied from it.
            FillRows<3>(row, pitch, r.w, 1, pixel);
            for (int y = 1; y < r.h; ++y)
                memcpy(row + static_cast<size_t>(y) * pitch, row, static_cast<size_t>(r.w) * 3);
            break;
        }
        case 2:
            for (int y = 0; y < r.h; ++y)
                pixel_rows::Fill16(row + static_cast<size_t>(y) * pitch, static_cast<size_t>(r.w),
                                   static_cast<uint16_t>(pixel));
            break;
        default:
            for (int y = 0; y < r.h; ++y)
                memset(row + static_cast<size_t>(y) * pitch, static_cast<int>(pixel & 0xFF),
                       static_cast<size_t>(r.w));
            break;
    }
    if (!inEffect) AddScreenDirtyRect(r.x, r.y, r.w, r.h, output);
    return 0;
}

namespace {

// A leaf lock: taken with any of the screen locks held, and nothing inside.
std::mutex g_DrawnMutex;
// Shared by WaitScreenDrawn and SleepScreenUntil. Signals use notify_one and the wake flags are
// single, so this relies on one waiting thread at a time.
std::condition_variable g_DrawnCv;
Rect g_Drawn[2];  // the main output, the others
bool g_DrawnWaiter;  // the refresh waits for a drawing
bool g_DrawnWake;    // WakeScreenDrawnWaiter called
bool g_IdleWaiter;   // the refresh waits for the GUI threads to go idle
bool g_IdleWake;     // they did meanwhile
// GUI threads that are handling messages (not waiting for one); changed
// without g_DrawnMutex, read under it by a waiting refresh.
std::atomic<int> g_BusyGuiThreads{0};
thread_local int t_DrawnOutputs;  // kDrawnOn* bits of this thread's drawings

bool IsEmptyArea(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Steady clock nanoseconds. Relaxed order is enough because no other data is read on the strength
// of it.
std::atomic<int64_t> g_LastDrawnNs{0};

// When a drawing was made, for the refresh's wait for a pause. Every fill
// and glyph notes one, and the precise clock costs tens of nanoseconds a
// read in a virtual machine where the coarse one costs a few. The coarse
// clock lags by up to a tick, so a tick is added: a pause is then never
// taken as over before it is, at worst a tick late (a few milliseconds,
// within the frame the refresh waits at most).
int64_t DrawnStampNs() {
    // Measured once, at the first call; -1 marks a clock that cannot be used.
    static const int64_t tick = [] {
        timespec res;
        if (clock_getres(CLOCK_MONOTONIC_COARSE, &res) != 0) return int64_t{-1};
        return int64_t{res.tv_sec} * 1000000000 + res.tv_nsec;
    }();
    timespec now;
    // Ticks over 4 ms would make the stamp too coarse: a 250 Hz tick, exactly 4 ms, passes, while
    // a 100 Hz one falls back to the precise clock.
    if (tick < 0 || tick > 4000000 || clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return SteadyNs();
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec + tick;
}

// Takes of the drawn areas so far, counted under g_DrawnMutex. Between two
// takes the areas only grow, so a thread that saw an area after its last
// note knows that a drawing inside it needs no note: a text run notes each
// glyph twice, mostly inside what the run noted before.
std::atomic<uint32_t> g_DrawnTakes{0};
// Valid only while takes equals g_DrawnTakes. Both start at 0, but the areas start empty and cover
// nothing, so a thread's first note goes through the lock.
struct NotedAreas {
    uint32_t takes = 0;
    Rect area[2] = {};  // g_Drawn as this thread last saw it, in that take
};
thread_local NotedAreas t_Noted;

bool Covers(const Rect& outer, const Rect& r) {
    return !IsEmptyArea(outer) && r.left >= outer.left && r.top >= outer.top && r.right <= outer.right &&
           r.bottom <= outer.bottom;
}

}  // namespace

void NoteScreenDrawn(int output, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The thread's bits and the time are updated before the shortcut below, so a drawing inside an
    // already noted area still counts for both.
    t_DrawnOutputs |= output == g_MainOutput ? kDrawnOnMain : kDrawnOnOther;
    g_LastDrawnNs.store(DrawnStampNs(), std::memory_order_relaxed);
    const int index = output == g_MainOutput ? 0 : 1;
    Rect r{x, y, x + width, y + height};
    // A take after this check sees the area that covers r; the refresh then
    // copies under the buffer lock, which the drawing still holds.
    if (t_Noted.takes == g_DrawnTakes.load(std::memory_order_acquire) && Covers(t_Noted.area[index], r)) return;
    std::lock_guard<std::mutex> lock(g_DrawnMutex);
    // Must be read before the area grows, or the waiter would not be woken.
    const bool first = IsEmptyArea(g_Drawn[0]) && IsEmptyArea(g_Drawn[1]);
    Rect& area = g_Drawn[index];
    // An empty area is replaced, not merged: its zero corner would stretch the bounds to the
    // origin.
    if (area.left >= area.right || area.top >= area.bottom)
        area = r;
    else
        GetBoundRect(&area, &area, &r);
    const uint32_t takes = g_DrawnTakes.load(std::memory_order_relaxed);
    // Clears both areas on a new take; otherwise the other output's old area would pass as
    // current.
    if (t_Noted.takes != takes) t_Noted = NotedAreas{takes, {}};
    t_Noted.area[index] = area;
    // The waiter waits for the first drawing only: later ones find it awake
    // or pausing by the clock.
    if (first && g_DrawnWaiter) g_DrawnCv.notify_one();
}

int64_t LastScreenDrawnNs(void) { return g_LastDrawnNs.load(std::memory_order_relaxed); }

// Returns true if the time ran out or, with untilIdle, the GUI threads went idle, and false if
// WakeScreenDrawnWaiter cut it short. New drawings do not end this sleep.
bool SleepScreenUntil(int64_t untilNs, int untilIdle) {
    std::unique_lock<std::mutex> lock(g_DrawnMutex);
    const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(untilNs)};
    g_IdleWaiter = untilIdle != 0;
    g_IdleWake = false;
    g_DrawnCv.wait_until(lock, until, [untilIdle] {
        // The flag catches a short idle moment: a thread may be busy again by the time the waiter
        // gets the lock and reads the count.
        return g_DrawnWake || (untilIdle && (g_IdleWake || g_BusyGuiThreads.load() == 0));
    });
    g_IdleWaiter = false;
    g_IdleWake = false;
    const bool woken = g_DrawnWake;
    g_DrawnWake = false;
    return !woken;
}

// Calls must come in pairs, busy first, or the count no longer tells when the threads are idle.
void NoteGuiThreadBusy(int busy) {
    if (busy) {
        g_BusyGuiThreads.fetch_add(1);
        return;
    }
    // fetch_sub returns the old value, so only the thread that takes the count from 1 to 0 goes
    // on.
    if (g_BusyGuiThreads.fetch_sub(1) != 1) return;
    // The last busy thread is about to wait: what the messages drew is
    // done, and a refresh waiting for that shows it now.
    std::lock_guard<std::mutex> lock(g_DrawnMutex);
    // Nothing is lost without a waiter, as a later sleep checks the count itself under the lock.
    if (!g_IdleWaiter) return;
    g_IdleWake = true;
    g_DrawnCv.notify_one();
}

int GuiThreadsIdle(void) { return g_BusyGuiThreads.load() == 0; }

// Returns true if an area is waiting, including one noted before the call, and false on timeout or
// wake-up. The areas stay in place for TakeScreenDrawn.
bool WaitScreenDrawn(int timeoutMs) {
    std::unique_lock<std::mutex> lock(g_DrawnMutex);
    g_DrawnWaiter = true;
    const bool drawn = g_DrawnCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] {
        return g_DrawnWake || !IsEmptyArea(g_Drawn[0]) || !IsEmptyArea(g_Drawn[1]);
    });
    g_DrawnWaiter = false;
    const bool woken = g_DrawnWake;
    g_DrawnWake = false;
    return drawn && !woken;
}

void WakeScreenDrawnWaiter(void) {
    std::lock_guard<std::mutex> lock(g_DrawnMutex);
    // Stays set until a wait consumes it, so a wake-up sent before the wait begins still ends it.
    g_DrawnWake = true;
    g_DrawnCv.notify_one();
}

int TakeThreadDrawnOutputs(void) {
    const int drawn = t_DrawnOutputs;
    t_DrawnOutputs = 0;
    return drawn;
}

// Hands over both areas and empties them in one locked step, so no drawing falls between. An area
// whose pointer is null is discarded.
void TakeScreenDrawn(Rect* mainArea, Rect* otherArea) {
    std::lock_guard<std::mutex> lock(g_DrawnMutex);
    if (mainArea) *mainArea = g_Drawn[0];
    if (otherArea) *otherArea = g_Drawn[1];
    g_Drawn[0] = g_Drawn[1] = Rect{0, 0, 0, 0};
    // Makes each thread's t_Noted stale, so its next drawing is recorded again even inside the old
    // area.
    g_DrawnTakes.fetch_add(1, std::memory_order_release);
}

void AddScreenDirtyRect(int x, int y, int width, int height, int output) {
    NoteScreenDrawn(output, x, y, width, height);
    int index = (output != g_MainOutput && output == g_AuxOutput) ? 1 : 0;
    // An open effect window holds back only the dirty rectangle; the drawing has already been
    // noted for the refresh.
    if (g_EffectWindow) return;
    Rect r{x, y, x + width, y + height};
    Rect& dirty = g_ScreenDirtyRect[index];
    if (dirty.left == dirty.right || dirty.top == dirty.bottom)
        dirty = r;
    else
        GetBoundRect(&dirty, &dirty, &r);
}

// Empties the dirty rectangle of the current output and does nothing if that is neither the main
// nor the auxiliary one.
void ResetScreenDirtyRect(void) {
    int index = g_CurOutput == g_MainOutput ? 0 : g_CurOutput == g_AuxOutput ? 1 : -1;
    if (index < 0) return;
    Rect& r = g_ScreenDirtyRect[index];
    if (r.left != r.right && r.top != r.bottom) r = Rect{0, 0, 0, 0};
}
