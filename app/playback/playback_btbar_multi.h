// The bottom bar of the multi-channel mode (sheet 4100): a channel's day cut
// into 4, 9 or 16 segments, one per window. It shares the normal bar's
// pictures, cut mode, tag switch, zoom periods and record rows, and adds the
// way back to the normal mode and the three window-count buttons.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    BTBAR_MULTI_4 = 16419,  // the chosen window count is the disabled button
    BTBAR_MULTI_9 = 16420,
    BTBAR_MULTI_16 = 16421,
};

LRESULT gui_playback_btbar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_playback_btbar_multi_create(HWND bar);
void gui_playback_btbar_multi_on_command(HWND bar, WPARAM wParam);
void gui_playback_btbar_multi_erase_bk(HDC hdc, HWND bar, const Rect* rect);
// Row A: the current window's segment of map B; row B: the cut span of
// map B; then the tags of the last span painted.
void gui_playback_btbar_multi_paint(HWND bar, HDC hdc);
// The bar's window count into *count (may be null) and as the result.
int gui_playback_multi_count(HWND bar, int* count);
// Refreshes map B for the selected channel over the visible span.
void gui_playback_multi_refresh_map(HWND bar, int output, int force);
// Invalidates row A and, with rowB, row B of the bar, without erase.
void gui_playback_multi_invalidate_rows(HWND bar, int rowB);
// "l_back": playback stopped, the normal mode's bars and its start.
void gui_playback_multi_to_normal(HWND page);
// One of the three window-count buttons chosen: playback starts again.
void gui_playback_multi_set_count(HWND bar, int id);
void gui_playback_multi_timebar_notify(HWND bar, int code);
