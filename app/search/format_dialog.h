// The disk format dialog as the export sheets open it for the chosen USB
// device.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    FORMAT_MODE_DEVICE = 2,  // format or erase the export device
};

// What the dialog formats, and the window that asked for it (HWND_INVALID
// none). Callers set both before gui_format_open.
extern int32_t g_format_mode;
extern HWND g_format_owner;

// Runs the format dialog over owner. The back end offers no way to format
// an export device: the device query's error is shown when there is one,
// and nothing is formatted. 0.
int gui_format_open(HWND owner);
