// Declarations shared by the platform layer's sources; nothing outside
// platform/ includes this header (it pulls in SDL).
#pragma once

#include "win32.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

namespace platform {

// ---- pixel rows --------------------------------------------------------
// A view of pixels in one DIB layout: DIB sections and window pictures.
struct PixelView {
    uint8_t* bits = nullptr;
    size_t stride = 0;
    int width = 0;
    int height = 0;
    bool topDown = true;
    int bpp = 32;
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};  // 16 and 32 bpp
    const RGBQUAD* table = nullptr;                 // 8 bpp
    int tableSize = 0;

    uint8_t* Row(int y) const { return bits + size_t(topDown ? y : height - 1 - y) * stride; }
};

// Copies a w x h block that already lies inside both views, converting
// between layouts through 0x00RRGGBB. Overlapping copies within one buffer
// are safe.
void CopyPixels(const PixelView& dst, int dx, int dy, const PixelView& src, int sx, int sy, int w,
                int h);

// Clips a copy of w x h from (sx, sy) in a srcW x srcH picture to (dx, dy)
// in a dstW x dstH one; false when nothing is left.
bool ClipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, int srcW, int srcH, int dstW,
              int dstH);

// ---- thread message queues --------------------------------------------
struct ThreadQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;  // guarded by mutex
    bool quit = false;       // guarded by mutex
    int quitCode = 0;        // guarded by mutex
    bool pumpsSdl = false;   // guarded by mutex; set while the thread owns a window
    std::atomic<bool> wakePending{false};

    // Owner thread only.
    std::deque<MSG> input;  // translated host input not yet returned (counted in g_inputUnreturned)
    int inputDispatching = 0;  // returned and being dispatched (counted there too)
    int windowCount = 0;

    ~ThreadQueue();
};

// Host input translated into some thread's queue and not yet dispatched.
extern std::atomic<int> g_inputUnreturned;
// Scripted key presses and clicks whose release is still to be pushed.
extern std::atomic<int> g_tapReleasesDue;

std::shared_ptr<ThreadQueue> CurrentQueue();
void PostToQueue(ThreadQueue& queue, const MSG& msg);

// ---- host windows ------------------------------------------------------
struct HostWindow {
    // Fixed once registered.
    HWND handle = 0;
    uint32_t serial = 0;
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> owner;
    pthread_t ownerThread{};
    LONG originX = 0, originY = 0;  // screen position of the client's top-left
    int width = 0, height = 0;      // client size
    uint32_t sdlId = 0;

    // Owner thread only.
    SDL_Window* sdl = nullptr;
    // SDL's picture of the window. Its pixels stay put until the window is
    // destroyed, so other threads may write them under mutex.
    SDL_Surface* surface = nullptr;
    bool destroying = false;

    std::atomic<bool> visible{false};
    std::atomic<bool> presentPending{false};

    // Guarded by mutex: the picture (0x00RRGGBB rows, width per row), what
    // of it still has to reach the screen, and what needs WM_PAINT. The
    // picture is the window surface's own pixels when SDL keeps them in that
    // layout, so that no second copy of the screen is kept; otherwise it is
    // `ownPicture`, converted into the surface as it is shown.
    std::mutex mutex;
    std::condition_variable changed;  // shown, or destroyed
    bool alive = true;
    uint32_t* picture = nullptr;
    std::vector<uint32_t> ownPicture;
    // Set (under mutex) while a DIB section lends the picture to a writer
    // outside this layer (CreateWindowDIBSection): the lock that writer
    // holds while it writes. Whatever reads or changes the picture here
    // takes it before mutex (PictureLocks).
    std::atomic<pthread_mutex_t*> lendLock{nullptr};
    // Guarded by mutex: the SDL window outlived the window because its
    // picture was still lent; the section's deletion destroys it.
    bool sdlKept = false;
    RECT dirty{};
    bool hasDirty = false;
    RECT update{};
    bool hasUpdate = false;
    bool paintQueued = false;

    bool OwnedByCaller() const { return pthread_equal(ownerThread, pthread_self()) != 0; }
    PixelView View() {
        PixelView v;
        v.bits = reinterpret_cast<uint8_t*>(picture);
        v.stride = size_t(width) * 4;
        v.width = width;
        v.height = height;
        return v;
    }
};

// Holds the pictures of one or two windows (null: none) for this layer to
// read or change: the lenders' locks first, then the windows' mutexes.
class PictureLocks {
public:
    explicit PictureLocks(HostWindow* a, HostWindow* b = nullptr);
    ~PictureLocks();
    PictureLocks(const PictureLocks&) = delete;
    PictureLocks& operator=(const PictureLocks&) = delete;

private:
    HostWindow* a_;
    HostWindow* b_;
    pthread_mutex_t* lends_[2] = {nullptr, nullptr};
};

// The end of a lend (the section deleted): the picture is the window's
// alone again, and a window already destroyed takes its SDL window with it.
void EndPictureLend(const std::shared_ptr<HostWindow>& window);

std::shared_ptr<HostWindow> FindHostWindow(HWND hwnd);
std::shared_ptr<HostWindow> FindHostWindowBySdlId(uint32_t id);
std::shared_ptr<HostWindow> FindHostWindowBySerial(uint32_t serial);
// The window NVR_SCREENSHOT and input scripts are about: the oldest one alive.
std::shared_ptr<HostWindow> PrimaryHostWindow();
std::vector<std::shared_ptr<HostWindow>> WindowsOf(const ThreadQueue* owner);

// Marks a rectangle of the picture changed (caller holds window.mutex) and
// asks the owner thread to show it.
void MarkDirty(HostWindow& window, const RECT& r);
void RequestPresent(HostWindow& window);
// Unites r into the window's update region (caller holds window.mutex).
void AddUpdate(HostWindow& window, const RECT& r);

// Every SDL event the layer makes goes through here, so that an offscreen
// host thread can sleep until one arrives (SDL itself polls there).
int PushSdlEvent(SDL_Event& e);
// Waits until an event may be pending: offscreen, until PushSdlEvent runs
// after `seen` was taken with PushedEventCount; else through SDL.
uint64_t PushedEventCount();
void WaitSdlEvent(uint64_t seen);
void SetOffscreen();
// Gives SDL its memory functions (sdl_memory.cpp); before SDL starts.
void UseSdlMemory();

// Requests the host thread carries out (SDL user events, code field).
enum class HostRequest : int { Wake = 1, Present, Show, Hide, Destroy };
bool PushHostRequest(HostRequest request, uint32_t serial);
void HandleHostRequest(const SDL_Event& e);
uint32_t HostRequestEventType();
void PresentWindow(HostWindow& window, bool whole);
void ApplyCursorVisibility();

// Updates the platform's cursor position (screen coordinates).
void SetCursorScreenPos(LONG x, LONG y);

// ---- keys --------------------------------------------------------------
struct KeyCode {
    uint8_t scan = 0;  // PC set-1 code without the 0xE0 prefix
    bool extended = false;
    uint8_t vk = 0;  // 0: no such key
};
KeyCode KeyForScancode(SDL_Scancode sc);
// Records a key press or release for GetKeyboardState.
void RecordKeyState(SDL_Scancode sc, const KeyCode& key, bool down, bool repeat);
void RecordButtonState(int vk, bool down);
bool KeyIsDown(int vk);

// ---- tools -------------------------------------------------------------
// Writes the window's picture to path, whole or not at all; false, with a
// line on stderr saying why, when it is not written (a name that is not
// .png, a missing folder, a full disk), which also makes the program's end
// code kPictureLostExit.
bool WritePicturePng(HostWindow& window, const char* path);
void WriteExitScreenshot();
// Says at once, the first time a host window is made, when NVR_SCREENSHOT
// names a picture that will not be written (a name that is not .png).
void CheckScreenshotName();
// Says on stderr why a picture asked for is not written, and keeps that
// for the end code.
void PictureNotWritten(const char* path, const char* why);
// The program's end code when a picture it was asked for was not written
// and it would otherwise end with 0: a run that produced less than it was
// asked for does not look like one that did.
constexpr int kPictureLostExit = 4;
int EndCodeForPictures(int code);
// Starts a pending or environment input script for a new host window, and
// stops and joins the script playing against a window being destroyed.
void StartScriptsForNewWindow(const std::shared_ptr<HostWindow>& window);
void StopScriptFor(uint32_t serial);
// The SIGTERM or SIGINT that is ending the program, or 0.
int EndSignalNumber();
// Asks the playing script to stop after its current step, without waiting.
void RequestScriptStop();

}  // namespace platform
