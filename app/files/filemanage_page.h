// The file management page: top-level page 2.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_filemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
