// The network information page: page 4 of the maintenance page. The
// addresses, DNS servers, DHCP and PPPoE of the interface (the bond on a
// device of two or more NICs), read anew at every show.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

extern const SheetDef g_sysinfo_net_sheet;
LRESULT gui_sysinfo_net_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Rebuilds the rows.
void gui_sysinfo_net_fill(HWND page);
