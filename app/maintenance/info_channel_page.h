// The channel information page: page 1 of the maintenance page. Each
// channel's connection and its motion, tampering and video loss detection.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum { SYSINFO_LIST = 20301, SYSINFO_CHANNELS = 16 };

extern const SheetDef g_sysinfo_chan_sheet;
LRESULT gui_sysinfo_chan_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Rebuilds the list: a row per channel of the device.
void gui_sysinfo_chan_fill(HWND page);
