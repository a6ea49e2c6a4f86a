// The camera management page: top-level page 4.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
