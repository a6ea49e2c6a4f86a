// The desktop window and its thread "DesktopMain".
//
// To be grown: the desktop procedure serves the timer tick, the requests
// about main windows and the stacking (desktop_zorder.cpp), the
// control-class requests and the broadcast; input routing, erasing the
// desktop (223), capture, menus, drag frames and the idle time-out join it
// here.
#include <strings.h>

#include <cerrno>
#include <mutex>

#include "caret.h"
#include "control_class.h"
#include "gui.h"
#include "menu.h"
#include "paint.h"
#include "system_texts.h"
#include "toolkit/window/desktop_background.h"
#include "toolkit/window/idle_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"

namespace {

// The blinking caret: its window, the period copied from its caret, the
// milliseconds since the last blink and the tick up to which they are
// counted. The caret's owner sets and clears the window itself rather than
// asking the desktop, which would cost a round trip each time an edit gets
// the focus: all of it is guarded by g_CaretBlinkLock, which the desktop
// holds while it reads the recorded window's caret, so that a caret is
// freed only after the desktop has let go of it.
std::mutex g_CaretBlinkLock;
struct {
    HWND hwnd;
    uint32_t blinkTime;
    uint32_t elapsed;
    uint64_t counted;
} g_CaretWindow;

// 100 ms for every tick since the last count.
void CountCaretTicks(uint64_t now) {
    if (now <= g_CaretWindow.counted) return;
    const uint64_t ms = (now - g_CaretWindow.counted) * 100 + g_CaretWindow.elapsed;
    g_CaretWindow.elapsed = ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
    g_CaretWindow.counted = now;
}

// Ticks until a blink period has passed (at least one).
uint64_t BlinkTicks(uint32_t ms) { return ms <= 100 ? 1 : (ms + 99) / 100; }

// The next tick at which the caret has something to do; *blink: its window,
// when a blink is due now. g_CaretBlinkLock held.
uint64_t CaretTickLocked(uint64_t now, HWND* blink) {
    CountCaretTicks(now);
    HWND h = g_CaretWindow.hwnd;
    if (!h || !IsValidHandle(h)) return kNoTimerTick;
    // A list view draws its own caret, which never blinks.
    const ControlClassInfo* cls = WinRecord(h)->kind == TYPE_CONTROL ? WinRecord(h)->controlClass : nullptr;
    if (cls && strcasecmp(cls->name, "listview") == 0) return kNoTimerTick;
    // A hidden caret ignores a blink: the blinks go on being counted, and a
    // caret that is shown asks for the next tick.
    if (!IsBlinkingCaretShown(h)) {
        const uint32_t period = static_cast<uint32_t>(BlinkTicks(g_CaretWindow.blinkTime) * 100);
        if (g_CaretWindow.elapsed >= g_CaretWindow.blinkTime)
            g_CaretWindow.elapsed = (g_CaretWindow.elapsed - g_CaretWindow.blinkTime) % period;
        return kNoTimerTick;
    }
    // A caret of a window that is not active blinks once it is: looked at
    // again a period later.
    if (WinRecord(h)->mainWin != GetActiveMainWindow()) return now + BlinkTicks(g_CaretWindow.blinkTime);
    if (g_CaretWindow.elapsed < g_CaretWindow.blinkTime)
        return now + BlinkTicks(g_CaretWindow.blinkTime - g_CaretWindow.elapsed);
    *blink = h;
    g_CaretWindow.elapsed = 0;
    return now + BlinkTicks(g_CaretWindow.blinkTime);
}

// After the timer slots of a tick. The blink is posted with the lock let go:
// a post takes the registry's and a queue's locks.
uint64_t CaretTick(uint64_t now) {
    HWND blink = 0;
    uint64_t next;
    {
        std::lock_guard<std::mutex> lock(g_CaretBlinkLock);
        next = CaretTickLocked(now, &blink);
    }
    if (blink) mg_PostMessage(blink, MSG_CARETBLINK, 0, 0);
    return next;
}

MainWindowRecord* DesktopRecord() {
    static MainWindowRecord desktop = [] {
        MainWindowRecord rec{};
        rec.marker = WINDOW_MARKER;
        rec.kind = TYPE_ROOTWIN;
        // Never freed: the desktop lives as long as the program, and no
        // setter takes the desktop.
        rec.caption = const_cast<char*>("THE DESKTOP WINDOW");
        rec.proc = DesktopWinProc;
        rec.invalidRgn.lock = PTHREAD_MUTEX_INITIALIZER;
        rec.visibleRgn.lock = PTHREAD_MUTEX_INITIALIZER;
        rec.videoLayer = -1;
        return rec;
    }();
    static const bool linked = (desktop.mainWin = reinterpret_cast<HWND>(&desktop), true);
    (void)linked;
    return &desktop;
}

pthread_t g_DesktopMainThread;
bool g_DesktopRunning;

struct DesktopStart {
    sem_t started;
    bool ok;
};

// The desktop's record made the desktop thread's window, with the thread's
// queue; the thread is known as the desktop's from here on.
void InitDesktopWindow(GuiThreadRecord* record) {
    MainWindowRecord* desktop = DesktopRecord();
    desktop->queue = record->queue;
    desktop->ownerThread = pthread_self();
    desktop->threadRecord = record;
    g_DesktopThreadId = pthread_self();
    g_DesktopQueue = record->queue;
    g_DesktopThread = record;
}

void* DesktopMain(void* arg) {
    auto* start = static_cast<DesktopStart*>(arg);
    GuiThreadRecord* record = CreateGuiThreadRecord();
    if (!record) {
        start->ok = false;
        sem_post(&start->started);
        return nullptr;
    }
    InitDesktopWindow(record);
    ResetDesktopRouting();
    {
        std::lock_guard<std::mutex> lock(g_CaretBlinkLock);
        g_CaretWindow.hwnd = 0;
        g_CaretWindow.counted = TimerTicksNow();
    }
    // The desktop's first message comes before anyone can send it one; its
    // first erase waits in the queue.
    DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_CREATE, 0, 0);
    mg_PostMessage(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, 0);
    start->ok = true;
    sem_post(&start->started);

    // The desktop watches every key and mouse event for the idle clocks.
    DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_SET_MOUSEHOOK, reinterpret_cast<WPARAM>(__mg_hwnd_desktop),
                   reinterpret_cast<LPARAM>(DesktopInputHook));
    DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_SET_KEYHOOK, reinterpret_cast<WPARAM>(__mg_hwnd_desktop),
                   reinterpret_cast<LPARAM>(DesktopInputHook));
    IdleStart();

    MessageRecord msg;
    while (mg_GetMessage(&msg, __mg_hwnd_desktop)) {
        IdleLoopPass();
        mg_DispatchMessage(&msg);
    }
    // Shut-down ends the loop without the close request: what the desktop
    // made at creation goes with it all the same.
    DesktopRelease();
    return nullptr;
}

}  // namespace

void SetBlinkingCaretWindow(HWND hwnd) {
    // Before the desktop runs nothing is recorded: it starts with no caret.
    if (!g_DesktopQueue.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(g_CaretBlinkLock);
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop || !WinRecord(hwnd)->caret) return;
    g_CaretWindow.hwnd = hwnd;
    g_CaretWindow.blinkTime = WinRecord(hwnd)->caret->blinkTime;
    ArmTimerTick(TimerTicksNow() + 1);  // the next tick works out the blink
}

void ClearBlinkingCaretWindow(void) {
    std::lock_guard<std::mutex> lock(g_CaretBlinkLock);
    g_CaretWindow.hwnd = 0;
}

HWND __mg_hwnd_desktop = reinterpret_cast<HWND>(DesktopRecord());
int32_t g_power_key_down;

void SetPowerKeyDownFlag(int flag) { g_power_key_down = flag; }

namespace {

void PostBroadcast(HWND hwnd, void* arg) {
    const auto* msg = static_cast<const MessageRecord*>(arg);
    mg_PostMessage(hwnd, msg->message, msg->wParam, msg->lParam);
}

// Every output's list once: the topmost, the main and the auxiliary; the
// number of posts, -1 without a record.
LRESULT BroadcastToMainWindows(const MessageRecord* msg) {
    return msg ? ForEachListedMainWindow(PostBroadcast, const_cast<MessageRecord*>(msg)) : -1;
}

HWND HwndParam(WPARAM wParam) { return static_cast<HWND>(wParam); }

// Other threads read the table pointer: it is written only when it changes.
void UseEnglishSysText() {
    if (local_SysText != SysText) local_SysText = SysText;
}
HWND HwndParam(LPARAM lParam) { return static_cast<HWND>(lParam); }

}  // namespace

LRESULT DesktopWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= MSG_FIRSTMOUSEMSG && message <= MSG_LASTMOUSEMSG) {
        DesktopMouseMessage(message, wParam, lParam);
        return 0;
    }
    if (message >= MSG_FIRSTKEYMSG && message <= MSG_LASTKEYMSG) {
        DesktopKeyMessage(message, wParam, lParam);
        return 0;
    }
    bool handled = false;
    LRESULT answer = DesktopRoutingRequest(message, wParam, lParam, &handled);
    if (handled) return answer;
    switch (message) {
        case MSG_DESKTOP_REDRAW_TOP: {
            HWND top = GetTopFullScreenWindow(g_CurOutput.load());
            if (top != __mg_hwnd_desktop) mg_InvalidateRect(top, nullptr, TRUE);
            return 0;
        }
        case MSG_DESKTOP_CREATE:
            UseEnglishSysText();
            DesktopCreate();
            return 0;
        case MSG_DESKTOP_CLOSE:
            // Only with no main window left on the screen shown.
            if (GetZOrderCount(TOPMOST_OUTPUT) != 0 || GetZOrderCount(g_CurOutput.load()) != 0) return 0;
            DesktopRelease();
            mg_PostQuitMessage(__mg_hwnd_desktop);
            return 1;
        case MSG_DESKTOP_RESET_SYSTEXT:
            if (wParam) UseEnglishSysText();
            DesktopWinProc(hwnd, MSG_DESKTOP_ERASE, 0, 0);
            return 0;
        case MSG_DESKTOP_ERASE:
            DesktopErase(reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_INPUTEVENT:
            if (g_MenuChain) PopupMenuTrackProc(g_MenuChain, MSG_AUTOREPEAT, 0, 0);
            BroadcastMessage(MSG_AUTOREPEAT, wParam, 0);
            return 0;
        case MSG_DESKTOP_OPEN_POPUPMENU:
            return DesktopOpenPopupMenu(reinterpret_cast<TrackMenuRecord*>(lParam));
        case MSG_DESKTOP_CLOSEMENU:
            return DesktopEndPopupMenu(reinterpret_cast<TrackMenuRecord*>(lParam));
        case MSG_DESKTOP_ENDTRACKMENU:
            DesktopCloseAllMenus();
            return 0;
        case MSG_TIMER:
            // The tick the desktop asked for (the timers are stepped by
            // "TimerEntry"); ticks that came while it was busy are one.
            ArmTimerTick(CaretTick(TimerTicksNow()));
            return 0;
        case MSG_DESKTOP_SET_CARETWIN:
            SetBlinkingCaretWindow(HwndParam(wParam));
            return 0;
        case MSG_DESKTOP_CLEAR_CARETWIN:
            ClearBlinkingCaretWindow();
            return 0;
        case MSG_DESKTOP_ADD_CONTROL:
            return DesktopAddControl(HwndParam(wParam), HwndParam(lParam));
        case MSG_DESKTOP_REMOVE_CONTROL:
            return DesktopRemoveControl(HwndParam(wParam), HwndParam(lParam));
        case MSG_DESKTOP_REGISTER_CLASS:
            return AddNewControlClass(reinterpret_cast<const WindowClassInfo*>(lParam));
        case MSG_DESKTOP_UNREGISTER_CLASS:
            return DeleteControlClass(reinterpret_cast<const char*>(lParam));
        case MSG_DESKTOP_GET_CONTROL_CLASS:
            return reinterpret_cast<LRESULT>(GetControlClassInfo(reinterpret_cast<const char*>(lParam)));
        case MSG_DESKTOP_CLASS_INFO:
            return ControlClassDataOp(reinterpret_cast<WindowClassInfo*>(lParam), static_cast<int>(wParam));
        case MSG_DESKTOP_BROADCAST:
            return BroadcastToMainWindows(reinterpret_cast<const MessageRecord*>(lParam));
        default:
            // The requests about main windows and the stacking.
            if (message >= MSG_DESKTOP_ADD_MAINWIN && message <= MSG_DESKTOP_CANCEL_DRAGFRAME) {
                // Popup menus close before the stacking changes under them.
                switch (message) {
                    case MSG_DESKTOP_ADD_MAINWIN: case MSG_DESKTOP_REMOVE_MAINWIN: case MSG_DESKTOP_RAISE:
                    case MSG_DESKTOP_SHOW_MAINWIN: case MSG_DESKTOP_HIDE_MAINWIN:
                        DesktopCloseAllMenus();
                        break;
                    default:
                        break;
                }
                return HandleDesktopRequest(message, wParam, lParam);
            }
            return 0;
    }
}

int StartDesktopThread(void) {
    if (g_DesktopRunning) return 1;
    DesktopStart start{};
    sem_init(&start.started, 0, 0);
    if (pthread_create(&g_DesktopMainThread, nullptr, DesktopMain, &start) != 0) {
        sem_destroy(&start.started);
        return 0;
    }
    pthread_setname_np(g_DesktopMainThread, "DesktopMain");
    while (sem_wait(&start.started) != 0 && errno == EINTR) {
    }
    sem_destroy(&start.started);
    if (!start.ok) {
        pthread_join(g_DesktopMainThread, nullptr);
        return 0;
    }
    g_DesktopRunning = true;
    return 1;
}

void StopDesktopThread(void) {
    if (!g_DesktopRunning) return;
    mg_PostQuitMessage(__mg_hwnd_desktop);
    pthread_join(g_DesktopMainThread, nullptr);
    GuiThreadRecord* record = g_DesktopThread.exchange(nullptr);
    g_DesktopQueue = nullptr;
    // Senders still waiting on the desktop are released with a failure, and
    // later sends to it fail at once.
    FreeGuiThreadRecord(record);
    g_DesktopRunning = false;
}
