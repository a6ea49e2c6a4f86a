// The unlock pattern and its set-up.
#pragma once

#include "mg_types.h"

// Runs the pattern set-up over owner (at start-up mode 1).
int gui_unlockset_open(HWND owner, int mode);
// Runs the unlock sheet over owner: 1 the user chose to log in with the
// password, 0 to change user, 10 closed by the desktop.
int gui_unlock_open(HWND owner);
