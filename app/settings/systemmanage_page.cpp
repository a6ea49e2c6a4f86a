// The system management page: top-level page 6.
// Until its sheets exist the page shows its background and title.
#include "app/settings/systemmanage_page.h"

#include "app/frame/page_frame.h"

LRESULT gui_sheet_systemmanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 6);
}
