// The search conditions window of the result pages: a modeless window in
// which the user sets a search's conditions, starts it or saves them.
#pragma once

#include "mg_types.h"

// The open conditions window, HWND_INVALID while none.
extern HWND g_searchwin;

// Opens the window for a kind (0 record files, 1 faces, 2 plates, 3 the
// playback search) over owner; the window, or HWND_INVALID.
HWND gui_filemanage_searchwin_open(int kind, HWND owner);
