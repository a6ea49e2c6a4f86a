// The default password reset sheet of section "defaultpasswd": the reset
// code shown against the device's serial number opens the password restore.
#pragma once

#include "bitmap.h"
#include "mg_types.h"

enum {
    DEFAULTPASSWD_OK = 4097,
    DEFAULTPASSWD_TITLE = 12538,
    DEFAULTPASSWD_SERIAL = 12539,
    DEFAULTPASSWD_CODE = 12540,
    DEFAULTPASSWD_SERIAL_TITLE = 12795,
    DEFAULTPASSWD_CODE_MAX = 48,
};

// Runs the sheet over owner; 0.
int gui_defaultpasswd_open(HWND owner);
LRESULT gui_defaultpasswd_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
// OK: a wrong code is refused with its box, the field emptied and focused;
// a right one opens the activation dialog to restore the password, and the
// sheet closes when that dialog has stored one.
void gui_defaultpasswd_on_ok(HWND sheet);
