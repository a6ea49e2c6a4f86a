// Focus children, activation and capture requests, and the soft keyboard's
// target.
#include <cstring>

#include "toolkit/window/focus_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/startup_steps.h"
#include "window_attributes.h"

std::atomic<uint32_t> g_InputBusy{0};
uint32_t g_ImeTargetWords[2];
uint32_t g_ImeKeepTarget;
uint32_t g_ImeKeepWord;

namespace {

bool Usable(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandle(hwnd); }

// One level: c becomes its parent's focus child. -1 for a main window.
HWND FocusOneLevel(HWND c) {
    if (!Usable(c) || WinRecord(c)->kind != TYPE_CONTROL) return HWND_INVALID;
    HWND p = WinRecord(c)->parent;
    if (!p || !IsValidHandle(p)) return HWND_INVALID;
    HWND old = WinRecord(p)->focusChild;
    if (old != c) {
        if (old && IsValidHandle(old)) mg_SendNotifyMessage(old, MSG_KILLFOCUS, c, 0);
        WinRecord(p)->focusChild = c;
        mg_SendNotifyMessage(c, MSG_SETFOCUS, old, 0);
    }
    return WinRecord(p)->focusChild;
}

bool IsDesktopThread() { return g_DesktopThread.load() && pthread_equal(g_DesktopThreadId, pthread_self()); }

LRESULT AskDesktop(UINT message, WPARAM wParam, LPARAM lParam) {
    return mg_SendMessage(__mg_hwnd_desktop, message, wParam, lParam);
}

}  // namespace

HWND SetFocusChild(HWND hwnd) {
    HWND result = FocusOneLevel(hwnd);
    if (result == HWND_INVALID) return HWND_INVALID;
    for (HWND p = WinRecord(hwnd)->parent; FocusOneLevel(p) != HWND_INVALID; p = WinRecord(p)->parent) {
    }
    return result;
}

HWND SetFocusChildInParent(HWND hwnd) { return FocusOneLevel(hwnd); }

HWND GetFocusChild(HWND hwnd) {
    if (!Usable(hwnd)) return HWND_INVALID;
    return WinRecord(hwnd)->focusChild;
}

HWND SetNullFocus(HWND hwnd) {
    if (!Usable(hwnd)) return HWND_INVALID;
    HWND old = WinRecord(hwnd)->focusChild;
    if (old && IsValidHandle(old)) mg_SendNotifyMessage(old, MSG_KILLFOCUS, 0, 0);
    WinRecord(hwnd)->focusChild = 0;
    return old;
}

HWND mg_SetActiveWindow(HWND hwnd) {
    if (!Usable(hwnd) || WinRecord(hwnd)->kind != TYPE_MAINWIN) return HWND_INVALID;
    return static_cast<HWND>(AskDesktop(MSG_DESKTOP_SET_ACTIVE, hwnd, 0));
}

HWND mg_GetActiveWindow(void) { return static_cast<HWND>(AskDesktop(MSG_DESKTOP_GET_ACTIVE, 0, 0)); }

// Every press of a button sets the capture and its release drops it: set
// here, not by a round trip to the desktop (desktop_routing.cpp says how the
// desktop catches up). With no desktop running, nothing changes and the
// answer is the one a request gets then.
HWND mg_SetCapture(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) hwnd = 0;
    if (hwnd == HWND_INVALID || (hwnd && !IsValidHandle(hwnd))) return 0;
    if (!g_DesktopQueue.load(std::memory_order_acquire)) return static_cast<HWND>(static_cast<LRESULT>(-1));
    if (IsDesktopThread()) return static_cast<HWND>(DesktopSetCapture(hwnd));
    return RequestCapture(hwnd);
}

void mg_ReleaseCapture(void) { mg_SetCapture(0); }

// Read where the desktop keeps it: buttons and sliders ask on every mouse
// message, and a request to the desktop thread was a round trip each time.
// With no desktop running, the answer is the one a request gets then.
HWND mg_GetCapture(void) {
    if (!g_DesktopQueue.load(std::memory_order_acquire)) return static_cast<HWND>(static_cast<LRESULT>(-1));
    return g_CaptureWin.load(std::memory_order_acquire);
}

// ---- the soft keyboard ---------------------------------------------------------

int RegisterIMEWindow(HWND hwnd) { return static_cast<int>(AskDesktop(MSG_DESKTOP_REGISTER_IMEWIN, hwnd, 0)); }
int UnregisterIMEWindow(HWND hwnd) {
    return static_cast<int>(AskDesktop(MSG_DESKTOP_UNREGISTER_IMEWIN, hwnd, 0));
}
int GetIMEStatus(int item) { return static_cast<int>(AskDesktop(MSG_DESKTOP_IME_STATUS, static_cast<WPARAM>(item), 0)); }
int SetIMEStatus(int item, int value) {
    // Every press on a main window asks for the keyboard to be hidden: while
    // it is hidden, that is answered here rather than by a round trip.
    if (item == 1 && value == 0 && DesktopImeHiddenAlready()) return 0;
    return static_cast<int>(AskDesktop(MSG_DESKTOP_SET_IME_STATUS, static_cast<WPARAM>(item), value));
}

// The desktop keeps a larger block than the record; it always gets a whole
// block so that it never reads past the caller's record.
namespace {
union ImeBlock {
    ImeTargetInfo info;
    uint8_t bytes[64];
};
}  // namespace

int SetIMETargetInfo(const ImeTargetInfo* info) {
    if (!info) return -1;
    ImeBlock block{};
    block.info = *info;
    return static_cast<int>(AskDesktop(MSG_DESKTOP_SET_IME_INFO, 0, reinterpret_cast<LPARAM>(&block)));
}

int GetIMETargetInfo(ImeTargetInfo* info) {
    if (!info) return -1;
    ImeBlock block{};
    int r = static_cast<int>(AskDesktop(MSG_DESKTOP_GET_IME_INFO, 0, reinterpret_cast<LPARAM>(&block)));
    if (r == 0) *info = block.info;
    return r;
}

int SetIMEPos(const Point* pt) {
    if (!pt) return -1;
    ImeTargetInfo info{};
    info.x = pt->x;
    info.y = pt->y;
    return SetIMETargetInfo(&info);
}

int GetIMEPos(Point* pt) {
    if (!pt) return -1;
    ImeTargetInfo info{};
    int r = GetIMETargetInfo(&info);
    if (r == 0) {
        pt->x = info.x;
        pt->y = info.y;
    }
    return r;
}

void ResetImeTargetState(void) {
    g_InputBusy = 0;
    std::memset(g_ImeTargetWords, 0, sizeof g_ImeTargetWords);
}

void HideImeWindow(void) {
    HWND ime = g_ImeWindow;
    if (ime && IsValidHandle(ime) && mg_IsWindowVisible(ime)) mg_SendNotifyMessage(ime, MSG_IME_CLOSE, 0, 0);
    ResetImeTargetState();
}

void HideImeWindowKeepTarget(void) {
    HideImeWindow();
    g_InputBusy = 1;
    g_ImeKeepTarget = 1;
    g_ImeKeepWord = 0;
}

void SoftKeyboardTargetingIn(HWND control, HWND field, int open) {
    HWND ime = g_ImeWindow;
    if (!ime || !control || !IsValidHandle(control)) return;
    HWND main = WinRecord(control)->mainWin;
    if (!main || !IsValidHandle(main) || main == ime || (WinRecord(main)->exStyle & EXSTYLE_NOACTIVATE)) return;
    const LRESULT want = WinRecord(control)->proc ? CallProcOnOwner(control, MSG_WANTIME, 0, 0) : -1;
    if (open && (want == 1 || want == 3)) {
        mg_SendMessage(ime, MSG_IME_CLOSE, 0, 0);
        ResetImeTargetState();
        HWND r = field && IsValidHandle(field) ? field : control;
        ImeTargetInfo info{};
        info.kind = static_cast<int32_t>(want);
        GetClientScreenRect(r, &info.rcTarget);
        SetIMETargetInfo(&info);
        mg_SendMessage(ime, MSG_IME_OPEN, control, 0);
        SetIMEStatus(1, 1);
    } else {
        SetIMEStatus(1, 0);
    }
}

void SoftKeyboardTargeting(HWND hwnd, int open) { SoftKeyboardTargetingIn(hwnd, 0, open); }
