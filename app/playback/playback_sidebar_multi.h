// The side bar of the multi-channel and summary modes (sheet 4098): one
// channel from a filterable list and a time range, in two collapsible
// sections; the starts of both modes take their channel and times here.
#pragma once

#include <cstdint>

#include "app/playback/playback_sidebar_file.h"
#include "mg_types.h"

enum {
    SIDEBAR_MULTI_TAB_CHANNEL = 20528,
    SIDEBAR_MULTI_TAB_TIME = 20529,
    SIDEBAR_MULTI_START_TITLE = 16448,  // on the time page
    SIDEBAR_MULTI_START = 16449,
    SIDEBAR_MULTI_END_TITLE = 16450,
    SIDEBAR_MULTI_END = 16451,
    SIDEBAR_MULTI_SEARCH = 16452,
};

LRESULT gui_playback_sidebar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_sidebar_multi_chan_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_sidebar_multi_time_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The channel page and the time page of the side bar page.
HWND gui_playback_sidebar_multi_chan_page(HWND sidebar);
HWND gui_playback_sidebar_multi_time_page(HWND sidebar);
// Refills the channel list of the channel page for output, without filter.
void gui_playback_sidebar_multi_chan_refill(HWND chanPage, int output);
// Refills list with channels 1..16 the output's user may see whose name
// contains filter (none or "": all).
void gui_playback_sidebar_multi_chan_fill(int output, HWND list, const char* filter);
// Selects the row of index (channel - 1); the first row for a negative
// index or one without a row.
void gui_playback_sidebar_multi_chan_select(HWND sidebar, int index);
// The selected row, 0 when none; *channel its index + 1, 1 when none.
int gui_playback_sidebar_multi_chan_get(HWND sidebar, int* channel);
// The start and end of the time fields; nothing without start.
void gui_playback_sidebar_multi_get_time(HWND sidebar, int64_t* start, int64_t* end);
void gui_playback_sidebar_multi_set_time(HWND sidebar, int64_t start, int64_t end);
