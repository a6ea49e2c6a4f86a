// The new folder dialog of the export sheets: a name field, OK and Cancel.
// The back end has no way to make a folder, so the name is not used.
#pragma once

#include "mg_types.h"

enum {
    NEWFOLDER_NAME = 18272,  // its caption: + 256
    NEWFOLDER_OK = 4097,
    NEWFOLDER_CANCEL = 2,
    NEWFOLDER_NAME_MAX = 32,
};

// Runs the dialog over owner: 0 for OK and Cancel alike. On an output other
// than the main one the dialog is empty.
int gui_newfolder_open(HWND owner);
LRESULT gui_newfolder_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
