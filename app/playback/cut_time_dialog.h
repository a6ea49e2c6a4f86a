// The playback's custom speed and cut time dialogs.
#pragma once

#include "mg_types.h"

// The open cut time input, HWND_INVALID when none; a press in the full-screen
// window closes it.
extern HWND g_cuttime_hwnd;
