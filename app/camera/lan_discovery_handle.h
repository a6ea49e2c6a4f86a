// The open LAN discovery window, which the export window takes as its owner
// while it is open.
#pragma once

#include "mg_types.h"

// HWND_INVALID while no LAN discovery window is open (app/camera/trovwin.cpp).
extern HWND g_trov_hwnd;
