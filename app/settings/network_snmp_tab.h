// The SNMP tab: the first tab of the advanced network frame. The device's
// SNMP agent: on or off (after a security question), its version, port,
// communities and the trap receiver.
#pragma once

#include "app/kit/sheet_key.h"
#include "backend/records_network.h"
#include "mg_types.h"

enum SnmpTabId {
    SNMP_APPLY = 4098,
    SNMP_ENABLE = 20384,
    SNMP_VERSION = 20385,
    SNMP_PORT = 20386,
    SNMP_READ = 20387,
    SNMP_WRITE = 20388,
    SNMP_TRAP_ADDRESS = 20389,
    SNMP_TRAP_PORT = 20390,
    SNMP_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

// What the device answers for a refused store.
enum SnmpStoreCode {
    SNMP_BAD_PORT = 0x2001f5,
    SNMP_BAD_TRAP_PORT = 0x2001f6,
    SNMP_PORT_CONFLICT = 0x2000dd,
};

// The tab's copy of the record: read at each show, stored by Apply.
extern SnmpCfg g_snmp_cfg;

struct SheetDef;
extern const SheetDef g_netset_snmp_sheet;
LRESULT gui_systemmanagewin_netset_snmp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
