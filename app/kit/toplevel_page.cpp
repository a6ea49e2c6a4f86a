// The background and title of a top-level page without content of its own.
#include "app/kit/toplevel_page.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "text.h"
#include "window_attributes.h"

namespace {

// Paints a plain page, a filled background with a title on it, for the page whose slot number the
// caller passes. gui_toplevel_page_default sends erasing to Erase and painting to Paint, and hands
// the slot to both. The slot picks the colours and, through gui_toplevel_page_title, the entry of
// this table, so the order of the keys is the slot order. No state is kept between messages.
constexpr const char* kTitleKeys[] = {
    "topbar_btn_preview",     "topbar_btn_playback",    "topbar_btn_filemanage", "topbar_btn_smartanalysis",
    "topbar_btn_cameramanage", "topbar_btn_storemanage", "topbar_btn_sysmanage",  "topbar_btn_sysmaintenance",
};
constexpr int kSlots = static_cast<int>(sizeof kTitleKeys / sizeof kTitleKeys[0]);
constexpr int kLiveView = 0;
constexpr int kTitleFont = 14;  // one extra size above the body text

// A DC that came with the message is used as it is and left to its owner; only one fetched here is
// clipped and released.
void Erase(HWND page, HDC given, const Rect* clip, int slot) {
    HDC hdc = given ? given : GetClientDC(page);
    if (!given && clip) IncludeClipRect(hdc, clip);
    Rect client;
    mg_GetClientRect(page, &client);
    SetBrushColor(hdc, gui_look_pixel(slot == kLiveView ? COLOR_VIDEO_KEY : COLOR_PAGE_PANEL));
    FillBox(hdc, 0, 0, client.right, client.bottom);
    if (!given) mg_ReleaseDC(hdc);
}

void Paint(HWND page, int slot) {
    HDC hdc = mg_BeginPaint(page);
    if (!hdc) return;
    Rect title{};
    gui_res_rect("allwin_btwin", "page_title", &title.left, &title.top, &title.right, &title.bottom);
    // The resource fills the last two fields with width and height; adding the origin makes them
    // edges: left 20 and width 300 give right 320.
    title.right += title.left;
    title.bottom += title.top;
    // Font 1 stands in when the title size is not loaded; with neither, the DC's own font draws
    // the title.
    LogFont* font = g_SysLogFont[kTitleFont] ? g_SysLogFont[kTitleFont] : g_SysLogFont[1];
    LogFont* old = font ? SelectFont(hdc, font) : nullptr;
    if (font) {
        // The small screen's box is shorter than the title font: it grows
        // about its middle so the descenders are not cut.
        FontMetrics metrics{};
        GetFontMetrics(font, &metrics);
        const int need = metrics.ascent + metrics.descent - (title.bottom - title.top);
        if (need > 0) {
            // An odd shortfall puts its spare pixel below: need 5 moves the top up 2 and the
            // bottom down 3.
            title.top -= need / 2;
            title.bottom += need - need / 2;
        }
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, gui_look_pixel(slot == kLiveView ? COLOR_TEXT_LIGHT : COLOR_PAGE_TITLE));
    DrawText(hdc, gui_toplevel_page_title(slot), -1, &title, DT_SINGLELINE | DT_VCENTER);
    if (old) SelectFont(hdc, old);
    EndPaint(page, hdc);
}

}  // namespace

const char* gui_toplevel_page_title(int slot) {
    return slot >= 0 && slot < kSlots ? gui_res_caption("allwin_topbar", kTitleKeys[slot]) : "";
}

LRESULT gui_toplevel_page_default(HWND page, UINT message, WPARAM wParam, LPARAM lParam, int slot) {
    switch (message) {
    case MSG_ERASEBKGND:
        Erase(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), slot);
        return 0;
    case MSG_PAINT:
        Paint(page, slot);
        return 0;
    case MSG_SHOWPAGE:
        return 1;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
