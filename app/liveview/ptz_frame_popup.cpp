// The framed pop-up and the stepwise zoom rectangles.
#include "app/liveview/ptz_frame_popup.h"

#include <algorithm>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/liveview/ptz_shared.h"
#include "dc.h"
#include "dialog.h"
#include "input_hook.h"
#include "message.h"
#include "message_numbers.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

// Flashes a framed pop-up over a host window for a short time, and works out the rectangles of a
// stepwise zoom. gui_frame_popup_open stores the size and the tick count and opens the window;
// OnStart then records the handle, marks the host and starts the timer. The timer's message turns
// into MSG_CLOSE, and OnClose takes all of this back. The size and ticks must be set before the
// window is made, since its own handlers read them. gui_zoom_step_rect shares none of this state:
// its caller keeps the counter.
HWND g_framepopup_hwnd = HWND_INVALID;
int32_t g_framepopup_ticks;

namespace {
// The size asked for: a main window may come out larger than that.
int g_frameW, g_frameH;
}  // namespace

namespace {

constexpr DWORD kHostsPopup = EXSTYLE_HOSTREDIRECT;  // the host's mark while it hosts a pop-up
constexpr DWORD kShowEffect = 0x00100000u;           // an effect flag, not a style
// Sent as the wParam of MSG_CLOSE, so that OnClose can tell the timer's close from one asked for
// elsewhere.
constexpr WPARAM kOwnTimer = 1;

// The pop-up has no layout of its own: its opener works out its rectangle.
const SheetDef kPopup = SheetDef(SheetKey{}, SHEET_MODELESS, SHEET_AT_POINT).styled(ST_SHEET, EX_NONE);

// Checked afresh at each use, because the host may have gone while the pop-up was open.
HWND HostOf(HWND popup) {
    const HWND host = GetHosting(popup);
    return gui_window_valid(host) && IsMainWindow(host) ? host : HWND_INVALID;
}

void OnStart(HWND hwnd) {
    g_framepopup_hwnd = hwnd;
    const HWND host = HostOf(hwnd);
    if (host != HWND_INVALID) IncludeWindowExStyle(host, kHostsPopup);
    // With no ticks there is no timer, and the pop-up stays until something else closes it.
    if (g_framepopup_ticks > 0) mg_SetTimer(hwnd, FRAMEPOPUP_TIMER, static_cast<unsigned>(g_framepopup_ticks));
}

void OnErase(HWND hwnd, HDC given, const Rect* area) {
    EraseDC dc(hwnd, given, area);
    if (!dc.hdc()) return;
    const Rect& client = dc.client();
    SetBrushColor(dc.hdc(), gui_look_pixel(COLOR_VIDEO_KEY));
    FillBox(dc.hdc(), 0, 0, client.right, client.bottom);
    SetPenColor(dc.hdc(), gui_look_pixel(COLOR_POPUP_FRAME));
    // The frame keeps to the size asked for: in a window 100 wide that was asked for at 60 it ends
    // at 60, and the rest stays in the key colour.
    Rectangle2(dc.hdc(), 0, 0, std::min<int>(client.right, g_frameW), std::min<int>(client.bottom, g_frameH));
}

void OnClose(HWND hwnd, WPARAM how) {
    // Only a close from outside clears the effect flag; the timer's own close leaves it set.
    if (how != kOwnTimer) ExcludeWindowEffectFlags(hwnd, kShowEffect);
    const HWND host = HostOf(hwnd);
    if (host != HWND_INVALID) ExcludeWindowExStyle(host, kHostsPopup);
    mg_KillTimer(hwnd, FRAMEPOPUP_TIMER);
    // The comparison protects the handle of a newer pop-up. MSG_DESTROY repeats it for a window
    // destroyed without MSG_CLOSE.
    if (g_framepopup_hwnd == hwnd) g_framepopup_hwnd = HWND_INVALID;
    DestroyMainWindowIndirect(hwnd);
}

}  // namespace

LRESULT gui_frame_popup_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_DESTROY:
        if (g_framepopup_hwnd == hwnd) g_framepopup_hwnd = HWND_INVALID;
        DestroyAllControls(hwnd);
        return 0;
    case MSG_CLOSE:
        OnClose(hwnd, wParam);
        return 0;
    case MSG_ERASEBKGND:
        OnErase(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_INITDIALOG:
        OnStart(hwnd);
        break;
    case MSG_TIMER:
        mg_SendMessage(hwnd, MSG_CLOSE, kOwnTimer, 0);
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

HWND gui_frame_popup_open(const Rect* rect, HWND host) {
    // Sent, so the old pop-up has taken its mark off the host before the new one sets it. It comes
    // before the test of rect, so a null rect still closes an open pop-up.
    if (g_framepopup_hwnd != HWND_INVALID) mg_SendMessage(g_framepopup_hwnd, MSG_CLOSE, 0, 0);
    g_framepopup_ticks = 1;
    if (!rect) return HWND_INVALID;
    g_frameW = rect->right - rect->left;
    g_frameH = rect->bottom - rect->top;
    // For (100, 100, 160, 140) the size is 60 by 40 and the pop-up covers (70, 80, 130, 120), with
    // its centre at (100, 100).
    const int left = rect->left - g_frameW / 2, top = rect->top - g_frameH / 2;
    return gui_sheet_open_modeless_in(kPopup, gui_frame_popup_proc, host,
                                      Rect{left, top, left + g_frameW, top + g_frameH});
}

int gui_zoom_step_rect(int y, int x, Rect* out, const Rect* source, const Rect* area, int32_t* counter) {
    if (!out) return -1;
    if (!source || !area || !counter) return -1;
    // The counter moves on only with a result of 0, so a refused step leaves it where it was.
    const int k = *counter;
    if (k >= ZOOM_STEPS) {
        *out = Rect{};
        return -2;
    }
    const int sw = source->right - source->left, sh = source->bottom - source->top;
    // An empty source maps nothing: the pointer is outside every step.
    if (sw == 0 || sh == 0) {
        *out = Rect{};
        return -4;
    }
    const int aw = area->right - area->left, ah = area->bottom - area->top;
    // The product is taken in 64 bits, as area size times pointer offset could overflow an int
    // before the division.
    const int px = static_cast<int>(static_cast<int64_t>(aw) * (x - source->left) / sw);
    const int py = static_cast<int>(static_cast<int64_t>(ah) * (y - source->top) / sh);
    // Each step takes the same whole number of pixels off both sides. With an area 1600 wide and
    // px 800, a step is 50, so step 4 spans 200 to 1400. Step 0 is the whole area.
    const int mx = k * (px / 16), my = k * (py / 16);
    const Rect r{mx, my, aw - mx, ah - my};
    // The rectangle must not be empty and must still hold the pointer. With px 1200 in a width of
    // 1600 a step is 75: step 5 ends at 1225 and passes, step 6 ends at 1150 and gives -4.
    if (r.left >= 0 && r.top >= 0 && r.right >= 0 && r.bottom >= 0 && aw - mx > mx && ah - my > my && mx <= px &&
        px < aw - mx && my <= py && py < ah - my) {
        *out = r;
        *counter = k + 1;
        return 0;
    }
    *out = Rect{};
    return -4;
}
