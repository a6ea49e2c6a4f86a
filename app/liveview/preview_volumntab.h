// The volume tab of the camera tool bar: the one page of the live view's
// sheet 4099, a vertical slider of five steps.
#pragma once

#include "mg_types.h"

enum {
    VOLUMNTAB_TRACKBAR = 4096,
    VOLUMNTAB_MIN = 1,
    VOLUMNTAB_MAX = 5,
};

LRESULT gui_preview_volumntab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
