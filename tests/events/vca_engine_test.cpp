// The rule engine: exact per-mille round trips at both screens, hit tests,
// and lines and regions drawn with the pointer through the back end's check.
#include <gtest/gtest.h>

#include <cstring>

#include "app/events/vca_rules.h"
#include "support/backend_fixture.h"

namespace {

// The engine under test keeps its rules, draw mode and picture rectangle in globals, so each test
// starts by wiping them. The picture sits away from the origin, at (100, 50), so that pointer
// positions differ from stored ones: a point drawn at (120, 60) must be stored as (20, 10).
class VcaEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_vca_lines, 0, sizeof g_vca_lines);
        std::memset(g_vca_line_rems, 0, sizeof g_vca_line_rems);
        std::memset(g_vca_regions, 0, sizeof g_vca_regions);
        std::memset(g_vca_region_rems, 0, sizeof g_vca_region_rems);
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        g_vca_rule_index = 0;
        g_vca_draw_mode = 0;
        g_vca_draw_toggle = 0;
        g_vca_picture_rect = Rect{100, 50, 100 + 232, 50 + 192};
    }
};

// Picture sizes of both screens (232 x 192 scaled) and an odd one.
const Rect kPictures[] = {{8, 4, 8 + 348, 4 + 288}, {0, 0, 232, 192}, {16, 2, 16 + 719, 2 + 577}};

// A pixel alone cannot hold a per-mille value: at width 232, 501 becomes pixel 116, and 116 * 1000
// / 232 gives 500. Exact round trips therefore need more than the stored pixel, and three passes
// let any drift add up.
TEST_F(VcaEngineTest, PerMilleValuesSurviveEveryRoundTrip) {
    for (const Rect& pic : kPictures) {
        for (int type : {3, 7}) {
            g_vca_detect_type = type;
            for (uint16_t v = 0; v <= 1000; ++v) {
                int i = v % VCA_RULES;
                g_vca_lines[i].a = VcaPoint{v, static_cast<uint16_t>(1000 - v)};
                // The counts stay zero here, so conversion has to cover a region's tenth point
                // whatever its count says.
                g_vca_regions[i].points[9] = VcaPoint{static_cast<uint16_t>(1000 - v), v};
                for (int pass = 0; pass < 3; ++pass) {
                    gui_ruleset_to_screen(pic.left, pic.top, pic.right, pic.bottom);
                    gui_ruleset_to_permille(pic.left, pic.top, pic.right, pic.bottom);
                }
                const VcaPoint& p = type == 3 ? g_vca_lines[i].a : g_vca_regions[i].points[9];
                // Line and region get mirrored coordinates, but in both x and y add up to 1000, so
                // one check of y serves for both.
                uint16_t x = type == 3 ? v : static_cast<uint16_t>(1000 - v);
                ASSERT_EQ(p.x, x) << "width " << pic.right - pic.left << " type " << type;
                ASSERT_EQ(p.y, 1000 - x) << "height " << pic.bottom - pic.top << " type " << type;
            }
        }
    }
}

// A point set by the pointer comes back as truncate(p * 1000 / s), and stays
// there on every later save.
TEST_F(VcaEngineTest, APointerPointSettlesAfterTheFirstSave) {
    g_vca_detect_type = 3;
    g_vca_draw_mode = 1;
    g_vca_picture_rect = Rect{0, 0, 719, 577};
    gui_ruleset_add_point(333, 101);
    gui_ruleset_to_permille(0, 0, 719, 577);
    // 333 * 1000 / 719 truncates to 463. Converting back by plain truncation would give pixel 332
    // and then 461, which is the creep the loop below rules out.
    EXPECT_EQ(g_vca_lines[0].a.x, 333 * 1000 / 719);
    EXPECT_EQ(g_vca_lines[0].a.y, 101 * 1000 / 577);
    VcaPoint saved = g_vca_lines[0].a;
    for (int pass = 0; pass < 3; ++pass) {
        gui_ruleset_to_screen(0, 0, 719, 577);
        gui_ruleset_to_permille(0, 0, 719, 577);
        EXPECT_EQ(g_vca_lines[0].a.x, saved.x);
        EXPECT_EQ(g_vca_lines[0].a.y, saved.y);
    }
}

TEST_F(VcaEngineTest, EmptyPicturesAndOtherTypesAreNotConverted) {
    g_vca_lines[0].a = VcaPoint{500, 500};
    g_vca_detect_type = 3;
    // Left equals right, so the width is 0; scaling by it would collapse the stored 500 to 0.
    gui_ruleset_to_screen(10, 10, 10, 200);
    EXPECT_EQ(g_vca_lines[0].a.x, 500);
    // Were type 13 converted, 500 would turn into 116 at this width.
    g_vca_detect_type = 13;
    gui_ruleset_to_screen(0, 0, 232, 192);
    EXPECT_EQ(g_vca_lines[0].a.x, 500);
}

TEST_F(VcaEngineTest, HitTests) {
    // 232 x 192: near means closer than 5.8 pixels across and 4.8 down.
    const VcaPoint a{20, 20}, b{200, 20};
    // Positions here are already relative to the picture, unlike those given to
    // gui_ruleset_add_point. The answer is 1 near a, 2 near b, 3 along the segment between them
    // and -1 for a miss. So (25, 24) is 5 across and 4 down from a and gives 1, while (26, 20) is
    // 6 across and counts as the segment.
    const struct {
        int x, y, want;
    } segment[] = {{25, 24, 1}, {26, 20, 3}, {196, 16, 2}, {110, 20, 3}, {110, 30, -1}, {0, 0, -1}};
    for (const auto& c : segment)
        EXPECT_EQ(gui_ruleset_hit_segment(c.x, c.y, a, b), c.want) << c.x << "," << c.y;
    // A segment without length is a miss even with the pointer exactly on it.
    EXPECT_EQ(gui_ruleset_hit_segment(20, 20, a, a), -1);

    const VcaPoint quad[4] = {{20, 20}, {200, 20}, {200, 150}, {20, 150}};
    EXPECT_EQ(gui_ruleset_hit_vertex(quad, 201, 151, 4), 2);
    EXPECT_EQ(gui_ruleset_hit_vertex(quad, 110, 80, 4), -1);
    // Three vertices are no finished region, so even an exact hit on the first one is refused.
    EXPECT_EQ(gui_ruleset_hit_vertex(quad, 20, 20, 3), -1);
    EXPECT_EQ(gui_ruleset_point_in_quad(4, 110, 80, quad), 1);
    EXPECT_EQ(gui_ruleset_point_in_quad(4, 210, 80, quad), 0);
    EXPECT_EQ(gui_ruleset_point_in_quad(4, 10, 80, quad), 0);
    EXPECT_EQ(gui_ruleset_point_in_quad(3, 110, 80, quad), 0);

    // A picture without width turns positions that hit above into misses.
    g_vca_picture_rect = Rect{0, 0, 0, 192};
    EXPECT_EQ(gui_ruleset_hit_segment(110, 20, a, b), -1);
    EXPECT_EQ(gui_ruleset_point_in_quad(4, 110, 80, quad), 0);
}

TEST_F(VcaEngineTest, ALineIsCheckedOnceWhenComplete) {
    FixtureBackend backend;
    int checks = 0;
    // Counts each call and answers 0, which accepts the rule.
    backend.Override(sc_if_set_cfg, [&checks](const void*, const void*) { return ++checks, 0; });
    g_vca_detect_type = 3;
    EXPECT_EQ(gui_ruleset_add_point(120, 60), -2) << "drawing is off";
    gui_ruleset_toggle_draw();
    EXPECT_EQ(gui_ruleset_add_point(99, 60), -2) << "left of the picture";
    EXPECT_EQ(gui_ruleset_add_point(120, 60), 0);
    EXPECT_EQ(checks, 0);
    // Offsets run from 0 up to and including the full width and height, hence the stored (232,
    // 192) below.
    EXPECT_EQ(gui_ruleset_add_point(332, 242), 0) << "the picture's edges are inside";
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(gui_ruleset_add_point(200, 100), -2) << "a third point";
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(g_vca_lines[0].count, 2u);
    EXPECT_EQ(g_vca_lines[0].a.x, 20);
    EXPECT_EQ(g_vca_lines[0].a.y, 10);
    EXPECT_EQ(g_vca_lines[0].b.x, 232);
    EXPECT_EQ(g_vca_lines[0].b.y, 192);
}

TEST_F(VcaEngineTest, ARefusedRegionIsDroppedWithTheAnswer) {
    FixtureBackend backend;
    // Any point sent to the check would return 3, so the zeros for the first three show that only
    // the fourth triggers it.
    backend.Override(sc_if_set_cfg, [](const void*, const void*) { return 3; });
    g_vca_detect_type = 5;
    g_vca_rule_index = 2;
    gui_ruleset_toggle_draw();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(gui_ruleset_add_point(110 + k * 10, 60 + k * 10), 0);
    EXPECT_EQ(g_vca_regions[2].count, 3u);
    EXPECT_EQ(gui_ruleset_add_point(110, 90), 3);
    EXPECT_EQ(g_vca_regions[2].count, 0u);
    EXPECT_EQ(g_vca_regions[2].points[0].x, 0);
}

// The toggle's return value tells whether stopping threw a rule away: 1 for the line with one
// point, 0 for the complete one.
TEST_F(VcaEngineTest, StoppingDropsOnlyUnfinishedRules) {
    FixtureBackend backend;
    g_vca_detect_type = 3;
    gui_ruleset_toggle_draw();
    gui_ruleset_add_point(120, 60);
    EXPECT_EQ(gui_ruleset_toggle_draw(), 1);
    EXPECT_EQ(g_vca_lines[0].count, 0u);
    EXPECT_EQ(g_vca_draw_mode, 0);

    gui_ruleset_toggle_draw();
    gui_ruleset_add_point(120, 60);
    gui_ruleset_add_point(150, 60);
    EXPECT_EQ(gui_ruleset_toggle_draw(), 0);
    EXPECT_EQ(g_vca_lines[0].count, 2u);
    // Clearing, unlike stopping, removes a finished rule too.
    gui_ruleset_clear_current();
    EXPECT_EQ(g_vca_lines[0].count, 0u);
}

TEST_F(VcaEngineTest, RuleCountsComeFromTheirWords) {
    // Each word holds 100 plus its index, so a count names its source: 104 for type 1 means word
    // 4. Types 5 and 15 share word 3.
    for (int w = 0; w < 32; ++w) g_smd_event_ability.word[w] = 100 + w;
    const struct {
        int type, count;
    } cases[] = {{1, 104}, {2, 127}, {3, 110}, {4, 115}, {5, 103}, {7, 106}, {13, 108}, {15, 103}, {16, 0}, {0, 0}, {17, 0}};
    for (const auto& c : cases) EXPECT_EQ(gui_ruleset_rule_count(c.type), c.count) << c.type;
    gui_ruleset_select_type(2);
    EXPECT_EQ(g_vca_draw_mode, 1);
    // Selected after type 2 on purpose: the draw mode must be switched back off, not merely left
    // at its initial 0.
    gui_ruleset_select_type(3);
    EXPECT_EQ(g_vca_draw_mode, 0);
}

}  // namespace
