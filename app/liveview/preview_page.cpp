// The live view page: top-level page 0, over the video layer.
// Until its sheets exist the page is an empty page: creation and showing
// take the default page handling.
#include "app/liveview/preview_page.h"

#include "page_proc.h"

LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}
