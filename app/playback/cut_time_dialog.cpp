// The custom speed and cut time dialogs. Not built yet: neither opens.
#include "app/playback/cut_time_dialog.h"

#include "message.h"

HWND g_cuttime_hwnd = HWND_INVALID;
int32_t g_playback_custom[3];

HWND gui_playback_cuttime_open(int y, HWND bar, int x) { return HWND_INVALID; }

int gui_playback_custom_open(HWND anchor) { return 0; }
