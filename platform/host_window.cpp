// Window classes and host windows over SDL: creation, showing, painting,
// destruction, and what the owner (host) thread does with the picture.
#include "platform_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>

namespace platform {
namespace {

// The fixed frame of a captioned, non-resizable window: 3-pixel borders and
// a 22-pixel caption.
constexpr int kFrameLeft = 3;
constexpr int kFrameTop = 25;
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 28;

std::mutex g_classMutex;
std::map<std::wstring, WNDCLASSW> g_classes;
ATOM g_nextAtom = 0xC000;

std::mutex g_windowsMutex;
// Never destroyed: drawing threads may still run during static destruction.
auto& g_windows = *new std::map<HWND, std::shared_ptr<HostWindow>>;
uint32_t g_nextSerial = 1;

std::mutex g_sdlMutex;
std::atomic<bool> g_sdlReady{false};
std::atomic<uint32_t> g_requestEvent{0};

std::atomic<LONG> g_cursorX{0}, g_cursorY{0};
std::atomic<HCURSOR> g_cursor{1};
bool g_cursorShownApplied = true;  // host thread only

std::string Utf8(LPCWSTR text) {
    std::string out;
    for (; text && *text; ++text) {
        uint32_t c = uint32_t(*text);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Starts SDL's video once per process. Without any display the program
// still runs, on the offscreen driver.
bool EnsureSdl() {
    std::lock_guard<std::mutex> lock(g_sdlMutex);
    if (g_sdlReady) return true;
    UseSdlMemory();
    // The loop takes one event at a time anyway; a poll sentinel would hide
    // events pushed behind it until the next wake-up.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool askedOffscreen = asked && SDL_strcasecmp(asked, "offscreen") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (askedOffscreen) {
            std::fprintf(stderr, "Cannot start SDL video: %s\n", SDL_GetError());
            return false;
        }
        std::fprintf(stderr, "No display available (%s); running offscreen\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "Cannot start SDL video offscreen: %s\n", SDL_GetError());
            return false;
        }
    } else if (!askedOffscreen && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) {
        // SDL fell back to it on its own.
        std::fprintf(stderr, "No display available; running offscreen\n");
    }
    // The window surface is the window's picture: keep it in plain memory
    // that SDL shows as it is, rather than behind a texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* current = SDL_GetCurrentVideoDriver();
    if (current && SDL_strcmp(current, "offscreen") == 0) SetOffscreen();
    uint32_t type = SDL_RegisterEvents(1);
    if (type == uint32_t(-1)) {
        std::fprintf(stderr, "Cannot register SDL events: %s\n", SDL_GetError());
        return false;
    }
    g_requestEvent = type;
    g_sdlReady = true;
    return true;
}

// The client size: the outer size less the frame, or NVR_HOST_SIZE when it
// asks for something smaller. The graphics engine works in whole blocks of
// 4 x 4 pixels, so a smaller client leaves it no picture at all.
void ClientSize(int outerW, int outerH, int& w, int& h) {
    w = outerW - kFrameWidth;
    h = outerH - kFrameHeight;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    const char* env = std::getenv("NVR_HOST_SIZE");
    if (!env || !*env) return;
    int ew = 0, eh = 0;
    char tail = 0;
    constexpr int kLeast = 4;
    if (std::sscanf(env, "%dx%d%c", &ew, &eh, &tail) != 2 || ew < kLeast || eh < kLeast || ew > w ||
        eh > h) {
        std::fprintf(stderr, "NVR_HOST_SIZE=%s ignored: expected WxH from %dx%d to %dx%d\n", env,
                     kLeast, kLeast, w, h);
        return;
    }
    w = ew;
    h = eh;
}

void DestroySdlParts(HostWindow& w) {
    // The window takes its surface with it.
    if (w.sdl) SDL_DestroyWindow(w.sdl);
    w.surface = nullptr;
    w.sdl = nullptr;
}

// Gives the window its picture: the window surface's pixels when they are
// laid out as the picture is (0x00RRGGBB, rows of exactly the width), else
// a picture of its own that is converted as it is shown. Without a surface
// the window keeps its picture but shows nothing.
void MakePicture(HostWindow& w) {
    w.surface = SDL_GetWindowSurface(w.sdl);
    if (!w.surface)
        std::fprintf(stderr, "The host window cannot show pictures: %s\n", SDL_GetError());
    if (w.surface && w.surface->format->format == SDL_PIXELFORMAT_RGB888 &&
        w.surface->w == w.width && w.surface->h == w.height &&
        w.surface->pitch == w.width * 4 && !SDL_MUSTLOCK(w.surface)) {
        w.picture = static_cast<uint32_t*>(w.surface->pixels);
        std::fill_n(w.picture, size_t(w.width) * w.height, 0u);
        return;
    }
    w.ownPicture.assign(size_t(w.width) * w.height, 0);
    w.picture = w.ownPicture.data();
}

void Unregister(HostWindow& w) {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    g_windows.erase(w.handle);
}

void SendPaintIfNeeded(HostWindow& w) {
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.hasUpdate) return;
    }
    w.proc(w.handle, WM_PAINT, 0, 0);
}

// The owner thread's part of DestroyWindow.
BOOL DestroyOwnWindow(const std::shared_ptr<HostWindow>& w) {
    if (w->destroying) return FALSE;
    w->destroying = true;
    StopScriptFor(w->serial);
    w->proc(w->handle, WM_DESTROY, 0, 0);
    if (PrimaryHostWindow() == w) {
        const char* shot = std::getenv("NVR_SCREENSHOT");
        if (shot && *shot) WritePicturePng(*w, shot);
    }
    Unregister(*w);
    bool lent;
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        w->alive = false;
        w->picture = nullptr;
        // A lent picture stays until its section goes: its writer may still
        // be drawing into it.
        lent = w->lendLock.load() != nullptr;
        w->sdlKept = lent;
        if (!lent) std::vector<uint32_t>().swap(w->ownPicture);
    }
    w->changed.notify_all();
    if (lent)
        SDL_HideWindow(w->sdl);
    else
        DestroySdlParts(*w);
    ThreadQueue& q = *w->owner;
    if (--q.windowCount == 0) {
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            q.pumpsSdl = false;
        }
        // The thread is done with SDL: free what SDL keeps per thread.
        SDL_TLSCleanup();
    }
    return TRUE;
}

BOOL ShowOwnWindow(HostWindow& w, bool show) {
    bool was = w.visible.exchange(show);
    if (show) {
        SDL_ShowWindow(w.sdl);
        if (!was) {
            std::lock_guard<std::mutex> lock(w.mutex);
            AddUpdate(w, RECT{0, 0, w.width, w.height});
        }
    } else {
        SDL_HideWindow(w.sdl);
    }
    return was ? TRUE : FALSE;
}

}  // namespace

// ---- registry ----------------------------------------------------------
std::shared_ptr<HostWindow> FindHostWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    auto it = g_windows.find(hwnd);
    return it == g_windows.end() ? nullptr : it->second;
}

std::shared_ptr<HostWindow> FindHostWindowBySdlId(uint32_t id) {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    for (auto& entry : g_windows)
        if (entry.second->sdlId == id) return entry.second;
    return nullptr;
}

std::shared_ptr<HostWindow> FindHostWindowBySerial(uint32_t serial) {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    for (auto& entry : g_windows)
        if (entry.second->serial == serial) return entry.second;
    return nullptr;
}

std::shared_ptr<HostWindow> PrimaryHostWindow() {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    std::shared_ptr<HostWindow> oldest;
    for (auto& entry : g_windows)
        if (!oldest || entry.second->serial < oldest->serial) oldest = entry.second;
    return oldest;
}

std::vector<std::shared_ptr<HostWindow>> WindowsOf(const ThreadQueue* owner) {
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    std::vector<std::shared_ptr<HostWindow>> out;
    for (auto& entry : g_windows)
        if (entry.second->owner.get() == owner) out.push_back(entry.second);
    return out;
}

// ---- picture and painting ----------------------------------------------
PictureLocks::PictureLocks(HostWindow* a, HostWindow* b) : a_(a), b_(b == a ? nullptr : b) {
    if (!a_) std::swap(a_, b_);
    for (;;) {
        pthread_mutex_t* la = a_ ? a_->lendLock.load() : nullptr;
        pthread_mutex_t* lb = b_ ? b_->lendLock.load() : nullptr;
        pthread_mutex_t* first = la;
        pthread_mutex_t* second = lb == la ? nullptr : lb;
        if (!first || (second && std::less<pthread_mutex_t*>()(second, first))) std::swap(first, second);
        if (first) pthread_mutex_lock(first);
        if (second) pthread_mutex_lock(second);
        if (a_ && b_)
            std::lock(a_->mutex, b_->mutex);
        else if (a_)
            a_->mutex.lock();
        // A lend that began or ended meanwhile: its lock was not taken.
        if ((!a_ || a_->lendLock.load() == la) && (!b_ || b_->lendLock.load() == lb)) {
            lends_[0] = first;
            lends_[1] = second;
            return;
        }
        if (b_) b_->mutex.unlock();
        if (a_) a_->mutex.unlock();
        if (second) pthread_mutex_unlock(second);
        if (first) pthread_mutex_unlock(first);
    }
}

PictureLocks::~PictureLocks() {
    if (b_) b_->mutex.unlock();
    if (a_) a_->mutex.unlock();
    if (lends_[1]) pthread_mutex_unlock(lends_[1]);
    if (lends_[0]) pthread_mutex_unlock(lends_[0]);
}

void EndPictureLend(const std::shared_ptr<HostWindow>& window) {
    bool kept;
    {
        std::lock_guard<std::mutex> lock(window->mutex);
        window->lendLock = nullptr;
        kept = window->sdlKept;
        window->sdlKept = false;
        if (kept) std::vector<uint32_t>().swap(window->ownPicture);
    }
    // Its owner destroyed the window while the picture was lent and left
    // the SDL window to this.
    if (kept) DestroySdlParts(*window);
}

static void Unite(RECT& into, bool& has, const RECT& r) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (!has) {
        into = r;
        has = true;
        return;
    }
    if (r.left < into.left) into.left = r.left;
    if (r.top < into.top) into.top = r.top;
    if (r.right > into.right) into.right = r.right;
    if (r.bottom > into.bottom) into.bottom = r.bottom;
}

void MarkDirty(HostWindow& window, const RECT& r) { Unite(window.dirty, window.hasDirty, r); }

void AddUpdate(HostWindow& window, const RECT& r) {
    Unite(window.update, window.hasUpdate, r);
    window.paintQueued = false;
}

uint32_t HostRequestEventType() { return g_requestEvent.load(); }

bool PushHostRequest(HostRequest request, uint32_t serial) {
    uint32_t type = g_requestEvent.load();
    if (type == 0) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.user.code = int(request);
    e.user.data1 = reinterpret_cast<void*>(uintptr_t(serial));
    return PushSdlEvent(e) > 0;
}

void RequestPresent(HostWindow& window) {
    // One request at a time; if SDL's queue refuses it, the next copy asks
    // again.
    if (!window.presentPending.exchange(true) &&
        !PushHostRequest(HostRequest::Present, window.serial))
        window.presentPending = false;
}

void PresentWindow(HostWindow& w, bool whole) {
    w.presentPending = false;
    {
        PictureLocks lock(&w);
        if (!w.alive) return;
        if (whole) MarkDirty(w, RECT{0, 0, w.width, w.height});
        if (!w.hasDirty) return;
        SDL_Rect r{w.dirty.left, w.dirty.top, w.dirty.right - w.dirty.left,
                   w.dirty.bottom - w.dirty.top};
        w.hasDirty = false;
        if (w.surface) {
            if (w.picture != w.surface->pixels) {
                auto* to = static_cast<uint8_t*>(w.surface->pixels) +
                           size_t(r.y) * w.surface->pitch +
                           size_t(r.x) * w.surface->format->BytesPerPixel;
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888,
                                  w.picture + size_t(r.y) * w.width + r.x, w.width * 4,
                                  w.surface->format->format, to, w.surface->pitch);
            }
            // SDL reads the pixels here: no drawing may come in between.
            SDL_UpdateWindowSurfaceRects(w.sdl, &r, 1);
        }
    }
    w.changed.notify_all();
}

void HandleHostRequest(const SDL_Event& e) {
    auto request = HostRequest(e.user.code);
    if (request == HostRequest::Wake) return;
    auto w = FindHostWindowBySerial(uint32_t(reinterpret_cast<uintptr_t>(e.user.data1)));
    if (!w || !w->OwnedByCaller()) return;
    switch (request) {
    case HostRequest::Present: PresentWindow(*w, false); break;
    case HostRequest::Show: ShowOwnWindow(*w, true); break;
    case HostRequest::Hide: ShowOwnWindow(*w, false); break;
    case HostRequest::Destroy: DestroyOwnWindow(w); break;
    default: break;
    }
}

void SetCursorScreenPos(LONG x, LONG y) {
    g_cursorX = x;
    g_cursorY = y;
}

void ApplyCursorVisibility() {
    bool shown = g_cursor.load() != 0;
    if (shown == g_cursorShownApplied || !g_sdlReady) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    g_cursorShownApplied = shown;
}

}  // namespace platform

using namespace platform;

// ---- user32 --------------------------------------------------------------
ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::lock_guard<std::mutex> lock(g_classMutex);
    if (!g_classes.emplace(wc->lpszClassName, *wc).second) return 0;
    return g_nextAtom++;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param) {
    WNDCLASSW cls;
    {
        std::lock_guard<std::mutex> lock(g_classMutex);
        auto it = className ? g_classes.find(className) : g_classes.end();
        if (it == g_classes.end()) return 0;
        cls = it->second;
    }
    if (!EnsureSdl()) return 0;

    auto w = std::make_shared<HostWindow>();
    ClientSize(width, height, w->width, w->height);
    w->originX = x + kFrameLeft;
    w->originY = y + kFrameTop;
    w->proc = cls.lpfnWndProc;
    w->owner = CurrentQueue();
    w->ownerThread = pthread_self();
    bool visible = (style & WS_VISIBLE) != 0;
    std::string title = Utf8(windowName);
    w->sdl = SDL_CreateWindow(title.c_str(), w->originX, w->originY, w->width, w->height,
                              visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (!w->sdl) {
        std::fprintf(stderr, "Cannot open the host window: %s\n", SDL_GetError());
        return 0;
    }
    w->sdlId = SDL_GetWindowID(w->sdl);
    MakePicture(*w);
    w->handle = reinterpret_cast<HWND>(w.get());
    {
        std::lock_guard<std::mutex> lock(g_windowsMutex);
        // Events left over from an earlier window mean nothing to this one.
        if (g_windows.empty()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        w->serial = g_nextSerial++;
        g_windows[w->handle] = w;
    }
    ThreadQueue& q = *w->owner;
    if (q.windowCount++ == 0) {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.pumpsSdl = true;
    }
    if (w->proc(w->handle, WM_CREATE, 0, 0) == -1) {
        DestroyOwnWindow(w);
        return 0;
    }
    if (visible) {
        w->visible = true;
        std::lock_guard<std::mutex> lock(w->mutex);
        AddUpdate(*w, RECT{0, 0, w->width, w->height});
    }
    PresentWindow(*w, true);
    CheckScreenshotName();
    StartScriptsForNewWindow(w);
    return w->handle;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    auto w = FindHostWindow(hwnd);
    if (!w) return FALSE;
    bool show = cmdShow != SW_HIDE;
    if (w->OwnedByCaller()) return ShowOwnWindow(*w, show);
    bool was = w->visible.load();
    PushHostRequest(show ? HostRequest::Show : HostRequest::Hide, w->serial);
    return was ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto w = FindHostWindow(hwnd);
    if (!w) return FALSE;
    if (w->OwnedByCaller() && w->visible) SendPaintIfNeeded(*w);
    return TRUE;
}

BOOL DestroyWindow(HWND hwnd) {
    auto w = FindHostWindow(hwnd);
    if (!w) return FALSE;
    if (w->OwnedByCaller()) return DestroyOwnWindow(w);
    // Only the owner thread may touch the SDL window: ask it, and wait a
    // bounded time in case it no longer pumps messages.
    PushHostRequest(HostRequest::Destroy, w->serial);
    std::unique_lock<std::mutex> lock(w->mutex);
    return w->changed.wait_for(lock, std::chrono::seconds(5), [&] { return !w->alive; }) ? TRUE
                                                                                       : FALSE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        return 0;
    }
    default: return 0;
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto w = FindHostWindow(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        if (w->hasUpdate) ps->rcPaint = w->update;
        w->hasUpdate = false;
        w->paintQueued = false;
    }
    ps->hdc = GetDC(hwnd);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    auto w = FindHostWindow(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    point->x = g_cursorX;
    point->y = g_cursorY;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    auto w = FindHostWindow(hwnd);
    if (!w || !point) return FALSE;
    point->x -= w->originX;
    point->y -= w->originY;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    // There are no cursor resources: null hides the host's pointer over the
    // window, anything else shows it. The owner thread applies the change.
    HCURSOR previous = g_cursor.exchange(cursor);
    auto q = CurrentQueue();
    if (q->windowCount > 0) ApplyCursorVisibility();
    return previous;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) { return 0; }

HINSTANCE GetModuleHandleW(LPCWSTR name) {
    static int program;
    return name ? nullptr : &program;
}
