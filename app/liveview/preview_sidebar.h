// The live view's side bar channel list: page 0 of the live view's sheet
// 4096 (page 1 is the object-detection pane).
#pragma once

#include "mg_types.h"

LRESULT gui_preview_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the channel list; the live view runs it each time it is shown.
void gui_preview_sidebar_fill(HWND page);
