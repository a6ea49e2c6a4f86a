// The camera tool bar: the one page of the live view's sheet 4098, popped up
// over a video window for one window value (g_cambar_window), which every
// button takes as its channel 1..16.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    CAMBAR_CAPTURE = 16384,
    CAMBAR_INSTPLAY = 16385,
    CAMBAR_PTZ = 16386,
    CAMBAR_DIGITZOOM = 16387,
    CAMBAR_AUDIO = 16388,
    CAMBAR_STRATEGY = 16389,
    CAMBAR_CAMINFO = 16390,
    CAMBAR_STARTREC = 16391,
    CAMBAR_BUTTONS = 8,
    CAMBAR_CHANNELS = 16,        // the channels the buttons act on: 1..16
    CAMBAR_HINT_TICKS = 10,
    CAMBAR_INSTPLAY_SECONDS = 300,  // instant playback: the last five minutes
    OUTPUT_MODE_PTZ = 2,
    OUTPUT_MODE_INSTPLAY = 9,
};


LRESULT gui_preview_cambar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// MSG_INITPAGE: the bitmaps and the eight buttons.
void gui_preview_cambar_create(HWND bar);
// The looks of the PTZ, audio and record buttons for window value v, run
// each time the live view shows the bar (bar: the bar's page).
void gui_preview_cambar_ptz_state(HWND bar, int v);
void gui_preview_cambar_audio_state(HWND bar, int v);
void gui_preview_cambar_record_state(HWND bar, int v);

// Instant playback's pieces. The output's layouts: 0 read, -1 not.
int gui_preview_cambar_cfg_check(int output);
// Stores the output's request for channel v over the last five minutes and
// starts it: 0 (or 105) started; -1 when the request side has no start of
// its own (the live view's start then decides); another answer refuses.
int gui_preview_instplay_start(int output, int v);
// Instant playback of channel v as the bar's button runs it: 0 when the
// pane opened (and has closed), else the answer that refused it.
int gui_preview_cambar_instplay(HWND bar, int v);
