// The host window: its class, its thread and its window procedure, which
// paints the frame buffer and turns key and mouse messages into shared state
// and two events for the input engine.
#include "toolkit/graphics/host_window.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

std::atomic<HWND> g_hHostWnd{0};
std::atomic<int> g_HostWindowReady{0};
std::atomic<uint32_t> g_HostMouseButtons{0};
std::atomic<int64_t> g_HostButtonPoint{-1};
std::atomic<HANDLE> g_HostMouseEvent{nullptr};
std::atomic<HANDLE> g_HostKeyEvent{nullptr};
std::atomic<uint32_t> g_HostKeyInfo{0};
std::atomic<int> g_HostKeyDown{0};
HostHandOver g_HostKeyHandOver;
HostHandOver g_HostButtonHandOver;

namespace {

std::atomic<bool> g_HostClassRegistered{false};
std::atomic<bool> g_HostWindowFailed{false};
// Start-up waits on it until the host thread has its window or has failed.
std::mutex g_HostStartMutex;
std::condition_variable g_HostStartChanged;
// Set while the engine itself destroys the window, so that WM_DESTROY ends
// only the host thread and not the process.
std::atomic<bool> g_HostWindowClosing{false};

std::mutex g_PictureMutex;
HBITMAP g_PictureDib = nullptr;
int g_PictureWidth = 0;
int g_PictureHeight = 0;

int RegisterHostWindowClass() {
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, L"ZemGUI");
    wc.hCursor = 0;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = L"ZemGUI";
    return RegisterClassW(&wc) ? 0 : -1;
}

void SignalEvent(const std::atomic<HANDLE>& event) {
    if (HANDLE h = event.load()) SetEvent(h);
}

// Tells start-up's wait that the host window is up, or will not come.
void NoteHostStart(bool ready) {
    {
        std::lock_guard<std::mutex> lock(g_HostStartMutex);
        if (ready)
            g_HostWindowReady.store(1);
        else
            g_HostWindowFailed.store(true);
    }
    g_HostStartChanged.notify_all();
}

// Copies the frame buffer to the window, at most the buffer's own size.
void PaintHostWindow(HDC hdc) {
    std::lock_guard<std::mutex> lock(g_PictureMutex);
    if (!g_PictureDib) return;
    HDC mem = CreateCompatibleDC(hdc);
    if (!mem) return;
    HGDIOBJ old = SelectObject(mem, g_PictureDib);
    BitBlt(hdc, 0, 0, g_PictureWidth, g_PictureHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

}  // namespace

void SetHostPicture(HBITMAP dib, int width, int height) {
    std::lock_guard<std::mutex> lock(g_PictureMutex);
    g_PictureDib = dib;
    g_PictureWidth = width;
    g_PictureHeight = height;
}

namespace {

// A change waits until the engine has read the last one. The wait is
// bounded, so that a reader that has stopped never holds the host window for
// long; the bound is far beyond any wake-up of a loaded machine.
constexpr int kHandOverWaitMs = 2000;

// Starts a change: the stores between this and EndChange are read as one.
void BeginChange(HostHandOver& h, const std::atomic<HANDLE>& reader) {
    h.waiting.store(1);
    for (int i = 0; i < kHandOverWaitMs && h.seen.load() != h.count.load() && reader.load(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.count.fetch_add(1);
}

// With no engine to read it, nothing waits for the change.
void EndChange(HostHandOver& h, const std::atomic<HANDLE>& reader) {
    const uint32_t count = h.count.fetch_add(1) + 1;
    if (!reader.load()) h.seen.store(count);
    h.waiting.store(0);
}

}  // namespace

LRESULT HostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetCursor(0);  // the toolkit draws its own cursor
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            if (!g_HostWindowClosing.load()) ExitProcess(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hdc) PaintHostWindow(hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            BeginChange(g_HostKeyHandOver, g_HostKeyEvent);
            g_HostKeyInfo.store(static_cast<uint32_t>(lParam) & 0xFFFF0000u);
            g_HostKeyDown.store(message == WM_KEYDOWN ? 1 : 0);
            EndChange(g_HostKeyHandOver, g_HostKeyEvent);
            SignalEvent(g_HostKeyEvent);
            break;
        case WM_MOUSEMOVE:
            SignalEvent(g_HostMouseEvent);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            BeginChange(g_HostButtonHandOver, g_HostMouseEvent);
            g_HostMouseButtons.store(message == WM_LBUTTONDOWN   ? 1
                                     : message == WM_RBUTTONDOWN ? 2
                                                                 : 4);
            g_HostButtonPoint.store(static_cast<int64_t>(static_cast<uint32_t>(lParam)));
            EndChange(g_HostButtonHandOver, g_HostMouseEvent);
            SignalEvent(g_HostMouseEvent);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            BeginChange(g_HostButtonHandOver, g_HostMouseEvent);
            g_HostMouseButtons.store(0);
            g_HostButtonPoint.store(static_cast<int64_t>(static_cast<uint32_t>(lParam)));
            EndChange(g_HostButtonHandOver, g_HostMouseEvent);
            SignalEvent(g_HostMouseEvent);
            break;
        case WM_MOUSEWHEEL: {
            auto delta = static_cast<int16_t>(static_cast<uint16_t>(wParam >> 16));
            BeginChange(g_HostButtonHandOver, g_HostMouseEvent);
            g_HostMouseButtons.store(delta >= 0 ? 16 : 8);
            g_HostButtonPoint.store(-1);  // the wheel's point is the cursor's
            EndChange(g_HostButtonHandOver, g_HostMouseEvent);
            SignalEvent(g_HostMouseEvent);
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

DWORD HostWindowThread(void*) {
    if (!g_HostClassRegistered.load()) {
        RegisterHostWindowClass();  // on failure the window is tried anyway
        g_HostClassRegistered.store(true);
    }
    HWND hwnd = CreateWindowExW(0, L"ZemGUI", L"ZemGUI",
                                WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                kHostWindowWidth, kHostWindowHeight, 0, 0,
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        printf("Couldn't create window\n");
        fflush(stdout);
        NoteHostStart(false);
        return static_cast<DWORD>(-1);
    }
    g_hHostWnd.store(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    // Ready only after this first paint: it reads the engine's picture
    // without the engine's locks, so it must come before there is one.
    UpdateWindow(hwnd);
    NoteHostStart(true);
    MSG msg;
    while (GetMessageW(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<DWORD>(msg.wParam);
}

namespace {
// The host thread begun ahead of the engine, not yet taken by
// StartHostWindow. Start-up's thread only.
HANDLE g_HostThreadAhead = nullptr;

HANDLE CreateHostThread() {
    g_HostWindowReady.store(0);
    g_HostWindowFailed.store(false);
    g_HostWindowClosing.store(false);
    HANDLE thread = CreateThread(nullptr, 0, HostWindowThread, nullptr, 0, nullptr);
    if (!thread) fprintf(stderr, "Couldn't start the host window thread\n");
    return thread;
}
}  // namespace

void BeginHostWindow() {
    if (!g_HostThreadAhead && !g_hHostWnd.load()) g_HostThreadAhead = CreateHostThread();
}

void CancelHostWindow() {
    HANDLE thread = g_HostThreadAhead;
    if (!thread) return;
    g_HostThreadAhead = nullptr;
    {
        std::unique_lock<std::mutex> lock(g_HostStartMutex);
        g_HostStartChanged.wait_for(lock, std::chrono::milliseconds(kHostWindowWaitMs), [] {
            return g_HostWindowReady.load() != 0 || g_HostWindowFailed.load();
        });
    }
    // A window that came up goes with its thread; a thread whose window
    // failed has ended or ends by itself.
    StopHostWindow(thread);
}

HANDLE StartHostWindow() {
    HANDLE thread = g_HostThreadAhead;
    g_HostThreadAhead = nullptr;
    if (!thread) thread = CreateHostThread();
    if (!thread) return nullptr;
    bool ready;
    {
        std::unique_lock<std::mutex> lock(g_HostStartMutex);
        g_HostStartChanged.wait_for(lock, std::chrono::milliseconds(kHostWindowWaitMs), [] {
            return g_HostWindowReady.load() != 0 || g_HostWindowFailed.load();
        });
        ready = g_HostWindowReady.load() != 0;
    }
    if (!ready) {
        if (!g_HostWindowFailed.load())
            fprintf(stderr, "The host window did not appear within %d ms\n", kHostWindowWaitMs);
        WaitForMultipleObjects(1, &thread, TRUE, INFINITE);
        CloseHandle(thread);
        return nullptr;
    }
    return thread;
}

void StopHostWindow(HANDLE thread) {
    HWND hwnd = g_hHostWnd.load();
    if (hwnd) {
        g_HostWindowClosing.store(true);
        DestroyWindow(hwnd);
    }
    if (thread) {
        WaitForMultipleObjects(1, &thread, TRUE, INFINITE);
        CloseHandle(thread);
    }
    g_hHostWnd.store(0);
    g_HostWindowReady.store(0);
}

void GetHostClientSize(int* width, int* height) {
    RECT rc{0, 0, 0, 0};
    HWND hwnd = g_hHostWnd.load();
    if (!hwnd || !GetClientRect(hwnd, &rc)) rc = RECT{0, 0, 0, 0};
    if (width) *width = (rc.right - rc.left) / 4 * 4;
    if (height) *height = (rc.bottom - rc.top) / 4 * 4;
}

int GetHostScreenDepth() {
    HDC hdc = GetDC(0);
    if (!hdc) return 0;
    HBITMAP bmp = CreateCompatibleBitmap(hdc, 1, 1);
    // Room for the header and the three colour masks that follow it.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    int depth = 0;
    if (bmp) {
        auto* bi = reinterpret_cast<BITMAPINFO*>(&info);
        GetDIBits(hdc, bmp, 0, 1, nullptr, bi, DIB_RGB_COLORS);
        GetDIBits(hdc, bmp, 0, 1, nullptr, bi, DIB_RGB_COLORS);
        switch (info.header.biBitCount) {
            case 8: depth = 8; break;
            case 16:
                if (info.header.biCompression == BI_BITFIELDS && info.masks[0] == 0x7C00)
                    depth = 15;
                else if (info.header.biCompression == BI_BITFIELDS && info.masks[0] == 0xF800)
                    depth = 16;
                break;
            case 24: depth = 24; break;
            case 32: depth = 32; break;
            default: break;
        }
        DeleteObject(bmp);
    }
    ReleaseDC(0, hdc);
    return depth;
}
