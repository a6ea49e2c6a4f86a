// The disk information page: page 5 of the maintenance page. Each disk's
// number, capacity, free space, attribute, type and group, and the totals;
// a disk-state notification rewrites a disk's row while the page shows.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_storage.h"
#include "mg_types.h"

enum SysinfoHddId {
    SYSINFO_HDD_TOTAL = 20301,
    SYSINFO_HDD_FREE = 20302,
    SYSINFO_HDD_LIST = 20303,
    SYSINFO_HDD_TOTAL_TITLE = 0,  // the captions: no id of their own
    SYSINFO_HDD_FREE_TITLE = 0,
};

extern const SheetDef g_sysinfo_hdd_sheet;
LRESULT gui_sysinfo_hdd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the disk list, rebuilds the rows and writes the totals.
void gui_sysinfo_hdd_load(HWND page);
// Empties the list and adds a row per entry; the sums of capacity and free
// space in MB.
void gui_sysinfo_hdd_fill_rows(uint64_t* total, uint64_t* free, HWND page, int count, const DiskEntry* entries);
// A disk's state changed (its number 2a + b; whole: read the list again).
void gui_sysinfo_hdd_on_disk_notify(HWND page, int diskNo, int whole);
// Rewrites the status and sizes of row (entry index of entries) and, unless
// that disk is being formatted, both totals over the count entries.
void gui_sysinfo_hdd_update_row(HWND page, int index, LRESULT row, int count, const DiskEntry* entries);
