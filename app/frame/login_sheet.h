// The login sheet and its lock-out after repeated wrong passwords.
#pragma once

#include "mg_types.h"

enum {
    LOGIN_LOCK_TIMER_FIRST = 8224,  // lock countdown timers: 8224 + user index
};

// One step of the lock countdown of timer id with the output's login sheet
// (HWND_INVALID when none is open).
void gui_login_lock_timer(int id, HWND login);
// Runs the login sheet over owner (mode 1 shows the first-login guide);
// its end code. Closing it without logging in leaves nobody logged in.
int gui_login_open(int mode, HWND owner);
