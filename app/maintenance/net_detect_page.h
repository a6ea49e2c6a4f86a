// The network detection page: page 14 of the maintenance page. A
// connectivity test to a typed address through a chosen interface, a packet
// capture to a backup device, a status check of every interface, and a line
// per interface present with its name, address and traffic, refreshed every
// second while the page is shown. It works on the interface table the
// network traffic page builds.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/maintenance/net_traffic_page.h"
#include "mg_types.h"

enum NetDetectId {
    NETDETECT_TIPS = 21888,
    NETDETECT_NIC_TITLE = 21889,
    NETDETECT_NIC = 21890,          // the interface of the test
    NETDETECT_ADDRESS_TITLE = 21891,
    NETDETECT_ADDRESS = 21892,      // the address to test, up to 128 characters
    NETDETECT_PACKAGE_TITLE = 21893,
    NETDETECT_DEVICE_TITLE = 21894,
    NETDETECT_DEVICE = 4130,        // the backup device of the capture
    NETDETECT_TEST = 21896,
    NETDETECT_CAPTURE = 21897,
    NETDETECT_REFRESH = 21898,
    NETDETECT_STATE_CHECK = 21899,
    NETDETECT_NIC_NAME = 22032,     // + the interface's index in the table
    NETDETECT_NIC_ADDRESS = 22048,  // + the index
    NETDETECT_NIC_TRAFFIC = 22064,  // + the index
    NETDETECT_TIMER = 8197,
    NETDETECT_TEXT_SIZE = 4096,     // the status check's text per interface
};

// What the test is asked: the typed address and the chosen interface (-1 none).
struct NetDetectRequest {
    char address[129];
    int32_t nic;
};
extern NetDetectRequest g_netdetect_request;

extern const SheetDef g_netdetect_sheet;
LRESULT gui_netdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the back end reports interface n of the table present.
bool gui_netdetect_nic_present(int n);
// Refills the interface list and the per-interface lines and sets the
// capture button's state.
void gui_netdetect_refresh(HWND page);
void gui_netdetect_fill_nic_combo(HWND page, HWND combo);
void gui_netdetect_fill_nic_rows(HWND page);
// The three actions.
void gui_netdetect_test(HWND page);
void gui_netdetect_capture(HWND page);
void gui_netdetect_state_check(HWND page);
// The status check's text for count table entries, into out of size bytes
// (never more, always terminated): the result per interface present, with
// its name when the table has more than one entry; empty when none is.
void gui_netdetect_state_text(char* out, size_t size, int count);
// The traffic of every line (timer NETDETECT_TIMER).
void gui_netdetect_on_timer(HWND page, int id);
