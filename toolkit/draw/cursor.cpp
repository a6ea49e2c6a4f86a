// Cursors and the cursor lock.
//
// Lock order: the main output's screen buffer lock, then g_CursorLock
// (SetCursorEx, mg_SetCursorPos, mg_ShowCursor, RefreshCursorPos); the
// getters and mg_ClipCursor take only the cursor lock. DC output takes the
// cursor lock last, inside a window's clip mutex and the buffer lock.
#include "cursor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dc.h"
#include "etc_file.h"
#include "gal.h"
#include "outputs.h"
#include "platform/host_tools.h"
#include "toolkit/graphics/screen_drawn.h"
#include "toolkit/base/startup_cause.h"

// Loads the system cursors into a table, tracks the current and default cursor, show count,
// position and clip rectangle, and brackets drawing that reaches the screen surface.
// LoadSystemCursors has to run before a .cur file can be read, because it derives the image buffer
// size from the screen format and reading fails while that size is 0. Each file is converted once
// into an AND image and an XOR image in screen pixels. The state sits in file-level variables
// guarded by g_CursorLock. Handles are the record pointers themselves, so FreeSystemCursors
// invalidates those of the system cursors.
pthread_mutex_t g_CursorLock = PTHREAD_MUTEX_INITIALIZER;

namespace {

// Owns its records. Entry n holds the normal cursor and entry CURSOR_4K_FIRST + n its "4k_"
// variant, which stays null when that file could not be loaded.
Cursor* g_SystemCursors[CURSOR_TABLE_SIZE];
// Borrowed pointer: it may refer to a table entry or to a cursor the application loaded and still
// owns.
Cursor* g_CurrentCursor;
// Position of the current cursor among the first 20 table entries, or -1 when it is not one of
// them.
int g_CurrentCursorIndex = -1;
Cursor* g_DefaultCursor;
// Goes up and down with mg_ShowCursor. GetPixelUnderCursor treats a negative count as hidden, so 0
// still counts as shown.
int g_CursorShowCount;
Point g_CursorPos;
// The position last reported. RefreshCursorPos compares against it to tell whether the pointer
// moved.
Point g_LastCursorPos;
Rect g_CursorClip;  // inclusive corners; all 0 until the first clip call
// Bytes in one row of 32 pixels at the screen depth, rounded up to a multiple of 4; 128 at 32
// bits.
size_t g_CursorPitch;
size_t g_CursorImageSize;
uint8_t* g_SaveUnderBuffer;
uint8_t* g_CursorWorkBuffer;

// Scoped holder of g_CursorLock. The mutex is a default one and not recursive, so a function
// holding it must not call another that takes it, such as FreeSystemCursors.
class CursorLock {
public:
    CursorLock() { pthread_mutex_lock(&g_CursorLock); }
    ~CursorLock() { pthread_mutex_unlock(&g_CursorLock); }
};

// The main output's screen buffer lock, then the cursor lock.
class BufferAndCursorLock {
public:
    BufferAndCursorLock() {
        pthread_mutex_lock(ScreenBufferMutexOf(g_MainOutput));
        pthread_mutex_lock(&g_CursorLock);
    }
    // Released in reverse order. g_MainOutput is read again here, so it must not change while the
    // lock is held, or a different mutex would be unlocked.
    ~BufferAndCursorLock() {
        pthread_mutex_unlock(&g_CursorLock);
        pthread_mutex_unlock(ScreenBufferMutexOf(g_MainOutput));
    }
};

Cursor* CursorOf(HCURSOR h) { return reinterpret_cast<Cursor*>(h); }
HCURSOR HandleOf(Cursor* c) { return reinterpret_cast<HCURSOR>(c); }

// Size of the picture the current output shows: the surface's own size on the main output, its
// auxiliary size otherwise. Without a surface, or when either side is not positive, the real
// screen size is used.
GalSize ScreenSize() {
    if (g_ScreenSurface) {
        bool main = g_CurOutput == g_MainOutput;
        GalSize size{main ? g_ScreenSurface->w : g_ScreenSurface->aux_w,
                     main ? g_ScreenSurface->h : g_ScreenSurface->aux_h};
        if (size.w > 0 && size.h > 0) return size;
    }
    return g_ScreenRealSize;
}

// Brings a point onto the screen. At 800 x 600, (900, -5) becomes (799, 0). A side whose size is
// not positive gets no upper limit.
Point Clamped(int x, int y) {
    GalSize size = ScreenSize();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (size.w > 0 && x >= size.w) x = size.w - 1;
    if (size.h > 0 && y >= size.h) y = size.h - 1;
    return Point{x, y};
}

const GalPixelFormat* ScreenFormat() { return g_ScreenSurface ? g_ScreenSurface->format : nullptr; }

// The 16 default colours of 4-bit images.
constexpr uint8_t kDefaultColors[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

void PutPixel(uint8_t* p, int bpp, uint32_t v) {
    memcpy(p, &v, static_cast<size_t>(bpp));  // little-endian layout of the screen formats
}

uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Assembled byte by byte, so the address needs no alignment. The bytes are widened to unsigned
// before shifting, since a top byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t LE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Appends at most 64 KiB to data; a longer file is cut off there. A read error looks like the end
// of the file, so the caller has to check the size of what arrived.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* data) {
    FILE* f = OpenRegularFile(path, false, nullptr);
    if (!f) return false;
    uint8_t chunk[4096];
    size_t n;
    // A cursor of 32 x 32 at 4 bits is well under 64 KiB.
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 && data->size() < 65536)
        data->insert(data->end(), chunk, chunk + n);
    fclose(f);
    return true;
}

// Both images get the full 32 x 32 size at the screen depth, whatever w and h are, so the caller
// must have limited both to CURSOR_MAX_SIZE.
Cursor* NewCursor(int w, int h, int hotX, int hotY, int kind) {
    auto* c = static_cast<Cursor*>(calloc(1, sizeof(Cursor)));
    if (!c) return nullptr;
    c->andBits = static_cast<uint8_t*>(calloc(1, g_CursorImageSize));
    c->xorBits = static_cast<uint8_t*>(calloc(1, g_CursorImageSize));
    // The record came zeroed from calloc, so DestroyCursor can release a half-built one: freeing a
    // null image does nothing.
    if (!c->andBits || !c->xorBits) {
        DestroyCursor(c);
        return nullptr;
    }
    c->width = w;
    c->height = h;
    c->hotX = hotX;
    c->hotY = hotY;
    c->kind = kind;
    return c;
}

// Checks the directory entry, then the image header, then the pixel data, each against the bytes
// really read, before any pixel is touched. Only the first image in the file is used. The result
// belongs to the caller, who releases it with DestroyCursor.
Cursor* ReadCursorFile(const char* path) {
    const GalPixelFormat* fmt = ScreenFormat();
    std::vector<uint8_t> d;
    if (!fmt || !g_CursorImageSize || !ReadWholeFile(path, &d)) return nullptr;
    auto bad = [path](const char* why) -> Cursor* {
        fprintf(stderr, "LoadCursorFromFile: %s: %s\n", path, why);
        return nullptr;
    };
    // 22 bytes are the 6-byte file header plus one 16-byte directory entry, which covers every
    // fixed offset read up to the image header.
    if (d.size() < 22) return bad("short header");
    if (LE16(&d[2]) != 2) return bad("not a cursor file");
    int w = d[6], h = d[7];
    if (w <= 0 || h <= 0) return bad("empty image");
    // The images go into fixed 32 x 32 buffers.
    if (w > CURSOR_MAX_SIZE || h > CURSOR_MAX_SIZE) return bad("image larger than 32 x 32");
    int hotX = LE16(&d[10]), hotY = LE16(&d[12]);
    size_t O = LE32(&d[18]);
    // O is compared with the size first, because the subtraction is unsigned and would wrap to a
    // huge value for an offset past the end.
    if (O > d.size() || d.size() - O < 40) return bad("short image header");
    const uint8_t* hdr = &d[O];
    if (LE16(hdr + 12) != 1) return bad("planes not 1");
    int bits = LE16(hdr + 14);
    // Depths 0, 2 and 3 would leave the images unfilled.
    if (bits != 1 && bits != 4) return bad("unsupported bit count");
    size_t S = LE32(hdr + 20);
    // Rows are padded to 4 bytes. For w = 20 the mask needs 3 bytes and takes 4; the colour row at
    // 4 bits needs 10 and takes 12.
    size_t maskRow = ((static_cast<size_t>(w) + 7) / 8 + 3) & ~size_t{3};
    size_t colourRow = ((static_cast<size_t>(w) * bits + 7) / 8 + 3) & ~size_t{3};
    size_t maskSize = maskRow * h, colourSize = colourRow * h;
    // Skips the 40-byte header and the file's palette of 4-byte entries: 8 bytes at 1 bit, 64 at 4
    // bits. The palette is not read; kDefaultColors stands in for it.
    size_t start = O + 40 + (size_t{4} << bits);
    // A 32 x 32 image at 4 bits needs 512 colour bytes and 128 mask bytes, so S must be at least
    // 640. This also keeps the mask pointer below from landing before the colour data.
    if (S < maskSize + colourSize) return bad("image data too small");
    if (start > d.size() || d.size() - start < S) return bad("short image data");
    const uint8_t* colour = &d[start];
    // The mask is taken from the end of the S bytes, so any extra bytes lie between the colour
    // rows and the mask.
    const uint8_t* mask = colour + S - maskSize;

    Cursor* c = NewCursor(w, h, hotX, hotY, CURSOR_KIND_FILE);
    if (!c) return nullptr;
    int bpp = fmt->BytesPerPixel;
    uint32_t white = GalRGB2Pixel(fmt, 255, 255, 255), black = GalRGB2Pixel(fmt, 0, 0, 0);
    uint32_t palette[16];
    for (int i = 0; i < 16; i++)
        palette[i] = GalRGB2Pixel(fmt, kDefaultColors[i][0], kDefaultColors[i][1], kDefaultColors[i][2]);
    // Rows are packed to the cursor's own width, not to g_CursorPitch: a 16-pixel cursor at 4
    // bytes a pixel has rows 64 bytes apart.
    size_t dstRow = static_cast<size_t>(w) * bpp;
    for (int y = 0; y < h; y++) {
        // Rows are stored bottom row first.
        const uint8_t* m = mask + maskRow * (h - 1 - y);
        const uint8_t* s = colour + colourRow * (h - 1 - y);
        uint8_t* andRow = c->andBits + dstRow * y;
        uint8_t* xorRow = c->xorBits + dstRow * y;
        for (int x = 0; x < w; x++) {
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            bool set = (m[x / 8] >> (7 - x % 8)) & 1;
            PutPixel(andRow + static_cast<size_t>(x) * bpp, bpp, set ? white : black);
            uint32_t v;
            if (bits == 1) {
                v = ((s[x / 8] >> (7 - x % 8)) & 1) ? white : black;
            } else {
                // Two pixels share a byte, the even x in the high half. A byte 0x9C gives colour 9
                // (red) and then colour 12 (blue).
                v = palette[(x % 2 ? s[x / 2] : s[x / 2] >> 4) & 0xf];
            }
            PutPixel(xorRow + static_cast<size_t>(x) * bpp, bpp, v);
        }
    }
    return c;
}

// "4k_" in front of the file name part of a path.
std::string Path4k(const std::string& path) {
    // "cursors/arrow.cur" becomes "cursors/4k_arrow.cur"; without a slash the prefix goes in front
    // of the whole name.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "4k_" + path;
    return path.substr(0, slash + 1) + "4k_" + path.substr(slash + 1);
}

// A required key of [cursorinfo]; a missing one is recorded as the cause of
// a failed start.
bool ReadCursorKey(const char* key, char* buf, int len) {
    const int rc = GetMgEtcValue("cursorinfo", key, buf, len);
    if (rc != 0) StartupKeyMissing(rc, "cursorinfo", key);
    return rc == 0;
}

}  // namespace

// Picks the reader by the text after the last dot. Just three characters are compared,
// case-sensitively, so ".cur2" is also read as a cursor file while ".CUR" is refused.
Cursor* LoadCursorFromFile(const char* path) {
    if (!path) return nullptr;
    const char* dot = strrchr(path, '.');
    if (!dot) return nullptr;
    if (strncmp(dot + 1, "cur", 3) == 0) return ReadCursorFile(path);
    if (strncmp(dot + 1, "png", 3) == 0) {
        // No PNG bitmap loading yet: the cursor is refused as a failed load.
        printf("LoadSystemCursorFromPng: Load bitmap error: %s, iRet = %d!\n", path, -1);
        return nullptr;
    }
    return nullptr;
}

void DestroyCursor(Cursor* cursor) {
    if (!cursor) return;
    free(cursor->andBits);
    free(cursor->xorBits);
    free(cursor);
}

// Returns 1 on success and 0 on failure, after releasing whatever was already loaded and recording
// a startup cause. The files are read without the cursor lock, which is taken briefly to store
// each pair.
int LoadSystemCursors(void) {
    const GalPixelFormat* fmt = ScreenFormat();
    int bits = fmt ? fmt->BitsPerPixel : 32;
    // At 32 bits this gives 4 * 32 = 128 bytes and an image of 4096; at 16 bits, 64 and 2048.
    size_t pitch = bits == 1   ? (bits * 32 + 7) / 8
                   : bits == 4 ? (bits * 32 + 1) / 2
                               : static_cast<size_t>((bits + 7) / 8) * 32;
    pitch = (pitch + 3) & ~size_t{3};
    {
        CursorLock lock;
        g_CursorPitch = pitch;
        g_CursorImageSize = pitch * 32;
        g_SaveUnderBuffer = static_cast<uint8_t*>(calloc(1, g_CursorImageSize));
        g_CursorWorkBuffer = static_cast<uint8_t*>(calloc(1, g_CursorImageSize));
    }
    // Tested outside the block above because FreeSystemCursors takes the cursor lock itself and
    // would deadlock inside it.
    if (!g_SaveUnderBuffer || !g_CursorWorkBuffer) {
        SetStartupCause("out of memory");
        FreeSystemCursors();
        return 0;
    }
    char value[1024];
    if (!ReadCursorKey("cursornumber", value, 10)) {
        FreeSystemCursors();
        return 0;
    }
    // A count of 0 or less is a valid setup without cursors; the buffers stay allocated. A
    // positive count does not limit the loop, which asks for all NR_SYSCURSORS keys.
    if (atoi(value) <= 0) return 1;
    char dir[1024] = "";
    GetMgEtcValue("cursorinfo", "cursorpath", dir, sizeof dir);
    for (int n = 0; n < NR_SYSCURSORS; n++) {
        char key[16], name[256];
        snprintf(key, sizeof key, "cursor%d", n);
        if (!ReadCursorKey(key, name, sizeof name)) {
            FreeSystemCursors();
            return 0;
        }
        // Nothing is put between the two parts, so the configured path has to end with its own
        // slash.
        std::string path = std::string(dir) + name;
        Cursor* c = LoadCursorFromFile(path.c_str());
        if (!c) {
            StartupFileFailed("cursor file", path.c_str());
            FreeSystemCursors();
            return 0;
        }
        // The 4k variant is optional: a failure leaves a null entry and does not stop the start.
        Cursor* c4k = LoadCursorFromFile(Path4k(path).c_str());
        CursorLock lock;
        g_SystemCursors[n] = c;
        g_SystemCursors[CURSOR_4K_FIRST + n] = c4k;
    }
    CursorLock lock;
    g_SystemCursors[NR_SYSCURSORS] = nullptr;
    return 1;
}

namespace {

// The save-under and work buffers released; no cursor is current or shown.
// Cursor lock held.
void FreeCursorBuffers() {
    free(g_SaveUnderBuffer);
    free(g_CursorWorkBuffer);
    g_SaveUnderBuffer = g_CursorWorkBuffer = nullptr;
    g_CurrentCursor = nullptr;
    g_CursorShowCount = 0;
}

}  // namespace

void FreeSystemCursors(void) {
    CursorLock lock;
    FreeCursorBuffers();
    // The records go with the buffers, so that a restart loads them afresh.
    for (Cursor*& c : g_SystemCursors) {
        DestroyCursor(c);
        c = nullptr;
    }
    g_DefaultCursor = nullptr;
    g_CurrentCursorIndex = -1;
    // All zeros makes the next mg_ClipCursor call start again from the whole screen.
    g_CursorClip = Rect{0, 0, 0, 0};
}

HCURSOR GetSystemCursor(int index) {
    if (index < 0 || index > 20) return 0;
    CursorLock lock;
    return HandleOf(g_SystemCursors[index]);
}

HCURSOR GetDefaultCursor(void) {
    CursorLock lock;
    return HandleOf(g_DefaultCursor);
}

HCURSOR GetCurrentCursor(void) {
    CursorLock lock;
    return HandleOf(g_CurrentCursor);
}

int GetCurrentCursorIndex(void) {
    CursorLock lock;
    return g_CurrentCursorIndex;
}

// Makes the cursor current in either mode; with setDefault it also becomes the default, and the
// previous default is returned instead of the previous current cursor.
HCURSOR SetCursorEx(HCURSOR cursor, BOOL setDefault) {
    Cursor* c = CursorOf(cursor);
    HCURSOR old;
    {
        // This lock ends with the block, before both locks are taken. Asking for the buffer lock
        // while still holding the cursor lock would reverse the lock order and could deadlock with
        // another thread.
        CursorLock lock;
        if (setDefault) {
            old = HandleOf(g_DefaultCursor);
            g_DefaultCursor = c;
        } else {
            old = HandleOf(g_CurrentCursor);
        }
        if (c == g_CurrentCursor) return old;
    }
    BufferAndCursorLock lock;
    g_CurrentCursor = c;
    g_CurrentCursorIndex = -1;
    for (int i = 0; i < 20; i++) {
        if (g_SystemCursors[i] == c) {
            g_CurrentCursorIndex = i;
            break;
        }
    }
    return old;
}

// Calls add up: after two hides from a count of 0, it takes two shows to make the cursor visible
// again.
int mg_ShowCursor(BOOL show) {
    BufferAndCursorLock lock;
    g_CursorShowCount += show ? 1 : -1;
    return g_CursorShowCount;
}

void mg_GetCursorPos(Point* pt) {
    if (!pt) return;
    CursorLock lock;
    *pt = g_CursorPos;
}

void mg_SetCursorPos(int x, int y) {
    Point p = Clamped(x, y);
    BufferAndCursorLock lock;
    // The point given (on the screen) is kept.
    g_CursorPos = p;
    // The last position is set too, so a move made by the program is not reported as pointer
    // movement by the next RefreshCursorPos at the same point.
    g_LastCursorPos = p;
}

// Converts a host window position to screen coordinates, stores it, and returns 1 if it differs
// from the last one, 0 otherwise. x and y are filled in both cases and may be null.
int RefreshCursorPos(int rawX, int rawY, int* x, int* y) {
    BufferAndCursorLock lock;
    // The products are formed in 64 bits to avoid overflow. With a 960-wide client and a 1920-wide
    // screen, raw 100 becomes 200. A client side of 0 leaves that coordinate unscaled.
    int64_t sx = rawX, sy = rawY;
    if (g_HostClientSize.w > 0) sx = sx * g_ScreenRealSize.w / g_HostClientSize.w;
    if (g_HostClientSize.h > 0) sy = sy * g_ScreenRealSize.h / g_HostClientSize.h;
    g_CursorPos = Clamped(static_cast<int>(sx), static_cast<int>(sy));
    if (x) *x = g_CursorPos.x;
    if (y) *y = g_CursorPos.y;
    if (g_CursorPos.x == g_LastCursorPos.x && g_CursorPos.y == g_LastCursorPos.y) return 0;
    g_LastCursorPos = g_CursorPos;
    return 1;
}

void mg_ClipCursor(const Rect* rc) {
    GalSize size = ScreenSize();
    Rect whole{0, 0, size.w - 1, size.h - 1};
    CursorLock lock;
    // Catches the all-zero state before the first call, as well as a clip whose opposite edges
    // coincide.
    if (g_CursorClip.left == g_CursorClip.right || g_CursorClip.top == g_CursorClip.bottom)
        g_CursorClip = whole;
    // Null lifts the restriction. Other calls are combined with the clip already in force, so a
    // caller wanting a larger area passes null first.
    if (!rc) {
        g_CursorClip = whole;
        return;
    }
    Rect r = *rc;
    NormalizeRect(&r);
    // Inclusive corners: the overlap of the two.
    Rect c = g_CursorClip;
    // On an 800-wide screen, a request for 100..900 against the clip 0..799 leaves 100..799.
    c.left = c.left > r.left ? c.left : r.left;
    c.top = c.top > r.top ? c.top : r.top;
    c.right = c.right < r.right ? c.right : r.right;
    c.bottom = c.bottom < r.bottom ? c.bottom : r.bottom;
    NormalizeRect(&c);
    g_CursorClip = c;
}

void mg_GetClipCursor(Rect* rc) {
    if (!rc) return;
    CursorLock lock;
    *rc = g_CursorClip;
}

// Called in pairs around a drawing, with after 0 and then nonzero. For the screen surface the
// cursor lock stays held in between, so the drawing must not call the cursor getters or setters.
// Both calls must see the same surface, as each decides anew whether the lock is involved.
void GuardCursorForDC(DeviceContext* dc, int after) {
    if (!dc) return;
    bool screen = dc->surface && dc->surface == g_ScreenSurface;
    if (!after) {
        TakeThreadDrawnOutputs();  // what this drawing notes from here on
        if (screen) pthread_mutex_lock(&g_CursorLock);
        return;
    }
    // The host window shows the auxiliary picture: a drawing noted on the
    // main output alone left it unchanged (the refresh brings the main
    // picture over), so only other drawings, and direct writes that note
    // nothing, are shown here.
    const Rect& r = dc->rcOutput;
    if (dc->surface && r.right > r.left && r.bottom > r.top && TakeThreadDrawnOutputs() != kDrawnOnMain)
        UpdateGalSurfaceRect(dc->surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Released after the update, so cursor state cannot change between the drawing and its
    // appearance.
    if (screen) pthread_mutex_unlock(&g_CursorLock);
}

// Gives access to the save-under buffer through reserved negative coordinates. The pointer reaches
// into the shared buffer and is valid until FreeSystemCursors releases it. Null means the cursor
// is hidden or missing, or the point is out of range.
uint8_t* GetPixelUnderCursor(int x, int y, uint32_t* pixel) {
    CursorLock lock;
    if (g_CursorShowCount < 0 || !g_CurrentCursor || !g_SaveUnderBuffer || !ScreenFormat()) return nullptr;
    // -100 to -69 stands for columns and rows 0 to 31 of the buffer.
    if (x < -100 || x >= -68 || y < -100 || y >= -68) return nullptr;
    int bpp = ScreenFormat()->BytesPerPixel;
    // At 4 bytes a pixel and a pitch of 128, (-90, -98) is column 10 of row 2, at byte 40 + 256 =
    // 296.
    uint8_t* p = g_SaveUnderBuffer + static_cast<size_t>(x + 100) * bpp + static_cast<size_t>(y + 100) * g_CursorPitch;
    if (pixel) {
        // Zeroed first because only bpp bytes are copied; the rest of the value would otherwise be
        // undefined.
        uint32_t v = 0;
        memcpy(&v, p, static_cast<size_t>(bpp));
        *pixel = v;
    }
    return p;
}
