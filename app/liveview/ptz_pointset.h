// The PTZ window's point set: the page of its sheet 4099, in place of the
// preset button, with the preset number list, a name and call, store and
// cancel.
#pragma once

#include "mg_types.h"

enum {
    PTZPOINT_NUMBER = 16385,
    PTZPOINT_NAME = 16386,
    PTZPOINT_CALL = 16387,
    PTZPOINT_STORE = 16388,
    PTZPOINT_CANCEL = 16389,
    PTZPOINT_NAME_MAX = 64,
    PTZPOINT_LIST_MAX = 255,  // the most numbers the list offers
};

// The number list, HWND_INVALID when none: the PTZ window asks it whether
// the pointer is in its open list.
extern HWND g_pointset_numbox;

LRESULT gui_ptz_pointset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
