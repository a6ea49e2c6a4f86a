// The live view's bottom tool bar: layouts, paging, full screen.
#pragma once

#include "mg_types.h"

// The bar's layout when the live view leaves full screen (live: the live view
// page; bar: the bar's page).
void gui_preview_btbar_exit_fullscreen(HWND live, HWND bar);
