// Memory DCs and slave-screen DCs: creation, conversion, per-surface alpha
// and colour key, deletion.
//
// A memory DC never takes the cursor lock (the protocol skips it for its
// kind); its surface is created under the main output's screen buffer lock
// so that creation never interleaves with output there.
#include "memdc.h"

#include <cstdlib>

#include "bitmap.h"
#include "bitmap_runs.h"
#include "gal.h"
#include "mybitmap.h"

namespace {

struct Masks {
    uint32_t r, g, b, a;
};

DeviceContext* NewDCRecord() {
    auto* dc = static_cast<DeviceContext*>(calloc(1, sizeof(DeviceContext)));
    if (!dc) return nullptr;
    InitClipRgn(&dc->localClip, &g_DCClipRectHeap);
    InitClipRgn(&dc->ecrgn, &g_DCClipRectHeap);
    return dc;
}

void FreeDCRecord(DeviceContext* dc) {
    if (dc->alphaFormat) FreeGalPixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
    EmptyClipRgn(&dc->localClip);
    EmptyClipRgn(&dc->ecrgn);
    dc->marker = 0;
    free(dc);
}

// The device rectangle is the whole surface, and so is the effective region.
void SetWholeSurface(DeviceContext* dc, int width, int height) {
    dc->clipRecord = nullptr;
    dc->ageSeen = 0;
    dc->devRect = Rect{0, 0, width, height};
    SetClipRgn(&dc->ecrgn, &dc->devRect);
}

// Registration makes the handle known to IsLiveDC; a DC that cannot be
// registered is not handed out.
HDC Publish(DeviceContext* dc) {
    if (!RegisterPrivateDC(dc)) {
        FreeGalSurface(dc->surface);
        FreeDCRecord(dc);
        return 0;
    }
    return reinterpret_cast<HDC>(dc);
}

HDC NewMemDCOver(GalSurface* surface, DeviceContext* dc, int width, int height) {
    dc->marker = DC_MARKER;
    dc->kind = DC_KIND_MEMORY;
    dc->inUse = 1;
    dc->surface = surface;
    BindDC(dc, 0, false);  // no window: a memory DC draws on its own surface
    SetWholeSurface(dc, width, height);
    return Publish(dc);
}

DeviceContext* RefDC(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

// Copies the first 1 << depth colours of a palette into the surface's
// logical palette.
void CopyPalette(GalSurface* surface, const GalColor* colors, int available, int depth) {
    if (!colors || depth > 8) return;
    int n = 1 << depth;
    if (available >= 0 && n > available) n = available;
    if (n > 0) SetGalSurfacePalette(surface, 1, colors, 0, n);
}

bool BitmapMasks(const DeviceContext* ref, const Bitmap* bmp, Masks* m) {
    if (bmp->bmType & BMP_TYPE_ALPHA) {
        switch (bmp->bmBitsPerPixel) {
        case 16: *m = {0xf000, 0x0f00, 0x00f0, 0x000f}; return true;
        case 24: *m = {0xfc0000, 0x03f000, 0x000fc0, 0x00003f}; return true;
        case 32: *m = {0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff}; return true;
        case 4:
        case 8: *m = {0, 0, 0, 0}; return true;
        default: return false;
        }
    }
    const GalPixelFormat* f = ref->surface ? ref->surface->format : nullptr;
    if (!f) return false;
    *m = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    return true;
}

// The masks follow the bytes the image readers write: R, G, B (order code
// 3) puts red in the first byte, which a little-endian pixel value holds in
// its low bits; the other orders put blue there.
bool MyBitmapMasks(const MyBitmap* img, Masks* m) {
    bool rgbOrder = (img->flags & MYBMP_TYPE_MASK) == MYBMP_TYPE_RGB;
    bool channel = (img->flags & MYBMP_ALPHACHANNEL) != 0;
    switch (img->depth) {
    case 4:
    case 8: *m = {0, 0, 0, 0}; return true;
    case 24:
        if (rgbOrder)
            *m = channel ? Masks{0x000fc0, 0x03f000, 0xfc0000, 0x00003f} : Masks{0x0000ff, 0x00ff00, 0xff0000, 0};
        else
            *m = channel ? Masks{0xfc0000, 0x03f000, 0x000fc0, 0x00003f} : Masks{0xff0000, 0x00ff00, 0x0000ff, 0};
        return true;
    case 32:
        if (rgbOrder)
            *m = {0x000000ff, 0x0000ff00, 0x00ff0000, channel ? 0xff000000u : 0u};
        else
            *m = {0x00ff0000, 0x0000ff00, 0x000000ff, channel ? 0xff000000u : 0u};
        return true;
    default: return false;
    }
}

// A surface over an image's pixels has one picture, whatever the output:
// the auxiliary picture is the same pixels (neither is freed with the
// surface), so drawing on the auxiliary output never meets a missing buffer.
void UseOnePicture(GalSurface* s) {
    s->aux_pixels = s->pixels;
    s->aux_w = s->w;
    s->aux_h = s->h;
    s->aux_pitch = s->pitch;
    SetGalSurfaceClipRect(s, nullptr);
}

// The live memory DC behind a handle; null (refused) for the null handle,
// the screen DC and every other kind.
DeviceContext* MemDCOf(HDC hdc) { return IsMemDC(hdc) ? DCRecord(hdc) : nullptr; }

bool IsOwnScreenDC(HDC hdc) {
    if (!hdc || DCRecord(hdc) == &g_ScreenDC || !IsLiveDC(hdc)) return false;
    const DeviceContext* dc = DCRecord(hdc);
    return dc->marker == DC_MARKER && dc->kind == DC_KIND_SCREEN;
}

}  // namespace

bool IsMemDC(HDC hdc) {
    if (!hdc || DCRecord(hdc) == &g_ScreenDC || !IsLiveDC(hdc)) return false;
    const DeviceContext* dc = DCRecord(hdc);
    return dc->marker == DC_MARKER && dc->kind == DC_KIND_MEMORY;
}

HDC CreateMemDC(int width, int height, int depth, uint32_t flags, uint32_t Rmask, uint32_t Gmask,
                uint32_t Bmask, uint32_t Amask) {
    if (width < 0 || height < 0) return 0;
    DeviceContext* dc = NewDCRecord();
    if (!dc) return 0;
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    GalSurface* surface = CreateGalSurface(flags, width, height, depth, Rmask, Gmask, Bmask, Amask);
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    if (!surface) {
        FreeDCRecord(dc);
        return 0;
    }
    return NewMemDCOver(surface, dc, width, height);
}

HDC CreateCompatibleDCEx(HDC hdc, int width, int height) {
    if (hdc && !IsLiveDC(hdc)) return 0;
    const DeviceContext* ref = RefDC(hdc);
    if (!ref->surface || !ref->surface->format) return 0;
    if (width < 1 || height < 1) {
        width = ref->devRect.right - ref->devRect.left;
        height = ref->devRect.bottom - ref->devRect.top;
    }
    const GalPixelFormat* f = ref->surface->format;
    DeviceContext* dc = NewDCRecord();
    if (!dc) return 0;
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    GalSurface* surface = CreateGalSurface(GAL_HWSURFACE, width, height, f->BitsPerPixel, f->Rmask,
                                           f->Gmask, f->Bmask, f->Amask);
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
    if (!surface) {
        FreeDCRecord(dc);
        return 0;
    }
    if (f->BitsPerPixel <= 8 && f->palette)
        CopyPalette(surface, f->palette->colors, f->palette->ncolors, f->BitsPerPixel);
    // Every attribute of the reference, but nothing shared with it.
    ClipRgn local = dc->localClip, effective = dc->ecrgn;
    *dc = *ref;
    dc->localClip = local;
    dc->ecrgn = effective;
    dc->alphaFormat = nullptr;
    dc->surface = surface;
    dc->inUse = 1;
    dc->kind = DC_KIND_MEMORY;
    dc->marker = DC_MARKER;
    dc->cachedBand = nullptr;
    dc->curAddr = surface->pixels;
    SetWholeSurface(dc, width, height);
    return Publish(dc);
}

HDC CreateMemDCFromBitmap(HDC hdc, const Bitmap* bmp) {
    if (!bmp || !bmp->bmBits || (hdc && !IsLiveDC(hdc))) return 0;
    const DeviceContext* ref = RefDC(hdc);
    Masks m{};
    if (!BitmapMasks(ref, bmp, &m)) return 0;
    DeviceContext* dc = NewDCRecord();
    if (!dc) return 0;
    int w = static_cast<int>(bmp->bmWidth), h = static_cast<int>(bmp->bmHeight);
    GalSurface* surface = CreateGalSurfaceFrom(BitmapPixels(bmp), w, h, bmp->bmBitsPerPixel,
                                               static_cast<int>(bmp->bmPitch), m.r, m.g, m.b, m.a);
    if (!surface) {
        FreeDCRecord(dc);
        return 0;
    }
    UseOnePicture(surface);
    const GalPixelFormat* rf = ref->surface ? ref->surface->format : nullptr;
    if (bmp->bmBitsPerPixel <= 8 && rf && rf->palette)
        CopyPalette(surface, rf->palette->colors, rf->palette->ncolors, bmp->bmBitsPerPixel);
    if (bmp->bmType & BMP_TYPE_ALPHACHANNEL) SetGalSurfaceAlpha(surface, 0x14000, bmp->bmAlpha);
    if (bmp->bmType & BMP_TYPE_COLORKEY) SetGalSurfaceColorKey(surface, 0x5000, bmp->bmColorKey);
    return NewMemDCOver(surface, dc, w, h);
}

HDC CreateMemDCFromMyBitmap(const MyBitmap* img, const GalColor* pal) {
    if (!img || !img->bits || (img->flags & MYBMP_FLOW_UP)) return 0;
    Masks m{};
    if (!MyBitmapMasks(img, &m)) return 0;
    DeviceContext* dc = NewDCRecord();
    if (!dc) return 0;
    int w = static_cast<int>(img->w), h = static_cast<int>(img->h);
    GalSurface* surface = CreateGalSurfaceFrom(img->bits, w, h, img->depth, static_cast<int>(img->pitch),
                                               m.r, m.g, m.b, m.a);
    if (!surface) {
        FreeDCRecord(dc);
        return 0;
    }
    UseOnePicture(surface);
    if (img->depth <= 8) CopyPalette(surface, pal, -1, img->depth);
    if (img->flags & MYBMP_ALPHA) SetGalSurfaceAlpha(surface, 0x14000, img->alpha);
    if (img->flags & MYBMP_TRANSPARENT) SetGalSurfaceColorKey(surface, 0x5000, img->transparent);
    return NewMemDCOver(surface, dc, w, h);
}

BOOL ConvertMemDC(HDC mem_dc, HDC ref_dc, uint32_t flags) {
    DeviceContext* dc = MemDCOf(mem_dc);
    if (!dc || (ref_dc && !IsLiveDC(ref_dc))) return 0;
    const DeviceContext* ref = RefDC(ref_dc);
    if (!ref->surface) return 0;
    GalSurface* converted = ConvertGalSurface(dc->surface, ref->surface->format, flags | GAL_RLEACCEL);
    if (!converted) return 0;
    FreeGalSurface(dc->surface);
    // The routines and pixel-valued attributes stay those of the old format,
    // as callers convert only to draw the DC elsewhere.
    dc->surface = converted;
    dc->curAddr = converted->pixels;
    return 1;
}

BOOL SetMemDCAlpha(HDC mem_dc, uint32_t flags, uint8_t alpha) {
    DeviceContext* dc = MemDCOf(mem_dc);
    return dc && SetGalSurfaceAlpha(dc->surface, flags, alpha) == 0 ? 1 : 0;
}

BOOL SetMemDCColorKey(HDC mem_dc, uint32_t flags, uint32_t color_key) {
    DeviceContext* dc = MemDCOf(mem_dc);
    return dc && SetGalSurfaceColorKey(dc->surface, flags, color_key) == 0 ? 1 : 0;
}

void DeleteMemDC(HDC mem_dc) {
    DeviceContext* dc = MemDCOf(mem_dc);
    if (!dc) return;
    UnregisterPrivateDC(dc);
    FreeGalSurface(dc->surface);
    dc->surface = nullptr;
    FreeDCRecord(dc);
}

HDC InitSlaveScreen(const char* name, const char* mode) {
    GalSurface* surface = InitGalSlaveScreen(name, mode);
    if (!surface) return 0;
    DeviceContext* dc = NewDCRecord();
    if (!dc) {
        FreeGalVideoDevice(surface->video);
        return 0;
    }
    dc->marker = DC_MARKER;
    dc->kind = DC_KIND_SCREEN;
    dc->inUse = 1;
    dc->surface = surface;
    BindDC(dc, 0, false);
    SetWholeSurface(dc, surface->w, surface->h);
    if (!RegisterPrivateDC(dc)) {
        FreeGalVideoDevice(surface->video);
        FreeDCRecord(dc);
        return 0;
    }
    return reinterpret_cast<HDC>(dc);
}

void TerminateSlaveScreen(HDC hdc) {
    // Never the screen DC: that would free the current video device.
    if (!IsOwnScreenDC(hdc)) return;
    DeviceContext* dc = DCRecord(hdc);
    UnregisterPrivateDC(dc);
    GalVideoDevice* device = dc->surface ? dc->surface->video : nullptr;
    FreeDCRecord(dc);
    if (device) FreeGalVideoDevice(device);
}
