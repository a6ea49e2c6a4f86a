// Run-length encoded surfaces: the stored runs, decoding, and blits that
// must give the pixels of the plain blit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gal.h"
#include "graphics/surface_pixels.h"

namespace {

struct Fmt {
    // Bits per pixel as handed to CreateGalSurface. 555 is given as 15, not 16, and the random
    // fill in EncodedBlitsMatchPlainBlits relies on that: (1u << 15) - 1 leaves the unused top bit
    // clear.
    int bpp;
    uint32_t r, g, b, a;
};
// All masks are zero because 8-bit pixels are palette indices; code that builds a pixel mask from
// r, g and b has to treat this format apart.
const Fmt k8{8, 0, 0, 0, 0};
const Fmt k555{15, 0x7C00, 0x3E0, 0x1F, 0};
const Fmt k565{16, 0xF800, 0x7E0, 0x1F, 0};
const Fmt k24{24, 0xFF0000, 0xFF00, 0xFF, 0};
const Fmt k32{32, 0xFF0000, 0xFF00, 0xFF, 0};
// Differs from k32 only in the alpha mask, which is what gives a surface per-pixel alpha and so
// alpha runs instead of keyed ones.
const Fmt kArgb{32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};

GalSurface* Make(const Fmt& f, int w, int h) {
    return CreateGalSurface(0, w, h, f.bpp, f.r, f.g, f.b, f.a);
}
// Use only after the surface has been encoded. The pointer is borrowed from the surface, so
// callers do not free it.
const uint8_t* Runs(const GalSurface* s) {
    return static_cast<const uint8_t*>(s->map->sw_data->aux_data);
}

// Blits once so the selection encodes the source.
void Encode(GalSurface* src, GalSurface* dst) {
    // One pixel is enough: the whole surface is encoded whatever the rectangle, as the tests that
    // read all the rows afterwards show.
    GalRect corner{0, 0, 1, 1};
    // The ASSERT macros return from the enclosing function, which is why Encode is void. They
    // leave Encode only, not the test that called it.
    ASSERT_EQ(BlitGalSurface(src, &corner, dst, nullptr), 0);
    ASSERT_TRUE(src->flags & GAL_RLEACCEL);
}

TEST(BlitRle, KeyedRunsOfOneBytePixels) {
    GalSurface* s = Make(k8, 300, 4);
    GalSurface* d = Make(k8, 300, 4);
    // One byte is one pixel here, so memset can fill whole rows, padding included.
    memset(s->pixels, 5, s->pitch * 4);  // 5 is the key
    SetSurfacePixel(s, 0, 1, 9);
    SetSurfacePixel(s, 1, 1, 9);
    // The pixels have to be written before this: once a blit has encoded the surface there is no
    // pixel buffer to write to.
    SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY | GAL_RLEACCEL, 5);
    Encode(s, d);
    EXPECT_EQ(s->pixels, nullptr);  // the runs replace the pixels
    // Each entry is a pair, pixels to skip then pixels to copy, followed by the copied pixels. A
    // count is one byte, so 300 splits into 255 + 45. Row 1 skips 0, copies the two 9s, then skips
    // the other 298 as 255 + 43. The pair 0, 0 ends the data.
    const uint8_t want[] = {255, 0, 45, 0,              // row 0: 300 transparent pixels
                            0, 2, 9, 9, 255, 0, 43, 0,  // row 1
                            0, 0};                      // rows 2 and 3 are not stored
    EXPECT_EQ(memcmp(Runs(s), want, sizeof want), 0);
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, EmptyKeyedSurfaceIsTheEndPairAlone) {
    for (const Fmt& f : {k8, k565, k32}) {
        GalSurface* s = Make(f, 5, 3);
        GalSurface* d = Make(f, 5, 3);
        // The pixels are never written, so the key 0 matches every pixel of the fresh surface and
        // no row has anything to store.
        SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0);
        Encode(s, d);
        // The end pair takes four bytes for 32-bit pixels and two for the smaller formats in this
        // loop. Only that many bytes are compared, as nothing is promised about what follows them.
        int pair = f.bpp == 32 ? 4 : 2;
        std::vector<uint8_t> zero(pair, 0);
        EXPECT_EQ(memcmp(Runs(s), zero.data(), pair), 0) << f.bpp;
        FreeGalSurface(s);
        FreeGalSurface(d);
    }
}

TEST(BlitRle, RowsBelowTheStoredOnesStayUntouched) {
    GalSurface* s = Make(k32, 4, 4);
    GalSurface* d = Make(k32, 4, 4);
    SetSurfacePixel(s, 1, 0, 0xABCDEF);
    SetSurfacePixel(s, 2, 1, 0x123456);
    SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0);
    // A filler that is neither the key nor a source pixel, so a pixel written by mistake shows up,
    // even one written with the key.
    memset(d->pixels, 0x77, d->pitch * 4);
    ASSERT_EQ(BlitGalSurface(s, nullptr, d, nullptr), 0);
    EXPECT_EQ(SurfacePixel(d, 1, 0), 0xABCDEFu);
    EXPECT_EQ(SurfacePixel(d, 2, 1), 0x123456u);
    // A transparent pixel inside a stored row; (3, 3) below lies in a row that has no runs at all.
    EXPECT_EQ(SurfacePixel(d, 0, 0), 0x77777777u);
    EXPECT_EQ(SurfacePixel(d, 3, 3), 0x77777777u);
    // A source rectangle that starts below every stored row draws nothing.
    memset(d->pixels, 0x66, d->pitch * 4);
    // Rows 2 and 3 only. Skipping down to row 2 meets the end pair after rows 0 and 1, and the
    // blit must stop there instead of reading on.
    GalRect low{0, 2, 4, 2};
    ASSERT_EQ(BlitGalSurface(s, &low, d, nullptr), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(SurfacePixel(d, x, y), 0x66666666u);
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, KeyedDecodeGivesPixelsBackAndKeyElsewhere) {
    GalSurface* s = Make(kArgb, 6, 3);
    GalSurface* d = Make(kArgb, 6, 3);
    std::vector<uint32_t> orig;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            // About a third of the pixels are the key. The others carry their position, x * 40 in
            // green (at most 200, so it fits the byte) and y in blue, so a pixel decoded to the
            // wrong place is noticed.
            uint32_t v = (x + y) % 3 == 0 ? 0x00FF00FF : 0xFF000000 | (x * 40 << 8) | y;
            if (x == 4 && y == 2) v = 0x80FF00FF;  // the key but for alpha bits: transparent
            SetSurfacePixel(s, x, y, v);
            orig.push_back(v);
        }
    SetGalSurfaceAlpha(s, 0, 0);  // keyed runs: the key without per-pixel alpha
    SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0x00FF00FF);
    Encode(s, d);
    SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY, 0x00FF00FF);  // decodes
    ASSERT_FALSE(s->flags & GAL_RLEACCEL);
    ASSERT_TRUE(s->pixels);
    for (int i = 0; i < 18; ++i) {
        // The key is compared without alpha, so 0x80FF00FF counts as transparent. Its alpha is not
        // stored and it comes back as the plain key 0x00FF00FF, while opaque pixels keep their
        // alpha byte.
        bool transparent = (orig[i] & 0xFFFFFF) == 0xFF00FF;
        EXPECT_EQ(SurfacePixel(s, i % 6, i / 6), transparent ? 0x00FF00FFu : orig[i]) << i;
    }
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, KeyedHalfAlphaInto565) {
    GalSurface* s = Make(k565, 3, 1);
    GalSurface* d = Make(k565, 3, 1);
    SetSurfacePixel(s, 0, 0, 0xFFFF);
    SetSurfacePixel(s, 1, 0, 0x0001);  // the key
    SetSurfacePixel(s, 2, 0, 0xFFFF);
    // A marker under the key pixel: it must survive, whereas the two neighbours blend with the
    // zero background.
    SetSurfacePixel(d, 1, 0, 0x1234);
    SetGalSurfaceColorKey(s, GAL_SRCCOLORKEY | GAL_RLEACCEL, 1);
    // Surface alpha together with a key can be encoded, as the key gives pixels to skip. Alpha
    // alone is not, see SurfaceAlphaAloneIsNotEncoded.
    SetGalSurfaceAlpha(s, GAL_SRCALPHA | GAL_RLEACCEL, 128);
    ASSERT_EQ(BlitGalSurface(s, nullptr, d, nullptr), 0);
    EXPECT_TRUE(s->flags & GAL_RLEACCEL);
    // White at half strength over black, each field rounded down: 31, 63, 31 become 15, 31, 15,
    // which packs to 0x7BEF.
    EXPECT_EQ(SurfacePixel(d, 0, 0), 0x7BEFu);
    EXPECT_EQ(SurfacePixel(d, 1, 0), 0x1234u);
    EXPECT_EQ(SurfacePixel(d, 2, 0), 0x7BEFu);
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, AlphaRunsFor565DecodeToEightLevels) {
    GalSurface* s = Make(kArgb, 4, 2);
    GalSurface* d = Make(k565, 4, 2);
    // Covers solid, translucent and transparent pixels, with 0x01 and 0xFE as the translucent
    // values next to the two ends.
    const uint32_t px[8] = {0xFFFFFFFF, 0x80FFFFFF, 0x00123456, 0x4F102030,
                            0x00000000, 0x01FFFFFF, 0xFE00FF00, 0xFF0000FF};
    for (int i = 0; i < 8; ++i) SetSurfacePixel(s, i % 4, i / 4, px[i]);
    SetGalSurfaceAlpha(s, GAL_SRCALPHA | GAL_RLEACCEL, 255);
    // The runs are made for the destination's format, so the 565 surface here decides how much of
    // the alpha is kept.
    Encode(s, d);
    EXPECT_EQ(Runs(s)[0], 2);  // header: destination bytes per pixel
    SetGalSurfaceAlpha(s, 0, 0);  // decodes
    ASSERT_TRUE(s->pixels);
    for (int i = 0; i < 8; ++i) {
        uint32_t v = SurfacePixel(s, i % 4, i / 4);
        uint32_t a = px[i] >> 24;
        if (a == 0) {
            // The colour of a fully transparent pixel is not stored: 0x00123456 comes back as 0.
            EXPECT_EQ(v, 0u) << i;
        } else if (a == 255) {
            EXPECT_EQ(v >> 24, 255u) << i;
        } else {
            EXPECT_EQ((v >> 24) % 8, 0u) << i;
            // Translucent alpha loses its low three bits: 0x4F becomes 0x48, 0xFE becomes 0xF8,
            // and 0x01 becomes 0 though the pixel was stored as translucent.
            EXPECT_EQ(v >> 24, a & 0xF8) << i;
        }
    }
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, AlphaRunsInto8888) {
    GalSurface* s = Make(kArgb, 3, 1);
    GalSurface* d = Make(kArgb, 3, 1);
    SetSurfacePixel(s, 0, 0, 0xFF112233);
    SetSurfacePixel(s, 1, 0, 0x80FFFFFF);
    SetSurfacePixel(s, 2, 0, 0x00FFFFFF);
    // Alpha 0x40 differs from both values a run can write, so the result tells which kind of run
    // touched each pixel.
    for (int x = 0; x < 3; ++x) SetSurfacePixel(d, x, 0, 0x40000000);
    SetGalSurfaceAlpha(s, GAL_SRCALPHA | GAL_RLEACCEL, 255);
    ASSERT_EQ(BlitGalSurface(s, nullptr, d, nullptr), 0);
    ASSERT_TRUE(s->flags & GAL_RLEACCEL);
    EXPECT_EQ(SurfacePixel(d, 0, 0), 0xFF112233u);  // opaque run: alpha 0xFF stored
    // 255 at alpha 128 over black is 127.5, rounded down to 0x7F.
    EXPECT_EQ(SurfacePixel(d, 1, 0), 0x007F7F7Fu);  // translucent: alpha 0
    EXPECT_EQ(SurfacePixel(d, 2, 0), 0x40000000u);  // transparent: untouched
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, SurfaceAlphaAloneIsNotEncoded) {
    GalSurface* s = Make(k32, 4, 4);
    GalSurface* d = Make(k32, 4, 4);
    // k32 has no alpha mask and no key is set, so there are no transparent pixels to skip and the
    // request for runs is not taken up.
    SetGalSurfaceAlpha(s, GAL_SRCALPHA | GAL_RLEACCEL, 100);
    ASSERT_EQ(BlitGalSurface(s, nullptr, d, nullptr), 0);
    EXPECT_FALSE(s->flags & GAL_RLEACCEL);
    EXPECT_TRUE(s->pixels);
    FreeGalSurface(s);
    FreeGalSurface(d);
}

TEST(BlitRle, BlitOntoItselfUsesTheOverlapSafeCopy) {
    GalSurface* s = Make(k32, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetSurfacePixel(s, x, y, y * 8 + x);
    // Source and target share the square from 2 to 5. A plain top-down copy would put 0 into (2,
    // 2) before reading it, and (4, 4) would then get 0 instead of 18. The zero size in dr does
    // not shrink the copy; only its position counts.
    GalRect sr{0, 0, 6, 6}, dr{2, 2, 0, 0};
    ASSERT_EQ(BlitGalSurface(s, &sr, s, &dr), 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(SurfacePixel(s, x + 2, y + 2), uint32_t(y * 8 + x));
    FreeGalSurface(s);
}

TEST(BlitRle, BlitIntoAnEncodedSurfaceKeepsItEncoded) {
    GalSurface* target = Make(k32, 4, 1);
    GalSurface* other = Make(k32, 4, 1);
    GalSurface* paint = Make(k32, 2, 1);
    SetSurfacePixel(target, 0, 0, 0x111111);
    SetGalSurfaceColorKey(target, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0);
    // Encodes target, so the next blit has a destination that is held as runs.
    Encode(target, other);
    SetSurfacePixel(paint, 0, 0, 0x222222);
    SetSurfacePixel(paint, 1, 0, 0x333333);
    GalRect at{2, 0, 0, 0};
    ASSERT_EQ(BlitGalSurface(paint, nullptr, target, &at), 0);
    EXPECT_TRUE(target->flags & GAL_RLEACCEL);
    // Dropping the key decodes the surface, which has to happen before SurfacePixel can read it.
    // The old pixel 0 must have survived along with the two new ones.
    SetGalSurfaceColorKey(target, 0, 0);
    EXPECT_EQ(SurfacePixel(target, 0, 0), 0x111111u);
    EXPECT_EQ(SurfacePixel(target, 2, 0), 0x222222u);
    EXPECT_EQ(SurfacePixel(target, 3, 0), 0x333333u);
    FreeGalSurface(target);
    FreeGalSurface(other);
    FreeGalSurface(paint);
}

// For random surfaces and clip rectangles, the encoded blit gives the
// pixels of the plain blit.
struct Pairing {
    // Not only a label: the test looks for "wide" in it to choose the large surface and long
    // stretches.
    const char* what;
    Fmt src, dst;
    // True makes the surfaces transparent by colour key 0, false by per-pixel alpha.
    bool keyed;
};

const Pairing kPairings[] = {
    {"keyed 8", k8, k8, true},        {"keyed 555", k555, k555, true},
    {"keyed 565", k565, k565, true},  {"keyed 24", k24, k24, true},
    {"keyed 32", k32, k32, true},     {"keyed wide runs 32", k32, k32, true},
    {"alpha to 565", kArgb, k565, false}, {"alpha to 555", kArgb, k555, false},
    {"alpha to 8888", kArgb, kArgb, false},
};

TEST(BlitRle, EncodedBlitsMatchPlainBlits) {
    // A fixed seed, so a failure repeats with the same surfaces and rectangles.
    std::mt19937 rng(99);
    for (const Pairing& p : kPairings) {
        const bool wide = strstr(p.what, "wide") != nullptr;
        // 700 pixels with stretches of up to 400 go past what a one-byte count can hold.
        const int W = wide ? 700 : 37, H = 23;
        GalSurface* rle = Make(p.src, W, H);
        GalSurface* plain = Make(p.src, W, H);
        uint32_t mask = p.src.bpp == 8 ? 0xFF : p.src.r | p.src.g | p.src.b;
        for (int y = 0; y < H; ++y) {
            int x = 0;
            while (x < W) {  // stretches of transparent and opaque pixels
                int n = 1 + static_cast<int>(rng() % (wide ? 400 : 9));
                bool transparent = rng() % 2;
                for (int i = 0; i < n && x < W; ++i, ++x) {
                    uint32_t v;
                    if (p.keyed) {
                        // Setting the lowest bit keeps an opaque pixel from being 0, the key. The
                        // bit belongs to the mask in every keyed format.
                        v = transparent ? 0 : (rng() & mask) | 1;
                    } else {
                        // In the alpha case a "transparent" stretch mixes alpha 0 and 255 pixel by
                        // pixel, giving very short runs, and the other stretches are translucent
                        // with alpha 1 to 247.
                        uint32_t a = transparent ? (rng() % 2 ? 0 : 255) : 1 + rng() % 247;
                        v = (a << 24) | (rng() & 0xFFFFFF);
                    }
                    SetSurfacePixel(rle, x, y, v);
                    SetSurfacePixel(plain, x, y, v);
                }
            }
        }
        if (p.keyed) {
            SetGalSurfaceColorKey(rle, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0);
            SetGalSurfaceColorKey(plain, GAL_SRCCOLORKEY, 0);
        } else {
            // The plain surface needs no call, as one made with an alpha mask already blends by
            // it.
            SetGalSurfaceAlpha(rle, GAL_SRCALPHA | GAL_RLEACCEL, 255);
        }
        // The margin of 10 leaves room for shifted blits and reveals writes outside the clipped
        // area.
        GalSurface* d1 = Make(p.dst, W + 10, H + 10);
        GalSurface* d2 = Make(p.dst, W + 10, H + 10);
        for (int y = 0; y < H + 10; ++y)
            for (int x = 0; x < W + 10; ++x) {
                // 32-bit formats are handled apart because shifting a 32-bit value by 32 is
                // undefined; their alpha byte stays 0.
                uint32_t v = rng() & (p.dst.bpp >= 32 ? 0xFFFFFF : (1u << p.dst.bpp) - 1);
                SetSurfacePixel(d1, x, y, v);
                SetSurfacePixel(d2, x, y, v);
            }
        for (int round = 0; round < 25; ++round) {
            // Starts at -3 and may reach past the right and bottom edges, or be empty, so clipping
            // is tried on each side. Braced values are evaluated left to right, which keeps the
            // random sequence fixed.
            GalRect sr{static_cast<int32_t>(rng() % W) - 3, static_cast<int32_t>(rng() % H) - 3,
                       static_cast<int32_t>(rng() % (W + 4)), static_cast<int32_t>(rng() % (H + 4))};
            if (round == 0) sr = GalRect{0, 0, W, H};
            // Each blit gets its own rectangles, so changes one makes to them cannot reach the
            // other.
            GalRect s2 = sr;
            int32_t dx = static_cast<int32_t>(rng() % 12) - 2, dy = static_cast<int32_t>(rng() % 12) - 2;
            GalRect dr1{dx, dy, 0, 0}, dr2{dx, dy, 0, 0};
            ASSERT_EQ(BlitGalSurface(rle, &sr, d1, &dr1), 0) << p.what;
            ASSERT_EQ(BlitGalSurface(plain, &s2, d2, &dr2), 0) << p.what;
            // Without this a surface that fell back to plain pixels would pass by being compared
            // with its like.
            ASSERT_TRUE(rle->flags & GAL_RLEACCEL) << p.what;
            // The rounds draw over each other on the same two destinations, so the whole picture
            // is compared after each one to catch a difference where it arises.
            for (int y = 0; y < H + 10; ++y)
                for (int x = 0; x < W + 10; ++x) {
                    // Runs for 8888 store the pixel's own alpha; the plain blit
                    // keeps the destination's: colours must agree.
                    uint32_t m = p.dst.a ? 0xFFFFFF : 0xFFFFFFFF;
                    ASSERT_EQ(SurfacePixel(d1, x, y) & m, SurfacePixel(d2, x, y) & m)
                        << p.what << " round " << round << " at " << x << "," << y;
                }
        }
        FreeGalSurface(rle);
        FreeGalSurface(plain);
        FreeGalSurface(d1);
        FreeGalSurface(d2);
    }
}

}  // namespace
