// The desktop's side of scrolling a window (window_scroll.cpp).
#pragma once

#include "window_show_move.h"

// Request MSG_DESKTOP_SCROLL_WINDOW: moves the visible pixels of the
// scrolled rectangle and invalidates what they uncovered; 0, -1 for a bad
// window or record.
LRESULT DesktopScrollWindow(HWND hwnd, const ScrollWindowInfo* info);
