// What the IP camera dialogs share: the protocol list, the transport
// table, value-keyed comboboxes and the protocol rules of their fields.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"
#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    IPC_PROTOCOL_GB28181_ID = 37,
    IPC_PROTOCOL_FIXED_PORT_ID = 14,
    IPC_CUSTOM_PORT_DEFAULT = 554,  // of a custom protocol whose record cannot be read
};

// The protocol names the camera dialogs offer (also the custom protocol
// manager's name check).
extern IpcProtoList g_ipc_proto_list;
// The transports of a camera: auto 0, TCP 6, UDP 5 (captions of "typecfg").
extern const OptionRow g_ipc_transport_table[3];

// 1 for ids 128 and above.
inline int gui_ipc_is_custom_protocol(int protocol) { return protocol >= CUSTOM_PROTO_FIRST_ID; }
// 1 when the protocol takes its port from elsewhere (14 and the custom ones).
inline int gui_ipc_port_fixed(int protocol) {
    return protocol == IPC_PROTOCOL_FIXED_PORT_ID || gui_ipc_is_custom_protocol(protocol);
}

// Clears combobox id of dialog and the protocol list, reads the back end's
// names and adds one item per named entry (value the protocol id).
void gui_ipcset_fill_protocols(HWND dialog, int id);
// Fills combobox id with the rows of table (captions of section).
void gui_ipc_combo_fill(HWND dialog, int id, const OptionRow* table, int count, const char* section);
void gui_ipc_combo_select(HWND dialog, int id, int value);
// The selected item's value, -1 when none.
int gui_ipc_combo_value(HWND dialog, int id);
// The text of control id (at most size - 1 bytes).
void gui_ipc_ctrl_text(HWND dialog, int id, char* out, int size);
void gui_ipc_ctrl_set_text(HWND dialog, int id, const char* text);
void gui_ipc_ctrl_set_number(HWND dialog, int id, long long number);
void gui_ipc_ctrl_focus(HWND dialog, int id);
// The port of custom protocol index 0..15 (554 when its record cannot be read).
int gui_ipc_custom_port(int protocol);
// The decimal value of a typed port, 0 when it is not a number.
int32_t gui_ipc_port_value(const char* text);
// 1 when text has a byte of 0x80 or above.
int gui_ipc_text_not_ascii(const char* text);
