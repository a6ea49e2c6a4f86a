// GDI over plain memory: DIB sections, compatible bitmaps, memory, window
// and desktop DCs, BitBlt and the bitmap-information queries. The screen is
// 32 bits per pixel with masks 0xFF0000, 0xFF00, 0xFF.
#include "platform_internal.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace platform {
namespace {

// Hands out bitmaps, brushes and device contexts as heap objects whose addresses serve as handles,
// and copies pixels between them. Two maps own the objects, and g_gdiMutex guards the maps and the
// selection counts. BitBlt resolves each DC to a pixel view or a window under that mutex, then
// copies under the windows' own locks. A bitmap has to be deselected from every memory DC before
// DeleteObject agrees to remove it. A section made over a window's picture borrows that memory
// until deleted, so copying it to its own place only needs showing.
enum class GdiKind { Bitmap, Brush };

struct GdiObject {
    GdiKind kind;
    // Shared by the whole process: DeleteObject reports success for such an object and leaves it
    // in the map.
    bool stock = false;
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
};

struct DibBitmap : GdiObject {
    DibBitmap() : GdiObject(GdiKind::Bitmap) {}
    std::unique_ptr<uint8_t[]> memory;
    // Holds raw pointers into the pixels and, where set, into table, so both have to stay in place
    // for as long as a copy of the view is in use.
    PixelView view;
    std::array<RGBQUAD, 256> table{};
    DWORD compression = BI_RGB;
    bool compatible = false;  // made by CreateCompatibleBitmap: reported bottom-up
    // Memory DCs holding it. Unlike Windows, several at once: every drawing
    // thread shows the screen's DIB section through a memory DC of its own.
    int selections = 0;
    // The window whose picture the pixels are (CreateWindowDIBSection);
    // memory is then empty.
    std::shared_ptr<HostWindow> lender;
};

struct Brush : GdiObject {
    Brush() : GdiObject(GdiKind::Brush) {}
};

enum class DcKind { Memory, Window, Desktop };

struct DeviceContext {
    DcKind kind;
    HWND hwnd = 0;
    // Set for memory DCs only, and not owned. The pointer is counted in the bitmap's selections,
    // which keeps DeleteObject from freeing the bitmap underneath the DC.
    DibBitmap* bitmap = nullptr;
    HGDIOBJ brush = nullptr;
};

constexpr uint32_t kScreenMasks[3] = {0xFF0000, 0xFF00, 0xFF};

// Not recursive: the helpers that touch the maps expect it held and do not take it, while
// ResolveSide and the public functions that need it lock it themselves.
std::mutex g_gdiMutex;
// Never destroyed: drawing threads may still run during static destruction.
auto& g_objects = *new std::unordered_map<const void*, std::unique_ptr<GdiObject>>;
auto& g_dcs = *new std::unordered_map<HDC, std::unique_ptr<DeviceContext>>;

// Stock objects and the desktop DC live for the whole process
// (caller holds g_gdiMutex).
DibBitmap* DefaultBitmap() {
    // Registered once, on first use. A new memory DC starts with this one-pixel bitmap, so
    // dc->bitmap is non-null for that kind and SelectObject and ResolveSide need no check.
    static DibBitmap* stock = [] {
        auto b = std::make_unique<DibBitmap>();
        b->stock = true;
        b->memory.reset(new uint8_t[4]());
        b->view.bits = b->memory.get();
        b->view.stride = 4;
        b->view.width = b->view.height = 1;
        DibBitmap* raw = b.get();
        g_objects[raw] = std::move(b);
        return raw;
    }();
    return stock;
}

Brush* BlackBrush() {
    static Brush* stock = [] {
        auto b = std::make_unique<Brush>();
        b->stock = true;
        Brush* raw = b.get();
        g_objects[raw] = std::move(b);
        return raw;
    }();
    return stock;
}

HDC DesktopDc() {
    static HDC desktop = [] {
        auto dc = std::make_unique<DeviceContext>();
        dc->kind = DcKind::Desktop;
        HDC h = reinterpret_cast<HDC>(dc.get());
        g_dcs[h] = std::move(dc);
        return h;
    }();
    return desktop;
}

// Zero stands for the desktop. Any other handle is looked up as a key and not dereferenced, so an
// unknown one gives null.
DeviceContext* FindDc(HDC hdc) {
    if (hdc == 0) hdc = DesktopDc();
    auto it = g_dcs.find(hdc);
    return it == g_dcs.end() ? nullptr : it->second.get();
}

GdiObject* FindObject(HGDIOBJ object) {
    auto it = g_objects.find(object);
    return it == g_objects.end() ? nullptr : it->second.get();
}

DibBitmap* FindBitmap(HGDIOBJ object) {
    GdiObject* o = FindObject(object);
    return o && o->kind == GdiKind::Bitmap ? static_cast<DibBitmap*>(o) : nullptr;
}

HDC NewDc(DcKind kind, HWND hwnd) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = kind;
    dc->hwnd = hwnd;
    if (kind == DcKind::Memory) {
        dc->bitmap = DefaultBitmap();
        // Lowered again by SelectObject when another bitmap takes its place, or by DeleteDC.
        ++dc->bitmap->selections;
    }
    dc->brush = BlackBrush();
    HDC h = reinterpret_cast<HDC>(dc.get());
    g_dcs[h] = std::move(dc);
    return h;
}

// At 16 bits each colour gets five bits: full red is 0x7C00, green 0x3E0, blue 0x1F. Every other
// depth gets the screen's masks.
void DefaultMasks(int bpp, uint32_t* masks) {
    if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x3E0;
        masks[2] = 0x1F;
    } else {
        std::copy(kScreenMasks, kScreenMasks + 3, masks);
    }
}

// A new bitmap of the given layout with zeroed pixels, registered; null
// when the layout is refused or memory runs out (caller holds g_gdiMutex).
DibBitmap* NewBitmap(int width, int height, bool topDown, int bpp, DWORD compression,
                     const uint32_t* masks) {
    if (width <= 0 || height <= 0) return nullptr;
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes. The product is formed as size_t because an int could overflow.
    size_t stride = (size_t(width) * bpp + 31) / 32 * 4;
    // Refuse what no screen needs rather than risk overflowing sizes.
    if (stride > (size_t(1) << 20) || size_t(height) > (size_t(1) << 20) ||
        stride * size_t(height) > (size_t(1) << 30))
        return nullptr;
    auto b = std::make_unique<DibBitmap>();
    b->memory.reset(new (std::nothrow) uint8_t[stride * size_t(height)]());
    if (!b->memory) return nullptr;
    b->view.bits = b->memory.get();
    b->view.stride = stride;
    b->view.width = width;
    b->view.height = height;
    b->view.topDown = topDown;
    b->view.bpp = bpp;
    if (masks)
        std::copy(masks, masks + 3, b->view.masks);
    else
        DefaultMasks(bpp, b->view.masks);
    // Points into the bitmap itself, so later changes to its table show through copies of the view
    // already taken.
    b->view.table = b->table.data();
    b->view.tableSize = bpp == 8 ? 256 : 0;
    b->compression = compression;
    DibBitmap* raw = b.get();
    g_objects[raw] = std::move(b);
    return raw;
}

// A bitmap or window picture a BitBlt reads or writes.
struct BlitSide {
    PixelView view;
    // For a window only this is set; BitBlt fetches the view later, under the window's lock. The
    // shared_ptr keeps the window object in being meanwhile.
    std::shared_ptr<HostWindow> window;
};

bool ResolveSide(HDC hdc, BlitSide& side) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    switch (dc->kind) {
    // The view is copied but the pixels are not held: the bitmap has to stay selected until the
    // blit ends, since a selected one is what DeleteObject refuses.
    case DcKind::Memory: side.view = dc->bitmap->view; return true;
    case DcKind::Window: side.window = FindHostWindow(dc->hwnd); return side.window != nullptr;
    default: return false;
    }
}

}  // namespace
}  // namespace platform

using namespace platform;

HDC GetDC(HWND hwnd) {
    if (hwnd != 0 && !FindHostWindow(hwnd)) return 0;
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    return hwnd == 0 ? DesktopDc() : NewDc(DcKind::Window, hwnd);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind == DcKind::Memory) return 0;
    // The shared desktop DC stays, though its release counts as success. Memory DCs are turned
    // away above and belong to DeleteDC.
    if (dc->kind == DcKind::Window) g_dcs.erase(hdc);
    return 1;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD offset) {
    if (bits) *bits = nullptr;
    if (!info || section) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int bpp = h.biBitCount;
    bool bitFields = h.biCompression == BI_BITFIELDS;
    // INT32_MIN is refused because its negation below would overflow. Any other negative height
    // means top-down rows: -480 gives 480 rows, the top one first.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN || (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) ||
        (h.biCompression != BI_RGB && !(bitFields && (bpp == 16 || bpp == 32))))
        return nullptr;
    uint32_t masks[3];
    if (bitFields) {
        std::memcpy(masks, reinterpret_cast<const uint8_t*>(info) + h.biSize, sizeof masks);
        if (!masks[0] || !masks[1] || !masks[2]) return nullptr;
    } else {
        DefaultMasks(bpp, masks);
    }
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    if (hdc && !FindDc(hdc)) return nullptr;
    DibBitmap* b = NewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight,
                             h.biHeight < 0, bpp, h.biCompression, masks);
    if (!b) return nullptr;
    if (bpp == 8) {
        // A count of 0 or above 256 means the full table: 16 gives 16 entries, 300 gives 256. The
        // copy below reads that many colours, so the caller's info has to hold them.
        int used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : int(h.biClrUsed);
        b->view.tableSize = used;
        if (usage == DIB_RGB_COLORS)
            std::memcpy(b->table.data(), info->bmiColors, sizeof(RGBQUAD) * used);
    }
    if (bits) *bits = b->view.bits;
    return b;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    if (!FindDc(hdc)) return nullptr;
    DibBitmap* b = NewBitmap(width, height, true, 32, BI_BITFIELDS, kScreenMasks);
    if (b) b->compatible = true;
    return b;
}

HDC CreateCompatibleDC(HDC hdc) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    if (!FindDc(hdc)) return 0;
    return NewDc(DcKind::Memory, 0);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DeviceContext* dc = FindDc(hdc);
    GdiObject* o = FindObject(object);
    if (!dc || !o) return nullptr;
    if (o->kind == GdiKind::Brush) {
        // Brushes are not counted as bitmaps are: the only one made here is the stock brush, which
        // DeleteObject leaves alone.
        HGDIOBJ previous = dc->brush;
        dc->brush = object;
        return previous;
    }
    auto* b = static_cast<DibBitmap*>(o);
    if (dc->kind != DcKind::Memory) return nullptr;
    DibBitmap* previous = dc->bitmap;
    // Selecting the bitmap the DC already holds takes the count down by one and straight back up.
    --previous->selections;
    ++b->selections;
    dc->bitmap = b;
    return previous;
}

namespace platform {
namespace {

// A copy from a window's lent picture to the same place of that window:
// the pixels are there already, and the place is only shown. Called by the
// lender's writer, who may hold the lend's lock: only the window's mutex is
// taken. False when it is some other copy.
bool ShowLentPlace(const BlitSide& to, const BlitSide& from, int x, int y, int width, int height,
                   int srcX, int srcY, BOOL* result) {
    // Only a memory source at identical coordinates qualifies; from (10, 20) to (12, 20) the
    // pixels really have to move.
    if (!to.window || from.window || x != srcX || y != srcY) return false;
    HostWindow& w = *to.window;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        // Equal addresses identify the source as this window's own lent section rather than some
        // other bitmap.
        if (!w.lendLock.load() || from.view.bits != reinterpret_cast<uint8_t*>(w.picture))
            return false;
        *result = w.alive ? TRUE : FALSE;
        // True here means the case is settled, so BitBlt returns the FALSE already stored in
        // result.
        if (!w.alive) return true;
        PixelView view = w.View();
        if (ClipCopy(x, y, width, height, srcX, srcY, from.view.width, from.view.height,
                     view.width, view.height))
            MarkDirty(w, RECT{x, y, x + width, y + height});
    }
    RequestPresent(w);
    return true;
}

}  // namespace
}  // namespace platform

HBITMAP CreateWindowDIBSection(HWND hwnd, const BITMAPINFO* info, void** bits,
                               pthread_mutex_t* writeLock) {
    if (bits) *bits = nullptr;
    auto w = FindHostWindow(hwnd);
    if (!w || !info || !writeLock) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The section is the window's picture itself, so the layout has to match exactly: a 640 by 480
    // window needs 32 bits, biWidth 640 and biHeight -480.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 ||
        h.biCompression != BI_RGB || h.biWidth != w->width || h.biHeight != -w->height)
        return nullptr;
    auto b = std::make_unique<DibBitmap>();
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        if (!w->alive || !w->picture || w->lendLock.load()) return nullptr;
        // A new section starts blank, as any other does.
        std::fill_n(w->picture, size_t(w->width) * w->height, 0u);
        b->view = w->View();
        // Also marks the picture as lent, which makes a second request fail above. Only the
        // pointer is kept, so the caller's mutex has to stay valid while the lend lasts.
        w->lendLock = writeLock;
    }
    b->lender = w;
    b->compression = BI_RGB;
    DibBitmap* raw = b.get();
    {
        std::lock_guard<std::mutex> lock(g_gdiMutex);
        g_objects[raw] = std::move(b);
    }
    if (bits) *bits = raw->view.bits;
    return raw;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
    BlitSide to, from;
    if (rop != SRCCOPY || !ResolveSide(dest, to) || !ResolveSide(src, from)) return FALSE;
    BOOL shown = FALSE;
    if (ShowLentPlace(to, from, x, y, width, height, srcX, srcY, &shown)) return shown;
    {
        // Window pictures are shared with the host thread and other drawing
        // threads: hold their locks while copying.
        PictureLocks lock(to.window.get(), from.window.get());
        if ((to.window && !to.window->alive) || (from.window && !from.window->alive)) return FALSE;
        if (to.window) to.view = to.window->View();
        if (from.window) from.view = from.window->View();
        // When clipping leaves nothing, no pixels move and nothing is marked, yet a window is
        // still asked to present and the call returns TRUE.
        if (ClipCopy(x, y, width, height, srcX, srcY, from.view.width, from.view.height,
                     to.view.width, to.view.height)) {
            CopyPixels(to.view, x, y, from.view, srcX, srcY, width, height);
            if (to.window) MarkDirty(*to.window, RECT{x, y, x + width, y + height});
        }
    }
    if (to.window) RequestPresent(*to.window);
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    std::shared_ptr<HostWindow> lender;
    {
        std::lock_guard<std::mutex> lock(g_gdiMutex);
        GdiObject* o = FindObject(object);
        if (!o) return FALSE;
        if (o->stock) return TRUE;
        if (o->kind == GdiKind::Bitmap) {
            auto* b = static_cast<DibBitmap*>(o);
            if (b->selections > 0) return FALSE;
            // Taken out of the bitmap so that the lend can be ended after g_gdiMutex is released,
            // with the window still held once the bitmap is erased.
            lender = std::move(b->lender);
        }
        g_objects.erase(object);
    }
    if (lender) EndPictureLend(lender);
    return TRUE;
}

BOOL DeleteDC(HDC hdc) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind == DcKind::Desktop) return FALSE;
    if (dc->bitmap) --dc->bitmap->selections;
    g_dcs.erase(hdc);
    return TRUE;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DibBitmap* b = FindBitmap(bitmap);
    if (!b || !FindDc(hdc)) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    const PixelView& v = b->view;
    if (!bits && h.biBitCount == 0) {
        // First query: the bitmap's own layout, without colours.
        h.biWidth = v.width;
        // The sign carries the row order: a top-down section of 480 rows reports -480, while a
        // compatible bitmap reports 480 although it is stored top-down.
        h.biHeight = v.topDown && !b->compatible ? -v.height : v.height;
        h.biPlanes = 1;
        h.biBitCount = WORD(v.bpp);
        h.biCompression = b->compression;
        h.biSizeImage = DWORD(v.stride * size_t(v.height));
        h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
        h.biClrUsed = h.biClrImportant = 0;
        return v.height;
    }
    int bpp = h.biBitCount;
    uint32_t masks[3];
    if (bpp == v.bpp && bpp != 8 && bpp != 24)
        std::copy(v.masks, v.masks + 3, masks);
    else
        DefaultMasks(bpp, masks);
    // The caller's info needs room behind the header for three masks, or for all 256 colours at 8
    // bits even when the bitmap uses fewer.
    if (!bits) {
        // Second query: the colour masks or table of the asked layout.
        if ((bpp == 16 || bpp == 32) && h.biCompression == BI_BITFIELDS)
            std::memcpy(info->bmiColors, masks, sizeof masks);
        else if (bpp == 8)
            std::memcpy(info->bmiColors, b->table.data(), sizeof(RGBQUAD) * 256);
        h.biSizeImage = DWORD((size_t(v.width) * bpp + 31) / 32 * 4 * size_t(v.height));
        return v.height;
    }
    // Copying rows out: into 16, 24 or 32 bits per pixel, in the rows'
    // order in memory (bottom-up when biHeight > 0).
    if ((bpp != 16 && bpp != 24 && bpp != 32) || h.biWidth != v.width ||
        (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bpp != 24)))
        return 0;
    // On this pass the masks are input: with BI_BITFIELDS the caller's own decide the output, not
    // those of the bitmap.
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(masks, info->bmiColors, sizeof masks);
    else
        DefaultMasks(bpp, masks);
    if (start >= UINT(v.height)) return 0;
    if (lines > UINT(v.height) - start) lines = UINT(v.height) - start;
    PixelView out;
    out.bits = static_cast<uint8_t*>(bits);
    out.stride = (size_t(v.width) * bpp + 31) / 32 * 4;
    out.width = v.width;
    out.height = int(lines);
    out.topDown = true;
    out.bpp = bpp;
    std::copy(masks, masks + 3, out.masks);
    bool bottomUp = h.biHeight > 0;
    for (UINT i = 0; i < lines; ++i) {
        // For 10 rows, start 2 and i 1 take row 10 - 1 - 3 = 6 when bottom-up and row 3 otherwise.
        // The output itself is filled in order, which is why out is marked top-down.
        int row = bottomUp ? v.height - 1 - int(start + i) : int(start + i);
        CopyPixels(out, 0, int(i), v, 0, row, v.width, 1);
    }
    return int(lines);
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Memory || !colors || dc->bitmap->view.bpp != 8) return 0;
    UINT size = UINT(dc->bitmap->view.tableSize);
    if (start >= size) return 0;
    // With 16 entries, start 10 and count 20 store 6 colours. The pixels keep their indices and
    // take on the new colours when next copied.
    if (count > size - start) count = size - start;
    std::memcpy(dc->bitmap->table.data() + start, colors, sizeof(RGBQUAD) * count);
    return count;
}

HGDIOBJ GetStockObject(int object) {
    if (object != BLACK_BRUSH) return nullptr;
    std::lock_guard<std::mutex> lock(g_gdiMutex);
    return BlackBrush();
}
