// Stepped scrolling of scrolled windows with style SCROLLED_STEPPED
// (stepped_scroll.cpp), used by the scrolled-window support.
#pragma once

#include <atomic>

#include "paint.h"
#include "scrolled_window.h"

// The other flags of g_ScrolledArea under the names the scrolls use.
inline std::atomic<int>& g_FastScrollFullRedraw = g_ScrolledArea.fullRedraw;
inline std::atomic<int>& g_FastScrollHorizontal = g_ScrolledArea.horizontal;

// The top rows of a window with SCROLLED_HEADERROW that a vertical move keeps.
constexpr int SCROLLED_HEADER_HEIGHT = 30;

// Copies the screen pixels of hwnd's client area that stay visible when the
// content moves delta pixels along the axis (a header row of the given
// height stays in place on a vertical move); *moved is the copied-to screen
// rectangle. False when nothing could be moved.
bool MoveScrolledPixels(HWND hwnd, bool horizontal, int delta, int header, Rect* moved);

// A request of amount pixels (or to target when >= 0) along one axis:
// carried out at once as one step when the screen has caught up, else
// folded into the shared target.
void SteppedScrollRequest(HWND hwnd, ScrollData* data, bool horizontal, int amount, int target);
// MSG_SMOOTHSCROLL: the next bounded step toward the target.
void SteppedScrollNextStep(HWND hwnd, ScrollData* data);
// The step sizes toward a target distance away (sign included); sets *last
// when the step ends the scroll.
int SteppedScrollStepFor(int distance, int visible, bool* last);
