/*
 * Checks how pictures of several depths become bitmaps in the screen's pixel format, and how those
 * bitmaps are owned, copied, scaled, saved and loaded. Most tests first swap a small surface of a
 * chosen format into the global g_ScreenSurface, and the old one returns when the guard leaves
 * scope. Pixels then pass through the bitmap functions and are read back, mostly with
 * GetPixelInBitmap, against values made with the same format or traced from a numbered pattern. As
 * the screen is shared global state, these tests must not run in parallel within one process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap.h"
#include "draw/image_fixtures.h"
#include "gal.h"
#include "mybitmap.h"

namespace {

struct ScreenFormat {
    const char* name;
    int bpp;
    uint32_t r, g, b, a;
};

// Tests pick rows by position: 0 is the palette format, 1 the 16-bit one, 2 the three-byte one and
// 3 the 32-bit one without alpha. Reordering the table changes what those tests check, so new
// formats belong at the end.
const ScreenFormat kFormats[] = {
    {"8-bit palette", 8, 0, 0, 0, 0},
    {"16-bit 5-6-5", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"24-bit 8-8-8", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit 8-8-8", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit ARGB", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
};

// The null DC stands for the screen: a small surface of the format under
// test takes the screen's place for the test's length.
class ScreenAs {
public:
    explicit ScreenAs(const ScreenFormat& f)
        : saved_(g_ScreenSurface), surface_(CreateGalSurface(0, 4, 4, f.bpp, f.r, f.g, f.b, f.a)) {
        g_ScreenSurface = surface_;
    }
    ~ScreenAs() {
        // The global is put back before the surface is freed, so it does not point at freed memory
        // in between. Being in a destructor, this also runs when a failed ASSERT returns early
        // from a test.
        g_ScreenSurface = saved_;
        FreeGalSurface(surface_);
    }
    const GalPixelFormat* format() const { return surface_->format; }

private:
    GalSurface* saved_;
    GalSurface* surface_;
};

struct Rgb {
    uint8_t r, g, b;
};

// 3 x 2 images; expected colours top row first.
struct ExpandCase {
    const char* name;
    int depth;
    DWORD flags;
    uint32_t pitch;
    std::vector<uint8_t> bits;
    Rgb expect[2][3];
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0}, kBrown{128, 64, 32};

// The cases from 4 bits up hold the same picture, so they differ only in depth, byte order and row
// order. The bottom-up 8-bit data, for example, begins with 5, 0, 1, which is brown, black, white:
// the lower row. The indexes are positions in the palette that FillPalette sets.
std::vector<ExpandCase> Cases() {
    return {
        // 1 bit, bottom-up: bottom row 101, top row 010; palette 0 black, 1 white.
        {"1 bit", 1, MYBMP_FLOW_UP, 4, {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
         {{kBlack, kWhite, kBlack}, {kWhite, kBlack, kWhite}}},
        // 4 bits, top-down: indexes 2 3 4 / 5 0 1 into the palette.
        {"4 bits", 4, MYBMP_FLOW_DOWN, 4, {0x23, 0x40, 0, 0, 0x50, 0x10, 0, 0},
         {{kRed, kGreen, kBlue}, {kBrown, kBlack, kWhite}}},
        // 8 bits, bottom-up.
        {"8 bits", 8, MYBMP_FLOW_UP, 4, {5, 0, 1, 0, 2, 3, 4, 0},
         {{kRed, kGreen, kBlue}, {kBrown, kBlack, kWhite}}},
        // 24 bits in B, G, R order, top-down.
        {"24 bits BGR", 24, MYBMP_FLOW_DOWN | MYBMP_TYPE_BGR | MYBMP_RGBSIZE_3, 12,
         {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 32, 64, 128, 0, 0, 0, 255, 255, 255, 0, 0, 0},
         {{kRed, kGreen, kBlue}, {kBrown, kBlack, kWhite}}},
        // 32 bits in R, G, B, x order, bottom-up.
        {"32 bits RGB", 32, MYBMP_FLOW_UP | MYBMP_TYPE_RGB | MYBMP_RGBSIZE_4, 12,
         {128, 64, 32, 0, 0, 0, 0, 0, 255, 255, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0},
         {{kRed, kGreen, kBlue}, {kBrown, kBlack, kWhite}}},
    };
}

void FillPalette(GalColor* pal) {
    // The position in this list is the index that the 1-, 4- and 8-bit cases use: 2 is red and 5
    // is brown. Entries from 6 up are not touched, so the caller clears the array first.
    const Rgb entries[] = {kBlack, kWhite, kRed, kGreen, kBlue, kBrown};
    for (int i = 0; i < 6; ++i) pal[i] = GalColor{entries[i].r, entries[i].g, entries[i].b, 0};
}

// Wraps a case as a one-frame picture without copying its pixels. The result points into c.bits,
// so the case must outlive it.
MyBitmap Describe(const ExpandCase& c) {
    MyBitmap my{};
    my.flags = c.flags;
    my.frames = 1;
    my.depth = uint8_t(c.depth);
    my.w = 3;
    my.h = 2;
    my.pitch = c.pitch;
    my.size = c.pitch * 2;
    my.bits = const_cast<uint8_t*>(c.bits.data());
    return my;
}

TEST(BitmapExpandTest, EveryDepthIntoEveryScreenFormat) {
    GalColor pal[256] = {};
    FillPalette(pal);
    for (const ScreenFormat& f : kFormats) {
        ScreenAs screen(f);
        for (const ExpandCase& c : Cases()) {
            SCOPED_TRACE(std::string(f.name) + " <- " + c.name);
            MyBitmap my = Describe(c);
            Bitmap bmp{};
            ASSERT_EQ(ExpandMyBitmap(0, &bmp, &my, pal, 0), ERR_BMP_OK);
            EXPECT_EQ(bmp.bmBytesPerPixel, screen.format()->BytesPerPixel);
            EXPECT_EQ(bmp.bmPitch % 4, 0u);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const Rgb e = c.expect[y][x];
                    // The expected value goes through the screen's own conversion, so one check
                    // serves both palette indexes and packed colours.
                    EXPECT_EQ(GetPixelInBitmap(&bmp, x, y), GalRGB2Pixel(screen.format(), e.r, e.g, e.b))
                        << "pixel " << x << "," << y;
                }
            UnloadBitmap(&bmp);
        }
    }
}

TEST(BitmapExpandTest, AlphaChannelGetsItsOwnFormatAndKeyComesFromPalette) {
    ScreenAs screen(kFormats[3]);  // 32-bit without an alpha mask
    uint8_t px[8] = {255, 0, 0, 128, 0, 0, 255, 0};
    MyBitmap my{};
    my.flags = MYBMP_FLOW_DOWN | MYBMP_TYPE_RGB | MYBMP_RGBSIZE_4 | MYBMP_ALPHACHANNEL;
    my.frames = 1, my.depth = 32, my.w = 2, my.h = 1, my.pitch = 8, my.bits = px;
    Bitmap bmp{};
    ASSERT_EQ(ExpandMyBitmap(0, &bmp, &my, nullptr, 0), ERR_BMP_OK);
    EXPECT_EQ(bmp.bmType, BMP_TYPE_ALPHA | BMP_TYPE_ALPHA_MASK);
    ASSERT_TRUE(bmp.bmAlphaPixelFormat);
    EXPECT_EQ(bmp.bmAlphaPixelFormat->Rmask, 0xFF000000u);
    EXPECT_EQ(bmp.bmAlphaPixelFormat->Amask, 0x000000FFu);
    // Red 255 lands in the top byte and alpha 128 (0x80) in the lowest, giving 0xFF000080. The
    // second pixel is blue with alpha 0, so only the byte above alpha is set.
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 0), 0xFF000080u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 1, 0), 0x0000FF00u);
    // A copy owns a format of its own: each frees its own.
    Bitmap copy{};
    ASSERT_TRUE(CopyBitmap(&copy, &bmp));
    EXPECT_NE(copy.bmAlphaPixelFormat, bmp.bmAlphaPixelFormat);
    EXPECT_EQ(copy.bmAlphaPixelFormat->Amask, 0x000000FFu);
    // If the two shared one format, unloading both would free it twice. The null check that
    // follows matters too, because bmp is filled again below.
    UnloadBitmap(&copy);
    UnloadBitmap(&bmp);
    EXPECT_EQ(bmp.bmAlphaPixelFormat, nullptr);

    // A transparent palette entry that shares its colour with another entry
    // gets a colour of its own, so the key hides only that entry.
    uint8_t idx[4] = {0, 1, 0, 0};
    GalColor pal[256] = {};
    pal[0] = GalColor{10, 20, 30, 0};
    pal[1] = GalColor{10, 20, 30, 0};
    MyBitmap keyed{};
    keyed.flags = MYBMP_FLOW_DOWN | MYBMP_TRANSPARENT;
    keyed.transparent = 1;
    keyed.frames = 1, keyed.depth = 8, keyed.w = 2, keyed.h = 1, keyed.pitch = 4, keyed.bits = idx;
    ASSERT_EQ(ExpandMyBitmap(0, &bmp, &keyed, pal, 0), ERR_BMP_OK);
    EXPECT_TRUE(bmp.bmType & BMP_TYPE_COLORKEY);
    // idx puts entry 0 at x = 0 and entry 1, the transparent one, at x = 1. Both start as 10, 20,
    // 30, so this check and the next hold together only if the expansion gave the two entries
    // different pixel values.
    EXPECT_EQ(GetPixelInBitmap(&bmp, 1, 0), bmp.bmColorKey);
    EXPECT_NE(GetPixelInBitmap(&bmp, 0, 0), bmp.bmColorKey);
    UnloadBitmap(&bmp);
}

// Rows long enough for the four-at-a-time path and its tail, in every
// four-byte screen format: each pixel as the format's own conversion makes it.
TEST(BitmapExpandTest, LongTrueColourRowsMatchThePixelConversions) {
    // Seven pixels make one group of four and a tail of three, so a single row runs both paths.
    constexpr int kWidth = 7;
    uint8_t px[4 * kWidth];
    // Multiplying by an odd number keeps the 28 bytes distinct modulo 256, so swapped channels or
    // shifted pixels show. The row starts 11, 48, 85, 122.
    for (int i = 0; i < 4 * kWidth; ++i) px[i] = uint8_t(37 * i + 11);
    px[4] = 255, px[5] = 0, px[6] = 255;  // the transparent colour, pixel 1
    const struct {
        const char* name;
        DWORD flags;
    } kinds[] = {
        {"RGBA", MYBMP_TYPE_RGB | MYBMP_RGBSIZE_4 | MYBMP_ALPHACHANNEL},
        {"BGRA", MYBMP_TYPE_BGR | MYBMP_RGBSIZE_4 | MYBMP_ALPHACHANNEL},
        {"RGBx", MYBMP_TYPE_RGB | MYBMP_RGBSIZE_4},
    };
    for (const ScreenFormat& f : kFormats) {
        ScreenAs screen(f);
        if (screen.format()->BytesPerPixel != 4) continue;
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(f.name) + " <- " + kind.name);
            MyBitmap my{};
            my.flags = MYBMP_FLOW_DOWN | kind.flags;
            my.frames = 1, my.depth = 32, my.w = kWidth, my.h = 1, my.pitch = sizeof px, my.bits = px;
            Bitmap bmp{};
            ASSERT_EQ(ExpandMyBitmap(0, &bmp, &my, nullptr, 0), ERR_BMP_OK);
            const bool bgr = (kind.flags & MYBMP_TYPE_MASK) == MYBMP_TYPE_BGR;
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = px + 4 * x;
                const uint8_t r = bgr ? p[2] : p[0], g = p[1], b = bgr ? p[0] : p[2];
                // The fourth source byte counts as alpha only when the bitmap got an alpha format.
                // Otherwise the screen format converts the three colours alone, and that byte must
                // not change the result.
                const uint32_t want = bmp.bmAlphaPixelFormat ? GalRGBA2Pixel(bmp.bmAlphaPixelFormat, r, g, b, p[3])
                                                             : GalRGB2Pixel(screen.format(), r, g, b);
                EXPECT_EQ(GetPixelInBitmap(&bmp, x, 0), want) << "pixel " << x;
            }
            UnloadBitmap(&bmp);
        }
    }
}

TEST(BitmapExpandTest, RefusedDepthsAndShortRows) {
    ScreenAs screen(kFormats[3]);
    uint8_t px[16] = {};
    MyBitmap my{};
    my.frames = 1, my.w = 3, my.h = 1, my.pitch = 4, my.bits = px;
    Bitmap bmp{};
    my.depth = 16;
    EXPECT_EQ(ExpandMyBitmap(0, &bmp, &my, nullptr, 0), ERR_BMP_NOT_SUPPORTED);
    my.depth = 1;  // no palette: nothing says what the bits are
    EXPECT_EQ(ExpandMyBitmap(0, &bmp, &my, nullptr, 0), ERR_BMP_NOT_SUPPORTED);
    EXPECT_EQ(bmp.bmBits, nullptr);
    my.depth = 24;  // 3 pixels of 3 bytes do not fit a 4-byte row
    EXPECT_EQ(ExpandMyBitmap(0, &bmp, &my, nullptr, 0), ERR_BMP_ERROR_SOURCE);
}

TEST(BitmapTest, InitBitmapOwnershipAndPitch) {
    ScreenAs screen(kFormats[2]);  // 3 bytes per pixel
    uint8_t buffer[64] = {};
    Bitmap bmp{};
    // A pitch of 0 asks for the default. With a caller's buffer that is the tight row, 5 * 3 = 15
    // bytes; without a buffer, as further down, the bitmap owns its pixels and the row is rounded
    // up to 16.
    ASSERT_TRUE(InitBitmap(0, 5, 2, 0, buffer, &bmp));
    EXPECT_EQ(bmp.bmPitch, 15u);  // as given, not rounded
    EXPECT_EQ(bmp.bmOwned, 0u);
    UnloadBitmap(&bmp);  // the caller's buffer stays
    EXPECT_FALSE(InitBitmap(0, 5, 2, 14, buffer, &bmp));
    EXPECT_FALSE(InitBitmap(0, 0, 2, 0, nullptr, &bmp));
    EXPECT_FALSE(InitBitmap(0, BITMAP_MAX_SIDE + 1, 1, 0, nullptr, &bmp));
    ASSERT_TRUE(InitBitmap(0, 5, 2, 0, nullptr, &bmp));
    EXPECT_EQ(bmp.bmPitch, 16u);
    EXPECT_EQ(bmp.bmOwned, uint32_t(BMP_OWNS_BITS));
    UnloadBitmap(&bmp);
}

TEST(BitmapTest, PitchRuleAndSizeCap) {
    // Expected pitches for 10 pixels, rounded up to 4 bytes: at 1 bit they take 2 bytes and become
    // 4, at 4 bits 5 bytes become 8, at 24 bits 30 become 32.
    struct Row {
        int bpp;
        uint32_t pitch;
    } rows[] = {{1, 4}, {4, 8}, {8, 12}, {16, 20}, {24, 32}, {32, 40}};
    for (const Row& r : rows) {
        GalSurface* s = CreateGalSurface(0, 1, 1, r.bpp, 0, 0, 0, 0);
        ASSERT_TRUE(s);
        uint32_t pitch = 0;
        EXPECT_EQ(CalcBitmapPitchAndSize(s, &pitch, 10, 3), size_t(r.pitch) * 3) << r.bpp;
        EXPECT_EQ(pitch, r.pitch) << r.bpp;
        // 64-bit sizes: the largest allowed picture does not wrap, one more is refused.
        EXPECT_EQ(CalcBitmapPitchAndSize(s, nullptr, BITMAP_MAX_SIDE, BITMAP_MAX_SIDE),
                  size_t(CalcBitmapPitchAndSize(s, nullptr, BITMAP_MAX_SIDE, 1)) * BITMAP_MAX_SIDE);
        EXPECT_EQ(CalcBitmapPitchAndSize(s, &pitch, BITMAP_MAX_SIDE + 1, 1), 0u);
        FreeGalSurface(s);
    }
    // Null reads as all ones and an unsupported size as 0. Both can also be real pixel values, so
    // a caller cannot detect the failure from the result alone.
    EXPECT_EQ(ReadPixelValue(nullptr, 4), ~0u);
    const uint8_t p[4] = {1, 2, 3, 4};
    EXPECT_EQ(ReadPixelValue(p, 3), 0x030201u);
    EXPECT_EQ(ReadPixelValue(p, 5), 0u);
}

TEST(BitmapTest, InitBitmapFromMemConvertsToFourBytes) {
    ScreenAs screen(kFormats[1]);  // a 16-bit screen still gives 4-byte pixels
    const uint8_t rgb[6] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};  // little-endian 0xRRGGBB
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmapFromMem(0, 2, 1, 6, rgb, &bmp));
    // Storage is four bytes a pixel, but the values are still made with the 5-6-5 screen format,
    // so the wider pixel does not mean more colour depth.
    EXPECT_EQ(bmp.bmBytesPerPixel, 4);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 0), GalRGBA2Pixel(screen.format(), 255, 0, 0, 255));
    EXPECT_EQ(GetPixelInBitmap(&bmp, 1, 0), GalRGBA2Pixel(screen.format(), 0, 0, 255, 255));
    UnloadBitmap(&bmp);
    EXPECT_FALSE(InitBitmapFromMem(0, 2, 1, 0, rgb, &bmp));
    EXPECT_FALSE(InitBitmapFromMem(0, 2, 1, 6, nullptr, &bmp));
    EXPECT_FALSE(InitBitmapFromMem(0, 2, 2, 5, rgb, &bmp));  // rows do not divide
    EXPECT_FALSE(InitBitmapFromMem(0, 6, 1, 6, rgb, &bmp));  // one byte a pixel
}

// A 32-bit bitmap whose pixel (x, y) is y * 16 + x.
Bitmap Numbered(uint32_t w, uint32_t h) {
    Bitmap bmp{};
    // EXPECT is used because ASSERT needs a function that returns void. A width above 16 would
    // repeat numbers in the next row. The caller must unload the result.
    EXPECT_TRUE(InitBitmap(0, w, h, 0, nullptr, &bmp));
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) SetPixelInBitmap(&bmp, int(x), int(y), y * 16 + x);
    return bmp;
}

TEST(BitmapTest, CopyZoomPartAndPixels) {
    ScreenAs screen(kFormats[3]);
    Bitmap src = Numbered(4, 2);
    // x = 4 is one past the row. A read outside gives 0, which is also the number of pixel (0, 0),
    // while a write outside returns false.
    EXPECT_EQ(GetPixelInBitmap(&src, 4, 0), 0u);
    EXPECT_FALSE(SetPixelInBitmap(&src, -1, 0, 1));

    Bitmap copy{};
    ASSERT_TRUE(CopyBitmap(&copy, &src));
    EXPECT_NE(copy.bmBits, src.bmBits);
    EXPECT_EQ(GetPixelInBitmap(&copy, 3, 1), 19u);

    // 2 rows to 5: rows 0-2 from source row 0, rows 3-4 from row 1.
    Bitmap zoom{};
    ASSERT_EQ(ZoomBitmapFromBmp(0, &zoom, &src, 8, 5), ERR_BMP_OK);
    // The step is 2 / 5 of a row: y = 2 gives 0.8, still row 0, and y = 3 gives 1.2, row 1. The
    // width doubles, hence x / 2 below.
    const uint32_t rows[5] = {0, 0, 0, 1, 1};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixelInBitmap(&zoom, x, y), rows[y] * 16 + uint32_t(x / 2));
    EXPECT_EQ(ZoomBitmapFromBmp(0, &zoom, &src, 0, 5), ERR_BMP_ERROR_SOURCE);

    Bitmap part{};
    ASSERT_EQ(LoadBitmapPartFromBitmap(0, &part, 1, 1, 3, 1, src), ERR_BMP_OK);  // x + w == width
    EXPECT_EQ(GetPixelInBitmap(&part, 0, 0), 17u);
    EXPECT_EQ(GetPixelInBitmap(&part, 2, 0), 19u);
    Bitmap none{};
    EXPECT_EQ(LoadBitmapPartFromBitmap(0, &none, 2, 0, 3, 1, src), ERR_BMP_ERROR_SOURCE);

    ReplaceBitmapColor(0, &copy, 17, 99);
    EXPECT_EQ(GetPixelInBitmap(&copy, 1, 1), 99u);
    for (Bitmap* b : {&src, &copy, &zoom, &part}) UnloadBitmap(b);
}

TEST(BitmapTest, MirrorAndFlip) {
    ScreenAs screen(kFormats[3]);
    Bitmap bmp = Numbered(3, 3);
    std::vector<uint8_t> row(bmp.bmPitch);
    MirrorBitmapRows(&bmp, row.data());
    // Mirroring turns row 1 from 16, 17, 18 into 18, 17, 16. Flipping then brings the mirrored
    // last row, 34, 33, 32, to the top, and the old pixel (0, 0) ends in the opposite corner.
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 1), 18u);
    FlipBitmapRows(&bmp, row.data());
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 0), 34u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 2, 2), 0u);
    UnloadBitmap(&bmp);
}

// The scaler computes each source row once and repeats whole lines.
TEST(BitmapTest, ScalerComputesEachSourceRowOnce) {
    ScreenAs screen(kFormats[3]);
    Bitmap src = Numbered(2, 2);
    // Shared with the callbacks through their void pointer: line is the buffer that get hands to
    // the scaler, computed counts the calls to get, and put keeps each target row with the first
    // pixel it received.
    struct Log {
        std::vector<uint32_t> line;
        int computed = 0;
        std::vector<std::pair<int, uint32_t>> put;
    } log;
    // Room for one target line of 4 pixels. The scaler fills it through the pointer from get, so
    // it must be sized before the call, and again after the log is reset.
    log.line.resize(4);
    auto get = [](void* c, int) -> void* {
        auto* l = static_cast<Log*>(c);
        ++l->computed;
        return l->line.data();
    };
    auto put = [](void* c, const void* line, int y) {
        static_cast<Log*>(c)->put.emplace_back(y, static_cast<const uint32_t*>(line)[0]);
    };
    // The log is not cleared after this refused call, so the counts below also show that a zero
    // width calls neither function.
    EXPECT_FALSE(BitmapDDAScaler(&log, &src, 0, 5, get, put));
    ASSERT_TRUE(BitmapDDAScaler(&log, &src, 4, 5, get, put));
    EXPECT_EQ(log.computed, 2);
    const std::vector<std::pair<int, uint32_t>> want = {{0, 0}, {1, 0}, {2, 0}, {3, 16}, {4, 16}};
    EXPECT_EQ(log.put, want);
    log = Log{};
    log.line.resize(4);
    // This variant delivers the target from the last row up; which source row each target row
    // comes from stays the same.
    ASSERT_TRUE(BitmapDDAScaler2(&log, &src, 4, 5, get, put));
    const std::vector<std::pair<int, uint32_t>> up = {{4, 16}, {3, 16}, {2, 16}, {1, 0}, {0, 0}};
    EXPECT_EQ(log.put, up);
    UnloadBitmap(&src);
}

// Every pixel size scales by the same rule, growing and shrinking: pixel
// (x, y) of the result is source pixel (x * w / dw, y * h / dh) in 16.16
// steps, whole bytes of it and nothing past the row.
TEST(BitmapTest, ScalerKeepsEveryPixelSize) {
    struct Case {
        uint8_t bpp;
        uint32_t sw, sh, dw, dh;
    };
    const Case cases[] = {{1, 5, 3, 13, 7}, {2, 5, 3, 13, 7}, {3, 5, 3, 13, 7}, {4, 5, 3, 13, 7},
                          {1, 7, 5, 3, 2},  {2, 7, 5, 3, 2},  {3, 7, 5, 3, 2},  {4, 7, 5, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bpp));
        // Builds a bitmap by hand, with no screen involved, so that guard bytes can follow the
        // pixels. The bitmap points into store, which must not be resized afterwards.
        auto make = [&](uint32_t w, uint32_t h, std::vector<uint8_t>& store) {
            Bitmap b{};
            b.bmBytesPerPixel = c.bpp;
            b.bmBitsPerPixel = uint8_t(c.bpp * 8);
            b.bmWidth = w;
            b.bmHeight = h;
            b.bmPitch = (w * c.bpp + 3) & ~3u;
            store.assign(size_t(b.bmPitch) * h + 4, 0xEE);  // 4 guard bytes
            b.bmBits = store.data();
            return b;
        };
        std::vector<uint8_t> srcStore, dstStore;
        Bitmap src = make(c.sw, c.sh, srcStore), dst = make(c.dw, c.dh, dstStore);
        // The largest source has 28 * 5 = 140 bytes, so i * 7 + 1 gives each byte its own value
        // and a copy from the wrong place shows.
        for (size_t i = 0; i < size_t(src.bmPitch) * c.sh; ++i) srcStore[i] = uint8_t(i * 7 + 1);
        ASSERT_TRUE(ScaleBitmap(&dst, &src));
        // Growing from 5 to 13 columns gives a step of 25206, and column 12 reads 12 * 25206 >> 16
        // = 4, the last source column. The division rounds down, so the position stays inside the
        // source.
        const uint64_t xstep = (uint64_t(c.sw) << 16) / c.dw, ystep = (uint64_t(c.sh) << 16) / c.dh;
        for (uint32_t y = 0; y < c.dh; ++y)
            for (uint32_t x = 0; x < c.dw; ++x)
                for (uint32_t k = 0; k < c.bpp; ++k)
                    ASSERT_EQ(dstStore[y * dst.bmPitch + x * c.bpp + k],
                              srcStore[((y * ystep) >> 16) * src.bmPitch + ((x * xstep) >> 16) * c.bpp + k])
                        << x << "," << y;
        EXPECT_EQ(dstStore[size_t(dst.bmPitch) * c.dh], 0xEE);
    }
}

// Named for this process: another run of the suite may share the directory.
std::string TempPath(const char* name) {
    return std::string(::testing::TempDir()) + std::to_string(getpid()) + "_" + name;
}

TEST(BitmapTest, FilesAndMemoryImagesLoadAndSaveBack) {
    ScreenAs screen(kFormats[3]);
    Bitmap src = Numbered(5, 3);
    // On this format red follows x and green follows y, so swapped axes or upside-down rows change
    // the values. The largest channel value is 160, which fits its byte.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x) SetPixelInBitmap(&src, int(x), int(y), (x * 40) << 16 | (y * 80) << 8 | 7);
    const std::string path = TempPath("bitmap_save.bmp");
    ASSERT_EQ(SaveBitmapToFile(0, &src, path.c_str()), ERR_BMP_OK);
    Bitmap back{};
    ASSERT_EQ(LoadBitmapFromFile(0, &back, path.c_str()), ERR_BMP_OK);
    ASSERT_EQ(back.bmWidth, 5u);
    ASSERT_EQ(back.bmHeight, 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(GetPixelInBitmap(&back, x, y), GetPixelInBitmap(&src, x, y));

    // The same file from memory, zoomed on the way in.
    FILE* fp = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(fp);
    std::vector<uint8_t> data(4096);
    data.resize(std::fread(data.data(), 1, data.size(), fp));
    std::fclose(fp);
    Bitmap zoom{};
    uint32_t w = 0, h = 0;
    // w and h receive the size stored in the file, 5 x 3, not the 10 x 6 asked for. At twice the
    // size, target pixel (9, 5) comes from source pixel (4, 2).
    ASSERT_EQ(ZoomBitmapFromMem(0, &zoom, data.data(), data.size(), "bmp", 10, 6, TRUE, &w, &h), ERR_BMP_OK);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);
    EXPECT_EQ(GetPixelInBitmap(&zoom, 9, 5), GetPixelInBitmap(&src, 4, 2));

    Bitmap none{};
    EXPECT_EQ(LoadBitmapFromFile(0, &none, "no_extension"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(LoadBitmapFromFile(0, &none, TempPath("missing.bmp").c_str()), ERR_BMP_FILEIO);
    EXPECT_LT(LoadBitmapFromMem(0, &none, data.data(), 10, "bmp"), 0);
    UnloadBitmap(&none);
    for (Bitmap* b : {&src, &back, &zoom}) UnloadBitmap(b);
    std::remove(path.c_str());
}

// Readers learn the screen's depth: a JPEG is quantised to the screen
// palette on an 8-bit screen and decoded to true colour otherwise.
TEST(BitmapTest, ReadersFollowTheScreenDepth) {
    const Bytes jpeg = EncodeJpeg(8, 8, GradientRgb(8, 8, 3), 90, false);
    struct Case {
        int format;
        int depth;
    } cases[] = {{0, 8}, {3, 24}};
    for (const Case& c : cases) {
        ScreenAs screen(kFormats[c.format]);
        LoadedImage img;
        LoadFromMemory(&img, jpeg, "jpg");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        // LoadedImage shows the reader's own result, before conversion to the screen. The bitmap
        // loaded next has the screen's pixel size instead, so the 24-bit picture ends as 4 bytes a
        // pixel.
        EXPECT_EQ(img.bmp.depth, c.depth);
        Bitmap bmp{};
        ASSERT_EQ(LoadBitmapFromMem(0, &bmp, jpeg.data(), jpeg.size(), "jpg"), ERR_BMP_OK);
        EXPECT_EQ(bmp.bmBytesPerPixel, screen.format()->BytesPerPixel);
        UnloadBitmap(&bmp);
    }
}

}  // namespace
