// The host and ports tab: the last tab of the advanced network frame. The
// alarm host the recorder reports to, the recorder's service, HTTP and RTSP
// ports, the multicast address, and where the device offers them fast
// loading and a bandwidth mode.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "backend/records_network.h"
#include "mg_types.h"

enum HostTabId {
    HOST_APPLY = 4098,
    HOST_ALARM_ADDRESS = 24512,
    HOST_ALARM_PORT = 24513,
    HOST_SERVICE_PORT = 24514,
    HOST_HTTP_PORT = 24515,
    HOST_MULTICAST = 24516,
    HOST_RTSP_PORT = 24517,
    HOST_FASTLOAD = 24518,
    HOST_BANDWIDTH = 24519,
    HOST_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

// What a store answers for a refused value.
enum HostStoreCode {
    HOST_BAD_ALARM_ADDRESS = 0x2000d8,
    HOST_BAD_ALARM_PORT = 0x2000d9,
    HOST_BAD_MULTICAST = 0x2000da,
    HOST_BAD_SERVICE_PORT = 0x2000db,
    HOST_BAD_HTTP_PORT = 0x2000dc,
    HOST_PORT_CONFLICT = 0x2000dd,
    HOST_BAD_RTSP_PORT = 0x2000e2,
    HOST_QUIET = 0x2000e3,
    HOST_BAD_HTTPS_PORT = 0x2000f2,
};

// The tab's form: the addresses as the boxes show them ("0.0.0.0" and "::"
// empty), the ports and the two choices; read from NetCfg at each show.
struct HostForm {
    char alarm_address[65];
    char multicast[65];
    uint16_t alarm_port;
    uint16_t service_port;
    uint16_t http_port;
    uint16_t rtsp_port;
    uint8_t fast_load;
    uint8_t bandwidth;
};
extern HostForm g_netset_host_form;

struct SheetDef;
extern const SheetDef g_netset_host_sheet;
LRESULT gui_systemmanagewin_netset_host_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
