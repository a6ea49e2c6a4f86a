// The port mapping dialog: a UPnP port kind's external port on the router.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum PortMapDialogId {
    PORTMAP_OK = 4097,
    PORTMAP_CANCEL = 2,
    PORTMAP_KIND = 20656,  // its caption: 20912
    PORTMAP_PORT = 20657,  // its caption: 20913
};

// The port kind the dialog edits.
extern int32_t g_upnp_port_kind;

// The port kinds in the UPnP list's order, with their captions (the UPnP
// tab's section).
struct OptionRow;
extern const OptionRow g_upnp_port_kinds[4];

// Runs the dialog over the tab for kind: 1 when the device took the new
// port (g_upnp_cfg then holds it), 0 on Cancel.
int gui_upnpportset_open(HWND tab, int kind);
LRESULT gui_upnpportset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
