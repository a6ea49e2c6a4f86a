// The camera management page in the real program: from the top bar's
// camera button, over the simulated back end: the tree of camera settings
// and the IP camera list with its sixteen tiles.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected item

TEST(CameraRun, TheTopBarOpensTheCameraPageWithItsTiles) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    // Where app/camera/layout.txt puts them on the 1920 x 1080 screen: the
    // rule under the list's commands, the first tile's picture placeholder
    // and the last tile's of the first row.
    const Place rule{1200, 90 + 66}, firstTile{320 + 24 + 60, 90 + 76 + 5 + 20},
        fifthTile{320 + 24 + 4 * 310 + 60, 191};
    const std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) +
                               Click({1020, 45}) + WaitPixel({1020, 87}, 0x2464D2) + WaitPixel(rule, 0xD4D4D4) +
                               WaitPixel(firstTile, 0xECECF1) + shots.Line("camera") + "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shots.Path("camera"), &picture));
    const struct {
        Place at;
        uint32_t colour;
        const char* what;
    } checks[] = {
        {rule, 0xD4D4D4, "the rule under the list's commands"},
        {firstTile, 0xECECF1, "the first tile's picture placeholder"},
        {fifthTile, 0xECECF1, "the fifth tile's"},
        {{1150, 85}, 0x2C2D36, "the top bar above the page, beside the camera button"},
    };
    for (const auto& c : checks) EXPECT_EQ(picture.At(c.at.x, c.at.y), c.colour) << c.what;
}

// Each node of the camera tree over the simulated back end: the picture
// and privacy nodes, and the encoding pages, whose camera lists name no
// channel here, so that they stand empty (the privacy page: its live
// picture with no mask on it and nothing to edit) (their refusal of a channel
// chosen by hand is the encoding pages' test). This device offers no
// capture page.
TEST(CameraRun, EachTreeNodeShowsItsPage) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    // The tree's items on the 1920 x 1080 screen, 55 pixels apart; the
    // encoding group unfolds its three pages under it.
    const Place picture{140, 187}, privacy{140, 241}, encoding{140, 297};
    const Place record{160, 352}, sub{160, 407};
    std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) + Click({1020, 45}) +
                         WaitPixel({1020, 87}, 0x2464D2);
    // Each item selected, then its page pictured; the encoding group opens
    // on its first page, the record stream.
    for (const auto& [item, selected, name] :
         {std::tuple{picture, picture, "camera_picture"}, {privacy, privacy, "camera_privacy"},
          {encoding, record, "camera_encoding"}, {record, record, "camera_record"}, {sub, sub, "camera_sub"}})
        script += Click(item) + WaitPixel({30, selected.y}, kSelected) + shots.Line(name);
    script += "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    // The picture page: no camera, the OSD section open under its header,
    // Apply at the bottom right, off (its pale face) until something changes.
    PngPicture shot;
    ASSERT_TRUE(ReadPng(shots.Path("camera_picture"), &shot));
    EXPECT_EQ(shot.At(900, 224), 0xE2E2E8u) << "the OSD section's header";
    EXPECT_EQ(shot.At(1800, 1045), 0xAAC4F0u) << "Apply, off";
    // The tree's encoding group unfolded, the page's item selected.
    ASSERT_TRUE(ReadPng(shots.Path("camera_record"), &shot));
    EXPECT_EQ(shot.At(30, record.y), 0x2464D2u) << "the record stream item is selected";
    ASSERT_TRUE(ReadPng(shots.Path("camera_sub"), &shot));
    EXPECT_EQ(shot.At(30, sub.y), 0x2464D2u) << "the sub stream item is selected";
    ASSERT_TRUE(ReadPng(shots.Path("camera_privacy"), &shot));
    EXPECT_EQ(shot.At(30, privacy.y), 0x2464D2u) << "the privacy mask item is selected";
    EXPECT_EQ(shot.At(700, 410), 0x000000u) << "the live picture, no mask on it";
    EXPECT_EQ(shot.At(1300, 410), 0xFFFFFFu) << "no area buttons beside it";
}

}  // namespace
