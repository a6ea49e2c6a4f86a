// The RAID array page: page 4 of the storage management page, shown while
// arrays are on. The controller's arrays with their members, spares, state,
// level and task; rebuild, migrate, stop and delete as icon cells and keys.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    RAIDSET_CREATE_VD = 19840,
    RAIDSET_ARRAYLIST = 19841,
    RAIDSET_VD_COLUMNS_MAX = 12,
};
// The list's columns while every action column is there; without an action
// the columns after it move left by one.
enum {
    RAIDSET_COL_VD_NO, RAIDSET_COL_VD_NAME, RAIDSET_COL_VD_SPACE, RAIDSET_COL_VD_MEMBERS, RAIDSET_COL_VD_SPARES,
    RAIDSET_COL_VD_STATE, RAIDSET_COL_VD_LEVEL, RAIDSET_COL_VD_REBUILD, RAIDSET_COL_VD_MIGRATE, RAIDSET_COL_VD_STOP,
    RAIDSET_COL_VD_DELETE, RAIDSET_COL_VD_TASK,
};

struct SheetDef;
extern const SheetDef g_raid_array_sheet;
LRESULT gui_sheet_raidset_array_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
