// The system maintenance page as a user reaches it in the real program: the
// top bar's maintenance button shows the tree of seven groups beside the
// device information page; the simulated device has no disk, so the disk
// tools are refused with their hint and the tree goes back to the device
// node. Each stage is a screenshot, copied into the gallery when
// NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kMaintenanceButton{1380, 45};
// Rows of the tree (1920 x 1080): the device node under "System info", the
// network node, and the disk tools' group at the bottom (no record plan
// node on the simulated device).
constexpr Place kDeviceRow{80, 187}, kNetworkRow{80, 407}, kDiskDetectRow{80, 847};

TEST(MaintenanceRun, TopBarToTheDeviceInformationAndTheDiskToolsRefused) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kMaintenanceButton) + Move({900, 1000}) + WaitPixel(kDeviceRow, kSelected);
    s += shots.Line("sysmaint_device");
    s += Click(kNetworkRow) + Move({900, 1000}) + WaitPixel(kNetworkRow, kSelected);
    s += shots.Line("sysmaint_network");
    // Refused: the hint, and the tree back on the network node.
    s += Click(kDiskDetectRow) + Move({900, 1000}) + WaitPageHint() + WaitPixel(kNetworkRow, kSelected);
    s += shots.Line("sysmaint_disk_refused");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture device, network, refused;
    ASSERT_TRUE(ReadPng(shots.Path("sysmaint_device"), &device));
    ASSERT_TRUE(ReadPng(shots.Path("sysmaint_network"), &network));
    ASSERT_TRUE(ReadPng(shots.Path("sysmaint_disk_refused"), &refused));
    EXPECT_EQ(device.At(kDeviceRow.x, kDeviceRow.y), kSelected);
    EXPECT_EQ(network.At(kNetworkRow.x, kNetworkRow.y), kSelected);
    // Refused: the tree is back on the network node, the disk tools' group
    // not chosen, and the page is still the network page's list.
    EXPECT_EQ(refused.At(kNetworkRow.x, kNetworkRow.y), kSelected);
    EXPECT_NE(refused.At(kDiskDetectRow.x, kDiskDetectRow.y), kSelected);
}

// The network detection group's first page, the traffic page, as the
// program shows it on the simulated device: the graph's grid and the two
// colour keys, and the single bond interface chosen in the list.
TEST(MaintenanceRun, TopBarToTheNetworkTrafficPage) {
    constexpr Place kNetDetectRow{80, 792};  // the group, below the seven information pages
    constexpr Place kSentKey{984, 132}, kReceivedKey{1452, 132};
    constexpr Place kGraphAxis{464, 300}, kBondRow{700, 688}, kNoRow{700, 744}, kReceivedTrace{1890, 598};
    constexpr uint32_t kSentColor = 0x13B089, kReceivedColor = 0xFBA05E, kGrid = 0xCCCCCC;
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kMaintenanceButton) + WaitPixel(kDeviceRow, kSelected);
    s += Click(kNetDetectRow) + Move({900, 1000}) + WaitPixel(kSentKey, kSentColor);
    s += WaitPixel(kReceivedTrace, kReceivedColor);  // the samples drawn, to the graph's right end
    s += shots.Line("sysmaint_net_traffic");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture traffic;
    ASSERT_TRUE(ReadPng(shots.Path("sysmaint_net_traffic"), &traffic));
    EXPECT_EQ(traffic.At(kSentKey.x, kSentKey.y), kSentColor);
    EXPECT_EQ(traffic.At(kReceivedKey.x, kReceivedKey.y), kReceivedColor);
    EXPECT_EQ(traffic.At(kGraphAxis.x, kGraphAxis.y), kGrid);
    EXPECT_EQ(traffic.At(kBondRow.x, kBondRow.y), kSelected) << "the bond, chosen";
    EXPECT_NE(traffic.At(kNoRow.x, kNoRow.y), kSelected) << "no second interface";
}

}  // namespace
