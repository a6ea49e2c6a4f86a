// Window records and the window-system state shared inside toolkit/window.
//
// A handle is the address of its record. Records are registered while they
// exist (window_registry.cpp), so a handle is checked against the registry
// before its marker is read: a dead handle never leads to freed memory.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "clip_region.h"
#include "dc.h"
#include "message.h"
#include "paint.h"
#include "rect.h"
#include "window.h"

// The locks of the shared lists and records, in the order they are taken
// (a thread holding one takes only those further down; none is held while
// a thread waits for another, in a send or for a window's procedure):
//   1. the registries' read (reader_slots.h): window records, queues, the
//      thread map; nests, and is let go before any send or wait;
//   2. g_ZOrderLock (desktop_zorder.cpp), the main windows' z-order lists:
//      the desktop writes, other threads read;
//   3. a window's clip mutex or the invalid region's lock (one at a time),
//      then the screen buffer lock, then the cursor lock (the DCs' order);
//   4. a message queue's lock (message_queue.cpp): posts and notifications
//      are made under 1 to 3, never the other way round;
//   leaves, under which nothing else is taken: g_ChildLinksLock (the child
//   lists' writers; walkers read the atomic links), g_MenuChainLock (the
//   popup-menu chain), g_CaretBlinkLock (the caret the desktop blinks) and
//   g_CaptureLock (the capture and its routing reset).
// A window's procedure runs on its own thread only: the others post or send
// (CallProcOnOwner, PaintProcOnOwner below).
struct MessageQueue;
struct GuiThreadRecord;
struct LogFont;
struct CaretInfo;
struct WindowElementAttr;

#define WINDOW_MARKER 1
#define WINDOW_MARKER_DESTROYED 241  // a main window waiting for MainWindowThreadCleanup

#define TYPE_MAINWIN 17
#define TYPE_CONTROL 18
#define TYPE_ROOTWIN 19

// WindowClipRecord (a region with its own lock): dc.h, whose DCs read it.

// One per main window and per top-level control; the creator allocates it,
// the desktop fills and links it. A top-level control made hidden fills its
// own and is counted in its list; the desktop links the node when it first
// shows the control (placed, read with __atomic loads, is then 1).
struct ZOrderNode {
    HWND hwnd;
    ZOrderNode* next;
    int list;  // the list that holds it: TOPMOST_OUTPUT or an output index; -1 none
    int placed;  // top-level controls: the node stands in its list
};

// A built-in scroll bar. Status bits: SBS_DISABLED, SBS_HIDE, SBS_HILITE.
struct ScrollBarInfo {
    int32_t minPos, maxPos, curPos, pageStep;
    int32_t barStart;  // thumb position, pixels from the start of the track
    int32_t barLen;    // thumb length in pixels
    uint8_t status;
};
#define SBS_DISABLED 0x01u
#define SBS_HIDE 0x02u
#define SBS_HILITE 0x04u

// A state picture of a window: the bitmap and its companion word.
struct WindowStateBitmap {
    void* bitmap;
    uintptr_t data;
};

typedef void (*NOTIFPROC)(HWND hwnd, int id, int code, DWORD_PTR addData);

// A window's style word. The desktop and other threads test it (above all
// STYLE_VISIBLE) while the owner or the desktop changes it, so every access
// is atomic; it reads and assigns like the plain word it stands for.
class StyleWord {
public:
    StyleWord() = default;
    StyleWord(const StyleWord& other) : bits_(other.load()) {}
    StyleWord& operator=(const StyleWord& other) {
        bits_.store(other.load(), std::memory_order_relaxed);
        return *this;
    }
    StyleWord& operator=(uint32_t value) {
        bits_.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator uint32_t() const { return load(); }
    StyleWord& operator|=(uint32_t bits) {
        bits_.fetch_or(bits, std::memory_order_relaxed);
        return *this;
    }
    StyleWord& operator&=(uint32_t bits) {
        bits_.fetch_and(bits, std::memory_order_relaxed);
        return *this;
    }
    StyleWord& operator^=(uint32_t bits) {
        bits_.fetch_xor(bits, std::memory_order_relaxed);
        return *this;
    }

private:
    uint32_t load() const { return bits_.load(std::memory_order_relaxed); }
    std::atomic<uint32_t> bits_{0};
};
static_assert(sizeof(StyleWord) == sizeof(uint32_t), "the style word keeps its size");

// A mark set by any thread and taken by one; copies take its value.
class PendingMark {
public:
    PendingMark() = default;
    PendingMark(const PendingMark& other) : set_(other.set_.load()) {}
    PendingMark& operator=(const PendingMark& other) {
        set_.store(other.set_.load());
        return *this;
    }
    void Set() { set_.store(true); }
    bool Take() { return set_.exchange(false); }

private:
    std::atomic<bool> set_{false};
};

// A link of the child and hosting lists. A control is linked and unlinked
// by the thread that makes or destroys it while the desktop (and painting)
// may walk the same list, so each link is read and written atomically: a
// walker sees a control either not yet linked or linked whole. Records are
// still copied (constructed) as plain memory.
class LinkWord {
public:
    LinkWord() = default;
    LinkWord(const LinkWord&) = default;
    // One link set from another is a load and a store, written out.
    LinkWord& operator=(const LinkWord&) = delete;
    operator HWND() const { return __atomic_load_n(&h_, __ATOMIC_ACQUIRE); }
    LinkWord& operator=(HWND h) {
        __atomic_store_n(&h_, h, __ATOMIC_RELEASE);
        return *this;
    }

private:
    HWND h_;
};
static_assert(sizeof(LinkWord) == sizeof(HWND), "a link keeps a handle's size");

// The head shared by main windows, controls and the desktop; a control's
// record is exactly this.
struct WindowRecord {
    uint16_t marker;  // WINDOW_MARKER while alive
    uint16_t kind;    // TYPE_MAINWIN, TYPE_CONTROL, TYPE_ROOTWIN
    Rect rcWindow;    // main windows: screen coordinates; controls: the parent's client coordinates
    Rect rcClient;    // same space as rcWindow
    StyleWord style;
    StyleWord exStyle;  // read across threads too (full-screen, top-most)
    uint32_t bkColor;  // pixel value
    HMENU menu;        // a main window's menu bar; 0 for controls
    HCURSOR cursor;
    HICON icon;
    HMENU sysMenu;
    LogFont* font;
    HDC privateDC;  // with EXSTYLE_OWNDC, else 0
    WindowClipRecord invalidRgn;  // the client area waiting to be painted
    bool invalidErased;           // all of it was erased when it became the whole client (its lock)
    // Set when this window or one below it (children, hosted main windows)
    // may have gained an invalid region since the paint search last found
    // the subtree clean; lets the search pass clean subtrees by.
    PendingMark paintPending;
    WindowClipRecord* clipRecord;  // where the visible region is kept
    ZOrderNode* zorderNode;        // main windows and top-level controls
    CaretInfo* caret;
    DWORD_PTR addData;   // the owner's word
    DWORD_PTR addData2;  // the control class's word
    WindowStateBitmap stateBitmaps[3];  // states 1 (normal), 2 and 3
    void* selectionImage;  // a button container's selection overlay
    int32_t badgeCount;  // an image button's count badge: 0 none, 1..99, 100+ as "99+", -1 as "!"
    WNDPROC proc;
    char* caption;  // fixed string; controls without caption share the empty string
    int32_t id;
    ScrollBarInfo vscroll;
    ScrollBarInfo hscroll;
    HWND mainWin;     // the main window this window belongs to (itself for one)
    HWND parent;      // a control's parent; 0 for main windows
    LinkWord firstChild;  // the first control of the child list
    // Also set by one thread and read by another (the desktop drawing a
    // frame, forgetting a mouse target, marking a drop-down).
    LinkWord focusChild;
    LinkWord hoverChild;    // the control the mouse was last over
    LinkWord droppedChild;  // the top-level control shown inside this subtree
    NOTIFPROC notifProc;
    uint32_t effectFlags;  // low 16 bits the show effect, high 16 bits the hide effect
    WindowElementAttr* elementAttrs;
    union {
        HWND hosting;          // main window: its hosting main window (0: the desktop)
        LinkWord nextSibling;  // control
    };
    union {
        HWND firstHosted;      // main window
        LinkWord prevSibling;  // control
    };
    union {
        HWND nextHosted;                 // main window: next entry of its hosting window's list
        ControlClassInfo* controlClass;  // control: its class record
    };
};
typedef WindowRecord ControlRecord;

// Main windows and the desktop.
struct MainWindowRecord : WindowRecord {
    MessageQueue* queue;             // the queue of the owner thread
    WindowClipRecord visibleRgn;
    pthread_t ownerThread;
    GuiThreadRecord* threadRecord;   // set only on the window that created it
    int32_t videoLayer;              // live-video layer entry 0..2 on the current output, -1 none
    MainWindowRecord* mirror;        // a full-screen window's copy on the auxiliary output, or null
    MainWindowRecord* mirrorOf;      // in that copy: the window it copies (it goes with it)
};

inline WindowRecord* WinRecord(HWND hwnd) { return reinterpret_cast<WindowRecord*>(hwnd); }
inline MainWindowRecord* MainWinRecord(HWND hwnd) { return reinterpret_cast<MainWindowRecord*>(hwnd); }

// A window's rectangles are written under the lock of its clip record (DCs
// read them under it while they draw) and nothing else is called while it
// is held. Threads other than the window's own read them with
// GetWindowRects; a record not yet given a clip record is seen by no other
// thread.
class WindowRectsLock {
public:
    explicit WindowRectsLock(HWND hwnd) : clip_(reinterpret_cast<WindowRecord*>(hwnd)->clipRecord) {
        if (clip_) pthread_mutex_lock(&clip_->lock);
    }
    ~WindowRectsLock() {
        if (clip_) pthread_mutex_unlock(&clip_->lock);
    }
    WindowRectsLock(const WindowRectsLock&) = delete;
    WindowRectsLock& operator=(const WindowRectsLock&) = delete;

private:
    WindowClipRecord* clip_;
};
// Either pointer may be null.
inline void GetWindowRects(HWND hwnd, Rect* window, Rect* client) {
    const WindowRecord* w = reinterpret_cast<const WindowRecord*>(hwnd);
    WindowRectsLock lock(hwnd);
    if (window) *window = w->rcWindow;
    if (client) *client = w->rcClient;
}
inline void SetWindowRects(HWND hwnd, const Rect* window, const Rect* client) {
    WindowRecord* w = reinterpret_cast<WindowRecord*>(hwnd);
    WindowRectsLock lock(hwnd);
    if (window) w->rcWindow = *window;
    if (client) w->rcClient = *client;
}

// ---- the registry of window records (window_registry.cpp) -----------------
// Every record is registered from its allocation to its release, and is
// unregistered before it is freed. A record of the range below is known by
// its place: unregistering sets its marker to 0 under the registry's write
// lock, so that a reader holding the read lock keeps a record it found
// alive until it lets go. Others are entered in the registry, whose checks
// read the marker under the registry's lock, so they never touch a freed
// record.
// false when memory runs out (the record must then not be handed out).
bool RegisterWindowRecord(HWND hwnd);
void UnregisterWindowRecord(HWND hwnd);
bool IsRegisteredWindow(HWND hwnd);
// Registered records and records of the range, the desktop's static one not
// counted.
int CountRegisteredWindows(void);

// ---- where the records live (window_registry.cpp) ----------------------------
// Window records are cut from one range of address space, reserved once and
// never given back: controls in 512-byte places at its start, main windows
// in 1024-byte places after them. A place that is not in use keeps marker 0,
// so a handle into the range is checked by its own marker alone, with no
// look-up and no lock, and a dead one still reads our own memory. Records
// made elsewhere (the tests' hand-made ones) are checked through the
// registry as before. Null when the range is used up (or no memory).
WindowRecord* AllocControlRecord(void);
MainWindowRecord* AllocMainWindowRecord(void);
// Gives the place back; its marker is already 0 (unregistered).
void FreeWindowRecordPlace(void* record);

constexpr uintptr_t kControlPlaceBytes = 512;
constexpr uintptr_t kMainPlaceBytes = 1024;
// Room for 524,288 controls and 65,536 main windows at once: address space
// only, each page made real as a record is first cut from it.
constexpr uintptr_t kControlRangeBytes = uintptr_t{256} << 20;
constexpr uintptr_t kMainRangeBytes = uintptr_t{64} << 20;
static_assert(sizeof(WindowRecord) <= kControlPlaceBytes, "a control's record fits its place");
static_assert(sizeof(MainWindowRecord) <= kMainPlaceBytes, "a main window's record fits its place");
// The range: empty (size 0) until the first record is cut from it; set once.
struct WindowRecordRange {
    std::atomic<uintptr_t> base;
    std::atomic<uintptr_t> size;
};
extern WindowRecordRange g_WindowRecordRange;

// Whether the handle is the start of a place of the range.
inline bool IsRecordPlace(HWND hwnd) {
    const uintptr_t off = hwnd - g_WindowRecordRange.base.load(std::memory_order_relaxed);
    if (off >= g_WindowRecordRange.size.load(std::memory_order_acquire)) return false;
    const uintptr_t mask = off < kControlRangeBytes ? kControlPlaceBytes - 1 : kMainPlaceBytes - 1;
    return (off & mask) == 0;
}
// The marker is read by any thread without a lock, so it is read and
// written whole.
inline uint16_t LoadWindowMarker(HWND hwnd) { return __atomic_load_n(&WinRecord(hwnd)->marker, __ATOMIC_ACQUIRE); }
inline void StoreWindowMarker(WindowRecord* w, uint16_t marker) {
    __atomic_store_n(&w->marker, marker, __ATOMIC_RELEASE);
}

// The checks of handles from outside the range, through the registry.
bool IsValidHandleOutsideRange(HWND hwnd);
bool IsLiveOrDyingHandleOutsideRange(HWND hwnd);

// Valid: a registered record with marker 1 (the desktop included).
bool IsValidHandle(HWND hwnd);
// Also a main window that is being destroyed (marker 241).
bool IsLiveOrDyingHandle(HWND hwnd);
// For a caller that already holds the registry's lock, the two checks
// above are in window_registry.h.
// Changes the marker of a registered record where the checks can see it.
void SetWindowMarker(HWND hwnd, uint16_t marker);
// The slot of a live main window's or control's element override list; null
// for the desktop (it uses the global tables) and for anything else.
WindowElementAttr** GetWindowElementAttrSlot(HWND hwnd);

// ---- painting (window_paint.cpp) -------------------------------------------
// Marks the window and everything above it (parents, hosting main windows)
// as possibly holding a window to paint; called whenever an invalid region
// may have grown and whenever a window joins a list the search walks.
void NotePaintPending(HWND hwnd);
// A window just put into a list the paint search walks: the search hears of
// the change, and of the window's invalid region when it grew before the
// window was listed (a new control's mostly has not: no marks to set).
void NoteListedForPaint(HWND hwnd);
// Counted on every growth of an invalid region and every change to the child
// and hosted lists (see UpdateWindowNow).
extern std::atomic<uint64_t> g_PaintTreeChanges;
inline void NotePaintTreeChanged() { g_PaintTreeChanges.fetch_add(1, std::memory_order_acq_rel); }

// ---- a window's procedure runs on its window's thread (message_send.cpp) --
// Another thread that needs a window to act asks its thread: a call whose
// answer it needs is a send; an erase or a frame paint, which answer
// nothing, goes as a notification carrying its rectangle (null: all), ahead
// of the paint that follows it. On the window's own thread both are direct.
LRESULT CallProcOnOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// message: MSG_ERASEBKGND (rc in the client's coordinates, a main window's
// in the screen's) or MSG_NCPAINT (rc relative to the window).
void PaintProcOnOwner(HWND hwnd, UINT message, const Rect* rc);
// The notifications' numbers, taken back to the messages above when dispatched.
enum : UINT {
    kOwnerEraseRect = 184,
    kOwnerEraseAll = 185,
    kOwnerNcPaintRect = 186,
    kOwnerNcPaintAll = 187,
};

// ---- default window procedures (default_window_proc.cpp) ---------------
// Entry 0 main windows, 1 dialogs, 2 controls.
extern WNDPROC __mg_def_proc[3];
LRESULT DefaultMainWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets the auto-repeat window and the mouse hold when they are this window.
void ForgetMouseTargets(HWND hwnd);

// ---- the desktop (to be grown by the desktop thread and its procedure) ----
extern HWND __mg_hwnd_desktop;
LRESULT DesktopWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Starts "DesktopMain" and waits until its queue exists; 1 or 0.
int StartDesktopThread(void);
// Posts the quit message to the desktop, joins the thread and frees its queue.
void StopDesktopThread(void);

// ---- desktop z-order (desktop_zorder.cpp) ----------------------------------
// Runs on the desktop thread only, except the readers, which walk the lists
// without locks as other threads do.
extern BlockDataHeap g_ClipRectHeap;     // rectangles of the visible regions
extern BlockDataHeap g_InvalidRectHeap;  // rectangles of the invalid regions
// Empties the three lists and sets up the two rectangle heaps; 1 or 0.
int InitDesktopLists(void);
// After the system bitmaps: the main-window metrics read, no active or
// capture window, the screen rectangle and the desktop's region over all of
// it; 1, or 0 when the metrics cannot be read.
int InitDesktopState(void);
void TerminateDesktopLists(void);
// Requests 240, 241 and 260; each answers as the desktop request does.
LRESULT DesktopAddMainWindow(HWND hwnd, ZOrderNode* node);
LRESULT DesktopAddMirrorWindow(HWND hwnd, ZOrderNode* node);
LRESULT DesktopRemoveMainWindow(HWND hwnd);
// Requests 377 and 378: link a control at the end of its parent's child
// list, or unlink it; 0, or -1 when the parent or control is unusable.
LRESULT DesktopAddControl(HWND parent, HWND control);
LRESULT DesktopRemoveControl(HWND parent, HWND control);
// On the creating thread, with the desktop running: a top-level control
// made hidden is linked as a child, its clip set and its node counted in
// its list without asking the desktop; false when the parent is unusable.
bool AddHiddenTopLevelControl(HWND parent, HWND control);
// On the destroying thread: a top-level control whose node was never placed
// is unlinked and uncounted; false when it is not the parent's child.
bool RemoveUnplacedTopLevelControl(HWND parent, HWND control);
inline bool IsNodePlaced(const ZOrderNode* node) { return __atomic_load_n(&node->placed, __ATOMIC_ACQUIRE) != 0; }
// The child lists themselves. Any thread may link or unlink (the lists'
// writers are serialised); a control's own links are left as they were by
// the unlink, for a walker standing on it. false: not in the list.
void LinkChildControl(HWND parent, HWND control);
bool UnlinkChildControl(HWND parent, HWND control);
bool IsChildControlOf(HWND parent, HWND control);
// Number of nodes in the list of an output (TOPMOST_OUTPUT: the topmost
// list), hidden top-level controls whose nodes wait to be placed included.
#define TOPMOST_OUTPUT 0
int GetZOrderCount(int output);
// The first full-screen main window of the other output's list, else 0.
HWND GetOtherOutputTopWindow(int output);
// Calls fn for every main window of the lists (the desktop's readers' lock
// held, so fn must not ask the desktop); the count.
int ForEachListedMainWindow(void (*fn)(HWND, void*), void* arg);
// The screen rectangle of the current output, and the desktop's visible
// region (the screen minus every visible window of the current lists).
extern Rect g_rcScr;
extern WindowClipRecord g_DesktopClip;
extern HWND g_ActiveMainWin;  // active main window of the main output
extern HWND g_ActiveAuxWin;   // of the auxiliary output
// Written by the desktop thread only; any thread may read it (mg_GetCapture).
extern std::atomic<HWND> g_CaptureWin;
// The window rectangle / client rectangle in screen coordinates: the
// rectangle plus the client origins of every parent.
void GetWindowScreenRect(HWND hwnd, Rect* rc);
void GetClientScreenRect(HWND hwnd, Rect* rc);
void ScreenToWindowRect(HWND hwnd, Rect* rc);
void ScreenToClientRect(HWND hwnd, Rect* rc);
void ClientToScreenRect(HWND hwnd, Rect* rc);
// Cuts rc (screen coordinates) to the client areas of a control's ancestors.
void ClipRectToAncestors(HWND control, Rect* rc);
// The first visible window (topmost list, then the current list) holding
// the point; 0 when none.
HWND GetWindowAtPoint(int x, int y);
int IsInCurrentZOrder(HWND hwnd);
// The active window of the current output.
HWND GetActiveMainWindow(void);
// The desktop requests 240-269; the answer of each.
LRESULT HandleDesktopRequest(UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DesktopSetActive(HWND hwnd);
LRESULT DesktopShowWindow(HWND hwnd);
LRESULT DesktopHideWindow(HWND hwnd);
LRESULT DesktopRaiseWindow(HWND hwnd, int reason, LPARAM arg);
LRESULT DesktopMoveWindow(HWND hwnd, const Rect* rc);
// rc in the parent's client coordinates.
LRESULT DesktopMoveTopLevelControl(HWND control, const Rect* rc);
// The same for a hidden one, which stands in no visible region: called by
// the control's own thread, not the desktop's.
void MoveHiddenTopLevelControl(HWND control, const Rect* rc);
void RecomputeAllClips(void);

// ---- outputs, scrolling and refresh (gui_startup.cpp) --------------------
#include "outputs.h"

struct ScrollState {
    std::atomic<int> position;
    std::atomic<int> active;
    std::atomic<int> busy;
    std::atomic<int> started;
    std::atomic<HWND> target;  // HWND_INVALID when none
};
extern ScrollState g_ScrollState;
// The same state as the stepped scrolls of the scrolled windows name it.
inline ScrollState& g_SmoothScroll = g_ScrollState;
// The moved flag of g_ScrolledArea, as the paint hand-out names it.
inline std::atomic<int>& g_FastScrollPending = g_ScrolledArea.moved;
// 1 once a paint has been handed out since the last pixel move (set by
// PeekMessageEx, cleared by a scroll that moves pixels).
extern std::atomic<int> g_PaintHandedOut;
// Tells "ScrolledLoop" that g_ScrollState.active was set: idle, it sleeps
// until then rather than looking every step.
void WakeScrolledLoop(void);
// After a fast scroll: aligns the main output's dirty rectangle to the step
// and empties it (to be grown with the screen surface and the video layers).
void ResetDirtyRectAfterFastScroll(int align);

// The languages offered for a configured language code, and the code that
// start-up keeps: the configured one when it is offered, else 1.
uint64_t LanguageMaskFor(int code);
int OfferedLanguageCode(int code);

// Called by every tick that has work: resets the two pending refresh rectangles.
int HandleRefreshMsgs(void);
int SendRefreshMessage(HWND hwnd, int unused, uint32_t firstCorner, uint32_t secondCorner);

// ---- timers (timer.cpp) --------------------------------------------------------
// Whole 100 ms ticks since the process started (the tick count is 10 a
// tick); from the clock unless a source is set.
uint64_t TimerTicksNow(void);
// Tests drive time through a source of ticks; null restores the clock.
using TimerTickSource = uint64_t (*)(void);
void SetTimerTickSource(TimerTickSource source);
// The tick count at a tick: 10 a tick, back to 0 once above 10,000,000.
DWORD TickCountAt(uint64_t ticks);
// No tick has work.
constexpr uint64_t kNoTimerTick = ~uint64_t{0};
// Asks "TimerEntry" to wake the desktop (MSG_TIMER) at that tick, at once
// when it has passed, unless an earlier one is asked for already. After
// each such tick the desktop asks for its next one.
void ArmTimerTick(uint64_t tick);
// Tells "TimerEntry" that a timer was set or restarted.
void ReplanTimerSlots(void);
// The clip box's shows on their way: counted up by the edit before it asks
// the box to show and down by the box once it has shown, so that a press
// that finds the box hidden with none on the way need not wake its thread
// to hide it.
extern std::atomic<int> g_ClipBoxShowsOnTheWay;
// Whether the clip box is shown or about to be (any thread).
bool ClipBoxMayBeShown(HWND box);
// Whether the bubble tip is shown, wanted or about to be (any thread): when
// not, a hide would change nothing.
bool BubbleTipMayBeShown(HWND tip);
// Whether the caret of the desktop's blinking window is shown now (desktop
// thread, for the window it recorded: the caret's owner clears the record
// before the caret goes).
int IsBlinkingCaretShown(HWND hwnd);
// Records the window whose caret the desktop blinks (any thread; a window
// without a caret is ignored), or clears the record: the caret's owner
// clears it before the caret goes, and once either returns the desktop no
// longer reads a caret it recorded before.
void SetBlinkingCaretWindow(HWND hwnd);
void ClearBlinkingCaretWindow(void);
// Wakes the desktop for the work it asked a tick for.
void TimerTickStep(void);
// The step of every timer slot at tick now ("TimerEntry" runs it when a
// slot is due): every slot that is due expires (once, however late).
// Returns the next tick at which a slot is due, or kNoTimerTick.
uint64_t TimerSlotPass(uint64_t now);
// The window and id of slot i (0 and 0 when empty), for the queue's MSG_TIMER.
void GetTimerSlot(int slot, HWND* hwnd, int* id);
// Clears the pending bits in the queue of every slot whose window belongs to mainWindow.
void ClearTimerBitsOfMainWindow(MessageQueue* queue, HWND mainWindow);
// Windows' timers held (an input script taking a picture holds them, so
// that a hint's timer does not take the hint away before the picture):
// while held, an expired timer waits in its window's queue and no
// MSG_TIMER is taken; let go, each thread with one waiting is woken. The
// desktop's tick (the caret, the idle clocks) is not held. The timer
// thread's stop lets them go.
void HoldWindowTimers(bool hold);
bool WindowTimersHeld(void);
// "TimerEntry": starts the tick thread and waits for it; 1 or 0.
int StartTimerThread(void);
void StopTimerThread(void);
// Shut-down: frees every slot.
void TerminateTimers(void);
