// The storage management page: top-level page 5.
// Until its sheets exist the page shows its background and title.
#include "app/storage/storemanage_page.h"

#include "app/kit/toplevel_page.h"

LRESULT gui_sheet_storemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 5);
}

int gui_sheet_storemanage_first_item(void) { return 0; }
