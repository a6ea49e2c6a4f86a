// The download window. Not built yet: it never opens.
#include "app/frame/download_window.h"

HWND g_downloadwin_hwnd = HWND_INVALID;

HWND gui_downloadwin_open(const Bitmap* snapshot, HWND owner) {
    (void)snapshot;
    (void)owner;
    return HWND_INVALID;
}
