// The default procedures of main windows and controls, and the table of
// default procedures that every window procedure ends with. Raw mouse input
// from the desktop becomes client and non-client messages here, client
// mouse input goes on to the control under the pointer (or the held
// control), and keys go to the focus child.
#include <atomic>
#include <cstring>

#include "app_services.h"
#include "bubble_tip.h"
#include "caret.h"
#include "cursor.h"
#include "effect_window.h"
#include "gui.h"
#include "heap.h"
#include "menu.h"
#include "mg_string.h"
#include "paint.h"
#include "toolkit/window/focus_internal.h"
#include "toolkit/window/window_frame_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/startup_steps.h"
#include "video_layer.h"
#include "window_show_move.h"

LRESULT DefaultDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

WNDPROC __mg_def_proc[3] = {DefaultMainWinProc, DefaultDialogProc, DefaultControlProc};

namespace {

// Process-wide: GUI threads set them through their own windows; the desktop
// and "EventLoop" read the windows, hence atomics.
struct AutoRepeat {
    std::atomic<HWND> hwnd{0};
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
} g_AutoRepeat;
// The held control and its part, and the last non-client press: the pointer
// is one for all GUI threads, whose windows a press and its release may reach.
std::atomic<HWND> g_HeldControl{0};
std::atomic<int> g_HeldCode{0};
std::atomic<HWND> g_HeldMainWin{0};
std::atomic<int> g_NcPressCode{0};

inline LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
inline int PointX(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
inline int PointY(LPARAM p) { return static_cast<int16_t>((static_cast<uintptr_t>(p) >> 16) & 0xFFFF); }

bool Visible(HWND h) { return WinRecord(h)->style & STYLE_VISIBLE; }
bool Disabled(HWND h) { return WinRecord(h)->style & STYLE_DISABLED; }

// Answered by the control's own thread (a look from another is sent there).
LRESULT AskHitTest(HWND child, int x, int y) {
    if (!WinRecord(child)->proc) return -1;
    return CallProcOnOwner(child, MSG_HITTEST, static_cast<WPARAM>(x), y);
}

// The point in the control's own client coordinates (p in its parent's).
LPARAM ControlPoint(HWND control, int x, int y) {
    const Rect& rc = WinRecord(control)->rcClient;
    return PackPoint(x - rc.left, y - rc.top);
}

// The main window's client origin.
void ClientOrigin(HWND hwnd, int* x, int* y) {
    Rect rc{0, 0, 0, 0};
    ClientToScreenRect(hwnd, &rc);
    *x = rc.left;
    *y = rc.top;
}

void RawMouse(HWND hwnd, UINT n, WPARAM wParam, LPARAM lParam) {
    if (n < 1 || n > 9) return;
    const int sx = PointX(lParam), sy = PointY(lParam);
    int ox, oy;
    ClientOrigin(hwnd, &ox, &oy);
    const int cx = sx - ox, cy = sy - oy;
    int code = 0;
    HWND child = FindChildAt(hwnd, cx, cy, &code);
    if (child)
        code = HT_CLIENT;
    else {
        WNDPROC proc = WinRecord(hwnd)->proc;
        code = proc ? static_cast<int>(proc(hwnd, MSG_HITTEST, static_cast<WPARAM>(sx), sy)) : -1;
    }
    const LPARAM client = PackPoint(cx, cy);
    switch (n) {
        case MSG_LBUTTONDBLCLK:
        case MSG_MOUSEMOVE:
        case MSG_RBUTTONDBLCLK:
            if (code == HT_CLIENT) {
                if (n == MSG_MOUSEMOVE) mg_PostMessage(hwnd, MSG_SETCURSOR, HT_CLIENT, client);
                mg_PostMessage(hwnd, n + 12, HT_CLIENT, lParam);
                mg_PostMessage(hwnd, n, wParam, client);
            } else {
                mg_PostMessage(hwnd, n + 12, static_cast<WPARAM>(code), lParam);
            }
            return;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (code == HT_CLIENT) mg_PostMessage(hwnd, n, wParam, client);
            return;
        default:
            if (code == HT_CLIENT)
                mg_PostMessage(hwnd, n, wParam, client);
            else
                mg_PostMessage(hwnd, n + 12, static_cast<WPARAM>(code), lParam);
            return;
    }
}

// Makes the control its parent's focus child; how the control was reached
// (its hit code) goes to the old focus child with its deactivation.
void ActivateChild(HWND control, WPARAM how) {
    HWND parent = WinRecord(control)->parent;
    if (!parent || !IsValidHandle(parent)) return;
    HWND old = WinRecord(parent)->focusChild;
    if (old == control) return;
    WinRecord(parent)->focusChild = control;
    if (old && IsValidHandle(old)) {
        mg_SendNotifyMessage(old, MSG_ACTIVE, 0, static_cast<LPARAM>(how));
        mg_SendNotifyMessage(old, MSG_KILLFOCUS, control, 1);
    }
    mg_SendNotifyMessage(control, MSG_ACTIVE, 1, 0);
    mg_SendNotifyMessage(control, MSG_SETFOCUS, old, 1);
}

}  // namespace

std::atomic<int> g_ClipBoxShowsOnTheWay{0};

// The count is read before the box's visibility: a show on its way then is
// either still counted or has made the box visible by the time it is read.
bool ClipBoxMayBeShown(HWND box) { return g_ClipBoxShowsOnTheWay.load() > 0 || mg_IsWindowVisible(box); }

namespace {

bool ClassIs(HWND h, const char* name) {
    const char* cls = mg_GetClassName(h);
    return cls && MgStrCaseCmp(cls, name) == 0;
}

// A filtered list or a text grid: the drop-downs of the combo boxes that
// are typed into.
bool TypingList(HWND control) { return ClassIs(control, "listbox") && (WinRecord(control)->style & 0x440u); }

// A press on these leaves the soft keyboard as it is: the sheets and pages
// that hold the fields (the press goes on to the control under it), the
// editable combo box (it opens the keyboard for its edit itself) and the
// drop-down lists that go with typing (a row picked, or the list scrolled,
// while the keyboard is up). Outside the client area only the lists.
bool KeepsSoftKeyboard(HWND control, bool client) {
    if (TypingList(control)) return true;
    if (!client) return false;
    const DWORD style = WinRecord(control)->style;
    if (ClassIs(control, "propsheet")) return true;
    if (ClassIs(control, "static")) return (style & 0xFu) == 0xFu;
    if (ClassIs(control, "combobox")) return (WinRecord(control)->exStyle & 0x10000000u) != 0;
    return false;
}

// The edit of a combo box whose list drops down: a date box (style 0x4),
// or one not typed into (without extended style 0x10000000).
bool DropDownComboEdit(HWND edit) {
    const HWND parent = WinRecord(edit)->parent;
    if (!parent || !IsValidHandle(parent) || WinRecord(parent)->kind != TYPE_CONTROL || !ClassIs(parent, "combobox"))
        return false;
    return (WinRecord(parent)->style & 0x4u) || !(WinRecord(parent)->exStyle & 0x10000000u);
}

// Presses and releases on empty client area go to the focus child as a
// non-client press or release outside any part.
void ToFocusChild(HWND hwnd, UINT message) {
    HWND focus = WinRecord(hwnd)->focusChild;
    if (focus && IsValidHandle(focus)) mg_PostMessage(focus, message + 12, HT_OUT, 0);
}

void HideClipBox() {
    const HWND box = g_ClipBoxWindow;
    if (box != HWND_INVALID && IsValidHandle(box) && ClipBoxMayBeShown(box))
        mg_SendNotifyMessage(box, MSG_CLIPBOX_HIDE, 0, 0);
}

void ClientMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int x = PointX(lParam), y = PointY(lParam);
    HWND control = 0;
    int code = 0;
    if (g_HeldControl && IsValidHandle(g_HeldControl)) {
        int ox, oy;
        ClientOrigin(g_HeldMainWin, &ox, &oy);
        x -= ox;
        y -= oy;
        code = g_HeldCode;
    } else {
        if ((wParam & 0x400) && WinRecord(hwnd)->kind == TYPE_MAINWIN) {
            // Delivered raw (capture, or a right release whose press went
            // elsewhere): the point is in screen coordinates.
            int ox, oy;
            ClientOrigin(hwnd, &ox, &oy);
            x -= ox;
            y -= oy;
        }
        control = FindChildAt(hwnd, x, y, &code);
        if (control && Disabled(control)) control = 0;
    }
    const LPARAM ctlPoint = control ? ControlPoint(control, x, y) : 0;
    const LPARAM point = PackPoint(x, y);
    switch (message) {
        case MSG_LBUTTONDOWN:
        case MSG_RBUTTONDOWN:
            if (control && code == HT_CLIENT) {
                // A list that goes with typing leaves the focus where it is.
                if (!TypingList(control)) mg_SendNotifyMessage(control, MSG_ACTIVATECHILD, HT_CLIENT, 0);
                mg_PostMessage(control, message, wParam, ctlPoint);
                if (ClassIs(control, "sledit") || ClassIs(control, "ipedit")) {
                    const HWND ime = g_ImeWindow;
                    const bool keyboard = ime && ime != HWND_INVALID && IsValidHandle(ime);
                    // A field the keyboard serves already keeps it as it is
                    // (the keys the user chose on it) when clicked again.
                    if (!keyboard || !DesktopImeShown() ||
                        static_cast<HWND>(mg_SendMessage(ime, MSG_IME_GETTARGET, 0, 0)) != control) {
                        // The edit of a drop-down combo box (kinds 1 and 3)
                        // leaves the pointer free for its list.
                        if (message == MSG_LBUTTONDOWN && !DropDownComboEdit(control)) mg_SetCapture(control);
                        // The keyboard that fits the field: the number one
                        // for a field of digits (style 0x200) or of number
                        // keys (0x4), letters otherwise; none for a
                        // read-only one (0x800).
                        const DWORD style = WinRecord(control)->style;
                        if (keyboard && message == MSG_LBUTTONDOWN && !(style & 0x800u))
                            mg_SendNotifyMessage(ime, MSG_IME_SETMODE, 7, (style & (0x200u | 0x4u)) ? 1 : 0);
                        SoftKeyboardTargeting(control, 1);
                    }
                } else if (!KeepsSoftKeyboard(control, true)) {
                    SoftKeyboardTargeting(control, 0);
                }
            } else if (control) {
                mg_SendNotifyMessage(control, MSG_ACTIVATECHILD, static_cast<WPARAM>(code), 0);
                if (message == MSG_LBUTTONDOWN && (code & HT_NEEDCAPTURE)) {
                    mg_SetCapture(WinRecord(control)->mainWin);
                    g_HeldControl = control;
                    g_HeldCode = code;
                    g_HeldMainWin = WinRecord(control)->mainWin;
                } else {
                    g_HeldControl = 0;
                }
                mg_PostMessage(control, message + 12, static_cast<WPARAM>(code), point);
                if (!KeepsSoftKeyboard(control, false)) SoftKeyboardTargeting(control, 0);
            } else if (HWND focus = WinRecord(hwnd)->focusChild; focus && IsValidHandle(focus)) {
                mg_SendNotifyMessage(focus, MSG_ACTIVATECHILD, 1, 0);
                mg_PostMessage(focus, message + 12, HT_OUT, point);
                SoftKeyboardTargeting(focus, 0);
            }
            HideClipBox();
            return;
        case MSG_LBUTTONUP:
        case MSG_RBUTTONUP:
            // A right click acts as the escape key on ordinary main windows.
            if (message == MSG_RBUTTONUP && WinRecord(hwnd)->kind == TYPE_MAINWIN &&
                !(WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN))
                mg_SendNotifyMessage(hwnd, MSG_KEYDOWN, 1, 0);
            if (message == MSG_LBUTTONUP && g_HeldControl) {
                if (IsValidHandle(g_HeldControl))
                    mg_PostMessage(g_HeldControl, MSG_NCLBUTTONUP, static_cast<WPARAM>(g_HeldCode), point);
                mg_ReleaseCapture();
                g_HeldControl = 0;
                return;
            }
            if (!control) {
                ToFocusChild(hwnd, message);
            } else if (code == HT_CLIENT) {
                mg_PostMessage(control, message, wParam, ctlPoint);
                if (message == MSG_RBUTTONUP) mg_PostMessage(control, MSG_CLOSE, 0, 0);
            } else {
                mg_PostMessage(control, message + 12, static_cast<WPARAM>(code), point);
            }
            return;
        case MSG_LBUTTONDBLCLK:
        case MSG_RBUTTONDBLCLK:
            if (!control)
                ToFocusChild(hwnd, message);
            else if (code == HT_CLIENT)
                mg_PostMessage(control, message, wParam, ctlPoint);
            else
                mg_PostMessage(control, message + 12, static_cast<WPARAM>(code), point);
            return;
        case MSG_MOUSEMOVE: {
            if (g_HeldControl) {
                if (IsValidHandle(g_HeldControl))
                    mg_PostMessage(g_HeldControl, MSG_NCMOUSEMOVE, static_cast<WPARAM>(g_HeldCode), point);
                return;
            }
            HWND hover = WinRecord(hwnd)->hoverChild;
            {
                int ox, oy;
                ClientOrigin(hwnd, &ox, &oy);
                BubbleTipTrackPointer(control, control != hover, x + ox, y + oy);
            }
            if (control != hover) {
                const bool imeShown = DesktopImeShown();
                if (hover && IsValidHandle(hover) && !imeShown) {
                    mg_PostMessage(hover, MSG_MOUSELEAVE, 0, static_cast<LPARAM>(control));
                    mg_PostMessage(hover, MSG_NCMOUSEMOVE, HT_OUT, 0);
                }
                if (control && !imeShown) mg_PostMessage(control, MSG_MOUSELEAVE, 1, static_cast<LPARAM>(hover));
                WinRecord(hwnd)->hoverChild = control;
            }
            if (!control) {
                WinRecord(hwnd)->hoverChild = 0;
            } else if (code == HT_CLIENT) {
                mg_PostMessage(control, MSG_SETCURSOR, 0, ctlPoint);
                mg_PostMessage(control, MSG_NCMOUSEMOVE, HT_CLIENT, point);
                mg_PostMessage(control, MSG_MOUSEMOVE, wParam, ctlPoint);
            } else {
                mg_PostMessage(control, MSG_NCSETCURSOR, static_cast<WPARAM>(code), point);
                mg_PostMessage(control, MSG_NCMOUSEMOVE, static_cast<WPARAM>(code), point);
            }
            return;
        }
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (g_HeldControl) {
                if (IsValidHandle(g_HeldControl))
                    mg_PostMessage(g_HeldControl, message, static_cast<WPARAM>(g_HeldCode), point);
                return;
            }
            WinRecord(hwnd)->hoverChild = control;
            if (control && code == HT_CLIENT) {
                mg_PostMessage(control, MSG_SETCURSOR, 0, ctlPoint);
                mg_PostMessage(control, message, wParam, ctlPoint);
            }
            return;
        default:  // middle-button messages are not routed
            return;
    }
}

// The bar item under the pointer is drawn raised, the one before normal.
void HoverMenuBar(HWND hwnd, int item) {
    const HMENU menu = WinRecord(hwnd)->menu;
    if (mg_IsMenu(menu) != MENU_NODE_BAR) return;
    auto* bar = reinterpret_cast<MenuBarRecord*>(menu);
    if (bar->hoverFlag && bar->hoverIndex == item) return;
    if (bar->hoverFlag && bar->hoverIndex >= 0) HiliteMenuBarItem(hwnd, bar->hoverIndex, 0);
    bar->hoverIndex = item;
    bar->hoverFlag = item >= 0;
    if (item >= 0) HiliteMenuBarItem(hwnd, item, 1);
}

// The right button's release on the non-client area.
constexpr UINT kNcRightButtonUp = 18;

// The system menu pops up at the point (screen coordinates) and reports its
// choice as a system command.
void TrackSystemMenu(HWND hwnd, LPARAM point) {
    HMENU menu = WinRecord(hwnd)->kind == TYPE_MAINWIN ? WinRecord(hwnd)->sysMenu : 0;
    if (menu) mg_TrackPopupMenu(menu, TPM_SYSCMD, PointX(point), PointY(point), hwnd);
}

void NonClientMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The built-in scroll bars see every non-client message first.
    if ((WinRecord(hwnd)->style & (STYLE_HSCROLL | STYLE_VSCROLL)) && TrackScrollBar(hwnd, message, wParam, lParam))
        return;
    const int code = static_cast<int>(wParam);
    const bool main = WinRecord(hwnd)->kind == TYPE_MAINWIN;
    switch (message) {
        case MSG_NCLBUTTONDOWN:
            if (code == HT_MENUBAR && main) {
                const int item = MenuBarHitTest(hwnd, PointX(lParam), PointY(lParam));
                if (item >= 0) TrackMenuBar(hwnd, item);
            }
            if (code != HT_MENUBAR && !(code & HT_SCROLLPART)) g_NcPressCode = code;
            SoftKeyboardTargeting(hwnd, 0);
            return;
        case MSG_NCLBUTTONUP:
            HideClipBox();
            if (code == g_NcPressCode && !(code & HT_SCROLLPART)) {
                if (code == HT_ICON) TrackSystemMenu(hwnd, lParam);
                if (code == HT_CLOSEBUTTON) mg_SendNotifyMessage(hwnd, MSG_CLOSE, 0, 0);
                if (code == HT_CAPBUTTON1) mg_SendNotifyMessage(hwnd, MSG_CAPBUTTON1, 0, 0);
                if (code == HT_CAPBUTTON2) mg_SendNotifyMessage(hwnd, MSG_CAPBUTTON2, 0, 0);
            }
            g_NcPressCode = 0;
            return;
        case kNcRightButtonUp:
            if (code == HT_CAPTION) TrackSystemMenu(hwnd, lParam);
            return;
        case MSG_NCLBUTTONDBLCLK:
            if (code == HT_CAPTION && !(WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN))
                mg_SendNotifyMessage(hwnd, MSG_CLOSE, 0, 0);
            return;
        case MSG_NCMOUSEMOVE: {
            if (main) HoverMenuBar(hwnd, code == HT_MENUBAR ? MenuBarHitTest(hwnd, PointX(lParam), PointY(lParam)) : -1);
            HWND hover = WinRecord(hwnd)->hoverChild;
            if (hover && code == HT_OUT) {
                if (IsValidHandle(hover) && !DesktopImeShown()) {
                    mg_PostMessage(hover, MSG_MOUSELEAVE, 0, 0);
                    mg_PostMessage(hover, MSG_NCMOUSEMOVE, HT_OUT, 0);
                }
                WinRecord(hwnd)->hoverChild = 0;
            }
            if (!g_NcPressCode && code != HT_CLIENT) mg_PostMessage(hwnd, MSG_NCSETCURSOR, wParam, lParam);
            return;
        }
        default:
            return;
    }
}

bool IsKeyForFocus(UINT message) {
    return message == MSG_KEYDOWN || message == MSG_KEYCHAR || message == MSG_KEYUP ||
           message == MSG_KEYLONGPRESS || message == MSG_KEYREPEAT;
}

LRESULT TextMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WinRecord(hwnd);
    const size_t len = w->caption ? std::strlen(w->caption) : 0;
    switch (message) {
        case MSG_GETTEXTLENGTH:
            return static_cast<LRESULT>(len);
        case MSG_GETTEXT: {
            // wParam is the buffer's size: the text and its terminating 0
            // always fit, so a size of 0 writes nothing.
            char* buf = reinterpret_cast<char*>(lParam);
            const size_t size = wParam;
            if (!buf || size == 0) return 0;
            const size_t n = len < size - 1 ? len : size - 1;
            if (n) std::memcpy(buf, w->caption, n);
            buf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case MSG_SETTEXT: {
            if (w->kind != TYPE_MAINWIN) return 0;
            const char* text = reinterpret_cast<const char*>(lParam);
            char* copy = FixStrDup(text ? text : "");
            if (!copy) return -1;
            char* old = w->caption;
            w->caption = copy;
            if (old) FreeFixStr(old);
            DrawWindowFrame(hwnd, nullptr);
            return 0;
        }
        default:
            return 0;
    }
}

int CurrentOutputMode() {
    const int cur = g_CurOutput;
    if (cur == g_MainOutput) return g_output_mode[0].load();
    if (cur == g_AuxOutput) return g_output_mode[1].load();
    return 0;
}

// The power key's shutdown question; a yes closes every window of the
// current output (its full-screen window stays, repainted and active) and
// frees its video layers. The flag tells the application that the question
// is up.
void PowerKeyQuestion(HWND hwnd) {
    SetPowerKeyDownFlag(1);
    HWND owner = hwnd;
    if (CurrentOutputMode() == 9) {
        // Over instant playback the question goes over the full-screen window.
        const HWND top = GetTopFullScreenWindow(g_CurOutput);
        if (top && top != HWND_INVALID) owner = top;
    }
    const int answer = gui_app_services().gui_msgbox_shutdown_confirm(static_cast<uintptr_t>(owner));
    constexpr int kAnswerYes = 6;  // the question box's yes
    if (answer != kAnswerYes) {
        SetPowerKeyDownFlag(0);
        return;
    }
    const HWND top = GetTopFullScreenWindow(g_CurOutput);
    const int switching = g_DispSwitchEnabled;
    g_DispSwitchEnabled = 0;
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE_ALL, 0, 0);
    if (top && top != HWND_INVALID && top != __mg_hwnd_desktop && IsValidHandle(top)) {
        mg_InvalidateRect(top, nullptr, TRUE);
        if (WinRecord(top)->kind == TYPE_MAINWIN) mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, top, 0);
    }
    g_DispSwitchEnabled = switching;
    ClearVideoLayerSet(g_CurOutput);
}

// The preview asks for its picture again: the mouse is let through, and a
// full-screen window repaints its video area unless the output is busy with
// the PTZ window or instant playback (or with nothing at all).
void PreviewRefresh(HWND hwnd) {
    HWND target = hwnd;
    if (WinRecord(hwnd)->kind == TYPE_MAINWIN && (WinRecord(hwnd)->exStyle & EXSTYLE_HOSTREDIRECT)) {
        const HWND hosted = WinRecord(hwnd)->firstHosted;
        if (hosted && IsValidHandle(hosted)) target = hosted;
    }
    g_MouseBlocking[0] = g_MouseBlocking[1] = 0;
    const int mode = CurrentOutputMode();
    if ((WinRecord(target)->exStyle & EXSTYLE_FULLSCREEN) && mode != 0 && mode != 2 && mode != 9)
        PrevInvalidateRect(target, nullptr, TRUE);
}

LRESULT StateMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WinRecord(hwnd);
    switch (message) {
        case MSG_SETCURSOR: {
            int code;
            if (FindChildAt(hwnd, PointX(lParam), PointY(lParam), &code)) return 0;
            if (w->cursor) SetCursorEx(GetDefaultCursor() ? GetDefaultCursor() : w->cursor, FALSE);
            return 0;
        }
        case MSG_HITTEST: {
            const int x = static_cast<int>(static_cast<intptr_t>(wParam)), y = static_cast<int>(lParam);
            const Rect& rc = w->rcClient;
            if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return HT_CLIENT;
            return FrameHitTest(hwnd, x, y);
        }
        case MSG_SIZECHANGED: {
            ApplyWindowRect(hwnd, reinterpret_cast<const Rect*>(wParam));
            if (auto* result = reinterpret_cast<Rect*>(lParam)) *result = w->rcWindow;
            Rect win = w->rcWindow, client = w->rcClient;
            LRESULT apply = w->proc ? w->proc(hwnd, MSG_ADJUSTCLIENTRECT, reinterpret_cast<WPARAM>(&win),
                                              reinterpret_cast<LPARAM>(&client))
                                    : 1;
            if (apply) SetWindowRects(hwnd, nullptr, &client);
            mg_SendNotifyMessage(hwnd, MSG_CLIENTSIZECHANGED, static_cast<WPARAM>(w->rcClient.right - w->rcClient.left),
                                 w->rcClient.bottom - w->rcClient.top);
            return 0;
        }
        case MSG_GETWINDOWRECT:
        case MSG_GETCLIENTRECT:
            if (auto* out = reinterpret_cast<Rect*>(lParam)) *out = message == MSG_GETWINDOWRECT ? w->rcWindow : w->rcClient;
            return 0;
        case MSG_SIZECHANGING: {
            const auto* proposal = reinterpret_cast<const Rect*>(wParam);
            auto* result = reinterpret_cast<Rect*>(lParam);
            if (proposal && result) *result = *proposal;
            return 0;
        }
        case MSG_IMETARGET: {
            // wParam names the window whose client area is the field (a
            // combo box for its edit; 0 or an invalid one: the window
            // itself), lParam whether the keyboard opens or closes.
            const HWND field = static_cast<HWND>(wParam);
            SoftKeyboardTargetingIn(hwnd, field && field != HWND_INVALID && IsValidHandle(field) ? field : 0,
                                    lParam ? 1 : 0);
            return 0;
        }
        case MSG_SETFOCUS:
        case MSG_KILLFOCUS:
            if (w->focusChild && IsValidHandle(w->focusChild)) mg_SendNotifyMessage(w->focusChild, message, 0, lParam);
            return 0;
        case MSG_ACTIVATECHILD:
            if (w->kind != TYPE_CONTROL || Disabled(hwnd)) return 0;
            if (wParam == 1) {
                if (DesktopImeShown()) SoftKeyboardTargeting(hwnd, 0);
                HideClipBox();
            } else {
                ActivateChild(hwnd, wParam);
            }
            return 0;
        case MSG_POWERKEY:
            PowerKeyQuestion(hwnd);
            return 0;
        case MSG_PREVREFRESH:
            PreviewRefresh(hwnd);
            return 0;
        case MSG_NCSETCURSOR:
            SetCursorEx(GetSystemCursor(0), FALSE);
            return 0;
        case MSG_MOVEWINDOW: {
            const int l = PointX(static_cast<LPARAM>(wParam)), t = PointY(static_cast<LPARAM>(wParam));
            const int r = PointX(lParam), b = PointY(lParam);
            mg_MoveWindow(hwnd, l, t, r - l, b - t, FALSE);
            return 0;
        }
        default:
            return 0;
    }
}

// Whether the point (in hwnd's client coordinates) lies on the child or on
// the drop-down at the end of its chain of dropped-down children.
bool PointOnDroppedChain(HWND hwnd, HWND child, int x, int y) {
    const Rect& rc = WinRecord(child)->rcWindow;
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return true;
    HWND end = child;
    for (int depth = 0; depth < 64; depth++) {
        HWND next = WinRecord(end)->droppedChild;
        if (!next || !IsValidHandle(next)) break;
        end = next;
    }
    if (end == child || !Visible(end)) return false;
    Rect drop, client{0, 0, 0, 0};
    GetWindowScreenRect(end, &drop);
    ClientToScreenRect(hwnd, &client);
    const int sx = x + client.left, sy = y + client.top;
    return sx >= drop.left && sx < drop.right && sy >= drop.top && sy < drop.bottom;
}

}  // namespace

HWND FindChildAt(HWND hwnd, int x, int y, int* code) {
    *code = 0;
    if (!IsValidHandle(hwnd)) return 0;
    WindowRecord* w = WinRecord(hwnd);
    if (HWND dropped = w->droppedChild; dropped && IsValidHandle(dropped)) {
        if (HWND inner = WinRecord(dropped)->droppedChild; inner && IsValidHandle(inner)) {
            // The child that holds a drop-down further down takes the point
            // over itself and over the drop-down: a pointer that moves from
            // a combo box onto its own list has not left the combo box, and
            // the list is reached through it, level by level.
            if (PointOnDroppedChain(hwnd, dropped, x, y)) {
                *code = HT_CLIENT;
                return dropped;
            }
        } else {
            LRESULT c = AskHitTest(dropped, x, y);
            if (c != HT_OUT && c != HT_TRANSPARENT) {
                *code = static_cast<int>(c);
                return dropped;
            }
        }
    }
    for (HWND c = w->firstChild; c; c = WinRecord(c)->nextSibling) {
        if (!Visible(c)) continue;
        const Rect& rc = WinRecord(c)->rcWindow;
        if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) continue;
        LRESULT answer = AskHitTest(c, x, y);
        if (answer == HT_OUT || answer == HT_TRANSPARENT) continue;
        *code = static_cast<int>(answer);
        return c;
    }
    return 0;
}

void SetAutoRepeatMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == 0) {
        g_AutoRepeat.hwnd = 0;
        return;
    }
    if (!IsValidHandle(hwnd)) return;
    g_AutoRepeat.hwnd = 0;
    g_AutoRepeat.message = message;
    g_AutoRepeat.wParam = wParam;
    g_AutoRepeat.lParam = lParam;
    g_AutoRepeat.hwnd = hwnd;
}

int IsAutoRepeatRegistered(void) { return g_AutoRepeat.hwnd != 0; }

void ReleaseMouseHold(HWND hwnd) {
    if (hwnd && hwnd != g_HeldControl && hwnd != g_HeldMainWin) return;
    if (!g_HeldControl && hwnd) return;
    mg_ReleaseCapture();
    g_HeldControl = 0;
    g_HeldMainWin = 0;
    Point pt{};
    mg_GetCursorPos(&pt);
    mg_PostMessage(__mg_hwnd_desktop, MSG_MOUSEMOVE, 0, PackPoint(pt.x, pt.y));
}

void ForgetMouseTargets(HWND hwnd) {
    HWND expected = hwnd;
    g_AutoRepeat.hwnd.compare_exchange_strong(expected, 0);
    if (pthread_equal(pthread_self(), g_DesktopThreadId)) DesktopForgetMouseTarget(hwnd);
    if (g_HeldControl && (hwnd == g_HeldControl || hwnd == g_HeldMainWin)) {
        // The capture is the desktop's; on its own thread it is dropped directly.
        if (pthread_equal(pthread_self(), g_DesktopThreadId)) {
            if (g_CaptureWin == g_HeldMainWin || g_CaptureWin == g_HeldControl) DesktopSetCapture(0);
        } else {
            mg_ReleaseCapture();
        }
        g_HeldControl = 0;
        g_HeldMainWin = 0;
    }
}

HWND GetWindowUnderCursor(void) {
    Point pt{};
    mg_GetCursorPos(&pt);
    HWND w = GetWindowAtPoint(pt.x, pt.y);
    if (!w) return 0;
    int code;
    for (;;) {
        Rect rc{0, 0, 0, 0};
        ClientToScreenRect(w, &rc);
        HWND child = FindChildAt(w, pt.x - rc.left, pt.y - rc.top, &code);
        if (!child) return w;
        w = child;
    }
}

namespace {

// DefaultMainWinProc for a window already checked.
LRESULT MainWinDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WinRecord(hwnd);
    if (message > MSG_RAWMOUSE_BASE && message <= MSG_RAWMOUSE_BASE + 9) {
        RawMouse(hwnd, message - MSG_RAWMOUSE_BASE, wParam, lParam);
        return 0;
    }
    if (message >= MSG_FIRSTMOUSEMSG && message <= MSG_MBUTTONDBLCLK) {
        ClientMouse(hwnd, message, wParam, lParam);
        return 0;
    }
    if (message >= MSG_NCLBUTTONDOWN && message <= MSG_LASTMOUSEMSG) {
        NonClientMouse(hwnd, message, wParam, lParam);
        return 0;
    }
    // Alt released alone opens the first popup of the menu bar.
    if (message == MSG_MENUKEYUP && w->kind == TYPE_MAINWIN && !Disabled(hwnd) && w->menu) {
        TrackMenuBar(hwnd, 0);
        return 0;
    }
    if (IsKeyForFocus(message)) {
        if (w->focusChild && IsValidHandle(w->focusChild) && !Disabled(hwnd))
            return mg_SendMessage(w->focusChild, message, wParam, lParam);
        return 0;
    }
    if (message >= 32 && message <= 95) return StateMessages(hwnd, message, wParam, lParam);
    if (message >= MSG_SHOWWINDOW && message <= 207) return DefaultPaintMessages(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_SYSCOMMAND:
            if (wParam == 61536) mg_SendNotifyMessage(hwnd, MSG_CLOSE, 0, 0);
            return 0;
        case MSG_INITDIALOG:
            if ((w->style & STYLE_VISIBLE) && (w->effectFlags & 0xFFFFu) && g_EffectWindow == 0)
                BeginWindowEffect(hwnd, 1);
            return 0;
        case MSG_FONTCHANGED:
            mg_UpdateWindow(hwnd, TRUE);
            return 0;
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
        case MSG_SETTEXT:
            return TextMessages(hwnd, message, wParam, lParam);
        case MSG_ENABLE:
            if (wParam)
                w->style &= ~STYLE_DISABLED;
            else
                w->style |= STYLE_DISABLED;
            return 0;
        case MSG_CARETBLINK:
            if (w->style & STYLE_VISIBLE) BlinkCaret(hwnd);
            return 0;
        case MSG_AUTOREPEAT:
            if (HWND target = g_AutoRepeat.hwnd; target && IsValidHandle(target) && WinRecord(target)->mainWin == hwnd)
                mg_SendNotifyMessage(target, g_AutoRepeat.message, g_AutoRepeat.wParam, g_AutoRepeat.lParam);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

LRESULT DefaultMainWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return 0;
    return MainWinDefault(hwnd, message, wParam, lParam);
}

LRESULT DefaultControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidHandle(hwnd)) return 0;
    switch (message) {
        case MSG_SETTEXT:
            return 0;
        case MSG_SETCURSOR:
            if (!(WinRecord(hwnd)->exStyle & 0x800) && WinRecord(hwnd)->cursor)
                SetCursorEx(WinRecord(hwnd)->cursor, FALSE);
            return 0;
        case MSG_NCSETCURSOR:
            SetCursorEx(GetSystemCursor(0), FALSE);
            return 0;
        default:
            // Its handle checked above, once for both procedures.
            return hwnd == __mg_hwnd_desktop ? 0 : MainWinDefault(hwnd, message, wParam, lParam);
    }
}

LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsValidHandle(hwnd)) {
        if (WinRecord(hwnd)->kind == TYPE_MAINWIN) return __mg_def_proc[0](hwnd, message, wParam, lParam);
        if (WinRecord(hwnd)->kind == TYPE_CONTROL) return __mg_def_proc[2](hwnd, message, wParam, lParam);
        WNDPROC proc = WinRecord(hwnd)->proc;
        if (!proc || proc(hwnd, MSG_ISDIALOG, 0, 0) == 0) return 0;
    }
    return __mg_def_proc[1](hwnd, message, wParam, lParam);
}
