// Invalidation and painting.
//
// Least form until painting is built: nothing is painted at once.
#include "toolkit/window/startup_steps.h"

int mg_UpdateWindow(HWND hwnd, BOOL erase) { return 0; }
