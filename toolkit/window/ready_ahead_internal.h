// The window system's calls into the idle driver (ready_ahead.cpp).
#pragma once

#include "mg_types.h"

// The driver's timer, which mg_DispatchMessage hands to it instead of the
// window's procedure (no window's own timer uses this id).
constexpr int kReadyAheadTimer = 0x52454144;
// Runs the driver's step for the timer of window; false when the timer
// was not the driver's.
bool ReadyAheadTimer(HWND window, int id);
// A main window goes: the driver stops when it was its window.
void ReadyAheadWindowGone(HWND window);
