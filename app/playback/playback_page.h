// The playback page: top-level page 1.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_playback_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
