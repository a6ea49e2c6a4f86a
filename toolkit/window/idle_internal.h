// The desktop thread's calls into the idle clocks (idle_timeout.cpp).
#pragma once

#include "idle_timeout.h"

// Sets both idle stamps to now (thread start).
void IdleStart(void);
// One pass of the desktop loop, before the message is dispatched: the idle
// notice and the automatic logout.
void IdleLoopPass(void);
// 1 when the output's list holds a visible main window that is not full-screen.
bool HasVisiblePlainWindow(int output);
