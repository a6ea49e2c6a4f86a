// The instant playback pane: a small modal dialog in the camera tool bar's
// place while the last minutes of its channel play in the video window.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    INSTPLAY_TRACKBAR = 16384,
    INSTPLAY_PLAYPAUSE = 16385,
    INSTPLAY_EXIT = 16386,
};

// The length a position is shown against: -1 while open until a length is
// known, 0 while closed.
extern int32_t g_instplay_total;

// Runs the pane modally over owner at the screen rectangle; returns when it
// closes.
int gui_instplay_open(HWND owner, int x, int y, int width, int height);
LRESULT gui_instplay_proc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
