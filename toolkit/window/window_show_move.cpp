// Showing, hiding and moving windows. Main windows and top-level controls
// are stacked by the desktop, which is asked; ordinary controls are shown,
// hidden and moved here by invalidating their parent.
#include <cstring>

#include "dc.h"
#include "effect_window.h"
#include "paint.h"
#include "platform/host_tools.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/video_layer_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_show_move.h"

namespace {

bool TopLevelControl(const WindowRecord* w) {
    return w->kind == TYPE_CONTROL && (w->exStyle & EXSTYLE_TOPLEVEL) != 0;
}

bool Visible(HWND h) { return (WinRecord(h)->style & STYLE_VISIBLE) != 0; }

LRESULT Ask(UINT message, HWND hwnd, LPARAM lParam = 0) {
    return mg_SendMessage(__mg_hwnd_desktop, message, hwnd, lParam);
}

// Hide effects that draw the window's last image into the effect buffer.
constexpr uint32_t kHideEffects = 0x10000 | 0x20000 | 0x40000 | 0x80000 | 0x100000 | 0x200000;

// A control draws into the effect window when it is the effect window or
// lies inside it (up to its main window); a main window or top-level
// control only when it is the effect window itself.
int DCInEffectWindow(HDC hdc) {
    HWND hwnd = hdc ? DCRecord(hdc)->hwnd : 0;
    if (hwnd == 0 || hwnd == HWND_INVALID || !IsValidHandle(hwnd)) return 0;
    HWND effect = g_EffectWindow;
    if (effect == 0) return 0;
    const WindowRecord* w = WinRecord(hwnd);
    if (w->kind != TYPE_CONTROL || (w->exStyle & EXSTYLE_TOPLEVEL)) return hwnd == effect ? 1 : 0;
    for (HWND h = hwnd; h && h != __mg_hwnd_desktop && IsValidHandle(h); h = WinRecord(h)->parent) {
        if (h == effect) return 1;
        if (WinRecord(h)->kind == TYPE_MAINWIN) break;
    }
    return 0;
}

// Handed in before main runs: no effect can start before then, and no
// drawing thread reads the pointer while it is written.
[[maybe_unused]] const bool kEffectTestHandedIn = (g_EffectWindowDCTest = DCInEffectWindow, true);

// Starts the window's show or hide effect when it has one and none runs;
// otherwise a window that is the effect window without an effect of this
// direction stops being it.
void EffectStep(HWND hwnd, bool show) {
    WindowRecord* w = WinRecord(hwnd);
    uint32_t effect = show ? (w->effectFlags & 0xFFFFu) : (w->effectFlags >> 16);
    bool visible = Visible(hwnd);
    if (show && !visible && effect && g_EffectWindow == 0) {
        BeginWindowEffect(hwnd, 1);
    } else if (!show && visible && effect && g_EffectWindow == 0) {
        BeginWindowEffect(hwnd, 0);
    } else if (g_EffectWindow == hwnd && !effect) {
        g_EffectWindow = 0;
    }
}

// Told on the window's own thread (sent there by any other).
void Notify(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    CallProcOnOwner(hwnd, message, wParam, lParam);
}

void NcPaint(HWND hwnd) { Notify(hwnd, MSG_NCPAINT, 0, 0); }

// After hiding a control: a focused control loses the focus.
void FocusStep(HWND control) {
    HWND parent = WinRecord(control)->parent;
    if (!parent || !IsValidHandle(parent) || WinRecord(parent)->focusChild != control) return;
    Notify(control, MSG_KILLFOCUS, 0, 0);
    WinRecord(parent)->focusChild = 0;
}

bool IsLivePopup(HWND popup, HWND self) {
    return popup != self && popup != 0 && popup != HWND_INVALID && IsValidHandle(popup);
}

int ShowMainWindow(HWND hwnd, int cmd) {
    switch (cmd) {
        case MG_SW_HIDE:
            ReleaseMainWindowVideoLayerOnHide(hwnd);
            EffectStep(hwnd, false);
            if (!(WinRecord(hwnd)->exStyle & EXSTYLE_TOPMOST)) HideImeWindow();
            if (IsLivePopup(g_BubbleTipWindow, hwnd) && Visible(g_BubbleTipWindow)) {
                mg_ShowWindow(g_BubbleTipWindow, MG_SW_HIDE);
                mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
            }
            if (IsLivePopup(g_ClipBoxWindow, hwnd) && ClipBoxMayBeShown(g_ClipBoxWindow))
                mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
            Ask(MSG_DESKTOP_HIDE_MAINWIN, hwnd);
            break;
        case MG_SW_SHOW:
            EffectStep(hwnd, true);
            Ask(MSG_DESKTOP_SHOW_MAINWIN, hwnd);
            break;
        case MG_SW_SHOWRAISE:
            EffectStep(hwnd, true);
            Ask(MSG_DESKTOP_RAISE, hwnd);
            break;
        default:
            break;
    }
    return 1;
}

// Invalidates rc (the parent's client coordinates) in the control's parent.
void InvalidateInParent(HWND control, const Rect& rc) {
    HWND parent = WinRecord(control)->parent;
    if (parent && IsValidHandle(parent)) mg_InvalidateRect(parent, &rc, TRUE);
}

// Every DC of the window and its descendants rebuilds its clip on its next
// use: the clip record's age moves on.
void MarkWindowClipsStale(HWND hwnd) {
    WindowClipRecord* clip = WinRecord(hwnd)->clipRecord;
    if (!clip) return;
    pthread_mutex_lock(&clip->lock);
    clip->counter++;
    pthread_mutex_unlock(&clip->lock);
}

}  // namespace

void BeginWindowEffect(HWND hwnd, int show) {
    if (hwnd == 0 || hwnd == HWND_INVALID || hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return;
    g_EffectWindow = hwnd;
    if (!show && (WinRecord(hwnd)->effectFlags & kHideEffects)) UpdateWindowNow(hwnd);
}

int mg_ShowWindow(HWND hwnd, int cmd) {
    if (hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return 0;
    WindowRecord* w = WinRecord(hwnd);
    if (w->kind == TYPE_MAINWIN) {
        if (w->exStyle & EXSTYLE_FULLSCREEN) return 0;
        ShowMainWindow(hwnd, cmd);
        // Input scripts wait for a window on the screen, or for it to leave.
        if (cmd != MG_SW_HIDE)
            HostNoteWindow(hwnd, w->caption);
        else
            HostForgetWindow(hwnd);
    } else if (TopLevelControl(w)) {
        if (cmd == MG_SW_SHOW) {
            EffectStep(hwnd, true);
            Ask(MSG_DESKTOP_SHOW_DROPDOWN, hwnd, MG_SW_SHOW);
            ClaimControlVideoLayer(hwnd);
            Notify(hwnd, MSG_SHOWWINDOW, MG_SW_SHOW);
            return 1;
        }
        if (cmd != MG_SW_HIDE) return 0;
        EffectStep(hwnd, false);
        Ask(MSG_DESKTOP_HIDE_DROPDOWN, hwnd);
        ClearControlVideoLayer(hwnd);
        FocusStep(hwnd);
    } else {
        if (cmd == MG_SW_SHOW || cmd == MG_SW_SHOWRAISE) {
            if (!Visible(hwnd)) {
                EffectStep(hwnd, true);
                w->style |= STYLE_VISIBLE;
                NcPaint(hwnd);
                mg_InvalidateRect(hwnd, nullptr, TRUE);
            }
        } else if (cmd == MG_SW_HIDE && Visible(hwnd)) {
            EffectStep(hwnd, false);
            w->style &= ~STYLE_VISIBLE;
            InvalidateInParent(hwnd, w->rcWindow);
            FocusStep(hwnd);
        }
    }
    Notify(hwnd, MSG_SHOWWINDOW, static_cast<WPARAM>(cmd));
    return 1;
}

int mg_MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return 0;
    WindowRecord* w = WinRecord(hwnd);
    Rect proposal{x, y, x + width, y + height};
    Rect rc = proposal;
    if (w->proc) Notify(hwnd, MSG_SIZECHANGING, reinterpret_cast<WPARAM>(&proposal), reinterpret_cast<LPARAM>(&rc));
    if (memcmp(&rc, &w->rcWindow, sizeof rc) == 0) return 0;

    const char* cls = w->kind == TYPE_CONTROL ? mg_GetClassName(hwnd) : nullptr;
    if (cls && strcmp(cls, "combobox") == 0) {
        HWND dropDown = 0;
        mg_SendMessage(hwnd, CB_GETCHILDREN, 0, reinterpret_cast<LPARAM>(&dropDown));
        if (dropDown && IsValidHandle(dropDown)) mg_ShowWindow(dropDown, MG_SW_HIDE);
    }

    Rect old = w->rcWindow;
    bool sizeChanged = (rc.right - rc.left) != (old.right - old.left) || (rc.bottom - rc.top) != (old.bottom - old.top);
    if (w->kind == TYPE_CONTROL && !TopLevelControl(w)) {
        Rect copy = rc;
        Rect result = rc;
        Notify(hwnd, MSG_SIZECHANGED, reinterpret_cast<WPARAM>(&copy), reinterpret_cast<LPARAM>(&result));
        HWND parent = w->parent;
        if (Visible(hwnd) && parent && IsValidHandle(parent) && Visible(parent)) {
            // Both the uncovered and the newly covered area of the parent
            // repaint; the control is left out of the parent's paint for it.
            w->style &= ~STYLE_VISIBLE;
            InvalidateInParent(hwnd, old);
            Rect moved{rc.left, rc.top, rc.left + (old.right - old.left), rc.top + (old.bottom - old.top)};
            InvalidateInParent(hwnd, moved);
            w->style |= STYLE_VISIBLE;
        }
    } else if (TopLevelControl(w) && w->clipRecord && !Visible(hwnd)) {
        // A hidden drop-down covers nothing: its rectangles change here,
        // with no round trip to the desktop (a combo box resizes its list
        // for every item it adds).
        MoveHiddenTopLevelControl(hwnd, &rc);
    } else {
        if (w->kind == TYPE_MAINWIN) ReleaseMainWindowVideoLayerOnMove(hwnd);
        Ask(MSG_DESKTOP_MOVE_WINDOW, hwnd, reinterpret_cast<LPARAM>(&rc));
        if (sizeChanged && Visible(hwnd)) repaint = TRUE;
    }
    MarkWindowClipsStale(hwnd);
    NcPaint(hwnd);
    if (repaint) mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}
