// The tool bars that follow the pointer over a playing window (sheets 4105,
// 4106 and 4107 of the playback page): capture, tag, digital zoom, audio,
// lock and the smart-search drawing; above them the drawing choices or the
// volume; and the motion bar while motion cells are painted. Their
// transparent background, gui_playback_fill_transparent, is in
// app/frame/draw_helpers.h.
#pragma once

#include "bitmap.h"
#include "mg_types.h"

enum {
    TOOLBAR_CAPTURE = 0x4000,
    TOOLBAR_ADDTAG = 0x4001,
    TOOLBAR_DIGITZOOM = 0x4002,
    TOOLBAR_AUDIO_OPEN = 0x4003,
    TOOLBAR_AUDIO_CLOSE = 0x4004,
    TOOLBAR_LOCK = 0x4005,
    TOOLBAR_LINE = 0x4006,
    TOOLBAR_EX_MOTION = 16400,
    TOOLBAR_EX_REGION = 16401,
    TOOLBAR_EX_CLEAR = 16402,
    TOOLBAR_EX_VOLUME = 16403,
    TOOLBAR_MOTION_CLEAR = 16416,
    TOOLBAR_MOTION_SEARCH = 16417,
    TOOLBAR_MOTION_QUIT = 16418,
    TOOLBAR_HINT_TICKS = 20,
    TOOLBAR_SNAPSHOT_MAX = 524288,  // bytes of a snapshot's JPEG
};

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Places or hides the tool bar for the window under (x, y) of the page.
void gui_playback_toolbar_popup(HWND page, int x, int y);
// Hides the tool bar with its ex bar (toolbar: the tool bar's page).
void gui_playback_toolbar_hide(HWND toolbar);
// Hides the ex bar and its region, clear and volume controls.
void gui_playback_toolbar_ex_hide(HWND toolbar);
// Shows or hides the motion bar.
void gui_playback_toolbar_motion_show(HWND toolbar, int show);
// Hides the ex bar, or puts it on top of the tool bar (below it when there
// is no room above) and shows it.
void gui_playback_toolbar_ex_place(HWND page, int show);
// The back end's JPEG snapshot of the tool bar's window, loaded into out:
// 0, or -1 (out left empty).
int gui_playback_capture_picture(Bitmap* out);
