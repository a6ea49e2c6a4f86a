// The RAID physical disk page: page 3 of the storage management page, shown
// while arrays are on. The controller's disks in a list with their hot-spare
// role; one-touch configuration and array creation above it.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    RAIDSET_RESCAN = 19824,
    RAIDSET_ONETOUCH = 19825,
    RAIDSET_CREATE = 19826,
    RAIDSET_HDDLIST = 19827,
    RAIDSET_PD_COLUMNS = 8,
    RAIDSET_BITMAPS = 6,
};
// The list's columns.
enum {
    RAIDSET_COL_NO, RAIDSET_COL_CAPACITY, RAIDSET_COL_ARRAY, RAIDSET_COL_TYPE,
    RAIDSET_COL_STATE, RAIDSET_COL_MODEL, RAIDSET_COL_SPARE, RAIDSET_COL_TASK,
};

// 1 while the disk list allows an array to be made (some disk is in no
// array and no spare).
extern int32_t g_raid_pd_ready;
// The RAID selection the array page shares: a row index.
extern int32_t g_raid_selection;

struct SheetDef;
extern const SheetDef g_raid_disk_sheet;
LRESULT gui_sheet_raidset_hdd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
