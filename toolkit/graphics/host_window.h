// The host window, its thread and the "windib" video driver: shared inside
// the graphics engine and with the "Win" input engine.
#pragma once

#include <atomic>
#include <thread>

#include "gal.h"
#include "platform/win32.h"

// Host window state. The host thread writes it; the input engine reads it
// on the "EventLoop" thread.
extern std::atomic<HWND> g_hHostWnd;          // 0 when there is none
extern std::atomic<int> g_HostWindowReady;    // 1 once the window exists
extern std::atomic<uint32_t> g_HostMouseButtons;  // 0, 1, 2, 4, 8 wheel back, 16 wheel forward
// Where the last button change was made (client y<<16|x), -1 for a wheel turn.
extern std::atomic<int64_t> g_HostButtonPoint;
extern std::atomic<HANDLE> g_HostMouseEvent;  // auto-reset; made by the input engine
extern std::atomic<HANDLE> g_HostKeyEvent;    // auto-reset; made by the input engine
extern std::atomic<uint32_t> g_HostKeyInfo;   // upper 16 bits of the last key message's lParam
extern std::atomic<int> g_HostKeyDown;        // 1 after key-down, 0 after key-up

// The hand-over of one key message or button change to the input engine.
// The engine sees only the state when it wakes, so the host window makes
// the next change only once the engine has read the last one whole: a quick
// press and release can never both happen between two reads.
struct HostHandOver {
    std::atomic<uint32_t> count{0};  // changes made; odd while one is being made
    std::atomic<uint32_t> seen{0};   // the count the engine last read whole
    std::atomic<int> waiting{0};     // 1 from the start of a change's wait to its end
};
extern HostHandOver g_HostKeyHandOver;
extern HostHandOver g_HostButtonHandOver;

// The engine's side: read() loads the state; it runs again if a change was
// made meanwhile, so that what it loaded is one whole change, and only then
// is that change marked read (a mark before the load would let the next
// change replace one never read).
template <class Read>
void HostReadHandOver(HostHandOver& h, Read read) {
    for (;;) {
        const uint32_t before = h.count.load();
        if (before & 1) {  // the host is between two stores
            std::this_thread::yield();
            continue;
        }
        read();
        if (h.count.load() == before) {
            h.seen.store(before);
            return;
        }
    }
}
// Reads an unread change, leaving it unread for HostReadHandOver; false
// when there is none.
template <class Read>
bool HostPeekHandOver(HostHandOver& h, Read read) {
    for (;;) {
        const uint32_t before = h.count.load();
        if (before & 1) {
            std::this_thread::yield();
            continue;
        }
        if (h.seen.load() == before) return false;
        read();
        if (h.count.load() == before) return true;
    }
}
// Marks whatever was made as read: an engine that starts has nothing old
// to read.
inline void HostHandOverReset(HostHandOver& h) { h.seen.store(h.count.load() & ~1u); }

// Outer size of the host window; its client area holds the picture.
constexpr int kHostWindowWidth = 1926;
constexpr int kHostWindowHeight = 1108;
// How long start-up waits for the host window before giving up.
constexpr int kHostWindowWaitMs = 10000;

LRESULT HostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD HostWindowThread(void* param);
// The host client size, each side rounded down to a multiple of 4.
void GetHostClientSize(int* width, int* height);
// 8, 15, 16, 24 or 32; 0 for any other host depth.
int GetHostScreenDepth();

// Starts the host thread and waits until its window exists; the thread
// handle is returned, or null when the window did not come up. A thread
// begun ahead (BeginHostWindow) is the one waited for.
HANDLE StartHostWindow();
// Destroys the host window from another thread and joins the host thread.
void StopHostWindow(HANDLE thread);

// What the host thread paints on WM_PAINT: the DIB section that is the
// screen's auxiliary buffer, and its size.
void SetHostPicture(HBITMAP dib, int width, int height);

GalVideoDevice* CreateWinDibDevice(int devindex);
// 1 when the device's auxiliary buffer is the host window's own picture,
// lent under the engine's write lock, rather than a section of its own.
int WinDibLendsHostPicture(const GalVideoDevice* device);
