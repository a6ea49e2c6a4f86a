// The playback search window. Not built yet: it does not open.
#include "app/playback/playback_search_window.h"

#include "message.h"

HWND g_playback_search_hwnd = HWND_INVALID;

HWND gui_playback_search_open(HWND host) { return HWND_INVALID; }
