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
