// Lines, rectangles, dotted lines and curves drawn into real windows' DCs,
// checked on the screen surface: which pixels each call lights, that every
// pixel is drawn once (so XOR figures drawn twice restore the picture), and
// that lines crossing from one clip rectangle into the next keep no gap.
#include "draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "line_gen.h"
#include "raster_ops.h"
#include "window.h"
#include "window_frame.h"
#include "outputs.h"
#include "toolkit/window/window_internal.h"
#include "support/gui_config_tree.h"
#include "support/gui_window_support.h"

namespace {

typedef std::set<std::pair<int, int>> Pixels;  // client coordinates

constexpr uint32_t kPen = 0x00f0a050;
constexpr int kClientW = 120, kClientH = 80;

class LineDrawTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        ASSERT_EQ(g_CurOutput, g_MainOutput);
        ASSERT_EQ(g_ScreenSurface->format->BytesPerPixel, 4);
        win_ = NewPlainWindow("lines", {100, 100, 400, 300});
        ASSERT_TRUE(IsMainWindow(win_));
        hdc_ = GetClientDC(win_);
        ASSERT_NE(hdc_, 0u);
        origin_ = Point{DCRecord(hdc_)->devRect.left, DCRecord(hdc_)->devRect.top};
        SetPenColor(hdc_, kPen);
        Pattern();
    }
    void TearDown() override {
        if (hdc_) mg_ReleaseDC(hdc_);
        DestroyAndCleanUp(win_);
    }

    // A background where every pixel differs from its neighbours, written
    // straight into the screen buffer under the buffer lock.
    void Pattern() {
        int w = 0, h = 0, pitch = 0;
        uint8_t* p = LockDC(hdc_, nullptr, &w, &h, &pitch);
        ASSERT_NE(p, nullptr);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                uint32_t v = Background(x, y);
                memcpy(p + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, &v, 4);
            }
        UnlockDC(hdc_);
    }
    static uint32_t Background(int x, int y) { return static_cast<uint32_t>((x * 7 + y * 131) & 0xffffff); }
    uint32_t At(int x, int y) { return ScreenAt(origin_.x + x, origin_.y + y); }
    // Client pixels that differ from the background.
    Pixels Changed() {
        Pixels out;
        for (int y = 0; y < kClientH; y++)
            for (int x = 0; x < kClientW; x++)
                if (At(x, y) != Background(x, y)) out.insert({x, y});
        return out;
    }
    // Every changed pixel was combined with the pen exactly once.
    void ExpectToggledOnce(const Pixels& changed) {
        for (const auto& [x, y] : changed) EXPECT_EQ(At(x, y), Background(x, y) ^ kPen) << x << "," << y;
    }
    void Line(int x0, int y0, int x1, int y1) {
        MoveTo(hdc_, x0, y0);
        mg_LineTo(hdc_, x1, y1);
    }

    HWND win_ = 0;
    HDC hdc_ = 0;
    Point origin_{};
};

Pixels Points(std::initializer_list<std::pair<int, int>> p) { return Pixels(p); }

Pixels RowOf(int y, int x1, int x2) {
    Pixels p;
    for (int x = x1; x <= x2; x++) p.insert({x, y});
    return p;
}

Pixels ColumnOf(int x, int y1, int y2) {
    Pixels p;
    for (int y = y1; y <= y2; y++) p.insert({x, y});
    return p;
}

TEST_F(LineDrawTest, LinesLightTheirPixels) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expect;
    } cases[] = {
        {5, 5, 15, 5, RowOf(5, 5, 15)},                          // horizontal: both ends, 11 pixels
        {15, 5, 5, 5, RowOf(5, 5, 15)},
        {5, 5, 5, 15, ColumnOf(5, 5, 14)},                       // vertical: the larger-y end left out
        {5, 15, 5, 5, ColumnOf(5, 5, 14)},
        {5, 5, 5, 5, {}},                                        // to the pen position: nothing
        {5, 5, 9, 7, Points({{6, 6}, {7, 6}, {8, 7}, {9, 7}})},  // x-major: one pixel per column, start left out
        {5, 5, 7, 9, Points({{6, 6}, {6, 7}, {7, 8}, {7, 9}})},  // y-major: one pixel per row
        {9, 7, 5, 5, Points({{8, 6}, {7, 6}, {6, 5}, {5, 5}})},
        {-3, -3, 2, 2, Points({{0, 0}, {1, 1}, {2, 2}})},         // cut by the client area
    };
    for (const Case& c : cases) {
        Pattern();
        Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(Changed(), c.expect) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
        EXPECT_EQ(DCRecord(hdc_)->penPos.x, c.x1);
        EXPECT_EQ(DCRecord(hdc_)->penPos.y, c.y1);
    }
}

TEST_F(LineDrawTest, WideLinesAreFourLinesDownOrRight) {
    auto block = [](int x1, int x2, int y1, int y2) {
        Pixels p;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) p.insert({x, y});
        return p;
    };
    struct Case {
        int x0, y0, x1, y1;
        Pixels expect;
    } cases[] = {
        {5, 5, 15, 5, block(5, 15, 5, 8)},   // flat: shifted down
        {5, 5, 5, 15, block(5, 8, 5, 14)},   // steep: shifted right
        {5, 5, 5, 5, {}},                    // one point: nothing
    };
    for (const Case& c : cases) {
        Pattern();
        DrawWideLine(hdc_, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(Changed(), c.expect) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST_F(LineDrawTest, XorLineTwiceRestoresTheBackgroundExactly) {
    const int lines[][4] = {{3, 4, 97, 31}, {3, 4, 31, 71}, {90, 70, 2, 1}, {0, 40, 119, 40},
                            {60, 0, 60, 79}, {-50, -20, 200, 100}, {110, 2, 4, 77}};
    SetRasterOperation(hdc_, ROP_XOR);
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
        Line(l[0], l[1], l[2], l[3]);
        Pixels once = Changed();
        EXPECT_FALSE(once.empty());
        ExpectToggledOnce(once);
        Line(l[0], l[1], l[2], l[3]);
        EXPECT_TRUE(Changed().empty());
    }
    SetRasterOperation(hdc_, ROP_SET);
}

TEST_F(LineDrawTest, LineCrossingClipRectanglesKeepsNoGap) {
    // A window over the middle of the client area splits its visible region
    // into bands of one and two rectangles.
    Rect cover{origin_.x + 40, origin_.y + 20, origin_.x + 70, origin_.y + 50};
    HWND over = NewPlainWindow("lines", cover);
    ASSERT_TRUE(IsMainWindow(over));
    Rect hidden;
    GetWindowScreenRect(over, &hidden);
    hidden = Rect{hidden.left - origin_.x, hidden.top - origin_.y, hidden.right - origin_.x, hidden.bottom - origin_.y};
    DeviceContext* dc = PrepareDC(hdc_);
    ASSERT_NE(dc, nullptr);
    int rects = 0;
    for (ClipRect* c = dc->ecrgn.head; c; c = c->next) rects++;
    ReleaseDCClip(dc);
    ASSERT_GE(rects, 4);
    const int lines[][4] = {{0, 0, 119, 79}, {10, 79, 100, 0}, {55, 0, 58, 79}, {0, 35, 119, 38}};
    Pattern();
    std::vector<uint32_t> under;
    for (int y = hidden.top; y < hidden.bottom; y++)
        for (int x = hidden.left; x < hidden.right; x++) under.push_back(At(x, y));
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
        Pattern();
        Line(l[0], l[1], l[2], l[3]);
        // The whole line, less what the other window hides.
        Pixels expect;
        struct Sink {
            static void H(void* c, int x1, int x2, int y) {
                for (int x = x1; x <= x2; x++) static_cast<Pixels*>(c)->insert({x, y});
            }
            static void V(void* c, int x, int y1, int y2) {
                for (int y = y1; y <= y2; y++) static_cast<Pixels*>(c)->insert({x, y});
            }
        };
        const LineRunSink sink{&expect, Sink::H, Sink::V};
        WalkLine(l[0], l[1], l[2], l[3], nullptr, 0, &sink);
        for (auto it = expect.begin(); it != expect.end();) {
            bool covered = it->first >= hidden.left && it->first < hidden.right && it->second >= hidden.top &&
                           it->second < hidden.bottom;
            it = covered ? expect.erase(it) : std::next(it);
        }
        Pixels got = Changed();
        for (auto it = got.begin(); it != got.end();) {
            bool covered = it->first >= hidden.left && it->first < hidden.right && it->second >= hidden.top &&
                           it->second < hidden.bottom;
            it = covered ? got.erase(it) : std::next(it);
        }
        EXPECT_EQ(got, expect);
    }
    // Nothing was drawn over the other window.
    size_t i = 0;
    for (int y = hidden.top; y < hidden.bottom; y++)
        for (int x = hidden.left; x < hidden.right; x++, i++) EXPECT_EQ(At(x, y), under[i]) << x << "," << y;
    DestroyAndCleanUp(over);
}

TEST_F(LineDrawTest, PolyLineAndTheGeneratorInsideADrawingCall) {
    const Point points[] = {{5, 5}, {30, 12}, {30, 40}, {2, 40}};
    PolyLineTo(hdc_, points, 4);
    Pixels poly = Changed();
    EXPECT_EQ(DCRecord(hdc_)->penPos.x, 2);
    EXPECT_EQ(DCRecord(hdc_)->penPos.y, 40);
    Pattern();
    Line(5, 5, 30, 12);
    Line(30, 12, 30, 40);
    Line(30, 40, 2, 40);
    EXPECT_EQ(Changed(), poly);

    // LineGenerator draws what mg_LineTo draws, in device coordinates.
    Pattern();
    Line(4, 9, 77, 33);
    Pixels viaLineTo = Changed();
    Pattern();
    DeviceContext* dc = PrepareDC(hdc_);
    ASSERT_NE(dc, nullptr);
    dc->rcOutput = Rect{origin_.x + 3, origin_.y + 8, origin_.x + 79, origin_.y + 35};
    dc->curPixel = kPen;
    dc->step = 1;
    dc->cachedBand = nullptr;
    ASSERT_EQ(BeginDCOutput(dc), 0);
    BeginDCPixelWrite(dc);
    LineGenerator(dc, origin_.x + 4, origin_.y + 9, origin_.x + 77, origin_.y + 33, nullptr);
    EndDCPixelWrite(dc);
    EndDCOutput(dc);
    ReleaseDCClip(dc);
    EXPECT_EQ(Changed(), viaLineTo);
}

Pixels Outline(int l, int t, int r, int b) {
    Pixels p = RowOf(t, l, r);
    for (auto px : RowOf(b, l, r)) p.insert(px);
    for (auto px : ColumnOf(l, t, b)) p.insert(px);
    for (auto px : ColumnOf(r, t, b)) p.insert(px);
    return p;
}

TEST_F(LineDrawTest, RectangleOutlinesDrawEachPixelOnce) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expect;
    } cases[] = {
        {2, 3, 8, 7, Outline(2, 3, 8, 7)},
        {8, 7, 2, 3, Outline(2, 3, 8, 7)},
        {4, 2, 4, 6, ColumnOf(4, 2, 6)},  // one column wide
        {4, 2, 9, 2, RowOf(2, 4, 9)},     // one row high
        {4, 5, 5, 6, Outline(4, 5, 5, 6)},
        {6, 6, 6, 6, {}},  // equal corners: nothing
    };
    for (int rop : {ROP_SET, ROP_XOR}) {
        SetRasterOperation(hdc_, rop);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "rop " << rop << " " << c.x0 << "," << c.y0 << " - " << c.x1 << ","
                                            << c.y1);
            Pattern();
            mg_Rectangle(hdc_, c.x0, c.y0, c.x1, c.y1);
            EXPECT_EQ(Changed(), c.expect);
            if (rop == ROP_XOR) {
                ExpectToggledOnce(c.expect);
                mg_Rectangle(hdc_, c.x0, c.y0, c.x1, c.y1);
                EXPECT_TRUE(Changed().empty());
            }
        }
    }
    SetRasterOperation(hdc_, ROP_SET);
}

// The dots of a dotted piece of count pixels from device position from:
// m = from mod step past its start, over count - 2m pixels.
std::vector<int> DottedPiece(int from, int count, int step) {
    const int m = from % step;
    std::vector<int> out;
    for (int k = 0; k < count - 2 * m; k += step) out.push_back(from + m + k);
    return out;
}

TEST_F(LineDrawTest, FocusRectIsDottedXorAndLeavesTheOperation) {
    // The sides with both corners along the rows, the columns between them.
    Pixels expect;
    for (int y : {4, 15})
        for (int dx : DottedPiece(3 + origin_.x, 18, 2)) expect.insert({dx - origin_.x, y});
    for (int x : {3, 20})
        for (int dy : DottedPiece(5 + origin_.y, 10, 2)) expect.insert({x, dy - origin_.y});
    for (int pass = 0; pass < 2; pass++) {
        FocusRect(hdc_, 3, 4, 20, 15);
        EXPECT_EQ(GetRasterOperation(hdc_), ROP_SET);
        EXPECT_EQ(DCRecord(hdc_)->step, 2);
        if (pass == 0) {
            EXPECT_EQ(Changed(), expect);
            ExpectToggledOnce(expect);
        } else {
            EXPECT_TRUE(Changed().empty());
        }
    }
    // One point toggles that pixel, whatever its parity.
    SetRasterOperation(hdc_, ROP_OR);
    FocusRect(hdc_, 7, 7, 7, 7);
    EXPECT_EQ(Changed(), Points({{7, 7}}));
    ExpectToggledOnce(Changed());
    EXPECT_EQ(GetRasterOperation(hdc_), ROP_OR);
    FocusRect(hdc_, 7, 7, 7, 7);
    EXPECT_TRUE(Changed().empty());
    SetRasterOperation(hdc_, ROP_SET);
}

TEST_F(LineDrawTest, DottedLinesFollowTheDeviceGrid) {
    // Client coordinates whose device coordinates are even and odd.
    const int ex = (origin_.x % 2 == 0) ? 10 : 11, ox = ex + 1;
    const int ey = (origin_.y % 2 == 0) ? 10 : 11, oy = ey + 1;
    DrawHVDotLine(hdc_, ox, 5, 1, 1, 2);
    EXPECT_TRUE(Changed().empty());
    DrawHVDotLine(hdc_, ex, 5, 1, 1, 2);
    EXPECT_EQ(Changed(), Points({{ex, 5}}));

    Pattern();
    DrawHVDotLine(hdc_, ex, 20, 6, 1, 2);  // x .. x + length
    EXPECT_EQ(Changed(), Points({{ex, 20}, {ex + 2, 20}, {ex + 4, 20}, {ex + 6, 20}}));
    EXPECT_EQ(DCRecord(hdc_)->step, 2);

    Pattern();
    DrawHVDotLine(hdc_, 30, oy, 6, 0, 2);  // y .. y + length - 1, from odd y: one dot in, one less at the end
    EXPECT_EQ(Changed(), Points({{30, oy + 1}, {30, oy + 3}}));
    Pattern();
    DrawHVDotLine(hdc_, ox, 20, 6, 1, 2);  // from odd x the same
    EXPECT_EQ(Changed(), Points({{ox + 1, 20}, {ox + 3, 20}, {ox + 5, 20}}));

    Pattern();
    DrawHVDotLine(hdc_, 30, 30, 6, 0, 0);  // no step: nothing
    DrawHVDotLine(hdc_, 30, 30, 0, 1, 1);  // no length: nothing
    EXPECT_TRUE(Changed().empty());
}

TEST_F(LineDrawTest, SplinesAreConnectedAndXorTwiceRestores) {
    const Point same[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
    MoveTo(hdc_, 0, 0);
    SplineTo(hdc_, same);
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(DCRecord(hdc_)->penPos.x, 9);
    EXPECT_EQ(DCRecord(hdc_)->penPos.y, 9);
    SplineTo(hdc_, nullptr);

    const Point curve[4] = {{5, 70}, {20, 0}, {80, 0}, {110, 60}};
    SetRasterOperation(hdc_, ROP_XOR);
    SplineTo(hdc_, curve);
    Pixels once = Changed();
    ExpectToggledOnce(once);
    EXPECT_EQ(once.count({110, 60}), 1u);
    EXPECT_EQ(DCRecord(hdc_)->penPos.x, 110);
    EXPECT_EQ(DCRecord(hdc_)->penPos.y, 60);
    // Connected: every pixel but the first has a neighbour drawn.
    for (auto [x, y] : once) {
        bool neighbour = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if ((dx || dy) && once.count({x + dx, y + dy})) neighbour = true;
        EXPECT_TRUE(neighbour) << x << "," << y;
    }
    SplineTo(hdc_, curve);
    EXPECT_TRUE(Changed().empty());
    SetRasterOperation(hdc_, ROP_SET);
}

TEST_F(LineDrawTest, HiddenWindowDrawsNothingButThePenMoves) {
    HWND hidden = NewPlainWindow("lines", {120, 120, 200, 200}, 0);
    ASSERT_TRUE(IsMainWindow(hidden));
    HDC hdc = GetClientDC(hidden);
    ASSERT_NE(hdc, 0u);
    MoveTo(hdc, 1, 1);
    mg_LineTo(hdc, 40, 30);
    EXPECT_EQ(DCRecord(hdc)->penPos.x, 40);
    EXPECT_EQ(DCRecord(hdc)->penPos.y, 30);
    mg_Rectangle(hdc, 0, 0, 30, 30);
    FocusRect(hdc, 0, 0, 30, 30);
    EXPECT_EQ(GetRasterOperation(hdc), ROP_SET);
    EXPECT_TRUE(Changed().empty());
    mg_ReleaseDC(hdc);
    DestroyAndCleanUp(hidden);
}

}  // namespace
