// The device state page: page 6 of the maintenance page. One row of CPU and
// memory usage, the fans and the two temperatures, refreshed every second
// for as long as the page exists.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum { SYSINFO_DEVSTATE_LIST = 20848, SYSINFO_DEVSTATE_TIMER = 8219 };

extern const SheetDef g_sysinfo_devstate_sheet;
LRESULT gui_sysinfo_devstate_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// refresh 0 rebuilds the row, 1 rewrites the cells of the first row.
void gui_sysinfo_devstate_fill(int refresh, HWND page);
// The page's keys: the left arrow gives the menu's tree the focus; every
// key is taken (0).
int gui_sysinfo_devstate_key(HWND page, int key);
