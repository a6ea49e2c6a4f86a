// The playback search window: search conditions on the left, the results on
// the right.
#pragma once

#include "mg_types.h"

// The open search window, HWND_INVALID while none is open.
extern HWND g_playback_search_hwnd;

// Opens the window hosted by host; the window, or HWND_INVALID.
HWND gui_playback_search_open(HWND host);
