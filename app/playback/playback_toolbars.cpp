// The playback tool bars. Not built yet: their sheets stay hidden and never
// pop up. The transparent background they share with the video windows is
// in place.
#include "app/playback/playback_toolbars.h"

#include "dc.h"
#include "gal.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"

namespace {

LRESULT TransparentPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

}  // namespace

void gui_playback_fill_transparent(HDC hdc, const Rect* rect, HWND hwnd) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(hwnd);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    SetBrushColor(hdc, SysPixelIndex[0]);
    FillBox(hdc, client.left, client.top, client.right - client.left, client.bottom - client.top);
    if (own) mg_ReleaseDC(hdc);
}

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return TransparentPage(page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return TransparentPage(page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return TransparentPage(page, message, wParam, lParam);
}

void gui_playback_toolbar_popup(HWND page, int x, int y) {}
