// Device activation: the full-screen sheet of section "activate_dev" in
// which the administrator gives the device its password, at every start.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

enum {
    ACTIVATE_TIMER = 8272,  // every second while the sheet is open
    ACTIVATE_BITMAP_COUNT = 9,

    // Controls of the sheet.
    ACTIVATE_CLOSE = 4103,
    ACTIVATE_TITLE = 13072,
    ACTIVATE_USERNAME = 13073,
    ACTIVATE_NEWPASSWD = 13074,
    ACTIVATE_CONFIRM = 13075,
    ACTIVATE_LEVEL = 13076,
    ACTIVATE_STRENGTH = 13077,
    ACTIVATE_SHUTDOWN = 13078,
    ACTIVATE_OK = 13079,
    ACTIVATE_CANCEL = 13080,
    ACTIVATE_TIP_ICON = 13081,
    ACTIVATE_TIP = 13082,
};

// The mode of the activation dialog: 4 restores the administrator's
// password; start-up sets 0 before the activation sheet.
extern int32_t g_activation_mode;
// The open activation sheet or dialog, HWND_INVALID when none.
extern HWND g_activate_hwnd;
// User 0's name, for the strength checks.
extern char g_activate_user[32];
// "close_bmp", "close_hi_bmp", "shutdown_bmp", "shutdown_def_bmp",
// "shutdown_sel_bmp", "activationwin_bk_bmp", "guide_main_bmp",
// "guide_main_bmp_hi", "guide_main_bmp_dis".
extern Bitmap g_activate_bitmaps[ACTIVATE_BITMAP_COUNT];

// Runs the sheet over owner: 1 when the device was activated (its new
// password stored), else the close's end code.
int gui_activate_dev_open(HWND owner);
LRESULT gui_activate_dev_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);

// Its steps, run by the sheet kit: the open sheet noted; the controls; user
// 0's name, the limits, the rule, cancel disabled and the focus on
// activate; activating (the passwords checked and stored, then the success
// box); the shutdown question.
void gui_activate_dev_on_init(HWND sheet);
void gui_activate_dev_create_controls(HWND sheet);
void gui_activate_dev_init_values(HWND sheet);
void gui_activate_dev_on_activate(HWND sheet, int id = ACTIVATE_OK);
void gui_activate_dev_on_shutdown(HWND sheet, int id = ACTIVATE_SHUTDOWN);
