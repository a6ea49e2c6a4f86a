// The full-screen "TAG-All Window" with the top bar and the container of
// the eight top-level pages.
#pragma once

#include "mg_types.h"

// Opens the full-screen window over the main window and runs it until it
// ends without reopening itself.
int gui_allwin_open(HWND owner);
