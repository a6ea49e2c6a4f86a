// The tool bars that follow the pointer over a playing window (sheets 4105,
// 4106 and 4107 of the playback page). Their transparent background,
// gui_playback_fill_transparent, is in app/frame/draw_helpers.h.
#pragma once

#include "mg_types.h"

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Places or hides the tool bar for the window under (x, y) of the page.
void gui_playback_toolbar_popup(HWND page, int x, int y);
