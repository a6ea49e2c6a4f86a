// The file management page in the real program: from the top bar's file
// management button, over the simulated back end, whose every search finds
// one group of 98 record files; then its search button's conditions window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

TEST(FilemanageRun, TheTopBarOpensThePageWithItsTreeConditionsAndResultsAndItsSearchWindow) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    // Where app/files/layout.txt puts them on the 1920 x 1080 screen: the
    // saved conditions' title band, the divider beside the tree, the result
    // page's band over its grid and its search button.
    const Place band{300, 90 + 238 + 20}, divider{320, 700}, grid{1321, 90 + 140}, search{1171, 132};
    const std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) +
                               Click({780, 45}) + WaitPixel({780, 87}, 0x2464D2) + WaitPixel(band, 0xDCDBE5) +
                               WaitPixel(divider, 0x989A98) + WaitPixel(grid, 0xD4D4D4) + shots.Line("filemanage") +
                               Click(search) + WaitWindow("Search conditions") + shots.Line("filemanage_search") +
                               "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shots.Path("filemanage"), &picture));
    const struct {
        Place at;
        uint32_t colour;
        const char* what;
    } checks[] = {
        {band, 0xDCDBE5, "the saved conditions' title band"},
        {divider, 0x989A98, "the divider beside the tree"},
        {grid, 0xD4D4D4, "the result page's band over its grid"},
        {{960, 2}, 0x2C2D36, "the top bar above the page"},
    };
    for (const auto& c : checks) EXPECT_EQ(picture.At(c.at.x, c.at.y), c.colour) << c.what;
}

// A ticked record file exported from the page: the path chooser opens from
// the export button, its new folder button opens the new folder dialog, and
// the simulated device refuses the file once, with its message.
TEST(FilemanageRun, TheExportButtonOpensTheChooserAndTheSimulatedDeviceRefusesTheTickedFile) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    // On the 1920 x 1080 screen: the first item of the grid (its caption,
    // away from its play icon), the export
    // button, the chooser (800 x 600, centred) with its new folder and OK
    // buttons, and the new folder dialog's Cancel.
    const Place item{435, 512}, exportButton{1836, 174}, newFolder{602, 743}, ok{1140, 803}, cancel{1158, 604};
    const Place grid{1321, 90 + 140};
    const Place itemFrame{500, 280};  // the first item's frame, blue once it is ticked
    const std::string script = PastStartupScript() + Key("Escape") + WaitPixel({960, 2}, 0x2C2D36) +
                               Click({780, 45}) + WaitPixel({780, 87}, 0x2464D2) + WaitPixel(grid, 0xD4D4D4) +
                               Click(item) + WaitPixel(itemFrame, 0x2464D2) + Click(exportButton) +
                               WaitWindow("Export path") + shots.Line("exportpathset") + Click(newFolder) +
                               WaitWindow("New folder") + shots.Line("newfolder") + Click(cancel) +
                               WaitNoWindow("New folder") + Click(ok) + WaitNoWindow("Export path") +
                               WaitWindow("Information") + shots.Line("export_refused") + Key("Return") +
                               WaitNoWindow("Information") + "quit\n";
    ProgramRun run = RunProgram({tree.RunDir(), script, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture chooser, folder, refused;
    ASSERT_TRUE(ReadPng(shots.Path("exportpathset"), &chooser));
    ASSERT_TRUE(ReadPng(shots.Path("newfolder"), &folder));
    ASSERT_TRUE(ReadPng(shots.Path("export_refused"), &refused));
    // The chooser's title band (the dialogs' dark caption bar) over the page.
    const auto dark = [](uint32_t rgb) {
        return (rgb >> 16 & 0xFF) < 0x40 && (rgb >> 8 & 0xFF) < 0x40 && (rgb & 0xFF) < 0x48;
    };
    EXPECT_TRUE(dark(chooser.At(700, 260))) << std::hex << chooser.At(700, 260);
    EXPECT_NE(folder.At(700, 460), chooser.At(700, 460)) << "the new folder dialog over the chooser";
    EXPECT_NE(refused.At(700, 260), chooser.At(700, 260)) << "the chooser closed after OK";
}

}  // namespace
