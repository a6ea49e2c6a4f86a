// The network frames as a user reaches them in the real program: the top
// bar's system button, the tree's network group (its basic tab, the
// simulated device's empty record), a change refused for the empty
// preferred DNS box, a DNS server typed and Apply answered with the
// simulated device's failure; the arrow keys along the
// tabs; the advanced frame. Each stage is a screenshot, copied into the
// gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kSystemButton{1260, 45};
// Rows of the tree (1920 x 1080): display, network, and the network
// group's two items once it is unfolded; their selection seen left of
// their captions.
constexpr Place kDisplayRow{250, 132}, kNetworkRow{250, 242}, kBasicRow{40, 297}, kAdvancedRow{40, 352};
// The basic tab's MTU and preferred DNS boxes, and Apply.
constexpr Place kMtu{850, 539}, kPreferredDns{850, 584}, kApply{1836, 1036};
// The tabs' captions, over the active tab's mark: basic, DDNS, NTP.
constexpr Place kBasicTab{390, 0}, kDdnsTab{485, 0}, kNtpTab{670, 0};
constexpr int kTabMarkY = 151;

TEST(NetworkRun, TopBarToTheNetworkFramesTheirTabsAndTheFailedSave) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + Move({900, 900}) + WaitPixel(kDisplayRow, kSelected);
    s += Click(kNetworkRow) + Move({900, 900}) + WaitPixel(kBasicRow, kSelected) +
         WaitPixel({kBasicTab.x, kTabMarkY}, kSelected);
    s += shots.Line("network_basic");
    // The device's record has no DNS server: a change elsewhere is refused
    // for the empty preferred DNS box first.
    s += TypeIntoScript(kMtu.x, kMtu.y, "1") + Click(kApply) + WaitWindow("Information");
    s += Key("Return") + WaitNoWindow("Information");
    s += TypeIntoScript(kPreferredDns.x, kPreferredDns.y, "8.8.8.8");
    s += Click(kApply) + WaitWindow("Error");
    s += shots.Line("network_basic_savefailed");
    s += Key("Return") + WaitNoWindow("Error");
    // The tree's right arrow moves into the frame; the arrows then walk the tabs.
    s += Click(kBasicRow) + Key("Right") + Key("Right") + WaitPixel({kDdnsTab.x, kTabMarkY}, kSelected);
    s += shots.Line("network_ddns");
    s += Key("Right") + Key("Right") + WaitPixel({kNtpTab.x, kTabMarkY}, kSelected);
    s += shots.Line("network_ntp");
    s += Click(kAdvancedRow) + Move({900, 900}) + WaitPixel(kAdvancedRow, kSelected);
    s += shots.Line("network_advanced");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture basic;
    ASSERT_TRUE(ReadPng(shots.Path("network_basic"), &basic));
    EXPECT_EQ(basic.At(kBasicRow.x, kBasicRow.y), kSelected);
    // The active tab's mark: under "Basic" first, under "DDNS" after the arrows.
    PngPicture ddns;
    ASSERT_TRUE(ReadPng(shots.Path("network_ddns"), &ddns));
    int basicMarks = 0, ddnsMarks = 0;
    for (int y = 140; y < 160; y++) {
        basicMarks += basic.At(kBasicTab.x, y) == kSelected && basic.At(kDdnsTab.x, y) != kSelected;
        ddnsMarks += ddns.At(kDdnsTab.x, y) == kSelected && ddns.At(kBasicTab.x, y) != kSelected;
    }
    EXPECT_GT(basicMarks, 0);
    EXPECT_GT(ddnsMarks, 0);
}

}  // namespace
