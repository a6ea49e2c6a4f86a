// Single pixels in any DC, and colours to and from pixel values in a DC's
// format.
#include <cstdio>

#include "bitmap.h"
#include "cursor.h"
#include "gal.h"
#include "memdc.h"
#include "raster_ops.h"
#include "outputs.h"

namespace {

// Reads and writes single pixels through a DC and converts colours to and from its surface's pixel
// format. Reads map logical coordinates, check them against the device rectangle and the surface,
// then fetch the value under the screen buffer lock. Writes go through PrepareDC and DrawDCPixel
// instead, and must end with ReleaseDCClip. A null handle means g_ScreenDC throughout.
DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

const GalPixelFormat* FormatOf(HDC hdc) {
    const DeviceContext* dc = DCOf(hdc);
    return dc->surface ? dc->surface->format : nullptr;
}

// A pixel is read wherever it lies in the device rectangle, whatever window
// covers it there; under the screen buffer lock so that no writer is half
// way through it.
uint32_t ReadDCPixel(DeviceContext* dc, int x, int y) {
    if (x < dc->devRect.left || x >= dc->devRect.right || y < dc->devRect.top || y >= dc->devRect.bottom)
        return 0;
    const GalSurface* s = dc->surface;
    if (!s || !s->format || s->format->BytesPerPixel < 1 || s->format->BytesPerPixel > 4) return 0;
    // The picture the DC draws into on the current output.
    const bool mainOut = g_CurOutput == g_MainOutput;
    const int w = mainOut ? s->w : s->aux_w, h = mainOut ? s->h : s->aux_h;
    // The device rectangle may reach beyond the surface, so the bounds are tested again. This also
    // keeps x and y from being negative when they are cast to size_t for the offset below.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    pthread_mutex_t* lock = ScreenBufferMutexOf(g_CurOutput);
    pthread_mutex_lock(lock);
    uint32_t value = 0;
    size_t pitch = 0;
    const uint8_t* buffer = DCDrawBuffer(dc, &pitch);
    // For a DC that is not a memory DC, GetPixelUnderCursor is asked first. When it returns true
    // it has supplied the value, and the buffer is not read.
    if (dc->kind == DC_KIND_MEMORY || !GetPixelUnderCursor(x, y, &value)) {
        const int bpp = s->format->BytesPerPixel;
        value = buffer ? ReadPixelValue(buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp, bpp) : 0;
    }
    pthread_mutex_unlock(lock);
    return value;
}

// A result of 0 is ambiguous: it is returned for a dead handle or a point out of range, and can
// also be a real pixel value.
uint32_t GetDCPixelAt(HDC hdc, int x, int y) {
    if (hdc && !IsLiveDC(hdc)) return 0;
    DeviceContext* dc = DCOf(hdc);
    // Only window DCs with a clip record take this lock. It is held from the recompute until the
    // pixel has been read, and the screen buffer lock is taken inside it, so the order is clip
    // record first, screen buffer second.
    bool locked = dc->kind == DC_KIND_WINDOW && dc->clipRecord;
    if (locked) {
        pthread_mutex_lock(&dc->clipRecord->lock);
        // Only the device rectangle matters for a read; a hidden window's
        // pixels are read all the same.
        RecomputeDCClipRgn(dc, false);
    }
    DCLogicalToScreen(dc, &x, &y);
    uint32_t value = ReadDCPixel(dc, x, y);
    if (locked) pthread_mutex_unlock(&dc->clipRecord->lock);
    return value;
}

}  // namespace

uint32_t mg_GetPixel(HDC hdc, int x, int y) { return GetDCPixelAt(hdc, x, y); }

uint32_t GetPixelRGB(HDC hdc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b) {
    uint32_t pixel = GetDCPixelAt(hdc, x, y);
    Pixel2RGB(hdc, pixel, r, g, b);
    return pixel;
}

uint32_t GetPixelRGBA(HDC hdc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a) {
    uint32_t pixel = GetDCPixelAt(hdc, x, y);
    Pixel2RGBA(hdc, pixel, r, g, b, a);
    return pixel;
}

uint32_t RGB2Pixel(HDC hdc, uint8_t r, uint8_t g, uint8_t b) {
    const GalPixelFormat* f = FormatOf(hdc);
    return f ? GalRGB2Pixel(f, r, g, b) : 0;
}

uint32_t RGBA2Pixel(HDC hdc, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const GalPixelFormat* f = FormatOf(hdc);
    return f ? GalRGBA2Pixel(f, r, g, b, a) : 0;
}

void Pixel2RGB(HDC hdc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
    // Decoding into locals lets callers pass null for channels they do not want, and gives zeros
    // when the DC has no surface or format.
    uint8_t dr = 0, dg = 0, db = 0;
    const GalPixelFormat* f = FormatOf(hdc);
    if (f) GalPixel2RGB(f, pixel, &dr, &dg, &db);
    if (r) *r = dr;
    if (g) *g = dg;
    if (b) *b = db;
}

void Pixel2RGBA(HDC hdc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a) {
    uint8_t dr = 0, dg = 0, db = 0, da = 0;
    const GalPixelFormat* f = FormatOf(hdc);
    if (f) GalPixel2RGBA(f, pixel, &dr, &dg, &db, &da);
    if (r) *r = dr;
    if (g) *g = dg;
    if (b) *b = db;
    if (a) *a = da;
}

// Builds the value from bytes, so the host's byte order does not matter: 0x34 then 0x12 gives
// 0x1234. A short read returns 0, which callers cannot tell from a stored zero.
uint16_t ReadFileLE16(FILE* fp) {
    unsigned char b[2];
    if (!fp || fread(b, 1, 2, fp) != 2) return 0;
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ReadFileLE32(FILE* fp) {
    unsigned char b[4];
    if (!fp || fread(b, 1, 4, fp) != 4) return 0;
    // Each byte is widened to unsigned before shifting, because a top byte of 0x80 or more shifted
    // by 24 would not fit in a signed int.
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

// ---- writing ------------------------------------------------------------------------

namespace {

void PutDCPixel(HDC hdc, int x, int y, uint32_t pixel) {
    if (hdc && !IsLiveDC(hdc)) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    DCLogicalToScreen(dc, &x, &y);
    // The colour stays in the DC's state after this call, so later drawing must set its own
    // curPixel, as this does.
    dc->curPixel = pixel;
    dc->cachedBand = nullptr;
    DrawDCPixel(dc, x, y);
    ReleaseDCClip(dc);
}

}  // namespace

void mg_SetPixel(HDC hdc, int x, int y, uint32_t pixel) { PutDCPixel(hdc, x, y, pixel); }

uint32_t SetPixelRGB(HDC hdc, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint32_t pixel = RGB2Pixel(hdc, r, g, b);
    PutDCPixel(hdc, x, y, pixel);
    // The converted pixel is returned whether or not anything was drawn.
    return pixel;
}

uint32_t SetPixelRGBA(HDC hdc, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t pixel = RGBA2Pixel(hdc, r, g, b, a);
    PutDCPixel(hdc, x, y, pixel);
    return pixel;
}

// Takes x and y as surface coordinates, without the logical mapping used by the other pixel calls,
// and does not check them: the caller must keep them inside the surface.
uint8_t* GetDCPixelAddress(HDC hdc, int x, int y) {
    const DeviceContext* dc = DCOf(hdc);
    const GalSurface* s = dc->surface;
    if (!s || !s->pixels || !s->format) return nullptr;
    uint8_t* row = s->pixels + s->pitch * size_t(y);
    const int bpp = s->format->BytesPerPixel;
    return bpp >= 1 && bpp <= 4 ? row + size_t(x) * size_t(bpp) : row;
}
