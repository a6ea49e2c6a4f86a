// The unlock sheet of section "unlock": the administrator unlocks the
// device by drawing the stored pattern instead of typing the password.
#pragma once

#include "backend/records_user.h"
#include "bitmap.h"
#include "mg_types.h"

enum {
    UNLOCK_USER_PICTURE = 12800,
    UNLOCK_USER = 12801,
    UNLOCK_TIP = 12802,
    UNLOCK_FIRST_NODE = 12803,   // .. 12811
    UNLOCK_FORGOT = 12812,       // log in with the password instead
    UNLOCK_CHANGE_USER = 12813,
    UNLOCK_ATTEMPTS = 5,         // wrong patterns before the sheet gives up
    UNLOCK_BITMAP_COUNT = 6,

    // End codes.
    UNLOCK_END_CHANGE_USER = 0,
    UNLOCK_END_PASSWORD = 1,
    UNLOCK_END_CLOSED = 10,      // by the desktop
};

// Wrong patterns drawn in the open sheet.
extern int g_unlock_wrong_count;
// What the back end is asked on a release; busy while it checks.
extern UnlockVerifyRequest g_unlock_verify_req;
// "unlock_node_bmp", "unlock_node_hover_bmp", "unlock_usr_bmp",
// "unlock_bk_bmp", "unlock_user_change_bmp", "unlock_user_change_hi_bmp".
extern Bitmap g_unlock_bitmaps[UNLOCK_BITMAP_COUNT];

// Runs the unlock sheet over owner: 1 the user chose to log in with the
// password, 0 to change user (also after a verified pattern, which has
// logged the administrator in, and after too many wrong ones), 10 closed by
// the desktop.
int gui_unlock_open(HWND owner);
// Its steps, run by the sheet kit: the drawing emptied and the counts reset;
// a press, a move and a release of the pointer at client point x, y (the
// release hands a drawing to the back end); the hosting window activated
// again as the sheet closes.
void gui_unlock_on_init(HWND sheet);
void gui_unlock_on_press(HWND sheet, int x, int y);
void gui_unlock_on_move(HWND sheet, int x, int y);
void gui_unlock_on_release(HWND sheet);
void gui_unlock_on_close(HWND sheet);
LRESULT gui_unlock_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
