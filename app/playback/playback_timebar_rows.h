// The two record rows under the bottom bars' time bar: row A the current
// window's channel, row B the channels chosen in the side bar; their maps'
// refresh, their painting with the tags, and the hover that pops up the
// thumbnail bar.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    THUMBBAR_TIMER_HIDE = 8216,   // on the thumbnail page: 3 s off the rows
    THUMBBAR_TIMER_POPUP = 8217,  // half a second at rest on the rows
};

// Row A then row B in the bottom bar's client coordinates; every bottom bar
// shares them.
extern Rect g_playback_rows[2];
// The screen point where the pointer last rested on the rows.
extern Point g_playback_hover_pt;

void gui_playback_btbar_init_rows(HWND bar);
// Tags (when shown), maps and rows of bar: row A always, row B with rowB.
void gui_playback_timebar_refresh(HWND bar, int output, int rowB, int force);
// Refreshes map A (*rowA) and map B (*rowB, raised when row A changed):
// -1 for a null flag or both 0, else 0.
int gui_playback_timebar_refresh_maps(HWND bar, int* rowA, int output, int* rowB, int force);
void gui_playback_timebar_invalidate_rows(HWND bar, int rowA, int rowB);
// Reloads the tag list of the current window's channel.
void gui_playback_tags_reload(HWND bar);
// One row from a map: a box per run of equal bytes (1 normal, 2 effect).
void gui_playback_paint_map(const Rect* row, HDC hdc, int count, const uint8_t* bytes);
void gui_playback_paint_maps(HDC hdc, int64_t start, int64_t end);
// The tags of f0..f1 placed on row A by the span s0..s1.
void gui_playback_paint_tags(HDC hdc, int64_t f0, int64_t f1, int64_t s0, int64_t s1);
void gui_playback_btbar_paint(HDC hdc, HWND bar);
void gui_playback_btbar_hover(HWND bar, LPARAM point);
void gui_playback_btbar_hover_tags(int x, HWND bar, HWND thumbPage);
