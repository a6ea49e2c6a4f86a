// The desktop's z-order lists of main windows per output.
//
// To be grown: no lists exist yet, so no output has a full-screen window.
#include "toolkit/window/window_internal.h"

HWND GetTopFullScreenWindow(int output) { return __mg_hwnd_desktop; }

HWND GetOtherOutputTopWindow(int output) { return 0; }
