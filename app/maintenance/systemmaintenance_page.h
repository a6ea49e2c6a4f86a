// The system maintenance page: top-level page 7.
#pragma once

#include "mg_types.h"

// Page procedure of the top-level page container.
LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Entry check of the page's top-bar button: the first item the user may
// open, or a negative refusal code.
int gui_sheet_systemmaintenance_first_item(void);
// Combobox 19922: the initialisation modes of mode bits 1, 2 and 4.
void gui_init_mode_combo_fill(HWND dialog, int modeBits);
