// What the device file lists of the export and import sheets share with the
// maintenance pages: their notification callback and the hint of a running
// local export.
#pragma once

#include "mg_types.h"

enum {
    FILELIST_N_QUERY_ERROR = 9,  // a device file list's device query failed
};

// The notification callback of the device file lists: code 9 shows the
// USB device query's error over the list's owner window; other codes do
// nothing.
void gui_systemmaintenance_filelist_callback(HWND list, int id, int code, DWORD_PTR data);
// The hint that a local export is running (refused code -133) over window.
void gui_show_local_exporting_hint(HWND window);
