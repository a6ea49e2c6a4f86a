// The storage device page: page 2 of the storage management page. Every
// disk the recorder knows in a list (number, capacity, state, attribute,
// type, free space, group) with the totals above it; a disk is edited in
// the local disk settings dialog, a network disk removed, a removable disk
// loaded or unloaded, and the checked disks expanded in the format dialog.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    STOREDEV_EXPAND = 19728,
    STOREDEV_ADD_NETDISK = 19729,
    STOREDEV_INIT = 19730,
    STOREDEV_TOTAL = 19731,
    STOREDEV_FREE = 19732,
    STOREDEV_LIST = 19733,
    STOREDEV_TOTAL_TITLE = gui_caption_id(STOREDEV_TOTAL),
    STOREDEV_FREE_TITLE = gui_caption_id(STOREDEV_FREE),
    STOREDEV_COLUMNS = 10,
};
// The list's columns.
enum {
    STOREDEV_COL_CHECK, STOREDEV_COL_NO, STOREDEV_COL_SIZE, STOREDEV_COL_STATE, STOREDEV_COL_ATTR,
    STOREDEV_COL_TYPE, STOREDEV_COL_FREE, STOREDEV_COL_GROUP, STOREDEV_COL_EDIT, STOREDEV_COL_REMOVE,
};

// The disks last read, and their number (-1 after a failed read: the list is empty).
extern DiskList g_storedev_disklist;
extern int32_t g_storedev_disk_count;

struct SheetDef;
extern const SheetDef g_storedev_sheet;
LRESULT gui_sheet_storedev_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the disks again and rebuilds the list and the totals.
void gui_storedev_reload(HWND page);
// Whether a disk can be edited: a network disk always; another only with
// disk arrays on (first byte of the RAID word 1) and in state 0, 3, 5 or 7.
bool gui_storedev_disk_editable(const DiskEntry& disk);
// The disk of list index: the local disk settings dialog for an editable
// local disk, "disk_disable_edit" for one that is not.
void gui_storedev_edit(HWND page, int index);
// Hands the checked disks to the format dialog to be expanded.
void gui_storedev_expand(HWND page, int id);
