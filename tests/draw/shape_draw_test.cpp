// Shapes drawn through DCs: fills equal to the shape regions, golden
// outlines, clipping and mapping, degenerate shapes, and a screenshot of
// every shape in a window pinned by golden pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "dc.h"
#include "dc_copy.h"
#include "gal.h"
#include "gui.h"
#include "memdc.h"
#include "shapes.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "support/gui_config_tree.h"
#include "support/gui_window_support.h"
#include "support/region_picture.h"

namespace {

// Full green under the masks used by Canvas. Pen and brush share it, so outlines and fills read
// back alike.
constexpr uint32_t kInk = 0x00ff00;

// Makes a 32-bit memory DC whose pixel values are plain 0xRRGGBB numbers, so tests can compare
// them with constants. The caller must release it with DeleteMemDC.
HDC Canvas(int w, int h) {
    HDC mem = CreateMemDC(w, h, 32, 0, 0xff0000, 0xff00, 0xff, 0);
    SetPenColor(mem, kInk);
    SetBrushColor(mem, kInk);
    return mem;
}

// Turns a block of pixels into one string per row, top row first. Anything other than kInk becomes
// a dot, so a shape drawn in another colour would not show.
Picture Read(HDC dc, int x0, int y0, int w, int h) {
    Picture out;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += mg_GetPixel(dc, x, y) == kInk ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

class ShapeDrawTest : public GuiSuiteTest {};

// Sends the same geometry down two paths, a fill on a DC and a region built from the generator,
// and requires the same pixels from both.
TEST_F(ShapeDrawTest, FillsCoverExactlyTheirRegions) {
    ClipRgn rgn;
    InitClipRgn(&rgn, &g_DCClipRectHeap);
    Point tri[] = {{1, 0}, {20, 13}, {0, 17}};
    Point bow[] = {{2, 2}, {20, 20}, {20, 2}, {2, 20}};
    Point star[] = {{12, 0}, {15, 22}, {0, 8}, {24, 8}, {9, 22}};
    struct Case {
        const char* name;
        void (*fill)(HDC);
        void (*region)(ClipRgn*);
    };
    // The table stores plain function pointers, which only lambdas without captures convert to.
    // Static pointers can be named inside such lambdas, while the local arrays would need
    // capturing.
    static Point* sTri = tri;
    static Point* sBow = bow;
    static Point* sStar = star;
    const Case cases[] = {
        {"circle", [](HDC d) { FillCircle(d, 12, 12, 9); }, [](ClipRgn* r) { InitCircleRegion(r, 12, 12, 9); }},
        {"ellipse wide", [](HDC d) { FillEllipse(d, 12, 12, 11, 5); }, [](ClipRgn* r) { InitEllipseRegion(r, 12, 12, 11, 5); }},
        {"ellipse tall", [](HDC d) { FillEllipse(d, 12, 12, 4, 10); }, [](ClipRgn* r) { InitEllipseRegion(r, 12, 12, 4, 10); }},
        {"triangle", [](HDC d) { FillPolygon(d, sTri, 3); }, [](ClipRgn* r) { InitPolygonRegion(r, sTri, 3); }},
        {"bow tie", [](HDC d) { FillPolygon(d, sBow, 4); }, [](ClipRgn* r) { InitPolygonRegion(r, sBow, 4); }},
        {"star", [](HDC d) { FillPolygon(d, sStar, 5); }, [](ClipRgn* r) { InitPolygonRegion(r, sStar, 5); }},
    };
    for (const Case& c : cases) {
        // A new canvas for each case keeps earlier fills out of the comparison. The region is
        // reused instead, so each Init call has to replace its previous contents.
        HDC mem = Canvas(26, 26);
        c.fill(mem);
        c.region(&rgn);
        EXPECT_EQ(Read(mem, 0, 0, 26, 26), RegionPicture(rgn, 0, 0, 26, 26)) << c.name;
        DeleteMemDC(mem);
    }
    EmptyClipRgn(&rgn);
}

TEST_F(ShapeDrawTest, GoldenOutlines) {
    HDC mem = Canvas(24, 12);
    // Radii reach the outermost pixel: centre 5 with radius 4 covers columns 1 to 9, and the
    // ellipse at 17 with radius 5 covers 12 to 22.
    Circle(mem, 5, 5, 4);
    mg_Ellipse(mem, 17, 5, 5, 3);
    EXPECT_EQ(Read(mem, 0, 0, 24, 11), (Picture{
        "........................",
        "....###.................",
        "..##...##.......###.....",
        "..#.....#.....##...##...",
        ".#.......#...#.......#..",
        ".#.......#..#.........#.",
        ".#.......#...#.......#..",
        "..#.....#.....##...##...",
        "..##...##.......###.....",
        "....###.................",
        "........................",
    }));
    DeleteMemDC(mem);
    // A quarter arc from (cx + r, cy) to (cx, cy - r).
    HDC arc = Canvas(8, 8);
    // Angles are in 64ths of a degree, so 90 * 64 is a quarter turn. With centre (1, 6) and radius
    // 5 the arc runs from (6, 6) up to (1, 1).
    CircleArc(arc, 1, 6, 5, 0, 90 * 64);
    EXPECT_EQ(Read(arc, 0, 0, 8, 8), (Picture{
        "........",
        ".###....",
        "....#...",
        ".....#..",
        "......#.",
        "......#.",
        "......#.",
        "........",
    }));
    DeleteMemDC(arc);
}

TEST_F(ShapeDrawTest, DegenerateShapes) {
    HDC mem = Canvas(10, 10);
    // One zero radius collapses the whole ellipse; the other radius of 3 does not leave a vertical
    // line.
    mg_Ellipse(mem, 4, 4, 0, 3);  // the centre pixel
    CircleArc(mem, 7, 7, 0, 0, 90 * 64);
    Point line[] = {{2, 1}, {2, 6}, {2, 3}};
    EXPECT_EQ(FillPolygon(mem, line, 3), 1);  // rows 1 to 5 of column 2
    // Fewer than three points is refused with 0 and draws nothing: (0, 0) and (5, 5) stay blank in
    // the picture below.
    Point two[] = {{0, 0}, {5, 5}};
    EXPECT_EQ(FillPolygon(mem, two, 2), 0);
    EXPECT_EQ(Read(mem, 0, 0, 10, 10), (Picture{
        "..........",
        "..#.......",
        "..#.......",
        "..#.......",
        "..#.#.....",
        "..#.......",
        "..........",
        ".......#..",
        "..........",
        "..........",
    }));
    DeleteMemDC(mem);
}

TEST_F(ShapeDrawTest, ShapesClipToTheDCAndHugeShapesDrawOnlyWhatIsVisible) {
    HDC mem = Canvas(20, 20);
    FillCircle(mem, 0, 0, 5);
    EXPECT_EQ(mg_GetPixel(mem, 0, 0), kInk);
    // The offset (4, 3) lies exactly on radius 5, since 16 + 9 = 25, and is filled. The offset (5,
    // 5) gives 50 and stays clear.
    EXPECT_EQ(mg_GetPixel(mem, 4, 3), kInk);
    EXPECT_EQ(mg_GetPixel(mem, 5, 5), 0u);
    FillCircle(mem, 10, 10, 100000);  // covers the whole DC
    EXPECT_EQ(mg_GetPixel(mem, 19, 19), kInk);
    Point far[] = {{-30000, -30000}, {30000, -30000}, {30000, 30000}, {-30000, 30000}};
    // The circle has already inked the whole DC, so a second colour is needed to prove that the
    // polygon painted too.
    SetBrushColor(mem, 0x123456);
    EXPECT_EQ(FillPolygon(mem, far, 4), 1);
    EXPECT_EQ(mg_GetPixel(mem, 0, 19), 0x123456u);
    DeleteMemDC(mem);
}

// Every shape in one window; the screenshot is written beside the tests and
// golden pixels pin it.
TEST_F(ShapeDrawTest, ScreenshotOfShapesInAWindow) {
    HWND win = NewPlainWindow("shapes", {100, 100, 600, 400});
    ASSERT_TRUE(IsMainWindow(win));
    HDC dc = GetClientDC(win);
    // Colours are converted through the window's own DC, so the expected values follow its pixel
    // format.
    const uint32_t back = RGB2Pixel(dc, 20, 20, 40), pen = RGB2Pixel(dc, 255, 255, 0),
                   brush = RGB2Pixel(dc, 0, 160, 255);
    // Clears the same 480 by 240 area that is captured later, giving every golden pixel a known
    // background. The brush is then switched, because the fills use the brush colour and the
    // outlines the pen colour.
    SetBrushColor(dc, back);
    FillBox(dc, 0, 0, 480, 240);
    SetPenColor(dc, pen);
    SetBrushColor(dc, brush);
    FillCircle(dc, 60, 60, 40);
    Circle(dc, 160, 60, 40);
    FillEllipse(dc, 280, 60, 60, 30);
    mg_Ellipse(dc, 400, 60, 30, 50);
    // Starts at (100, 180) and turns counter-clockwise through the top (60, 140) and left (20,
    // 180) to the bottom (60, 220), leaving the lower right quarter open.
    CircleArc(dc, 60, 180, 40, 0, 270 * 64);
    Point tri[] = {{120, 140}, {200, 220}, {110, 230}};
    FillPolygon(dc, tri, 3);
    Point star[] = {{300, 130}, {330, 230}, {240, 165}, {360, 165}, {270, 230}};
    FillPolygon(dc, star, 5);

    Bitmap shot{};
    // The golden pixels are read from this copy, so a failed capture ends the test. The two calls
    // report success differently: 1 here, 0 for saving.
    ASSERT_EQ(GetBitmapFromDC(dc, 0, 0, 480, 240, &shot), 1);
    EXPECT_EQ(SaveBitmapToFile(dc, &shot, "shapes_screenshot.bmp"), 0);
    // Many entries come in pairs across an edge. For the filled circle at (60, 60) with radius 40,
    // row 20 is brush and row 19 is background, which catches an error of one pixel.
    struct Golden {
        int x, y;
        uint32_t pixel;
    } golden[] = {
        {60, 60, brush},  {60, 20, brush},  {60, 19, back},  {100, 60, brush}, {101, 60, back},
        {160, 60, back},  {160, 20, pen},   {200, 60, pen},  {120, 60, pen},
        {280, 60, brush}, {220, 60, brush}, {219, 60, back}, {280, 30, brush}, {280, 29, back},
        {400, 10, pen},   {400, 110, pen},  {370, 60, pen},  {400, 60, back},
        {100, 180, pen},  {60, 140, pen},   {20, 180, pen},  {60, 220, pen},  {88, 208, back},  // arc: 3 quarters
        {150, 200, brush}, {200, 140, back},
        {300, 180, back},  // the star's centre is outside under even-odd
        {300, 150, brush},
    };
    for (const Golden& g : golden) EXPECT_EQ(GetPixelInBitmap(&shot, g.x, g.y), g.pixel) << g.x << "," << g.y;
    UnloadBitmap(&shot);
    // The DC belongs to the window, so it is released before the window is destroyed.
    mg_ReleaseDC(dc);
    DestroyAndCleanUp(win);
}

}  // namespace
