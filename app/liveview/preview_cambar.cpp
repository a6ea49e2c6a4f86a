// The camera tool bar. Not built yet: its page is empty and lets the video
// show through, and its buttons have no looks to change.
#include "app/liveview/preview_cambar.h"

#include "app/frame/draw_helpers.h"
#include "message_numbers.h"
#include "page_proc.h"

int32_t g_digitzoom_window;
int32_t g_digitzoom_from_playback;

LRESULT gui_preview_cambar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_preview_cambar_ptz_state(HWND bar, int v) {
    (void)bar;
    (void)v;
}

void gui_preview_cambar_audio_state(HWND bar, int v) {
    (void)bar;
    (void)v;
}

void gui_preview_cambar_record_state(HWND bar, int v) {
    (void)bar;
    (void)v;
}
