// The local disk settings dialog: the attribute (read/write, read-only,
// redundancy) and the disk group (1..16) of one disk of the storage device
// page, stored through the back end.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    LOCALHD_DISKNO_TITLE = 20016,
    LOCALHD_DISKNO = 19760,
    LOCALHD_ATTR_TITLE = 19761,
    LOCALHD_RW = 19762,
    LOCALHD_READONLY = 19763,
    LOCALHD_REDUNDANT = 19764,
    LOCALHD_GROUP_TITLE = 19765,
    LOCALHD_GROUP_FIRST = 19776,  // groups 1..16: 19776..19791
    LOCALHD_GROUP_LAST = 19791,
    LOCALHD_CAPACITY_TITLE = 20022,
    LOCALHD_CAPACITY = 19766,
    LOCALHD_APPLY = 4098,
    LOCALHD_OK = 4097,
    LOCALHD_CANCEL = 2,
    LOCALHD_GROUPS = 16,
};

// The list index of the disk edited, and the page that opened the dialog
// (reloaded when it stores or ends).
extern int32_t g_localhd_index;
extern HWND g_localhd_owner;

// Runs the dialog over the storage device page owner for the disk of list
// index; the end code (0).
int gui_localhdset_open(HWND owner, int index);
