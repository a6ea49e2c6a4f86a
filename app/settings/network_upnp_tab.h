// The UPnP tab: the fifth tab of the network frame. Port mapping on the
// router: on or off, manual or automatic, and one list row per port kind
// (web, RTSP, service, HTTPS) whose external port the port mapping dialog
// changes.
#pragma once

#include <cstdint>

#include "backend/records_network.h"
#include "mg_types.h"

enum UpnpTabId {
    UPNP_APPLY = 4098,
    UPNP_ENABLE_TITLE = 20416,
    UPNP_ENABLE = 20417,
    UPNP_MAPTYPE_TITLE = 20418,
    UPNP_MAPTYPE = 20419,  // its caption beside it: 20675
    UPNP_LIST = 20420,
    UPNP_REFRESH = 20421,
};

// The list's columns, in order.
enum UpnpColumn { UPNP_COL_KIND, UPNP_COL_MODIFY, UPNP_COL_EXTERNAL, UPNP_COL_ADDRESS, UPNP_COL_INTERNAL, UPNP_COL_STATUS };

// What the device answers for a refused store.
enum UpnpStoreCode {
    UPNP_PORT_CONFLICT = 0x200258,
    UPNP_QUIET = 0x200259,
    UPNP_NO_ROUTE = 0x20025a,
};

// The tab's copy of the configuration, cleared and read at each show.
extern UpnpCfg g_upnp_cfg;

struct SheetDef;
extern const SheetDef g_netset_upnp_sheet;
LRESULT gui_systemmanagewin_netset_upnp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Rebuilds the list's rows from g_upnp_cfg and the tab's boxes.
void gui_systemmanagewin_netset_upnp_fill_list(HWND page, HWND list);
