// The tag tips: short-lived, stacked in three slots used in rotation.
#include "app/playback/tag_tip_window.h"

#include <algorithm>

#include "app/frame/draw_helpers.h"
#include "bitmap.h"
#include "dc.h"
#include "dialog.h"
#include "input_hook.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "text.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_tagtip_count;
HWND g_tagtip_hwnd[TAGTIP_SLOTS] = {HWND_INVALID, HWND_INVALID, HWND_INVALID};

namespace {

constexpr const char* kSection = "playback_tagtipwin";
// While a tip stands its host takes no control notifications, as with the
// hint box: a press on a control under the tip does not reach it.
constexpr DWORD kHostsTip = 0x04000000u;
constexpr DWORD kIconStyle = 0x0803000Eu;
constexpr DWORD kTextStyle = 0x08030000u;
constexpr DWORD kTipExStyle = 0x00F00020u;
constexpr WPARAM kClosedByTimer = 1;
constexpr DWORD kTipHideEffect = 0x200000u;

// The tag icon: the picture of the last opening (its pixels are the
// resource's own).
Bitmap g_tag_icon;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND HostOf(HWND tip) {
    const HWND host = GetHosting(tip);
    return Valid(host) ? host : HWND_INVALID;
}

int SlotOf(HWND tip) {
    for (int s = 0; s < TAGTIP_SLOTS; s++)
        if (g_tagtip_hwnd[s] == tip) return s;
    return -1;
}

void OnInit(HWND tip) {
    if (g_tagtip_count == 0) {
        const HWND host = HostOf(tip);
        if (Valid(host)) IncludeWindowExStyle(host, kHostsTip);
    }
    const int slot = g_tagtip_count % TAGTIP_SLOTS;
    g_tagtip_count++;
    if (Valid(g_tagtip_hwnd[slot])) mg_SendMessage(g_tagtip_hwnd[slot], MSG_CLOSE, 0, slot);
    g_tagtip_hwnd[slot] = tip;
    const HWND text = mg_GetDlgItem(tip, TAGTIP_TEXT);
    if (Valid(text)) SetWindowElementAttr(text, WEA_KIND_COLOR, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(160, 160, 160), nullptr);
    mg_SetTimer(tip, TAGTIP_TIMER + slot, TAGTIP_TICKS);
    Rect r{};
    mg_GetWindowRect(tip, &r);
    const int h = r.bottom - r.top;
    mg_MoveWindow(tip, r.left, r.top + slot * h, r.right - r.left, h, TRUE);
}

// The slot's bookkeeping runs when the tip goes, however it goes: by its
// timer, by a newer tip, from outside, or with its host.
void OnDestroy(HWND tip) {
    for (int s = 0; s < TAGTIP_SLOTS; s++)
        if (IsTimerInstalled(tip, TAGTIP_TIMER + s)) mg_KillTimer(tip, TAGTIP_TIMER + s);
    const int slot = SlotOf(tip);
    if (slot >= 0) {
        g_tagtip_hwnd[slot] = HWND_INVALID;
        g_tagtip_count = std::max(0, g_tagtip_count - 1);
        if (g_tagtip_count == 0) {
            const HWND host = HostOf(tip);
            if (Valid(host)) ExcludeWindowExStyle(host, kHostsTip);
        }
    }
    DestroyAllControls(tip);
}

}  // namespace

HWND gui_playback_tagtipwin_open(HWND host, const Rect* rect, const char* text) {
    if (!rect) return HWND_INVALID;
    g_tag_icon = Bitmap{};
    const bool icon = GetResBitmap(kSection, "tag_icon_bmp", &g_tag_icon) && g_tag_icon.bmBits;
    const int iconW = icon ? static_cast<int>(g_tag_icon.bmWidth) : 0;
    const int iconH = icon ? static_cast<int>(g_tag_icon.bmHeight) : 0;
    Size size{};
    if (text) GetTextExtent(HDC_SCREEN, text, -1, &size);
    const int textX = 4 + (icon ? iconW + 4 : 0);
    const int textH = std::max(iconH, static_cast<int>(size.cy));
    CtrlTemplate controls[2] = {};
    int n = 0;
    if (icon)
        controls[n++] = CtrlTemplate{"static", kIconStyle, 4, 4, iconW, iconH, TAGTIP_ICON, "Hello",
                                     reinterpret_cast<DWORD_PTR>(&g_tag_icon), kTipExStyle};
    controls[n++] = CtrlTemplate{"static", kTextStyle, textX, 4, static_cast<int>(size.cx), textH, TAGTIP_TEXT,
                                 text ? text : "", 0, kTipExStyle};
    DialogTemplate tmpl{};
    tmpl.dwStyle = 0x08000000u;
    tmpl.dwExStyle = 0;
    tmpl.caption = "";
    tmpl.w = std::min(4 + textX + static_cast<int>(size.cx), rect->right - rect->left);
    tmpl.h = textH + 8;
    int x = rect->left, y = rect->top;
    mg_ClientToScreen(host, &x, &y);
    tmpl.x = x;
    tmpl.y = y;
    tmpl.controlnr = n;
    tmpl.controls = controls;
    const HWND tip = CreateMainWindowIndirectParam(&tmpl, host, gui_playback_tagtipwin_proc, 0);
    return Valid(tip) ? tip : HWND_INVALID;
}

LRESULT gui_playback_tagtipwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        OnInit(hwnd);
        break;
    case MSG_TIMER:
        mg_SendMessage(hwnd, MSG_CLOSE, kClosedByTimer, static_cast<LPARAM>(wParam) - TAGTIP_TIMER);
        return 0;
    case MSG_ERASEBKGND:
        gui_fill_client(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), hwnd,
                        gui_screen_pixel_alpha(58, 59, 67, 160));
        return 0;
    case MSG_CLOSE:
        // Closed from outside (a newer tip, the page), it goes without its
        // hide effect; its own timer's close keeps it.
        if (wParam != kClosedByTimer) ExcludeWindowEffectFlags(hwnd, kTipHideEffect);
        DestroyMainWindowIndirect(hwnd);
        return 0;
    case MSG_DESTROY:
        OnDestroy(hwnd);
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}
