// The plate scenes of the rule engine: the default lane layout within the
// ability's lane counts, hit tests of lines and lane regions, and drags that
// keep the shapes inside the picture.
#include <gtest/gtest.h>

#include <cstring>

#include "app/events/vca_rules.h"

namespace {

class VcaPlateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_vca_plate_scenes, 0, sizeof g_vca_plate_scenes);
        std::memset(g_vca_plate_rems, 0, sizeof g_vca_plate_rems);
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        g_smd_event_ability.word[3] = 1, g_smd_event_ability.word[4] = 6, g_smd_event_ability.word[7] = 4;
        g_vca_picture_rect = Rect{100, 50, 900, 450};  // 800 x 400
        g_vca_plate_scene = 1;
        g_vca_detect_type = 2;
        g_vca_dragging = 0;
    }
    static VcaPlateScene& Scene() { return g_vca_plate_scenes[1]; }
    static bool Same(VcaPoint p, int x, int y) { return p.x == x && p.y == y; }
};

TEST_F(VcaPlateTest, DefaultLanesStayWithinTheAbilitysCounts) {
    for (uint8_t n : {0, 7}) {
        Scene().lanes = 3;
        gui_ruleset_plate_default_lanes(n);
        EXPECT_EQ(Scene().lanes, 3) << int(n);
    }
    // Six lanes: eight divisions, four lane blocks.
    gui_ruleset_plate_default_lanes(6);
    EXPECT_EQ(Scene().lanes, 6);
    EXPECT_TRUE(Same(Scene().main_a, 100, 300));
    EXPECT_TRUE(Same(Scene().main_b, 100, 100));
    for (int j = 0; j < VCA_PLATE_LANES; ++j) {
        const VcaPlateLane& lane = Scene().lane[j];
        EXPECT_TRUE(Same(lane.a, (j + 2) * 100, 300)) << j;
        EXPECT_EQ(lane.count, 4u);
        const VcaPoint prevB = j ? Scene().lane[j - 1].b : Scene().main_b;
        const VcaPoint prevA = j ? Scene().lane[j - 1].a : Scene().main_a;
        EXPECT_TRUE(Same(lane.vertices[0], prevB.x, prevB.y));
        EXPECT_TRUE(Same(lane.vertices[1], lane.b.x, lane.b.y));
        EXPECT_TRUE(Same(lane.vertices[2], lane.a.x, lane.a.y));
        EXPECT_TRUE(Same(lane.vertices[3], prevA.x, prevA.y));
    }
    EXPECT_EQ(g_vca_plate_scenes[0].lanes, 0) << "other scenes untouched";
}

TEST_F(VcaPlateTest, LinesAndLaneRegionsAreHitInOrder) {
    gui_ruleset_plate_default_lanes(2);  // lines at x 200 (main), 400, 600
    const struct {
        int x, y;
        int line, linePart;
        int lane, regionPart;
    } cases[] = {
        {200, 300, 0, 1, 0, 4},   // main line's A, lane 1's fourth vertex
        {200, 200, 0, 3, 0, 5},   // on the main line, lane 1's edge
        {400, 100, 1, 2, 0, 2},   // lane 1's B, lane 1's region's second vertex
        {300, 200, -1, 0, 0, 5},  // inside lane 1's region
        {500, 200, -1, 0, 1, 5},
        {700, 200, -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        uint8_t part = 0;
        EXPECT_EQ(gui_ruleset_plate_hit_line(c.x, c.y, &part), c.line);
        if (c.line >= 0) {
            EXPECT_EQ(part, c.linePart);
        }
        part = 0;
        EXPECT_EQ(gui_ruleset_plate_hit_region(c.x, c.y, &part), c.lane);
        if (c.lane >= 0) {
            EXPECT_EQ(part, c.regionPart);
        }
    }
    Scene().lanes = 0;
    uint8_t part = 0;
    EXPECT_EQ(gui_ruleset_plate_hit_line(200, 200, &part), -1) << "no lanes, no layout";
}

TEST_F(VcaPlateTest, DragsMovePointsAndWholeShapesInsideThePicture) {
    gui_ruleset_plate_default_lanes(2);
    const Rect& r = g_vca_picture_rect;
    // A whole line that would leave the picture stays; the next step counts
    // from where the pointer went.
    ASSERT_TRUE(gui_ruleset_plate_press(r.left + 200, r.top + 200));
    EXPECT_EQ(Scene().main_selected, 1u);
    EXPECT_EQ(Scene().main_part, VCA_PART_LINE);
    EXPECT_EQ(g_vca_dragging, 1);
    EXPECT_EQ(gui_ruleset_plate_drag(r.left - 60, r.top + 200), -1);
    EXPECT_TRUE(Same(Scene().main_a, 200, 300));
    EXPECT_EQ(gui_ruleset_plate_drag(r.left - 50, r.top + 210), 1);
    EXPECT_TRUE(Same(Scene().main_a, 210, 310));
    EXPECT_TRUE(Same(Scene().main_b, 210, 110));

    // A lane line's end follows the pointer, its remainder dropped.
    g_vca_plate_rems[1].lane[1].b = VcaPoint{7, 7};
    ASSERT_TRUE(gui_ruleset_plate_press(r.left + 601, r.top + 101));
    EXPECT_EQ(Scene().main_selected, 0u) << "a new press clears the selection";
    EXPECT_EQ(Scene().line_part[1], 2);
    EXPECT_EQ(gui_ruleset_plate_drag(r.left + 650, r.top + 80), 1);
    EXPECT_TRUE(Same(Scene().lane[1].b, 650, 80));
    EXPECT_TRUE(Same(g_vca_plate_rems[1].lane[1].b, 0, 0));

    // A whole region moves while every vertex stays inside.
    ASSERT_TRUE(gui_ruleset_plate_press(r.left + 500, r.top + 250));
    EXPECT_EQ(Scene().region_part[1], VCA_PART_REGION);
    const VcaPoint before = Scene().lane[1].vertices[0];
    EXPECT_EQ(gui_ruleset_plate_drag(r.left + 510, r.top + 245), 1);
    EXPECT_TRUE(Same(Scene().lane[1].vertices[0], before.x + 10, before.y - 5));
    EXPECT_EQ(gui_ruleset_plate_drag(r.left + 510, r.top - 200), -1);
    EXPECT_TRUE(Same(Scene().lane[1].vertices[0], before.x + 10, before.y - 5));

    // A press on nothing selects nothing and starts no drag.
    g_vca_dragging = 0;
    ASSERT_TRUE(gui_ruleset_plate_press(r.left + 780, r.top + 390));
    EXPECT_EQ(g_vca_dragging, 0);
    Scene().lanes = 0;
    EXPECT_FALSE(gui_ruleset_plate_press(r.left + 200, r.top + 200));
}

TEST_F(VcaPlateTest, PlateScenesSurviveTheRoundTrip) {
    g_vca_plate_scenes[3].lanes = 1;
    g_vca_plate_scenes[3].main_a = VcaPoint{333, 777};
    g_vca_plate_scenes[3].lane[3].vertices[2] = VcaPoint{999, 1};
    for (int pass = 0; pass < 3; ++pass) {
        gui_ruleset_to_screen(0, 0, 719, 577);
        gui_ruleset_to_permille(0, 0, 719, 577);
    }
    EXPECT_TRUE(Same(g_vca_plate_scenes[3].main_a, 333, 777));
    EXPECT_TRUE(Same(g_vca_plate_scenes[3].lane[3].vertices[2], 999, 1));
}

}  // namespace
