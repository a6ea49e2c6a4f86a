// The stream strategy tab of the camera tool bar: the one page of the live
// view's sheet 4100, three exclusive choices.
#pragma once

#include "mg_types.h"

enum {
    STRATEGYTAB_REALTIME = 4096,
    STRATEGYTAB_BALANCED = 4097,
    STRATEGYTAB_FLUENCY = 4098,
};

LRESULT gui_preview_strategytab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// MSG_INITPAGE, after the table's rows: the choices over the skin.
void gui_preview_strategytab_create_controls(HWND tab);
// A click on a choice (any code): it alone is checked.
void gui_preview_strategytab_on_choice(HWND tab, int id);
