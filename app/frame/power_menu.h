// The power menu (logout, shutdown, reboot) and the shutdown progress.
#pragma once

#include "mg_types.h"

// Runs the power menu modally over owner; its end code.
int gui_shutdownwin_open(HWND owner);
