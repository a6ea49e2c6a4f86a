// The system management page as a user reaches it in the real program: the
// top bar's system button shows the tree of groups beside the display
// page; a click on a group opens that group's first page. Each stage is a
// screenshot, copied into the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr Place kSystemButton{1260, 45};
// Rows of the tree (1920 x 1080): the display, user and live-view groups.
constexpr Place kDisplayRow{250, 132}, kUserRow{250, 187}, kLiveViewRow{250, 352};

TEST(SettingsRun, TopBarToSystemManagementAndThroughItsTree) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + Move({900, 900}) + WaitPixel(kDisplayRow, kSelected);
    s += shots.Line("sysmanage_display");
    s += Click(kUserRow) + WaitPixel(kUserRow, kSelected) + WaitPixel(kDisplayRow, kWhite);
    s += shots.Line("sysmanage_users");
    s += Click(kLiveViewRow) + WaitPixel({250, 397}, kSelected);
    s += shots.Line("sysmanage_preview_base");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture display;
    ASSERT_TRUE(ReadPng(shots.Path("sysmanage_display"), &display));
    EXPECT_EQ(display.At(kDisplayRow.x, kDisplayRow.y), kSelected);
    EXPECT_EQ(display.At(1000, 600), kWhite) << "the display page's white";
}

// The PC keyboard's Down key (not the keypad's 2) walks the tree.
TEST(SettingsRun, DownKeyWalksTheTree) {
    GuiConfigTree tree;
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + Move({900, 900}) + WaitPixel(kDisplayRow, kSelected);
    // Each key's row selected and the other not: a wait that saw no change
    // fails the run.
    s += Key("Down") + WaitPixel(kUserRow, kSelected) + WaitPixel(kDisplayRow, kWhite);
    s += Key("Up") + WaitPixel(kDisplayRow, kSelected) + WaitPixel(kUserRow, kWhite);
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}

}  // namespace
