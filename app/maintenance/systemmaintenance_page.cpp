// The system maintenance page: top-level page 7.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/maintenance/systemmaintenance_page.h"

#include "page_proc.h"

LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_sheet_systemmaintenance_first_item(void) { return 0; }
