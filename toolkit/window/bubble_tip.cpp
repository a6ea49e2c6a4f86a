// "The Bubble Tip Window": a hidden top-most main window in the thread
// "BubbleTip". A request from the desktop asks the anchor control for its
// text; the tip shows at the next expiry of its 400 ms timer while the
// anchor stays visible, and goes at the expiry after the anchor was hidden.
//
// The tip never runs an anchor's procedure on its own thread: a control's
// answer reads its rows and caption, which its owner frees and replaces
// while it paints. The owner asks its control and hands the tip a copy
// (BubbleTipShowFor); a request that comes without one is sent to the
// owning thread. The anchor's place and visibility are read under the
// window registry's read lock and the rectangles' lock.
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
#include "text.h"
#include "timer.h"
#include "toolkit/window/popup_thread.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_registry.h"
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
};

std::atomic<BubbleTipState*> g_TipState{nullptr};
// A tip is wanted while 1 (the tip's thread changes it; a pointer entering a
// control reads it). Set after a show's text has come, cleared after a hide.
std::atomic<int> g_TipPending{0};
// Shows on their way: counted up before a show is sent and down once the
// tip's thread has handled it. With none on the way, none wanted and the tip
// hidden, a hide would change nothing, and the pointer entering a control
// does not wake the tip's thread for it.
std::atomic<int> g_TipShowsOnTheWay{0};

// Sends a show, counted.
int SendTipShow(HWND tip, HWND anchor, LPARAM position) {
    g_TipShowsOnTheWay++;
    const int r = mg_SendNotifyMessage(tip, MSG_BUBBLETIP_SHOW, anchor, position);
    if (r != 0) g_TipShowsOnTheWay--;
    return r;
}
std::atomic<HWND> g_CurrentAnchor{HWND_INVALID};

// The running tip thread, kept by CreateBubbleTipWindow for the join.
pthread_mutex_t g_TipThreadLock = PTHREAD_MUTEX_INITIALIZER;
pthread_t g_TipThread;
bool g_TipThreadRunning = false;
HWND g_TipThreadWindow = HWND_INVALID;

// The copy an anchor's owner hands over with its MSG_BUBBLETIP_SHOW: the
// latest answer, and how many such requests are on their way. A request
// that finds the copy of another anchor or point was overtaken by a newer
// one and shows nothing; one that comes while none is on its way was sent
// by someone else, and the tip asks the anchor's thread itself.
struct TipHandover {
    HWND anchor;
    LPARAM position;
    LRESULT length;  // the anchor's answer
    Rect anchorRect;
    TipTextRequest request;
    int inFlight;
};
pthread_mutex_t g_HandoverLock = PTHREAD_MUTEX_INITIALIZER;
TipHandover g_Handover{};

constexpr DWORD kTipStyle = 0x80000000u;
constexpr DWORD kTextStyle = 0x48012001u;  // child, visible, centred, white text, multi-line
constexpr int kMargin = 10;                // the tip keeps this far from the screen's edges

HWND TextChild(HWND hwnd) {
    for (HWND c = GetNextChild(hwnd, 0); c && c != HWND_INVALID; c = GetNextChild(hwnd, c))
        if (WinRecord(c)->id == IDC_BUBBLETIP_TEXT) return c;
    return 0;
}

LogFont* TipFont() {
    LogFont* f = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 5];
    if (!f) f = g_SysLogFont[1];
    if (!f) f = g_SysLogFont[0];
    return f;
}

// The anchor's window rectangle in screen coordinates, from any thread:
// the records stay alive under the registry's read lock and their
// rectangles are read under their own lock.
bool AnchorScreenRect(HWND anchor, Rect* out) {
    GuiRegistryRead registries;
    if (!IsValidHandleHeld(anchor)) return false;
    Rect rc{0, 0, 0, 0};
    GetWindowRects(anchor, &rc, nullptr);
    for (HWND p = WinRecord(anchor)->parent; p && p != __mg_hwnd_desktop && IsValidHandleHeld(p);
         p = WinRecord(p)->parent) {
        Rect client{0, 0, 0, 0};
        GetWindowRects(p, nullptr, &client);
        rc.left += client.left;
        rc.right += client.left;
        rc.top += client.top;
        rc.bottom += client.top;
    }
    *out = rc;
    return true;
}

bool AnchorVisible(HWND anchor) {
    GuiRegistryRead registries;  // no record of the chain goes meanwhile
    return mg_IsWindowVisible(anchor) != 0;
}

// The anchor's answer to MSG_TIP_GETTEXT, given by its own thread: from the
// owner's copy, by a direct call when the tip owns the anchor, else by a
// send that the owning thread answers.
LRESULT FetchTip(HWND anchor, LPARAM position, TipTextRequest* request, Rect* anchorRect) {
    pthread_mutex_lock(&g_HandoverLock);
    const bool handed = g_Handover.inFlight > 0;
    LRESULT n = 0;
    if (handed) {
        g_Handover.inFlight--;
        if (g_Handover.anchor == anchor && g_Handover.position == position) {
            *request = g_Handover.request;
            *anchorRect = g_Handover.anchorRect;
            n = g_Handover.length;
        }
    }
    pthread_mutex_unlock(&g_HandoverLock);
    if (handed) return n;
    const WPARAM w = reinterpret_cast<WPARAM>(request);
    n = IsWindowOfCallingThread(anchor) ? InvokeWindowProc(anchor, MSG_TIP_GETTEXT, w, position)
                                        : mg_SendMessage(anchor, MSG_TIP_GETTEXT, w, position);
    if (n > 0 && !AnchorScreenRect(anchor, anchorRect)) return 0;
    return n;
}

void BubbleTipLayout(BubbleTipState* s) {
    Point pointer{0, 0};
    mg_GetCursorPos(&pointer);
    ScreenSize screen{0, 0};
    GetScreenExtentEx(g_CurOutput, &screen);

    // Measured on a DC of the tip's own: the screen DC is shared by threads.
    HDC hdc = GetClientDC(s->window);
    LogFont* old = SelectFont(hdc, TipFont());
    Rect t{0, 0, 200, GetFontHeight(hdc)};
    DrawTextEx2(hdc, s->request.text, -1, &t, 0, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK, nullptr);
    if (hdc)
        mg_ReleaseDC(hdc);
    else
        SelectFont(hdc, old);

    t.left += 4;
    t.top += 4;
    t.right += 8;
    t.bottom += 4;
    const int w = t.right - t.left + 12, h = t.bottom - t.top + 8;
    const uint32_t flags = s->request.flags;
    const Rect& a = s->anchorRect;

    int x = flags == TIP_PLACE_CENTERED ? a.left + (a.right - a.left - w) / 2 : pointer.x;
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
    if (y < kMargin) y = flags == TIP_PLACE_POINTER ? kMargin : a.bottom;  // below the anchor

    s->tipRect = Rect{x, y, x + w, y + h};
    s->textRect = t;
}

void Hide(BubbleTipState* s, HWND hwnd) {
    if (mg_IsWindowVisible(hwnd)) mg_ShowWindow(hwnd, MG_SW_HIDE);
    if (s) g_TipPending = 0;
}

LRESULT OnCreate(HWND hwnd) {
    BubbleTipState* expected = nullptr;
    auto* s = static_cast<BubbleTipState*>(calloc(1, sizeof(BubbleTipState)));
    if (!s) return -1;
    if (!g_TipState.compare_exchange_strong(expected, s)) {
        free(s);  // a tip window exists already
        return -1;
    }
    s->request.capacity = TIP_TEXT_MAX;
    s->window = hwnd;
    s->anchor = HWND_INVALID;
    g_TipPending = 0;
    pthread_mutex_lock(&g_HandoverLock);  // requests to an earlier window never came
    g_Handover.inFlight = 0;
    pthread_mutex_unlock(&g_HandoverLock);
    mg_CreateWindowEx("static", "", kTextStyle, EXSTYLE_TRANSPARENT, IDC_BUBBLETIP_TEXT, 0, 0, 0, 0, hwnd, 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REGISTER_TIPWIN, hwnd, 0);
    mg_SetTimer(hwnd, BUBBLETIP_TIMER_ID, BUBBLETIP_TIMER_TICKS);
    return 0;
}

void OnShow(BubbleTipState* s, HWND hwnd, HWND anchor, LPARAM position) {
    if (!anchor || anchor == HWND_INVALID) return;
    g_CurrentAnchor = anchor;
    TipTextRequest request{};
    request.capacity = TIP_TEXT_MAX;
    Rect rc{0, 0, 0, 0};
    const LRESULT n = FetchTip(anchor, position, &request, &rc);
    if (n <= 0) return;
    request.text[TIP_TEXT_MAX - 1] = '\0';
    s->request = request;
    s->request.capacity = TIP_TEXT_MAX;
    s->anchorRect = rc;
    s->anchor = anchor;
    g_TipPending = 1;
    if (!ResetTimer(hwnd, BUBBLETIP_TIMER_ID, BUBBLETIP_TIMER_TICKS))
        mg_SetTimer(hwnd, BUBBLETIP_TIMER_ID, BUBBLETIP_TIMER_TICKS);
}

void OnTimer(BubbleTipState* s, HWND hwnd) {
    if (!(g_TipPending == 1 && AnchorVisible(s->anchor))) {
        Hide(s, hwnd);
        // Hidden with nothing wanted, the tip has nothing to watch until
        // the next request sets the timer again.
        mg_KillTimer(hwnd, BUBBLETIP_TIMER_ID);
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
    mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
    EndPaint(hwnd, hdc);
}

// The Bubble Tip thread's own step, run on the new thread before its
// message loop: the window made.
HWND BubbleTipThread(void) {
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
            // Handled: what it wanted is in g_TipPending now. A show nobody
            // counted leaves the count.
            for (int n = g_TipShowsOnTheWay.load(); n > 0 && !g_TipShowsOnTheWay.compare_exchange_weak(n, n - 1);) {
            }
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
            if (wParam) Hide(s, hwnd);
            break;
        case MSG_ERASEBKGND:
            return 0;
        case MSG_PAINT:
            OnPaint(hwnd);
            return 0;
        case MSG_CLOSE:
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_UNREGISTER_TIPWIN, hwnd, 0);
            if (s) {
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
    const HWND hwnd = StartPopupThread(&thread, BubbleTipThread, false, "BubbleTip");
    if (hwnd == HWND_INVALID) return HWND_INVALID;
    pthread_mutex_lock(&g_TipThreadLock);
    g_TipThread = thread;
    g_TipThreadRunning = true;
    g_TipThreadWindow = hwnd;
    pthread_mutex_unlock(&g_TipThreadLock);
    return hwnd;
}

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

// Read in the order the tip's thread changes them the other way: a show on
// its way is counted until what it wants is in g_TipPending, and the tip is
// hidden before g_TipPending is cleared.
bool BubbleTipMayBeShown(HWND tip) {
    return g_TipShowsOnTheWay.load() > 0 || g_TipPending.load() || mg_IsWindowVisible(tip);
}

void BubbleTipTrackPointer(HWND control, BOOL entered, int x, int y) {
    const HWND tip = g_BubbleTipWindow;
    if (!IsMainWindow(tip)) return;
    if (entered && BubbleTipMayBeShown(tip)) mg_SendNotifyMessage(tip, MSG_BUBBLETIP_HIDE, 0, 0);
    // A list view has a tip per row: it is asked on every move inside it.
    if (!control || (!entered && !IsControlOfClass(control, "listview"))) return;
    if (DesktopImeShown() || IsMenuPopup(g_CurOutput)) return;
    const LPARAM position = static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    if (InvokeWindowProc(control, MSG_TIP_QUERY, 0, position) > 0) BubbleTipShowFor(control, position);
}

void BubbleTipShowFor(HWND anchor, LPARAM position) {
    const HWND tip = g_BubbleTipWindow;
    if (!IsMainWindow(tip) || !anchor || anchor == HWND_INVALID) return;
    if (IsWindowOfCallingThread(anchor)) {
        TipHandover copy{};
        copy.anchor = anchor;
        copy.position = position;
        copy.request.capacity = TIP_TEXT_MAX;
        copy.length = InvokeWindowProc(anchor, MSG_TIP_GETTEXT, reinterpret_cast<WPARAM>(&copy.request), position);
        copy.request.text[TIP_TEXT_MAX - 1] = '\0';
        if (copy.length > 0 && !AnchorScreenRect(anchor, &copy.anchorRect)) copy.length = 0;
        pthread_mutex_lock(&g_HandoverLock);
        copy.inFlight = g_Handover.inFlight + 1;
        g_Handover = copy;
        pthread_mutex_unlock(&g_HandoverLock);
        if (SendTipShow(tip, anchor, position) != 0) {
            pthread_mutex_lock(&g_HandoverLock);  // never to arrive
            g_Handover.inFlight--;
            pthread_mutex_unlock(&g_HandoverLock);
        }
        return;
    }
    SendTipShow(tip, anchor, position);
}
