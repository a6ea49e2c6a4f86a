// Window timers and the tick count. The tick thread advances the tick count
// by 10 every 100 ms (so it counts 10 ms units) and wakes the desktop, which
// steps every timer once; timer intervals are counted in those 100 ms steps.
// An expired timer reaches its window's thread as MSG_TIMER (wParam the id).
#pragma once

#include "mg_types.h"

#define MAX_TIMERS 32

// 1 when installed; 0 for a bad window or the desktop, an id the window
// already uses, no free slot, or no memory.
int mg_SetTimer(HWND hwnd, int id, unsigned int interval);
// An id of 0 or less removes every timer of the window; 1 when any was removed.
int mg_KillTimer(HWND hwnd, int id);
// New interval, count restarted, a pending expiry forgotten; 1 or 0.
int ResetTimer(HWND hwnd, int id, unsigned int interval);
int IsTimerInstalled(HWND hwnd, int id);
int HaveFreeTimer(void);
// 10 ms units; back to 0 once above 10,000,000.
DWORD mg_GetTickCount(void);
// The tick count as a value: read from the clock each time it is taken (no
// thread has to wake every 100 ms to advance it).
struct TickCountValue {
    operator DWORD() const { return mg_GetTickCount(); }
};
inline constexpr TickCountValue g_TickCount{};
