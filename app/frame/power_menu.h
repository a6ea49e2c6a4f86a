// The power menu of section "shutdownwin", opened by the top bar's power
// button: log out, shut down or restart.
#pragma once

#include "bitmap.h"
#include "mg_types.h"

enum {
    POWER_LOGOUT = 16544,
    POWER_SHUTDOWN = 16545,
    POWER_REBOOT = 16546,
    POWER_BITMAP_COUNT = 4,
};

// "shutdown_logout_bmp", "shutdown_shutdown_bmp", "shutdown_reboot_bmp"
// (the buttons' pictures) and "shutdown_bk_bmp" (behind a picture under the
// pointer).
extern Bitmap g_power_bitmaps[POWER_BITMAP_COUNT];

// Runs the menu modally over owner; its end code.
int gui_shutdownwin_open(HWND owner);
LRESULT gui_shutdownwin_proc(HWND menu, UINT message, WPARAM wParam, LPARAM lParam);

// Its steps, run by the sheet kit: the three buttons in a centred row; a
// press at client point x, y (beside the buttons it closes the menu); log
// out, shut down and restart, each after its question.
void gui_shutdownwin_create_buttons(HWND menu);
void gui_shutdownwin_on_press(HWND menu, int x, int y);
void gui_shutdownwin_on_logout(HWND menu, int id = POWER_LOGOUT);
void gui_shutdownwin_on_shutdown(HWND menu, int id = POWER_SHUTDOWN);
void gui_shutdownwin_on_reboot(HWND menu, int id = POWER_REBOOT);
