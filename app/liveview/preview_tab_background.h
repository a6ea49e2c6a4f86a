// The background the strategy and camera-information tabs share: the key
// pixel, so the video shows through, under a bar skin standing on the tab's
// bottom edge.
#pragma once

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

// Fills the tab with the key pixel, then the three-slice skin at y = client
// bottom - its height across the width of (section, barKey), from the bar's
// x (or, where that would pass the right edge, from x - width + 32).
void gui_preview_tab_paint_bk(HWND tab, HDC hdc, const Rect* rect, const char* section, const char* barKey,
                              const Bitmap* skin);
