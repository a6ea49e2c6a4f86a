// The RAID adapter page: page 5 of the storage management page, shown while
// arrays are on. The controller's properties, and its automatic rebuild and
// background task speed.
#pragma once

#include "mg_types.h"

enum {
    ADAPTER_VERSION = 19872,
    ADAPTER_PDCOUNT = 19873,
    ADAPTER_ARRAYCOUNT = 19874,
    ADAPTER_VDCOUNT = 19875,
    ADAPTER_RAIDTYPE = 19876,
    ADAPTER_SPARETYPE = 19877,
    ADAPTER_REBUILD = 19878,
    ADAPTER_MIGRATION = 19879,
    ADAPTER_AUTOREBUILD = 19880,
    ADAPTER_SPEED = 19881,
    ADAPTER_UPDATE = 19882,
    ADAPTER_APPLY = 4098,
    ADAPTER_APPLY_SHADOW = 4097,  // the primary button of the same place; no action
};
// The adapter flags of the RAID ability.
enum { RAID_ADAPTER_AUTOREBUILD = 1, RAID_ADAPTER_SPEED = 2 };

struct SheetDef;
extern const SheetDef g_raid_adapter_sheet;
LRESULT gui_sheet_raidset_adapter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
