// The toolkit's own threads, started by InitGUI and stopped by TerminateGUI.
#pragma once

#include "gal.h"  // g_ScreenBlitMutex

// Starts "DesktopMain", "TimerEntry", "EventLoop", "KeyLoop", "RefreshLoop"
// and "ScrolledLoop" one after the other, each once the one before has
// signalled its start; 1, or 0 with none left running.
int StartServiceThreads(void);
// Stops and joins every service thread that runs, the desktop last.
void StopServiceThreads(void);
// The names of the threads in the order of the last start; their count.
int GetServiceThreadStartOrder(const char** names, int max);
// Holds the mirror of the main output (1) or lets it run again (0): while
// held, "RefreshLoop" leaves the auxiliary output's buffer as the windows
// drawn on that output left it. For pictures of that output (the gallery's
// 720x576 screen); a hold returns once no mirror pass is running.
void HoldMainOutputMirror(int held);
