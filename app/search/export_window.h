// The export window: moves files between the recorder and a USB device for
// the pages that open it (IP camera upgrade and list import and export, log
// export, the plate lists' import and export). The mode set before opening
// chooses the caption, the action buttons and the default file type. The
// back end has no USB device operations: the device and file lists stay
// empty and the actions answer with their hints.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    EXPORTWIN_CLOSE = 2,
    EXPORTWIN_LIST = 4128,
    EXPORTWIN_REFRESH = 4129,
    EXPORTWIN_DEVICE = 4130,  // its caption 4386
    EXPORTWIN_FILTER = 4131,
    EXPORTWIN_NEW = 4132,
    EXPORTWIN_FORMAT = 4134,
    EXPORTWIN_FREE = 4135,
    EXPORTWIN_DEVICE_TITLE = 4386,
    EXPORTWIN_FREE_TITLE = 4391,
    EXPORTWIN_IMPORT_WITH_EXPORT = 20007,
    EXPORTWIN_IMPORT = 20008,
    EXPORTWIN_EXPORT = 20009,
    EXPORTWIN_UPGRADE = 20010,
};

// The modes.
enum {
    EXPORTWIN_MODE_UPGRADE = 0,      // IP camera upgrade files
    EXPORTWIN_MODE_CAMERA_LIST = 1,  // IP camera list import and export
    EXPORTWIN_MODE_LOG = 3,          // log export
    EXPORTWIN_MODE_LIST_IMPORT = 4,  // black and white list import
    EXPORTWIN_MODE_LIST_EXPORT = 5,  // black and white list export
    EXPORTWIN_MODE_EXPORT = 6,
    EXPORTWIN_MODE_EXPORT_PICTURES = 7,
    EXPORTWIN_PARAMS = 8,
};

// Set by the caller before opening.
extern int32_t g_export_win_mode;
// The caller's parameters, kept while the window is open.
extern int32_t g_export_win_param[EXPORTWIN_PARAMS];

// Runs the window over owner (the LAN discovery window instead while one is
// open) with the caller's eight parameters (null: zeros). The callers
// disable their own window around the call. The window's result: 0 when
// closed.
int gui_export_win_open(HWND owner, const int32_t* params);
LRESULT gui_export_win_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the mode's controls, sets the mode's file type into the filter.
// Also the refresh button.
void gui_export_win_show_by_mode(HWND dlg);
// The upgrade button: asks for a file first; a chosen file cannot be opened
// here.
void gui_export_win_upgrade(HWND dlg);
