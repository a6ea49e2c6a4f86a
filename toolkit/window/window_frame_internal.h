// Frame geometry shared by the frame and the built-in scroll bars
// (window_frame.cpp, scrollbar.cpp).
#pragma once

#include "scrollbar.h"  // SB_HORZ, SB_VERT
#include "toolkit/window/window_internal.h"

int FrameWidthOf(DWORD style);
int CaptionHeightOf(DWORD style);  // the caption bitmap's height, else captiony
int MenuBarHeight(void);
bool HasMenuBar(HWND hwnd);
// The window is drawn active.
bool IsFrameActive(HWND hwnd);

// Scroll bars (scrollbar.cpp).
bool ScrollBarShown(HWND hwnd, int bar);
ScrollBarInfo* ScrollBarOf(HWND hwnd, int bar);  // null for another bar
// The bar's rectangle in the space of the window rectangle.
void GetScrollBarRect(HWND hwnd, int bar, Rect* rc);
// Recomputes the thumb; an empty range hides the bar.
void ComputeThumb(HWND hwnd, int bar);
// Draws the shown bars on a window DC (window-relative coordinates).
void DrawScrollBars(HWND hwnd, HDC hdc);
// Runs first for every non-client mouse message of a window with a bar:
// 0 not handled, 1 handled, 2 tracking ended.
int TrackScrollBar(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The bar part (128-137) under a point in window-rectangle space.
int ScrollBarPartAt(HWND hwnd, int bar, int x, int y, UINT message);
