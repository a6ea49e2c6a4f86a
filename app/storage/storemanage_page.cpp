// The storage management page: top-level page 5.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/storage/storemanage_page.h"

#include "page_proc.h"

LRESULT gui_sheet_storemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_sheet_storemanage_first_item(void) { return 0; }
