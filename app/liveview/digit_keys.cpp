// Channel entry by digit keys in the live view.
#include "app/liveview/digit_keys.h"

#include "backend/device_ability.h"
#include "timer.h"

// Builds a channel number from successive digit keys, keeping front keys and number keys apart.
// Slot 0 holds the front keys' value, slot 1 the number keys' and slot 2 a copy of whichever was
// fed last. A first digit usually starts a timer on the page, and a second key completes the
// number. This state is global, so gui_digitkey_reset must run before a new entry.
int32_t g_digit_keys[3] = {DIGIT_KEY_NONE, DIGIT_KEY_NONE, DIGIT_KEY_NONE};
int32_t g_digit_done;
int32_t g_digit_count;

namespace {

enum { kFront = 0, kNumber = 1, kLast = 2 };
constexpr uint32_t kTenIsChannel = 0x2u;  // power flags: front key 10 is channel 10, not the digit 0
// A longer run of digits than any channel number stops growing instead of
// overflowing.
constexpr int32_t kLargest = 99999999;

bool IsFront(int key) { return key >= FRONT_KEY_FIRST && key <= FRONT_KEY_LAST; }
bool IsNumber(int key) { return key >= NUMBER_KEY_FIRST && key <= NUMBER_KEY_LAST; }

// The largest result is 999999999, which fits in 32 bits; from there further digits are ignored.
int32_t Append(int32_t value, int digit) { return value > kLargest ? value : value * 10 + digit; }

void StartWait(HWND page) {
    // When the timer cannot be set, ResetTimer restarts the one already installed.
    if (!mg_SetTimer(page, DIGIT_KEY_TIMER, DIGIT_KEY_WAIT)) ResetTimer(page, DIGIT_KEY_TIMER, DIGIT_KEY_WAIT);
}

// The second key: the wait starts over and ends at once.
void EndWait(HWND page, int n) {
    if (n == 2) StartWait(page);
    mg_KillTimer(page, DIGIT_KEY_TIMER);
    g_digit_done = 1;
}

void FeedFront(HWND page, int d, int n) {
    int32_t& v = g_digit_keys[kFront];
    if (n == 1) {
        v = d;
        // With the flag set, key 10 finishes at once as channel 10, as the keys above it do;
        // otherwise it is a leading 0 and waits.
        const bool tenIsChannel = g_device_ability && (g_device_ability->power_flags & kTenIsChannel);
        if (d <= 9) {
            StartWait(page);
        } else if (d == 10 && !tenIsChannel) {
            v = 0;
            StartWait(page);
        } else {
            g_digit_done = 1;
        }
        return;
    }
    EndWait(page, n);
    if (d <= 9)
        v = Append(v, d);
    else if (d == 10)
        v = Append(v, 0);
    else
        v = d;
}

void FeedNumber(HWND page, int digit, int n) {
    int32_t& v = g_digit_keys[kNumber];
    if (n == 1) {
        v = digit;
        StartWait(page);
        return;
    }
    EndWait(page, n);
    v = Append(v, digit);
}

}  // namespace

int gui_digitkey_is_digit(int key) { return IsFront(key) || IsNumber(key) ? 1 : 0; }

void gui_digitkey_reset(HWND window) {
    g_digit_done = 0;
    g_digit_count = 0;
    for (int32_t& key : g_digit_keys) key = DIGIT_KEY_NONE;
    if (IsTimerInstalled(window, DIGIT_KEY_TIMER)) mg_KillTimer(window, DIGIT_KEY_TIMER);
}

int gui_digitkey_on_key(HWND page, int key) {
    // Changing key group discards the unfinished number, so digits of the two groups never mix.
    if ((g_digit_keys[kFront] != DIGIT_KEY_NONE && IsNumber(key)) ||
        (g_digit_keys[kNumber] != DIGIT_KEY_NONE && IsFront(key)))
        gui_digitkey_reset(page);
    return gui_digitkey_feed(page, key);
}

int gui_digitkey_feed(HWND page, int key) {
    if (!gui_digitkey_is_digit(key)) return DIGIT_KEY_NONE;
    // The count grows until a reset: 1 then 2 completes 12, and a further 3 makes it 123.
    const int n = ++g_digit_count;
    if (IsFront(key)) {
        FeedFront(page, key - (FRONT_KEY_FIRST - 1), n);
        g_digit_keys[kLast] = g_digit_keys[kFront];
    } else {
        const int d = key - (NUMBER_KEY_FIRST - 1);
        // The tenth number key is the digit 0.
        FeedNumber(page, d == 10 ? 0 : d, n);
        g_digit_keys[kLast] = g_digit_keys[kNumber];
    }
    return g_digit_done ? g_digit_keys[kLast] : DIGIT_KEY_NONE;
}
