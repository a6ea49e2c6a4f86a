// The desktop's input routing: mouse messages go to the capture window, the
// main window that got the press, or the main window under the pointer; keys
// go to the soft keyboard or the active main window. Also the requests about
// the capture, the hooks, the soft keyboard and the pop-up service windows,
// the refresh of a screen rectangle and closing all main windows.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "app_services.h"
#include "etc_file.h"
#include "gui.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "input_event.h"
#include "menu.h"
#include "mg_string.h"
#include "paint.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/video_layer_internal.h"

// Passes each mouse and key event down a chain of takers until one keeps it: a running drag frame
// first, then an open menu, then the capture for the mouse or the soft keyboard for keys, and last
// a main window or the desktop. DesktopMouseMessage and DesktopKeyMessage are the ways in, and
// DesktopRoutingRequest answers the requests that change the state they read. The press owner,
// hover window and button bits belong together and are reset together when the capture changes.
// ResetDesktopRouting has to run before the first event.
HWND g_MouseOwnerWin;
// Bit 1 stands for the left button and bit 2 for the right. With left held (1) a right press makes
// it 3; the left release then leaves 2, and the press owner is kept until the value is 0.
int g_MouseButtons;
HWND g_MouseHoverWin;
// Used up by the next left release, which sets it back to 0 and restores system cursor 0.
std::atomic<int> g_PressCursorFlag;
// Mouse routing stops only while both entries are non-zero; one alone blocks nothing.
int g_MouseBlocking[2];
// HWND_INVALID marks this slot as free, which RegisterSlot tests for; the soft keyboard's slot
// uses 0 instead.
HWND g_ThirdPopupWin = HWND_INVALID;
// The pop-up windows' own slots (toolkit/composite) are the desktop's registrations.
extern HWND g_ImeWindow;

namespace {

// data is handed back to fn as its first argument; a null fn means no hook is set.
struct Hook {
    uintptr_t data;
    MSGHOOK fn;
};
Hook g_KeyHook;
Hook g_MouseHook;
// held runs from an Alt press to the next release that clears it. escUsed notes that scan 1 closed
// a window during that time, so that the releases that follow are not delivered as menu keys.
struct {
    bool held;
    bool escUsed;
} g_AltKeyState;
std::atomic<QuitRequestHandler> g_QuitRequest;

// The capture is set from the thread that wants it, without a round trip
// to the desktop: the word changes at once, so that mg_GetCapture and the
// next mouse message routed see it, and the routing state a change resets
// (the press owner, the hover window, the buttons held) is reset by the
// desktop before it next reads that state. Every change of the word, and
// the reset it asks for, is made under g_CaptureLock, so that the desktop
// applies the resets in the order the changes were made.
std::mutex g_CaptureLock;
// Holds one pending reset, not a list: when the capture changes twice before the desktop looks,
// the later owner replaces the earlier one, which matches the word's final value.
struct {
    bool due;
    HWND owner;  // the captured window's main window, as it was when asked
} g_CaptureReset;  // guarded by g_CaptureLock

// Desktop thread, with g_CaptureLock held.
void ApplyCaptureReset() {
    if (!g_CaptureReset.due) return;
    g_CaptureReset.due = false;
    g_MouseHoverWin = 0;
    g_MouseOwnerWin = g_CaptureReset.owner;
    g_MouseButtons = 0;
}

// Desktop thread: the capture's word as the routing of a message reads it,
// any reset asked for before it applied first.
HWND SettledCapture() {
    // The reset and the read share one lock, so the word returned and the press owner just set
    // belong to the same change.
    std::lock_guard<std::mutex> lock(g_CaptureLock);
    ApplyCaptureReset();
    return g_CaptureWin.load();
}

// Desktop thread: drops the capture when it is still `held`.
void DropCaptureIfStill(HWND held) {
    std::lock_guard<std::mutex> lock(g_CaptureLock);
    ApplyCaptureReset();
    // The caller read `held` under a lock it has since let go, so another thread may have set a
    // new capture meanwhile. The exchange then fails and the new capture stays.
    HWND expected = held;
    g_CaptureWin.compare_exchange_strong(expected, 0);
}

std::atomic<uint8_t> g_ImeShown;  // read by the default procedures
uint8_t g_ImeForward;
// Needs static storage: its address is posted to the soft keyboard, which reads it after the
// request has returned.
uint8_t g_ImeInfo[64];  // the soft keyboard's target block, kept as given

struct TraceEntry {
    HWND hwnd;
    UINT message;
};
// A ring of the last 20 mouse messages the desktop was given; the 21st overwrites the first.
TraceEntry g_InputTrace[20];
unsigned g_InputTraceIndex;

// Answers 0 without a hook, which lets the event pass. The callers read the answer differently:
// mouse routing stops only at exactly 1, key delivery at any non-zero value.
int CallHook(const Hook& hook, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return hook.fn ? hook.fn(hook.data, hwnd, message, wParam, lParam) : 0;
}

bool Visible(HWND h) { return IsValidHandle(h) && (WinRecord(h)->style & STYLE_VISIBLE); }
// Does not check the handle, unlike Visible, so the caller must have done so.
bool Disabled(HWND h) { return WinRecord(h)->style & STYLE_DISABLED; }
bool IsMainWin(HWND h) { return IsValidHandle(h) && h != __mg_hwnd_desktop && WinRecord(h)->kind == TYPE_MAINWIN; }
// Accepts both empty values, 0 and HWND_INVALID, as not registered, and also rejects a window that
// has closed without giving up its slot.
bool Registered(HWND slot) { return slot != HWND_INVALID && slot != 0 && IsValidHandle(slot); }

void ShowDefaultCursorIfSet() {
    if (HCURSOR c = GetDefaultCursor()) SetCursorEx(c, FALSE);
}

// Also a tip still waiting for its timer: it would show after the click
// over whatever the click opened.
void HideBubbleTip() {
    if (Registered(g_BubbleTipWindow) && BubbleTipMayBeShown(g_BubbleTipWindow))
        mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
}

// Finds the first window the enumeration yields with the same list number and compares it with h.
// A window without a stacking node counts as first, so the caller does not try to raise it.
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

// The message number is shifted by MSG_RAWMOUSE_BASE, which tells these apart from the messages
// posted under their own number to a capture window. Posting keeps the desktop from waiting for
// the window's thread.
void PostRaw(HWND target, UINT n, WPARAM wParam, LPARAM lParam) {
    mg_PostMessage(target, MSG_RAWMOUSE_BASE + n, wParam, lParam);
}

// Settles the receiver in steps: the capture, then the hook, then the window that got the press,
// and only then the window under the pointer. Every case of the last switch returns by itself.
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
    // The exchange reads and clears the flag in one step, so one setting restores the cursor once.
    if (message == MSG_LBUTTONUP && g_PressCursorFlag.exchange(0)) SetCursorEx(GetSystemCursor(0), FALSE);

    // A captured message goes straight to its window: neither the hook, the hover window nor the
    // button bits are touched.
    if (const HWND capture = SettledCapture()) {
        if (!IsValidHandle(capture)) {
            // The captured window has closed. The capture is dropped and this same message goes on
            // to ordinary routing, while under a disabled main window it is dropped along with the
            // capture.
            DropCaptureIfStill(capture);
        } else {
            HWND main = WinRecord(capture)->mainWin;
            if (IsValidHandle(main) && Disabled(main)) {
                DropCaptureIfStill(capture);
                return;
            }
            mg_PostMessage(capture, message, wParam | 0x400, lParam);
            return;
        }
    }

    HWND at = GetWindowAtPoint(x, y);
    if (CallHook(g_MouseHook, at, message, wParam, lParam) == 1) return;
    // A hook that sends to another thread lets this thread serve that
    // thread's sends meanwhile: the window found may have closed since.
    if (at && !IsValidHandle(at)) return;
    // True when the point hits a control directly instead of a main window. Its main window then
    // gets the press but is neither raised nor activated by it.
    bool onDropDown = false;
    HWND target = at;
    if (at && WinRecord(at)->kind == TYPE_CONTROL) {
        target = WinRecord(at)->mainWin;
        onDropDown = true;
    }
    // Mouse messages outside this range have been offered to the capture and the hook and go no
    // further. The check also leaves only the double clicks for the switch's default case.
    if (message < MSG_LBUTTONDOWN || message > MSG_WHEELFORWARD) return;
    HWND desktop = __mg_hwnd_desktop;
    const int bit = (message == MSG_RBUTTONDOWN || message == MSG_RBUTTONUP || message == MSG_RBUTTONDBLCLK) ? 2 : 1;

    switch (message) {
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            // During a press the wheel follows the window that got the press, even when the
            // pointer has left it.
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
            // MSG_MOUSELEAVE serves both ways. When the pointer goes from A to B, A gets it with
            // wParam 0 and B as lParam, followed by a move with HT_OUT; B gets it with wParam 1
            // and A as lParam.
            if (target != g_MouseHoverWin) {
                // The window last under the pointer may have closed since the previous move, so
                // its handle is checked before anything is posted to it.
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
            // A second button pressed during a hold belongs to the same window, wherever the
            // pointer is, and changes neither the stacking nor the active window.
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                g_MouseButtons |= bit;
                return;
            }
            // A press on the free desktop leaves no main window active. No owner is recorded, so
            // the moves and the release that follow go by the pointer's position.
            if (!target) {
                DesktopSetActive(0);
                PostRaw(desktop, message, wParam, lParam);
                g_MouseOwnerWin = 0;
                g_MouseButtons = 0;
                return;
            }
            DesktopCloseAllMenus();
            if (!IsValidHandle(target)) return;  // closed by a menu's owner meanwhile
            if (Disabled(target)) {
                Ping();
                return;
            }
            if (!onDropDown) {
                const uint32_t ex = WinRecord(target)->exStyle;
                // Full-screen and host-redirected windows keep their place, and a window already
                // first in its list needs no raise.
                if (!(ex & (EXSTYLE_FULLSCREEN | EXSTYLE_HOSTREDIRECT)) && !FirstInItsList(target))
                    DesktopRaiseWindow(target, 1, lParam);
                // The active window is compared before and after, so the notice goes out only when
                // this press really made the target active: not when it was active already, nor
                // when another window stayed active.
                HWND before = GetActiveMainWindow();
                DesktopSetActive(target);
                if (GetActiveMainWindow() != before && GetActiveMainWindow() == target)
                    mg_SendNotifyMessage(target, MSG_ACTIVATECHILD, 0, 0);
            }
            PostRaw(target, message, wParam, lParam);
            // From here until the last button is up, moves, wheel and clicks go to this window, so
            // a drag that leaves it is still followed.
            g_MouseOwnerWin = target;
            g_MouseButtons = bit;
            return;
        case MSG_LBUTTONUP:
        case MSG_RBUTTONUP:
            // A release whose button was never recorded as pressed is dropped while the other one
            // is held: with bits 1 a right release ends here. With no button recorded it goes on.
            if ((g_MouseButtons == 1 && message == MSG_RBUTTONUP) || (g_MouseButtons == 2 && message == MSG_LBUTTONUP))
                return;
            if (g_MouseOwnerWin) {
                PostRaw(g_MouseOwnerWin, message, wParam, lParam);
                g_MouseButtons &= ~bit;
                if (!g_MouseButtons) g_MouseOwnerWin = 0;
                return;
            }
            if (!target) {
                // Without a press owner, a release over a window is not given to that window: a
                // left one is dropped and a right one goes to the active main window, unless that
                // is full-screen.
                PostRaw(desktop, message, wParam, lParam);
            } else if (message == MSG_RBUTTONUP) {
                HWND active = g_ActiveMainWin;
                if (IsMainWin(active) && !(WinRecord(active)->exStyle & EXSTYLE_FULLSCREEN))
                    mg_PostMessage(active, MSG_RBUTTONUP, wParam | 0x400, lParam);
            }
            return;
        // Handled like a press, but without closing menus, raising or activating.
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

// Picks one receiver: the soft keyboard while it is shown, else the active main window, else
// nobody but the hook. A non-zero answer from the hook keeps the key from the window.
void DeliverKey(UINT message, WPARAM scan, LPARAM state) {
    HWND active = GetActiveMainWindow();
    if (g_ImeWindow && g_ImeShown) {
        // A shown keyboard gets keys only while some main window is active; otherwise the key is
        // dropped.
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
    // No window is active, so the hook is the only one told and its answer has no effect.
    CallHook(g_KeyHook, __mg_hwnd_desktop, message, scan, state);
}

// Turns Alt combinations into menu key messages. Alt down, key down, key up gives nothing for Alt,
// then MSG_MENUKEYDOWN and MSG_MENUKEYUP with the key's scan. Keys without Alt go to DeliverKey
// unchanged.
void RouteKeyMessage(UINT message, WPARAM scan, LPARAM state) {
    if (message == MSG_KEYDOWN) {
        if (Registered(g_BubbleTipWindow) && BubbleTipMayBeShown(g_BubbleTipWindow))
            mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
        if (Registered(g_ClipBoxWindow) && ClipBoxMayBeShown(g_ClipBoxWindow))
            mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
        // With Alt and Ctrl both held, every key press stops here, whichever key it is; only scan
        // 14 has an effect.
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
            // Alt, scan 1 down, scan 1 up, Alt up: the press posts MSG_CLOSE, and both releases
            // are swallowed. Without this the closing window, or the next active one, would also
            // get MSG_MENUKEYUP.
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
        // held is left set here, so that the Alt release still finds escUsed and clears it.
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
    // lists[0] takes the topmost windows and lists[1] those of the current output, which gives the
    // promised order whatever order the enumeration has. The output is read once, so a switch
    // halfway cannot mix two outputs.
    struct Collect {
        int current;
        std::vector<HWND> lists[2];
    } c{g_CurOutput.load(), {}};
    ForEachListedMainWindow(
        [](HWND w, void* arg) {
            auto* col = static_cast<Collect*>(arg);
            ZOrderNode* node = WinRecord(w)->zorderNode;
            // A window without a stacking node is in neither list and is passed over.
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
    // Each parameter packs two unsigned 16-bit values, the first in the low half: wParam
    // 0x0014000A means left 10 and top 20, and lParam holds right and bottom the same way.
    Rect rc{static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
            static_cast<int>(lParam & 0xFFFF), static_cast<int>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF)};
    DesktopCloseAllMenus();
    // A rectangle without width or height, such as all zeros, asks for the whole screen.
    const bool whole = rc.top == rc.bottom || rc.left == rc.right;
    RepaintScreenRect(whole ? nullptr : &rc);
}

}  // namespace

// Erases the desktop first and then has the windows redraw. Each window's frame is painted through
// its owner, while its client area is only marked invalid.
void RepaintScreenRect(const Rect* area) {
    const bool whole = !area;
    const Rect rc = area ? *area : Rect{0, 0, 0, 0};
    // The address of the local rc may be passed because this is a direct call that has finished
    // with it on return.
    DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, whole ? 0 : reinterpret_cast<LPARAM>(&rc));
    ForEachCurrentWindow([&](HWND w) {
        // Also checks the handle again: painting an earlier window may have given this one time to
        // close since the list was collected.
        if (!Visible(w)) return;
        if (whole) {
            PaintProcOnOwner(w, MSG_NCPAINT, nullptr);  // drawn by the window's thread
            mg_InvalidateRect(w, nullptr, TRUE);
            return;
        }
        // For a window at (100,50)-(300,250) and an area (0,0)-(150,100), the shared part is
        // (100,50)-(150,100). Relative to the window that is (0,0)-(50,50), as the frame painting
        // takes it; the invalidation needs the same part in client coordinates.
        Rect win = WinRecord(w)->rcWindow;
        Rect part;
        if (!mg_IntersectRect(&part, &win, &rc)) return;
        Rect winRel = part;
        ShiftRect(&winRel, -win.left, -win.top);
        PaintProcOnOwner(w, MSG_NCPAINT, &winRel);
        Rect clientRel = part;
        ScreenToClientRect(w, &clientRel);
        mg_InvalidateRect(w, &clientRel, TRUE);
    });
}

namespace {

// Returns how many windows were asked, not how many closed. The registered pop-up service windows
// are only told to hide but count too; full-screen windows in the current output's list are left
// alone and not counted.
int CloseAllMainWindows() {
    int count = 0;
    const int cur = g_CurOutput.load();
    // The live video of the output goes with its windows.
    ClearVideoLayerSet(cur);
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
    DesktopCloseAllMenus();
    return count;
}

LRESULT RegisterSlot(HWND* slot, HWND w) {
    // A slot in use is not taken over: its window must unregister first.
    if (!IsMainWin(w) || *slot != HWND_INVALID) return -1;
    *slot = w;
    return 0;
}

LRESULT UnregisterSlot(HWND* slot, HWND w) {
    // The second test matters when the slot is free: HWND_INVALID would equal its content and pass
    // for a successful removal.
    if (*slot != w || w == HWND_INVALID) return -1;
    *slot = HWND_INVALID;
    return 0;
}

// Items 1 and 2 are kept by the desktop itself. The others up to 32, except 5, are passed to the
// keyboard window, and the desktop waits for its answer. -17 means no keyboard is registered, -13
// an item out of range.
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
    // Item 0 asks whether a keyboard is registered, so its absence is the answer 0 and not an
    // error.
    if (!g_ImeWindow) return item == 0 ? 0 : -17;
    switch (item) {
        case 0: return 1;
        case 1: return g_ImeShown.load();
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
// A show is sent to the keyboard only after the flag is set, and every
// change of the flag away from a show sends a close: with the flag clear,
// the last of them the keyboard was sent is a close, and another finds it
// closed already.
bool DesktopImeHiddenAlready(void) {
    // Answers false while no desktop runs or no keyboard is registered, since a clear flag then
    // says nothing about a close having been sent.
    return g_DesktopQueue.load(std::memory_order_acquire) && g_ImeWindow && g_ImeShown.load() == 0;
}

void DesktopMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    g_InputTrace[g_InputTraceIndex++ % 20] = {__mg_hwnd_desktop, message};
    // Signed 16-bit halves.
    const int x = static_cast<int16_t>(lParam & 0xFFFF);
    // Positions left of or above the screen stay negative: a high half of 0xFFFE gives y = -2, not
    // 65534.
    const int y = static_cast<int16_t>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF);
    // A running drag frame takes every mouse message, so menus, capture and hooks see none of them
    // until it ends.
    if (TrackDragFrame(x, y, message)) return;
    if (g_LangSwitchState) return;
    // Open popup menus see every mouse event first.
    if (g_MenuChain &&
        PopupMenuTrackProc(g_MenuChain, message, static_cast<WPARAM>(static_cast<intptr_t>(x)), y) == 0) {
        // The menu took the event. The hook is still told, so that it sees activity during menus,
        // but its answer is not used.
        CallHook(g_MouseHook, __mg_hwnd_desktop, message, wParam, lParam);
        return;
    }
    RouteMouseMessage(message, x, y, wParam, lParam);
}

void DesktopKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_LangSwitchState) return;
    // The flag is cleared before routing goes on, so DeliverKey no longer picks the keyboard and
    // this same key can reach the active window.
    if (wParam == 156 && g_ImeWindow && g_ImeShown) {
        g_ImeShown = 0;
        mg_SendNotifyMessage(g_ImeWindow, MSG_IME_CLOSE, 0, 0);
    }
    if (Registered(g_ClipBoxWindow) && Visible(g_ClipBoxWindow))
        mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
    // The release of this key is always dropped, and its press goes on only when the current
    // output's mode is 2.
    if (wParam == 157) {
        if (message == MSG_KEYUP) return;
        if (message == MSG_KEYDOWN && gui_app_services().gui_output_mode_get(g_CurOutput.load()) != 2) return;
    }
    // Characters go straight to the active main window, past the drag frame, the menus, the Alt
    // handling and the hook.
    if (message == MSG_KEYCHAR) {
        if (HWND active = GetActiveMainWindow()) mg_PostMessage(active, message, wParam, lParam);
        return;
    }
    if (TrackDragFrame(0, 0, message)) return;  // any key ends a running frame
    // Tested after the drag frame, so this key can still end one although it is not routed.
    if (wParam == 120 && (message == MSG_KEYDOWN || message == MSG_KEYUP)) return;
    if (g_MenuChain && PopupMenuTrackProc(g_MenuChain, message, wParam, lParam) == 0) {
        CallHook(g_KeyHook, __mg_hwnd_desktop, message, wParam, lParam);
        return;
    }
    RouteKeyMessage(message, wParam, lParam);
}

// May be called from any thread; returns the previous capture. A call with 0 releases the capture,
// and its reset then leaves no press owner.
HWND RequestCapture(HWND hwnd) {
    const HWND owner =
        (hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandle(hwnd)) ? WinRecord(hwnd)->mainWin : 0;
    std::lock_guard<std::mutex> lock(g_CaptureLock);
    // The word and its reset change under one lock, so the desktop cannot route by the new capture
    // with the old press state.
    const HWND old = g_CaptureWin.exchange(hwnd);
    g_CaptureReset = {true, owner};
    return old;
}

LRESULT DesktopSetCapture(HWND hwnd) {
    const HWND old = RequestCapture(hwnd);
    // The lock was let go in between, so another thread may have asked again; the reset applied is
    // then the later one, in step with the word.
    std::lock_guard<std::mutex> lock(g_CaptureLock);
    ApplyCaptureReset();
    return static_cast<LRESULT>(old);
}

void DesktopDropCapture(HWND hwnd, bool anyOfItsMainWindow) {
    std::lock_guard<std::mutex> lock(g_CaptureLock);
    ApplyCaptureReset();
    const HWND c = g_CaptureWin.load();
    if (!c) return;
    // With anyOfItsMainWindow set, hwnd is a main window, and a capture held by any of its
    // controls is dropped too.
    if (c == hwnd || (anyOfItsMainWindow && IsValidHandle(c) && WinRecord(c)->mainWin == hwnd)) g_CaptureWin = 0;
}

void DesktopForgetMouseTarget(HWND hwnd) {
    // Comes first, because applying a pending reset can write hwnd into g_MouseOwnerWin, which is
    // cleared below.
    DesktopDropCapture(hwnd, false);
    g_MouseHoverWin = 0;
    if (g_MouseOwnerWin == hwnd) g_MouseOwnerWin = 0;
    g_MouseButtons = 0;
    if (IsValidHandle(hwnd)) WinRecord(hwnd)->hoverChild = 0;
}

// Called ahead of DesktopWinProc's own switch. The answer counts only when *handled stays true;
// the default case clears it, and the caller goes on with the message itself.
LRESULT DesktopRoutingRequest(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    HWND w = static_cast<HWND>(wParam);
    switch (message) {
        case MSG_DESKTOP_SET_CAPTURE:
            return DesktopSetCapture(w);
        case MSG_DESKTOP_REFRESH_RECT:
            RefreshScreenRect(wParam, lParam);
            return 0;
        case MSG_DESKTOP_BEGIN_DRAGFRAME:
        // This is also the upper end of the range DesktopWinProc passes to HandleDesktopRequest;
        // answered here first, it does not get that far.
        case MSG_DESKTOP_CANCEL_DRAGFRAME:
            return DesktopDragFrameRequest(message, wParam, lParam);
        case MSG_DESKTOP_CLOSE_ALL:
            return CloseAllMainWindows();
        case MSG_DESKTOP_SET_KEYHOOK: {
            // Only the old function is returned, not its data, so a caller that wants to put the
            // old hook back has to know the data itself.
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
            // The new keyboard is closed first, which agrees with a clear shown flag, and then
            // told which main window is active.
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
            // Exactly 64 bytes are copied, so the caller's block must be at least that long. With
            // a null pointer the kept block is unchanged and is still forwarded.
            if (lParam) std::memcpy(g_ImeInfo, reinterpret_cast<const void*>(lParam), sizeof g_ImeInfo);
            if (g_ImeForward) mg_PostMessage(g_ImeWindow, MSG_DESKTOP_SET_IME_INFO, 0, reinterpret_cast<LPARAM>(g_ImeInfo));
            return 0;
        case MSG_DESKTOP_GET_IME_INFO:
            if (!g_ImeWindow) return -17;
            if (lParam) std::memcpy(reinterpret_cast<void*>(lParam), g_ImeInfo, sizeof g_ImeInfo);
            return 0;
        case MSG_DESKTOP_REGISTER_TIPWIN: return RegisterSlot(&g_BubbleTipWindow, w);
        case MSG_DESKTOP_UNREGISTER_TIPWIN: return UnregisterSlot(&g_BubbleTipWindow, w);
        case MSG_DESKTOP_REGISTER_THIRDWIN: return RegisterSlot(&g_ThirdPopupWin, w);
        case MSG_DESKTOP_UNREGISTER_THIRDWIN: return UnregisterSlot(&g_ThirdPopupWin, w);
        case MSG_DESKTOP_REGISTER_CLIPBOX: return RegisterSlot(&g_ClipBoxWindow, w);
        case MSG_DESKTOP_UNREGISTER_CLIPBOX: return UnregisterSlot(&g_ClipBoxWindow, w);
        default:
            *handled = false;
            return 0;
    }
}

// Called by DesktopMain before the desktop handles its first message, so that a desktop started
// again inherits nothing from the last one. It also clears the hooks, so they have to be set after
// it.
void ResetDesktopRouting(void) {
    {
        std::lock_guard<std::mutex> lock(g_CaptureLock);
        g_CaptureReset = {};
    }
    g_MouseOwnerWin = g_MouseHoverWin = 0;
    g_MouseButtons = 0;
    g_PressCursorFlag = 0;
    g_MouseBlocking[0] = g_MouseBlocking[1] = 0;
    g_KeyHook = {};
    g_MouseHook = {};
    g_AltKeyState = {};
    g_ImeWindow = 0;
    g_ImeShown = 0;
    g_ImeForward = 0;
    g_BubbleTipWindow = g_ClipBoxWindow = g_ThirdPopupWin = HWND_INVALID;
}

// ---- the drag frame ----------------------------------------------------------
// While a frame is up the desktop holds the clip mutex of every window of the
// topmost and current lists, so nothing draws under it. The move it ends in is
// posted only after every mutex is released: the window's owner moves the
// window, which needs those mutexes.

namespace {

// lastX and lastY hold the pointer at the last step, so each move is applied as a difference.
// locked keeps the clip records in the order they were locked.
struct DragFrame {
    HWND hwnd;  // 0 none, HWND_INVALID cancelled
    Rect frame;
    int code;
    int lastX, lastY;
    std::vector<WindowClipRecord*> locked;
} g_DragFrame;

// A dotted outline drawn with XOR: drawn twice, it is gone.
void DrawDragFrame() {
    const Rect& r = g_DragFrame.frame;
    HDC hdc = HDC_SCREEN;
    SetPenColor(hdc, WinElementColors[WEC_WEC_FRAME_WIN_HILITE]);
    // right and bottom lie just outside the frame, hence the minus one: a frame from 0 to 100 has
    // its last line at 99.
    FocusRect(hdc, r.left, r.top, r.right - 1, r.bottom - 1);
}

// Must run on the desktop thread, which took the mutexes. They are released in reverse order, and
// the list is emptied so that the next frame cannot unlock them again.
void UnlockAllClips() {
    for (auto it = g_DragFrame.locked.rbegin(); it != g_DragFrame.locked.rend(); ++it)
        pthread_mutex_unlock(&(*it)->lock);
    g_DragFrame.locked.clear();
    SelectClipRect(HDC_SCREEN, &g_rcScr);
    SetCursorEx(GetSystemCursor(0), TRUE);
}

// Matches MoveEdges: edges that move along the same axis share a cursor, and so do opposite
// corners, such as 39 (left and top) and 42 (right and bottom).
int CursorForCode(int code) {
    switch (code) {
        case HT_CAPTION: return 4;
        case 35: case 36: return 8;
        case 37: case 38: return 7;
        case 39: case 42: return 5;
        case 40: case 41: return 6;
        default: return 0;
    }
}

LRESULT BeginDragFrame(HWND hwnd, const DragFrameStart* start) {
    // A cancelled frame still counts as running, since HWND_INVALID is not 0: a new one is refused
    // until its outline has been wiped.
    if (!start || !IsMainWin(hwnd) || !Visible(hwnd) || g_DragFrame.hwnd) return -1;
    // Called for its effect: a capture reset still pending would otherwise be applied later and
    // bring back a press owner.
    SettledCapture();
    // The release that ends the drag is taken by TrackDragFrame and never reaches
    // RouteMouseMessage, so the press is forgotten now.
    g_MouseOwnerWin = g_MouseHoverWin = 0;
    g_MouseButtons = 0;
    ForEachCurrentWindow([](HWND w) {
        if (!Visible(w) || !WinRecord(w)->clipRecord) return;
        // Waits for a window that is drawing to finish. The outline goes up only after every lock
        // is held, since drawing under it would spoil the XOR that removes it.
        pthread_mutex_lock(&WinRecord(w)->clipRecord->lock);
        g_DragFrame.locked.push_back(WinRecord(w)->clipRecord);
    });
    g_DragFrame.hwnd = hwnd;
    g_DragFrame.frame = WinRecord(hwnd)->rcWindow;
    g_DragFrame.code = start->code;
    g_DragFrame.lastX = start->x;
    g_DragFrame.lastY = start->y;
    SetCursorEx(GetSystemCursor(CursorForCode(start->code)), TRUE);
    DrawDragFrame();
    return 0;
}

LRESULT CancelDragFrame(HWND hwnd) {
    if (!g_DragFrame.hwnd || g_DragFrame.hwnd == HWND_INVALID || hwnd != g_DragFrame.hwnd || !Visible(hwnd)) return -1;
    g_DragFrame.hwnd = HWND_INVALID;  // the frame stays drawn until the next other input
    UnlockAllClips();
    return 0;
}

// Dragging the caption shifts the whole frame; the other codes move one edge or two. Code 42 with
// a step of (10,-5) turns (0,0)-(100,80) into (0,0)-(110,75).
void MoveEdges(int dx, int dy) {
    Rect& r = g_DragFrame.frame;
    switch (g_DragFrame.code) {
        case HT_CAPTION: ShiftRect(&r, dx, dy); break;
        case 35: r.top += dy; break;
        case 36: r.bottom += dy; break;
        case 37: r.left += dx; break;
        case 38: r.right += dx; break;
        case 39: r.left += dx; r.top += dy; break;
        case 40: r.right += dx; r.top += dy; break;
        case 41: r.left += dx; r.bottom += dy; break;
        case 42: r.right += dx; r.bottom += dy; break;
        default: break;
    }
}

}  // namespace

// Returns true when a frame was up and took the input. A move redraws the frame; any other mouse
// or key message ends it.
bool TrackDragFrame(int x, int y, UINT message) {
    if (!g_DragFrame.hwnd) return false;
    if (message == MSG_MOUSEMOVE) {
        // The old outline must be drawn again before the edges change, since only the same
        // rectangle wipes it.
        DrawDragFrame();
        MoveEdges(x - g_DragFrame.lastX, y - g_DragFrame.lastY);
        DrawDragFrame();
        g_DragFrame.lastX = x;
        g_DragFrame.lastY = y;
        return true;
    }
    DrawDragFrame();
    // Window and frame are copied out, and the record is freed before the move is posted.
    const HWND hwnd = g_DragFrame.hwnd;
    const Rect r = g_DragFrame.frame;
    g_DragFrame.hwnd = 0;
    if (hwnd == HWND_INVALID) return true;  // cancelled: its locks are gone already
    UnlockAllClips();
    // The new position travels as two packed corners: left and top in wParam, right and bottom in
    // lParam.
    mg_PostMessage(hwnd, MSG_MOVEWINDOW, static_cast<WPARAM>(PackedPoint(r.left, r.top)),
                   PackedPoint(r.right, r.bottom));
    return true;
}

LRESULT DesktopDragFrameRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = static_cast<HWND>(wParam);
    if (message == MSG_DESKTOP_BEGIN_DRAGFRAME) return BeginDragFrame(hwnd, reinterpret_cast<const DragFrameStart*>(lParam));
    return CancelDragFrame(hwnd);
}
