#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "bitmap.h"
#include "bitmap_runs.h"
#include "effect_window.h"
#include "gal.h"
#include "mybitmap.h"
#include "outputs.h"

namespace {

struct SurfaceDeleter {
    void operator()(GalSurface* s) const { FreeGalSurface(s); }
};
using SurfacePtr = std::unique_ptr<GalSurface, SurfaceDeleter>;

uint32_t Masks(int bpp, int i) {
    static const uint32_t m[5][3] = {{0, 0, 0}, {0, 0, 0}, {0xF800, 0x07E0, 0x001F},
                                     {0xFF0000, 0x00FF00, 0x0000FF}, {0xFF0000, 0x00FF00, 0x0000FF}};
    return m[bpp / 8][i];
}

SurfacePtr Make(int w, int h, int bpp, uint32_t a = 0) {
    return SurfacePtr(CreateGalSurface(0, w, h, bpp, Masks(bpp, 0), Masks(bpp, 1), Masks(bpp, 2), a));
}

uint32_t At(const GalSurface* s, int x, int y) {
    const int bpp = s->format->BytesPerPixel;
    return ReadPixelValue(s->pixels + s->pitch * y + size_t(x) * bpp, bpp);
}

void Fill(GalSurface* s, uint32_t v) {
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            std::memcpy(s->pixels + s->pitch * y + size_t(x) * bpp, &v, size_t(bpp));
}

// A bitmap of w x h in the surface's pixel size, pixel (x, y) = first + x + y * w.
struct TestBitmap {
    std::vector<uint8_t> bits;
    Bitmap bmp{};
    TestBitmap(int w, int h, int bpp, uint32_t first = 1) : bits(size_t(w) * h * bpp) {
        bmp.bmBitsPerPixel = uint8_t(bpp * 8);
        bmp.bmBytesPerPixel = uint8_t(bpp);
        bmp.bmWidth = uint32_t(w);
        bmp.bmHeight = uint32_t(h);
        bmp.bmPitch = uint32_t(w * bpp);
        bmp.bmBits = bits.data();
        for (int i = 0; i < w * h; ++i) {
            uint32_t v = first + uint32_t(i);
            std::memcpy(bits.data() + size_t(i) * bpp, &v, size_t(bpp));
        }
    }
    void Set(int x, int y, uint32_t v) { SetPixelInBitmap(&bmp, x, y, v); }
};

class BitmapBlitTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ScreenDirtyRect[0] = g_ScreenDirtyRect[1] = Rect{0, 0, 0, 0};
        g_EffectWindow = 0;
    }
};

TEST_F(BitmapBlitTest, PlainCopyClipsAndNeverReadsPastTheBitmap) {
    SurfacePtr s = Make(16, 8, 32);
    TestBitmap b(4, 3, 4, 100);
    GalRect clip{2, 1, 10, 6};
    SetGalSurfaceClipRect(s.get(), &clip);
    // Left of the clip: the bitmap's right part lands at the clip edge.
    GalRect at{0, 0, 4, 3};
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 1, 1), 0u);
    EXPECT_EQ(At(s.get(), 2, 1), 100u + 2 + 4);
    EXPECT_EQ(At(s.get(), 3, 2), 100u + 3 + 8);
    EXPECT_EQ(At(s.get(), 4, 1), 0u);
    EXPECT_EQ(g_ScreenDirtyRect[0].left, 2);
    EXPECT_EQ(g_ScreenDirtyRect[0].right, 4);

    // No rectangle: the bitmap's origin is 0, 0 and the clip is wider and
    // taller than what remains of it; only the bitmap's own pixels are drawn.
    Fill(s.get(), 0);
    clip = GalRect{1, 1, 15, 7};
    SetGalSurfaceClipRect(s.get(), &clip);
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, nullptr, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 1, 1), 100u + 1 + 4);
    EXPECT_EQ(At(s.get(), 3, 2), 100u + 3 + 8);
    EXPECT_EQ(At(s.get(), 4, 1), 0u);
    EXPECT_EQ(At(s.get(), 1, 3), 0u);

    // A clip set past the picture's right edge (as an icon drawn over a
    // window partly off the screen sets it): the part inside is drawn,
    // nothing wraps into the next row or past the buffer's end.
    Fill(s.get(), 0);
    s->clip_rect = GalRect{10, 5, 20, 8};
    GalRect past{14, 5, 4, 3};
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &past, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 15, 7), 100u + 1 + 8);
    EXPECT_EQ(At(s.get(), 0, 6), 0u);
    EXPECT_EQ(At(s.get(), 1, 7), 0u);
    SetGalSurfaceClipRect(s.get(), nullptr);

    // A bitmap of another pixel size draws nothing.
    Fill(s.get(), 0);
    TestBitmap narrow(4, 3, 2);
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &narrow.bmp, &at, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 2, 1), 0u);
}

TEST_F(BitmapBlitTest, ColourKeyLeavesKeyPixelsAtEveryPixelSize) {
    for (int bpp : {1, 2, 3, 4}) {
        SCOPED_TRACE(bpp);
        SurfacePtr s = Make(4, 1, bpp * 8);
        Fill(s.get(), 0x55);
        TestBitmap b(4, 1, bpp, 1);
        b.Set(1, 0, 0x7E);
        b.Set(3, 0, 0x7E);
        b.bmp.bmType = BMP_TYPE_COLORKEY;
        b.bmp.bmColorKey = 0x7E;
        GalRect at{0, 0, 4, 1};
        EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 0), 0);
        EXPECT_EQ(At(s.get(), 0, 0), 1u);
        EXPECT_EQ(At(s.get(), 1, 0), 0x55u);
        EXPECT_EQ(At(s.get(), 2, 0), 3u);
        EXPECT_EQ(At(s.get(), 3, 0), 0x55u);
    }
}

TEST_F(BitmapBlitTest, PerPixelAlphaAndThreshold) {
    SurfacePtr s = Make(4, 1, 32);
    GalPixelFormat* argb = AllocGalPixelFormat(32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF);
    TestBitmap b(4, 1, 4);
    // White source pixels with alpha 0, 255, 126, 127 over a black screen.
    const uint8_t alphas[4] = {0, 255, 126, 127};
    for (int x = 0; x < 4; ++x) b.Set(x, 0, 0xFFFFFF00u | alphas[x]);
    b.bmp.bmType = BMP_TYPE_ALPHA;
    b.bmp.bmAlphaPixelFormat = argb;
    GalRect at{0, 0, 4, 1};

    Fill(s.get(), 0);
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 0, 0), 0u);
    EXPECT_EQ(At(s.get(), 1, 0), 0xFFFFFFu);
    EXPECT_EQ(At(s.get(), 2, 0), 0x7E7E7Eu);  // 126 x 255 / 255

    Fill(s.get(), 0);
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 1), 0);
    EXPECT_EQ(At(s.get(), 2, 0), 0u);
    EXPECT_EQ(At(s.get(), 3, 0), 0xFFFFFFu);

    // With a key: the pixel whose colour bits equal the key is skipped.
    Fill(s.get(), 0x123456);
    b.bmp.bmType = BMP_TYPE_ALPHA | BMP_TYPE_COLORKEY;
    b.bmp.bmColorKey = 0xFFFFFF00u;
    b.Set(0, 0, 0x000000FFu);
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 0, 0), 0u);
    EXPECT_EQ(At(s.get(), 1, 0), 0x123456u);
    FreeGalPixelFormat(argb);
}

// Bitmaps whose colours are bytes in the screen's order (RGBA or ARGB over
// XRGB, the common cases) take a path of their own: every pixel is still
// d + a (s - d) / 255 per channel, truncated toward zero, for every alpha,
// in whole groups of pixels and in the ragged end of a row, over screens
// with and without alpha bits; with the threshold, alpha below 127 leaves
// the screen.
TEST_F(BitmapBlitTest, PerPixelAlphaInTheScreensByteOrderBlendsEveryPixelAsTheFormulaSays) {
    constexpr int kW = 259, kH = 5;  // not a multiple of the group
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    // Three rows of a ramp; then runs of opaque, clear and mixed pixels as
    // faces have them, long and short, on and off the groups' bounds.
    auto alphaAt = [](int x, int y) -> uint32_t {
        if (y < 3) return uint32_t((x + y * kW) & 0xFF);
        const int run = y == 3 ? x / 8 : (x + 3) / 5;
        return run % 3 == 0 ? 0xFF : run % 3 == 1 ? 0 : uint32_t(x * 37 & 0xFF);
    };
    const struct {
        uint32_t r, g, b, a;
        int colourShift, alphaShift;
    } formats[] = {{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0, 24},
                   {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 8, 0}};
    for (const auto& f : formats)
    for (uint32_t screenAlpha : {0u, 0xFF000000u}) {
        for (int threshold : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "alpha at bit " << f.alphaShift << ", screen alpha " << screenAlpha
                                            << ", threshold " << threshold);
            GalPixelFormat* format = AllocGalPixelFormat(32, f.r, f.g, f.b, f.a);
            TestBitmap b(kW, kH, 4);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    b.Set(x, y, (next() & (f.r | f.g | f.b)) | alphaAt(x, y) << f.alphaShift);
            b.bmp.bmType = BMP_TYPE_ALPHA;
            b.bmp.bmAlphaPixelFormat = format;
            GalRect at{0, 0, kW, kH};
            SurfacePtr s = Make(kW, kH, 32, screenAlpha);
            std::vector<uint32_t> before(size_t(kW) * kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t v = next() | 0xFF000000u;  // bits outside every channel are not kept
                    std::memcpy(s->pixels + s->pitch * y + size_t(x) * 4, &v, 4);
                    before[size_t(y) * kW + x] = v;
                }
            ASSERT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, threshold), 0);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t sp = GetPixelInBitmap(&b.bmp, x, y) >> f.colourShift,
                                   dp = before[size_t(y) * kW + x];
                    int a = int(GetPixelInBitmap(&b.bmp, x, y) >> f.alphaShift & 0xFF);
                    if (threshold) a = a < 127 ? 0 : 255;
                    uint32_t want = screenAlpha;
                    for (int shift : {0, 8, 16}) {
                        const int sc = int(sp >> shift & 0xFF), dc = int(dp >> shift & 0xFF);
                        want |= uint32_t(dc + a * (sc - dc) / 255) << shift;
                    }
                    if (At(s.get(), x, y) != want && wrong++ < 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << At(s.get(), x, y)
                                      << " for " << want;
                }
            EXPECT_EQ(wrong, 0);
            FreeGalPixelFormat(format);
        }
    }
}

// Runs of clear, opaque and part-transparent pixels of every length and at
// every place against the groups the blitter takes, over screens of each
// pixel format whose bits outside the colours are left dirty at scattered
// pixels: every pixel is the plain blend's, d + a (s - d) / 255 per channel
// (both widened to 8 bits) truncated toward zero, with the screen's alpha
// bits set. Clear runs must still clean a dirty pixel in their midst; the
// short screens take only the ragged end of a row.
TEST_F(BitmapBlitTest, RunsOfEveryAlphaBlendAsThePlainBlendInEveryScreenFormat) {
    struct Masks {
        uint32_t r, g, b, a;
    };
    const Masks argb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, rgba{0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF};
    const struct {
        const char* name;
        int bpp;
        Masks screen, bitmap;
    } cases[] = {
        {"xrgb, argb bitmap", 32, {0xFF0000, 0xFF00, 0xFF, 0}, argb},
        {"xrgb, rgba bitmap", 32, {0xFF0000, 0xFF00, 0xFF, 0}, rgba},
        {"argb, rgba bitmap", 32, argb, rgba},
        {"xbgr, rgba bitmap", 32, {0xFF, 0xFF00, 0xFF0000, 0}, rgba},
        {"abgr, rgba bitmap", 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, rgba},
        {"rgb888, rgb5658 bitmap", 24, {0xFF0000, 0xFF00, 0xFF, 0}, {0xF80000, 0x07E000, 0x001F00, 0xFF}},
        {"rgb565, rgba4444 bitmap", 16, {0xF800, 0x07E0, 0x001F, 0}, {0xF000, 0x0F00, 0x00F0, 0x000F}},
    };
    constexpr int kW = 77;  // nine groups of eight and a ragged end
    const int lengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 77};
    const int kH = int(std::size(lengths)) * 8;
    // Row y: runs of one length starting at each of the eight places of a group.
    auto kindAt = [&](int x, int y) { return ((x + y % 8) / lengths[y / 8] + y / 8) % 3; };
    // Colours widen by a shift, a 4-bit alpha by 17 so that its top is 255.
    auto widen = [](uint32_t pixel, uint32_t mask, bool alpha = false) {
        const int shift = __builtin_ctz(mask), bits = __builtin_popcount(mask);
        const uint32_t v = (pixel & mask) >> shift;
        return alpha && bits == 4 ? v * 17 : v << (8 - bits);
    };
    uint32_t seed = 4242;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (const auto& c : cases) {
        const int bytes = c.bpp / 8;
        const uint32_t all = c.bpp == 32 ? ~0u : (1u << c.bpp) - 1;
        const uint32_t colours = c.screen.r | c.screen.g | c.screen.b, spare = all & ~colours;
        GalPixelFormat* format = AllocGalPixelFormat(c.bpp, c.bitmap.r, c.bitmap.g, c.bitmap.b, c.bitmap.a);
        TestBitmap b(kW, kH, bytes);
        const uint32_t opaque = c.bitmap.a, step = c.bitmap.a & (0 - c.bitmap.a);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int kind = kindAt(x, y);
                const uint32_t part = ((next() >> 8) % (opaque / step - 1) + 1) * step;
                b.Set(x, y, (next() & (c.bitmap.r | c.bitmap.g | c.bitmap.b)) | (kind == 0 ? 0 : kind == 1 ? opaque : part));
            }
        b.bmp.bmType = BMP_TYPE_ALPHA;
        b.bmp.bmAlphaPixelFormat = format;
        for (int w : {kW, 1, 8, 10, 15})
            for (int threshold : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << w << " wide, threshold " << threshold);
                SurfacePtr s(CreateGalSurface(0, w, kH, c.bpp, c.screen.r, c.screen.g, c.screen.b, c.screen.a));
                std::vector<uint32_t> before(size_t(w) * kH);
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < w; ++x) {
                        const bool dirty = (x * 7 + y) % 23 == 0;
                        const uint32_t v = (next() & colours) | (dirty ? next() & spare : c.screen.a);
                        std::memcpy(s->pixels + s->pitch * y + size_t(x) * bytes, &v, size_t(bytes));
                        before[size_t(y) * w + x] = v;
                    }
                GalRect at{0, 0, w, kH};
                ASSERT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, threshold), 0);
                int wrong = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < w; ++x) {
                        const uint32_t sp = GetPixelInBitmap(&b.bmp, x, y), dp = before[size_t(y) * w + x];
                        int a = int(widen(sp, c.bitmap.a, true));
                        if (threshold) a = a < 127 ? 0 : 255;
                        uint32_t want = c.screen.a;
                        const uint32_t sm[3] = {c.bitmap.r, c.bitmap.g, c.bitmap.b},
                                       dm[3] = {c.screen.r, c.screen.g, c.screen.b};
                        for (int i = 0; i < 3; ++i) {
                            const int sc = int(widen(sp, sm[i])), dc = int(widen(dp, dm[i]));
                            const uint32_t v = uint32_t(dc + a * (sc - dc) / 255);
                            want |= (v >> (8 - __builtin_popcount(dm[i]))) << __builtin_ctz(dm[i]);
                        }
                        if (At(s.get(), x, y) != want && wrong++ < 5)
                            ADD_FAILURE() << "pixel " << x << "," << y << " (run kind " << kindAt(x, y) << "): "
                                          << std::hex << At(s.get(), x, y) << " for " << want << " over " << dp;
                    }
                EXPECT_EQ(wrong, 0);
            }
        FreeGalPixelFormat(format);
    }
}

// A per-pixel alpha bitmap found opaque throughout is copied (converted)
// rather than blended: over a screen of any pixels, in every screen format
// and with its alpha format as the decoders make it, the copy must be the
// blend's pixels byte for byte, ragged row ends included. One pixel short
// of opaque keeps the blend.
TEST_F(BitmapBlitTest, OpaqueAlphaBitmapsCopyToExactlyTheBlendsPixels) {
    constexpr int kW = 45, kH = 3;  // long runs, a short group and a ragged end
    uint32_t seed = 777;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    const struct {
        int bpp;
        uint32_t screenAlpha;
        uint32_t r, g, b, a;  // the bitmap's alpha format
    } cases[] = {
        {16, 0, 0xF000, 0x0F00, 0x00F0, 0x000F},
        {24, 0, 0xFC0000, 0x03F000, 0x000FC0, 0x00003F},  // 6-bit alpha: 63 widens to opaque
        {32, 0, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
        {32, 0xFF000000, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
        {32, 0, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        {32, 0, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},  // colours in the other order
    };
    for (const auto& c : cases)
        for (int threshold : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.bpp << "-bit screen, alpha mask " << std::hex << c.a
                                            << ", threshold " << threshold);
            const int bytes = c.bpp / 8;
            GalPixelFormat* format = AllocGalPixelFormat(c.bpp, c.r, c.g, c.b, c.a);
            TestBitmap b(kW, kH, bytes);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) b.Set(x, y, (next() & (c.r | c.g | c.b)) | c.a);
            b.bmp.bmType = BMP_TYPE_ALPHA;
            b.bmp.bmAlphaPixelFormat = format;
            std::vector<uint8_t> under(size_t(kW) * kH * bytes);
            for (auto& v : under) v = uint8_t(next() >> 13);
            GalRect at{0, 0, kW, kH};
            // A screen w wide takes the bitmap's first w columns.
            auto draw = [&](int w) {
                SurfacePtr s = Make(w, kH, c.bpp, c.screenAlpha);
                for (int y = 0; y < kH; ++y)
                    std::memcpy(s->pixels + s->pitch * y, under.data() + size_t(y) * kW * bytes, size_t(w) * bytes);
                EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, threshold), 0);
                std::vector<uint8_t> out;
                for (int y = 0; y < kH; ++y)
                    out.insert(out.end(), s->pixels + s->pitch * y, s->pixels + s->pitch * y + size_t(w) * bytes);
                return out;
            };
            const int widths[] = {kW, 7, 1};  // and rows that are only a ragged end
            std::vector<std::vector<uint8_t>> blended;
            for (int w : widths) blended.push_back(draw(w));
            NoteOpaqueAlpha(&b.bmp);
            ASSERT_TRUE(b.bmp.bmOwned & BMP_OPAQUE_ALPHA);
            for (size_t i = 0; i < blended.size(); ++i) EXPECT_EQ(draw(widths[i]), blended[i]) << widths[i] << " wide";

            // One pixel's alpha one step down, in a row's long run, at a
            // row's start or at the last ragged end: no longer opaque.
            const struct {
                int x, y;
            } shortOnes[] = {{17, 1}, {0, 0}, {kW - 1, kH - 1}};
            for (const auto& at : shortOnes) {
                const uint32_t was = GetPixelInBitmap(&b.bmp, at.x, at.y);
                b.Set(at.x, at.y, (was & ~c.a) | ((c.a - (c.a & (0 - c.a))) & c.a));
                NoteOpaqueAlpha(&b.bmp);
                EXPECT_FALSE(b.bmp.bmOwned & BMP_OPAQUE_ALPHA) << at.x << "," << at.y;
                b.Set(at.x, at.y, was);
            }
            FreeGalPixelFormat(format);
        }
}

TEST_F(BitmapBlitTest, PerBitmapAlphaAndPaletteSurfaces) {
    SurfacePtr s = Make(2, 1, 32);
    Fill(s.get(), 0);
    TestBitmap b(2, 1, 4);
    b.Set(0, 0, 0xFFFFFF);
    b.Set(1, 0, 0x00FF00);
    b.bmp.bmType = BMP_TYPE_ALPHACHANNEL | BMP_TYPE_COLORKEY;
    b.bmp.bmAlpha = 128;
    b.bmp.bmColorKey = 0x00FF00;
    GalRect at{0, 0, 2, 1};
    EXPECT_EQ(BlitBitmapToGalSurface(0, s.get(), &b.bmp, &at, g_MainOutput, 0), 0);
    EXPECT_EQ(At(s.get(), 0, 0), 0x808080u);
    EXPECT_EQ(At(s.get(), 1, 0), 0u);

    // No blending into palette pixels: -1, nothing drawn, the area still marked.
    SurfacePtr p = Make(2, 1, 8);
    TestBitmap b8(2, 1, 1, 9);
    b8.bmp.bmType = BMP_TYPE_ALPHACHANNEL;
    g_ScreenDirtyRect[0] = Rect{0, 0, 0, 0};
    EXPECT_EQ(BlitBitmapToGalSurface(0, p.get(), &b8.bmp, &at, g_MainOutput, 0), -1);
    EXPECT_EQ(At(p.get(), 0, 0), 0u);
    EXPECT_EQ(g_ScreenDirtyRect[0].right, 2);
}

TEST_F(BitmapBlitTest, CopySurfaceAreaTakesOnlyThePartInside) {
    SurfacePtr s = Make(4, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t v = uint32_t(10 * y + x);
            std::memcpy(s->pixels + s->pitch * y + 4 * x, &v, 4);
        }
    const int saved = g_CurOutput;
    g_CurOutput = g_MainOutput.load();
    Bitmap bmp{};
    GalRect r{2, 2, 3, 3};
    ASSERT_EQ(CopyGalSurfaceArea(&r, &bmp, s.get()), 0);
    EXPECT_EQ(bmp.bmWidth, 3u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 0, 0), 22u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 1, 1), 33u);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 2, 2), 0u);  // outside the picture: zeroed, never left undefined
    GalRect empty{0, 0, 0, 3};
    EXPECT_EQ(CopyGalSurfaceArea(&empty, &bmp, s.get()), -1);
    UnloadBitmap(&bmp);
    g_CurOutput = saved;
}

}  // namespace

namespace {

// A 32-bit picture of runs of one pixel, lengths 1 to 40, values from a
// small set (clear, opaque, half and odd alphas; the colour key among
// them), so that it packs as runs.
TestBitmap RunsPicture(int w, int h, uint32_t key) {
    TestBitmap b(w, h, 4);
    const uint32_t values[] = {0x00000000, 0xFF102030, 0x80A0B0C0, 0x01FFFFFF, 0xFE00FF00, key, 0x7F7F7F7F};
    uint32_t seed = 99;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const uint32_t v = values[(next() >> 8) % std::size(values)];
            for (int n = int((next() >> 8) % 40) + 1; n > 0 && x < w; --n) b.Set(x++, y, v);
        }
    return b;
}

}  // namespace

// A picture kept as runs draws to the pixels its own pixels draw, byte for
// byte, whatever its kind, its place across the clip and the screen under it.
TEST_F(BitmapBlitTest, PictureKeptAsRunsDrawsAsItsPixels) {
    constexpr int kW = 300, kH = 24;
    const uint32_t key = 0xFF0000FF;
    TestBitmap pixels = RunsPicture(kW, kH, key);
    GalPixelFormat* argb = AllocGalPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    const struct {
        const char* name;
        uint8_t type;
        bool alphaFormat, opaque;
        int threshold;
    } kinds[] = {
        {"plain", 0, false, false, 0},
        {"keyed", BMP_TYPE_COLORKEY, false, false, 0},
        {"per-pixel alpha", BMP_TYPE_ALPHA, true, false, 0},
        {"per-pixel alpha, threshold", BMP_TYPE_ALPHA, true, false, 1},
        {"per-pixel alpha, keyed", BMP_TYPE_ALPHA | BMP_TYPE_COLORKEY, true, false, 0},
        {"found opaque", BMP_TYPE_ALPHA, true, true, 0},
        {"per-bitmap alpha", BMP_TYPE_ALPHACHANNEL, false, false, 0},
        {"per-bitmap alpha, keyed", BMP_TYPE_ALPHACHANNEL | BMP_TYPE_COLORKEY, false, false, 0},
    };
    const GalRect places[] = {{0, 0, kW, kH}, {-37, -5, kW, kH}, {13, 3, kW, kH}, {-299, 0, kW, kH}};
    const GalRect clips[] = {{0, 0, 400, 40}, {50, 2, 7, 30}, {101, 0, 1, 1}};
    for (const auto& k : kinds) {
        Bitmap plain = pixels.bmp;
        plain.bmType = k.type;
        plain.bmColorKey = key;
        plain.bmAlpha = 0x90;
        plain.bmAlphaPixelFormat = k.alphaFormat ? argb : nullptr;
        plain.bmOwned = k.opaque ? uint32_t(BMP_OPAQUE_ALPHA) : 0u;
        Bitmap runs = plain;
        runs.bmBits = PackPixelRuns(&plain);
        ASSERT_NE(runs.bmBits, nullptr);
        EXPECT_TRUE(IsPixelRuns(runs.bmBits));
        for (const GalRect& at : places)
            for (const GalRect& clip : clips) {
                SCOPED_TRACE(testing::Message() << k.name << " at " << at.x << "," << at.y << ", clip " << clip.x);
                SurfacePtr a = Make(400, 40, 32), b = Make(400, 40, 32);
                for (GalSurface* s : {a.get(), b.get()})
                    for (int y = 0; y < 40; ++y)
                        for (int x = 0; x < 400; ++x) {
                            const uint32_t v = uint32_t(x * 2654435761u + y * 40503u);
                            std::memcpy(s->pixels + s->pitch * y + size_t(x) * 4, &v, 4);
                        }
                SetGalSurfaceClipRect(a.get(), &clip);
                SetGalSurfaceClipRect(b.get(), &clip);
                EXPECT_EQ(BlitBitmapToGalSurface(0, a.get(), &plain, &at, g_MainOutput, k.threshold),
                          BlitBitmapToGalSurface(0, b.get(), &runs, &at, g_MainOutput, k.threshold));
                EXPECT_EQ(std::memcmp(a->pixels, b->pixels, a->pitch * 40), 0);
            }
    }
    FreeGalPixelFormat(argb);
}

// Readers of a picture's pixels find the same pixels in its runs: single
// pixels, rows from any column, copies, parts, scaled copies and the
// whole expansion; writers leave the shared runs alone; a picture whose
// runs would not save memory is not packed.
TEST_F(BitmapBlitTest, PictureKeptAsRunsReadsAsItsPixels) {
    TestBitmap pixels = RunsPicture(130, 9, 0xFF0000FF);
    Bitmap runs = pixels.bmp;
    runs.bmBits = PackPixelRuns(&pixels.bmp);
    ASSERT_NE(runs.bmBits, nullptr);
    EXPECT_LT(PixelRunsBytes(), 130u * 9u * 4u * 100u);
    // The same pixels packed again (the resources read anew) share the runs.
    const size_t packed = PixelRunsBytes();
    TestBitmap again = RunsPicture(130, 9, 0xFF0000FF);
    EXPECT_EQ(PackPixelRuns(&again.bmp), runs.bmBits);
    EXPECT_EQ(PixelRunsBytes(), packed);
    TestBitmap other = RunsPicture(130, 9, 0xFF00FF00);
    const uint8_t* otherRuns = PackPixelRuns(&other.bmp);
    ASSERT_NE(otherRuns, nullptr);
    EXPECT_NE(otherRuns, runs.bmBits);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 130; ++x) ASSERT_EQ(GetPixelInBitmap(&runs, x, y), GetPixelInBitmap(&pixels.bmp, x, y));
    for (uint32_t x : {0u, 1u, 39u, 129u}) {
        std::vector<uint8_t> a(size_t(130 - x) * 4), b(a.size());
        ReadBitmapRow(&pixels.bmp, 4, x, 130 - x, a.data());
        ReadBitmapRow(&runs, 4, x, 130 - x, b.data());
        EXPECT_EQ(a, b) << "from column " << x;
    }
    Bitmap copy{}, part{}, zoomed{}, zoomedRuns{};
    ASSERT_TRUE(CopyBitmap(&copy, &runs));
    EXPECT_FALSE(IsPixelRuns(copy.bmBits));
    EXPECT_EQ(std::memcmp(copy.bmBits, pixels.bits.data(), pixels.bits.size()), 0);
    ASSERT_EQ(LoadBitmapPartFromBitmap(0, &part, 17, 2, 60, 5, runs), ERR_BMP_OK);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(GetPixelInBitmap(&part, x, y), GetPixelInBitmap(&pixels.bmp, 17 + x, 2 + y));
    ASSERT_EQ(ZoomBitmapFromBmp(0, &zoomed, &pixels.bmp, 333, 20), ERR_BMP_OK);
    ASSERT_EQ(ZoomBitmapFromBmp(0, &zoomedRuns, &runs, 333, 20), ERR_BMP_OK);
    EXPECT_EQ(std::memcmp(zoomed.bmBits, zoomedRuns.bmBits, size_t(zoomed.bmPitch) * 20), 0);
    const uint8_t* whole = BitmapPixels(&runs);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::memcmp(whole, pixels.bits.data(), pixels.bits.size()), 0);
    EXPECT_EQ(BitmapPixels(&runs), whole);  // made once
    EXPECT_FALSE(SetPixelInBitmap(&runs, 0, 0, 1));
    EXPECT_EQ(GetPixelInBitmap(&runs, 0, 0), GetPixelInBitmap(&pixels.bmp, 0, 0));
    for (Bitmap* b : {&copy, &part, &zoomed, &zoomedRuns}) UnloadBitmap(b);

    TestBitmap noise(64, 4, 4);  // every pixel differs from its neighbour
    EXPECT_EQ(PackPixelRuns(&noise.bmp), nullptr);
    TestBitmap narrow(8, 2, 2);  // not 32-bit
    EXPECT_EQ(PackPixelRuns(&narrow.bmp), nullptr);
}
