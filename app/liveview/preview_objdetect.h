// The object-detection pane: page 1 of the live view's side bar sheet 4096.
#pragma once

#include "mg_types.h"

LRESULT gui_preview_objdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
