// The disk tools' disk list and entry checks.
#include "app/disks/disk_tool_list.h"

#include <cstring>

#include "app/disks/disk_pages.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"

DiskList g_hdd_disklist;
int32_t g_hdd_disk_count;

namespace {

constexpr int kRefusedNoDisk = -135;
constexpr uint16_t kRaidModeAdapter = 2;  // the disks are the RAID adapter's physical disks
constexpr uint32_t kBadSectorTestBit = 1u << 0;

// How many disks a walk covers.
int WalkCount() {
    uint8_t block[RAID_ABILITY_SIZE] = {};
    sc_get_raid_abi(block);
    uint16_t mode = 0, maxDisks = 0;
    std::memcpy(&mode, block, sizeof mode);
    std::memcpy(&maxDisks, block + 2, sizeof maxDisks);
    return mode == kRaidModeAdapter ? maxDisks : g_hdd_disk_count;
}

int Walk() {
    int count = WalkCount();
    if (count > DISK_LIST_MAX) count = DISK_LIST_MAX;
    for (int i = 0; i < count; i++) {
        if (gui_hdddetect_disk_testable(g_hdd_disklist.disk[i])) return 1;
    }
    return 0;
}

}  // namespace

void gui_hdddetect_load_disklist(void) {
    // The count is the list's own: a count of -1 would leave every walk
    // empty and refuse the disk tools on every device.
    g_hdd_disk_count = gui_disk_list_read(&g_hdd_disklist);
}

bool gui_hdddetect_disk_testable(const DiskEntry& disk) {
    switch (disk.type) {
        case DISK_TYPE_LOCAL:
        case DISK_TYPE_ESATA:
        case DISK_TYPE_MINISAS: break;
        default: return false;
    }
    // Not online (6), unloaded (13), not there (14): nothing to read.
    return disk.capacity > 0 && disk.state != 6 && disk.state != DISK_STATE_UNLOADED && disk.state != 14;
}

int gui_hdddetect_smart_has_disk(void) { return Walk(); }

int gui_hdddetect_bad_has_disk(void) {
    if (!g_device_ability || !(g_device_ability->storage_flags & kBadSectorTestBit)) return 0;
    return Walk();
}

int gui_hdddetect_entry_check(void) {
    gui_hdddetect_load_disklist();
    if (gui_hdddetect_smart_has_disk() || gui_hdddetect_bad_has_disk()) return 0;
    return kRefusedNoDisk;
}
