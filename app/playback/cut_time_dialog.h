// The cut time input "playback_cuttime_input": the start and end of the clip
// to cut, typed beside the bottom bar's "l_cut_time". It is modeless: a press
// anywhere in the full-screen window closes it.
#pragma once

#include <cstdint>

#include "app/playback/custom_speed_dialog.h"  // the bars open both dialogs
#include "mg_types.h"

enum {
    CUTTIME_START_TITLE = 16384,
    CUTTIME_END_TITLE = 16385,
    CUTTIME_START = 16386,
    CUTTIME_END = 16387,
    CUTTIME_CANCEL = 16388,
    CUTTIME_OK = 16389,
    CUTTIME_EXPORT = 16390,
};

// The open cut time input, HWND_INVALID when none.
extern HWND g_cuttime_hwnd;

// Opens the cut time input with its bottom-left corner at the screen point
// (x, y), hosted by the bar's main window; the window, or HWND_INVALID. An
// input already open is closed first.
HWND gui_playback_cuttime_open(int y, HWND bar, int x);
LRESULT gui_playback_cuttime_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Its steps: the controls, the mode's cut markers into the two times, OK
// (the typed times become the markers), Export (the same after the folder
// choice) and the close.
void gui_playback_cuttime_create(HWND hwnd);
void gui_playback_cuttime_load(HWND hwnd);
void gui_playback_cuttime_on_ok(HWND hwnd);
void gui_playback_cuttime_on_export(HWND hwnd);
void gui_playback_cuttime_close(HWND hwnd);
