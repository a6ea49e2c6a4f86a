// Channel entry by digit keys in the live view.
#include "app/liveview/digit_keys.h"

#include "timer.h"

int32_t g_digit_keys[3] = {DIGIT_KEY_NONE, DIGIT_KEY_NONE, DIGIT_KEY_NONE};
int32_t g_digit_done;
int32_t g_digit_count;

void gui_digitkey_reset(HWND window) {
    g_digit_done = 0;
    g_digit_count = 0;
    for (int32_t& key : g_digit_keys) key = DIGIT_KEY_NONE;
    if (IsTimerInstalled(window, DIGIT_KEY_TIMER)) mg_KillTimer(window, DIGIT_KEY_TIMER);
}
