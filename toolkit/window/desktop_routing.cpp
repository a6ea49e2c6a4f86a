// The desktop's input routing: mouse messages go to the capture window, the
// main window that got the press, or the main window under the pointer; keys
// go to the soft keyboard or the active main window. Also the requests about
// the capture, the hooks, the soft keyboard and the pop-up service windows,
// the refresh of a screen rectangle and closing all main windows.
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/frame/output_context.h"
#include "etc_file.h"
#include "gui.h"
#include "cursor.h"
#include "input_event.h"
#include "mg_string.h"
#include "paint.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"

HWND g_MouseOwnerWin;
int g_MouseButtons;
HWND g_MouseHoverWin;
std::atomic<int> g_PressCursorFlag;
int g_MouseBlocking[2];
HWND g_ThirdPopupWin = HWND_INVALID;
// The pop-up windows' own slots (toolkit/dialogs) are the desktop's registrations.
extern HWND g_ImeWindow;

namespace {

struct Hook {
    uintptr_t data;
    MSGHOOK fn;
};
Hook g_KeyHook;
Hook g_MouseHook;
struct {
    bool held;
    bool escUsed;
} g_AltKeyState;
std::atomic<QuitRequestHandler> g_QuitRequest;

uint8_t g_ImeShown;
uint8_t g_ImeForward;
uint8_t g_ImeInfo[64];  // the soft keyboard's target block, kept as given

struct TraceEntry {
    HWND hwnd;
    UINT message;
};
TraceEntry g_InputTrace[20];
unsigned g_InputTraceIndex;

int CallHook(const Hook& hook, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return hook.fn ? hook.fn(hook.data, hwnd, message, wParam, lParam) : 0;
}

bool Visible(HWND h) { return IsValidHandle(h) && (WinRecord(h)->style & STYLE_VISIBLE); }
bool Disabled(HWND h) { return WinRecord(h)->style & STYLE_DISABLED; }
bool IsMainWin(HWND h) { return IsValidHandle(h) && h != __mg_hwnd_desktop && WinRecord(h)->kind == TYPE_MAINWIN; }
bool Registered(HWND slot) { return slot != HWND_INVALID && slot != 0 && IsValidHandle(slot); }

void ShowDefaultCursorIfSet() {
    if (HCURSOR c = GetDefaultCursor()) SetCursorEx(c, FALSE);
}

void HideBubbleTip() {
    if (Registered(g_BubbleTipWindow) && Visible(g_BubbleTipWindow))
        mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
}

bool FirstInItsList(HWND h) {
    ZOrderNode* node = WinRecord(h)->zorderNode;
    if (!node) return true;
    struct Finder {
        int list;
        HWND first;
    } find{node->list, 0};
    ForEachListedMainWindow(
        [](HWND w, void* arg) {
            auto* f = static_cast<Finder*>(arg);
            ZOrderNode* n = WinRecord(w)->zorderNode;
            if (!f->first && n && n->list == f->list) f->first = w;
        },
        &find);
    return find.first == h;
}

void PostRaw(HWND target, UINT n, WPARAM wParam, LPARAM lParam) {
    mg_PostMessage(target, MSG_RAWMOUSE_BASE + n, wParam, lParam);
}

void RouteMouseMessage(UINT message, int x, int y, WPARAM wParam, LPARAM lParam) {
    if (g_MouseBlocking[0] && g_MouseBlocking[1]) return;
    switch (message) {
        case MSG_LBUTTONDOWN: case MSG_LBUTTONUP: case MSG_RBUTTONDOWN: case MSG_RBUTTONUP:
        case MSG_WHEELBACK: case MSG_WHEELFORWARD:
            HideBubbleTip();
            break;
        default:
            break;
    }
    if (message == MSG_LBUTTONUP && g_PressCursorFlag.exchange(0)) SetCursorEx(GetSystemCursor(0), FALSE);

    if (g_CaptureWin) {
        if (!IsValidHandle(g_CaptureWin)) {
            g_CaptureWin = 0;
        } else {
            HWND main = WinRecord(g_CaptureWin)->mainWin;
            if (IsValidHandle(main) && Disabled(main)) {
                g_CaptureWin = 0;
                return;
            }
            mg_PostMessage(g_CaptureWin, message, wParam | 0x400, lParam);
            return;
        }
    }

    HWND at = GetWindowAtPoint(x, y);
    if (CallHook(g_MouseHook, at, message, wParam, lParam) == 1) return;
    bool onDropDown = false;
    HWND target = at;
    if (at && WinRecord(at)->kind == TYPE_CONTROL) {
        target = WinRecord(at)->mainWin;
        onDropDown = true;
    }
    if (message < MSG_LBUTTONDOWN || message > MSG_WHEELFORWARD) return;
    HWND desktop = __mg_hwnd_desktop;
    const int bit = (message == MSG_RBUTTONDOWN || message == MSG_RBUTTONUP || message == MSG_RBUTTONDBLCLK) ? 2 : 1;

    switch (message) {
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
            } else if (target) {
                g_MouseHoverWin = target;
                if (Disabled(target)) {
                    ShowDefaultCursorIfSet();
                    Ping();
                } else {
                    PostRaw(target, message, wParam, lParam);
                }
            } else {
                PostRaw(desktop, message, wParam, lParam);
            }
            return;
        case MSG_MOUSEMOVE:
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                return;
            }
            if (target != g_MouseHoverWin) {
                if (g_MouseHoverWin && IsValidHandle(g_MouseHoverWin)) {
                    mg_PostMessage(g_MouseHoverWin, MSG_MOUSELEAVE, 0, static_cast<LPARAM>(target));
                    mg_PostMessage(g_MouseHoverWin, MSG_NCMOUSEMOVE, HT_OUT, lParam);
                }
                if (target)
                    mg_PostMessage(target, MSG_MOUSELEAVE, 1, static_cast<LPARAM>(g_MouseHoverWin));
                else
                    SetCursorEx(GetSystemCursor(0), FALSE);
                g_MouseHoverWin = target;
            }
            if (!target)
                PostRaw(desktop, message, wParam, lParam);
            else if (Disabled(target))
                ShowDefaultCursorIfSet();
            else
                PostRaw(target, message, wParam, lParam);
            return;
        case MSG_LBUTTONDOWN:
        case MSG_RBUTTONDOWN:
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                g_MouseButtons |= bit;
                return;
            }
            if (!target) {
                DesktopSetActive(0);
                PostRaw(desktop, message, wParam, lParam);
                g_MouseOwnerWin = 0;
                g_MouseButtons = 0;
                return;
            }
            if (Disabled(target)) {
                Ping();
                return;
            }
            if (!onDropDown) {
                const uint32_t ex = WinRecord(target)->exStyle;
                if (!(ex & (EXSTYLE_FULLSCREEN | EXSTYLE_HOSTREDIRECT)) && !FirstInItsList(target))
                    DesktopRaiseWindow(target, 1, lParam);
                HWND before = GetActiveMainWindow();
                DesktopSetActive(target);
                if (GetActiveMainWindow() != before && GetActiveMainWindow() == target)
                    mg_SendNotifyMessage(target, MSG_ACTIVATECHILD, 0, 0);
            }
            PostRaw(target, message, wParam, lParam);
            g_MouseOwnerWin = target;
            g_MouseButtons = bit;
            return;
        case MSG_LBUTTONUP:
        case MSG_RBUTTONUP:
            if ((g_MouseButtons == 1 && message == MSG_RBUTTONUP) || (g_MouseButtons == 2 && message == MSG_LBUTTONUP))
                return;
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                g_MouseButtons &= ~bit;
                if (!g_MouseButtons) g_MouseOwnerWin = 0;
                return;
            }
            if (!target) {
                PostRaw(desktop, message, wParam, lParam);
            } else if (message == MSG_RBUTTONUP) {
                HWND active = g_ActiveMainWin;
                if (IsMainWin(active) && !(WinRecord(active)->exStyle & EXSTYLE_FULLSCREEN))
                    mg_PostMessage(active, MSG_RBUTTONUP, wParam | 0x400, lParam);
            }
            return;
        default:  // double clicks
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                g_MouseButtons |= bit;
                return;
            }
            if (!target) {
                PostRaw(desktop, message, wParam, lParam);
                g_MouseOwnerWin = 0;
                g_MouseButtons = 0;
                return;
            }
            if (Disabled(target)) {
                Ping();
                return;
            }
            PostRaw(target, message, wParam, lParam);
            g_MouseOwnerWin = target;
            g_MouseButtons = bit;
            return;
    }
}

bool IsAltKey(WPARAM scan) { return scan == SCANCODE_LEFTALT || scan == SCANCODE_RIGHTALT; }

void DeliverKey(UINT message, WPARAM scan, LPARAM state) {
    HWND active = GetActiveMainWindow();
    if (g_ImeWindow && g_ImeShown) {
        if (!active) return;
        if (!CallHook(g_KeyHook, g_ImeWindow, message, scan, state)) mg_PostMessage(g_ImeWindow, message, scan, state);
        return;
    }
    if (active && IsValidHandle(active)) {
        if (CallHook(g_KeyHook, active, message, scan, state)) return;
        if (Disabled(active))
            Ping();
        else
            mg_PostMessage(active, message, scan, state);
        return;
    }
    CallHook(g_KeyHook, __mg_hwnd_desktop, message, scan, state);
}

void RouteKeyMessage(UINT message, WPARAM scan, LPARAM state) {
    if (message == MSG_KEYDOWN) {
        if (Registered(g_BubbleTipWindow)) mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
        if (Registered(g_ClipBoxWindow)) mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
        if ((state & (KS_LEFTALT | KS_RIGHTALT)) && (state & (KS_LEFTCTRL | KS_RIGHTCTRL))) {
            if (scan == 14) {
                // Only the application may take the GUI down: this thread is
                // one of those TerminateGUI joins.
                if (QuitRequestHandler quit = g_QuitRequest.load())
                    quit();
                else
                    std::fprintf(stderr, "Ctrl+Alt+Backspace: no quit handler installed\n");
            }
            return;
        }
    }
    if (IsAltKey(scan)) {
        if (message == MSG_KEYDOWN) {
            g_AltKeyState.held = true;
            return;
        }
        if (message == MSG_KEYUP) {
            g_AltKeyState.held = false;
            if (g_AltKeyState.escUsed) {
                g_AltKeyState.escUsed = false;
                return;
            }
            DeliverKey(MSG_MENUKEYUP, scan, state);
            return;
        }
    }
    if (g_AltKeyState.held) {
        if (message == MSG_KEYDOWN) {
            if (scan == 15) return;
            if (scan == 1) {
                g_AltKeyState.escUsed = true;
                if (HWND active = GetActiveMainWindow()) mg_PostMessage(active, MSG_CLOSE, 0, 0);
                return;
            }
            DeliverKey(MSG_MENUKEYDOWN, scan, state);
            return;
        }
        if (g_AltKeyState.escUsed) return;
        g_AltKeyState.held = false;
        DeliverKey(MSG_MENUKEYUP, scan, state);
        return;
    }
    DeliverKey(message, scan, state);
}

// Calls fn for every main window of the topmost list and then the current
// output's list; collected first, since fn may ask windows to do things.
template <class Fn>
void ForEachCurrentWindow(Fn fn) {
    struct Collect {
        int current;
        std::vector<HWND> lists[2];
    } c{g_CurOutput.load(), {}};
    ForEachListedMainWindow(
        [](HWND w, void* arg) {
            auto* col = static_cast<Collect*>(arg);
            ZOrderNode* node = WinRecord(w)->zorderNode;
            if (!node) return;
            if (node->list == TOPMOST_OUTPUT)
                col->lists[0].push_back(w);
            else if (node->list == col->current)
                col->lists[1].push_back(w);
        },
        &c);
    for (auto& list : c.lists)
        for (HWND w : list) fn(w);
}

void RefreshScreenRect(WPARAM wParam, LPARAM lParam) {
    Rect rc{static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
            static_cast<int>(lParam & 0xFFFF), static_cast<int>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF)};
    const bool whole = rc.top == rc.bottom || rc.left == rc.right;
    DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, whole ? 0 : reinterpret_cast<LPARAM>(&rc));
    ForEachCurrentWindow([&](HWND w) {
        if (!Visible(w)) return;
        if (whole) {
            InvokeWindowProc(w, MSG_NCPAINT, 0, 0);
            mg_InvalidateRect(w, nullptr, TRUE);
            return;
        }
        Rect win = WinRecord(w)->rcWindow;
        Rect part;
        if (!mg_IntersectRect(&part, &win, &rc)) return;
        Rect winRel = part;
        ShiftRect(&winRel, -win.left, -win.top);
        InvokeWindowProc(w, MSG_NCPAINT, 0, reinterpret_cast<LPARAM>(&winRel));
        Rect clientRel = part;
        ScreenToClientRect(w, &clientRel);
        mg_InvalidateRect(w, &clientRel, TRUE);
    });
}

int CloseAllMainWindows() {
    int count = 0;
    const int cur = g_CurOutput.load();
    ForEachCurrentWindow([&](HWND w) {
        if (WinRecord(w)->kind != TYPE_MAINWIN) return;
        ZOrderNode* node = WinRecord(w)->zorderNode;
        if (node && node->list == TOPMOST_OUTPUT) {
            if (w == g_ImeWindow)
                mg_SendNotifyMessage(w, MSG_IME_CLOSE, 0, 0);
            else if (w == g_BubbleTipWindow)
                mg_SendNotifyMessage(w, MSG_BUBBLETIP_HIDE, 0, 0);
            else if (w == g_ThirdPopupWin)
                mg_SendNotifyMessage(w, 409, 0, 0);
            else if (w == g_ClipBoxWindow)
                mg_SendNotifyMessage(w, MSG_CLIPBOX_HIDE, 0, 0);
            else
                mg_PostMessage(w, MSG_CLOSE, 0, 10);
            count++;
        } else if (node && node->list == cur && !(WinRecord(w)->exStyle & EXSTYLE_FULLSCREEN)) {
            mg_SendNotifyMessage(w, MSG_CLOSE, 0, 10);
            count++;
        }
    });
    return count;
}

LRESULT RegisterSlot(HWND* slot, HWND w) {
    if (!IsMainWin(w) || *slot != HWND_INVALID) return -1;
    *slot = w;
    return 0;
}

LRESULT UnregisterSlot(HWND* slot, HWND w) {
    if (*slot != w || w == HWND_INVALID) return -1;
    *slot = HWND_INVALID;
    return 0;
}

LRESULT SetImeStatus(int item, LPARAM value) {
    if (!g_ImeWindow) return -17;
    switch (item) {
        case 0: return 0;
        case 1:
            g_ImeShown = static_cast<uint8_t>(value);
            mg_SendNotifyMessage(g_ImeWindow, value == 1 ? 339 : MSG_IME_CLOSE, 0, 0);
            return 0;
        case 2:
            g_ImeForward = static_cast<uint8_t>(value);
            return 0;
        default:
            if (item == 5 || item > 32 || item < 0) return -13;
            return mg_SendMessage(g_ImeWindow, MSG_DESKTOP_SET_IME_STATUS, static_cast<WPARAM>(item), value);
    }
}

LRESULT GetImeStatus(int item) {
    if (!g_ImeWindow) return item == 0 ? 0 : -17;
    switch (item) {
        case 0: return 1;
        case 1: return g_ImeShown;
        case 2: return g_ImeForward;
        default:
            if (item == 5 || item > 32 || item < 0) return -13;
            return mg_SendMessage(g_ImeWindow, MSG_DESKTOP_IME_STATUS, static_cast<WPARAM>(item), 0);
    }
}

}  // namespace

void SetQuitRequestHandler(QuitRequestHandler handler) { g_QuitRequest.store(handler); }

HWND DesktopImeWindow(void) { return g_ImeWindow; }
bool DesktopImeShown(void) { return g_ImeWindow && g_ImeShown; }

void DesktopMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    g_InputTrace[g_InputTraceIndex++ % 20] = {__mg_hwnd_desktop, message};
    if (g_LangSwitchState) return;
    // Signed 16-bit halves.
    const int x = static_cast<int16_t>(lParam & 0xFFFF);
    const int y = static_cast<int16_t>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF);
    RouteMouseMessage(message, x, y, wParam, lParam);
}

void DesktopKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_LangSwitchState) return;
    if (wParam == 156 && g_ImeWindow && g_ImeShown) {
        g_ImeShown = 0;
        mg_SendNotifyMessage(g_ImeWindow, MSG_IME_CLOSE, 0, 0);
    }
    if (Registered(g_ClipBoxWindow) && Visible(g_ClipBoxWindow))
        mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
    if (wParam == 157) {
        if (message == MSG_KEYUP) return;
        if (message == MSG_KEYDOWN && gui_output_mode_get(g_CurOutput.load()) != 2) return;
    }
    if (message == MSG_KEYCHAR) {
        if (HWND active = GetActiveMainWindow()) mg_PostMessage(active, message, wParam, lParam);
        return;
    }
    if (wParam == 120 && (message == MSG_KEYDOWN || message == MSG_KEYUP)) return;
    RouteKeyMessage(message, wParam, lParam);
}

LRESULT DesktopSetCapture(HWND hwnd) {
    HWND old = g_CaptureWin;
    g_MouseHoverWin = 0;
    g_MouseOwnerWin = (hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandle(hwnd))
                          ? WinRecord(hwnd)->mainWin
                          : 0;
    g_MouseButtons = 0;
    g_CaptureWin = hwnd;
    return static_cast<LRESULT>(old);
}

void DesktopForgetMouseTarget(HWND hwnd) {
    g_MouseHoverWin = 0;
    if (g_MouseOwnerWin == hwnd) g_MouseOwnerWin = 0;
    g_MouseButtons = 0;
    if (g_CaptureWin == hwnd) g_CaptureWin = 0;
    if (IsValidHandle(hwnd)) WinRecord(hwnd)->hoverChild = 0;
}

LRESULT DesktopRoutingRequest(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    HWND w = static_cast<HWND>(wParam);
    switch (message) {
        case MSG_DESKTOP_SET_CAPTURE:
            return DesktopSetCapture(w);
        case MSG_DESKTOP_REFRESH_RECT:
            RefreshScreenRect(wParam, lParam);
            return 0;
        case MSG_DESKTOP_CLOSE_ALL:
            return CloseAllMainWindows();
        case MSG_DESKTOP_SET_KEYHOOK: {
            MSGHOOK old = g_KeyHook.fn;
            g_KeyHook = {static_cast<uintptr_t>(wParam), reinterpret_cast<MSGHOOK>(lParam)};
            return reinterpret_cast<LRESULT>(old);
        }
        case MSG_DESKTOP_SET_MOUSEHOOK: {
            MSGHOOK old = g_MouseHook.fn;
            g_MouseHook = {static_cast<uintptr_t>(wParam), reinterpret_cast<MSGHOOK>(lParam)};
            return reinterpret_cast<LRESULT>(old);
        }
        case MSG_DESKTOP_REGISTER_IMEWIN:
            if (g_ImeWindow) return -15;
            if (!IsMainWin(w)) return -1;
            g_ImeWindow = w;
            mg_SendNotifyMessage(w, MSG_IME_CLOSE, 0, 0);
            mg_SendNotifyMessage(w, MSG_IME_OPEN, static_cast<WPARAM>(GetActiveMainWindow()), 0);
            return 0;
        case MSG_DESKTOP_UNREGISTER_IMEWIN:
            if (!g_ImeWindow || w != g_ImeWindow) return -16;
            g_ImeWindow = 0;
            g_ImeShown = 0;
            return 0;
        case MSG_DESKTOP_SET_IME_STATUS:
            return SetImeStatus(static_cast<int>(wParam), lParam);
        case MSG_DESKTOP_IME_STATUS:
            return GetImeStatus(static_cast<int>(wParam));
        case MSG_DESKTOP_SET_IME_INFO:
            if (!g_ImeWindow) return -17;
            if (lParam) std::memcpy(g_ImeInfo, reinterpret_cast<const void*>(lParam), sizeof g_ImeInfo);
            if (g_ImeForward) mg_PostMessage(g_ImeWindow, MSG_DESKTOP_SET_IME_INFO, 0, reinterpret_cast<LPARAM>(g_ImeInfo));
            return 0;
        case MSG_DESKTOP_GET_IME_INFO:
            if (!g_ImeWindow) return -17;
            if (lParam) std::memcpy(reinterpret_cast<void*>(lParam), g_ImeInfo, sizeof g_ImeInfo);
            return 0;
        case MSG_DESKTOP_REGISTER_BUBBLETIP: return RegisterSlot(&g_BubbleTipWindow, w);
        case MSG_DESKTOP_UNREGISTER_BUBBLETIP: return UnregisterSlot(&g_BubbleTipWindow, w);
        case MSG_DESKTOP_REGISTER_THIRDWIN: return RegisterSlot(&g_ThirdPopupWin, w);
        case MSG_DESKTOP_UNREGISTER_THIRDWIN: return UnregisterSlot(&g_ThirdPopupWin, w);
        case MSG_DESKTOP_REGISTER_CLIPBOX: return RegisterSlot(&g_ClipBoxWindow, w);
        case MSG_DESKTOP_UNREGISTER_CLIPBOX: return UnregisterSlot(&g_ClipBoxWindow, w);
        default:
            *handled = false;
            return 0;
    }
}

void ResetDesktopRouting(void) {
    g_MouseOwnerWin = g_MouseHoverWin = 0;
    g_MouseButtons = 0;
    g_PressCursorFlag = 0;
    g_MouseBlocking[0] = g_MouseBlocking[1] = 0;
    g_KeyHook = {};
    g_MouseHook = {};
    g_AltKeyState = {};
    g_ImeWindow = 0;
    g_ImeShown = g_ImeForward = 0;
    g_BubbleTipWindow = g_ClipBoxWindow = g_ThirdPopupWin = HWND_INVALID;
}
