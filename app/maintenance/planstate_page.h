// The record plan state page: page 7 of the maintenance page, offered while
// record plans are released. Each channel's plan state and its latest plan;
// the operation cell opens the channel's plan calendar.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum { SYSINFO_PLAN_LIST = 21104 };

extern const SheetDef g_sysinfo_plan_sheet;
LRESULT gui_sysinfo_plan_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The list's notification callback: a click on a row's operation cell opens
// its calendar beside the row.
void gui_sysinfo_plan_list_notify(HWND list, int id, int code, DWORD_PTR data);
