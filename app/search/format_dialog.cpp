// The disk format dialog of the export devices.
#include "app/search/format_dialog.h"

#include "app/kit/sheet.h"
#include "app/search/device_file_lists.h"

int32_t g_format_mode;
HWND g_format_owner = HWND_INVALID;

int gui_format_open(HWND owner) {
    // Without a device there is nothing to format: the user learns why.
    if (g_format_mode == FORMAT_MODE_DEVICE && gui_window_valid(owner)) gui_usbdev_query_error_hint(owner);
    return 0;
}
