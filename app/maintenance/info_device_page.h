// The device information page: page 0 of the maintenance page. The
// device's name, model, serial number and firmware version, read anew at
// every show.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum SysinfoDevId {
    SYSINFO_DEV_NAME_TITLE = 20301,
    SYSINFO_DEV_NAME = 20302,
    SYSINFO_DEV_MODEL_TITLE = 20303,
    SYSINFO_DEV_MODEL = 20304,
    SYSINFO_DEV_SN_TITLE = 20305,
    SYSINFO_DEV_SN = 20306,
    SYSINFO_DEV_VER_TITLE = 20307,
    SYSINFO_DEV_VER = 20308,
};

extern const SheetDef g_sysinfo_dev_sheet;
LRESULT gui_sysinfo_dev_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the device's record for output into g_device_info and shows it.
void gui_sysinfo_dev_load(HWND page, int output);
