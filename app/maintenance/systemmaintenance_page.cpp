// The system maintenance page: top-level page 7.
// Until its sheets exist the page shows its background and title.
#include "app/maintenance/systemmaintenance_page.h"

#include "app/kit/toplevel_page.h"

LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 7);
}

int gui_sheet_systemmaintenance_first_item(void) { return 0; }
