// Channel entry by digit keys in the live view.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    DIGIT_KEY_NONE = -9,      // a g_digit_keys slot with no number
    DIGIT_KEY_TIMER = 8192,   // ends a pending entry
};

// Front-panel number, numeric-key number, last result.
extern int32_t g_digit_keys[3];
// 1 once the entry has produced a channel.
extern int32_t g_digit_done;
// Digit keys taken since the last reset.
extern int32_t g_digit_count;

// Back to start; kills timer DIGIT_KEY_TIMER of window when installed.
void gui_digitkey_reset(HWND window);
