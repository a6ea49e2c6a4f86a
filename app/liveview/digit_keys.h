// Channel entry by digit keys in the live view: the front-panel channel keys
// (131..146 for 1..16) and the numeric keys (194..203 for 1..9 and 0) make a
// channel number of one or two digits. One key waits up to a second (timer
// DIGIT_KEY_TIMER of the page) for a second; two keys, or a key that stands
// alone, complete the entry.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    DIGIT_KEY_NONE = -9,      // a g_digit_keys slot with no number; the answer of no channel yet
    DIGIT_KEY_TIMER = 8192,   // ends a pending entry
    DIGIT_KEY_WAIT = 10,      // its interval: one second in 100-ms ticks
    FRONT_KEY_FIRST = 131,    // front-panel channel keys 1..16
    FRONT_KEY_LAST = 146,
    NUMBER_KEY_FIRST = 194,   // numeric keys 1..9, then 0
    NUMBER_KEY_LAST = 203,
};

// Front-panel number, numeric-key number, last result.
extern int32_t g_digit_keys[3];
// 1 once the entry has produced a channel.
extern int32_t g_digit_done;
// Digit keys taken since the last reset.
extern int32_t g_digit_count;

// 1 for a key of either family.
int gui_digitkey_is_digit(int key);
// Back to start; kills timer DIGIT_KEY_TIMER of window when installed.
void gui_digitkey_reset(HWND window);
// A digit key on the page: a key of the other family than the pending
// number starts afresh. The channel once the entry is complete, else
// DIGIT_KEY_NONE.
int gui_digitkey_on_key(HWND page, int key);
// Takes one key into the entry; any other key answers DIGIT_KEY_NONE and
// changes nothing.
int gui_digitkey_feed(HWND page, int key);
