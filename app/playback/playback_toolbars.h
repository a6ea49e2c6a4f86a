// The tool bars that follow the pointer over a playing window (sheets 4105,
// 4106 and 4107 of the playback page), and the transparent background of
// every window over the video.
#pragma once

#include "mg_types.h"
#include "rect.h"

// The erase handler of the windows over the video: fills the client area
// with the key pixel through which the video layer shows. hdc none: the
// window's client DC; rect: widens the DC's clip first.
void gui_playback_fill_transparent(HDC hdc, const Rect* rect, HWND hwnd);

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Places or hides the tool bar for the window under (x, y) of the page.
void gui_playback_toolbar_popup(HWND page, int x, int y);
