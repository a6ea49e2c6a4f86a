// Where the playback windows lie: the layout of each screen count over the
// play area, as the back end would keep it for an output. The back end of
// this device keeps none, so the page lays the windows out itself.
#pragma once

#include "rect.h"

// The rectangle of window (0..count - 1) of a screen of count windows over
// area; the empty rectangle for a window outside the screen or an empty
// area. Counts 1, 2, 4, 6, 8, 9, 16, 32 and 64 have their own shapes (6 and
// 8: one large window and a row and column of small ones); any other count
// takes the smallest square grid that holds it. 1 when the window has an
// area, else 0.
int gui_playback_layout_window(int count, int window, const Rect* area, Rect* out);
