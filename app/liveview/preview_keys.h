// The live view page's keys: the bottom bar and selection frame refreshes,
// the front-panel keys, and going to a channel typed on the digit keys.
// Most keys act only while the current output is idle (mode 0); while the
// camera tool bar is up only Esc counts.
#pragma once

#include "mg_types.h"

enum {
    PREVIEW_KEY_ESC = 1,
    PREVIEW_KEY_ENTER = 28,
    PREVIEW_KEY_UP = 103,
    PREVIEW_KEY_LEFT = 105,
    PREVIEW_KEY_RIGHT = 106,
    PREVIEW_KEY_DOWN = 108,
    PREVIEW_KEY_MENU = 127,       // to the top bar
    PREVIEW_KEY_PLAYBACK = 150,   // to the playback page
    PREVIEW_KEY_NOT_SUPPORTED = 152,
    PREVIEW_KEY_REFRESH = 153,
};

// MSG_KEYDOWN of the page (key: the scan code): 1 when the key goes on
// to the default page handling, 0 when it ends here (any key but Esc while
// the camera tool bar is up).
int gui_preview_on_key(int key, HWND page);
// Timer DIGIT_KEY_TIMER of the page: the pending entry ends with the
// number typed so far.
void gui_preview_on_digit_timer(HWND page);
// Goes to a channel typed on the digit keys: a channel that is not there
// gets the "chanhint_notexist" box; otherwise the bottom bar and the frame
// refresh (showing the channel is the back end's).
void gui_preview_goto_chan(HWND page, int channel);
// 1 when the channel may be gone to; else the box, 0.
int gui_preview_chan_check(HWND page, int channel);
// While idle: the bottom bar refreshed and the frame cleared.
void gui_preview_refresh_if_idle(HWND page);
// While idle: the bottom bar refreshed.
void gui_preview_on_arrow(HWND page);
