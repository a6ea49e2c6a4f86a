// The system management page: top-level page 6.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/settings/systemmanage_page.h"

#include "page_proc.h"

LRESULT gui_sheet_systemmanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}
