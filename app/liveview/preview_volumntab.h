// The volume tab of the camera tool bar: the one page of the live view's sheet 4099.
#pragma once

#include "mg_types.h"

LRESULT gui_preview_volumntab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
