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
LRESULT gui_keypoint_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
