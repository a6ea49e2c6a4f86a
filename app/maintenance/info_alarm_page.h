// The alarm information page: page 3 of the maintenance page. Each alarm
// input's name, contact type, state and triggered channels, then each alarm
// output's name and state.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

extern const SheetDef g_sysinfo_alarm_sheet;
LRESULT gui_sysinfo_alarm_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Rebuilds the list.
void gui_sysinfo_alarm_fill(HWND page);
