// The set-up wizard's camera page: the devices the LAN search found, the
// ticked ones added as IP cameras.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_camera.h"
#include "mg_types.h"

enum WizardCameraId {
    WIZARD_CAMERA_TITLE = 16469,
    WIZARD_CAMERA_LIST = 16470,
    WIZARD_CAMERA_ACTIVE_ALL = 16471,
    WIZARD_CAMERA_SEARCH = 16472,
    WIZARD_CAMERA_ADD = 16473,
    WIZARD_CAMERA_AUTOSWITCH = 16474,
};
enum WizardCameraColumn {
    WIZARD_CAMERA_COL_CHECK,
    WIZARD_CAMERA_COL_ADDRESS,
    WIZARD_CAMERA_COL_SAFETY,
    WIZARD_CAMERA_COL_CHANNELS,
    WIZARD_CAMERA_COL_TYPE,
    WIZARD_CAMERA_COL_PROTOCOL,
    WIZARD_CAMERA_COL_PORT,
    WIZARD_CAMERA_COL_MASK,
    WIZARD_CAMERA_COL_SERIAL,
    WIZARD_CAMERA_COL_MAC,
    WIZARD_CAMERA_COL_FIRMWARE,
    WIZARD_CAMERA_COLUMNS
};

// The rows the page has added: the place of the next one.
extern int32_t g_wizard_ipc_row_count;

extern const SheetDef g_wizard_camera_sheet;
LRESULT gui_wizard_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// A found device's row, at the end of the list.
void gui_wizard_camera_add_row(HWND page, const TrovDeviceRecord* device);
// Adds the ticked devices as IP cameras for output.
void gui_wizard_camera_add(int output, HWND page);
