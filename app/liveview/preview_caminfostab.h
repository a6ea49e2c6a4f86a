// The camera information tab of the camera tool bar: the one page of the live view's sheet 4101.
#pragma once

#include "mg_types.h"

LRESULT gui_preview_caminfostab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
