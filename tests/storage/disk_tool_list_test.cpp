// The disk tools' disk list and the maintenance menu's entry check of the
// three disk tools, as a table of devices.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "app/disks/disk_tool_list.h"
#include "backend/device_ability.h"
#include "support/backend_fixture.h"

namespace {

struct Case {
    const char* name;
    bool testBackEnd;
    uint32_t storageFlags;
    int firstDiskType;   // 0: as the back end has it
    uint16_t raidMode, raidMaxDisks;
    int count, smart, bad, entry;
};

// Simulated device: no list (-1), both walks examine nothing. Test back end:
// two local disks, both examined (the second alone qualifies when the first
// is a network disk). Storage flag bit 0 clear: no bad-sector test.
const Case kCases[] = {
    {"simulated", false, 1, 0, 0, 0, -1, 0, 0, -135},
    {"simulated_raid_adapter", false, 1, 0, 2, 8, -1, 0, 0, -135},
    {"test_back_end", true, 1, 0, 0, 0, 2, 1, 1, 0},
    {"second_disk_visited", true, 1, DISK_TYPE_NFS, 0, 0, 2, 1, 1, 0},
    {"no_bad_sector_test", true, 0, 0, 0, 0, 2, 1, 0, 0},
    {"network_disks_only", true, 1, DISK_TYPE_NFS, 0, 1, 2, 0, 0, -135},
};

class DiskToolList : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        saved_ = g_device_ability;
        if (saved_) ability_ = *saved_;
        g_device_ability = &ability_;
    }
    void TearDown() override { g_device_ability = saved_; }
    DeviceAbility ability_{};
    DeviceAbility* saved_ = nullptr;
};

TEST_P(DiskToolList, ChecksEachDisk) {
    const Case& c = GetParam();
    ability_.storage_flags = c.storageFlags;
    std::memcpy(ability_.raid_ability, &c.raidMode, 2);
    std::memcpy(ability_.raid_ability + 2, &c.raidMaxDisks, 2);
    std::optional<FixtureBackend> backend;
    if (c.testBackEnd) {
        backend.emplace();
        if (c.firstDiskType) backend->records().disks.disk[0].type = static_cast<uint32_t>(c.firstDiskType);
        if (c.firstDiskType && c.raidMaxDisks == 1) backend->records().disks.disk[1].type = DISK_TYPE_ISCSI;
    }
    g_hdd_disk_count = 99;
    gui_hdddetect_load_disklist();
    EXPECT_EQ(g_hdd_disk_count, c.count) << "the count is the list's";
    EXPECT_EQ(gui_hdddetect_smart_has_disk() != 0, c.smart != 0);
    EXPECT_EQ(gui_hdddetect_bad_has_disk() != 0, c.bad != 0);
    EXPECT_EQ(gui_hdddetect_entry_check(), c.entry);
}

INSTANTIATE_TEST_SUITE_P(Devices, DiskToolList, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Which disks a tool can examine: those in the recorder that are there.
TEST(DiskToolDisk, TestableByTypeAndState) {
    DiskEntry disk{0, 1000, 500, DISK_STATE_NORMAL, 0, 0, 0, 1, DISK_TYPE_LOCAL};
    EXPECT_TRUE(gui_hdddetect_disk_testable(disk));
    for (uint32_t type : {DISK_TYPE_ESATA, DISK_TYPE_MINISAS}) {
        disk.type = type;
        EXPECT_TRUE(gui_hdddetect_disk_testable(disk)) << type;
    }
    for (uint32_t type : {uint32_t(DISK_TYPE_NFS), uint32_t(DISK_TYPE_ISCSI), uint32_t(DISK_TYPE_VD), 0u}) {
        disk.type = type;
        EXPECT_FALSE(gui_hdddetect_disk_testable(disk)) << type;
    }
    disk.type = DISK_TYPE_LOCAL;
    for (uint32_t state : {6u, 13u, 14u}) {
        disk.state = state;
        EXPECT_FALSE(gui_hdddetect_disk_testable(disk)) << state;
    }
    disk.state = DISK_STATE_NORMAL;
    disk.capacity = 0;
    EXPECT_FALSE(gui_hdddetect_disk_testable(disk)) << "no capacity: no disk";
}

}  // namespace
