// The PTZ window as a user reaches it in the real program: the camera tool
// bar's PTZ button over a live window opens it in full screen with its tip
// (a script waits on it by its caption, "PTZ");
// "ok" puts the tip away; the side bar's zoom tool and a drag in the video
// draw the red zoom rectangle; the right button goes back to dragging and
// then leaves the window for the live view. Each stage is a screenshot,
// copied into the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kVideo = 0x000000;    // the video layer: nothing plays
constexpr uint32_t kSideBar = 0xF5F5F5;
constexpr uint32_t kTip = 0x444554;      // the tip's translucent face over the video
constexpr uint32_t kBand = 0xFF0000;     // the zoom rectangle

// Window 1 spans 352..1136 x 80..560; its camera bar's PTZ button is the
// third of eight 48-pixel buttons from x 552, y 512.
constexpr Place kWindow1{744, 320};
constexpr Place kCaptureIcon{552 + 12, 512 + 20};
constexpr Place kPtzButton{552 + 2 * 48 + 24, 512 + 24};
constexpr Place kSideBarFace{1600, 10};
constexpr Place kTipFace{1300, 710};  // below the last help text
constexpr Place kTipOk{1326, 776};
constexpr Place kZoomTool{1580, 730};
constexpr Place kFrom{420, 260}, kTo{980, 640};
constexpr Place kBandLeft{421, 400};  // the band's inner column
constexpr Place kTopBarPoint{960, 2};
constexpr Place kWindow2{1600, 500};  // the live view's window 2, under the PTZ side bar


TEST(PtzRun, FromTheCameraBarToTheZoomRectangleAndBack) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    auto shot = [&](const std::string& name) { return shots.Line(name); };
    std::string s = PastStartupScript();
    s += "key Escape\n" + WaitPixel(kTopBarPoint, kTopBar);
    s += "move " + At(kWindow1) + "\n" + WaitPixel(kCaptureIcon, kWhite);
    s += "click " + At(kPtzButton) + "\n" + WaitWindow("PTZ") + WaitPixel(kSideBarFace, kSideBar) + WaitPixel(kTipFace, kTip) + shot("ptz_tip");
    s += "click " + At(kTipOk) + "\n" + WaitPixel(kTipFace, kVideo);
    s += "click " + At(kZoomTool) + "\n";
    // The band follows the pointer: its right edge at the last point.
    s += "move " + At(kFrom) + "\ndown left\nmove 700 500\nmove " + At(kTo) + "\n" + WaitPixel(kBandLeft, kBand) +
         WaitPixel({kTo.x - 1, 500}, kBand) + shot("ptz_zoom_rectangle");
    s += "up left\n" + WaitPixel(kBandLeft, kVideo);
    // Back to dragging, then out of the window: the pointer moves between
    // the two right clicks, so that they are two clicks and not one double
    // click, however close in time.
    s += "down right\nup right\n" + Move({kTo.x + 1, kTo.y}) + "down right\nup right\n" +
         WaitNoWindow("PTZ") + WaitPixel(kTopBarPoint, kTopBar) + WaitPixel(kWindow2, kVideo) + shot("ptz_closed");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture zoom;
    ASSERT_TRUE(ReadPng(tree.Root() + "/ptz_zoom_rectangle.png", &zoom));
    EXPECT_EQ(zoom.At(kBandLeft.x, kBandLeft.y), kBand);
    EXPECT_EQ(zoom.At(kTo.x - 1, 500), kBand);          // the right edge
    EXPECT_EQ(zoom.At(700, 500), kVideo);               // inside: the video
    PngPicture closed;
    ASSERT_TRUE(ReadPng(tree.Root() + "/ptz_closed.png", &closed));
    EXPECT_EQ(closed.At(kSideBarFace.x, kSideBarFace.y), kTopBar) << "the PTZ side bar is gone";
}

}  // namespace
