// The NTP tab: the fourth tab of the network frame. Time synchronisation
// with a server: on or off, the interval in minutes, the server and its port.
#pragma once

#include "app/kit/sheet_key.h"
#include "backend/records_network.h"
#include "mg_types.h"

enum NtpTabId {
    NTP_APPLY = 4098,
    NTP_ENABLE = 20342,
    NTP_INTERVAL = 20343,
    NTP_SERVER = 20344,
    NTP_PORT = 20345,
    NTP_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

// The tab's copy of the record: read at each show, stored by Apply.
extern NtpDdnsCfg g_ntp_cfg;

struct SheetDef;
extern const SheetDef g_netset_ntp_sheet;
LRESULT gui_systemmanagewin_netset_ntp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
