// The checks the camera stores make before they take a record: the address
// (or the GB/T 28181 device id) and the port a user typed.
#pragma once

#include "backend/records_camera.h"

enum { IPC_PROTOCOL_GB28181 = 37, IPC_PROTOCOL_FIXED_PORT = 14 };

// 1 for a dotted IPv4 address a camera can have (four numbers 0..255, not
// all 0), else 0.
int sc_ipv4_text_valid(const char* text);
// 1 for a host name (labels of letters, digits and '-', not at a label's
// ends, at least one letter), else 0.
int sc_host_text_valid(const char* text);
// 1 for text that starts with exactly 20 digits, alone or followed by
// "(name)", else 0.
int sc_devid_text_valid(const char* text);
// 0 for a record a store may take; else IPC_ERR_DEVID (protocol 37 with a
// bad device id), IPC_ERR_ADDRESS (an empty or malformed address) or
// IPC_ERR_PORT (a port outside 1..65535; protocol 14 and the custom
// protocols take theirs from elsewhere and are not checked). -1 for null.
int sc_ipc_param_check(const IpcChannelParam* param);
// 0 for network settings a found device may take; else 0x2000D0 (address
// or device id), 0x2000D4 (mask), -4 (port: 2000..65535 for protocol 1,
// else 1..65535). -1 for null.
int sc_trov_net_check(const TrovNetParam* param);
