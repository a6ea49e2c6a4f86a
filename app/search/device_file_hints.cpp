// The device file lists' notifications and the local export hint.
#include "app/search/device_file_hints.h"

#include "app/kit/hint_box.h"
#include "app/kit/sheet.h"
#include "app/search/device_file_lists.h"
#include "window.h"
#include "window_attributes.h"

namespace {
// Turns a device list's failed query into a fresh USB query whose error is shown over the list's
// owner, and shows the running-export hint for other sheets, both skipping windows that are not
// valid.
constexpr int kLocalExporting = -133;
}  // namespace

void gui_systemmaintenance_filelist_callback(HWND list, int id, int code, DWORD_PTR data) {
    (void)id;
    (void)data;
    if (code != FILELIST_N_QUERY_ERROR || !gui_window_valid(list)) return;
    const HWND owner = mg_GetParent(list);
    if (gui_window_valid(owner)) gui_usbdev_query_error_hint(owner);
}

void gui_show_local_exporting_hint(HWND window) {
    if (gui_window_valid(window)) gui_access_err_hint(window, kLocalExporting, nullptr);
}
