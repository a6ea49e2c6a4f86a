// The download window: export progress rows, modeless under the top bar's
// download button.
#pragma once

#include "bitmap.h"
#include "mg_types.h"
#include "message.h"
#include "window.h"

// The open download window, HWND_INVALID when none.
extern HWND g_downloadwin_hwnd;

// Opens the window over owner with the picture of the screen under it (the
// window keeps the record and its pixels); HWND_INVALID when it could not
// open, the pixels then still the caller's.
HWND gui_downloadwin_open(const Bitmap* snapshot, HWND owner);
