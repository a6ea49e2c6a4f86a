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
constexpr Place kExceptionUnderline{1149, 152};  // the active tab's underline
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(NormalEventsRun, TopBarToTheNormalEventFrameAndItsRefusedTabs) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar);
    s += "click " + At(kSystemButton) + "\n" + WaitPixel(kDisplayRow, kSelected) + "move 900 900\nwait 500\n";
    s += "click " + At(kEventRow) + "\nwait 1500\n";
    s += shots.Line("normal_events");
    s += "click " + At(kMotionTab) + "\nwait 600\n";
    s += shots.Line("normal_events_motion_refused");
    s += "wait 4000\nclick " + At(kVideoLossTab) + "\nwait 600\n";
    s += shots.Line("normal_events_videoloss_refused");
    s += "wait 4000\nclick " + At(kAlarmInputTab) + "\nwait 600\n";
    s += shots.Line("normal_events_alarm_refused");
    s += "wait 4000\nclick " + At(kTamperTab) + "\nwait 600\n";
    s += shots.Line("normal_events_tamper_refused");
    s += "wait 4000\nclick " + At(kAlarmOutputTab) + "\nwait 600\n";
    s += shots.Line("normal_events_alarmout_refused");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture frame;
    ASSERT_TRUE(ReadPng(shots.Path("normal_events"), &frame));
    const uint32_t underline = frame.At(kExceptionUnderline.x, kExceptionUnderline.y);
    EXPECT_NE(underline, kWhite) << "the frame opens on its exceptions tab";
    EXPECT_FALSE(HintBoxShown(frame));
    for (const char* name : {"normal_events_motion_refused", "normal_events_videoloss_refused", "normal_events_alarm_refused",
                             "normal_events_tamper_refused", "normal_events_alarmout_refused"}) {
        PngPicture shot;
        ASSERT_TRUE(ReadPng(shots.Path(name), &shot)) << name;
        EXPECT_EQ(shot.At(kExceptionUnderline.x, kExceptionUnderline.y), underline) << name << ": still on exceptions";
        EXPECT_TRUE(HintBoxShown(shot)) << name << ": the refusal's hint";
    }
}

}  // namespace
