// The graphics engine core: the driver list, driver choice, video modes, the
// start of the engine with the system colours, screen updates, shutdown and
// the slave screen.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "gal.h"
#include "outputs.h"
#include "system_bitmaps.h"
#include "toolkit/graphics/host_window.h"
#include "platform/host_tools.h"

namespace {

int WinDibAvailable() { return 1; }

GalDriverEntry g_WinDibEntry = {"windib", "Win95/98/NT/2000 GDI", WinDibAvailable,
                                CreateWinDibDevice};

// Depths tried for a request of 1 to 4 bytes per pixel, after the requested
// depth itself (cell 0); 0 ends a row.
constexpr int GalClosestDepths[4][8] = {
    {0, 8, 16, 15, 32, 24, 0, 0},
    {0, 16, 15, 32, 24, 8, 0, 0},
    {0, 24, 32, 16, 15, 8, 0, 0},
    {0, 32, 16, 15, 24, 8, 0, 0},
};

void FreePhysicalPalette(GalVideoDevice* device) {
    FreeGalPalette(device->physpal);
    device->physpal = nullptr;
}

// A palettised screen gets the fixed 3-3-2 palette, also on the device.
void SetFixedPalette(GalVideoDevice* device, GalSurface* screen) {
    GalPalette* pal = screen->format->palette;
    if (!pal) return;
    if (screen->format->BitsPerPixel == 8 && pal->ncolors >= 256) FillFixed332Palette(pal->colors);
    screen->format->fixedPalette = 1;
    if (device->SetColors) device->SetColors(device, 0, pal->ncolors, pal->colors);
}

GalSurface* CreateSlaveScreenSurface(GalVideoDevice* device, const GalPixelFormat& reported) {
    auto* s = static_cast<GalSurface*>(calloc(1, sizeof(GalSurface)));
    if (!s) {
        fputs("Out of memory\n", stderr);
        return nullptr;
    }
    s->flags = GAL_HWSURFACE;
    s->format = AllocGalPixelFormat(reported.BitsPerPixel, reported.Rmask, reported.Gmask,
                                    reported.Bmask, 0);
    s->map = s->format ? AllocGalBlitInfo() : nullptr;
    if (!s->format || !s->map) {
        FreeGalPixelFormat(s->format);
        free(s);
        return nullptr;
    }
    s->video = device;
    s->refcount = 1;
    return s;
}

void FreeSlaveScreenSurface(GalVideoDevice* device, GalSurface* s) {
    if (!s) return;
    FreeGalPixelFormat(s->format);
    FreeGalBlitInfo(s->map);
    if ((s->flags & GAL_HWSURFACE) && device->FreeHwSurface) device->FreeHwSurface(device, s);
    if (!(s->flags & GAL_PREALLOC)) {
        free(s->pixels);
        free(s->aux_pixels);
    }
    free(s);
}

int GalSetSlaveVideoMode(int depth, GalVideoDevice* device, int width, int height) {
    if (depth == 0) return -1;
    uint32_t flags = depth <= 8 ? static_cast<uint32_t>(GAL_HWPALETTE) : 0u;
    depth = GalVideoModeOK(depth, width, height, GAL_HWPALETTE);
    if (!depth) return -1;
    FreePhysicalPalette(device);
    GalSurface* screen = device->screen;
    if (!device->SetMode || !device->SetMode(device, screen, width, height, depth, flags))
        return -1;
    if (screen->w < width || screen->h < height) return -1;
    SetFixedPalette(device, screen);
    screen->w = width;
    screen->h = height;
    SetGalSurfaceClipRect(screen, nullptr);
    device->screenFormat = screen->format;
    screen->video = device;
    return 0;
}

// The main buffer is the host picture (see GalMainPictureIsHostPicture);
// once something drew on another output it stays a buffer of its own until
// the engine stops. Changed only with every writer of the screen held off.
std::atomic<bool> g_MainIsHostPicture{false};
std::atomic<bool> g_MainPictureSeparated{false};

// Gives the screen's main output its buffer for the mode just set: the host
// picture itself when it is lent and laid out as the main picture is (one
// full-screen picture fewer, and nothing for the refresh to copy), else one
// of its own. False when memory ran out.
bool SettleMainPicture(GalVideoDevice* device, GalSurface* screen) {
    const GalPixelFormat* f = screen->format;
    const bool alike = WinDibLendsHostPicture(device) && screen->aux_pixels && f->BytesPerPixel == 4 &&
                       !f->palette && screen->aux_w == screen->w && screen->aux_h == screen->h &&
                       screen->aux_pitch == screen->pitch;
    if (alike && !g_MainPictureSeparated) {
        if (screen->pixels != screen->aux_pixels) free(screen->pixels);
        screen->pixels = screen->aux_pixels;
        g_MainIsHostPicture = true;
        return true;
    }
    if (g_MainIsHostPicture && screen->pixels == screen->aux_pixels) screen->pixels = nullptr;
    g_MainIsHostPicture = false;
    if (!screen->pixels)
        screen->pixels = static_cast<uint8_t*>(calloc(static_cast<size_t>(screen->h), screen->pitch));
    if (screen->pixels) return true;
    fputs("Out of memory\n", stderr);
    return false;
}

int ParseNumber(const char* text) { return text ? static_cast<int>(strtol(text, nullptr, 10)) : 0; }

}  // namespace

GalDriverEntry* GalDriverList[] = {&g_WinDibEntry, nullptr};

GalVideoDevice* ChooseGalDriver(const char* name) {
    GalVideoDevice* device = nullptr;
    GalDriverEntry* chosen = nullptr;
    for (GalDriverEntry** e = GalDriverList; *e; ++e) {
        GalDriverEntry* entry = *e;
        if (name) {
            if (strncasecmp(name, entry->name, strlen(entry->name)) != 0 || !entry->available())
                continue;
            device = entry->create(0);
            chosen = entry;
            break;
        }
        if (entry->available() && (device = entry->create(0))) {
            chosen = entry;
            break;
        }
    }
    if (!device) return nullptr;
    device->name = chosen->name;
    device->screen = nullptr;
    device->physpal = nullptr;
    device->caps = 0;
    device->screenFormat = nullptr;
    return device;
}

int GalVideoInit(const char* name) {
    if (g_CurVideoDevice) QuitGalVideo();
    GalVideoDevice* device = ChooseGalDriver(name);
    if (!device) return -1;
    g_CurVideoDevice = device;
    device->screen = nullptr;
    GalPixelFormat format{};
    if (device->InitVideo(device, &format) < 0) {
        QuitGalVideo();
        return -1;
    }
    GalSurface* screen = CreateGalSurface(0, 0, 0, format.BitsPerPixel, format.Rmask,
                                          format.Gmask, format.Bmask, 0);
    if (!screen) {
        QuitGalVideo();
        return -1;
    }
    screen->video = device;
    device->screen = screen;
    device->screenFormat = screen->format;
    g_ScreenRealSize = GalSize{1920, 1080};
    int w, h;
    GetHostClientSize(&w, &h);
    g_HostClientSize = GalSize{w, h};
    return 0;
}

int GalVideoModeOK(int bpp, int width, int height, uint32_t flags) {
    GalVideoDevice* device = g_CurVideoDevice;
    if (bpp < 8 || bpp > 32 || width == 0 || height == 0 || !device) return 0;
    int row[8];
    memcpy(row, GalClosestDepths[(bpp + 7) / 8 - 1], sizeof row);
    row[0] = bpp;
    for (int i = 0; i < 8 && row[i]; ++i) {
        if (!device->screen || !device->ListModes) continue;
        GalPixelFormat format{};
        format.BitsPerPixel = static_cast<uint8_t>(row[i]);
        format.BytesPerPixel = static_cast<uint8_t>((row[i] + 7) / 8);
        GalRect** modes = device->ListModes(device, &format, flags);
        if (!modes) continue;
        if (modes == GAL_ANY_MODE || device->anySize) return row[i];
        for (GalRect** m = modes; *m; ++m)
            if ((*m)->w == width && (*m)->h == height) return row[i];
    }
    return 0;
}

int GalGetVideoMode(int* bpp, int width, int height, uint32_t flags) {
    int depth = GalVideoModeOK(*bpp, width, height, flags);
    if (!depth) return 0;
    *bpp = depth;
    return 1;
}

GalSurface* GalSetVideoMode(int width, int height, int bpp) {
    GalVideoDevice* device = g_CurVideoDevice;
    if (!device || !device->screen || !device->SetMode) return nullptr;
    uint32_t flags = GAL_HWPALETTE;
    if (bpp == 0) {
        bpp = device->screen->format->BitsPerPixel;
        flags |= GAL_ANYFORMAT;
    }
    if (!GalGetVideoMode(&bpp, width, height, flags)) return nullptr;
    if (bpp > 8) flags &= ~GAL_HWPALETTE;
    FreePhysicalPalette(device);
    GalSurface* current = device->screen;
    device->screen = nullptr;
    GalSurface* screen = device->SetMode(device, current, width, height, bpp, flags);
    device->screen = screen ? screen : current;
    if (!screen) return nullptr;
    if (screen->aux_w < width || screen->aux_h < height) return nullptr;
    // A mode set again: the main picture keeps its size, and its buffer
    // follows the new auxiliary one.
    if (screen->w > 0 && !SettleMainPicture(device, screen)) return nullptr;
    SetFixedPalette(device, screen);
    SetGalSurfaceClipRect(screen, nullptr);
    {
        // The host window may be showing a shared picture meanwhile.
        pthread_mutex_t* lock = g_MainIsHostPicture ? GalAuxWriteLock() : nullptr;
        if (lock) pthread_mutex_lock(lock);
        ClearGalScreen(screen);
        if (lock) pthread_mutex_unlock(lock);
    }
    screen->aux_w = width;
    screen->aux_h = height;
    SetGalSurfaceClipRect(screen, nullptr);
    device->screenFormat = screen->format;
    screen->video = device;
    return screen;
}

void ClearGalScreen(GalSurface* surface) {
    if (!surface || !surface->w || !surface->h) return;
    GalRect rect{0, 0, g_ScreenRealSize.w, g_ScreenRealSize.h};
    const GalPixelFormat* f = surface->format;
    uint32_t color = 0;
    if (f->palette) {
        if (f->fixedPalette)
            color = f->BitsPerPixel == 8 ? 227 : 0;
        else
            color = FindClosestPaletteIndex(f->palette, 255, 0, 255);
    }
    FillGalSurfaceRect(0, surface, &rect, color, g_MainOutput);
}

namespace {

// The main picture's colour at (x, y) for input scripts, under the lock
// every drawing on the screen holds: a script's pixel wait sees what the
// screen shows, whatever size the host window scales it to.
bool MainPictureRgb(int x, int y, uint32_t* rgb) {
    pthread_mutex_t* lock = GalAuxWriteLock();
    if (lock) pthread_mutex_lock(lock);
    const GalSurface* s = g_ScreenSurface;
    const int bytes = s && s->format ? s->format->BytesPerPixel : 0;
    const bool ok = s && s->pixels && bytes >= 1 && bytes <= 4 && x >= 0 && y >= 0 && x < s->w && y < s->h;
    if (ok) {
        const uint8_t* at = s->pixels + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * bytes;
        uint32_t pixel = 0;
        if (bytes == 1) {
            pixel = *at;
        } else if (bytes == 2) {
            uint16_t v;
            memcpy(&v, at, sizeof v);
            pixel = v;
        } else if (bytes == 3) {
            pixel = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16;
        } else {
            memcpy(&pixel, at, sizeof pixel);
        }
        uint8_t r = 0, g = 0, b = 0;
        GalPixel2RGB(s->format, pixel, &r, &g, &b);
        *rgb = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
    if (lock) pthread_mutex_unlock(lock);
    return ok;
}

}  // namespace

int InitGalEngine() {
    if (GalVideoInit("windib") != 0) {
        QuitGalVideo();
        return -13;
    }
    // The default mode's values are not used (the host window gives the
    // mode), so a failed query is reported with -23 but the engine is
    // still made ready: the start-up goes on after that result and must
    // find a screen to draw on.
    int bpp, w, h;
    const int result = GetDefaultVideoMode(&bpp, &w, &h) ? 0 : -23;
    GetHostClientSize(&w, &h);
    g_ScreenSurface = GalSetVideoMode(w, h, 32);
    if (!g_ScreenSurface) {
        QuitGalVideo();
        return -20;
    }
    GalSurface* screen = g_ScreenSurface;
    screen->w = g_ScreenRealSize.w;
    screen->h = g_ScreenRealSize.h;
    screen->pitch = CalcGalPitch(screen->format->BitsPerPixel, screen->w);
    // Blank either way: a new buffer is zeroed, and so is a lent picture.
    if (!SettleMainPicture(g_CurVideoDevice, screen)) {
        QuitGalVideo();
        g_ScreenSurface = nullptr;
        return -20;
    }
    // The main clip was set while the main picture was still empty.
    SetGalSurfaceClipRect(screen, nullptr);
    for (int i = 0; i < 17; ++i)
        SysPixelIndex[i] =
            GalRGB2Pixel(screen->format, SysPixelColor[i].r, SysPixelColor[i].g, SysPixelColor[i].b);
    // Input scripts address this screen at any host window size.
    HostSetScriptScreen(screen->w, screen->h, MainPictureRgb);
    return result;
}

namespace {
std::atomic<pthread_mutex_t*> g_AuxWriteLock{nullptr};
}  // namespace

void SetGalAuxWriteLock(pthread_mutex_t* lock) { g_AuxWriteLock = lock; }
pthread_mutex_t* GalAuxWriteLock() { return g_AuxWriteLock.load(); }

int GalMainPictureIsHostPicture() { return g_MainIsHostPicture.load() ? 1 : 0; }

int GalSeparateMainPicture() {
    GalSurface* screen = g_ScreenSurface;
    if (!g_MainIsHostPicture || !screen || !screen->pixels) return 0;
    const size_t size = static_cast<size_t>(screen->h) * screen->pitch;
    auto* own = static_cast<uint8_t*>(malloc(size));
    if (!own) {
        fputs("Out of memory\n", stderr);
        return -1;
    }
    memcpy(own, screen->pixels, size);
    screen->pixels = own;
    g_MainIsHostPicture = false;
    g_MainPictureSeparated = true;
    return 0;
}

void UpdateGalSurfaceRect(GalSurface* surface, int x, int y, int width, int height) {
    if (!surface || !surface->video || !surface->video->UpdateRects) return;
    if (width == 0) width = surface->w;
    if (height == 0) height = surface->h;
    if (x < 0 || y < 0 || width < 0 || height < 0) return;
    if (static_cast<int64_t>(x) + width > surface->w ||
        static_cast<int64_t>(y) + height > surface->h)
        return;
    GalRect rect{x, y, width, height};
    surface->video->UpdateRects(surface->video, 1, &rect);
}

void QuitGalVideo() {
    GalVideoDevice* device = g_CurVideoDevice;
    if (!device) return;
    HostSetScriptScreen(0, 0, nullptr);
    if (device->QuitVideo) device->QuitVideo(device);
    g_MainIsHostPicture = false;
    g_MainPictureSeparated = false;
    GalSurface* screen = device->screen;
    device->screen = nullptr;
    if (screen == g_ScreenSurface) g_ScreenSurface = nullptr;
    FreeGalSurface(screen);
    FreePhysicalPalette(device);
    g_CurVideoDevice = nullptr;
    device->FreeDevice(device);
}

GalSurface* InitGalSlaveScreen(const char* driver, const char* mode) {
    GalVideoDevice* device = ChooseGalDriver(driver);
    if (!device) return nullptr;
    // The host window exists once: a second device of the current driver
    // would start a second one.
    if (g_CurVideoDevice && strcmp(device->name, g_CurVideoDevice->name) == 0) {
        device->FreeDevice(device);
        return nullptr;
    }
    GalPixelFormat format{};
    if (device->InitVideo(device, &format) < 0) {
        FreeGalVideoDevice(device);
        return nullptr;
    }
    GalSurface* screen = CreateSlaveScreenSurface(device, format);
    if (!screen) {
        FreeGalVideoDevice(device);
        return nullptr;
    }
    device->screen = screen;
    device->screenFormat = screen->format;
    int width = ParseNumber(mode);
    const char* x = mode ? strchr(mode, 'x') : nullptr;
    int height = x ? ParseNumber(x + 1) : 0;
    const char* dash = mode ? strrchr(mode, '-') : nullptr;
    int depth = dash ? ParseNumber(dash + 1) : 0;
    if (GalSetSlaveVideoMode(depth, device, width, height) < 0) {
        FreeGalVideoDevice(device);
        return nullptr;
    }
    return screen;
}

void FreeGalVideoDevice(GalVideoDevice* device) {
    if (!device) return;
    // The driver first takes back the buffers it lent the screen.
    if (device->QuitVideo) device->QuitVideo(device);
    FreeSlaveScreenSurface(device, device->screen);
    device->screen = nullptr;
    FreePhysicalPalette(device);
    device->FreeDevice(device);
}
