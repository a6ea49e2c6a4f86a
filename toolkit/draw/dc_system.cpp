// Device contexts: the pool of 16, the screen DC and private DCs.
//
// Least form until device contexts are built: the pool needs no set-up and
// no window gets a private DC (callers treat 0 as "none").
#include "toolkit/window/startup_steps.h"

int InitDCSystem(void) { return 1; }

void TermDCSystem(void) {}

HDC CreatePrivateDC(HWND hwnd) { return 0; }

void ReleasePrivateDC(HDC hdc) {}
