// The disk clone page: page 18 of the maintenance page, the last of its
// disk tools. The recorder's disks as clone sources, each with a check box,
// an eSATA port as the target with the free space there, refresh and clone.
// While it is shown it takes the disk-state notifications.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum DiskCloneId {
    CLONE_LIST = 21920,
    CLONE_LIST_TIP = 21921,
    CLONE_TARGET_TIP = 21922,
    CLONE_TARGET = 21923,       // item data: the port, 1-based
    CLONE_SPACE_TIP = 21924,
    CLONE_SPACE = 21925,
    CLONE_REFRESH = 21926,
    CLONE_START = 21927,
};
// Columns of the source list.
enum { CLONE_COL_NO, CLONE_COL_SIZE, CLONE_COL_STATE, CLONE_COL_ATTR, CLONE_COL_TYPE, CLONE_COL_FREE, CLONE_COL_GROUP, CLONE_COLUMNS };

extern const SheetDef g_hddclone_sheet;
LRESULT gui_sheet_systemmaintenance_hddclone_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
