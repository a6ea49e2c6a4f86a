// The network frames: pages 2 and 3 of the system management page. Each is
// a property sheet of tabs: the network frame's basic, DDNS, PPPoE, NTP and
// UPnP tabs, the advanced frame's SNMP, e-mail, platform access (where the
// device allows it) and host tabs. A frame shows its first tab each time it
// is shown; the left and right arrows move between the tabs, the left arrow
// on the first tab back to the system management tree.
#pragma once

#include "app/kit/output_context.h"
#include "mg_types.h"
#include "outputs.h"

enum {
    NETSET_FRAME_SHEET = 17072,  // the tabs' property sheet, in both frames
};

struct SheetDef;
extern const SheetDef g_netset_frame_sheet;
extern const SheetDef g_netset_advance_frame_sheet;
LRESULT gui_systemmanagewin_netset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_systemmanagewin_netset_advance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Build a frame's property sheet and its tabs.
void gui_systemmanagewin_netset_create(HWND page);
void gui_systemmanagewin_netset_advance_create(HWND page);
// The frames' keys: 0 when the key moved between the tabs, else -1.
int gui_systemmanagewin_netset_key_proc(HWND page, int key);
// 1 when the device allows platform type 1, 2 or 3, else 0.
int gui_systemmanagewin_netset_platform_allowed(int type);

// The network tabs read and store the device's records on the main output's
// context, whichever screen shows them: a back-end call with the context
// selected first, as a form's read or write.
template <auto Call, typename Record>
int gui_netset_main_read(Record* record) {
    gui_output_ctx_select(g_MainOutput);
    return Call(record);
}
template <auto Call, typename Record>
int gui_netset_main_write(const Record* record) {
    gui_output_ctx_select(g_MainOutput);
    return Call(record);
}
