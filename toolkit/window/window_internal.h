// Window records and the window-system state shared inside toolkit/window.
//
// To be grown: only the fields that the message queues and timers use exist
// so far. The records keep the field order of the full window record; the
// window manager adds the fields in between (rectangles, menu, cursor, icon,
// font, DC, caret, additional data, state bitmaps, scroll bars, focus ...).
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "clip_region.h"
#include "message.h"
#include "rect.h"

struct MessageQueue;
struct GuiThreadRecord;

#define WINDOW_MARKER 1
#define WINDOW_MARKER_DESTROYED 241  // a main window waiting for MainWindowThreadCleanup

#define TYPE_MAINWIN 17
#define TYPE_CONTROL 18
#define TYPE_ROOTWIN 19

#define STYLE_DISABLED 0x04000000u
#define EXSTYLE_FULLSCREEN 0x00000040u

// A region with its own lock: a window's invalid region, a main window's visible region.
struct WindowClipRecord {
    pthread_mutex_t lock;
    ClipRgn rgn;
    int32_t counter;
};

// The head shared by main windows, controls and the desktop (to be grown).
struct WindowRecord {
    uint16_t marker;  // WINDOW_MARKER while alive
    uint16_t kind;    // TYPE_MAINWIN, TYPE_CONTROL, TYPE_ROOTWIN
    uint32_t style;
    uint32_t exStyle;
    WindowClipRecord invalidRgn;  // the client area waiting to be painted
    WNDPROC proc;
    char* caption;
    HWND mainWin;     // the main window this window belongs to (itself for one)
    HWND parent;      // a control's parent; 0 for main windows
    HWND firstChild;  // the first control of the child list
    union {
        HWND hosting;      // main window: its hosting main window (0: the desktop)
        HWND nextSibling;  // control
    };
    union {
        HWND firstHosted;  // main window
        HWND prevSibling;  // control
    };
    union {
        HWND nextHosted;     // main window: next entry of its hosting window's list
        void* controlClass;  // control: its class record
    };
};

// Main windows and the desktop (to be grown).
struct MainWindowRecord : WindowRecord {
    MessageQueue* queue;             // the queue of the owner thread
    WindowClipRecord visibleRgn;
    pthread_t ownerThread;
    GuiThreadRecord* threadRecord;   // set only on the window that created it
    int32_t videoLayer;
};

inline WindowRecord* WinRecord(HWND hwnd) { return reinterpret_cast<WindowRecord*>(hwnd); }
inline MainWindowRecord* MainWinRecord(HWND hwnd) { return reinterpret_cast<MainWindowRecord*>(hwnd); }

// Valid: not 0, not HWND_INVALID, marker 1.
inline bool IsValidHandle(HWND hwnd) {
    return hwnd != 0 && hwnd != HWND_INVALID && WinRecord(hwnd)->marker == WINDOW_MARKER;
}
// Also a main window that is being destroyed.
inline bool IsLiveOrDyingHandle(HWND hwnd) {
    return hwnd != 0 && hwnd != HWND_INVALID &&
           (WinRecord(hwnd)->marker == WINDOW_MARKER || WinRecord(hwnd)->marker == WINDOW_MARKER_DESTROYED);
}

// ---- the desktop (to be grown by the desktop thread and its procedure) ----
extern HWND __mg_hwnd_desktop;
LRESULT DesktopWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Starts "DesktopMain" and waits until its queue exists; 1 or 0.
int StartDesktopThread(void);
// Posts the quit message to the desktop, joins the thread and frees its queue.
void StopDesktopThread(void);

// ---- desktop z-order (to be grown) ------------------------------------------
// The first full-screen main window of the output's list, else the desktop.
HWND GetTopFullScreenWindow(int output);
// The first full-screen main window of the other output's list, else 0.
HWND GetOtherOutputTopWindow(int output);

// ---- outputs, scrolling and refresh (to be grown with start-up) ------------
extern int g_CurOutput;
extern int g_MainOutput;
extern int g_AuxOutput;

struct ScrollState {
    std::atomic<int> position;
    std::atomic<int> active;
    std::atomic<int> busy;
    std::atomic<int> started;
    std::atomic<HWND> target;  // HWND_INVALID when none
};
extern ScrollState g_ScrollState;
extern std::atomic<int> g_FastScrollPending;
// After a fast scroll: aligns the main output's dirty rectangle to the step
// and empties it (to be grown with the screen surface and the video layers).
void ResetDirtyRectAfterFastScroll(int align);

// Called by every tick: resets the two pending refresh rectangles.
int HandleRefreshMsgs(void);
int SendRefreshMessage(HWND hwnd, int unused, uint32_t firstCorner, uint32_t secondCorner);

// ---- timers (timer.cpp) --------------------------------------------------------
extern std::atomic<DWORD> g_TickCount;
// One tick: advance the tick count, reset the refresh rectangles, wake the desktop.
void TimerTickStep(void);
// The desktop's step of every timer slot on its MSG_TIMER.
void DesktopTimerPass(void);
// The window and id of slot i (0 and 0 when empty), for the queue's MSG_TIMER.
void GetTimerSlot(int slot, HWND* hwnd, int* id);
// Clears the pending bits in the queue of every slot whose window belongs to mainWindow.
void ClearTimerBitsOfMainWindow(MessageQueue* queue, HWND mainWindow);
// "TimerEntry": starts the tick thread and waits for it; 1 or 0.
int StartTimerThread(void);
void StopTimerThread(void);
// Shut-down: frees every slot.
void TerminateTimers(void);
