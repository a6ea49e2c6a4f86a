// The bottom bar of the file mode (sheet 4103): back to the normal mode,
// play, pause, stop, slower and faster, the speed and a progress slider.
#pragma once

#include "mg_types.h"

enum {
    BTBAR_FILE_BACK = 16384,
    BTBAR_FILE_PLAY = 16385,
    BTBAR_FILE_PAUSE = 16386,
    BTBAR_FILE_STOP = 16387,
    BTBAR_FILE_SLOW = 16388,
    BTBAR_FILE_FAST = 16389,
    BTBAR_FILE_DIVIDER = 16390,
    BTBAR_FILE_SPEED = 16391,
    BTBAR_FILE_PROGRESS = 16447,
};

LRESULT gui_playback_btbar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_playback_btbar_file_create(HWND bar);
void gui_playback_btbar_file_on_command(HWND bar, int id);
// Back to the stopped look: play shown, pause hidden, progress 0.
void gui_playback_file_btbar_reset(HWND bar);
// "file_back": playback stopped, the normal mode's bars and its start.
void gui_playback_file_to_normal(HWND page);
