// The auto-closing hint box and the access-refused hint.
#include "app/kit/hint_box.h"

#include <algorithm>
#include <cstdio>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_widgets.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "input_hook.h"
#include "message.h"
#include "message_numbers.h"
#include "text.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

HWND g_hintbox_hwnd = HWND_INVALID;
int g_hintbox_ticks;

namespace {

// While a hint is open its host takes no control notifications: a press
// that lands on a control under the hint only closes the hint.
constexpr DWORD kHostsHint = 0x04000000u;
constexpr DWORD kTextStyle = 0x48032000u;
constexpr DWORD kTextExStyle = 0xf00020u;
constexpr unsigned kMeasure = 0x450u;  // DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK
constexpr WPARAM kClosedByTimer = 1;
constexpr DWORD kCloseEffect = 0x200000u;

struct AccessKeyRow {
    int code;
    const char* key;
};
constexpr AccessKeyRow kAccessKeys[] = {
    {-129, "permission"},           {-130, "noipcconnected"},        {-131, "noavailablechan"},
    {-132, "no_alarmin_alarmout"},  {-133, "local_exporting_hint"},  {-134, "remote_exporting_hint"},
    {-135, "noavaliabledisk"},
};

HWND HostOf(HWND hint) {
    const HWND host = GetHosting(hint);
    return host && host != HWND_INVALID ? host : HWND_INVALID;
}

void OnInit(HWND hwnd) {
    g_hintbox_hwnd = hwnd;
    const HWND host = HostOf(hwnd);
    if (host != HWND_INVALID) IncludeWindowExStyle(host, kHostsHint);
    const HWND text = mg_GetDlgItem(hwnd, HINTBOX_TEXT_ID);
    if (text && text != HWND_INVALID)
        SetWindowElementAttr(text, WEA_KIND_COLOR, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(160, 160, 160), nullptr);
    if (g_hintbox_ticks > 0) mg_SetTimer(hwnd, HINTBOX_TIMER, static_cast<unsigned>(g_hintbox_ticks));
}

void OnErase(HWND hwnd, HDC given, const Rect* area) {
    HDC hdc = given ? given : GetClientDC(hwnd);
    if (!given && area) {
        Rect clip = *area;
        mg_ScreenToClient(hwnd, &clip.left, &clip.top);
        mg_ScreenToClient(hwnd, &clip.right, &clip.bottom);
        IncludeClipRect(hdc, &clip);
    }
    Rect client;
    mg_GetClientRect(hwnd, &client);
    SetBrushColor(hdc, gui_screen_pixel_alpha(58, 59, 67, 160));
    FillBox(hdc, 0, 0, client.right, client.bottom);
    if (!given) mg_ReleaseDC(hdc);
}

// Closed from outside, the hint goes without its closing effect.
void OnClose(HWND hwnd, WPARAM how) {
    if (how != kClosedByTimer) ExcludeWindowEffectFlags(hwnd, kCloseEffect);
    const HWND host = HostOf(hwnd);
    if (host != HWND_INVALID) ExcludeWindowExStyle(host, kHostsHint);
    if (g_hintbox_hwnd == hwnd) g_hintbox_hwnd = HWND_INVALID;
    DestroyMainWindowIndirect(hwnd);
}

}  // namespace

LRESULT gui_hintbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        OnInit(hwnd);
        break;
    case MSG_ERASEBKGND:
        OnErase(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_TIMER:
        mg_SendMessage(hwnd, MSG_CLOSE, kClosedByTimer, 0);
        return 0;
    case MSG_CLOSE:
        OnClose(hwnd, wParam);
        return 0;
    case MSG_DESTROY:
        // Destroyed with its host, the hint was never closed: its handle
        // must not outlive it (a later window may be given the same one).
        if (g_hintbox_hwnd == hwnd) g_hintbox_hwnd = HWND_INVALID;
        mg_KillTimer(hwnd, HINTBOX_TIMER);
        DestroyAllControls(hwnd);
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

namespace {

// Room kept between a hint and what it stands by.
constexpr int kHintGap = 6;

// Where a hint with a target stands.
enum class By { Under, After };

// Closes an open hint and opens one over parent: centred in area (parent
// client coordinates; null or empty: the parent's client area), or, with a target,
// standing under it (over it where the room under it is short), centred on
// it and kept inside the parent; By::After puts it right after the target on
// its line, when the room there takes it.
HWND Show(HWND parent, const Rect* area, const Rect* target, const char* section, const char* keyOrText, int ticks,
          By by = By::Under) {
    if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    g_hintbox_ticks = ticks;
    const char* text = section ? gui_res_caption_found(section, keyOrText) : keyOrText;

    Rect client{};
    mg_GetClientRect(parent, &client);
    // An area with no room (a window whose place could not be read) would
    // give a hint nobody sees: the parent's client area stands for it.
    const bool roomy = area && area->right > area->left && area->bottom > area->top;
    const Rect a = roomy ? *area : client;
    const int aw = a.right - a.left, ah = a.bottom - a.top;

    DialogTemplate tmpl{};
    tmpl.caption = "";
    CtrlTemplate label{};
    // A hint without a text stays hidden: main windows have a smallest
    // size, and an empty dark box over the page would only puzzle the user.
    if (text) {
        tmpl.dwStyle = 0x08000000u;
        Rect measured{4, 4, aw, ah};
        DrawTextEx2(HDC_SCREEN, text, -1, &measured, 0, kMeasure, nullptr);
        const int tw = measured.right - measured.left;
        const int th = measured.bottom > measured.top ? measured.bottom - measured.top : 0;
        int textHeight = th;
        tmpl.w = tw + 8;
        tmpl.h = th + 8;
        if (ah < th + 8) {
            tmpl.h = ah;
            textHeight = ah - 4;
        }
        label = CtrlTemplate{"static", kTextStyle, 4, 4, tw, textHeight, HINTBOX_TEXT_ID, text, 0, kTextExStyle};
        tmpl.controlnr = 1;
        tmpl.controls = &label;
    }
    int x = a.left + (aw - tmpl.w) / 2, y = a.top + (ah - tmpl.h) / 2;
    const bool after = target && by == By::After && target->right + kHintGap + tmpl.w <= client.right;
    if (after) {
        x = target->right + kHintGap;
        y = (target->top + target->bottom - tmpl.h) / 2;
        y = std::max(client.top, std::min(y, client.bottom - tmpl.h));
    } else if (target) {
        x = (target->left + target->right - tmpl.w) / 2;
        x = std::max(client.left, std::min(x, client.right - tmpl.w));
        y = target->bottom + kHintGap;
        if (y + tmpl.h > client.bottom && target->top - kHintGap - tmpl.h >= client.top)
            y = target->top - kHintGap - tmpl.h;
    }
    mg_ClientToScreen(parent, &x, &y);
    tmpl.x = x;
    tmpl.y = y;
    return CreateMainWindowIndirectParam(&tmpl, parent, gui_hintbox_proc, 0);
}

const char* AccessKey(int code, char* own, size_t size) {
    for (const auto& k : kAccessKeys)
        if (k.code == code) return k.key;
    std::snprintf(own, size, "%s (0x%x)", "permission", static_cast<unsigned>(code));
    return own;
}

}  // namespace

HWND gui_hintbox_show(HWND parent, const Rect* area, const char* section, const char* keyOrText, int ticks) {
    return Show(parent, area, nullptr, section, keyOrText, ticks);
}

HWND gui_hintbox_show_by(HWND parent, const Rect& target, const char* section, const char* keyOrText, int ticks) {
    return Show(parent, nullptr, &target, section, keyOrText, ticks);
}

HWND gui_access_err_hint(HWND parent, int code, const Rect* area) {
    char key[64];
    return gui_hintbox_show(parent, area, "commons", AccessKey(code, key, sizeof key), ACCESS_HINT_TICKS);
}

HWND gui_access_err_hint_by(HWND parent, int code, const Rect& target) {
    char key[64];
    return gui_hintbox_show_by(parent, target, "commons", AccessKey(code, key, sizeof key), ACCESS_HINT_TICKS);
}

HWND gui_access_err_hint_after(HWND parent, int code, const Rect& row) {
    char key[64];
    return Show(parent, nullptr, &row, "commons", AccessKey(code, key, sizeof key), ACCESS_HINT_TICKS, By::After);
}
