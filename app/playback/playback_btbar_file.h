// The bottom bar of the file mode (sheet 4103).
#pragma once

#include "mg_types.h"

enum { BTBAR_FILE_SPEED = 16391 };

LRESULT gui_playback_btbar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Back to the stopped look: play shown, pause hidden, progress 0.
void gui_playback_file_btbar_reset(HWND bar);
