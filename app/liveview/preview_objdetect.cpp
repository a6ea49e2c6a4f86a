// The object-detection pane. Not built yet: the page shows its panel and
// collects no pictures.
#include "app/liveview/preview_objdetect.h"

#include "app/frame/draw_helpers.h"
#include "message_numbers.h"
#include "page_proc.h"

LRESULT gui_preview_objdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_fill_client(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page,
                        gui_screen_pixel(236, 236, 241));
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
