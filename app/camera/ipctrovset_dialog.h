// The network settings of one found device: address (or GB/T 28181 device
// id), mask, port and the device's password.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    TROVSET_NO = 19280,
    TROVSET_MAC = 19281,
    TROVSET_ADDRESS = 19282,
    TROVSET_DEVICEID = 19283,
    TROVSET_MASK = 19284,
    TROVSET_PORT = 19285,
    TROVSET_PASSWORD = 19286,
    TROVSET_LABEL = 256,
    TROVSET_OK = 4097,
    TROVSET_CANCEL = 2,
};

// The row of the discovery list the dialog sets, and its device.
extern int32_t g_ipctrovset_row;
extern TrovDeviceInfo g_ipctrovset_device;

// Runs the dialog for found device row over owner: 1 after a successful set.
int gui_ipctrovset_open(int row, HWND owner);
LRESULT gui_ipctrovset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void gui_ipctrovset_create(HWND dlg);
void gui_ipctrovset_init(HWND dlg);
int gui_ipctrovset_save(HWND dlg);
void gui_ipctrovset_on_ok(HWND dlg, int id);
void gui_ipctrovset_show_error(int code, HWND dlg);
