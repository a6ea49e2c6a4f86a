// The login sheet: a user picks a name, types a password and logs in. Too
// many wrong passwords lock the user out for a minute; the lock is counted
// on the main window's timer, so it outlives the sheet.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

enum {
    LOGIN_LOCK_TIMER_FIRST = 8224,  // lock countdown timers: 8224 + user index
    LOGIN_USERS = 32,
    LOGIN_PASSWD_LEN = 16,
    LOGIN_ADMIN_ATTEMPTS = 7,  // wrong passwords before the administrator is locked out
    LOGIN_USER_ATTEMPTS = 5,   // ... any other user
    LOGIN_FAIL_WINDOW = 180,   // seconds in which the wrong passwords count together
    LOGIN_LOCK_STEPS = 60,     // one-second steps of a lock
    LOGIN_BITMAP_COUNT = 8,

    // Controls of the sheet.
    LOGIN_OK = 4097,
    LOGIN_TITLE = 12528,
    LOGIN_USERNAME = 12529,
    LOGIN_PASSWORD = 12530,
    LOGIN_LOCK_ICON = 12531,
    LOGIN_TIP = 12532,
    LOGIN_GUIDE = 12533,
    LOGIN_HELP = 12534,
    LOGIN_VERSION = 12535,
};

// Per user (index in the user table): wrong passwords in the current
// counting window, the time of its first one (seconds since 1970), whether
// the user is locked out and how many seconds of the lock have passed.
extern int g_login_fail_count[LOGIN_USERS];
extern int64_t g_login_fail_time[LOGIN_USERS];
extern int g_login_locked[LOGIN_USERS];
extern int g_login_lock_ticks[LOGIN_USERS];
// The clock of the counting windows, in seconds since 1970: the runtime's
// (tests put one of their own).
extern int64_t (*g_login_clock)(void);
// The user selected in the open sheet's list.
extern int g_login_sel_user;
// The mode of the open sheet: non-zero shows the start-up wizard box.
extern int g_login_guide_shown;
// "login_btn_bmp", "login_btn_hi_bmp", "login_lock_bmp", "login_wrong_bmp",
// "login_bk_bmp", "login_version_bmp", "login_help_bmp".
extern Bitmap g_login_bitmaps[LOGIN_BITMAP_COUNT];

// Runs the login sheet over owner (mode non-zero shows the start-up wizard
// box); always 0: the caller reads g_logged_in.
int gui_login_open(int mode, HWND owner);
LRESULT gui_login_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
// Its steps, run by the sheet kit: the output's login state and open
// sheet; the controls (on the main output only); the user list with the
// last user selected; a change of user; an edit of the password; OK; a
// double click at client point x, y (in the bottom-left corner it closes
// the sheet while nobody has logged in on it); the open sheet cleared
// however the sheet ends.
void gui_login_on_init(HWND sheet);
void gui_login_create_controls(HWND sheet);
void gui_login_fill_users(HWND sheet);
void gui_login_on_user_change(HWND sheet, int id = LOGIN_USERNAME);
void gui_login_on_password_edit(HWND sheet, int id = LOGIN_PASSWORD);
void gui_login_on_ok(HWND sheet, int id = LOGIN_OK);
void gui_login_on_click(HWND sheet, int x, int y);
void gui_login_on_close(HWND sheet);
// One second of the lock of timer id (8224 + user) with the output's login
// sheet, HWND_INVALID when none is open. The main window calls it for its
// timers from 8224, the open sheet for its own.
void gui_login_lock_timer(int id, HWND sheet);
// Shows (256) or hides (0) the tip line together with its icon.
void gui_login_show_tip(HWND sheet, int show);
// Enables or disables the password field and the OK button.
void gui_login_enable_input(HWND sheet, int enable);
// The tip of a login the back end refused with result.
void gui_login_show_error(HWND sheet, int result);
