// The live view page: top-level page 0, over the video layer.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Leaves full screen on the live view's side: its bars show again.
void gui_preview_show_bars(HWND page);
// The channels of windows 0 to 3 of the live view's four-window layout into
// out (a window without a channel keeps its value); zeros then become the
// smallest of 1 to 4 not yet among them. Returns 4.
int gui_preview_get_quad_chans(int32_t out[4]);
