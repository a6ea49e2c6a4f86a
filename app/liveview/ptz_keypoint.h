// The key point dialog: the preset, speed and duration of one key point of
// the patrol set dialog's patrol, added at the end or edited in place.
#pragma once

#include "mg_types.h"

enum {
    KEYPOINT_PRESET = 20992,
    KEYPOINT_DURATION = 20993,
    KEYPOINT_SPEED = 20994,
    KEYPOINT_APPLY = 4098,
    KEYPOINT_CANCEL = 2,
};

int gui_keypoint_open(HWND owner);
// The steps: the lists filled and the point's
// preset (edit) or the first items (add) picked, the focus on cancel;
// apply (range hint, or the point written and the dialog closed); cancel.
void gui_keypoint_on_init(HWND dialog);
void gui_keypoint_on_apply(HWND dialog, int id);
void gui_keypoint_on_cancel(HWND dialog, int id);
LRESULT gui_keypoint_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
