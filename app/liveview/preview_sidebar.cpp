// The side bar's channel list. Not built yet: the page shows its panel and
// lists nothing.
#include "app/liveview/preview_sidebar.h"

#include "app/frame/draw_helpers.h"
#include "message_numbers.h"
#include "page_proc.h"

LRESULT gui_preview_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_fill_client(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page,
                        gui_screen_pixel(236, 236, 241));
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_preview_sidebar_fill(HWND page) { (void)page; }
