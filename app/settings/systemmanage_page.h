// The system management page: top-level page 6.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_systemmanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
