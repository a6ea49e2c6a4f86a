// The full-screen "TAG-All Window": the top bar (sheet 4096) over the page
// container (sheet 4097) whose eight pages are the top-level pages of
// g_mainmenu_pages. It runs modally over the main window until the desktop
// closes it (logout, idle logout, language or resolution switch); its close
// then reopens it, after a login or after reloading the configuration.
#pragma once

#include "mg_types.h"

// The open full-screen window, HWND_INVALID when none.
extern HWND g_allwin_hwnd;
// The next close takes the reopen road (a resolution switch).
extern int g_allwin_reopen_pending;
// Raised while a language or resolution switch closes all windows.
extern int g_lang_switching;
// Set by the display settings before a resolution switch closes all windows.
extern int g_resolution_confirm_pending;
extern int g_vout_reload_pending;
extern int g_ui_reload_pending;
// The display settings' names of the two reload flags: the same flags.
inline int& g_res_reload_cfg = g_vout_reload_pending;
inline int& g_res_reload_bitmaps = g_ui_reload_pending;
// The login of the logout road asked for a new unlock pattern: the next full
// screen window runs the pattern set-up first.
extern int g_pattern_setup_pending;

// Runs the full-screen window over owner (always g_main_hwnd); returns its
// end code once it has closed without reopening itself.
int gui_allwin_open(HWND owner);
LRESULT gui_allwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window's build is what follows owner's wait for its user (the set-up
// wizard's): what it takes is made ready meanwhile (ready_ahead.h).
void gui_allwin_ready_ahead(HWND owner);
// Its steps: a pattern set-up the last login asked for, then the top bar
// and the page container; Esc (brings the top bar back and focuses the live
// view; 0 when it took the key, 1 for any other key); a press at client
// point x, y closing the pop-ups (0: the press is swallowed); the close,
// down the reopen or the logout road; the logout road of an output.
void gui_allwin_on_init(HWND hwnd);
void gui_btwin_create(HWND allwin);
int gui_allwin_on_key(HWND hwnd, int scan);
int gui_allwin_close_popups(HWND hwnd, int x, int y);
void gui_allwin_on_close(HWND hwnd);
int gui_allwin_on_logout(int output);
// The full-screen toggle of the live view and the playback: the top bar goes
// and the pages take the whole window, or the top bar comes back.
void gui_allwin_topbar_hide(HWND frame);
void gui_allwin_topbar_show(HWND frame);
// The logout road after a language switch: the fonts and captions of the
// new language, and the toolkit takes input again (before the login).
void gui_allwin_lang_switch_reload(void);
// Closes everything for a language or resolution switch and asks for the
// reopen road.
void gui_lang_switch_close_all(void);
// The login step of the logout road: the unlock sheet or the login sheet.
// *request (initialised to 0 by the caller) becomes 1 when the administrator
// should set up a pattern. Returns 1.
int gui_login_or_unlock(HWND owner, int mode, int* request);
// The reopen road: reload, the resolution confirmation when pending, a new
// full-screen window. Returns what gui_allwin_open returns.
int gui_allwin_reopen_after_langswitch(void);
