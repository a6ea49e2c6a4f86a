// The unlock pattern set-up of section "unlock_set": a new pattern of at
// least four nodes is drawn twice. It runs after activation at start-up,
// after a login that asks for it, and from the wizard and the user pages.
#pragma once

#include "app/frame/pattern_engine.h"
#include "mg_types.h"

enum {
    UNLOCKSET_TIP = 13057,
    UNLOCKSET_FIRST_NODE = 13058,  // .. 13066
    UNLOCKSET_NOT_DONE = 2,        // the end code of a set-up closed before it was done
};

// The accepted pattern, zero-padded.
extern char g_unlockset_pattern[PATTERN_TEXT_SIZE];
// 1 while the next drawing is a first one, 0 while it confirms.
extern int g_unlockset_first;
// 1 once the confirmation matched.
extern int g_unlockset_done;
// Non-zero: the set-up stores the pattern into user 0 when it completes.
extern int g_unlockset_save_mode;

// Runs the set-up over owner; mode non-zero saves the pattern for user 0.
// 2 when it was closed before it was done, else the close's end code.
int gui_unlockset_open(HWND owner, int mode);
LRESULT gui_unlockset_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);
// Its steps, run by the sheet kit: the drawing and the set-up's state
// emptied; a press and a release of the pointer at client point x, y (the
// release judges the drawing: too short, first, confirmed or different);
// the end (2 when not done; done in save mode, the pattern saved first);
// the pattern saved into user 0, a failure told.
void gui_unlockset_on_init(HWND sheet);
void gui_unlockset_on_press(HWND sheet, int x, int y);
void gui_unlockset_on_release(HWND sheet);
void gui_unlockset_on_close(HWND sheet, int code);
void gui_unlockset_save(HWND sheet);
// Copies the accepted pattern into out (10 bytes); returns out.
char* gui_unlockset_get_pattern(char* out);
