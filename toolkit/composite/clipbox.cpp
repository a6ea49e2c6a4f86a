// "The ClipBox Window": two buttons, copy and paste, that move text between
// an edit and the clipboard "text"; on a GUI thread of its own.
#include "clipbox.h"

#include <pthread.h>

#include "cursor.h"
#include "control_helpers.h"
#include "dc.h"
#include "draw.h"
#include "edit.h"
#include "element_colors.h"
#include "memdc.h"
#include "message.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/popup_thread.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Runs a small popup that copies from or pastes into one edit. MSG_CLIPBOX_SHOW places the box and
// notes the target, a press and release on the same button sends that edit the matching message,
// and the box then hides. The window procedure keeps the target, the pressed part and the
// highlights in file-level variables, so there is one box per process. CreateClipBoxWindow starts
// its thread, and DestroyClipBoxWindow stops it and allows a new start.
constexpr DWORD kReadOnly = 0x800;

enum { kNone = 0, kCopy = 1, kPaste = 2 };

struct ClipBoxButton {
    Rect rc;
    bool hilite;
    const char* key;  // the text shown when "commons" lacks its caption
};

// Written only by the box's own thread.
HWND s_Target = HWND_INVALID;
ClipBoxButton s_Buttons[2] = {{{}, false, "copy"}, {{}, false, "paste"}};
// The part under the last button press, kept until Release compares it.
int s_Pressed = kNone;

pthread_t s_Thread;
// s_Thread and s_Box describe a live box only while this is true.
bool s_ThreadRunning;
HWND s_Box = HWND_INVALID;

// Points in the gap between the buttons or outside them give kNone.
int PartAt(int x, int y) {
    if (PtInRectXY(&s_Buttons[0].rc, x, y)) return kCopy;
    return PtInRectXY(&s_Buttons[1].rc, x, y) ? kPaste : kNone;
}
// Asks again at each use, since the edit may have been destroyed after the box was shown.
bool HasTarget() { return s_Target != HWND_INVALID && s_Target && mg_IsWindow(s_Target); }
// The target is another thread's edit: its style word is read under the
// window registry's read lock, so that its record cannot go meanwhile.
DWORD TargetStyle() {
    // Taken before HasTarget, so that the check and the style read fall under the same lock.
    GuiRegistryRead registries;
    return HasTarget() ? GetWindowStyle(s_Target) : 0;
}

// Drops the highlights too, so that the next show starts with both buttons plain.
void Hide(HWND hwnd) {
    if (!mg_IsWindowVisible(hwnd)) return;
    s_Buttons[0].hilite = s_Buttons[1].hilite = false;
    mg_ShowWindow(hwnd, MG_SW_HIDE);
}

// Acts only if press and release fall on the same button; otherwise the box stays open.
void Release(HWND hwnd, int x, int y) {
    const int part = PartAt(x, y);
    if (part != kNone && part == s_Pressed) {
        if (part == kCopy && HasTarget()) mg_SendMessage(s_Target, SLEDIT_COPY, 0, 0);
        // A read-only edit gets no paste, though the box still hides as after any click.
        if (part == kPaste && HasTarget() && !(TargetStyle() & kReadOnly))
            mg_SendMessage(s_Target, SLEDIT_PASTE, 0, 0);
        Hide(hwnd);
    }
    // Forgotten after every release, so that a release without a new press does nothing.
    s_Pressed = kNone;
}

void Paint(HWND hwnd) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    SetBkMode(hdc, 1);
    for (ClipBoxButton& b : s_Buttons) {
        // Looked up at every paint, so that a language switch shows at once.
        // Named literally, so that the configuration check finds both keys.
        CtrlResInfo* info = nullptr;
        const bool found = &b == &s_Buttons[0] ? GetCtrlResInfo("commons", "copy", &info)
                                               : GetCtrlResInfo("commons", "paste", &info);
        const char* text = found && info && info->caption ? info->caption : b.key;
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, b.hilite ? WEC_FC_CONTROL_HILITE : WEC_FC_CONTROL_NORMAL));
        SetBrushColor(hdc, b.hilite ? GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE) : GetWindowBkColor(hwnd));
        FillBox(hdc, b.rc.left, b.rc.top, b.rc.right - b.rc.left, b.rc.bottom - b.rc.top);
        // A copy, because the call takes a pointer and b.rc must stay as it is for hit tests.
        Rect rc = b.rc;
        DrawTextOmitted(hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_WORDBREAK, rc.right - rc.left);
    }
    const Rect& copy = s_Buttons[0].rc;
    // Pairs of distance from the copy button's right edge and grey level; they draw the two-pixel
    // divider in the gap.
    const int shades[2][2] = {{2, 14}, {3, 56}};
    for (const auto& s : shades) {
        const uint8_t v = static_cast<uint8_t>(s[1]);
        SetPenColor(hdc, RGB2Pixel(hdc, v, v, v));
        MoveTo(hdc, copy.right + s[0], copy.top);
        mg_LineTo(hdc, copy.right + s[0], copy.bottom);
    }
    EndPaint(hwnd, hdc);
}

// The signed 16-bit cast keeps positions left of or above the window negative: 0xFFFF becomes -1
// and hits no button.
int16_t LowWord(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
int16_t HighWord(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }

LRESULT ClipBoxWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_CREATE: {
            Rect client{};
            mg_GetClientRect(hwnd, &client);
            const int w = client.right - client.left, h = client.bottom - client.top;
            // The buttons leave four pixels between them for the divider. With w = 100 copy spans
            // 2 to 48 and paste 52 to 98, and the divider takes columns 50 and 51.
            s_Buttons[0].rc = {2, 2, w / 2 - 2, h - 2};
            s_Buttons[1].rc = {w / 2 + 2, 2, w - 2, h - 2};
            s_Buttons[0].hilite = s_Buttons[1].hilite = false;
            s_Pressed = kNone;
            s_Target = HWND_INVALID;
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REGISTER_CLIPBOX, hwnd, 0);
            break;
        }
        case MSG_CLIPBOX_SHOW: {
            Rect rc{};
            mg_GetWindowRect(hwnd, &rc);
            const int x = static_cast<int>(lParam & 0xFFFF), y = static_cast<int>((lParam >> 16) & 0xFFFF);
            const int w = rc.right - rc.left, h = rc.bottom - rc.top;
            // The given y is where the box's bottom edge goes: y = 200 and h = 40 put its top at
            // 160.
            mg_MoveWindow(hwnd, x, y - h, w, h, TRUE);
            // The target is taken only when the box goes from hidden to visible; a show while it
            // is visible just moves it.
            if (!mg_IsWindowVisible(hwnd)) {
                mg_ShowWindow(hwnd, MG_SW_SHOW);
                s_Target = wParam;
            }
            // Shown: presses see it now. A show nobody counted leaves the count.
            for (int n = g_ClipBoxShowsOnTheWay.load(); n > 0 && !g_ClipBoxShowsOnTheWay.compare_exchange_weak(n, n - 1);) {
            }
            return 0;
        }
        case MSG_CLIPBOX_HIDE:
            Hide(hwnd);
            return 0;
        case MSG_LBUTTONDOWN:
            s_Pressed = PartAt(LowWord(lParam), HighWord(lParam));
            return 0;
        case MSG_LBUTTONUP:
            Release(hwnd, LowWord(lParam), HighWord(lParam));
            return 0;
        case MSG_MOUSEMOVE:
            for (ClipBoxButton& b : s_Buttons) {
                const bool over = PtInRectXY(&b.rc, LowWord(lParam), HighWord(lParam));
                // Only a button whose highlight changes is repainted, not both on every move.
                if (over == b.hilite) continue;
                b.hilite = over;
                mg_InvalidateRect(hwnd, &b.rc, FALSE);
            }
            return 0;
        case MSG_PAINT:
            Paint(hwnd);
            return 0;
        case MSG_CLOSE:
            // The desktop is told first, while the handle still names a live window.
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_UNREGISTER_CLIPBOX, hwnd, 0);
            DestroyMainWindow(hwnd);
            mg_PostQuitMessage(hwnd);
            return 0;
        default:
            break;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// The ClipBox thread's own step, run on the new thread before its message
// loop: the window made.
HWND ClipBoxThread(void) {
    MainWindowCreateInfo info{};
    info.dwStyle = 0x80100000u;
    info.dwExStyle = EXSTYLE_TOPMOST;
    info.spCaption = "The ClipBox Window";
    info.hCursor = GetSystemCursor(0);
    info.hHosting = __mg_hwnd_desktop;
    info.MainWindowProc = ClipBoxWinProc;
    // Only the size matters later: MSG_CLIPBOX_SHOW keeps it and replaces the position.
    info.lx = 60, info.ty = 60, info.rx = 60 + CLIPBOX_WIDTH, info.by = 60 + CLIPBOX_HEIGHT;
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    return CreateMainWindow(&info);
}

}  // namespace

HWND CreateClipBoxWindow(void) {
    // A repeated call returns the box that is already running.
    if (s_ThreadRunning) return s_Box;
    const HWND hwnd = StartPopupThread(&s_Thread, ClipBoxThread, false, nullptr);
    // Leaves s_ThreadRunning false, so a later call can try again.
    if (hwnd == HWND_INVALID) return HWND_INVALID;
    s_ThreadRunning = true;
    s_Box = hwnd;
    return s_Box;
}

void DestroyClipBoxWindow(void) {
    if (!s_ThreadRunning) return;
    // Uses both handles, so the record is cleared only afterwards.
    StopPopupThread(s_Thread, s_Box);
    s_ThreadRunning = false;
    s_Box = HWND_INVALID;
}
