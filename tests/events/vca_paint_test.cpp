// The rules painted over the picture: the crossing line's arrows on the
// side its direction gives, the "B" label where the direction-1 arrow
// points, regions by their vertex count, the edges pulled a pixel inside,
// and nothing over an empty picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/events/vca_paint.h"
#include "app_support/frame_gui_support.h"
#include "app/events/vca_storage.h"
#include "gal.h"
#include "memdc.h"
#include "outputs.h"
#include "window.h"

namespace {

constexpr int kCanvasW = 400, kCanvasH = 340;
const Rect kPicture{16, 20, 16 + 348, 20 + 288};
enum { kInk = 9, kLabel = 12 };

class VcaPaintTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        Clear();
    }
    void TearDown() override {
        Release();
        FrameGuiSuite::TearDown();
    }
    void Clear() {
        Release();
        std::memset(g_vca_lines, 0, sizeof g_vca_lines);
        std::memset(g_vca_regions, 0, sizeof g_vca_regions);
        std::memset(&g_vca_crossline_cfg, 0, sizeof g_vca_crossline_cfg);
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        g_vca_rule_index = 2;
        g_vca_picture_rect = kPicture;
        dc_ = CreateCompatibleDCEx(HDC_SCREEN, kCanvasW, kCanvasH);
        ASSERT_NE(dc_, HDC_SCREEN);
    }
    void Release() {
        if (dc_ != HDC_SCREEN) DeleteMemDC(dc_);
        dc_ = HDC_SCREEN;
    }

    void Paint() { gui_ruleset_paint_on(g_MainOutput, HWND_INVALID, dc_); }
    // Pixels of palette entry within the rectangle.
    int Count(int entry, Rect r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += mg_GetPixel(dc_, x, y) == SysPixelIndex[entry];
        return n;
    }
    void Line(VcaPoint a, VcaPoint b, uint32_t direction) {
        g_vca_detect_type = 3;
        g_vca_lines[2] = VcaLineRule{2, a, b};
        g_vca_crossline_cfg.lines[2].direction = direction;
    }
    HDC dc_ = HDC_SCREEN;
};

// Rectangles of the picture beside the point (x, y) of the picture:
// between 10 and 34 pixels off it on one side.
enum Side { kUp, kDown, kLeft, kRight };
Rect Beside(int x, int y, Side side) {
    x += kPicture.left, y += kPicture.top;
    switch (side) {
    case kUp: return Rect{x - 6, y - 34, x + 6, y - 10};
    case kDown: return Rect{x - 6, y + 10, x + 6, y + 34};
    case kLeft: return Rect{x - 34, y - 6, x - 10, y + 6};
    default: return Rect{x + 10, y - 6, x + 34, y + 6};
    }
}
Side Opposite(Side s) { return s == kUp ? kDown : s == kDown ? kUp : s == kLeft ? kRight : kLeft; }

TEST_F(VcaPaintTest, CrossingArrowsTakeTheSideTheirDirectionGives) {
    const struct {
        const char* what;
        VcaPoint a, b;
        int mode;  // ability word 14
        uint32_t direction;
        Side arrow;  // the one arrow drawn
    } cases[] = {
        {"flat, right arrow up", {50, 140}, {250, 140}, 0, 1, kUp},
        {"flat, left arrow down", {50, 140}, {250, 140}, 0, 2, kDown},
        {"flat drawn backwards, same in mode 0", {250, 140}, {50, 140}, 0, 1, kUp},
        {"upright, right arrow right", {150, 40}, {150, 240}, 0, 1, kRight},
        {"upright, left arrow left", {150, 40}, {150, 240}, 0, 2, kLeft},
        // Drawing order: walking from A to B, direction 1 is the right-hand side.
        {"mode 1, eastwards", {50, 140}, {250, 140}, 1, 1, kDown},
        {"mode 1, westwards", {250, 140}, {50, 140}, 1, 1, kUp},
        {"mode 1, westwards, direction 2", {250, 140}, {50, 140}, 1, 2, kDown},
        {"mode 1, southwards", {150, 40}, {150, 240}, 1, 1, kLeft},
        {"mode 1, northwards", {150, 240}, {150, 40}, 1, 1, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        g_smd_event_ability.word[14] = c.mode;
        Line(c.a, c.b, c.direction);
        Paint();
        const int mx = (c.a.x + c.b.x) / 2, my = (c.a.y + c.b.y) / 2;
        EXPECT_GT(Count(kInk, Beside(mx, my, c.arrow)), 8);
        EXPECT_EQ(Count(kInk, Beside(mx, my, Opposite(c.arrow))), 0);
        // The "B" label stands past the tip the direction-1 arrow points at.
        if (c.direction == 1) {
            Rect past = Beside(mx, my, c.arrow);
            Rect other = Beside(mx, my, Opposite(c.arrow));
            auto grow = [](Rect r, Side s) {
                if (s == kUp) r.top -= 30, r.bottom -= 18;
                if (s == kDown) r.top += 18, r.bottom += 30;
                if (s == kLeft) r.left -= 30, r.right -= 18;
                if (s == kRight) r.left += 18, r.right += 30;
                r.left -= 10, r.right += 30, r.top -= 10, r.bottom += 30;
                return r;
            };
            EXPECT_GT(Count(kLabel, grow(past, c.arrow)), 0);
            EXPECT_GT(Count(kLabel, grow(other, Opposite(c.arrow))), 0) << "the \"A\" label";
        }
        Release();
    }
}

TEST_F(VcaPaintTest, BothDirectionsDrawBothArrowsAndAnUnknownOneNone) {
    for (uint32_t direction : {0u, 7u}) {
        Clear();
        Line({50, 140}, {250, 140}, direction);
        Paint();
        const bool drawn = direction == 0;
        EXPECT_EQ(Count(kInk, Beside(150, 140, kUp)) > 0, drawn) << direction;
        EXPECT_EQ(Count(kInk, Beside(150, 140, kDown)) > 0, drawn) << direction;
        EXPECT_GT(Count(kLabel, kPicture), 0) << "labels whatever the direction";
        Release();
    }
}

TEST_F(VcaPaintTest, RulesAreDrawnByTheirPointCount) {
    const Rect all{0, 0, kCanvasW, kCanvasH};
    // A one-point line is a dot of radius 3; nothing else, no label.
    g_vca_detect_type = 3;
    g_vca_lines[2] = VcaLineRule{1, {100, 100}, {0, 0}};
    Paint();
    EXPECT_EQ(Count(kInk, all), Count(kInk, Rect{kPicture.left + 97, kPicture.top + 97, kPicture.left + 104,
                                                 kPicture.top + 104}));
    EXPECT_GT(Count(kInk, all), 20);
    EXPECT_EQ(Count(kLabel, all), 0);
    Release();

    // Three vertices: an open polyline without a label.
    Clear();
    g_vca_detect_type = 8;
    g_vca_regions[2].count = 3;
    g_vca_regions[2].points[0] = {40, 40}, g_vca_regions[2].points[1] = {200, 40};
    g_vca_regions[2].points[2] = {200, 200};
    Paint();
    EXPECT_GT(Count(kInk, Rect{kPicture.left + 100, kPicture.top + 39, kPicture.left + 110, kPicture.top + 42}), 0);
    EXPECT_EQ(Count(kInk, Rect{kPicture.left + 100, kPicture.top + 99, kPicture.left + 110, kPicture.top + 112}), 0)
        << "not closed";
    EXPECT_EQ(Count(kLabel, all), 0);
    Release();

    // Four: closed, numbered, a vertex on the right and bottom edges drawn a pixel inside.
    Clear();
    g_vca_detect_type = 12;
    const int w = kPicture.right - kPicture.left, h = kPicture.bottom - kPicture.top;
    g_vca_regions[2].count = 4;
    g_vca_regions[2].points[0] = {40, 40};
    g_vca_regions[2].points[1] = {static_cast<uint16_t>(w), 40};
    g_vca_regions[2].points[2] = {static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    g_vca_regions[2].points[3] = {40, static_cast<uint16_t>(h)};
    Paint();
    EXPECT_GT(Count(kInk, Rect{kPicture.right - 1, kPicture.top + 100, kPicture.right, kPicture.top + 110}), 9);
    EXPECT_GT(Count(kInk, Rect{kPicture.left + 100, kPicture.bottom - 1, kPicture.left + 110, kPicture.bottom}), 9);
    EXPECT_GT(Count(kInk, Rect{kPicture.left + 39, kPicture.top + 100, kPicture.left + 42, kPicture.top + 110}), 9)
        << "closed back to the first vertex";
    EXPECT_GT(Count(kLabel, all), 0);
    EXPECT_EQ(Count(kInk, Rect{kPicture.right, 0, kCanvasW, kCanvasH}), 0) << "clipped to the picture";
}

TEST_F(VcaPaintTest, AnEmptyPictureOrATypeWithoutRulesDrawsNothing) {
    const Rect all{0, 0, kCanvasW, kCanvasH};
    for (int type : {3, 13}) {
        Clear();
        Line({50, 140}, {250, 140}, 0);
        g_vca_detect_type = type;
        if (type == 3) g_vca_picture_rect = Rect{};
        Paint();
        EXPECT_EQ(Count(kInk, all) + Count(kLabel, all), 0) << type;
        Release();
    }
}

}  // namespace

namespace {

// Plate scenes: lines in yellow, complete lane regions in green; nothing
// when the ability hides them or the scene has no lanes.
TEST_F(VcaPaintTest, PlateScenesDrawTheirLinesAndCompleteLaneRegions) {
    enum { kYellow = 14, kGreen = 10 };
    const Rect all{0, 0, kCanvasW, kCanvasH};
    for (int hidden : {0, 1}) {
        Clear();
        std::memset(g_vca_plate_scenes, 0, sizeof g_vca_plate_scenes);
        g_vca_detect_type = 2;
        g_vca_plate_scene = 0;
        g_smd_event_ability.word[3] = 1, g_smd_event_ability.word[4] = 4, g_smd_event_ability.word[7] = 4;
        g_smd_event_ability.word[1] = hidden;
        gui_ruleset_plate_default_lanes(2);
        g_vca_plate_scenes[0].lane[1].count = 3;  // not drawn
        Paint();
        EXPECT_EQ(Count(kYellow, all) > 0, !hidden);
        const int lane1 = Count(kGreen, Rect{kPicture.left + 90, 0, kPicture.left + 170, kCanvasH});
        const int lane2 = Count(kGreen, Rect{kPicture.left + 180, 0, kPicture.left + 255, kCanvasH});
        EXPECT_EQ(lane1 > 0, !hidden);
        EXPECT_EQ(lane2, 0);
        Release();
    }
}

// A label of a line stands beside it: no label pixel on the line's own
// pixels (a line through its text strikes it out), and the label near the
// point it names. Plate lines at their middles, a crossing rule's number at
// its first point, whichever way the line runs.
TEST_F(VcaPaintTest, LineLabelsStandBesideTheirLines) {
    // The label's pixels within two of the segment from a to b (picture
    // offsets), and within 60 of the point (x, y).
    auto onLine = [this](VcaPoint a, VcaPoint b) {
        int n = 0;
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int i = 0; i <= steps; ++i) {
            const int x = kPicture.left + a.x + (b.x - a.x) * i / std::max(steps, 1);
            const int y = kPicture.top + a.y + (b.y - a.y) * i / std::max(steps, 1);
            n += Count(kLabel, Rect{x - 2, y - 2, x + 3, y + 3});
        }
        return n;
    };
    auto near = [this](int x, int y) {
        return Count(kLabel, Rect{kPicture.left + x - 60, kPicture.top + y - 60, kPicture.left + x + 60,
                                  kPicture.top + y + 60});
    };

    Clear();
    std::memset(g_vca_plate_scenes, 0, sizeof g_vca_plate_scenes);
    g_vca_detect_type = 2;
    g_vca_plate_scene = 0;
    g_smd_event_ability.word[3] = 1, g_smd_event_ability.word[4] = 4, g_smd_event_ability.word[7] = 4;
    gui_ruleset_plate_default_lanes(2);
    Paint();
    const VcaPlateScene& scene = g_vca_plate_scenes[0];
    EXPECT_EQ(onLine(scene.main_a, scene.main_b), 0) << "the main line's label";
    EXPECT_GT(near((scene.main_a.x + scene.main_b.x) / 2, (scene.main_a.y + scene.main_b.y) / 2), 0);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(onLine(scene.lane[j].a, scene.lane[j].b), 0) << "lane " << j + 1;
        EXPECT_GT(near((scene.lane[j].a.x + scene.lane[j].b.x) / 2, (scene.lane[j].a.y + scene.lane[j].b.y) / 2), 0);
    }
    Release();

    const struct {
        VcaPoint a, b;
    } kLines[] = {{{60, 150}, {290, 150}}, {{170, 40}, {170, 250}}, {{60, 240}, {290, 60}}, {{60, 60}, {290, 240}}};
    for (const auto& c : kLines) {
        SCOPED_TRACE(std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " to " + std::to_string(c.b.x) + "," +
                     std::to_string(c.b.y));
        Clear();
        Line(c.a, c.b, 3);  // no arrows: the line and its number alone
        Paint();
        EXPECT_EQ(onLine(c.a, c.b), 0);
        EXPECT_GT(near(c.a.x, c.a.y), 0);
    }
}

}  // namespace
