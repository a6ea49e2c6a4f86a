// The bottom bar of the summary mode (sheet 4101): back to the normal mode,
// play, pause and stop, with pictures of its own.
#pragma once

#include "mg_types.h"
#include "rect.h"

enum {
    SUMMARY_BACK = 16384,
    SUMMARY_PLAY = 16385,
    SUMMARY_PAUSE = 16386,
    SUMMARY_STOP = 16387,
};

LRESULT gui_playback_btbar_summary_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_playback_btbar_summary_create(HWND bar);
void gui_playback_btbar_summary_on_command(HWND bar, int id);
void gui_playback_btbar_summary_erase_bk(HDC hdc, HWND bar, const Rect* rect);
// The play and pause buttons of a playing and of a stopped summary.
void gui_playback_summary_show_playing(HWND bar);
void gui_playback_summary_show_stopped(HWND bar);
