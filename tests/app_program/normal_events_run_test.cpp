// The normal-event frame as a user reaches it in the real program: the top
// bar's system button, then the tree's event group, whose first page is
// the frame. The simulated device has no camera channel and no alarm
// output, so the frame opens on its exceptions tab and refuses the camera
// tabs (motion, tampering, video loss) and the alarm tabs with their hints, staying where it was. Each stage is a
// screenshot, copied into the gallery when NVR_GALLERY_DIR is set.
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
// The frame's tab heads (1920 x 1080): motion, video tampering, video loss,
// alarm input, alarm output.
constexpr Place kMotionTab{389, 135}, kTamperTab{548, 135}, kVideoLossTab{708, 135}, kAlarmInputTab{857, 135};
constexpr Place kAlarmOutputTab{1095, 135};
constexpr Place kExceptionUnderline{1260, 152};  // the exceptions tab's underline, while it is the active tab
constexpr uint32_t kUnderline = 0x2464D2;
constexpr uint32_t kWhite = 0xFFFFFF;  // the page under its hint
const std::pair<Place, const char*> kRefusedTabs[] = {
    {kMotionTab, "normal_events_motion_refused"},   {kVideoLossTab, "normal_events_videoloss_refused"},
    {kAlarmInputTab, "normal_events_alarm_refused"}, {kTamperTab, "normal_events_tamper_refused"},
    {kAlarmOutputTab, "normal_events_alarmout_refused"},
};

TEST(NormalEventsRun, TopBarToTheNormalEventFrameAndItsRefusedTabs) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + WaitPixel(kDisplayRow, kSelected) + Move({900, 900});
    s += Click(kEventRow) + WaitPixel(kExceptionUnderline, kUnderline);
    s += shots.Line("normal_events");
    // Each refused tab's hint is pictured while it shows, and the next tab
    // is clicked once it has closed (a press on the page while a hint shows
    // only closes the hint).
    for (const auto& [tab, name] : kRefusedTabs)
        s += Click(tab) + WaitPageHint() + shots.Line(name) + WaitPageHintGone(kWhite);
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture frame;
    ASSERT_TRUE(ReadPng(shots.Path("normal_events"), &frame));
    EXPECT_EQ(frame.At(kExceptionUnderline.x, kExceptionUnderline.y), kUnderline) << "the frame opens on its exceptions tab";
    EXPECT_FALSE(HintBoxShown(frame));
    for (const auto& [tab, name] : kRefusedTabs) {
        PngPicture shot;
        ASSERT_TRUE(ReadPng(shots.Path(name), &shot)) << name;
        EXPECT_EQ(shot.At(kExceptionUnderline.x, kExceptionUnderline.y), kUnderline) << name << ": still on exceptions";
        EXPECT_TRUE(HintBoxShown(shot)) << name << ": the refusal's hint";
    }
}

}  // namespace
