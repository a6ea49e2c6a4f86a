// The set-up wizard's disk page: the device's disks with their size,
// attribute and free space; network disks removed and removable disks loaded
// or unloaded from the ticked rows.
#pragma once

#include "app/kit/sheet.h"
#include "backend/records_storage.h"
#include "mg_types.h"

enum WizardDiskId {
    WIZARD_DISK_TITLE = 16463,
    WIZARD_DISK_LIST = 16464,
    WIZARD_DISK_ADD = 16465,
    WIZARD_DISK_DELETE = 16466,
    WIZARD_DISK_INIT = 16467,
};
enum WizardDiskColumn {
    WIZARD_DISK_COL_CHECK,
    WIZARD_DISK_COL_NO,
    WIZARD_DISK_COL_SIZE,
    WIZARD_DISK_COL_STATUS,
    WIZARD_DISK_COL_ATTR,
    WIZARD_DISK_COL_TYPE,
    WIZARD_DISK_COL_FREE,
    WIZARD_DISK_COLUMNS
};

// The page's copy of the back end's disk list and its count (-1: the read failed).
extern DiskList g_wizard_disklist;
extern int g_wizard_disk_count;

extern const SheetDef g_wizard_disk_sheet;
LRESULT gui_wizard_disk_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Acts on the ticked rows: removes network disks, loads or unloads removable ones.
void gui_wizard_disk_on_delete(HWND page, int id);
