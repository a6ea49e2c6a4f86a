// Stepped scrolling of scrolled windows with style SCROLLED_STEPPED
// (stepped_scroll.cpp), used by the scrolled-window support.
#pragma once

#include "scrolled_window.h"

// A request of amount pixels (or to target when >= 0) along one axis:
// carried out at once as one step when the screen has caught up, else
// folded into the shared target.
void SteppedScrollRequest(HWND hwnd, ScrollData* data, bool horizontal, int amount, int target);
// MSG_SMOOTHSCROLL: the next bounded step toward the target.
void SteppedScrollNextStep(HWND hwnd, ScrollData* data);
// The step sizes toward a target distance away (sign included); sets *last
// when the step ends the scroll.
int SteppedScrollStepFor(int distance, int visible, bool* last);
