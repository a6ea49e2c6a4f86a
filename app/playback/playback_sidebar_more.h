// The side bar's more-conditions page: record types and attributes of a
// search.
#pragma once

#include "mg_types.h"

LRESULT gui_playback_sidebar_more_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
