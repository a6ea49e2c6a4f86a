// The array creation dialog: a new array's name, RAID level,
// initialisation type and member disks, with the capacity they give.
#pragma once

#include "mg_types.h"

enum {
    ARRAYCREATE_NAME = 19920,
    ARRAYCREATE_LEVEL = 19921,
    ARRAYCREATE_INIT = 19922,
    ARRAYCREATE_CAPACITY = 19923,
    ARRAYCREATE_OK = 19924,
    ARRAYCREATE_CANCEL = 19925,
    ARRAYCREATE_DISK = 4352,   // + the disk's index: its member box
    ARRAYCREATE_NAME_MAX = 15,  // characters of the name
};

// Runs the dialog over owner; its member boxes start from the chosen
// disks of g_format_disklist.
int gui_array_create_open(HWND owner);
// The initialisation type list (ARRAYCREATE_INIT) of dialog: the modes of
// mode bits 1, 2 and 4.
void gui_init_mode_combo_fill(HWND dialog, int modeBits);
