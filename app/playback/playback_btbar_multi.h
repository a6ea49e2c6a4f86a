// The bottom bar of the multi-channel mode (sheet 4100): a channel's day cut
// into 4, 9 or 16 segments, one per window.
#pragma once

#include "mg_types.h"

enum {
    BTBAR_MULTI_4 = 16419,  // the chosen window count is the disabled button
    BTBAR_MULTI_9 = 16420,
    BTBAR_MULTI_16 = 16421,
};

LRESULT gui_playback_btbar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The bar's window count into *count (may be null) and as the result.
int gui_playback_multi_count(HWND bar, int* count);
// Refreshes map B for the selected channel over the visible span.
void gui_playback_multi_refresh_map(HWND bar, int output, int force);
// Invalidates row A and, with rowB, row B of the bar, without erase.
void gui_playback_multi_invalidate_rows(HWND bar, int rowB);
