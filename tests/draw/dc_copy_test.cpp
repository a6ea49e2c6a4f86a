// Copies between DCs and painted images over a running GUI: overlapping
// copies within one DC in every direction (memory DC and a window whose
// clip region has several rectangles), stretched copies, sources cut to
// their surface, painting equal to loading and drawing, stretched painting
// row maps, reading back into a Bitmap and YUV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bitmap.h"
#include "dc.h"
#include "dc_copy.h"
#include "gal.h"
#include "gui.h"
#include "memdc.h"
#include "mybitmap.h"
#include "outputs.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "support/gui_config_tree.h"
#include "support/gui_window_support.h"
#include "draw/image_fixtures.h"
#include "support/source_tree.h"

namespace {

// The masks place red in bits 16-23, green in 8-15 and blue in 0-7, with no alpha, so the tests
// can compare pixels directly with 0xRRGGBB numbers.
HDC Mem32(int w, int h) { return CreateMemDC(w, h, 32, 0, 0xff0000, 0xff00, 0xff, 0); }

// Every pixel different: (x, y) -> x | y << 8 | 0x400000.
void Pattern(HDC dc, int w, int h) {
    // The values stay distinct up to 256 by 256, since x fills the low byte and y the next. The
    // 0x400000 keeps even pixel (0, 0) from being 0, the value the tests expect where nothing was
    // drawn.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mg_SetPixel(dc, x, y, uint32_t(x | y << 8 | 0x400000));
}

// Goes row by row, so pixel (x, y) lies at index y * w + x, which the overlap tests use to look up
// both the old and the new picture.
std::vector<uint32_t> Snapshot(HDC dc, int w, int h) {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(mg_GetPixel(dc, x, y));
    return out;
}

class DCCopyTest : public GuiSuiteTest {};

// Offset in pixels from the source area to the destination area.
struct Move {
    int dx, dy;
};
// Every offset is shorter than the copied side (24 or 120 pixels), so source and destination
// overlap in each case. The signs cover both directions on each axis, because a copy has to read a
// row or column before it overwrites it.
const Move kMoves[] = {{0, 10}, {0, -10}, {10, 0}, {-10, 0}, {7, 7}, {-7, 7}, {7, -7}, {-7, -7}, {3, 1}};

TEST_F(DCCopyTest, OverlappingCopyWithinAMemoryDCMovesTheAreaInEachDirection) {
    const int W = 64, H = 64;
    HDC mem = Mem32(W, H);
    for (Move m : kMoves) {
        // Drawn anew for each move, since the previous copy has changed part of the picture.
        Pattern(mem, W, H);
        std::vector<uint32_t> before = Snapshot(mem, W, H);
        mg_BitBlt(mem, 20, 20, 24, 24, mem, 20 + m.dx, 20 + m.dy, 0);
        std::vector<uint32_t> after = Snapshot(mem, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The source covers 20 to 43 on both axes. For the move (0, 10) the destination
                // rows are 30 to 53, so pixel (25, 35) must hold what (25, 25) held before.
                // Copying top down would already have overwritten rows 30 to 43 by the time they
                // were to be read. Pixels outside the destination must be unchanged.
                bool inDst = x >= 20 + m.dx && x < 44 + m.dx && y >= 20 + m.dy && y < 44 + m.dy;
                uint32_t want = inDst ? before[(y - m.dy) * W + (x - m.dx)] : before[y * W + x];
                ASSERT_EQ(after[y * W + x], want) << m.dx << "," << m.dy << " at " << x << "," << y;
            }
    }
    DeleteMemDC(mem);
}

TEST_F(DCCopyTest, OverlappingCopyWithinAWindowCutIntoSeveralRectangles) {
    HWND win = NewPlainWindow("copy", {100, 100, 400, 400});
    HWND cover = NewPlainWindow("copy", {200, 200, 260, 260});  // cuts a hole into win's region
    HDC dc = GetClientDC(win);
    int rects = 0;
    for (ClipRect* cr = DCRecord(dc)->ecrgn.head; cr; cr = cr->next) ++rects;
    ASSERT_GE(rects, 4);  // above, left of, right of and below the cover
    Rect rc;
    GetClientScreenRect(win, &rc);
    const int W = 200, H = 200;
    for (Move m : kMoves) {
        Pattern(dc, W, H);
        std::vector<uint32_t> before = Snapshot(dc, W, H);  // the cover's pixels where it lies
        // The source square, 40 to 159, includes the area under the cover, 100 to 159. The copy
        // therefore spans several clip rectangles, and the destination in one can be the source
        // for another: the order of the rectangles matters as well as the order of rows within
        // each.
        mg_BitBlt(dc, 40, 40, 120, 120, dc, 40 + m.dx, 40 + m.dy, 0);
        std::vector<uint32_t> after = Snapshot(dc, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The effective region is in screen coordinates, hence the added client corner.
                // Pixels outside it belong to the cover and are not compared. A visible pixel
                // whose source lies under the cover is expected to receive the cover's colour, as
                // that is what the snapshot holds there.
                if (!mg_PtInRegion(&DCRecord(dc)->ecrgn, rc.left + x, rc.top + y)) continue;
                bool inDst = x >= 40 + m.dx && x < 160 + m.dx && y >= 40 + m.dy && y < 160 + m.dy;
                uint32_t want = inDst ? before[(y - m.dy) * W + (x - m.dx)] : before[y * W + x];
                ASSERT_EQ(after[y * W + x], want) << m.dx << "," << m.dy << " at " << x << "," << y;
            }
    }
    mg_ReleaseDC(dc);
    DestroyAndCleanUp(cover);
    DestroyAndCleanUp(win);
}

TEST_F(DCCopyTest, CopiesBetweenDCsAndSourcesCutToTheirSurface) {
    HDC src = Mem32(16, 16);
    HDC dst = Mem32(32, 32);
    Pattern(src, 16, 16);
    // Width and height 0: the source DC's whole size.
    mg_BitBlt(src, 0, 0, 0, 0, dst, 8, 8, 0);
    // The 16 by 16 source lands on 8 to 23, so (23, 23) is its last pixel and (24, 24) stays 0.
    EXPECT_EQ(mg_GetPixel(dst, 8, 8), mg_GetPixel(src, 0, 0));
    EXPECT_EQ(mg_GetPixel(dst, 23, 23), mg_GetPixel(src, 15, 15));
    EXPECT_EQ(mg_GetPixel(dst, 24, 24), 0u);
    // A source reaching before and past the source surface: only its pixels.
    HDC clean = Mem32(32, 32);
    // Cutting the source must shift the destination by the same amount: source column -4 belongs
    // at 10, so source column 0 lands at 14 and column 15 at 29. Pixels 13 and 30 lie just outside
    // and stay 0.
    mg_BitBlt(src, -4, -4, 40, 40, clean, 10, 10, 0);
    EXPECT_EQ(mg_GetPixel(clean, 13, 13), 0u);
    EXPECT_EQ(mg_GetPixel(clean, 14, 14), mg_GetPixel(src, 0, 0));
    EXPECT_EQ(mg_GetPixel(clean, 29, 29), mg_GetPixel(src, 15, 15));
    EXPECT_EQ(mg_GetPixel(clean, 30, 30), 0u);
    mg_StretchBlt(src, 8, 8, 100, 100, clean, 0, 0, 64, 64);  // cut to the DCs
    // Here both areas reach past the right and bottom edges of their surfaces; cutting them there
    // must not move the origin, so (0, 0) still shows source pixel (8, 8).
    EXPECT_EQ(mg_GetPixel(clean, 0, 0), mg_GetPixel(src, 8, 8));
    DeleteMemDC(clean);
    DeleteMemDC(src);
    DeleteMemDC(dst);
}

TEST_F(DCCopyTest, StretchedCopies) {
    HDC src = Mem32(4, 4);
    Pattern(src, 4, 4);
    HDC dst = Mem32(16, 16);
    mg_StretchBlt(src, 0, 0, 4, 4, dst, 0, 0, 8, 8);
    // Scaling 4 to 8 doubles each pixel: destination columns 6 and 7 both show source column 3.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(mg_GetPixel(dst, x, y), mg_GetPixel(src, x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(mg_GetPixel(dst, 8, 8), 0u);
    // Destination width 0: to the destination's right edge.
    HDC wide = Mem32(16, 4);
    mg_StretchBlt(src, 0, 0, 4, 1, wide, 4, 0, 0, 1);
    EXPECT_EQ(mg_GetPixel(wide, 4, 0), mg_GetPixel(src, 0, 0));
    // Columns 4 to 15 are 12 wide, three for each of the 4 source pixels, so column 15 shows
    // source column 3.
    EXPECT_EQ(mg_GetPixel(wide, 15, 0), mg_GetPixel(src, 3, 0));
    // Different depths: nothing.
    HDC d16 = CreateMemDC(8, 8, 16, 0, 0xf800, 0x07e0, 0x1f, 0);
    mg_StretchBlt(src, 0, 0, 4, 4, d16, 0, 0, 8, 8);
    EXPECT_EQ(mg_GetPixel(d16, 3, 3), 0u);
    // Scaling up within one DC over its own source area.
    HDC self = Mem32(16, 16);
    Pattern(self, 4, 4);
    mg_StretchBlt(self, 0, 0, 4, 4, self, 1, 1, 8, 8);
    // The destination, 1 to 8, overwrites most of the source, 0 to 3. The expected values are
    // therefore computed from the pattern's formula and not read back from the DC.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(mg_GetPixel(self, 1 + x, 1 + y), uint32_t((x / 2) | (y / 2) << 8 | 0x400000)) << x << "," << y;
    for (HDC h : {src, dst, wide, d16, self}) DeleteMemDC(h);
}

TEST_F(DCCopyTest, ReadingBackIntoABitmap) {
    HDC mem = Mem32(10, 10);
    Pattern(mem, 10, 10);
    Bitmap bmp{};
    ASSERT_EQ(GetBitmapFromDC(mem, 2, 3, 4, 5, &bmp), 1);
    EXPECT_EQ(bmp.bmWidth, 4u);
    EXPECT_EQ(bmp.bmHeight, 5u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 0), mg_GetPixel(mem, 2, 3));
    // Bitmap pixel (3, 4) is the last of the 4 by 5 area and comes from (2 + 3, 3 + 4) = (5, 7).
    EXPECT_EQ(GetPixelInBitmap(&bmp, 3, 4), mg_GetPixel(mem, 5, 7));
    UnloadBitmap(&bmp);
    DeleteMemDC(mem);
}

// Writes into the working directory, replacing a file of the same name. The name needs its
// extension, because the loaders refuse a path without one as an unknown type.
std::string WriteTemp(const Bytes& data, const char* name) {
    std::string path = std::string("dc_copy_") + name;
    FILE* fp = fopen(path.c_str(), "wb");
    fwrite(data.data(), 1, data.size(), fp);
    fclose(fp);
    return path;
}

// Draws one image by two routes, painting straight from the file and loading it into a Bitmap
// first, then compares the whole DCs. Both start from the same non-zero background, so blended
// pixels must agree too, and the margin around the image at (3, 4) would show any pixel drawn
// outside it.
void ExpectPaintEqualsLoadAndDraw(const std::string& path, int w, int h) {
    HDC painted = Mem32(w + 10, h + 10);
    HDC drawn = Mem32(w + 10, h + 10);
    for (HDC d : {painted, drawn}) {
        SetBrushColor(d, 0x203040);
        FillBox(d, 0, 0, w + 10, h + 10);
    }
    EXPECT_EQ(PaintImageFromFile(painted, 3, 4, path.c_str()), 0) << path;
    Bitmap bmp{};
    ASSERT_EQ(LoadBitmapFromFile(drawn, &bmp, path.c_str()), 0) << path;
    ASSERT_TRUE(FillBoxWithBitmapEx(drawn, 3, 4, 0, 0, &bmp, 0));
    EXPECT_EQ(Snapshot(painted, w + 10, h + 10), Snapshot(drawn, w + 10, h + 10)) << path;
    UnloadBitmap(&bmp);
    DeleteMemDC(painted);
    DeleteMemDC(drawn);
}

TEST_F(DCCopyTest, PaintingAnImageEqualsLoadingAndDrawingIt) {
    ExpectPaintEqualsLoadAndDraw(SourcePath("guiRes/40Res/bmp/sys_close.bmp"), 40, 40);
    PngSpec rgba;
    // Colour type 6 is PNG's RGBA, hence the four bytes per pixel asked of GradientRgb.
    rgba.w = 13, rgba.h = 9, rgba.color_type = 6;
    rgba.pixels = GradientRgb(13, 9, 4);
    ExpectPaintEqualsLoadAndDraw(WriteTemp(EncodePng(rgba), "alpha.png"), 13, 9);
}

TEST_F(DCCopyTest, PaintingReportsFailures) {
    HDC mem = Mem32(20, 20);
    // The type is settled from the extension first: without one the error is the unknown type, and
    // only a path with a known extension gets as far as the file error.
    EXPECT_EQ(PaintImageFromFile(mem, 0, 0, "no_extension"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(PaintImageFromFile(mem, 0, 0, "missing.png"), ERR_BMP_FILEIO);
    PngSpec spec;
    spec.w = 8, spec.h = 8;
    spec.pixels = GradientRgb(8, 8, 3);
    Bytes png = EncodePng(spec);
    // Two thirds of the file keep its start intact, so the failure has to be noticed while
    // decoding the picture.
    Bytes cut(png.begin(), png.begin() + png.size() * 2 / 3);
    EXPECT_NE(PaintImageFromMem(mem, 0, 0, cut.data(), cut.size(), "png"), 0);
    EXPECT_NE(StretchPaintImageFromMem(mem, 0, 0, 16, 16, cut.data(), cut.size(), "png"), 0);
    // A destination width of 0 is not an error: the call returns 0.
    EXPECT_EQ(StretchPaintImageFromMem(mem, 0, 0, 0, 16, png.data(), png.size(), "png"), 0);
    // The uncut bytes succeed, which ties the failures above to the cut and not to the encoded
    // picture.
    EXPECT_EQ(PaintImageFromMem(mem, 0, 0, png.data(), png.size(), "png"), 0);
    DeleteMemDC(mem);
}

// Each row as handed out, in the order handed out.
struct ScannedRows {
    std::vector<int> order;
    std::vector<std::vector<uint8_t>> rows;
    uint32_t width = 0;
    bool alpha = false;
};

// Row callback for ScanBitmapRowsFromFile, with a ScannedRows as its context. It copies each row's
// bytes, so the test does not depend on the row's memory after the callback returns.
void KeepRow(void* context, const Bitmap* row, int y) {
    auto* scanned = static_cast<ScannedRows*>(context);
    scanned->order.push_back(y);
    scanned->width = row->bmWidth;
    scanned->alpha = row->bmAlphaPixelFormat != nullptr;
    // Rows are stored by their y and not by arrival. A bottom-up picture of 40 rows starts with y
    // = 39, which sizes the vector to 40 at once; a top-down one grows it row by row.
    if (scanned->rows.size() <= size_t(y)) scanned->rows.resize(size_t(y) + 1);
    // Takes only width * bytes per pixel, leaving out any padding that the pitch adds.
    scanned->rows[size_t(y)].assign(row->bmBits, row->bmBits + size_t(row->bmWidth) * row->bmBytesPerPixel);
}

// A scan hands out every row of the loaded picture, in the file's order (a
// BMP is stored bottom up), each in the DC's format with the picture's alpha.
TEST_F(DCCopyTest, ScanningAnImageHandsOutTheRowsOfItsLoad) {
    PngSpec rgba;
    rgba.w = 13, rgba.h = 9, rgba.color_type = 6;
    rgba.pixels = GradientRgb(13, 9, 4);
    const struct {
        std::string path;
        bool bottomUp;
    } cases[] = {{SourcePath("guiRes/40Res/bmp/sys_close.bmp"), true},
                 {WriteTemp(EncodePng(rgba), "scan_alpha.png"), false}};
    HDC mem = Mem32(4, 4);
    for (const auto& c : cases) {
        Bitmap whole{};
        ASSERT_EQ(LoadBitmapFromFile(mem, &whole, c.path.c_str()), 0) << c.path;
        ScannedRows scanned;
        ASSERT_EQ(ScanBitmapRowsFromFile(mem, c.path.c_str(), KeepRow, &scanned), 0) << c.path;
        ASSERT_EQ(scanned.order.size(), size_t(whole.bmHeight)) << c.path;
        EXPECT_EQ(scanned.order.front(), c.bottomUp ? int(whole.bmHeight) - 1 : 0) << c.path;
        EXPECT_EQ(scanned.width, whole.bmWidth);
        EXPECT_EQ(scanned.alpha, whole.bmAlphaPixelFormat != nullptr) << c.path;
        for (uint32_t y = 0; y < whole.bmHeight; ++y) {
            // Rows of the loaded bitmap start bmPitch bytes apart, which can be more than the
            // pixel bytes compared here.
            const uint8_t* at = whole.bmBits + size_t(y) * whole.bmPitch;
            EXPECT_TRUE(std::equal(scanned.rows[y].begin(), scanned.rows[y].end(), at)) << c.path << " row " << y;
        }
        UnloadBitmap(&whole);
    }

    ScannedRows none;
    EXPECT_EQ(ScanBitmapRowsFromFile(mem, "no_extension", KeepRow, &none), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(ScanBitmapRowsFromFile(mem, "missing.png", KeepRow, &none), ERR_BMP_FILEIO);
    EXPECT_EQ(ScanBitmapRowsFromFile(mem, cases[1].path.c_str(), nullptr, nullptr), ERR_BMP_ERROR_SOURCE);
    // The refusals come before any row is handed out. The scan of the cut file below counts on
    // this too, as it collects into the same record.
    EXPECT_TRUE(none.order.empty());
    // A cut file hands out the rows before the cut and says it failed.
    const Bytes png = EncodePng(rgba);
    const std::string cut = WriteTemp(Bytes(png.begin(), png.begin() + png.size() * 2 / 3), "scan_cut.png");
    EXPECT_NE(ScanBitmapRowsFromFile(mem, cut.c_str(), KeepRow, &none), 0);
    EXPECT_LT(none.order.size(), size_t(rgba.h));
    // Loaded whole, the same cut file fails, and the rows it did not give
    // are zero (no row is cleared before it is written).
    Bitmap part{};
    EXPECT_NE(LoadBitmapFromFile(mem, &part, cut.c_str()), 0);
    // A load that fails partway still leaves its pixel buffer in the bitmap, so it has to be
    // unloaded like a complete one.
    ASSERT_NE(part.bmBits, nullptr);
    // This PNG is handed out top down, so the last row is the one to look at for data the cut took
    // away.
    const size_t last = size_t(part.bmHeight - 1) * part.bmPitch;
    EXPECT_TRUE(std::all_of(part.bmBits + last, part.bmBits + last + part.bmPitch, [](uint8_t b) { return b == 0; }));
    UnloadBitmap(&part);
    DeleteMemDC(mem);
}

TEST_F(DCCopyTest, StretchedPaintingMapsRows) {
    struct Case {
        int srcH, dstH;
        // Entry d is d * srcH / dstH rounded down. From 2 rows to 5, row 2 gives 4 / 5 = 0 and row
        // 3 gives 6 / 5 = 1; from 4 rows to 2, row 1 gives 4 / 2 = 2.
        std::vector<int> srcRowOfDst;
    } cases[] = {{2, 5, {0, 0, 0, 1, 1}}, {4, 2, {0, 2}}, {3, 3, {0, 1, 2}}};
    for (const Case& c : cases) {
        // Row r of the image in grey level 40 * (r + 1).
        PngSpec spec;
        spec.w = 3, spec.h = c.srcH;
        // Three pixels of three equal bytes make a grey row. The levels run from 40 to at most
        // 160, so they fit a byte and none equals the 0 of an unpainted pixel.
        for (int y = 0; y < c.srcH; ++y)
            for (int x = 0; x < 3 * 3; ++x) spec.pixels.push_back(uint8_t(40 * (y + 1)));
        Bytes png = EncodePng(spec);
        HDC mem = Mem32(8, 8);
        ASSERT_EQ(StretchPaintImageFromMem(mem, 1, 1, 6, c.dstH, png.data(), png.size(), "png"), 0);
        for (int d = 0; d < c.dstH; ++d) {
            uint8_t v = uint8_t(40 * (c.srcRowOfDst[size_t(d)] + 1));
            // The image is painted 6 wide from column 1, so columns 1 and 6 are its first and
            // last; column 7 and the row after the last must stay 0.
            EXPECT_EQ(mg_GetPixel(mem, 1, 1 + d), RGB2Pixel(mem, v, v, v)) << c.srcH << "->" << c.dstH << " row " << d;
            EXPECT_EQ(mg_GetPixel(mem, 6, 1 + d), RGB2Pixel(mem, v, v, v));
        }
        EXPECT_EQ(mg_GetPixel(mem, 7, 1), 0u);
        EXPECT_EQ(mg_GetPixel(mem, 1, 1 + c.dstH), 0u);
        DeleteMemDC(mem);
    }
}

TEST_F(DCCopyTest, YuvPlanesOfABitmap) {
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmap(0, 3, 3, 0, nullptr, &bmp));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetPixelInBitmap(&bmp, x, y, RGB2Pixel(0, 255, 255, 255));
    SetPixelInBitmap(&bmp, 0, 0, RGB2Pixel(0, 0, 0, 0));
    // For 3 by 3 pixels there are 9 bytes of Y, then one U and one V, since 3 / 2 rounds down to
    // 1. The four extra bytes hold 0xee to show whether anything is written past the 11.
    std::vector<uint8_t> yuv(9 + 1 + 1 + 4, 0xee);
    GetYUVFromBitmap(&bmp, yuv.data());
    EXPECT_EQ(yuv[0], 16);   // black in video range
    EXPECT_EQ(yuv[1], 235);  // white
    EXPECT_EQ(yuv[8], 235);
    EXPECT_EQ(yuv[9], 128);  // U of the black pixel
    EXPECT_EQ(yuv[10], 128); // V
    EXPECT_EQ(yuv[11], 0xee);
    // A keyed bitmap's key pixels are 0.
    bmp.bmType = BMP_TYPE_COLORKEY;
    bmp.bmColorKey = RGB2Pixel(0, 0, 0, 0);
    GetYUVFromBitmap(&bmp, yuv.data());
    // A key pixel gives 0, below the 16 of black, so the two can be told apart. The chroma sample
    // comes from the same pixel (0, 0) and is 0 as well.
    EXPECT_EQ(yuv[0], 0);
    EXPECT_EQ(yuv[9], 0);
    UnloadBitmap(&bmp);
    LoadGetYUVFromBitmap();
}

}  // namespace

namespace {

// On the auxiliary output every DC works on its auxiliary picture; DCs over
// an image's pixels have one picture for both outputs.
TEST_F(DCCopyTest, CopiesAndPixelsOnTheAuxiliaryOutput) {
    // The current output is a global shared by all tests in the process, so it is put back at the
    // end.
    const int saved = g_CurOutput;
    g_CurOutput = g_AuxOutput.load();
    HDC a = Mem32(16, 16), b = Mem32(16, 16);
    SetBrushColor(a, 0x112233);
    FillBox(a, 2, 2, 4, 4);
    EXPECT_EQ(mg_GetPixel(a, 3, 3), 0x112233u);
    // Moves the box pixel (3, 3) to (11, 11) in b; the copy after it shifts by (-2, 1), which
    // brings it to (9, 12).
    mg_BitBlt(a, 0, 0, 8, 8, b, 8, 8, 0);
    EXPECT_EQ(mg_GetPixel(b, 11, 11), 0x112233u);
    mg_BitBlt(b, 8, 8, 8, 8, b, 6, 9, 0);  // overlapping, within one DC
    EXPECT_EQ(mg_GetPixel(b, 9, 12), 0x112233u);
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmap(a, 8, 8, 0, nullptr, &bmp));
    HDC over = CreateMemDCFromBitmap(a, &bmp);
    ASSERT_NE(over, 0u);
    SetBrushColor(over, 0x445566);
    FillBox(over, 1, 1, 2, 2);
    mg_SetPixel(over, 5, 5, 0x778899);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 1, 1), 0x445566u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 5, 5), 0x778899u);
    // The DC draws straight into the bitmap's pixels, so it is deleted before they are released.
    DeleteMemDC(over);
    UnloadBitmap(&bmp);
    DeleteMemDC(a);
    DeleteMemDC(b);
    g_CurOutput = saved;
}

}  // namespace
