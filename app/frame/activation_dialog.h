// The activation dialog of section "activation": in mode 4
// (g_activation_mode) it takes the administrator's new password after the
// reset code was accepted.
#pragma once

#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    ACTIVATION_NAME = 13072,
    ACTIVATION_NEWPASSWD = 13073,
    ACTIVATION_CONFIRM = 13074,
    ACTIVATION_OK = 13076,
    ACTIVATION_CANCEL = 13077,
    ACTIVATION_TIP = 13078,
    ACTIVATION_LEVEL = 13079,
    ACTIVATION_STRENGTH = 13080,
    ACTIVATION_NAME_TITLE = 13328,
    ACTIVATION_PASSWD_TITLE = 13329,
};

// User 0's name, for the strength checks.
extern char g_activation_user[32];
// The found devices waiting for activation, as last read from the back end
// (sc_get_ipc_activate_list): the list the dialog's camera modes act on.
extern IpcActivateList g_activation_ipc_list;

// Runs the dialog over owner: 1 after a password was stored (or the device
// said it has one), 0 when cancelled.
int gui_activation_open(HWND owner);
LRESULT gui_activation_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Its steps, run by the sheet kit: the open dialog noted; OK (the password
// stored, or the error named); the shutdown question.
void gui_activation_on_init(HWND dialog);
void gui_activation_on_ok(HWND dialog, int id = ACTIVATION_OK);
void gui_activation_on_shutdown(HWND dialog, int id = 0);
// Checks and stores the typed password in user 0's record: 0, an error code
// of password_checks.h, or the back end's failure.
int gui_activation_apply(HWND dialog);
