// The live view's side bar channel list: page 0 of the live view's sheet
// 4096 (page 1 is the object-detection pane). The device's channels with
// their names, filtered by a search text, the selected window's channel
// highlighted.
#pragma once

#include "mg_types.h"

enum {
    PREVSIDEBAR_SEARCH = 8192,
    PREVSIDEBAR_LIST = 8193,
    PREVSIDEBAR_SEARCH_MAX = 16,  // the bytes of the search text the filter reads
    PREVSIDEBAR_REFILL = 2086,  // refill the list (nothing sends it on this device)
};

LRESULT gui_preview_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the channel list; the live view runs it each time it is shown.
void gui_preview_sidebar_fill(HWND page);
// The list's notification callback: a double click (LISTVIEW_N_DBLCLK) is
// where showing the chosen channel in the selected window belongs.
void gui_preview_sidebar_on_list(HWND list, int id, int code, DWORD_PTR data);
