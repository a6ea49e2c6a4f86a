// The camera management page: top-level page 4.
// Until its sheets exist the page shows its background and title.
#include "app/camera/camera_page.h"

#include "app/kit/toplevel_page.h"

LRESULT gui_sheet_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 4);
}
