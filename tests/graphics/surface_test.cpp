/*
 * Checks surfaces through creation, clipping, blits, fills, drawn-area tracking and conversion,
 * mostly by reading pixel memory back after the call. A blit records in the source's map which
 * destination it was set up for, and several tests look at whether a later change keeps or drops
 * that map. Fills also grow a global dirty rectangle for their output unless an effect window is
 * set. Those globals outlive a test, so the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "effect_window.h"
#include "gal.h"
#include "outputs.h"

namespace {

struct SurfaceDeleter {
    void operator()(GalSurface* s) const { FreeGalSurface(s); }
};
using SurfacePtr = std::unique_ptr<GalSurface, SurfaceDeleter>;

// Masks left at 0 take the depth's defaults, and a refused size gives an empty pointer. Release
// goes through FreeGalSurface, which only lowers the count while the surface has other references.
SurfacePtr Make(int w, int h, int bpp, uint32_t r = 0, uint32_t g = 0, uint32_t b = 0,
                uint32_t a = 0) {
    return SurfacePtr(CreateGalSurface(0, w, h, bpp, r, g, b, a));
}

// Valid only for surfaces of 4 bytes per pixel and for positions inside them, as nothing is
// checked here. The pitch counts bytes, not pixels.
uint32_t Pixel32(const GalSurface* s, int x, int y) {
    uint32_t v;
    memcpy(&v, s->pixels + y * s->pitch + x * 4, 4);
    return v;
}

// Puts the globals that fills and clips read into a known state. A dirty rectangle left from
// another test would be merged into the next one's, and a set effect window would stop fills from
// noting anything. The client size of 64 by 48 is what the auxiliary clip is checked against.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ScreenDirtyRect[0] = g_ScreenDirtyRect[1] = Rect{0, 0, 0, 0};
        g_EffectWindow = 0;
        g_HostClientSize = GalSize{64, 48};
        g_ScreenRealSize = GalSize{1920, 1080};
    }
    // One test sets the effect window; clearing it here also covers tests outside this fixture.
    void TearDown() override { g_EffectWindow = 0; }
};

TEST_F(SurfaceTest, CreationAndBuffers) {
    // A width of 0 is a valid surface without pixel memory, unlike the negative width further
    // down, which gives no surface at all.
    SurfacePtr empty = Make(0, 10, 32);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->pixels, nullptr);
    EXPECT_EQ(empty->aux_pixels, nullptr);

    SurfacePtr s = Make(5, 3, 24);
    ASSERT_TRUE(s);
    // 5 pixels of 3 bytes are 15 bytes, rounded up to a multiple of four.
    EXPECT_EQ(s->pitch, 16u);
    EXPECT_EQ(s->aux_pitch, 16u);
    ASSERT_TRUE(s->pixels && s->aux_pixels);
    EXPECT_EQ(s->refcount, 1);
    EXPECT_EQ(s->clip_rect.w, 5);
    EXPECT_EQ(s->clip_rect.h, 3);

    // An alpha mask is enough to turn on source alpha; no flag was passed.
    SurfacePtr alpha = Make(2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    EXPECT_TRUE(alpha->flags & GAL_SRCALPHA);

    EXPECT_FALSE(Make(-1, 4, 32));
    // A surface too large to allocate is refused.
    EXPECT_FALSE(Make(0x40000000, 4, 32));
    // The row alone is 0x80000 bytes and fits in 32 bits, but 0x20000 such rows make 2^36 bytes.
    // The size check has to cover the whole product, which would wrap to 0 in 32 bits.
    EXPECT_FALSE(Make(0x20000, 0x20000, 32));
}

TEST_F(SurfaceTest, FreeHonoursReferenceCount) {
    GalSurface* s = CreateGalSurface(0, 4, 4, 32, 0, 0, 0, 0);
    // Stands for a second owner: the first free only lowers the count, and the surface may not be
    // touched after the second.
    s->refcount = 2;
    FreeGalSurface(s);
    EXPECT_EQ(s->refcount, 1);
    FreeGalSurface(s);  // ASan tells if this leaks
}

TEST_F(SurfaceTest, OverCallerPixels) {
    uint32_t pixels[4 * 3] = {};
    // The surface borrows this array, so the array must outlive it. The pitch of 16 is 4 pixels of
    // 4 bytes, and there is no auxiliary picture.
    GalSurface* s = CreateGalSurfaceFrom(pixels, 4, 3, 32, 16, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->flags & GAL_PREALLOC);
    EXPECT_EQ(s->aux_w, 0);
    GalRect r{1, 1, 2, 1};
    FillGalSurfaceRect(0, s, &r, 0x123456, g_MainOutput);
    // Row 1 starts at index 4, so the two-pixel box from column 1 covers 5 and 6, and 7 must stay
    // 0.
    EXPECT_EQ(pixels[5], 0x123456u);
    EXPECT_EQ(pixels[6], 0x123456u);
    EXPECT_EQ(pixels[7], 0u);
    FreeGalSurface(s);  // the caller's pixels stay
    EXPECT_EQ(pixels[5], 0x123456u);
}

TEST_F(SurfaceTest, ColourKeyStateAndBlitMap) {
    SurfacePtr src = Make(4, 4, 32), dst = Make(4, 4, 32);
    // GAL_RLEACCEL is the request; GAL_RLEACCELOK is how the surface reports that it was accepted.
    EXPECT_EQ(SetGalSurfaceColorKey(src.get(), GAL_SRCCOLORKEY | GAL_RLEACCEL, 7), 0);
    EXPECT_EQ(src->flags & (GAL_SRCCOLORKEY | GAL_RLEACCELOK), GAL_SRCCOLORKEY | GAL_RLEACCELOK);
    EXPECT_EQ(src->format->colorkey, 7u);
    ASSERT_EQ(BlitGalSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // The blit has tied the map to this destination and to the key in force. A changed key makes
    // that choice stale, which a null dst in the map shows.
    ASSERT_EQ(src->map->dst, dst.get());
    SetGalSurfaceColorKey(src.get(), GAL_SRCCOLORKEY | GAL_RLEACCEL, 7);
    EXPECT_EQ(src->map->dst, dst.get());  // same key: the map stays
    SetGalSurfaceColorKey(src.get(), 0, 0);
    EXPECT_EQ(src->map->dst, nullptr);
    EXPECT_FALSE(src->flags & (GAL_SRCCOLORKEY | GAL_RLEACCEL | GAL_RLEACCELOK));
    EXPECT_EQ(src->format->colorkey, 0u);
}

TEST_F(SurfaceTest, AlphaChangesInvalidateOnlyAcross255) {
    SurfacePtr src = Make(4, 4, 32), dst = Make(4, 4, 32);
    SetGalSurfaceAlpha(src.get(), GAL_SRCALPHA, 128);
    ASSERT_EQ(BlitGalSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // 128 and 200 both need blending, so the map still fits and only the stored alpha changes.
    // Reaching 255 makes the surface opaque, which calls for another kind of blit, so the map is
    // dropped.
    SetGalSurfaceAlpha(src.get(), GAL_SRCALPHA, 200);
    EXPECT_EQ(src->map->dst, dst.get());
    EXPECT_EQ(src->format->alpha, 200);
    SetGalSurfaceAlpha(src.get(), GAL_SRCALPHA, 255);
    EXPECT_EQ(src->map->dst, nullptr);
    // Without the flag the alpha passed is ignored and 255 is stored.
    SetGalSurfaceAlpha(src.get(), 0, 0);
    EXPECT_EQ(src->format->alpha, 255);
    EXPECT_FALSE(src->flags & GAL_SRCALPHA);
}

TEST_F(SurfaceTest, ClipRectangles) {
    SurfacePtr s = Make(100, 50, 32);
    g_CurOutput = g_MainOutput.load();
    // Starts beyond the width of 100, so the result is 0 and the clip becomes empty; the previous
    // clip is not kept.
    GalRect outside{200, 10, 20, 20};
    EXPECT_EQ(SetGalSurfaceClipRect(s.get(), &outside), 0);
    EXPECT_EQ(s->clip_rect.w, 0);
    // Columns 90 to 110 are cut at the width of 100, leaving 10, and rows -5 to 15 are cut at 0,
    // leaving 15.
    GalRect part{90, -5, 20, 20};
    EXPECT_EQ(SetGalSurfaceClipRect(s.get(), &part), 1);
    EXPECT_EQ(s->clip_rect.x, 90);
    EXPECT_EQ(s->clip_rect.y, 0);
    EXPECT_EQ(s->clip_rect.w, 10);
    EXPECT_EQ(s->clip_rect.h, 15);
    // The auxiliary clip is the host client size, never past the surface's
    // own auxiliary picture.
    EXPECT_EQ(SetGalSurfaceClipRect(s.get(), nullptr), 1);
    EXPECT_EQ(s->aux_clip_rect.w, 64);
    EXPECT_EQ(s->aux_clip_rect.h, 48);
    SurfacePtr small = Make(10, 10, 32);
    EXPECT_EQ(small->aux_clip_rect.w, 10);
    EXPECT_EQ(small->aux_clip_rect.h, 10);
    // The boxes are disjoint, yet out is still overwritten: it takes the larger left edge, 10, and
    // a width of 0.
    GalRect a{0, 0, 5, 5}, b{10, 10, 5, 5}, out{1, 1, 1, 1};
    EXPECT_EQ(IntersectGalRect(&a, &b, &out), 0);
    EXPECT_EQ(out.x, 10);
    EXPECT_EQ(out.w, 0);
}

TEST_F(SurfaceTest, BlitClipsSourceAndDestination) {
    SurfacePtr src = Make(60, 4, 32), dst = Make(100, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 60; ++x) {
            // Each pixel holds its column plus one, so a value read back tells which source column
            // it came from, and 0 means the destination was not written.
            uint32_t v = static_cast<uint32_t>(x + 1);
            memcpy(src->pixels + y * src->pitch + x * 4, &v, 4);
        }
    // Ten columns hang over the source's left edge. Clipping drops them and moves the destination
    // from 20 to 30, so columns 30 to 69 receive source columns 0 to 39. The width and height of
    // dr are output only.
    GalRect sr{-10, 0, 50, 1};
    GalRect dr{20, 0, 0, 0};
    ASSERT_EQ(BlitGalSurface(src.get(), &sr, dst.get(), &dr), 0);
    EXPECT_EQ(dr.w, 40);
    EXPECT_EQ(dr.h, 1);
    EXPECT_EQ(Pixel32(dst.get(), 29, 0), 0u);
    EXPECT_EQ(Pixel32(dst.get(), 30, 0), 1u);
    EXPECT_EQ(Pixel32(dst.get(), 69, 0), 40u);
    EXPECT_EQ(Pixel32(dst.get(), 70, 0), 0u);

    // Destination clip: an overhang on the left moves the source too.
    dst->clip_rect = GalRect{10, 0, 5, 4};
    // The clip begins at 10, two columns to the right, so source column 2, value 3, lands there.
    // Five columns fit, up to value 7, and three of the four rows.
    GalRect d2{8, 1, 0, 0};
    ASSERT_EQ(BlitGalSurface(src.get(), nullptr, dst.get(), &d2), 0);
    EXPECT_EQ(d2.w, 5);
    EXPECT_EQ(d2.h, 3);
    EXPECT_EQ(Pixel32(dst.get(), 10, 1), 3u);
    EXPECT_EQ(Pixel32(dst.get(), 14, 3), 7u);
    EXPECT_EQ(Pixel32(dst.get(), 15, 1), 0u);

    // Nothing left to copy is success with a width of 0; only the missing source is an error.
    GalRect away{500, 0, 0, 0};
    EXPECT_EQ(BlitGalSurface(src.get(), nullptr, dst.get(), &away), 0);
    EXPECT_EQ(away.w, 0);
    EXPECT_EQ(BlitGalSurface(nullptr, nullptr, dst.get(), nullptr), -1);
}

TEST_F(SurfaceTest, FillsByDepth) {
    for (int bpp : {8, 16, 24, 32}) {
        SurfacePtr s = Make(7, 3, bpp);
        // A filler that occurs in no byte of the fill value. The loop below covers the whole
        // pitch, so a write into the padding at the end of a row shows too.
        memset(s->pixels, 0xEE, s->pitch * 3);
        GalRect r{1, 1, 5, 2};
        EXPECT_EQ(FillGalSurfaceRect(0, s.get(), &r, 0x7A7B7C7D, g_MainOutput), 0);
        int bytes = bpp / 8;
        for (int y = 0; y < 3; ++y)
            for (size_t i = 0; i < s->pitch; ++i) {
                uint8_t v = s->pixels[y * s->pitch + i];
                bool inside = y >= 1 && i >= size_t(bytes) && i < size_t(6 * bytes);
                // The pixel's low bytes are stored lowest first: at 16 bits 0x7C7D gives 7D, 7C,
                // repeated. The four bytes of the fill value differ, so a swapped or shifted byte
                // is caught.
                uint8_t want = inside ? uint8_t(0x7A7B7C7Du >> (8 * (i % bytes))) : uint8_t(0xEE);
                EXPECT_EQ(v, want) << "bpp " << bpp << " y " << y << " byte " << i;
            }
    }
}

// 32-bit rows short and long, starting anywhere: every pixel of the box
// takes the value and not one byte beside it changes.
TEST_F(SurfaceTest, Fills32BitRowsOfEveryLengthAndStart) {
    // Wide enough for the largest case, start 19 plus width 131.
    SurfacePtr s = Make(150, 4, 32);
    for (int w : {1, 7, 15, 16, 17, 31, 33, 64, 100, 131}) {
        for (int x : {0, 1, 3, 5, 16, 19}) {
            SCOPED_TRACE(testing::Message() << "width " << w << " x " << x);
            memset(s->pixels, 0xEE, s->pitch * 4);
            GalRect r{x, 1, w, 2};
            FillGalSurfaceRect(0, s.get(), &r, 0x7A7B7C7D, g_MainOutput);
            // Counting the mismatches gives one failure for each box instead of up to 600.
            int wrong = 0;
            for (int y = 0; y < 4; ++y)
                for (int px = 0; px < 150; ++px) {
                    const bool inside = y >= 1 && y < 3 && px >= x && px < x + w;
                    wrong += Pixel32(s.get(), px, y) != (inside ? 0x7A7B7C7Du : 0xEEEEEEEEu);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(SurfaceTest, FillAlphaBlendsOnlyTranslucentPixels) {
    SurfacePtr s = Make(3, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    for (int x = 0; x < 3; ++x) {
        uint32_t black = 0xFF000000;
        memcpy(s->pixels + 4 * x, &black, 4);
    }
    GalRect r0{0, 0, 1, 1}, r1{1, 0, 1, 1}, r2{2, 0, 1, 1};
    FillGalSurfaceRect(0, s.get(), &r0, 0x00FFFFFF, g_MainOutput);  // alpha 0: stored
    FillGalSurfaceRect(0, s.get(), &r1, 0xFFFFFFFF, g_MainOutput);  // alpha 255: stored
    FillGalSurfaceRect(0, s.get(), &r2, 0x80FFFFFF, g_MainOutput);  // alpha 128: blended
    EXPECT_EQ(Pixel32(s.get(), 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Pixel32(s.get(), 1, 0), 0xFFFFFFFFu);
    // 0 + 128 * 255 / 255 = 128 per channel; alpha 128 + 255 capped.
    EXPECT_EQ(Pixel32(s.get(), 2, 0), 0xFF808080u);
    // A destination alpha of 0 takes the fill's colour unchanged.
    uint32_t clear = 0x00000000;
    // If the fill were mixed with the black beneath, red 0x10 would drop to about 16 * 64 / 255 =
    // 4. Keeping 0x10 shows that a fully transparent destination adds nothing.
    memcpy(s->pixels, &clear, 4);
    FillGalSurfaceRect(0, s.get(), &r0, 0x40102030, g_MainOutput);
    EXPECT_EQ(Pixel32(s.get(), 0, 0), 0x40102030u);
}

TEST_F(SurfaceTest, DirtyRectangleGrowsPerOutput) {
    SurfacePtr s = Make(100, 100, 32);
    GalRect a{10, 10, 5, 5}, b{50, 2, 10, 3};
    FillGalSurfaceRect(0, s.get(), &a, 1, g_MainOutput);
    FillGalSurfaceRect(0, s.get(), &b, 1, g_MainOutput);
    // A reference, so the last check sees later changes. The area is the union of both boxes, with
    // right and bottom exclusive: columns 10 to 15 and 50 to 60 give 10 to 60, rows 10 to 15 and 2
    // to 5 give 2 to 15.
    const Rect& main = g_ScreenDirtyRect[0];
    EXPECT_EQ(main.left, 10);
    EXPECT_EQ(main.top, 2);
    EXPECT_EQ(main.right, 60);
    EXPECT_EQ(main.bottom, 15);
    FillGalSurfaceRect(0, s.get(), &a, 1, g_AuxOutput);
    EXPECT_EQ(g_ScreenDirtyRect[1].right, 15);
    // While an effect runs nothing is added.
    g_EffectWindow = 1;
    GalRect c{0, 0, 90, 90};
    FillGalSurfaceRect(0, s.get(), &c, 1, g_MainOutput);
    EXPECT_EQ(main.right, 60);
}

// The refresh takes the drawn areas; a drawing inside what was noted before
// is skipped only until the next take, and only on its own output.
TEST_F(SurfaceTest, DrawnAreasAreNotedAgainAfterATakeAndPerOutput) {
    // Flattens the edges so that one EXPECT_EQ compares and prints all four.
    auto area = [](Rect r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    Rect main{}, other{};
    // Discards whatever was noted before, so the test starts from empty areas.
    TakeScreenDrawn(nullptr, nullptr);
    NoteScreenDrawn(g_MainOutput, 0, 0, 100, 100);
    NoteScreenDrawn(g_MainOutput, 10, 10, 5, 5);  // inside: the area stays
    NoteScreenDrawn(g_AuxOutput, 20, 20, 5, 5);   // inside too, but another output's
    TakeScreenDrawn(&main, &other);
    EXPECT_EQ(area(main), area(Rect{0, 0, 100, 100}));
    EXPECT_EQ(area(other), area(Rect{20, 20, 25, 25}));
    // After the take the same small drawings are all there is.
    NoteScreenDrawn(g_MainOutput, 10, 10, 5, 5);
    // The take before emptied both areas, so the other output, not drawn on since, comes back
    // empty.
    TakeScreenDrawn(&main, &other);
    EXPECT_EQ(area(main), area(Rect{10, 10, 15, 15}));
    EXPECT_EQ(area(other), area(Rect{}));
}

TEST_F(SurfaceTest, NewDestinationAtAFreedOnesAddressGetsItsOwnMap) {
    SurfacePtr src = Make(2, 1, 32), wide = Make(2, 1, 32), narrow = Make(2, 1, 16);
    uint32_t white = 0xFFFFFF;
    memcpy(src->pixels, &white, 4);
    ASSERT_EQ(BlitGalSurface(src.get(), nullptr, wide.get(), nullptr), 0);
    // As if the 16-bit surface had been made where the 32-bit one was freed:
    // the map names its address and version, but not its serial.
    src->map->dst = narrow.get();
    // With address and version made equal, only the serial can still tell that the map belongs to
    // another surface.
    src->map->format_version = narrow->format_version;
    ASSERT_EQ(BlitGalSurface(src.get(), nullptr, narrow.get(), nullptr), 0);
    uint16_t v[2];
    memcpy(v, narrow->pixels, 4);
    EXPECT_EQ(v[0], 0xFFFF);
    // This is the check that exposes a stale map: a 32-bit copy of 0x00FFFFFF would also leave
    // 0xFFFF in the first half, but 0x00FF here.
    EXPECT_EQ(v[1], 0);
}

TEST_F(SurfaceTest, ConvertCarriesKeyAndAlpha) {
    SurfacePtr src = Make(4, 2, 32);
    uint32_t px[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456, 0, 0x808080, 0x010203};
    for (int i = 0; i < 8; ++i) memcpy(src->pixels + (i / 4) * src->pitch + (i % 4) * 4, &px[i], 4);
    SetGalSurfaceColorKey(src.get(), GAL_SRCCOLORKEY, 0x00FF00);
    SetGalSurfaceAlpha(src.get(), GAL_SRCALPHA, 100);
    GalPixelFormat* f565 = AllocGalPixelFormat(16, 0, 0, 0, 0);
    // The copy has to run with key and alpha off, otherwise red would arrive dimmed by alpha 100
    // and the keyed green pixel would be skipped. Both are then restored on the source and set on
    // the result. The format is freed straight after, so the result must not depend on it.
    SurfacePtr out(ConvertGalSurface(src.get(), f565, 0));
    FreeGalPixelFormat(f565);
    ASSERT_TRUE(out);
    uint16_t first;
    memcpy(&first, out->pixels, 2);
    EXPECT_EQ(first, 0xF800);  // plain copy: the key and alpha were off
    EXPECT_TRUE(out->flags & GAL_SRCCOLORKEY);
    // The key is translated to the new format as a colour: full green 0x00FF00 becomes the six
    // green bits 0x07E0.
    EXPECT_EQ(out->format->colorkey, 0x07E0u);
    EXPECT_EQ(out->format->alpha, 100);
    EXPECT_TRUE(src->flags & GAL_SRCCOLORKEY);  // the source got them back
    EXPECT_EQ(src->format->alpha, 100);

    GalPixelFormat* black8 = AllocGalPixelFormat(8, 0, 0, 0, 0);
    EXPECT_FALSE(ConvertGalSurface(src.get(), black8, 0));  // an all-black palette
    FreeGalPixelFormat(black8);
}

}  // namespace
