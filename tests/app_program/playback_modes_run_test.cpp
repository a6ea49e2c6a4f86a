// The playback modes the shipped program reaches from the bottom bar: the
// normal mode's bar offers the file mode on this device (its summary and
// multi-channel buttons need abilities the simulated device lacks; the
// playback tests reach those modes through the bar instead). The file mode
// shows its own side and bottom bars, its play fails with the page's hint,
// and its way back brings the normal bars again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kPanel = 0xECECF1;     // the normal side bar
constexpr uint32_t kFilePanel = 0xF5F5F5; // the file side bar
constexpr uint32_t kButtonRow = 0x3A3B43; // the bottom bars' button row
constexpr uint32_t kInfoRow = 0x282932;   // the normal bar's info row
constexpr Place kVideoHint{975, 505};     // the hint box over the video area

TEST(PlaybackModesRun, PlaybackFileModeFromTheBottomBarAndBack) {
    GuiConfigTree tree;
    const std::string normal = tree.Root() + "/playback_normal_mode.png", file = tree.Root() + "/playback_file_mode.png",
                      played = tree.Root() + "/playback_file_play.png", back = tree.Root() + "/playback_back_to_normal.png";
    // The bottom bar sits right of the 320-pixel side bar, 168 pixels high
    // at the bottom; "l_file" and the file bar's "file_back" are the first
    // buttons of their rows, "file_play" in the middle of the file bar.
    const std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) +
                               Click({660, 45}) + WaitPixel({660, 87}, 0x2464D2) +
                               WaitPixel({1000, 1078}, kButtonRow) + "shot " + normal + "\n" +
                               Click({366, 1054}) + WaitPixel({310, 150}, kFilePanel) + "shot " + file + "\n" +
                               Click({1120, 1034}) +
                               // The hint box over the video area, pictured while it shows.
                               WaitPixel(kVideoHint, kButtonRow) + "shot " + played + "\n" +
                               Click({366, 1034}) + WaitPixel({310, 150}, kPanel) + "shot " + back + "\n" +
                               "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        for (const std::string& shot : {normal, file, played, back})
            std::filesystem::copy_file(shot, std::string(gallery) + "/program_" + std::filesystem::path(shot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    const struct {
        const std::string& shot;
        int x, y;
        uint32_t colour;
        const char* what;
    } checks[] = {
        {normal, 160, 600, kPanel, "the normal side bar"},
        {normal, 1300, 915, kInfoRow, "the normal bar's info row"},
        {file, 310, 150, kFilePanel, "the file side bar"},
        {played, kVideoHint.x, kVideoHint.y, kButtonRow, "the failure hint over the video"},
        {file, 1300, 915, kButtonRow, "the file bar: one dark grey"},
        {file, 960, 500, 0x000000, "the video area"},
        {back, 160, 600, kPanel, "the normal side bar again"},
        {back, 1300, 915, kInfoRow, "the normal bar's info row again"},
    };
    for (const auto& c : checks) {
        PngPicture picture;
        ASSERT_TRUE(ReadPng(c.shot, &picture)) << c.shot;
        EXPECT_EQ(picture.At(c.x, c.y), c.colour) << c.what;
    }
}

}  // namespace

namespace {

// The keys a user tries on the playback page: Esc, Tab, the arrows, Page Up
// and Down, Home, End and Enter leave the page with its side bar and bottom
// bar where they are, and never close the full-screen window (a logout).
TEST(PlaybackModesRun, KeysKeepThePlaybackPage) {
    GuiConfigTree tree;
    const std::string shot = tree.Root() + "/playback_keys.png";
    std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) + Click({660, 45}) +
                         WaitPixel({660, 87}, 0x2464D2) + WaitPixel({1000, 1078}, kButtonRow);
    for (const char* key : {"Escape", "Tab", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End",
                            "Return", "Escape"})
        script += Key(key);
    script += "shot " + shot + "\nquit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    EXPECT_EQ(picture.At(960, 2), 0x2C2D36u) << "the top bar, not a login sheet";
    EXPECT_EQ(picture.At(660, 87), 0x2464D2u) << "the playback page's tab stays marked";
    EXPECT_EQ(picture.At(316, 940), kPanel) << "the side bar";
    EXPECT_EQ(picture.At(1000, 1078), kButtonRow) << "the bottom bar";
}

}  // namespace
