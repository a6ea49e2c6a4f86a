// The RAID controller's ability block (72 bytes of DeviceAbility) read as
// fields; all zero on a device without a controller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "backend/device_ability.h"

struct RaidAbility {
    uint16_t kind;           // 1: arrays are made on the array page too
    uint8_t adapterFlags;    // bit 0 automatic rebuild, bit 1 background speed can be set
    uint8_t diskFlags;       // bit 0 a hot-spare choice is kept as the RAID selection, bit 1 arrays supported
    uint16_t maxArrays;
    uint16_t initMask;       // initialisation types offered
    uint16_t maxDisks;       // at block offset 8
    uint16_t reserved0;
    uint32_t rescan;         // non-zero: disks can be rescanned
    uint32_t rebuild, migrate, stop;  // non-zero: the array action exists
    uint32_t update;         // non-zero: the firmware can be updated
    uint8_t reserved1[32];
    uint32_t minArrayMb;     // at block offset 64
    uint32_t reserved2;
};
static_assert(sizeof(RaidAbility) == sizeof(DeviceAbility::raid_ability), "the RAID ability block");
static_assert(offsetof(RaidAbility, maxDisks) == 8 && offsetof(RaidAbility, minArrayMb) == 64,
              "fields other readers pin");

enum { RAID_DISK_SPARE_AS_SELECTION = 1, RAID_DISK_ARRAYS = 2 };

// The block of the device's abilities; zeros without them.
inline RaidAbility gui_raid_ability(void) {
    RaidAbility ability{};
    if (g_device_ability) std::memcpy(&ability, g_device_ability->raid_ability, sizeof ability);
    return ability;
}
