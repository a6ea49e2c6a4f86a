// The unlock pattern and its set-up.
#pragma once

#include "mg_types.h"

// Runs the pattern set-up over owner (at start-up mode 1).
int gui_unlockset_open(HWND owner, int mode);
