// The schedule tab's segment edit dialog: the selected segment's times to
// the minute, its record type in record mode, and its deletion.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    SCHEDULEEDIT_TYPE = 16464,
    SCHEDULEEDIT_START_HOUR = 16465,
    SCHEDULEEDIT_SEP_START = 16466,
    SCHEDULEEDIT_START_MIN = 16467,
    SCHEDULEEDIT_SEP_SPAN = 16468,
    SCHEDULEEDIT_END_HOUR = 16469,
    SCHEDULEEDIT_SEP_END = 16470,
    SCHEDULEEDIT_END_MIN = 16471,
    SCHEDULEEDIT_DELETE = 16472,
    SCHEDULEEDIT_OK = 4097,
    SCHEDULEEDIT_CANCEL = 2,
};

// The tab's mode when the dialog opened: non-zero = record mode.
extern int32_t g_scheduleedit_mode;
// The open dialog, HWND_INVALID after it closed.
extern HWND g_scheduleedit_dialog;

// Runs the dialog over owner, its top edge centred on screen point (x, y);
// always 0.
int gui_scheduleedit_open(HWND owner, int x, int y);
LRESULT gui_scheduleedit_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
