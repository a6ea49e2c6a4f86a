// The network state page: page 15 of the maintenance page. A list of the
// network's states (type and bandwidth) with a refresh button; the device
// reports no such states, so the list stays as it was made.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum NetStateId {
    NETSTATE_REFRESH = 21936,
    NETSTATE_LIST = 21937,
};

extern const SheetDef g_netstate_sheet;
LRESULT gui_netstate_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
