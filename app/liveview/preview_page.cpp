// The live view page: top-level page 0, over the video layer.
// Until its sheets exist the page shows its background and title, and has
// no bars to show.
#include "app/liveview/preview_page.h"

#include "app/frame/page_frame.h"

LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 0);
}

void gui_preview_show_bars(HWND page) { (void)page; }
