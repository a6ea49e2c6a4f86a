// The side bars of the multi-channel and summary modes (sheet 4098) and of
// the file mode (sheet 4102).
#pragma once

#include <cstdint>

#include "mg_types.h"

LRESULT gui_playback_sidebar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_sidebar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the channel list of the multi side bar's channel page for output.
void gui_playback_sidebar_multi_chan_refill(HWND chanPage, int output);
// Selects the row of channel index + 1 (the first row for none).
void gui_playback_sidebar_multi_chan_select(HWND sidebar, int index);
// The selected row, 0 when none; *channel its index + 1, 1 when none.
int gui_playback_sidebar_multi_chan_get(HWND sidebar, int* channel);
// The start and end of the time fields; nothing without start.
void gui_playback_sidebar_multi_get_time(HWND sidebar, int64_t* start, int64_t* end);
void gui_playback_sidebar_multi_set_time(HWND sidebar, int64_t start, int64_t end);
