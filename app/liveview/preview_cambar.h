// The camera tool bar: the one page of the live view's sheet 4098, popped up
// over a video window for one window value.
#pragma once

#include <cstdint>

#include "mg_types.h"

// The digital zoom's target: the window (the live view's window value, or a
// playback window + 1) and 1 when the playback tool bar set it. Nothing here
// zooms, so nothing reads them.
extern int32_t g_digitzoom_window;
extern int32_t g_digitzoom_from_playback;

LRESULT gui_preview_cambar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The looks of the PTZ, audio and record buttons for window value v, run
// each time the live view shows the bar (bar: the bar's page).
void gui_preview_cambar_ptz_state(HWND bar, int v);
void gui_preview_cambar_audio_state(HWND bar, int v);
void gui_preview_cambar_record_state(HWND bar, int v);
