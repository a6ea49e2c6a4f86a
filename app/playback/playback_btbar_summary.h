// The bottom bar of the summary mode (sheet 4101).
#pragma once

#include "mg_types.h"

LRESULT gui_playback_btbar_summary_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The play and pause buttons of a playing and of a stopped summary.
void gui_playback_summary_show_playing(HWND bar);
void gui_playback_summary_show_stopped(HWND bar);
