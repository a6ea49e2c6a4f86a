// The schedule tab's copy-week dialog: the days a row is copied to.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    COPYWEEK_TITLE = 16464,
    COPYWEEK_ALL = 4176,
    COPYWEEK_DAY = 4192,  // + day 0..6; 4199 the holiday box
    COPYWEEK_HOLIDAY = 4199,
    COPYWEEK_OK = 4097,
    COPYWEEK_CANCEL = 2,
};

extern int32_t g_copyweek_source_row;
// Bit n: row n chosen; 0 after "cancel".
extern uint64_t g_copyweek_mask;

// Runs the dialog over owner at screen point (x, y) for source row; the
// rows chosen.
uint64_t gui_copyweek_open(HWND owner, int row, int x, int y);
LRESULT gui_copyweek_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
