// The event selection dialog: which event types the alarm and exception
// list leaves out.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum { EVENTSET_FLAG_COUNT = 64 };

// One byte per event type: 1 leaves that type out of the alarm list.
extern uint8_t g_eventset_flags[EVENTSET_FLAG_COUNT];
// One word per output index 0..3; the alarm list's "set" clears the current
// output's word before the dialog opens.
extern int32_t g_eventset_pending[4];

// Runs the dialog modally over owner for a list kind (0 exceptions, 1
// normal alarms, 2 smart alarms); returns when it closes.
int gui_eventset_open(HWND owner, int mode);
