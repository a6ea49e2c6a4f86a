// The multi-channel and file side bars. Not built yet: their pages are
// empty panels, with no channel selected (channel 1) and no times.
#include "app/playback/playback_sidebar_multi.h"

#include "app/playback/playback_sidebar.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "rect.h"

namespace {

LRESULT PanelPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_sidebar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

}  // namespace

LRESULT gui_playback_sidebar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return PanelPage(page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return PanelPage(page, message, wParam, lParam);
}

void gui_playback_sidebar_multi_chan_refill(HWND chanPage, int output) {}

void gui_playback_sidebar_multi_chan_select(HWND sidebar, int index) {}

int gui_playback_sidebar_multi_chan_get(HWND sidebar, int* channel) {
    if (channel) *channel = 1;
    return 0;
}

void gui_playback_sidebar_multi_get_time(HWND sidebar, int64_t* start, int64_t* end) {}

void gui_playback_sidebar_multi_set_time(HWND sidebar, int64_t start, int64_t end) {}
