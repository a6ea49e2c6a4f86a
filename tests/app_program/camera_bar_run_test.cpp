// The camera tool bar as a user reaches it in the real program: out of full
// screen, the pointer over a video window brings the bar up on the window's
// bottom edge; the pointer on its strategy and information buttons opens
// their tabs above it. Each stage is a screenshot, copied into the gallery
// when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTabSkin = 0x2C2D36;

// Window 1 spans 352..1136 x 80..560: the bar (8 buttons of 48) stands
// centred on its bottom edge, from x 552 and y 512.
constexpr Place kWindow1{744, 320};
constexpr int kBarX = 552, kBarY = 512, kButton = 48;
Place ButtonCentre(int i) { return {kBarX + kButton * i + kButton / 2, kBarY + kButton / 2}; }
constexpr Place kCaptureIcon{kBarX + 12, kBarY + 20};  // the camera body of the capture picture
constexpr Place kStrategySkin{812, 500};                // right of the "Smooth" row
constexpr Place kInfoSkin{515, 500};                    // left end of the last row


TEST(CameraBarRun, ThePointerBringsTheBarAndItsTabs) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    auto shot = [&](const std::string& name) { return shots.Line(name); };
    std::string s = PastStartupScript();
    s += "key Escape\n" + WaitPixel({960, 2}, kTopBar);
    s += "move " + At(kWindow1) + "\n" + WaitPixel(kCaptureIcon, kWhite) + shot("cambar");
    s += "move " + At(ButtonCentre(5)) + "\n" + WaitPixel(kStrategySkin, kTabSkin) + shot("cambar_strategy");
    s += "move " + At(ButtonCentre(6)) + "\n" + WaitPixel(kInfoSkin, kTabSkin) + shot("cambar_caminfo");
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture strategy;
    ASSERT_TRUE(ReadPng(tree.Root() + "/cambar_strategy.png", &strategy));
    EXPECT_EQ(strategy.At(kCaptureIcon.x, kCaptureIcon.y), kWhite);  // the bar stays under its tab
}

}  // namespace
