// The volume tab of the camera tool bar. Not built yet: its page is empty and
// lets the video show through.
#include "app/liveview/preview_volumntab.h"

#include "app/frame/draw_helpers.h"
#include "message_numbers.h"
#include "page_proc.h"

LRESULT gui_preview_volumntab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
