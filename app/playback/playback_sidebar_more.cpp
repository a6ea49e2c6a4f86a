// The more-conditions page. Not built yet: an empty panel.
#include "app/playback/playback_sidebar_more.h"

#include "app/playback/playback_sidebar.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "rect.h"

LRESULT gui_playback_sidebar_more_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_sidebar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
