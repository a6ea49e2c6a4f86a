// The smart event page as a user reaches it in the real program: the top
// bar's system button, the tree's event group, then its smart event row.
// The simulated device has no camera, so the row is refused with its hint
// and the tree stays on the normal events. Each stage is a screenshot,
// copied into the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kSystemButton{1260, 45};
constexpr Place kDisplayRow{250, 132}, kEventRow{250, 297};
// The event group's rows once it is open: normal events, smart events.
constexpr Place kNormalEventRow{250, 342}, kSmartEventRow{250, 387};

TEST(SmartEventsRun, TopBarToTheSmartEventRowIsRefusedWithItsHint) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + WaitPixel(kDisplayRow, kSelected) + Move({900, 900});
    s += Click(kEventRow) + WaitPixel(kNormalEventRow, kSelected);
    s += shots.Line("smart_events_tree");
    // The hint is timed: the picture is taken once it shows, and its timer
    // is held for the picture.
    s += Click(kSmartEventRow) + WaitPageHint();
    s += shots.Line("smart_events_refused");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture before, refused;
    ASSERT_TRUE(ReadPng(shots.Path("smart_events_tree"), &before));
    ASSERT_TRUE(ReadPng(shots.Path("smart_events_refused"), &refused));
    EXPECT_FALSE(HintBoxShown(before));
    EXPECT_TRUE(HintBoxShown(refused)) << "the refusal's hint";
    EXPECT_EQ(refused.At(kNormalEventRow.x, kNormalEventRow.y), kSelected) << "the tree stays on the normal events";
    EXPECT_NE(refused.At(kSmartEventRow.x, kSmartEventRow.y), kSelected);
}

}  // namespace
