// The user add dialog: a new user in a free slot of the user table, with
// name, password and its confirmation, level and MAC address.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum UserAddId {
    USERADD_OK = 4097,
    USERADD_NAME = 20513,
    USERADD_PASSWORD = 20514,
    USERADD_CONFIRM = 20515,
    USERADD_LEVEL = 20516,
    USERADD_MAC = 20517,
    USERADD_TIP = 20518,
    USERADD_LEVEL_TITLE = 20519,  // the strength bar's caption
    USERADD_STRENGTH = 20520,
    USERADD_NAME_TITLE = 20769,   // .. 20773: name, password, confirmation, level, MAC
};

// The slot the dialog fills: g_user_edit_index when it opens, moved to the
// first free one when another sheet took it meanwhile.
extern int32_t g_useradd_index;

// Runs the dialog over owner (nothing without its layout); the end code.
int gui_useradd_open(HWND owner);
LRESULT gui_useradd_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Checks what was typed and writes the table with the new user: 0, the
// refusal's code or the back end's.
int gui_useradd_check_save(HWND dialog);
// Tells a refusal or a failed write with its message, and focuses its field.
void gui_useradd_show_error(HWND dialog, int code);
