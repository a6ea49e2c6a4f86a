// "The Bubble Tip Window": a hidden top-most main window in the thread
// "BubbleTip". A request from the desktop asks the anchor control for its
// text; the tip shows at the next expiry of its 400 ms timer while the
// anchor stays visible, and goes at the expiry after the anchor was hidden.
#include "bubble_tip.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gui.h"
#include "menu.h"
#include "memdc.h"
#include "outputs.h"
#include "paint.h"
#include "static.h"
#include "text.h"
#include "timer.h"
#include "toolkit/composite/popup_thread.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// One per process, allocated at MSG_CREATE and freed at MSG_CLOSE; only
// the tip's thread touches it.
struct BubbleTipState {
    TipTextRequest request;  // what the anchor fills in
    HWND window;
    HWND anchor;      // whose tip is shown or pending
    Rect anchorRect;  // screen coordinates
    Rect tipRect;     // screen coordinates
    Rect textRect;    // tip coordinates
    // Set by OnShow and cleared by Hide; it stays 1 while the tip is on screen.
    int pending;      // a tip is wanted while 1
};

// Null while no tip window holds the state; OnCreate claims it and MSG_CLOSE gives it up.
std::atomic<BubbleTipState*> g_TipState{nullptr};
// The anchor last asked for its text, even if it had none. Hiding the tip does not reset it.
std::atomic<HWND> g_CurrentAnchor{HWND_INVALID};

// The running tip thread, kept by CreateBubbleTipWindow for the join.
pthread_mutex_t g_TipThreadLock = PTHREAD_MUTEX_INITIALIZER;
// This handle and the window below mean something only while g_TipThreadRunning is true; all three
// are guarded by g_TipThreadLock.
pthread_t g_TipThread;
bool g_TipThreadRunning = false;
HWND g_TipThreadWindow = HWND_INVALID;

constexpr DWORD kTipStyle = 0x80000000u;
constexpr DWORD kTextStyle = 0x48012001u;  // child, visible, centred, white text, multi-line
constexpr int kMargin = 10;                // the tip keeps this far from the screen's edges

// Finds the text control by its id; 0 when the tip has no such child.
HWND TextChild(HWND hwnd) {
    for (HWND c = GetNextChild(hwnd, 0); c && c != HWND_INVALID; c = GetNextChild(hwnd, c))
        if (WinRecord(c)->id == IDC_BUBBLETIP_TEXT) return c;
    return 0;
}

// Outputs 2, 3 and 4 take slot 5 and the others slot 6; an empty slot falls back to 1, then 0. The
// result may still be null.
LogFont* TipFont() {
    LogFont* f = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 5];
    if (!f) f = g_SysLogFont[1];
    if (!f) f = g_SysLogFont[0];
    return f;
}

// Only computes tipRect and textRect from the request, the anchor and the pointer; OnTimer moves
// the windows afterwards.
void BubbleTipLayout(BubbleTipState* s) {
    Point pointer{0, 0};
    mg_GetCursorPos(&pointer);
    ScreenSize screen{0, 0};
    GetScreenExtentEx(g_CurOutput, &screen);

    // Measured on a DC of the tip's own: the screen DC is shared by threads.
    HDC hdc = GetClientDC(s->window);
    LogFont* old = SelectFont(hdc, TipFont());
    // DT_CALCRECT draws nothing but fits this rectangle to the text, which wraps at a width of
    // 200.
    Rect t{0, 0, 200, GetFontHeight(hdc)};
    DrawTextEx2(hdc, s->request.text, -1, &t, 0, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK, nullptr);
    if (hdc)
        mg_ReleaseDC(hdc);
    else
        SelectFont(hdc, old);

    // Turns the measured size into the text's place inside the tip. A text of 120 by 20 gives t =
    // {4,4,128,24}, so w = 124 + 12 = 136 and h = 20 + 8 = 28.
    t.left += 4;
    t.top += 4;
    t.right += 8;
    t.bottom += 4;
    const int w = t.right - t.left + 12, h = t.bottom - t.top + 8;
    const uint32_t flags = s->request.flags;
    const Rect& a = s->anchorRect;

    // Centred over an anchor from 100 to 300, a tip 136 wide starts at 100 + (200 - 136) / 2 =
    // 132. Otherwise its left edge starts at the pointer.
    int x = flags == TIP_PLACE_CENTERED ? a.left + (a.right - a.left - w) / 2 : pointer.x;
    // On a screen 1280 wide, a tip of 136 at x = 1200 would end beyond the margin and moves to
    // 1280 - 136 - 10 = 1134.
    if (x + w + kMargin > screen.cx)
        x = screen.cx - w - kMargin;
    else if (x < kMargin)
        x = kMargin;

    int y;
    if (flags == TIP_PLACE_CENTERED)
        y = a.top - h - 6;
    else if (flags == TIP_PLACE_POINTER)
        y = pointer.y - h;
    else
        y = a.top - h;
    // With the anchor's top at 30 and h = 28, y would be 2, so the tip goes under the anchor
    // instead. A tip placed by the pointer just stops at the margin.
    if (y < kMargin) y = flags == TIP_PLACE_POINTER ? kMargin : a.bottom;  // below the anchor

    s->tipRect = Rect{x, y, x + w, y + h};
    s->textRect = t;
}

// Clearing pending keeps the next timer expiry from showing the tip again. s is null for a window
// that does not own the state.
void Hide(BubbleTipState* s, HWND hwnd) {
    if (mg_IsWindowVisible(hwnd)) mg_ShowWindow(hwnd, MG_SW_HIDE);
    if (s) s->pending = 0;
}

LRESULT OnCreate(HWND hwnd) {
    BubbleTipState* expected = nullptr;
    auto* s = static_cast<BubbleTipState*>(calloc(1, sizeof(BubbleTipState)));
    if (!s) return -1;
    // The exchange succeeds only while no state is set, so a second window fails its creation and
    // leaves the first one's state alone.
    if (!g_TipState.compare_exchange_strong(expected, s)) {
        free(s);  // a tip window exists already
        return -1;
    }
    s->request.capacity = TIP_TEXT_MAX;
    // Must be set before the calls below: BubbleTipWinProc ignores the state for messages to hwnd
    // until this matches.
    s->window = hwnd;
    s->anchor = HWND_INVALID;
    // Created with no size; OnTimer places it once the text has been measured.
    mg_CreateWindowEx("static", "", kTextStyle, EXSTYLE_TRANSPARENT, IDC_BUBBLETIP_TEXT, 0, 0, 0, 0, hwnd, 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REGISTER_TIPWIN, hwnd, 0);
    mg_SetTimer(hwnd, BUBBLETIP_TIMER_ID, BUBBLETIP_TIMER_TICKS);
    return 0;
}

// Stores a request without showing anything: it asks the anchor for text, notes where the anchor
// is and leaves the rest to OnTimer.
void OnShow(BubbleTipState* s, HWND hwnd, HWND anchor, LPARAM position) {
    if (!anchor || anchor == HWND_INVALID) return;
    g_CurrentAnchor = anchor;
    s->request.capacity = TIP_TEXT_MAX;
    // Reset so that the placement chosen by the previous anchor does not carry over to one that
    // sets none.
    s->request.flags = 0;
    LRESULT n = InvokeWindowProc(anchor, MSG_TIP_GETTEXT, reinterpret_cast<WPARAM>(&s->request), position);
    // No text: pending and the stored anchor stay as they were.
    if (n <= 0) return;
    // Ends the text within the buffer, whatever the anchor wrote.
    s->request.text[TIP_TEXT_MAX - 1] = '\0';
    Rect rc{0, 0, 0, 0};
    mg_GetWindowRect(anchor, &rc);
    HWND parent = mg_GetParent(anchor);
    // The rectangle is relative to the parent, so both corners are converted to screen
    // coordinates.
    if (parent && parent != HWND_INVALID) {
        mg_ClientToScreen(parent, &rc.left, &rc.top);
        mg_ClientToScreen(parent, &rc.right, &rc.bottom);
    }
    s->anchorRect = rc;
    s->anchor = anchor;
    s->pending = 1;
    // Starts the wait afresh, so requests that follow each other quickly keep putting the tip off.
    ResetTimer(hwnd, BUBBLETIP_TIMER_ID, BUBBLETIP_TIMER_TICKS);
}

// One timer does both jobs: it hides the tip when it is no longer wanted or its anchor is hidden,
// and shows a pending one. Layout happens only on the way from hidden to visible.
void OnTimer(BubbleTipState* s, HWND hwnd) {
    if (!(s->pending == 1 && mg_IsWindowVisible(s->anchor))) {
        Hide(s, hwnd);
        return;
    }
    if (mg_IsWindowVisible(hwnd)) return;
    BubbleTipLayout(s);
    if (HWND text = TextChild(hwnd)) {
        mg_SendMessage(text, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(s->request.text));
        const Rect& t = s->textRect;
        mg_MoveWindow(text, t.left, t.top, t.right - t.left, t.bottom - t.top, FALSE);
    }
    const Rect& r = s->tipRect;
    mg_MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    mg_ShowWindow(hwnd, MG_SW_SHOW);
}

void OnPaint(HWND hwnd) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    Rect c{0, 0, 0, 0};
    mg_GetClientRect(hwnd, &c);
    SetBrushColor(hdc, RGBA2Pixel(hdc, 108, 111, 117, 240));
    FillBox(hdc, c.left, c.top, c.right - c.left, c.bottom - c.top);
    SetPenColor(hdc, RGB2Pixel(hdc, 82, 81, 80));
    // The client's right and bottom are exclusive, so one is taken off to keep the outline inside.
    mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
    EndPaint(hwnd, hdc);
}

// The creation step handed to StartPopupThread. No size is given, since OnTimer sizes the window
// before it is shown.
HWND CreateBubbleTip(void) {
    MainWindowCreateInfo info{};
    info.dwStyle = kTipStyle;
    info.dwExStyle = EXSTYLE_TOPMOST;
    info.spCaption = "The Bubble Tip Window";
    info.hCursor = GetSystemCursor(0);
    info.hHosting = __mg_hwnd_desktop;
    info.MainWindowProc = BubbleTipWinProc;
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    return CreateMainWindow(&info);
}

}  // namespace

LRESULT BubbleTipWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    BubbleTipState* s = g_TipState.load();
    if (s && s->window != hwnd) s = nullptr;  // a refused second window
    switch (message) {
        case MSG_CREATE:
            return OnCreate(hwnd);
        case MSG_BUBBLETIP_SHOW:
            if (s) OnShow(s, hwnd, static_cast<HWND>(wParam), lParam);
            return 0;
        case MSG_BUBBLETIP_HIDE:
            Hide(s, hwnd);
            return 0;
        case MSG_BUBBLETIP_GETANCHOR:
            return static_cast<LRESULT>(g_CurrentAnchor.load());
        case MSG_TIMER:
            if (s && wParam == BUBBLETIP_TIMER_ID) OnTimer(s, hwnd);
            return 0;
        case MSG_MOUSELEAVE:
            // Hides only for a nonzero wParam; either way the default procedure still gets the
            // message.
            if (wParam) Hide(s, hwnd);
            break;
        // Nothing to erase: OnPaint fills the whole client area.
        case MSG_ERASEBKGND:
            return 0;
        case MSG_PAINT:
            OnPaint(hwnd);
            return 0;
        case MSG_CLOSE:
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_UNREGISTER_TIPWIN, hwnd, 0);
            if (s) {
                // Cleared before the free, so that messages arriving while the window is destroyed
                // find no state.
                g_TipState = nullptr;
                free(s);
            }
            DestroyMainWindow(hwnd);
            mg_PostQuitMessage(hwnd);
            return 0;
        default:
            break;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

HWND CreateBubbleTipWindow(void) {
    pthread_t thread;
    const HWND hwnd = StartPopupThread(&thread, CreateBubbleTip, false, "BubbleTip");
    if (hwnd == HWND_INVALID) return HWND_INVALID;
    // Only the bookkeeping is done under the lock; the thread has already started by now.
    pthread_mutex_lock(&g_TipThreadLock);
    g_TipThread = thread;
    g_TipThreadRunning = true;
    g_TipThreadWindow = hwnd;
    pthread_mutex_unlock(&g_TipThreadLock);
    return hwnd;
}

// Takes the record and clears it under the lock, then stops the thread outside it. A second call
// finds nothing running and returns.
void DestroyBubbleTipWindow(void) {
    pthread_mutex_lock(&g_TipThreadLock);
    const bool running = g_TipThreadRunning;
    const pthread_t thread = g_TipThread;
    const HWND hwnd = g_TipThreadWindow;
    g_TipThreadRunning = false;
    g_TipThreadWindow = HWND_INVALID;
    pthread_mutex_unlock(&g_TipThreadLock);
    if (!running) return;
    StopPopupThread(thread, hwnd);
}

void BubbleTipTrackPointer(HWND control, BOOL entered, int x, int y) {
    const HWND tip = g_BubbleTipWindow;
    if (!IsMainWindow(tip)) return;
    // Comes before the tests on control, so that entering a place without a tip still removes the
    // old one.
    if (entered) mg_SendNotifyMessage(tip, MSG_BUBBLETIP_HIDE, 0, 0);
    // A list view has a tip per row: it is asked on every move inside it.
    if (!control || (!entered && !IsControlOfClass(control, "listview"))) return;
    if (DesktopImeShown() || IsMenuPopup(g_CurOutput)) return;
    // y goes in the high word and x in the low: x = 300, y = 40 gives 0x0028012C.
    const LPARAM position = static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    // The control decides: only a positive answer asks the tip window to show.
    if (InvokeWindowProc(control, MSG_TIP_QUERY, 0, position) > 0)
        mg_SendNotifyMessage(tip, MSG_BUBBLETIP_SHOW, control, position);
}
