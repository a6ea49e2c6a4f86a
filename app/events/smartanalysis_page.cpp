// The smart analysis page: top-level page 3.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/events/smartanalysis_page.h"

#include "page_proc.h"

LRESULT gui_sheet_smartanalysis_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_sheet_smartanalysis_first_item(void) { return 0; }
