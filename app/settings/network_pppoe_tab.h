// The PPPoE tab: the third tab of the network frame. Dial-up on or off with
// its user name and password; any change is confirmed first, for it takes a
// reboot.
#pragma once

#include "app/kit/sheet_key.h"
#include "backend/records_network.h"
#include "mg_types.h"

enum PppoeTabId {
    PPPOE_APPLY = 4098,
    PPPOE_ENABLE = 20301,
    PPPOE_USER = 20302,
    PPPOE_PASSWORD = 20303,
    PPPOE_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    PPPOE_NO_USER = 0x2000df,
    PPPOE_DECLINED = 0x200001,
};

// The tab's copy of the network record: read at each show, stored by Apply.
extern NetCfg g_pppoe_cfg;

struct SheetDef;
extern const SheetDef g_netset_pppoe_sheet;
LRESULT gui_systemmanagewin_netset_pppoe_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Stores the tab: 0, or the result its message was shown for.
int gui_systemmanagewin_netset_pppoe_save(HWND page);
