// The tag tip: a tag's name over a playback window.
#pragma once

#include "mg_types.h"
#include "rect.h"

// Opens a tip with text in rect (host client coordinates); the window, or
// HWND_INVALID without a rectangle.
HWND gui_playback_tagtipwin_open(HWND host, const Rect* rect, const char* text);
