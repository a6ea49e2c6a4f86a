// The playback's custom speed and cut time dialogs.
#pragma once

#include <cstdint>

#include "mg_types.h"

// The open cut time input, HWND_INVALID when none; a press in the full-screen
// window closes it.
extern HWND g_cuttime_hwnd;
// The custom playback settings: the tip switch, the normal-record and the
// effect-record slider positions (1, 4 and 1 when the playback page is made).
extern int32_t g_playback_custom[3];

// Opens the cut time input with its bottom-left corner at the screen point
// (x, y), hosted by the bar's main window; the window, or HWND_INVALID.
HWND gui_playback_cuttime_open(int y, HWND bar, int x);
// Runs the custom playback dialog beside anchor; its end code.
int gui_playback_custom_open(HWND anchor);
