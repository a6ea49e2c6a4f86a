// The disk tools' disk list (S.M.A.R.T. test, bad-sector test, disk clone)
// and the check the maintenance menu runs before it shows one of them.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"

extern DiskList g_hdd_disklist;
// The number of disks in g_hdd_disklist: the back end's answer to the
// last reload, -1 when it failed (then the list is empty); 0 before the first.
extern int32_t g_hdd_disk_count;

// Re-reads g_hdd_disklist and its count from the back end.
void gui_hdddetect_load_disklist(void);
// Non-zero when a disk of the list can take a S.M.A.R.T. test: on a device
// whose RAID mode word is 2 the walk covers its maximum physical disk count,
// else g_hdd_disk_count.
int gui_hdddetect_smart_has_disk(void);
// The same for the bad-sector test; 0 on a device without it (storage flag bit 0).
int gui_hdddetect_bad_has_disk(void);
// Whether one disk can be examined by a disk tool: a disk in the recorder
// (local, eSATA, mini-SAS) that is there to be read. Network and virtual
// disks have no S.M.A.R.T. data or sectors of their own.
bool gui_hdddetect_disk_testable(const DiskEntry& disk);
// The maintenance menu's entry check of the three disk tools: reloads the
// list; 0 when either test has a disk, else -135 ("noavaliabledisk").
int gui_hdddetect_entry_check(void);
