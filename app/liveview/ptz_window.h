// The PTZ window: the full-screen window in which the user steers one camera.
#pragma once

#include "mg_types.h"

// Runs the window over owner for camera 1..16; returns its end code, 0.
int gui_ptzwin_open(HWND owner, int camera);
