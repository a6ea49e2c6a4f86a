// Device contexts: the pool of 16, the screen DC, private DCs, binding a
// DC, the effective clip region, attributes and the drawing-call protocol.
// What a window DC needs of its window comes through g_DCWindowLink, which
// the window system (window_dc.cpp, above this layer) hands in.
//
// Lock order (never the other way round): a window's clip-record mutex
// (PrepareDC .. ReleaseDCClip, BindWindowDC), then the screen buffer lock of
// the current output (BeginDCOutput .. EndDCOutput, LockDC .. UnlockDC),
// then the cursor lock (GuardCursorForDC). g_DCPoolMutex is taken alone.
#include "dc.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "cursor.h"
#include "font.h"
#include "outputs.h"

DeviceContext g_ScreenDC;
DeviceContext g_DCPool[DC_POOL_SIZE];
const DCWindowLink* g_DCWindowLink = nullptr;
pthread_mutex_t g_DCPoolMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t g_ScreenBufferMutex[2] = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER};

namespace {

// The first drawing on an output other than the main one, while the main
// output draws straight into the host picture: from now on the two keep
// pictures of their own. Every writer of either buffer is held off: the
// buffer locks, the cursor lock (the host window's) and the blit locks, in
// the order drawings take them.
void SeparateScreenPictures() {
    pthread_mutex_lock(&g_ScreenBufferMutex[0]);
    pthread_mutex_lock(&g_ScreenBufferMutex[1]);
    pthread_mutex_lock(&g_CursorLock);
    pthread_mutex_lock(&g_ScreenBlitMutex[0]);
    pthread_mutex_lock(&g_ScreenBlitMutex[1]);
    GalSeparateMainPicture();
    pthread_mutex_unlock(&g_ScreenBlitMutex[1]);
    pthread_mutex_unlock(&g_ScreenBlitMutex[0]);
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(&g_ScreenBufferMutex[1]);
    pthread_mutex_unlock(&g_ScreenBufferMutex[0]);
}

// The buffer lock a drawing that ends holds already: taken by its start,
// which separated the pictures if that was due.
pthread_mutex_t* HeldBufferMutexOf(int output) { return &g_ScreenBufferMutex[output == g_MainOutput ? 0 : 1]; }

}  // namespace

pthread_mutex_t* ScreenBufferMutexOf(int output) {
    // Every drawing on another output asks for its lock before it starts.
    if (output != g_MainOutput && GalMainPictureIsHostPicture()) SeparateScreenPictures();
    return HeldBufferMutexOf(output);
}

bool IsPooledDC(const DeviceContext* dc) { return dc >= g_DCPool && dc < g_DCPool + DC_POOL_SIZE; }

namespace {

// Private DCs are registered from creation to deletion, so a handle can be
// checked without reading freed memory.
pthread_mutex_t g_PrivateDCLock = PTHREAD_MUTEX_INITIALIZER;
std::unordered_set<const DeviceContext*>& PrivateDCs() {
    static std::unordered_set<const DeviceContext*> set;
    return set;
}

bool IsRegisteredPrivateDC(const DeviceContext* dc) {
    pthread_mutex_lock(&g_PrivateDCLock);
    bool found = PrivateDCs().count(dc) != 0;
    pthread_mutex_unlock(&g_PrivateDCLock);
    return found;
}

}  // namespace

bool RegisterPrivateDC(const DeviceContext* dc) {
    pthread_mutex_lock(&g_PrivateDCLock);
    bool ok = true;
    try {
        PrivateDCs().insert(dc);
    } catch (...) {
        ok = false;
    }
    pthread_mutex_unlock(&g_PrivateDCLock);
    return ok;
}

void UnregisterPrivateDC(const DeviceContext* dc) {
    pthread_mutex_lock(&g_PrivateDCLock);
    PrivateDCs().erase(dc);
    pthread_mutex_unlock(&g_PrivateDCLock);
}

namespace {

DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

uint32_t WhiteOf(const GalPixelFormat* f) {
    if (!f) return 0;
    if (!f->palette) {
        return ((0xffu >> f->Rloss) << f->Rshift) | ((0xffu >> f->Gloss) << f->Gshift) |
               ((0xffu >> f->Bloss) << f->Bshift) | f->Amask;
    }
    if (f->fixedPalette) return f->BitsPerPixel == 8 ? 0xffu : 0u;
    return FindClosestPaletteIndex(f->palette, 255, 255, 255);
}

uint32_t BlackOf(const GalPixelFormat* f) { return f ? GalRGB2Pixel(f, 0, 0, 0) : 0; }

LogFont* DefaultFont() { return g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 1]; }

void DefaultMapping(DeviceContext* dc) {
    dc->viewportOrg = Point{0, 0};
    dc->viewportExt = Point{1, 1};
    dc->windowOrg = Point{0, 0};
    dc->windowExt = Point{1, 1};
}

void DefaultAttributes(DeviceContext* dc) {
    const GalPixelFormat* f = dc->surface ? dc->surface->format : nullptr;
    uint32_t white = WhiteOf(f), black = BlackOf(f);
    uint32_t attrs[DC_ATTR_COUNT] = {white, BM_OPAQUE, black, white, black, 8, 0, 0, 0, 0};
    memcpy(dc->attrs, attrs, sizeof attrs);
    dc->penPos = Point{0, 0};
    dc->lastTextPos = Point{0, 0};
    dc->font = DefaultFont();
    DefaultMapping(dc);
}

void SetCurrentAddress(DeviceContext* dc, int x, int y) {
    size_t pitch = 0;
    uint8_t* buffer = DCBuffer(dc, &pitch);
    int bpp = dc->surface && dc->surface->format ? dc->surface->format->BytesPerPixel : 0;
    dc->curAddr = buffer ? buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp
                         : nullptr;
}

}  // namespace

void BindDC(DeviceContext* dc, HWND hwnd, bool client, bool region_now) {
    dc->hwnd = hwnd;
    DefaultAttributes(dc);
    dc->clientOnly = client ? 1 : 0;
    dc->regionDue = 0;
    if (dc->kind == DC_KIND_WINDOW && g_DCWindowLink) (region_now ? g_DCWindowLink->sync : g_DCWindowLink->defer)(dc);
    dc->step = 1;
    dc->cachedBand = nullptr;
    dc->rop = ROP_SET;
    ChooseDCRoutines(dc);
    SetCurrentAddress(dc, dc->devRect.left, dc->devRect.top);
    memset(dc->textBlendColors, 0, sizeof dc->textBlendColors);
    memset(dc->textAlphaColors, 0, sizeof dc->textAlphaColors);
    dc->blendMadeFrom = {};
    dc->alphaFormat = nullptr;
}

void FreeDCAlphaFormat(DeviceContext* dc) {
    if (dc->alphaFormat) FreeGalPixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
}

namespace {

void InitScreenDC(DeviceContext* dc, GalSurface* surface) {
    dc->marker = DC_MARKER;
    dc->kind = DC_KIND_SCREEN;
    dc->inUse = 1;
    dc->hwnd = 0;
    dc->surface = surface;
    uint32_t attrs[DC_ATTR_COUNT] = {SysPixelIndex[15], BM_OPAQUE, SysPixelIndex[16], SysPixelIndex[15],
                                     SysPixelIndex[16], 8, 0, 0, 0, 0};
    memcpy(dc->attrs, attrs, sizeof attrs);
    dc->penPos = dc->lastTextPos = Point{0, 0};
    dc->font = g_SysLogFont[1];
    DefaultMapping(dc);
    dc->clientOnly = 0;
    InitClipRgn(&dc->localClip, &g_DCClipRectHeap);
    InitClipRgn(&dc->ecrgn, &g_DCClipRectHeap);
    dc->clipRecord = nullptr;
    dc->ageSeen = 0;
    // The larger of the emulated screen and the output picture.
    int w = g_ScreenRealSize.w, h = g_ScreenRealSize.h;
    if (g_MainOutput != g_AuxOutput) {
        if (g_HostClientSize.w > w) w = g_HostClientSize.w;
        if (g_HostClientSize.h > h) h = g_HostClientSize.h;
    }
    dc->devRect = Rect{0, 0, w, h};
    SetClipRgn(&dc->ecrgn, &dc->devRect);
    dc->rop = ROP_SET;
    dc->step = 1;
    ChooseDCRoutines(dc);
    size_t pitch = 0;
    dc->curAddr = DCBuffer(dc, &pitch);
    memset(dc->textBlendColors, 0, sizeof dc->textBlendColors);
    memset(dc->textAlphaColors, 0, sizeof dc->textAlphaColors);
    dc->blendMadeFrom = {};
    dc->alphaFormat = nullptr;
}

}  // namespace

// ---- start-up --------------------------------------------------------------------

namespace {

// Every pooled DC free, with empty regions over the DC rectangle heap and no
// clip record.
void ResetDCPool() {
    for (DeviceContext& dc : g_DCPool) {
        dc = DeviceContext{};
        InitClipRgn(&dc.localClip, &g_DCClipRectHeap);
        InitClipRgn(&dc.ecrgn, &g_DCClipRectHeap);
    }
}

}  // namespace

int InitDCSystem(void) {
    // g_DCClipRectHeap is statically set up: regions made before start-up
    // (CreateClipRgn) keep working.
    pthread_mutex_init(&g_ScreenBufferMutex[0], nullptr);
    pthread_mutex_init(&g_ScreenBufferMutex[1], nullptr);
    pthread_mutex_init(&g_DCPoolMutex, nullptr);
    ResetDCPool();
    InitScreenDC(&g_ScreenDC, g_ScreenSurface);
    return 1;
}

void TermDCSystem(void) {
    for (DeviceContext& dc : g_DCPool) {
        EmptyClipRgn(&dc.localClip);
        EmptyClipRgn(&dc.ecrgn);
        FreeDCAlphaFormat(&dc);
        dc.inUse = 0;
        dc.marker = 0;
    }
    EmptyClipRgn(&g_ScreenDC.localClip);
    EmptyClipRgn(&g_ScreenDC.ecrgn);
    FreeDCAlphaFormat(&g_ScreenDC);
    g_ScreenDC.marker = 0;
    // The screen surface goes when the engine stops, after this: the screen
    // DC keeps no way to it, and no area a clip could reopen onto it.
    g_ScreenDC.surface = nullptr;
    g_ScreenDC.curAddr = nullptr;
    g_ScreenDC.devRect = Rect{0, 0, 0, 0};
}

// ---- handles --------------------------------------------------------------------

bool IsLiveDC(HDC hdc) {
    if (!hdc) return true;
    DeviceContext* dc = DCRecord(hdc);
    if (dc == &g_ScreenDC) return true;
    if (IsPooledDC(dc)) {
        pthread_mutex_lock(&g_DCPoolMutex);
        bool inUse = dc->inUse != 0;
        pthread_mutex_unlock(&g_DCPoolMutex);
        return inUse;
    }
    return IsRegisteredPrivateDC(dc) && dc->marker == DC_MARKER;
}

void DeletePrivateDC(HDC hdc) {
    if (!hdc) return;
    DeviceContext* dc = DCRecord(hdc);
    if (IsPooledDC(dc) || dc == &g_ScreenDC || !IsRegisteredPrivateDC(dc) || dc->kind != DC_KIND_WINDOW)
        return;
    UnregisterPrivateDC(dc);
    FreeDCAlphaFormat(dc);
    EmptyClipRgn(&dc->localClip);
    EmptyClipRgn(&dc->ecrgn);
    dc->marker = 0;
    free(dc);
}

void ReleasePrivateDC(HDC hdc) { DeletePrivateDC(hdc); }

// ---- the drawing-call protocol --------------------------------------------------

int IsDCWindowVisible(const DeviceContext* dc) {
    if (dc->kind != DC_KIND_WINDOW) return 1;
    return g_DCWindowLink ? g_DCWindowLink->visible(dc) : 0;
}

int RecomputeDCClipRgn(DeviceContext* dc, bool force) {
    WindowClipRecord* clip = dc->clipRecord;
    // Only a window DC has a clip record, and only the window system binds one.
    if (!clip || !g_DCWindowLink) return 0;
    if (!force) {
        if (!IsDCWindowVisible(dc)) return 0;
        if (dc->ageSeen == static_cast<uint32_t>(clip->counter) && !dc->regionDue) return 1;
    }
    ClipRgnCopy(&dc->ecrgn, &dc->localClip);
    if (IsEmptyClipRgn(&dc->localClip)) {
        ClipRgnCopy(&dc->ecrgn, &clip->rgn);
    } else {
        // The window may have moved: local coordinates follow its corner.
        Rect dev = g_DCWindowLink->device_rect(dc);
        OffsetRegion(&dc->ecrgn, dev.left, dev.top);
        ClipRgnIntersect(&dc->ecrgn, &dc->ecrgn, &clip->rgn);
    }
    g_DCWindowLink->cut_to_device_rect(dc);
    dc->ageSeen = static_cast<uint32_t>(clip->counter);
    dc->regionDue = 0;
    return 1;
}

DeviceContext* PrepareDC(HDC hdc) {
    DeviceContext* dc = DCOf(hdc);
    // Only the screen DC is ever without a surface: after the DC system ended.
    if (dc->kind != DC_KIND_WINDOW) return dc->surface ? dc : nullptr;
    if (!dc->clipRecord) return nullptr;
    // First lock of the order: the window's clip record, held to the end of
    // the drawing call. The desktop changes a main window's visibility under
    // it, so visibility is tested inside (RecomputeDCClipRgn).
    pthread_mutex_lock(&dc->clipRecord->lock);
    if (!RecomputeDCClipRgn(dc, false)) {
        pthread_mutex_unlock(&dc->clipRecord->lock);
        return nullptr;
    }
    return dc;
}

void ReleaseDCClip(DeviceContext* dc) {
    if (dc && dc->kind == DC_KIND_WINDOW && dc->clipRecord) pthread_mutex_unlock(&dc->clipRecord->lock);
}

namespace {

int BeginOutputOn(DeviceContext* dc, pthread_mutex_t* bufferLock) {
    Rect bound;
    GetClipRgnBoundRect(&dc->ecrgn, &bound);
    if (!mg_IntersectRect(&dc->rcOutput, &dc->rcOutput, &bound)) return -1;
    // Second lock of the order: the screen buffer of the output.
    pthread_mutex_lock(bufferLock);
    // Third: the cursor lock, taken inside GuardCursorForDC.
    if (dc->kind != DC_KIND_MEMORY) GuardCursorForDC(dc, 0);
    return 0;
}

void EndOutputOn(DeviceContext* dc, int output, pthread_mutex_t* bufferLock) {
    if (dc->kind != DC_KIND_MEMORY) {
        if (dc->surface == g_ScreenSurface) {
            const Rect& r = dc->rcOutput;
            NoteScreenDrawn(output, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        GuardCursorForDC(dc, 1);
    }
    pthread_mutex_unlock(bufferLock);
}

}  // namespace

int BeginDCOutput(DeviceContext* dc) { return BeginOutputOn(dc, ScreenBufferMutexOf(g_CurOutput)); }

int BeginDCOutputAux(DeviceContext* dc) { return BeginOutputOn(dc, ScreenBufferMutexOf(g_AuxOutput)); }

void EndDCOutput(DeviceContext* dc) {
    const int output = g_CurOutput;
    EndOutputOn(dc, output, HeldBufferMutexOf(output));
}

void EndDCOutputAux(DeviceContext* dc) { EndOutputOn(dc, g_AuxOutput, HeldBufferMutexOf(g_AuxOutput)); }

void BeginDCRead(DeviceContext* dc) {
    pthread_mutex_lock(ScreenBufferMutexOf(g_CurOutput));
    if (dc->kind != DC_KIND_MEMORY && dc->surface == g_ScreenSurface) pthread_mutex_lock(&g_CursorLock);
}

void EndDCRead(DeviceContext* dc) {
    if (dc->kind != DC_KIND_MEMORY && dc->surface == g_ScreenSurface) pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(HeldBufferMutexOf(g_CurOutput));
}

int GetDCOutput(const DeviceContext*) { return g_CurOutput; }

void DCLogicalToScreen(const DeviceContext* dc, int* x, int* y) {
    if (dc == &g_ScreenDC) return;
    if (dc->attrs[DC_ATTR_MAP_MODE] == 0) {
        *x += dc->devRect.left;
        *y += dc->devRect.top;
        return;
    }
    // A zero extent would divide by zero; it maps like extent 1.
    int wx = dc->windowExt.x ? dc->windowExt.x : 1;
    int wy = dc->windowExt.y ? dc->windowExt.y : 1;
    *x = static_cast<int32_t>(static_cast<uint32_t>(*x - dc->windowOrg.x) * static_cast<uint32_t>(dc->viewportExt.x)) / wx +
         dc->devRect.left + dc->viewportOrg.x;
    *y = static_cast<int32_t>(static_cast<uint32_t>(*y - dc->windowOrg.y) * static_cast<uint32_t>(dc->viewportExt.y)) / wy +
         dc->devRect.top + dc->viewportOrg.y;
}

uint8_t* DCBuffer(const DeviceContext* dc, size_t* pitch) {
    GalSurface* s = dc->surface;
    if (!s) {
        *pitch = 0;
        return nullptr;
    }
    if (g_CurOutput == g_MainOutput) {
        *pitch = s->pitch;
        return s->pixels;
    }
    *pitch = s->aux_pitch;
    return s->aux_pixels;
}

// ---- direct buffer access ------------------------------------------------------

uint8_t* LockDC(HDC hdc, const Rect* rc, int* width, int* height, int* pitch) {
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return nullptr;
    Rect out = dc->devRect;
    bool visible = true;
    if (rc) {
        Rect r = *rc;
        if (dc->kind == DC_KIND_WINDOW) {
            r.left += dc->devRect.left;
            r.right += dc->devRect.left;
            r.top += dc->devRect.top;
            r.bottom += dc->devRect.top;
        }
        visible = mg_IntersectRect(&out, &r, &dc->devRect) != 0;
    }
    Rect bound;
    GetClipRgnBoundRect(&dc->ecrgn, &bound);
    if (visible) visible = mg_IntersectRect(&out, &out, &bound) != 0;
    uint8_t* address = nullptr;
    if (visible) {
        pthread_mutex_lock(ScreenBufferMutexOf(g_CurOutput));
        if (dc->kind != DC_KIND_MEMORY) GuardCursorForDC(dc, 0);
        dc->rcOutput = out;
        size_t rowPitch = 0;
        uint8_t* buffer = DCBuffer(dc, &rowPitch);
        if (width) *width = out.right - out.left;
        if (height) *height = out.bottom - out.top;
        if (pitch) *pitch = static_cast<int>(rowPitch);
        int bpp = dc->surface->format->BytesPerPixel;
        address = buffer + static_cast<size_t>(out.top) * rowPitch + static_cast<size_t>(out.left) * bpp;
    }
    ReleaseDCClip(dc);
    return address;
}

void UnlockDC(HDC hdc) {
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_MEMORY) GuardCursorForDC(dc, 1);
    pthread_mutex_unlock(HeldBufferMutexOf(g_CurOutput));
}
