// The normal-event frame's tampering and alarm output tabs as a user tries
// them in the real program: the simulated device offers tamper detection
// on no camera and has no alarm output, so each is refused with its hint
// and the frame stays on its exceptions tab. Each stage is a screenshot,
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
// The frame's tab heads (1920 x 1080): video tampering, alarm output.
constexpr Place kTamperTab{548, 135}, kAlarmOutputTab{1095, 135};
constexpr Place kExceptionUnderline{1149, 152};  // the active tab's underline

// The hint box at the screen's middle: dark pixels along its middle line.
bool HintShown(const PngPicture& shot) {
    int dark = 0;
    for (int x = 960; x < 1280; x++) dark += (shot.At(x, 583) & 0xFF) < 0x80;
    return dark > 100;
}

TEST(EventTabRefusalsRun, TheTamperingAndAlarmOutputTabsAreRefusedWithTheirHints) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar);
    s += "click " + At(kSystemButton) + "\n" + WaitPixel(kDisplayRow, kSelected) + "move 900 900\nwait 500\n";
    s += "click " + At(kEventRow) + "\nwait 1500\n";
    s += shots.Line("normal_events_start");
    s += "click " + At(kTamperTab) + "\nwait 600\n";
    s += shots.Line("normal_events_tamper_refused");
    s += "wait 4000\nclick " + At(kAlarmOutputTab) + "\nwait 600\n";
    s += shots.Line("normal_events_alarmout_refused");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture start;
    ASSERT_TRUE(ReadPng(shots.Path("normal_events_start"), &start));
    const uint32_t underline = start.At(kExceptionUnderline.x, kExceptionUnderline.y);
    EXPECT_FALSE(HintShown(start));
    for (const char* name : {"normal_events_tamper_refused", "normal_events_alarmout_refused"}) {
        PngPicture shot;
        ASSERT_TRUE(ReadPng(shots.Path(name), &shot)) << name;
        EXPECT_EQ(shot.At(kExceptionUnderline.x, kExceptionUnderline.y), underline) << name << ": still on exceptions";
        EXPECT_TRUE(HintShown(shot)) << name << ": the refusal's hint";
    }
}

}  // namespace
