// The live view as a user drives it, in the real program: it starts in full
// screen; the bottom bar comes up by pointer position; Esc and the right
// button bring the top bar back; the layout menu offers the layouts; paging
// frames window 1; a click frames the window clicked and a double click
// drops the frame; the top bar's alarm button opens the alarm list with its
// three tabs. A layout chosen and Yes to recording by hand are answered
// with an "Information" box: the simulated device takes neither request.
// Each stage is a screenshot, copied into the gallery when NVR_GALLERY_DIR
// is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kBlack = 0x000000;      // the empty video layer
constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kBar = 0x3A3B43;        // the bottom bar; the window outlines
constexpr uint32_t kFrame = 0x5E9AFD;      // the selection frame
constexpr uint32_t kPanel = 0xECECF1;      // the side bar's filter band
constexpr uint32_t kColumn = 0xFFFFFF;     // the object-detection pane's empty picture column, to its bottom
constexpr uint32_t kMarkHilite = 0x2464D2;  // a layout picture under the pointer (the accent)

// Screen places of the 1920 x 1080 layout: window centres and left edges,
// the bottom bar's buttons, the layout menu's rows, the alarm list's tabs.
// The host picture softens vertical lines: edges are looked at on the
// horizontal ones (window 1's bottom, window 4's top).
constexpr Place kWindow1{744, 320}, kWindow4{1528, 800};
constexpr Place kWindow1Edge{744, 559}, kWindow4Edge{1500, 560};
constexpr int kBarY = 1060;
constexpr int kPrevPage = 765, kScreens = 909, kFullScreen = 1211;
constexpr Place kAlarmButton{1712, 45};
// Row k of the layout menu: a pixel of its picture, and a point on its text.
Place MenuMark(int k) { return {926, 677 + 54 * k}; }
Place MenuText(int k) { return {1060, 681 + 54 * k}; }
constexpr Place kTabs[] = {{440, 272}, {556, 272}, {703, 272}};
constexpr int kTabLineY = 289;
constexpr uint32_t kTabLine = 0x2464D2;
constexpr Place kSet{1473, 840}, kClose{1548, 204};
constexpr Place kInfoIcon{770, 534};  // the sign of an information box in the screen's middle
constexpr uint32_t kInfoBlue = 0x2464D2;
constexpr int kStartRecording = 1371;


TEST(LiveViewRun, TheUsersRoadThroughTheLiveView) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    auto shot = [&](const std::string& name) { return shots.Line(name); };
    std::string s = PastStartupScript();
    s += WaitPixel({1500, 540}, kBar) + WaitPixel({300, 100}, kPanel) + WaitPixel({100, 540}, kColumn) +
         WaitPixel({100, 1077}, kColumn);
    s += shot("live_fullscreen");
    // In full screen the bottom bar follows the pointer.
    s += "move 1900 " + std::to_string(kBarY) + "\n" + WaitPixel({1900, kBarY}, kBar) + shot("live_fullscreen_bar");
    s += "move 1900 300\n" + WaitPixel({1900, kBarY}, kBlack);
    // Esc: the top bar and the bars come back.
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar) + WaitPixel({1900, kBarY}, kBar) + shot("live_normal");
    // The bar's full-screen button, then the right button to leave.
    s += "click " + std::to_string(kFullScreen) + " " + std::to_string(kBarY) + "\n" + WaitPixel({960, 2}, kBlack);
    s += "move " + At(kWindow4) + "\ndown right\nup right\n" + WaitPixel({960, 2}, kTopBar) + shot("live_right_button");
    // The layout menu, each layout under the pointer in turn; then 9 windows.
    s += "click " + std::to_string(kScreens) + " " + std::to_string(kBarY) + "\n" + WaitPixel(MenuMark(0), 0x9698A5);
    for (int k = 0; k < 7; k++)
        s += "move " + At(MenuText(k)) + "\n" + WaitPixel(MenuMark(k), kMarkHilite) + shot("live_layout_menu_" + std::to_string(k));
    // The device changes no layout: an "Information" box says so, and the
    // view keeps its four windows.
    s += "click " + At(MenuText(5)) + "\n" + WaitWindow("Information") + shot("live_layout_refused");
    s += Key("Return") + WaitNoWindow("Information") + WaitPixel(MenuMark(0), kBlack);
    // A click frames window 4; previous page frames window 1.
    s += "click " + At(kWindow4) + "\n" + WaitPixel(kWindow4Edge, kFrame) + shot("live_click");
    s += "click " + std::to_string(kPrevPage) + " " + std::to_string(kBarY) + "\n" + WaitPixel(kWindow1Edge, kFrame) +
         WaitPixel(kWindow4Edge, kBar) + shot("live_page");
    // A double click drops the frame.
    s += "click " + At(kWindow4) + "\nclick " + At(kWindow4) + "\n" + WaitPixel(kWindow1Edge, kBar) +
         WaitPixel(kWindow4Edge, kBar) + shot("live_double_click");
    // The alarm list from the top bar, tab by tab; "set" and the close box.
    s += "click " + At(kAlarmButton) + "\nwait 60000 until window Alarms and Exceptions\n" +
         WaitPixel({kTabs[0].x, kTabLineY}, kTabLine) + shot("alarm_list_exceptions");
    s += "click " + At(kTabs[1]) + "\n" + WaitPixel({kTabs[1].x, kTabLineY}, kTabLine) + shot("alarm_list_alarms");
    s += "click " + At(kTabs[2]) + "\n" + WaitPixel({kTabs[2].x, kTabLineY}, kTabLine) + shot("alarm_list_smart");
    // "set" opens the event selection over the list; Esc closes it.
    s += "click " + At(kSet) + "\nwait 60000 until window Event selection\n" + shot("alarm_list_eventset");
    s += "key Escape\nwait 60000 until no window Event selection\n";
    s += "click " + At(kClose) + "\n" + WaitPixel({kTabs[2].x, kTabLineY}, kBlack);
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();

    auto picture = [&](const std::string& name) {
        PngPicture p;
        EXPECT_TRUE(ReadPng(tree.Root() + "/" + name + ".png", &p)) << name;
        return p;
    };
    const PngPicture full = picture("live_fullscreen");
    EXPECT_EQ(full.At(960, 2), kBlack);
    EXPECT_EQ(full.At(1900, kBarY), kBlack);
    const PngPicture normal = picture("live_normal");
    EXPECT_EQ(normal.At(960, 2), kTopBar);
    EXPECT_EQ(normal.At(100, 540), kColumn);
    const PngPicture refused = picture("live_layout_refused");
    EXPECT_EQ(refused.At(kWindow4Edge.x, kWindow4Edge.y), kBar) << "the four windows' outline stays";
    EXPECT_EQ(refused.At(kInfoIcon.x, kInfoIcon.y), kInfoBlue) << "the box's information sign";
    const PngPicture clicked = picture("live_click");
    EXPECT_EQ(clicked.At(kWindow4Edge.x, kWindow4Edge.y), kFrame);
    EXPECT_EQ(clicked.At(kWindow1Edge.x, kWindow1Edge.y), kBar);
    const PngPicture paged = picture("live_page");
    EXPECT_EQ(paged.At(kWindow1Edge.x, kWindow1Edge.y), kFrame);
    // The alarm list is white round its empty lists.
    const PngPicture alarms = picture("alarm_list_smart");
    EXPECT_EQ(alarms.At(380, 880), 0xFFFFFFu);
}

}  // namespace

namespace {

// The keys a user tries on the live view, in full screen and in the normal
// view: Esc leaves full screen and then only keeps the live view (it never
// closes the full-screen window, which would log out); Tab, the arrows,
// Page Up and Down, Home and End leave the view where it is; Enter frames
// the first window.
TEST(LiveViewRun, KeysKeepTheLiveView) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += WaitPixel({1500, 540}, kBar);
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar);
    for (const char* key : {"Escape", "Tab", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End",
                            "Return", "Escape"})
        s += Key(key);
    // Enter's frame is the last thing the keys draw.
    s += WaitPixel(kWindow1Edge, kFrame) + shots.Line("live_keys");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture keys;
    ASSERT_TRUE(ReadPng(tree.Root() + "/live_keys.png", &keys));
    // Still the live view with its top bar and bottom bar, the first window framed.
    EXPECT_EQ(keys.At(960, 2), kTopBar);
    EXPECT_EQ(keys.At(1900, kBarY), kBar);
    EXPECT_EQ(keys.At(kWindow1Edge.x, kWindow1Edge.y), kFrame);
    EXPECT_EQ(keys.At(kWindow4Edge.x, kWindow4Edge.y), kBar);
}

// Start Recording asks, and Yes is answered: an "Information" box says the
// device takes no manual recording; OK leaves the live view as it was.
TEST(LiveViewRun, YesToManualRecordingIsAnsweredThatTheDeviceTakesNone) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar) + WaitPixel({1900, kBarY}, kBar);
    s += Click({kStartRecording, kBarY}) + WaitWindow("Question") + Key("Return");
    s += WaitWindow("Information") + shots.Line("live_record_refused");
    s += Key("Return") + WaitNoWindow("Information") + shots.Line("live_record_after") + "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    PngPicture told, after;
    ASSERT_TRUE(ReadPng(shots.Path("live_record_refused"), &told));
    ASSERT_TRUE(ReadPng(shots.Path("live_record_after"), &after));
    EXPECT_EQ(told.At(kInfoIcon.x, kInfoIcon.y), kInfoBlue) << "the box's information sign";
    EXPECT_EQ(after.At(kInfoIcon.x, kInfoIcon.y), kBlack) << "OK closed it over the live view";
    EXPECT_EQ(after.At(kWindow4Edge.x, kWindow4Edge.y), kBar);
}

}  // namespace
