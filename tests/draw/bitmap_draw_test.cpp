// Bitmaps and icons drawn into a real window through its DC: own size,
// scaled, keyed and alpha bitmaps, pieces, three-slice skins, icons; and a
// screenshot of them pinned by golden pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bitmap.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "icon.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "toolkit/window/window_internal.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return GalRGB2Pixel(g_ScreenSurface->format, uint8_t(r), uint8_t(g), uint8_t(b)); }

// Column c of the bitmap in colour (c, 100, 0), row r in (c, 100, r).
Bitmap Columns(int w, int h) {
    Bitmap bmp{};
    EXPECT_TRUE(InitBitmap(0, uint32_t(w), uint32_t(h), 0, nullptr, &bmp));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixelInBitmap(&bmp, x, y, Rgb(x, 100, y));
    return bmp;
}

class BitmapDrawTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        win_ = NewPlainWindow("bitmaps", {100, 100, 900, 500});
        ASSERT_TRUE(IsMainWindow(win_));
        hdc_ = GetClientDC(win_);
        ASSERT_NE(hdc_, 0u);
        DCLogicalToScreen(DCRecord(hdc_), &ox_, &oy_);
        Clear();
    }
    void TearDown() override {
        mg_ReleaseDC(hdc_);
        DestroyAndCleanUp(win_);
    }
    void Clear(uint32_t pixel = 0) {
        SetBrushColor(hdc_, pixel);
        FillBox(hdc_, 0, 0, 800, 400);
    }
    uint32_t At(int x, int y) const { return ScreenAt(ox_ + x, oy_ + y); }
    // The source column drawn at each screen column of row 0.
    std::vector<int> SourceColumns(int n) const {
        std::vector<int> out;
        for (int x = 0; x < n; ++x) {
            int found = -1;
            for (int c = 0; c < 64; ++c)
                if (At(x, 0) == Rgb(c, 100, 0)) found = c;
            out.push_back(found);
        }
        return out;
    }

    HWND win_ = 0;
    HDC hdc_ = 0;
    int ox_ = 0, oy_ = 0;
};

TEST_F(BitmapDrawTest, FillingByOutputIgnoresTheClipAndTheRasterOperation) {
    const uint32_t red = Rgb(200, 0, 0), blue = Rgb(0, 0, 200);
    Rect hole{20, 20, 40, 40};
    // FillBox keeps out of a clip hole; the fill by output covers the whole
    // box, and plainly even under XOR.
    struct Case {
        bool byOutput;
        int rop;
        uint32_t inHole;
    } const cases[] = {{false, ROP_SET, blue}, {true, ROP_SET, red}, {true, ROP_XOR, red}};
    for (const Case& c : cases) {
        Clear(blue);
        mg_ExcludeClipRect(hdc_, &hole);
        SetRasterOperation(hdc_, c.rop);
        SetBrushColor(hdc_, red);
        if (c.byOutput)
            FillBoxByVoIdx(hdc_, 10, 10, 50, 50, g_MainOutput);
        else
            FillBox(hdc_, 10, 10, 50, 50);
        SetRasterOperation(hdc_, ROP_SET);
        SelectClipRect(hdc_, nullptr);
        EXPECT_EQ(At(30, 30), c.inHole) << c.byOutput << " " << c.rop;
        EXPECT_EQ(At(12, 12), red) << c.byOutput << " " << c.rop;
        EXPECT_EQ(At(70, 70), blue) << c.byOutput << " " << c.rop;
    }
}

// The other raster operations combine the brush colour with every pixel of
// the box that the clip leaves: XOR twice gives the pixels back.
TEST_F(BitmapDrawTest, FillBoxCombinesWithTheScreenByTheRasterOperation) {
    const uint32_t ground = Rgb(0x5a, 0x3c, 0xc3), brush = Rgb(0xf0, 0x0f, 0x66);
    const Rect hole{20, 20, 40, 40};
    struct Case {
        int rop, times;
        uint32_t inBox;
    } const cases[] = {
        {ROP_XOR, 1, ground ^ brush},
        {ROP_XOR, 2, ground},
        {ROP_AND, 1, ground & brush},
        {ROP_OR, 1, ground | brush},
    };
    for (const Case& c : cases) {
        Clear(ground);
        mg_ExcludeClipRect(hdc_, &hole);
        SetRasterOperation(hdc_, c.rop);
        SetBrushColor(hdc_, brush);
        for (int i = 0; i < c.times; ++i) FillBox(hdc_, 10, 10, 50, 50);
        SetRasterOperation(hdc_, ROP_SET);
        SelectClipRect(hdc_, nullptr);
        for (const Point p : {Point{10, 10}, Point{59, 10}, Point{10, 59}, Point{59, 59}, Point{19, 30}, Point{45, 45}})
            EXPECT_EQ(At(p.x, p.y), c.inBox) << c.rop << " x" << c.times << " at " << p.x << "," << p.y;
        for (const Point p : {Point{30, 30}, Point{9, 10}, Point{60, 59}, Point{10, 60}})
            EXPECT_EQ(At(p.x, p.y), ground) << c.rop << " x" << c.times << " at " << p.x << "," << p.y;
    }
}

TEST_F(BitmapDrawTest, OwnSizeScaledAndKeyed) {
    Bitmap bmp = Columns(4, 3);
    struct Case {
        int w, h, scale;
    } cases[] = {{0, 0, 1}, {-5, -5, 1}, {8, 6, 2}};
    for (const Case& c : cases) {
        Clear();
        EXPECT_TRUE(FillBoxWithBitmapEx(hdc_, 10, 10, c.w, c.h, &bmp, 0));
        for (int y = 0; y < 3 * c.scale; ++y)
            for (int x = 0; x < 4 * c.scale; ++x)
                EXPECT_EQ(At(10 + x, 10 + y), Rgb(x / c.scale, 100, y / c.scale)) << c.w << " " << x << "," << y;
        EXPECT_EQ(At(10 + 4 * c.scale, 10), 0u);
        EXPECT_EQ(At(10, 10 + 3 * c.scale), 0u);
    }
    // Key pixels leave the screen alone; the background mode comes back.
    Clear(Rgb(9, 9, 9));
    bmp.bmType = BMP_TYPE_COLORKEY;
    bmp.bmColorKey = Rgb(1, 100, 1);
    SetBkMode(hdc_, BM_OPAQUE);
    EXPECT_TRUE(FillBoxWithBitmapEx(hdc_, 0, 0, 0, 0, &bmp, 0));
    EXPECT_EQ(GetDCAttr(hdc_, DC_ATTR_BK_MODE), uint32_t(BM_OPAQUE));
    EXPECT_EQ(At(1, 1), Rgb(9, 9, 9));
    EXPECT_EQ(At(2, 1), Rgb(2, 100, 1));
    // The screen DC's pixel address reads what was drawn.
    EXPECT_EQ(ReadPixelValue(GetDCPixelAddress(0, ox_ + 2, oy_ + 1), g_ScreenSurface->format->BytesPerPixel),
              Rgb(2, 100, 1));
    Bitmap empty{};
    EXPECT_FALSE(FillBoxWithBitmapEx(hdc_, 0, 0, 0, 0, &empty, 0));
    EXPECT_FALSE(FillBoxWithBitmapEx(hdc_, 0, 0, 0, 0, nullptr, 0));
    UnloadBitmap(&bmp);
}

TEST_F(BitmapDrawTest, PerPixelAlphaThresholdAtOwnSizeBlendWhenScaled) {
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmap(0, 2, 1, 0, nullptr, &bmp));
    bmp.bmType = BMP_TYPE_ALPHA;
    ASSERT_TRUE(InitBitmapPixelFormat(0, &bmp));
    ASSERT_TRUE(bmp.bmAlphaPixelFormat);
    SetPixelInBitmap(&bmp, 0, 0, GalRGBA2Pixel(bmp.bmAlphaPixelFormat, 255, 255, 255, 126));
    SetPixelInBitmap(&bmp, 1, 0, GalRGBA2Pixel(bmp.bmAlphaPixelFormat, 255, 255, 255, 127));
    Clear();
    EXPECT_TRUE(FillBoxWithBitmapEx(hdc_, 0, 0, 0, 0, &bmp, 1));
    EXPECT_EQ(At(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(At(1, 0), Rgb(255, 255, 255));
    Clear();
    EXPECT_TRUE(FillBoxWithBitmapEx(hdc_, 0, 0, 4, 2, &bmp, 1));
    EXPECT_EQ(At(0, 1), Rgb(126, 126, 126));
    EXPECT_EQ(At(3, 1), Rgb(127, 127, 127));
    UnloadBitmap(&bmp);
}

TEST_F(BitmapDrawTest, PiecesOfAScaledBitmap) {
    Bitmap bmp = Columns(4, 2);
    Clear();
    // Scaled to 8 x 4, the piece at (2, 1) of 4 x 2.
    EXPECT_TRUE(FillBoxWithBitmapPiece(hdc_, 0, 0, 4, 2, 8, 4, 2, 1, &bmp, 0));
    EXPECT_EQ(At(0, 0), Rgb(1, 100, 0));
    EXPECT_EQ(At(3, 1), Rgb(2, 100, 1));
    EXPECT_EQ(At(4, 0), 0u);
    // One column more than the scaled width: nothing.
    Clear();
    EXPECT_FALSE(FillBoxWithBitmapPiece(hdc_, 0, 0, 5, 2, 8, 4, 4, 0, &bmp, 0));
    EXPECT_EQ(At(0, 0), 0u);
    UnloadBitmap(&bmp);
}

std::vector<int> Cols(int from, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
}

std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST_F(BitmapDrawTest, ThreeSliceSkins) {
    Bitmap skin = Columns(30, 1);
    Bitmap odd = Columns(31, 1);
    struct Case {
        const char* name;
        const Bitmap* bmp;
        int len;
        BOOL head, tail;
        std::vector<int> want;
    } cases[] = {
        {"25 with head and tail", &skin, 25, TRUE, TRUE, Cat({Cols(0, 10), Cols(10, 5), Cols(20, 10)})},
        {"15: middle slices only", &skin, 15, TRUE, TRUE, Cat({Cols(10, 10), Cols(10, 5)})},
        {"45 with head and tail", &skin, 45, TRUE, TRUE,
         Cat({Cols(0, 10), Cols(10, 10), Cols(10, 10), Cols(10, 5), Cols(20, 10)})},
        {"35 head only", &skin, 35, TRUE, FALSE, Cat({Cols(0, 10), Cols(10, 10), Cols(10, 10), Cols(10, 5)})},
        {"35 tail only", &skin, 35, FALSE, TRUE, Cat({Cols(10, 10), Cols(10, 10), Cols(10, 5), Cols(20, 10)})},
        {"31 wide is tiled whole", &odd, 40, TRUE, TRUE, Cat({Cols(0, 31), Cols(0, 9)})},
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_TRUE(FillBoxWithBitampCombineEx(hdc_, 0, 0, c.len, 0, c.bmp, c.head, c.tail, FALSE, 0));
        EXPECT_EQ(SourceColumns(c.len), c.want) << c.name;
        EXPECT_EQ(At(c.len, 0), 0u) << c.name;
    }
    EXPECT_FALSE(FillBoxWithBitampCombineEx(hdc_, 0, 0, 0, 0, &skin, TRUE, TRUE, FALSE, 0));

    // Across the stretch: a 1-row skin in a box 5 rows high sits in the middle row.
    Clear();
    FillBoxWithBitampCombineEx(hdc_, 0, 0, 30, 5, &skin, TRUE, TRUE, FALSE, 0);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(0, 2), Rgb(0, 100, 0));
    // Vertical skins run down the box.
    Bitmap column{};
    ASSERT_TRUE(InitBitmap(0, 1, 30, 0, nullptr, &column));
    for (int y = 0; y < 30; ++y) SetPixelInBitmap(&column, 0, y, Rgb(y, 100, 0));
    Clear();
    FillBoxWithBitampCombineEx(hdc_, 0, 0, 0, 25, &column, TRUE, TRUE, TRUE, 0);
    EXPECT_EQ(At(0, 12), Rgb(12, 100, 0));
    EXPECT_EQ(At(0, 24), Rgb(29, 100, 0));
    for (Bitmap* b : {&skin, &odd, &column}) UnloadBitmap(b);
}

// A skin's repeated middle slices cover the box exactly as drawing them one
// by one would: plain, keyed and per-pixel alpha skins, along and down, over
// a patterned background so that every blend shows.
// A scaled bitmap drawn through a clip shows, inside it, the very pixels of
// the same draw without one (only the part that can show is scaled), and
// leaves the rest alone: stretched and shrunk by uneven ratios, through a
// clip rectangle, a clip with a hole and a clip that misses the box.
TEST_F(BitmapDrawTest, AScaledDrawThroughAClipMatchesTheWholeDraw) {
    Bitmap bmp = Columns(7, 5);
    const uint32_t back = Rgb(9, 9, 9);
    auto shot = [&] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) v.push_back(At(x, y));
        return v;
    };
    struct Size {
        int w, h;
    } const sizes[] = {{251, 97}, {5, 3}, {300, 4}};
    struct Clip {
        const char* name;
        Rect keep;
        Rect hole;  // left empty for none
    } const clips[] = {
        {"a rectangle", {37, 11, 90, 40}, {}},
        {"a hole", {0, 0, 300, 120}, {40, 2, 200, 60}},
        {"missing the box", {280, 100, 300, 120}, {}},
    };
    for (const Size& z : sizes) {
        Clear(back);
        FillBoxWithBitmapEx(hdc_, 3, 2, z.w, z.h, &bmp, 0);
        const std::vector<uint32_t> whole = shot();
        for (const Clip& c : clips) {
            SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h) + ", " + c.name);
            Clear(back);
            ClipRectIntersect(hdc_, &c.keep);
            if (c.hole.right > c.hole.left) mg_ExcludeClipRect(hdc_, &c.hole);
            FillBoxWithBitmapEx(hdc_, 3, 2, z.w, z.h, &bmp, 0);
            SelectClipRect(hdc_, nullptr);
            const std::vector<uint32_t> clipped = shot();
            int differ = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 300; ++x) {
                    const bool in = x >= c.keep.left && x < c.keep.right && y >= c.keep.top && y < c.keep.bottom &&
                                    !(x >= c.hole.left && x < c.hole.right && y >= c.hole.top && y < c.hole.bottom);
                    differ += clipped[size_t(y) * 300 + size_t(x)] != (in ? whole[size_t(y) * 300 + size_t(x)] : back);
                }
            EXPECT_EQ(differ, 0);
        }
    }
    UnloadBitmap(&bmp);
}

TEST_F(BitmapDrawTest, RepeatedSlicesMatchDrawingThemOneByOne) {
    Bitmap plain = Columns(12, 9);
    Bitmap keyed = Columns(12, 9);
    keyed.bmType = BMP_TYPE_COLORKEY;
    keyed.bmColorKey = Rgb(5, 100, 3);
    Bitmap alpha{};
    ASSERT_TRUE(InitBitmap(0, 12, 9, 0, nullptr, &alpha));
    alpha.bmType = BMP_TYPE_ALPHA;
    ASSERT_TRUE(InitBitmapPixelFormat(0, &alpha));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            SetPixelInBitmap(&alpha, x, y,
                             GalRGBA2Pixel(alpha.bmAlphaPixelFormat, uint8_t(20 * x), 200, uint8_t(25 * y),
                                           uint8_t((x * 70 + y * 30) % 256)));
    auto background = [&] {
        for (int y = 0; y < 120; ++y) {
            SetBrushColor(hdc_, Rgb(y, 255 - y, 40));
            FillBox(hdc_, 0, y, 400, 1);
        }
    };
    auto shot = [&] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 400; ++x) v.push_back(At(x, y));
        return v;
    };
    struct Case {
        const char* name;
        Bitmap* bmp;
        bool vertical;
        int len;
    } cases[] = {
        {"plain along", &plain, false, 301}, {"keyed along", &keyed, false, 95}, {"alpha along", &alpha, false, 222},
        {"plain down", &plain, true, 101},   {"alpha down", &alpha, true, 58},
    };
    for (const Case& c : cases) {
        const Bitmap* b = c.bmp;
        const int bl = int(c.vertical ? b->bmHeight : b->bmWidth), t = bl / 3;
        ASSERT_EQ(bl % 3, 0) << c.name;
        background();
        if (c.vertical)
            FillBoxWithBitampCombineEx(hdc_, 7, 5, 0, c.len, b, TRUE, TRUE, TRUE, 0);
        else
            FillBoxWithBitampCombineEx(hdc_, 7, 5, c.len, 0, b, TRUE, TRUE, FALSE, 0);
        const std::vector<uint32_t> drawn = shot();
        // The same skin, slice by slice.
        background();
        auto slice = [&](int pos, int src, int n) {
            if (c.vertical)
                FillBoxWithBitmapPiece(hdc_, 7, 5 + pos, int(b->bmWidth), n, 0, 0, 0, src, b, 0);
            else
                FillBoxWithBitmapPiece(hdc_, 7 + pos, 5, n, int(b->bmHeight), 0, 0, src, 0, b, 0);
        };
        slice(0, 0, t);
        int pos = t;
        for (; pos + t <= c.len - t; pos += t) slice(pos, t, t);
        slice(pos, t, c.len - t - pos);
        slice(c.len - t, 2 * t, t);
        EXPECT_TRUE(drawn == shot()) << c.name;
    }
    for (Bitmap* b : {&plain, &keyed, &alpha}) UnloadBitmap(b);
}

TEST_F(BitmapDrawTest, IconsAndTheMaskAndColourMethod) {
    // 16 x 16, 1 bit: columns 0-3 mask 1 colour 0 (screen shows through),
    // 4-7 mask 1 colour 1 (screen inverted), 8-15 mask 0 colour 1 (white).
    std::vector<uint8_t> mask(4 * 16), colour(4 * 16);
    for (int y = 0; y < 16; ++y) {
        mask[size_t(y) * 4] = 0xFF;
        colour[size_t(y) * 4] = 0x0F;
        colour[size_t(y) * 4 + 1] = 0xFF;
    }
    HICON icon = CreateIconEx(0, 16, 16, mask.data(), colour.data(), 1, nullptr);
    ASSERT_TRUE(icon);
    const uint32_t grey = Rgb(0x40, 0x40, 0x40);
    Clear(grey);
    mg_DrawIcon(hdc_, 0, 0, 0, 0, icon);
    const uint32_t all = g_ScreenSurface->format->BytesPerPixel == 4 ? 0xFFFFFFFFu : 0xFFFFFFu;
    EXPECT_EQ(At(1, 1), grey);
    EXPECT_EQ(At(5, 1), grey ^ all);
    EXPECT_EQ(At(9, 1), all);
    EXPECT_EQ(At(16, 1), grey);
    Clear(grey);
    mg_DrawIcon(hdc_, 0, 0, 32, 32, icon);
    EXPECT_EQ(At(3, 30), grey);
    EXPECT_EQ(At(10, 30), grey ^ all);
    EXPECT_EQ(At(31, 31), all);
    EXPECT_EQ(At(32, 1), grey);
    mg_DestroyIcon(icon);
}

// Skins at several widths, a scaled bitmap, a keyed one and an alpha one in
// one window: the screenshot is written beside the tests and a few golden
// pixels pin it.
TEST_F(BitmapDrawTest, ScreenshotOfBitmapsInAWindow) {
    Clear(Rgb(32, 32, 64));
    Bitmap skin = Columns(30, 12);
    for (int i = 0; i < 4; ++i)
        FillBoxWithBitampCombineEx(hdc_, 10, 10 + 20 * i, 40 + 60 * i, 12, &skin, TRUE, TRUE, FALSE, 0);
    Bitmap small = Columns(16, 9);
    FillBoxWithBitmapEx(hdc_, 300, 10, 160, 90, &small, 0);
    Bitmap keyed = Columns(16, 9);
    keyed.bmType = BMP_TYPE_COLORKEY;
    keyed.bmColorKey = Rgb(8, 100, 4);
    FillBoxWithBitmapEx(hdc_, 300, 120, 0, 0, &keyed, 0);
    Bitmap alpha{};
    ASSERT_TRUE(InitBitmap(0, 64, 64, 0, nullptr, &alpha));
    alpha.bmType = BMP_TYPE_ALPHA;
    ASSERT_TRUE(InitBitmapPixelFormat(0, &alpha));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixelInBitmap(&alpha, x, y, GalRGBA2Pixel(alpha.bmAlphaPixelFormat, 255, 255, 0, uint8_t(x * 4)));
    FillBoxWithBitmapEx(hdc_, 500, 10, 0, 0, &alpha, 0);

    const std::string shot = "bitmap_draw_screenshot.bmp";
    Bitmap picture{};
    GalRect area{ox_, oy_, 800, 200};
    ASSERT_EQ(CopyGalSurfaceArea(&area, &picture, g_ScreenSurface), 0);
    EXPECT_EQ(SaveBitmapToFile(0, &picture, shot.c_str()), 0);

    struct Golden {
        int x, y;
        uint32_t pixel;
    } golden[] = {
        {10, 15, Rgb(0, 100, 5)},         // first skin: head slice
        {49, 15, Rgb(29, 100, 5)},        // its tail slice at width 40
        {30, 35, Rgb(10, 100, 5)},        // second skin, middle slice
        {10 + 219, 75, Rgb(29, 100, 5)},  // widest skin's tail
        {10 + 220, 75, Rgb(32, 32, 64)},
        {305, 15, Rgb(0, 100, 0)},        // scaled 10 x: source (0, 0)
        {455, 95, Rgb(15, 100, 8)},
        {308, 124, Rgb(32, 32, 64)},      // keyed pixel
        {309, 124, Rgb(9, 100, 4)},
        {500, 10, Rgb(32, 32, 64)},       // alpha 0
        {563, 10, Rgb(32 + 252 * (255 - 32) / 255, 32 + 252 * (255 - 32) / 255, 64 - 252 * 64 / 255)},
    };
    for (const Golden& g : golden) EXPECT_EQ(GetPixelInBitmap(&picture, g.x, g.y), g.pixel) << g.x << "," << g.y;
    for (Bitmap* b : {&skin, &small, &keyed, &alpha, &picture}) UnloadBitmap(b);
}

}  // namespace
