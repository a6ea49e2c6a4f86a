// The tag tip "playback_tagtipwin": a tag's name over the playback window
// when the playback reaches the tag. Up to three stand at once, stacked one
// tip height apart, each closing itself after 3 seconds.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    TAGTIP_ICON = 16384,
    TAGTIP_TEXT = 16385,
    TAGTIP_SLOTS = 3,
    TAGTIP_TIMER = 16400,  // + the tip's slot
    TAGTIP_TICKS = 30,
};

// Tips opened and not yet closed; the next tip takes slot count mod 3.
extern int32_t g_tagtip_count;
// The tip of each slot, HWND_INVALID when empty.
extern HWND g_tagtip_hwnd[TAGTIP_SLOTS];

// Opens a tip with text in rect (host client coordinates); the window, or
// HWND_INVALID without a rectangle.
HWND gui_playback_tagtipwin_open(HWND host, const Rect* rect, const char* text);
LRESULT gui_playback_tagtipwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
