// The "windib" video driver: the host window's DIB section is the screen's
// auxiliary buffer, and shown rectangles are copied to the window (or, when
// the section is the window's own picture, only shown).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gal.h"
#include "toolkit/graphics/host_window.h"

namespace {

// Hangs off device->hidden from CreateWinDibDevice to WinDibFreeDevice. lent is true only while
// dib is set.
struct WinDibData {
    HBITMAP dib;
    HPALETTE palette;  // never created here; kept for the palette steps
    HANDLE thread;     // the host thread
    bool lent;         // dib is the host window's own picture
};

WinDibData* Data(GalVideoDevice* d) { return static_cast<WinDibData*>(d->hidden); }

// WinDibSetMode takes the host window's client size whatever is asked for, so there is no list of
// modes to offer.
GalRect** ReturnMinusOneModes(GalVideoDevice*, GalPixelFormat*, uint32_t) { return GAL_ANY_MODE; }
int ReturnMinusOneStub(GalVideoDevice*, GalSurface*) { return -1; }
void FreeHwSurfaceNothing(GalVideoDevice*, GalSurface*) {}

// Copies rectangles of the DIB section to the window, cut to the buffer.
void CopyToWindow(GalVideoDevice* device, int count, const GalRect* rects) {
    HWND hwnd = g_hHostWnd.load();
    WinDibData* data = Data(device);
    GalSurface* screen = device->screen;
    if (!hwnd || !data->dib || !screen) return;
    // With a 1280x720 buffer, a rectangle of 200x100 at 1200,700 is cut to 80x20, so BitBlt stays
    // inside the section.
    GalRect buffer{0, 0, screen->aux_w, screen->aux_h};
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    HDC mem = CreateCompatibleDC(hdc);
    if (mem) {
        HGDIOBJ old = SelectObject(mem, data->dib);
        for (int i = 0; i < count; ++i) {
            GalRect r;
            if (IntersectGalRect(&rects[i], &buffer, &r))
                BitBlt(hdc, r.x, r.y, r.w, r.h, mem, r.x, r.y, SRCCOPY);
        }
        // GDI cannot delete a bitmap while it is selected into a DC, and WinDibSetMode and
        // WinDibQuitVideo delete this one later.
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    ReleaseDC(hwnd, hdc);
}

void WinDibUpdateRects(GalVideoDevice* device, int count, GalRect* rects) {
    CopyToWindow(device, count, rects);
}

// Starts the host window, then describes the pixels from its screen depth. Returns -1, with format
// untouched, if the window's thread does not start.
int WinDibInitVideo(GalVideoDevice* device, GalPixelFormat* format) {
    HANDLE thread = StartHostWindow();
    if (!thread) return -1;
    Data(device)->thread = thread;
    int depth = GetHostScreenDepth();
    format->BitsPerPixel = static_cast<uint8_t>(depth);
    switch (depth) {
        case 8: format->BytesPerPixel = 1; break;
        case 15:
            // Five bits per colour fill 15 bits, but a pixel still takes two bytes. Only the masks
            // tell this layout from the 16-bit one, where green has six bits (0x7E0).
            format->BitsPerPixel = 16;
            format->BytesPerPixel = 2;
            format->Rmask = 0x7C00;
            format->Gmask = 0x3E0;
            format->Bmask = 0x1F;
            break;
        case 16:
            format->BytesPerPixel = 2;
            format->Rmask = 0xF800;
            format->Gmask = 0x7E0;
            format->Bmask = 0x1F;
            break;
        case 24:
        case 32:
            format->BytesPerPixel = 4;
            format->Rmask = 0xFF0000;
            format->Gmask = 0xFF00;
            format->Bmask = 0xFF;
            break;
        default: break;
    }
    return 0;
}

// Replaces the section with one of the window's client size; width and height are not used, and
// screen->format decides the layout. The old section is detached from the window and the surface
// before it is deleted, so neither keeps pointing at freed memory.
GalSurface* WinDibSetMode(GalVideoDevice* device, GalSurface* screen, int width, int height,
                          int bpp, uint32_t flags) {
    WinDibData* data = Data(device);
    int w, h;
    GetHostClientSize(&w, &h);
    screen->aux_w = w;
    screen->aux_h = h;
    screen->flags = 0;
    const GalPixelFormat* f = screen->format;
    // The DIB's rows hold whole bytes per pixel, as the engine addresses them.
    screen->aux_pitch = static_cast<size_t>(f->BytesPerPixel) * static_cast<size_t>(w);
    SetHostPicture(nullptr, 0, 0);
    // A main buffer that was the old section's memory goes with it; the
    // engine gives the main output its buffer again once the mode is set.
    if (screen->pixels && screen->pixels == screen->aux_pixels) screen->pixels = nullptr;
    if (data->dib) {
        DeleteObject(data->dib);
        data->dib = nullptr;
    }
    data->lent = false;
    screen->aux_pixels = nullptr;
    int ncolors = f->palette ? f->palette->ncolors : 0;
    // Leaves room after the header for the colour table or the three BI_BITFIELDS masks, whichever
    // is larger: 256 colours need 1024 bytes, no palette still 12.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 4 * static_cast<size_t>(ncolors > 3 ? ncolors : 3));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = w;
    // A negative height makes the section top-down, so aux_pixels starts at the top left pixel.
    header.biHeight = -h;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(f->palette ? f->BitsPerPixel : f->BytesPerPixel * 8);
    header.biSizeImage = static_cast<DWORD>(screen->aux_pitch * static_cast<size_t>(h));
    // BI_RGB at 16 bits means 5-5-5 to GDI, so a 5-6-5 screen needs its masks spelled out.
    if (f->BytesPerPixel == 2) {
        header.biCompression = BI_BITFIELDS;
        DWORD masks[3] = {f->Rmask, f->Gmask, f->Bmask};
        memcpy(info.data() + sizeof header, masks, sizeof masks);
    } else {
        header.biCompression = BI_RGB;
    }
    memcpy(info.data(), &header, sizeof header);
    HWND hwnd = g_hHostWnd.load();
    void* bits = nullptr;
    // The window's own picture when the buffer's writers hold a lock the
    // window can take: one full-screen picture fewer, and nothing to copy
    // as it is shown.
    HBITMAP dib = nullptr;
    if (pthread_mutex_t* lock = GalAuxWriteLock())
        dib = CreateWindowDIBSection(hwnd, reinterpret_cast<BITMAPINFO*>(info.data()), &bits, lock);
    const bool lent = dib != nullptr;
    // Reached when there is no lock or no section came from the window; this one is the driver's
    // own, and CopyToWindow brings its pixels to the window.
    if (!dib) {
        HDC hdc = GetDC(hwnd);
        dib = CreateDIBSection(hdc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                               &bits, nullptr, 0);
        if (hdc) ReleaseDC(hwnd, hdc);
    }
    // The section is kept only together with its pixel address; otherwise aux_pixels stays null
    // and CopyToWindow finds no dib and returns.
    if (dib && bits) {
        data->dib = dib;
        data->lent = lent;
        screen->aux_pixels = static_cast<uint8_t*>(bits);
        SetHostPicture(dib, w, h);
    } else if (dib) {
        DeleteObject(dib);
    }
    device->UpdateRects = WinDibUpdateRects;
    if (bpp <= 8) screen->flags |= GAL_HWPALETTE;
    return screen;
}

// Changes count entries of the colour table from first on, then copies the whole screen again: the
// section's pixels are table indexes, so what the window already shows keeps its old colours until
// then.
int WinDibSetColors(GalVideoDevice* device, int first, int count, GalColor* colors) {
    WinDibData* data = Data(device);
    if (data->dib && count > 0) {
        std::vector<RGBQUAD> table(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            table[i] = RGBQUAD{colors[i].b, colors[i].g, colors[i].r, 0};
        // SetDIBColorTable works on the section selected into a DC, so a memory DC is made just
        // for the call.
        HDC mem = CreateCompatibleDC(0);
        if (mem) {
            HGDIOBJ old = SelectObject(mem, data->dib);
            SetDIBColorTable(mem, static_cast<UINT>(first), static_cast<UINT>(count), table.data());
            SelectObject(mem, old);
            DeleteDC(mem);
        }
    }
    if (device->screen) {
        GalRect all{0, 0, device->screen->w, device->screen->h};
        CopyToWindow(device, 1, &all);
    }
    return 1;
}

// The window lets go of the picture first, then the surface drops its pointers, the section is
// deleted and the host thread is stopped last. Without a window or a thread there is nothing to
// do.
void WinDibQuitVideo(GalVideoDevice* device) {
    WinDibData* data = Data(device);
    if (!g_hHostWnd.load() && !data->thread) return;
    SetHostPicture(nullptr, 0, 0);
    if (GalSurface* screen = device->screen) {
        // The DIB section's memory, also when the main buffer shares it.
        if (screen->pixels && screen->pixels == screen->aux_pixels) screen->pixels = nullptr;
        screen->aux_pixels = nullptr;
    }
    if (data->dib) {
        DeleteObject(data->dib);
        data->dib = nullptr;
    }
    data->lent = false;
    StopHostWindow(data->thread);
    data->thread = nullptr;
}

void WinDibFreeDevice(GalVideoDevice* device) {
    free(device->hidden);
    free(device);
}

}  // namespace

int WinDibLendsHostPicture(const GalVideoDevice* device) {
    // InitVideo tells which driver made the device; hidden may be cast to WinDibData only for this
    // one.
    if (!device || device->InitVideo != WinDibInitVideo || !device->hidden) return 0;
    const auto* data = static_cast<const WinDibData*>(device->hidden);
    return data->dib && data->lent ? 1 : 0;
}

// calloc leaves dib and thread null and lent false, which WinDibSetMode and WinDibQuitVideo read
// as nothing to undo.
GalVideoDevice* CreateWinDibDevice(int) {
    auto* device = static_cast<GalVideoDevice*>(calloc(1, sizeof(GalVideoDevice)));
    auto* data = static_cast<WinDibData*>(calloc(1, sizeof(WinDibData)));
    if (!device || !data) {
        fputs("Out of memory\n", stderr);
        free(device);
        free(data);
        return nullptr;
    }
    device->hidden = data;
    device->InitVideo = WinDibInitVideo;
    device->ListModes = ReturnMinusOneModes;
    device->SetMode = WinDibSetMode;
    device->SetColors = WinDibSetColors;
    device->UpdateRects = nullptr;
    device->QuitVideo = WinDibQuitVideo;
    device->AllocHwSurface = ReturnMinusOneStub;
    device->FreeHwSurface = FreeHwSurfaceNothing;
    device->FreeDevice = WinDibFreeDevice;
    return device;
}
