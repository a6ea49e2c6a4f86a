// The record information page: page 2 of the maintenance page. Each
// channel's recording, stream, rates, resolution and record type, the
// measured rate refreshed every second while the page is shown.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum { SYSINFO_RECORD_TIMER = 8210 };

// The recorded byte count of each channel at the last refresh.
extern uint64_t g_sysinfo_rec_bytes[64];

extern const SheetDef g_sysinfo_record_sheet;
LRESULT gui_sysinfo_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// refresh 0 rebuilds the list, 1 rewrites the rows already there.
void gui_sysinfo_record_fill(HWND page, int refresh);
