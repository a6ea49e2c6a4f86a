/*
 * Checks pixel formats and the colour arithmetic built on them: default masks, packing colours and
 * reading them back, palette lookup and mapping, row pitch and YUV conversion. Formats come from a
 * small helper that wraps the allocated format in an owning pointer, so a failed assertion leaks
 * none. The tables that the palette mapping functions return are plain heap memory, which the test
 * itself releases with free. Each test builds its own formats and palettes and depends on no other
 * test having run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gal.h"

namespace {

struct FormatDeleter {
    void operator()(GalPixelFormat* f) const { FreeGalPixelFormat(f); }
};
using FormatPtr = std::unique_ptr<GalPixelFormat, FormatDeleter>;

// Masks left at 0 ask for the depth's defaults. A refused depth gives an empty pointer, for which
// the deleter is not called.
FormatPtr Format(int bpp, uint32_t r = 0, uint32_t g = 0, uint32_t b = 0, uint32_t a = 0) {
    return FormatPtr(AllocGalPixelFormat(bpp, r, g, b, a));
}

TEST(PixelFormat, DefaultMasksByDepth) {
    struct Case {
        int bpp;
        uint32_t r, g, b;
        // A loss is how many low bits of an 8-bit channel the pixel drops, and a shift is the
        // channel's lowest bit: red 0xF800 is five bits from bit 11, so loss 3 and shift 11.
        uint8_t rloss, gloss, bloss, rshift;
    } cases[] = {
        {16, 0xF800, 0x7E0, 0x1F, 3, 2, 3, 11},
        {15, 0x7C00, 0x3E0, 0x1F, 3, 3, 3, 10},
        {24, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0, 16},
        {32, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0, 16},
    };
    for (const Case& c : cases) {
        FormatPtr f = Format(c.bpp);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Rmask, c.r) << c.bpp;
        EXPECT_EQ(f->Gmask, c.g) << c.bpp;
        EXPECT_EQ(f->Bmask, c.b) << c.bpp;
        EXPECT_EQ(f->Rloss, c.rloss) << c.bpp;
        EXPECT_EQ(f->Gloss, c.gloss) << c.bpp;
        EXPECT_EQ(f->Bloss, c.bloss) << c.bpp;
        EXPECT_EQ(f->Rshift, c.rshift) << c.bpp;
        EXPECT_EQ(f->BytesPerPixel, (c.bpp + 7) / 8);
        EXPECT_EQ(f->alpha, 255);
        EXPECT_EQ(f->palette, nullptr);
    }
}

TEST(PixelFormat, PalettesOfIndexedDepths) {
    FormatPtr mono = Format(1);
    ASSERT_EQ(mono->palette->ncolors, 2);
    EXPECT_EQ(mono->palette->colors[0].r, 255);
    EXPECT_EQ(mono->palette->colors[1].r, 0);
    FormatPtr f4 = Format(4), f8 = Format(8);
    EXPECT_EQ(f4->palette->ncolors, 16);
    EXPECT_EQ(f8->palette->ncolors, 256);
    // With no channel masks, all 8 bits of a channel count as lost.
    EXPECT_EQ(f8->Rloss, 8);
    EXPECT_EQ(f8->Rmask, 0u);
    EXPECT_FALSE(Format(0));
    EXPECT_FALSE(Format(33));
}

TEST(PixelFormat, TransparentColourIsPixelZeroInTrueColour) {
    FormatPtr f565 = Format(16), f888 = Format(32), f555 = Format(15), f24 = Format(24);
    for (GalPixelFormat* f : {f565.get(), f888.get(), f555.get(), f24.get()})
        EXPECT_EQ(GalRGB2Pixel(f, 255, 0, 255), 0u);
    // Packed to five bits, 254 and 255 both become 31, so 0xF81F is also what full magenta would
    // pack to. The transparent rule must therefore compare the 8-bit colour before packing.
    EXPECT_EQ(GalRGB2Pixel(f565.get(), 254, 0, 255), 0xF81Fu);
    EXPECT_EQ(GalRGB2Pixel(f888.get(), 254, 0, 255), 0xFE00FFu);
}

TEST(PixelFormat, AlphaMaskInPixels) {
    FormatPtr f = Format(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    EXPECT_EQ(GalRGB2Pixel(f.get(), 255, 255, 255), 0xFFFFFFFFu);
    EXPECT_EQ(GalRGBA2Pixel(f.get(), 255, 255, 255, 0), 0x00FFFFFFu);
    EXPECT_EQ(GalRGBA2Pixel(f.get(), 255, 0, 255, 0x80), 0x80FF00FFu);  // no transparent rule
    uint8_t r, g, b, a;
    GalPixel2RGBA(f.get(), 0x80102030, &r, &g, &b, &a);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);
    EXPECT_EQ(a, 0x80);
}

TEST(PixelFormat, PixelToColourLeavesLowBitsZero) {
    FormatPtr f = Format(16);
    uint8_t r, g, b, a;
    GalPixel2RGB(f.get(), 0xFFFF, &r, &g, &b);
    // The channel is only shifted back up: 31 << 3 is 248 and 63 << 2 is 252, so white does not
    // come back as 255.
    EXPECT_EQ(r, 248);
    EXPECT_EQ(g, 252);
    EXPECT_EQ(b, 248);
    GalPixel2RGBA(f.get(), 0xFFFF, &r, &g, &b, &a);
    EXPECT_EQ(a, 255);
}

TEST(PixelFormat, Fixed332Palette) {
    GalColor colors[256];
    FillFixed332Palette(colors);
    // Index 227 is binary 111 000 11: full red, no green, full blue. Blue has two bits, so its
    // level 1 is 255 / 3 = 85.
    EXPECT_EQ(colors[227].r, 255);
    EXPECT_EQ(colors[227].g, 0);
    EXPECT_EQ(colors[227].b, 255);
    EXPECT_EQ(colors[0xFF].g, 255);
    EXPECT_EQ(colors[0x01].b, 85);
    FormatPtr f = Format(8);
    f->fixedPalette = 1;
    FillFixed332Palette(f->palette->colors);
    EXPECT_EQ(GalRGB2Pixel(f.get(), 255, 0, 255), 227u);
}

TEST(PixelFormat, ClosestPaletteIndexTakesFirstOfEqualDistances) {
    GalColor colors[2] = {{10, 10, 10, 0}, {20, 20, 20, 0}};
    GalPalette pal{2, colors};
    // 15 lies 5 away from both entries in every channel, so the lower index wins.
    EXPECT_EQ(FindClosestPaletteIndex(&pal, 15, 15, 15), 0);
    EXPECT_EQ(FindClosestPaletteIndex(&pal, 19, 20, 20), 1);
    GalPalette empty{0, nullptr};
    EXPECT_EQ(FindClosestPaletteIndex(&empty, 1, 2, 3), 0);
}

// Bits round up to bytes, then to four: 9 pixels of 4 bits are 36 bits, 5 bytes, pitch 8. A pitch
// of 0 means refusal, as for 0x40000000 pixels of 4 bytes, which make 2^32 bytes.
TEST(PixelFormat, PitchRoundsUpToFourBytes) {
    EXPECT_EQ(CalcGalPitch(1, 9), 4u);
    EXPECT_EQ(CalcGalPitch(4, 9), 8u);
    EXPECT_EQ(CalcGalPitch(8, 5), 8u);
    EXPECT_EQ(CalcGalPitch(24, 5), 16u);
    // Wide rows no longer wrap in 16 bits.
    EXPECT_EQ(CalcGalPitch(32, 20000), 80000u);
    EXPECT_EQ(CalcGalPitch(32, 0x40000000), 0u);  // too wide to address: refused
}

TEST(PixelFormat, VideoRangeYuv) {
    uint8_t y, u, v;
    RGB2YUV(0, 0, 0, &y, &u, &v);
    EXPECT_EQ(y, 16);
    EXPECT_EQ(u, 128);
    EXPECT_EQ(v, 128);
    RGB2YUV(255, 255, 255, &y, &u, &v);
    EXPECT_EQ(y, 235);
    EXPECT_EQ(u, 128);
    EXPECT_EQ(v, 128);
}

TEST(PixelFormat, PaletteMaps) {
    GalColor src[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    GalColor dst[3] = {{255, 255, 255, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}};
    GalPalette s{2, src}, d{3, dst};
    int identity = -1;
    uint8_t* table = MapPaletteToPalette(&identity, &s, &d);
    ASSERT_TRUE(table);
    EXPECT_EQ(identity, 0);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 0);
    free(table);
    // This palette borrows the first two entries of the destination, so each index maps to itself.
    // A null table is then no failure: the caller has to look at the identity flag.
    GalPalette same{2, dst};
    EXPECT_EQ(MapPaletteToPalette(&identity, &same, &d), nullptr);
    EXPECT_EQ(identity, 1);

    FormatPtr f565 = Format(16), argb = Format(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    uint8_t* pixels = MapPaletteToPixels(f565.get(), &s);
    EXPECT_EQ(pixels[2] | pixels[3] << 8, 0xFFFF);
    free(pixels);
    pixels = MapPaletteToPixels(argb.get(), &s);
    uint32_t black;
    memcpy(&black, pixels, 4);
    EXPECT_EQ(black, 0xFF000000u);
    free(pixels);
}

}  // namespace
