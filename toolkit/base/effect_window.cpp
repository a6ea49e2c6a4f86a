// The window under a show or hide effect, and the reset of the screen's
// dirty rectangle.
#include "effect_window.h"

#include "dc.h"
#include "gal.h"
#include "paint.h"
#include "toolkit/window/window_internal.h"

HWND g_EffectWindow = 0;

namespace {

// Hide effects that draw the window's last image into the effect buffer.
constexpr uint32_t kHideEffects = 0x10000 | 0x20000 | 0x40000 | 0x80000 | 0x100000 | 0x200000;

}  // namespace

void BeginWindowEffect(HWND hwnd, int show) {
    if (hwnd == 0 || hwnd == HWND_INVALID || hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return;
    g_EffectWindow = hwnd;
    if (!show && (WinRecord(hwnd)->effectFlags & kHideEffects)) UpdateWindowNow(hwnd);
}

int IsDCInEffectWindow(HDC hdc) {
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

void ResetScreenDirtyRect(void) {
    int index = g_CurOutput == g_MainOutput ? 0 : g_CurOutput == g_AuxOutput ? 1 : -1;
    if (index < 0) return;
    Rect& r = g_ScreenDirtyRect[index];
    if (r.left != r.right && r.top != r.bottom) r = Rect{0, 0, 0, 0};
}
