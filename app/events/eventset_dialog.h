// The event selection dialog: which event types the alarm and exception
// list shows. The exceptions tab and the alarm list's set buttons open it.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum { EVENTSET_FLAG_COUNT = 64 };

// What the dialog lists, by its opener: the alarm list's exception tab
// (every event type), its normal-alarm and smart-alarm tabs (their own
// types), the exceptions tab (every event type).
enum {
    EVENTSET_MODE_LIST = 0,
    EVENTSET_MODE_NORMAL = 1,
    EVENTSET_MODE_SMART = 2,
    EVENTSET_MODE_EXCEPTIONS = 5,
};
enum { EVENTSET_LIST = 20752, EVENTSET_OK = 4097, EVENTSET_CANCEL = 2 };

// One byte per event type: 0 shown, else left out of the alarm list.
extern uint8_t g_eventset_flags[EVENTSET_FLAG_COUNT];
// One word per output index 0..3: set while g_eventset_flags hold a
// selection made from the exceptions tab, which stores it with its apply;
// the alarm list's "set" clears it before the dialog opens.
extern int32_t g_eventset_pending[4];
extern int32_t g_eventset_mode;

// Runs the dialog modally over owner in mode; returns when it closes (0).
int gui_eventset_open(HWND owner, int mode);
LRESULT gui_eventset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
