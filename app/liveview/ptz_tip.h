// The PTZ tip window: a translucent help window over the PTZ window with
// four pictures and their texts, "ok" and a box that switches the tip off.
// While it is up the PTZ window is disabled.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    PTZTIP_HEAD = 4096,
    PTZTIP_PICTURE = 4097,  // + 0..3
    PTZTIP_OK = 4098,
    PTZTIP_TEXT = 4112,     // + 0..3
    PTZTIP_NOTIP = 4128,
};

// 1 once the user ticked "notip": no PTZ window shows the tip again.
extern int32_t g_ptztip_off;
// The owner of the tip window (the PTZ window).
extern HWND g_ptztip_owner;
// The PTZ window's tip window, HWND_INVALID when none.
extern HWND g_ptztip_hwnd;

// Makes the tip window, hidden, over owner; returns it.
HWND gui_ptztip_open(HWND owner);
LRESULT gui_ptztip_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
