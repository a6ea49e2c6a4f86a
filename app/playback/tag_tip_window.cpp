// The tag tip. Not built yet: it does not open.
#include "app/playback/tag_tip_window.h"

#include "message.h"

HWND gui_playback_tagtipwin_open(HWND host, const Rect* rect, const char* text) { return HWND_INVALID; }
