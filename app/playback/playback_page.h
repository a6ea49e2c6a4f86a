// The playback page: top-level page 1. Its client area is the video area,
// which it leaves transparent for the video layer; around it sit eleven bar
// sheets whose side and bottom bars follow the play mode. Every playback
// outcome reaches it as MSG_PLAYBACK_RESULT and shows as a hint.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Result codes of MSG_PLAYBACK_RESULT with their own texts (the back end's
// codes and any other code come on top).
enum {
    PLAYBACK_CODE_VERTICES = 1,
    PLAYBACK_CODE_LINE_RULE = 2,
    PLAYBACK_CODE_REGION_POLY = 3,
    PLAYBACK_CODE_REGION_STRAIGHT = 4,
    PLAYBACK_CODE_TIMEINTERVAL = 250,
    PLAYBACK_CODE_CUSTOM_TIP = 251,
    PLAYBACK_CODE_OVER = 252,
    PLAYBACK_CODE_EXIT_SPACE_DRAW = 253,
    PLAYBACK_CODE_EXIT_FULLSCR = 254,
    PLAYBACK_CODE_WAIT = 255,
};

enum { PLAYBACK_RESULT_TEXT = 1024 };

// Page procedure of the top-level page container.
LRESULT gui_sheet_playback_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Clears and sets up PlaybackState, creates the bar sheets, the picture
// static and the cut-mark picture.
void gui_sheet_playback_create(HWND page);
// shown: PAGE_SHOWN or PAGE_HIDDEN.
void gui_sheet_playback_on_show(HWND page, int shown);
// Shows and hides the side bars and the bottom bars for a mode change.
void gui_playback_sidebar_switch(int oldMode, int newMode, HWND page);
void gui_playback_btbar_switch(int oldMode, int newMode, HWND page);
// The normal side bar and bottom bar together (full screen).
void gui_playback_bars_hide(HWND page);
void gui_playback_bars_show(HWND page);
// The text of a result code into out (PLAYBACK_RESULT_TEXT bytes).
void gui_playback_result_text(uint32_t code, char* out);
// The result hint over the window of placement >> 16 (16 or more: the video
// area) for placement & 0xFFFF ticks.
void gui_sheet_playback_show_result(uint32_t code, HWND page, uint32_t placement);
// The tips of the tags at time + 1, then the window marks cleared.
void gui_playback_on_tag_time(HWND page, int64_t time);
// The normal bottom bar's time bar after the search window closed.
void gui_playback_btbar_refresh(HWND page);
