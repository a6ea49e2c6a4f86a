// The playback page: top-level page 1.
// Until its sheets exist the page shows its background and title.
#include "app/playback/playback_page.h"

#include "app/frame/page_frame.h"

LRESULT gui_sheet_playback_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 1);
}
