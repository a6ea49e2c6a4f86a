// The side bar of the file mode (sheet 4102): a device folder, a file-type
// filter, the file list and a refresh button.
#pragma once

#include "mg_types.h"
#include "rect.h"

enum {
    SIDEBAR_FILE_DEVDIR_TITLE = 16384,
    SIDEBAR_FILE_DEVDIR = 4130,
    SIDEBAR_FILE_FILTER_TITLE = 16386,
    SIDEBAR_FILE_FILTER = 16387,
    SIDEBAR_FILE_LIST = 4128,
    SIDEBAR_FILE_REFRESH = 16389,
};

LRESULT gui_playback_sidebar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_playback_sidebar_file_paint_bk(HDC hdc, const Rect* rect, HWND page);
