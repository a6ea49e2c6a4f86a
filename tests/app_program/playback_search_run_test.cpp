// The playback search window in the real program: from the playback side
// bar's search button, over the simulated back end, whose every search
// finds one group of 98 record files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

// Past the start-up, the playback page from the top bar, then the search
// button at the bottom of its side bar; the result page's dividing line
// marks the window as drawn.
std::string OpenSearchWindowScript() {
    return PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) + Click({660, 45}) +
           WaitPixel({660, 87}, 0x2464D2) + WaitPixel({316, 940}, 0xECECF1) + Click({160, 1036}) +
           WaitWindow("Playback search") + WaitPixel({1000, 178}, 0xD4D4D4);
}

TEST(PlaybackSearchRun, TheSideBarsSearchButtonOpensTheResultsInGroupedRows) {
    GuiConfigTree tree;
    const std::string shot = tree.Root() + "/playback_search.png";
    const std::string script = OpenSearchWindowScript() + "shot " + shot + "\nquit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        std::filesystem::copy_file(shot, std::string(gallery) + "/program_playback_search.png",
                                   std::filesystem::copy_options::overwrite_existing);
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    const struct {
        int x, y;
        uint32_t colour;
        const char* what;
    } checks[] = {
        {100, 600, 0xECECF1, "the condition panel"},
        {1000, 178, 0xD4D4D4, "the result page's dividing line"},
        {400, 110, 0xFFFFFF, "the result page above it"},
        {960, 2, 0x2C2D36, "the top bar stays above the window"},
    };
    for (const auto& c : checks) EXPECT_EQ(picture.At(c.x, c.y), c.colour) << c.what;
}

// Esc and the other keys a user tries in the search window, the result page
// holding the focus, leave the window open and the user logged in: the top
// bar stays, no login sheet.
TEST(PlaybackSearchRun, KeysInTheSearchWindowKeepTheWindowAndTheLogin) {
    GuiConfigTree tree;
    const std::string shot = tree.Root() + "/playback_search_esc.png";
    // The keys go in the order given, after the click; the picture is
    // taken once the screen has settled after them.
    std::string script = OpenSearchWindowScript() + Click({1000, 120});
    for (const char* key : {"Escape", "Tab", "Up", "Down", "PageUp", "PageDown", "Home", "End", "Escape"})
        script += Key(key);
    script += "shot " + shot + "\nquit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    EXPECT_EQ(picture.At(100, 600), 0xECECF1u) << "the condition panel is still shown";
    EXPECT_EQ(picture.At(1000, 178), 0xD4D4D4u) << "the result page is still shown";
    EXPECT_EQ(picture.At(960, 2), 0x2C2D36u) << "the top bar, not a login sheet";
}

}  // namespace
