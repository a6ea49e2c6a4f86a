// The smart analysis page as a user reaches it in the real program: the top
// bar's smart analysis button opens it on people counting (the simulated
// device offers no analysis records and counts nothing: an empty chart);
// the tree's heat map item, then "calculate", which the device refuses, so
// only the live picture's place stays; then back to people counting. Each
// stage is a screenshot, copied into the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kAccent = 0x2464D2;  // the tree's selected row, a primary button
constexpr uint32_t kChartBand = 0x6294E3;  // the counting chart's title band
constexpr Place kSmartAnalysisButton{900, 45};
constexpr Place kCountingRow{150, 132}, kHeatmapRow{150, 187};
constexpr Place kBand{700, 168};
constexpr Place kCalculate{1000, 124};

TEST(SmartAnalysisRun, TopBarToPeopleCountingThenTheHeatMap) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSmartAnalysisButton) + Move({900, 900}) + WaitPixel(kCountingRow, kAccent) + WaitPixel(kBand, kChartBand);
    s += shots.Line("smartanalysis_counting");
    s += Click(kHeatmapRow) + WaitPixel(kHeatmapRow, kAccent) + WaitPixel(kCalculate, kAccent);
    s += Click(kCalculate) + Move({900, 900}) + shots.Line("smartanalysis_heatmap");
    // Closing the host window ends the program at once, whatever input it has
    // yet to handle, and the refused calculation shows nothing: a later click
    // that shows is what says the calculation's click was handled.
    s += Click(kCountingRow) + WaitPixel(kCountingRow, kAccent);
    s += "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    PngPicture counting, heatmap;
    ASSERT_TRUE(ReadPng(shots.Path("smartanalysis_counting"), &counting));
    ASSERT_TRUE(ReadPng(shots.Path("smartanalysis_heatmap"), &heatmap));
    EXPECT_EQ(counting.At(kCountingRow.x, kCountingRow.y), kAccent) << "the page opens on people counting";
    EXPECT_EQ(heatmap.At(kHeatmapRow.x, kHeatmapRow.y), kAccent);
    EXPECT_NE(heatmap.At(kCountingRow.x, kCountingRow.y), kAccent);
    EXPECT_NE(run.out.find("sc_gui_storage_read_has_info failed!"), std::string::npos) << "the device refuses\n" << run.err;
}

}  // namespace
