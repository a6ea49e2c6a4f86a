// Drawing and geometry helpers: lines and shapes on a memory canvas, the
// normalised geometry of the rule editors, alignment and scaling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/draw_helpers.h"
#include "dc.h"
#include "app_support/frame_gui_support.h"
#include "memdc.h"
#include "window_frame.h"

namespace {

// Draws lines and shapes on small in-memory canvases and compares them as rows of text, where '#'
// is a pixel of this ink and '.' is anything else. The colour, alignment and scaling checks need
// the GUI that the fixture brings up, while the geometry tests at the end are plain arithmetic and
// run without it. Canvases are made afresh for the drawings that must not mix, and the test that
// asks for one also deletes it.
constexpr uint32_t kInk = 0x00ff00;
using Picture = std::vector<std::string>;

class DrawHelpersTest : public FrameGuiSuite {
protected:
    // The masks put red, green and blue in the low 24 bits, so the ink is pure green. Pen and
    // brush both get it, so outlines and filled areas read back alike. The caller frees the canvas
    // with DeleteMemDC.
    static HDC Canvas(int w, int h) {
        HDC mem = CreateMemDC(w, h, 32, 0, 0xff0000, 0xff00, 0xff, 0);
        SetPenColor(mem, kInk);
        SetBrushColor(mem, kInk);
        return mem;
    }
    static Picture Read(HDC dc, int w, int h) {
        Picture out;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += mg_GetPixel(dc, x, y) == kInk ? '#' : '.';
            out.push_back(row);
        }
        return out;
    }
};

// The line runs along y = 2 and is widened towards the reference point: with (5, 10) below it rows
// 2 and 3 are filled, with (5, 0) above it the extra pixels fall in row 1 and row 3 stays blank.
TEST_F(DrawHelpersTest, WideLineTakesTheReferencePointsSide) {
    HDC below = Canvas(10, 5);
    EXPECT_EQ(gui_draw_wide_line(below, 1, 2, 8, 2, 5, 10), 0);
    EXPECT_EQ(Read(below, 10, 5), (Picture{"..........", "..........", ".########.", ".########.", ".........."}));
    DeleteMemDC(below);
    HDC above = Canvas(10, 5);
    gui_draw_wide_line(above, 1, 2, 8, 2, 5, 0);
    const Picture upper = Read(above, 10, 5);
    EXPECT_NE(upper[1], "..........");
    EXPECT_EQ(upper[2], ".########.");
    EXPECT_EQ(upper[3], "..........");
    DeleteMemDC(above);
}

TEST_F(DrawHelpersTest, PolylinesAndShapes) {
    // Points lie flat as x, y pairs: (1,1), (8,1), (1,6). Counts passed with them are points, not
    // array elements.
    const uint16_t triangle[] = {1, 1, 8, 1, 1, 6};
    const int xs[] = {0};
    const int ys[] = {0};
    HDC dc = Canvas(10, 8);
    EXPECT_EQ(gui_draw_polyline_xy(dc, xs, ys, 1), -1);
    EXPECT_EQ(gui_draw_polyline_pts(1, triangle, dc), -1);
    EXPECT_EQ(gui_draw_shape_points(triangle, 1, dc, 0, 1), -1);
    // The three refused calls must also leave the canvas untouched, or the drawings below would
    // start on a marked one.
    EXPECT_EQ(Read(dc, 10, 8), Picture(8, ".........."));

    // Open: two sides; closed: the third side back to point 0 as well.
    EXPECT_EQ(gui_draw_shape_points(triangle, 3, dc, 0, 0), 0);
    // Open and closed are drawn on the same canvas, which works because closing only adds a side.
    // Pixel (1, 3) lies on that side, from (1,6) back to (1,1); the slanted side passes row 3 near
    // x = 5, well away from it.
    const Picture open = Read(dc, 10, 8);
    EXPECT_EQ(gui_draw_shape_points(triangle, 3, dc, 0, 1), 0);
    const Picture closed = Read(dc, 10, 8);
    EXPECT_EQ(open[1], ".########.");
    EXPECT_EQ(open[3][1], '.');  // the left side is not drawn yet
    EXPECT_EQ(closed[3][1], '#');
    DeleteMemDC(dc);

    // Other modes: two points make a four-pixel line, others a dot.
    HDC wide = Canvas(12, 8);
    const uint16_t line[] = {1, 1, 10, 1};
    EXPECT_EQ(gui_draw_shape_points(line, 2, wide, 1, 0), 0);
    const Picture thick = Read(wide, 12, 8);
    for (int y : {1, 2, 3, 4}) EXPECT_EQ(thick[y], ".##########.") << y;
    EXPECT_EQ(thick[5], "............");
    DeleteMemDC(wide);
    HDC dot = Canvas(12, 12);
    const uint16_t point[] = {6, 6};
    EXPECT_EQ(gui_draw_shape_points(point, 1, dot, 1, 0), 0);
    // The dot comes in a colour of its own, not the canvas ink, so it is probed by pixel instead
    // of through Read.
    EXPECT_EQ(mg_GetPixel(dot, 6, 6), gui_screen_pixel(217, 13, 176));
    EXPECT_NE(mg_GetPixel(dot, 0, 0), gui_screen_pixel(217, 13, 176));
    DeleteMemDC(dot);
}

TEST_F(DrawHelpersTest, ScheduleColoursByRecordType) {
    // Types 1 to 4 and 9 have their own colours; 0, 5 and -1 stand for the rest, which share one
    // default.
    struct Case {
        int type;
        uint8_t r, g, b;
    } cases[] = {{1, 59, 205, 118}, {2, 184, 63, 66}, {3, 248, 204, 0}, {4, 185, 226, 254},
                 {9, 197, 241, 45}, {0, 99, 125, 236}, {5, 99, 125, 236}, {-1, 99, 125, 236}};
    for (const Case& c : cases)
        EXPECT_EQ(gui_schedule_type_color(c.type), gui_screen_pixel(c.r, c.g, c.b)) << c.type;
}

TEST_F(DrawHelpersTest, AlignmentAndScalingOnTheMainOutput) {
    int x = 13, y = 7, w = 101, h = 51;
    gui_rect_align_8x2(Owner(), &x, &y, &w, &h, 0);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 50);
    // Negative positions end at 0, not at the -8 and -4 that rounding down would give. Null width
    // and height are accepted and skipped.
    x = -5, y = -3;
    gui_rect_align_8x2(Owner(), &x, &y, nullptr, nullptr, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Here the first two values drop to a multiple of 8 and the last two to a multiple of 2: 15
    // becomes 8 and 7 becomes 6.
    uint16_t a = 15, b = 8, c = 7, d = 6;
    gui_coords_align_8x2(&a, &b, &c, &d);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(d, 6);
    // Screen and UI resolution are the same size on the main output.
    int sx = 1919, sy = 1079, sw = 640, sh = 360;
    gui_scale_to_output(&sx, &sy, &sw, &sh);
    EXPECT_EQ(sx, 1919);
    EXPECT_EQ(sy, 1079);
    EXPECT_EQ(gui_scale_from_output(&sx, nullptr, nullptr, &sh), 360);
    EXPECT_EQ(gui_points_to_float(nullptr, 0), -1);
}

TEST(DrawGeometryTest, NearnessBoxesAndLabels) {
    // A gap of 0.02 on one axis still counts as near and 0.03 does not, whichever axis it is on.
    EXPECT_EQ(gui_point_near(0.5f, 0.5f, 0.52f, 0.5f), 1);
    EXPECT_EQ(gui_point_near(0.5f, 0.5f, 0.53f, 0.5f), 0);
    EXPECT_EQ(gui_point_near(0.5f, 0.5f, 0.5f, 0.53f), 0);
    EXPECT_FLOAT_EQ(gui_point_distance(0.0f, 0.0f, 0.3f, 0.4f), 0.5f);
    EXPECT_EQ(gui_point_in_box(0.8f, 0.8f, 0.2f, 0.2f, 0.2f, 0.5f), 1);  // corners in either order, edge in
    EXPECT_EQ(gui_point_in_box(0.2f, 0.2f, 0.8f, 0.8f, 0.81f, 0.5f), 0);

    // Near the right edge the box moves left by its whole width, 0.95 - 0.08 = 0.87, and y then
    // stays even when it is near the bottom. Near the bottom alone it moves up by 0.04, less than
    // its height of 0.06.
    struct Label {
        float x, y, bx, by;
    } labels[] = {{0.95f, 0.95f, 0.87f, 0.95f}, {0.5f, 0.95f, 0.5f, 0.91f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (const Label& l : labels) {
        FloatBox box{};
        gui_label_rect_norm(l.x, l.y, &box);
        EXPECT_FLOAT_EQ(box.x, l.bx) << l.x << "," << l.y;
        EXPECT_FLOAT_EQ(box.y, l.by) << l.x << "," << l.y;
        EXPECT_FLOAT_EQ(box.w, 0.08f);
        EXPECT_FLOAT_EQ(box.h, 0.06f);
    }

    Rect r{1, 1, 1, 1};
    EXPECT_EQ(gui_rect_around_point(3, &r, 5, 4, 100, 50), &r);
    EXPECT_EQ(r.left, 93);  // 3 * 5 / 2 = 7
    EXPECT_EQ(r.right, 107);
    EXPECT_EQ(r.top, 46);
    EXPECT_EQ(r.bottom, 54);
    for (int bad : {0, -1}) {
        // Filled with ones, so a rectangle the call left alone would give a sum of 2 instead of 0.
        r = Rect{1, 1, 1, 1};
        gui_rect_around_point(bad, &r, 5, 4, 100, 50);
        EXPECT_EQ(r.right - r.left + r.bottom - r.top + r.left + r.top, 0) << bad;
        r = Rect{1, 1, 1, 1};
        gui_rect_around_point(3, &r, 5, bad, 100, 50);
        EXPECT_EQ(r.left + r.right, 0) << bad;
    }
}

TEST(DrawGeometryTest, SegmentIntersections) {
    // Touching counts as meeting, at an end point or along a shared stretch. In the last case the
    // lines would meet at (0.5, 0.5), but the first segment stops at 0.4.
    struct Case {
        const char* what;
        FloatPoint a, b, c, d;
        int expected;
    } cases[] = {
        {"crossing", {0, 0}, {1, 1}, {0, 1}, {1, 0}, 1},
        {"sharing an end point", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, 1},
        {"one end on the other segment", {0, 0}, {1, 0}, {0.5f, 0}, {0.5f, 1}, 1},
        {"parallel apart", {0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, 0},
        {"collinear overlapping", {0, 0}, {0.6f, 0}, {0.4f, 0}, {1, 0}, 1},
        {"collinear apart", {0, 0}, {0.3f, 0}, {0.5f, 0}, {1, 0}, 0},
        {"would cross if longer", {0, 0}, {0.4f, 0.4f}, {0, 1}, {1, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gui_segments_intersect(c.a, c.b, c.c, c.d), c.expected) << c.what;
}

}  // namespace
