// The cut time input. Not built yet: it never opens.
#include "app/playback/cut_time_dialog.h"

#include "message.h"

HWND g_cuttime_hwnd = HWND_INVALID;
