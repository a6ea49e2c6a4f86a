// The basic network tab: the first tab of the network frame. The network
// form of the device's cards (addresses, DHCP, link type, MTU, DNS servers)
// and, on a device with two or more cards, their working mode, the card
// shown and the default route.
#pragma once

#include "backend/records_network.h"
#include "mg_types.h"

enum { NETSET_BASE_APPLY = 4098 };

struct SheetDef;
extern const SheetDef g_netset_base_sheet;
LRESULT gui_systemmanagewin_netset_base_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Fills the form from the stored record (each show).
void gui_systemmanagewin_netset_base_load(int output, HWND page);
// 0 when the form is acceptable, else a result for gui_wizard_netset_show_error.
// Check only (a change of mode or card): the shown card is handed to the back
// end's address call and kept in g_netset_state; else (Apply) the record is stored.
int gui_systemmanagewin_netset_base_check(int output, HWND page, int checkOnly);
// Apply: 0 stored, else the result whose message was shown.
int gui_systemmanagewin_netset_base_save(HWND page, int output);
