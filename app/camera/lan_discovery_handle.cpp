// The open LAN discovery window's handle.
#include "app/camera/lan_discovery_handle.h"

#include "message.h"

HWND g_trov_hwnd = HWND_INVALID;
