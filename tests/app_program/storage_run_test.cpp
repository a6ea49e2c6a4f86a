// The storage management page as a user reaches it in the real program: the
// top bar's storage button shows the tree of storage items beside the
// record schedule page. The simulated device has no RAID adapter and does
// not capture on a schedule, so the tree holds neither the RAID group nor
// the capture schedule. Each stage is a screenshot, copied into the gallery
// when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kStorageButton{1140, 45};
// Rows of the tree (1920 x 1080): record schedule, storage device, storage
// mode, advanced; below them nothing.
constexpr Place kRecordRow{80, 132}, kDeviceRow{80, 187}, kModeRow{80, 242}, kAdvancedRow{80, 297},
    kBelowRow{80, 352};

TEST(StorageRun, TopBarToStorageManagementWithoutRaidItems) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kStorageButton) + Move({900, 1000}) + WaitPixel(kRecordRow, kSelected);
    s += shots.Line("storemanage_record");
    for (const auto& [row, name] : {std::pair{kDeviceRow, "storemanage_device"}, {kModeRow, "storemanage_storemode"},
                                    {kAdvancedRow, "storemanage_advance"}})
        s += Click(row) + Move({900, 1000}) + WaitPixel(row, kSelected) + shots.Line(name);
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    EXPECT_NE(run.out.find("****************get raid cfg fail****************\n"
                           "****************get raid cfg ok, raid is disable****************\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("raid is enable"), std::string::npos);
    PngPicture record, device, mode, advance;
    ASSERT_TRUE(ReadPng(shots.Path("storemanage_record"), &record));
    ASSERT_TRUE(ReadPng(shots.Path("storemanage_device"), &device));
    ASSERT_TRUE(ReadPng(shots.Path("storemanage_storemode"), &mode));
    ASSERT_TRUE(ReadPng(shots.Path("storemanage_advance"), &advance));
    EXPECT_EQ(mode.At(kModeRow.x, kModeRow.y), kSelected);
    EXPECT_EQ(advance.At(kAdvancedRow.x, kAdvancedRow.y), kSelected);
    // The simulated device lists no disk: the device page's list has its
    // head row and no disk row below it.
    EXPECT_NE(device.At(400, 178), device.At(400, 230)) << "the list's head";
    EXPECT_EQ(record.At(kRecordRow.x, kRecordRow.y), kSelected);
    EXPECT_EQ(device.At(kDeviceRow.x, kDeviceRow.y), kSelected) << "the device row is the second: no capture schedule";
    // Four items, then the tree's empty background.
    EXPECT_EQ(device.At(kAdvancedRow.x, kAdvancedRow.y), device.At(kAdvancedRow.x, kAdvancedRow.y + 4));
    EXPECT_EQ(device.At(kBelowRow.x, kBelowRow.y), device.At(kBelowRow.x, kBelowRow.y + 200));
}

}  // namespace
