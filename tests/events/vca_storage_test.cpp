// The rule records: fetched per type with their geometry handed to the
// engine, arming and linkage copied to the working copy and back, and the
// parameter sliders moving the current rule's fields.
#include <gtest/gtest.h>

#include <cstring>

#include "app/events/vca_storage.h"
#include "support/backend_fixture.h"

namespace {

class VcaStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&g_vca_work, 0, sizeof g_vca_work);
        std::memset(g_vca_lines, 0xAB, sizeof g_vca_lines);
        std::memset(g_vca_line_rems, 0xAB, sizeof g_vca_line_rems);
        g_vca_rule_index = 0;
    }
    FixtureBackend backend;
};

TEST_F(VcaStorageTest, ALineFetchGivesTheEngineItsPoints) {
    g_vca_detect_type = 3;
    EXPECT_EQ(gui_ruleset_fetch_cfg(0, 1), 0);
    EXPECT_EQ(g_vca_lines[0].count, 2u);
    EXPECT_EQ(g_vca_lines[0].a.x, 100);
    EXPECT_EQ(g_vca_lines[0].b.y, 800);
    EXPECT_EQ(g_vca_lines[1].count, 0u) << "the engine's old lines are cleared";
    EXPECT_EQ(g_vca_line_rems[0].a.x, 0);
    EXPECT_EQ(g_vca_crossline_cfg.lines[0].direction, 1u);
}

TEST_F(VcaStorageTest, NoCameraFetchesNothing) {
    g_vca_detect_type = 3;
    std::memset(&g_vca_crossline_cfg, 0, sizeof g_vca_crossline_cfg);
    EXPECT_EQ(gui_ruleset_fetch_cfg(0, 0), -1);
    EXPECT_EQ(g_vca_crossline_cfg.lines[0].count, 0u);
    EXPECT_EQ(g_vca_lines[0].count, 0xABABABABu);
}

TEST_F(VcaStorageTest, RegionTypesEachFetchTheirOwnRecord) {
    for (int type = 4; type <= 12; ++type) {
        g_vca_detect_type = type;
        ASSERT_EQ(gui_ruleset_fetch_cfg(0, 2), 0);
        EXPECT_EQ(g_vca_region_cfg[type - 4].regions[0].sensitivity, 60);
        EXPECT_EQ(g_vca_regions[0].count, 4u);
        EXPECT_EQ(g_vca_regions[0].points[2].x, 800);
        EXPECT_EQ(g_vca_regions[0].param, 0u) << "the parameter word stays the engine's";
    }
}

// A fetched rule converted to a screen and back, then saved: the record
// holds exactly what the back end gave.
TEST_F(VcaStorageTest, AnUnmovedRuleIsSavedUnchanged) {
    g_vca_detect_type = 3;
    gui_ruleset_fetch_cfg(0, 1);
    VcaCrosslineCfg before = g_vca_crossline_cfg;
    gui_ruleset_to_screen(0, 0, 348, 288);
    EXPECT_EQ(g_vca_lines[0].a.x, 34);
    gui_ruleset_to_permille(0, 0, 348, 288);
    gui_ruleset_geometry_to_record();
    EXPECT_EQ(std::memcmp(&before, &g_vca_crossline_cfg, sizeof before), 0);
}

TEST_F(VcaStorageTest, ArmingGoesToTheWorkingCopyAndBack) {
    g_vca_detect_type = 3;
    gui_ruleset_fetch_cfg(0, 1);
    g_vca_work.schedule[0][0].flag = 7;
    gui_ruleset_load_type(2, 0);
    const VcaTimeSegment& monday = g_vca_work.schedule[0][0];
    EXPECT_EQ(monday.start_hour, 8);
    EXPECT_EQ(monday.end_hour, 18);
    EXPECT_EQ(monday.flag, 7) << "the flag byte is not the record's";
    EXPECT_EQ(g_vca_work.schedule[VCA_HOLIDAY_ROW][0].start_hour, 10);
    EXPECT_EQ(g_vca_work.linkage.flags, 1u);
    EXPECT_EQ(g_vca_work.trigger.word[0], 1u);
    EXPECT_EQ(g_vca_work.ptz.arrays[0][15], 3);
    EXPECT_EQ(g_vca_work.ptz.arrays[0][16], 0) << "cameras above 16 are not copied";

    g_vca_work.schedule[6][7] = VcaTimeSegment{20, 30, 23, 45, 9};
    g_vca_work.schedule[VCA_HOLIDAY_ROW][0].end_hour = 13;
    g_vca_work.ptz.arrays[5][0] = 4;
    gui_ruleset_store_type();
    const VcaArming& a = g_vca_crossline_cfg.arming;
    EXPECT_EQ(a.schedule[6][7].start_minute, 30);
    EXPECT_EQ(a.schedule[6][7].end_minute, 45);
    EXPECT_EQ(a.holidays[0].end_hour, 13);
    EXPECT_EQ(a.ptz[5][0], 4);
    EXPECT_EQ(a.ptz[0][16], 9) << "the record keeps what the menus do not edit";
}

TEST_F(VcaStorageTest, PirHolidaysLiveInTheSecondRecord) {
    g_vca_detect_type = 16;
    EXPECT_EQ(gui_ruleset_fetch_cfg(0, 1), 0);
    gui_ruleset_load_type(15, 0);
    EXPECT_EQ(g_vca_work.schedule[VCA_HOLIDAY_ROW][0].start_hour, 6);
    g_vca_work.schedule[VCA_HOLIDAY_ROW][1] = VcaTimeSegment{1, 2, 3, 4, 0};
    gui_ruleset_store_type();
    EXPECT_EQ(g_vca_pir_ext_cfg.holidays[1].end_minute, 4);
    EXPECT_EQ(g_vca_pir_cfg.arming.holidays[1].end_minute, 0);
}

TEST_F(VcaStorageTest, SlidersMoveTheCurrentRulesFields) {
    g_vca_detect_type = 4;
    gui_ruleset_fetch_cfg(0, 1);
    const VcaParamSlider* sliders = nullptr;
    ASSERT_EQ(gui_ruleset_param_sliders(4, &sliders), 3);
    EXPECT_EQ(sliders[0].field, VCA_FIELD_TIME);
    EXPECT_EQ(gui_ruleset_param_get(sliders[0]), 30);
    EXPECT_EQ(gui_ruleset_param_get(sliders[1]), 60);
    EXPECT_EQ(gui_ruleset_param_get(sliders[2]), 40);
    const struct {
        int trackbar, value, stored;
    } cases[] = {{19265, 600, 600}, {19265, 70000, 70000 & 0xFFFF}, {19268, 300, 300 & 0xFF}, {19271, 90, 90}};
    for (const auto& c : cases) {
        const VcaParamSlider* s = gui_ruleset_param_slider(c.trackbar);
        ASSERT_NE(s, nullptr);
        gui_ruleset_param_set(*s, c.value);
        EXPECT_EQ(gui_ruleset_param_get(*s), c.stored) << c.trackbar;
    }
    g_vca_rule_index = 8;
    gui_ruleset_param_set(sliders[2], 11);
    g_vca_rule_index = 0;
    EXPECT_EQ(gui_ruleset_param_get(sliders[2]), 90) << "no rule beyond the eighth";
    EXPECT_EQ(gui_ruleset_param_slider(19282), nullptr) << "audio sliders are read at apply";
    ASSERT_EQ(gui_ruleset_param_sliders(3, &sliders), 1);
    EXPECT_EQ(sliders[0].enableWord, 1);
    EXPECT_EQ(gui_ruleset_param_sliders(13, &sliders), 0);
}

}  // namespace
