// The open LAN discovery window.
#include "app/kit/lan_discovery_handle.h"

#include "message.h"

HWND g_trov_hwnd = HWND_INVALID;
