// The playback search window: the search conditions on the left (the
// default one, then those saved for playback), the results on the right.
// Clicking a condition's name searches with it, its play cell searches and
// plays, its delete cell removes a saved one.
#pragma once

#include "mg_types.h"
#include "window.h"

enum {
    SEARCHWIN_TITLE = 16384,
    SEARCHWIN_COND_LIST = 16385,
    SEARCHWIN_RESULT_TAB = 16386,
    SEARCHWIN_CLOSE = 4103,
    SEARCHWIN_HOSTS = EXSTYLE_HOSTREDIRECT,  // on the hosting window while open
};

// The open search window, HWND_INVALID while none is open.
extern HWND g_playback_search_hwnd;

// Opens the window hosted by host; the window, or HWND_INVALID.
HWND gui_playback_search_open(HWND host);
LRESULT gui_playback_search_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the condition list of window (control SEARCHWIN_COND_LIST).
void gui_playback_search_fill_condition_list(HWND window);
// The condition list's notification callback: 20 a click on a name, 21 on
// a play cell, 22 on a delete cell.
void gui_playback_search_list_notify(HWND list, int id, int code, DWORD_PTR addData);
