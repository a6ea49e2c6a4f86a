// The IP camera edit dialog: the address (or GB/T 28181 device id),
// protocol, ports, transport and login of one channel's camera.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    IPCSET_CHANNEL = 19264,
    IPCSET_ADDTYPE = 19265,
    IPCSET_ADDRESS = 19266,
    IPCSET_PROTOCOL = 19267,
    IPCSET_PORT = 19268,
    IPCSET_CHANPORT = 19269,
    IPCSET_TRANSPORT = 19270,
    IPCSET_USER = 19271,
    IPCSET_PASSWORD = 19272,
    IPCSET_DEVICEID = 19274,
    IPCSET_OK = 4097,
};

extern int32_t g_ipcset_channel;
extern int32_t g_ipcset_protocol;

// Runs the dialog for channel over owner (the discovery window when open):
// 1 after a successful save.
int gui_ipcameraset_open(int channel, HWND owner);
LRESULT gui_ipcameraset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void gui_ipcset_create(HWND dlg);
void gui_ipcset_init(HWND dlg);
void gui_ipcset_enable_fields(int enable, HWND dlg);
void gui_ipcset_on_addtype(HWND dlg, int id);
void gui_ipcset_on_protocol(HWND dlg, int id);
// The back end's answer to the save, or a refusal found before it.
int gui_ipcset_save(HWND dlg);
void gui_ipcset_on_ok(HWND dlg, int id);
void gui_ipcset_show_error(int code, HWND dlg);
