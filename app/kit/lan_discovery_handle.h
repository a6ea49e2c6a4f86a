// The open LAN discovery window (app/camera/trovwin.cpp sets it), which the
// export window takes as its owner while it is open.
#pragma once

#include "mg_types.h"

// HWND_INVALID while no LAN discovery window is open.
extern HWND g_trov_hwnd;
