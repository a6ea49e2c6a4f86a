// The playback page: top-level page 1.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/playback/playback_page.h"

#include "page_proc.h"

LRESULT gui_sheet_playback_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}
