// Focus, capture, soft-keyboard targeting and frame layout as the default
// procedures use them (focus.cpp, window_frame.cpp).
#pragma once

#include "toolkit/window/window_internal.h"

HWND mg_SetCapture(HWND hwnd);  // the previous capture
void mg_ReleaseCapture(void);
HWND mg_GetCapture(void);
// Points the soft keyboard at the window; open: also open it.
void SoftKeyboardTargeting(HWND hwnd, int open);

// The hit code of a point outside the client area (x, y in the space of
// the window rectangle).
int FrameHitTest(HWND hwnd, int x, int y);
// Applies a new window rectangle (or keeps the current one) and recomputes
// the client rectangle inside the frame.
void ApplyWindowRect(HWND hwnd, const Rect* rc);
// Draws the frame; rc (window coordinates) limits it, null the whole frame.
void DrawWindowFrame(HWND hwnd, const Rect* rc);
// Moves the window to (x, y) with the size w x h; 1, or 0 when refused.
int mg_MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint);
