// The normal-event frame as a user reaches it in the real program: the top
// bar's system button, then the tree's event group, whose first page is
// the frame. The simulated device has no camera channel and no alarm
// output, so the frame opens on its exceptions tab and refuses the camera
// tabs (motion, tampering, video loss) and the alarm tabs with their hints,
// staying where it was, with what the user ticked there and did not apply.
// Each hint stands on the tab row after its last head, covering nothing of
// the page or the heads, and once it has closed the row is as it was.
// Each stage is a screenshot, copied into the gallery when NVR_GALLERY_DIR
// is set.
#include <gtest/gtest.h>

#include <cstdlib>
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
constexpr uint32_t kHint = 0x3A3B43;   // the hint box's ground
constexpr Place kAfterTabs{1341, 133};  // the left margin of a hint after the last tab head
constexpr int kLastHeadRight = 1334;    // the exceptions head's right edge
constexpr Place kEventHintBox{626, 188}, kEventHintTick{620, 182};  // the exceptions tab's first box
constexpr Place kApply{1830, 1030};
constexpr uint32_t kApplyArmed = 0x2464D2;
// The alarm output tab first: its hint stands clear of the event hint box,
// which the refusal gives the focus, so that the later hints are compared
// with the page as every refusal leaves it.
const std::pair<Place, const char*> kRefusedTabs[] = {
    {kAlarmOutputTab, "normal_events_alarmout_refused"}, {kMotionTab, "normal_events_motion_refused"},
    {kVideoLossTab, "normal_events_videoloss_refused"},  {kAlarmInputTab, "normal_events_alarm_refused"},
    {kTamperTab, "normal_events_tamper_refused"},
};

// The hint box seen through p, a pixel of its ground: its rectangle
// (right and bottom outside), empty when p is not on it.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Box HintAt(const PngPicture& shot, Place p) {
    Box b;
    if (shot.At(p.x, p.y) != kHint) return b;
    b.left = b.right = p.x;
    while (b.left > 0 && shot.At(b.left - 1, p.y) == kHint) --b.left;
    while (b.right < shot.width && shot.At(b.right, p.y) == kHint) ++b.right;
    // The box's left margin is ground from its top to its bottom.
    b.top = b.bottom = p.y;
    while (b.top > 0 && shot.At(b.left, b.top - 1) == kHint) --b.top;
    while (b.bottom < shot.height && shot.At(b.left, b.bottom) == kHint) ++b.bottom;
    // Its top margin is ground from its left to its right, past the text.
    b.right = b.left;
    while (b.right < shot.width && shot.At(b.right, b.top) == kHint) ++b.right;
    return b;
}

TEST(NormalEventsRun, TopBarToTheNormalEventFrameAndItsRefusedTabs) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + WaitPixel(kDisplayRow, kSelected) + Move({900, 900});
    s += Click(kEventRow) + WaitPixel(kExceptionUnderline, kUnderline);
    s += shots.Line("normal_events");
    // Each refused tab's hint is pictured while it shows, under the tab,
    // and the page once it has closed by itself; the next tab is clicked
    // then (a press on the page while a hint shows only closes the hint).
    for (const auto& [tab, name] : kRefusedTabs) {
        s += Click(tab) + WaitPixel(kAfterTabs, kHint) + shots.Line(name) + WaitPixel(kAfterTabs, kWhite) +
             shots.Line(std::string(name) + "_closed");
    }
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture before;
    ASSERT_TRUE(ReadPng(shots.Path("normal_events"), &before));
    EXPECT_EQ(before.At(kExceptionUnderline.x, kExceptionUnderline.y), kUnderline) << "the frame opens on its exceptions tab";
    EXPECT_FALSE(HintBoxShown(before));
    for (const auto& [tab, name] : kRefusedTabs) {
        PngPicture shot, closed;
        ASSERT_TRUE(ReadPng(shots.Path(name), &shot)) << name;
        ASSERT_TRUE(ReadPng(shots.Path(std::string(name) + "_closed"), &closed)) << name;
        EXPECT_EQ(shot.At(kExceptionUnderline.x, kExceptionUnderline.y), kUnderline) << name << ": still on exceptions";
        EXPECT_FALSE(HintBoxShown(shot)) << name << ": the hint is not left in the page's middle";
        const Box b = HintAt(shot, kAfterTabs);
        EXPECT_GT(b.right - b.left, 100) << name << ": the refusal's hint after the tab row";
        EXPECT_GT(b.left, kLastHeadRight) << name << ": clear of the last head";
        EXPECT_LE(b.bottom, kExceptionUnderline.y + 2) << name << ": on the tab row's line";
        EXPECT_GT(b.bottom - b.top, 20) << name;
        // It covers nothing: with the hint up, the heads and the page under
        // the row are the picture once it has gone (but for the focus look
        // of the event hint box, which takes the focus back from the hint).
        int covered = 0;
        const auto focusLook = [](int x, int y) {
            return std::abs(x - kEventHintBox.x) <= 16 && std::abs(y - kEventHintBox.y) <= 16;
        };
        for (int y = 100; y < shot.height; y++)
            for (int x = 250; x < shot.width; x++)
                covered += (x < b.left || x >= b.right || y < b.top || y >= b.bottom) && !focusLook(x, y) &&
                           shot.At(x, y) != closed.At(x, y);
        EXPECT_EQ(covered, 0) << name << ": pixels of the heads or the page changed";
        // Closed, the hint leaves the page as it was: every pixel of its
        // place is the page's picture before it showed.
        int changed = 0;
        for (int y = b.top; y < b.bottom; y++)
            for (int x = b.left; x < b.right; x++) changed += closed.At(x, y) != before.At(x, y);
        EXPECT_EQ(changed, 0) << name << ": pixels left over the hint's place";
        before = closed;
    }
}

// A box ticked on the exceptions tab and not applied stays ticked, with
// Apply armed, when a refused tab turns the frame back to it.
TEST(NormalEventsRun, ARefusedTabKeepsWhatTheUserTickedAndDidNotApply) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + WaitPixel(kDisplayRow, kSelected) + Move({900, 900});
    s += Click(kEventRow) + WaitPixel(kExceptionUnderline, kUnderline);
    s += Click(kEventHintBox) + WaitPixel(kEventHintTick, kUnderline) + WaitPixel(kApply, kApplyArmed);
    for (const Place tab : {kMotionTab, kAlarmInputTab})
        s += Click(tab) + WaitPixel(kAfterTabs, kHint) + WaitPixel(kAfterTabs, kWhite);
    s += shots.Line("normal_events_refused_keeps_tick") + "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    PngPicture shot;
    ASSERT_TRUE(ReadPng(shots.Path("normal_events_refused_keeps_tick"), &shot));
    EXPECT_EQ(shot.At(kExceptionUnderline.x, kExceptionUnderline.y), kUnderline) << "still on exceptions";
    EXPECT_EQ(shot.At(kEventHintTick.x, kEventHintTick.y), kUnderline) << "the event hint box stays ticked";
    EXPECT_EQ(shot.At(kApply.x, kApply.y), kApplyArmed) << "Apply stays armed for the unsaved tick";
}

}  // namespace
