// The live view page: top-level page 0, over the video layer.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Leaves full screen on the live view's side: its bars show again.
void gui_preview_show_bars(HWND page);
