// The file bottom bar. Not built yet: an empty bar.
#include "app/playback/playback_btbar_file.h"

#include "app/playback/playback_btbar.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "rect.h"

LRESULT gui_playback_btbar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_bar_fill(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_playback_file_btbar_reset(HWND bar) {}
