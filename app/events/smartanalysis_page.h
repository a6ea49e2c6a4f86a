// The smart analysis page: top-level page 3.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_smartanalysis_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Entry check of the page's top-bar button: the first item the user may
// open, or a negative refusal code.
int gui_sheet_smartanalysis_first_item(void);
// 0 when the current user may open page index (0 records, 1 traffic, 2 heat
// map), else -129 (refused), -130 (no camera connected) or -131 (no channel).
int gui_smartanalysis_page_check(int index);
