// The playback tool bars. Not built yet: their sheets stay hidden and never
// pop up; their pages are transparent over the video.
#include "app/playback/playback_toolbars.h"

#include "app/frame/draw_helpers.h"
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
