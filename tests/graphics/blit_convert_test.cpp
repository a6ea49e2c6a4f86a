// Every source and destination format (8, 15, 16, 24, 32 bits, and 32 bits
// with an alpha channel) with plain, keyed, per-surface alpha and per-pixel
// alpha blits, checked pixel by pixel against the blend arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "gal.h"
#include "graphics/surface_pixels.h"

namespace {

// All-zero colour masks go with the palettised format, and a nonzero alpha mask sends a source
// down the per-pixel alpha path in Expected.
struct Fmt {
    const char* name;
    int bpp;
    uint32_t r, g, b, a;
};

const Fmt kFormats[] = {
    {"8", 8, 0, 0, 0, 0},
    {"15", 15, 0x7C00, 0x3E0, 0x1F, 0},
    {"16", 16, 0xF800, 0x7E0, 0x1F, 0},
    {"24", 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {"32", 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {"32a", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
};

// The values index kModeNames, so both lists must keep the same order.
enum Mode { kPlain, kKey, kSurfAlpha, kSurfAlphaHalf, kKeySurfAlpha };
const char* kModeNames[] = {"plain", "key", "alpha77", "alpha128", "key+alpha77"};

// Rounds up to whole bytes, so 15 bits gives 22 / 8 = 2, the same as 16 bits.
int Bytes(const Fmt& f) { return (f.bpp + 7) / 8; }
bool IsPal(const Fmt& f) { return f.bpp == 8; }

// The loss is how many low bits an 8-bit value gives up when it is stored in the field.
struct Ch {
    uint32_t mask, shift, loss;
};
Ch Channel(uint32_t mask) {
    // A zero mask has no set bit to stop the shift loop below. A loss of 8 makes Widen return 0
    // and Narrow turn any 8-bit value into 0, so absent channels drop out of the sums.
    if (!mask) return {0, 0, 8};
    // For 0x7E0 this finds shift 5 and 6 bits, hence loss 2. The bound of 32 matters for
    // 0xFF000000, where shift plus bits reaches 32 and a further shift would be undefined.
    uint32_t shift = 0, bits = 0;
    while (!(mask >> shift & 1)) ++shift;
    while (shift + bits < 32 && (mask >> (shift + bits) & 1)) ++bits;
    return {mask, shift, 8 - bits};
}
// The lost low bits come back as zeros, so a full 5-bit field widens to 248 and not 255.
uint32_t Widen(Ch c, uint32_t p) { return ((p & c.mask) >> c.shift) << c.loss; }
uint32_t Narrow(Ch c, uint32_t v) { return (v >> c.loss) << c.shift; }
// The arithmetic is signed because the source may be darker than the destination, and the division
// truncates toward zero. Source 0 over 16 at alpha 100 is 16 + (-1600 / 255) = 16 - 6 = 10.
uint32_t Blend255(uint32_t s, uint32_t d, uint32_t a) {
    return uint32_t(int(d) + int(a) * (int(s) - int(d)) / 255);
}
// Alpha is scaled to reach full opacity, unlike the colour channels in Widen: 7-bit 127 becomes
// 255, and 4-bit 8 becomes 8 * 17 = 136.
uint32_t WidenAlpha(Ch c, uint32_t p) {
    uint32_t a = (p & c.mask) >> c.shift;
    switch (c.loss) {
        case 0: return a;
        case 1: return a * 2 == 254 ? 255 : a * 2;
        case 4: return a * 17;
        default: return a;
    }
}
// Keeps the top three bits of red and green and the top two of blue. Inputs must not exceed 255,
// or blue would spill into the green bits.
uint32_t Idx332(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xE0) | ((g >> 3) & 0x1C) | (b >> 6); }

struct Palettes {
    GalColor src[256], dst[256], fixed[256];
    Palettes() {
        for (int i = 0; i < 256; ++i) {
            // The products wrap at 256. Each multiplier here and on the next line is odd, so a
            // component takes every value from 0 to 255 exactly once and no palette holds the same
            // colour twice.
            src[i] = GalColor{uint8_t(i * 37), uint8_t(i * 91 + 7), uint8_t(i * 53 + 3), 0};
            dst[i] = GalColor{uint8_t(i * 11 + 5), uint8_t(i * 29), uint8_t(i * 71 + 1), 0};
        }
        FillFixed332Palette(fixed);
    }
};
// Built on the first call and shared from then on, so the surfaces and the expected values use the
// same colours.
const Palettes& Pal() {
    static Palettes p;
    return p;
}

// The temporary palette only borrows the shared colours. The cast is there because the struct
// holds a non-const pointer, so the search must not write through it.
uint8_t ClosestDst(uint8_t r, uint8_t g, uint8_t b) {
    GalPalette p{256, const_cast<GalColor*>(Pal().dst)};
    return FindClosestPaletteIndex(&p, r, g, b);
}
// Matches the fixed palette's colour for the index, not the original colour, so all colours with
// the same 3-3-2 index end at the same destination entry.
uint32_t Via332Table(uint32_t idx) {
    const GalColor& c = Pal().fixed[idx];
    return ClosestDst(c.r, c.g, c.b);
}

// The 565 expansion into 8888: floor(x * 255 / max) per field, green from
// its two halves.
uint32_t Expand565(uint32_t p, const Fmt& d) {
    uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    // Both green halves are rounded down separately, which can lose one: 63 gives 7 * 255 / 63 =
    // 28 plus 56 * 255 / 63 = 226, together 254.
    uint32_t R = r * 255 / 31, B = b * 255 / 31, G = (g & 7) * 255 / 63 + 8 * (g >> 3) * 255 / 63;
    return Narrow(Channel(d.r), R) | Narrow(Channel(d.g), G) | Narrow(Channel(d.b), B) | 0xFF000000;
}

// Copying the pixel into both halves and masking moves green to the upper half, which leaves gaps
// between fields so that one multiplication blends all three. White over black in 565 with a5 = 9
// gives 31 * 9 >> 5 = 8 for red and blue and 63 * 9 >> 5 = 17 for green, or 0x4228.
uint32_t Packed16(uint32_t s, uint32_t d, uint32_t a5, uint32_t m) {
    uint32_t sp = (s | s << 16) & m, dp = (d | d << 16) & m;
    uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & m;
    return (r | r >> 16) & 0xFFFF;
}
// Divides by 256 instead of 255, so white over black at alpha 255 yields only 254. The top byte of
// the result is zero and the caller has to supply it.
uint32_t Blend888(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t rb = ((((s & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8) + (d & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00);
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// Expected destination pixel, or false when no routine exists.
bool Expected(const Fmt& sf, const Fmt& df, Mode mode, uint32_t key, uint32_t A, uint32_t s,
              uint32_t d, uint32_t* out) {
    // The value s is a palette index for an 8-bit source and a raw pixel otherwise, and d likewise
    // for the destination. The branches run from palettised source to per-pixel alpha, then plain
    // or keyed copies, then surface alpha, and each relies on the earlier ones having returned.
    Ch sr = Channel(sf.r), sg = Channel(sf.g), sb = Channel(sf.b), sa = Channel(sf.a);
    Ch dr = Channel(df.r), dg = Channel(df.g), db = Channel(df.b), da = Channel(df.a);
    const bool keyed = mode == kKey || mode == kKeySurfAlpha;
    const bool alpha = mode == kSurfAlpha || mode == kSurfAlphaHalf || mode == kKeySurfAlpha;
    // Zero when the destination has no alpha mask, so it can be ORed in without a test.
    const uint32_t opaque = df.a ? Narrow(da, 255) & df.a : 0;
    auto toDst = [&](uint32_t R, uint32_t G, uint32_t B) {
        return Narrow(dr, R) | Narrow(dg, G) | Narrow(db, B);
    };
    if (IsPal(sf)) {
        const GalColor& c = Pal().src[s];
        // This comes before the key test so that the answer depends on formats and mode alone. The
        // caller decides from a single pixel whether a routine exists.
        if (alpha && IsPal(df)) return false;
        // The assignment binds tighter than the comma, so the pixel is stored and the function
        // returns true. The other returns use the same form.
        if (keyed && s == key) return *out = d, true;
        // The opaque bits are not added here, so an alpha destination gets zero alpha, unlike the
        // surface alpha case at the end of the function.
        if (alpha)
            return *out = toDst(Blend255(c.r, Widen(dr, d), A), Blend255(c.g, Widen(dg, d), A),
                                Blend255(c.b, Widen(db, d), A)),
                   true;
        // Palette to palette searches with the exact source colour, without the 3-3-2 step that
        // the other sources go through.
        if (IsPal(df)) return *out = ClosestDst(c.r, c.g, c.b), true;
        return *out = toDst(c.r, c.g, c.b) | opaque, true;
    }
    uint32_t R = Widen(sr, s), G = Widen(sg, s), B = Widen(sb, s);
    if (sf.a) {  // per-pixel alpha; key and surface alpha unused
        uint32_t a = WidenAlpha(sa, s);
        // The destination index is first turned into its colour, since the blend needs components,
        // and the result is then reduced to 3-3-2.
        if (IsPal(df)) {
            const GalColor& c = Pal().dst[d];
            return *out = Via332Table(Idx332(Blend255(R, c.r, a), Blend255(G, c.g, a),
                                             Blend255(B, c.b, a))),
                   true;
        }
        if (Bytes(df) == 2) {
            // Only the top five alpha bits count. Alpha 250 gives 31 and takes the direct
            // conversion, while alpha 7 gives 0 and leaves the destination as it was.
            uint32_t a5 = s >> 27;
            bool is565 = df.g == 0x7E0;
            uint32_t direct = is565 ? (((s >> 8) & 0xF800) | ((s >> 5) & 0x7E0) | ((s >> 3) & 0x1F))
                                    : (((s >> 9) & 0x7C00) | ((s >> 6) & 0x3E0) | ((s >> 3) & 0x1F));
            // Builds the spread layout that Packed16 uses straight from the 8888 pixel, with green
            // moved to bit 21 and up. The blend below is then the same as in Packed16.
            uint32_t sp = is565 ? (((s & 0xFC00) << 11) | ((s >> 8) & 0xF800) | ((s >> 3) & 0x1F))
                                : (((s & 0xF800) << 10) | ((s >> 9) & 0x7C00) | ((s >> 3) & 0x1F));
            uint32_t m = is565 ? 0x07E0F81F : 0x03E07C1F;
            uint32_t dp = (d | d << 16) & m;
            uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & m;
            return *out = a5 == 31 ? direct : ((r | r >> 16) & 0xFFFF), true;
        }
        if (Bytes(df) == 4) {
            // Both cases keep the destination's top byte. Alpha 255 is a copy because Blend888
            // would fall one short of the source at full alpha.
            uint32_t sa8 = s >> 24;
            return *out = sa8 == 255 ? ((d & 0xFF000000) | (s & 0xFFFFFF))
                                     : ((d & 0xFF000000) | Blend888(s, d, sa8)),
                   true;
        }
        // Of the formats in the table, only 24 bits gets this far.
        return *out = toDst(Blend255(R, Widen(dr, d), a), Blend255(G, Widen(dg, d), a),
                            Blend255(B, Widen(db, d), a)),
               true;
    }
    // Sources with alpha have already returned, so a match here means neither side has an alpha
    // mask, and 32 to 32a is not an identity.
    const bool identity = !IsPal(df) && sf.bpp == df.bpp && sf.r == df.r && sf.a == df.a;
    if (!alpha) {
        if (keyed && s == key) return *out = d, true;
        if (IsPal(df)) return *out = Via332Table(Idx332(R, G, B)), true;
        // A raw copy keeps bits outside the masks. Plain 32 to 32 carries 0x80123456 over whole,
        // while the keyed blit rebuilds the pixel below as 0x00123456.
        if (identity && (!keyed || Bytes(sf) == 2)) return *out = s, true;
        // Only the unkeyed blit uses the full-range expansion. With a key, a red of 31 arrives as
        // 248 through Widen instead of 255.
        if (!keyed && sf.bpp == 16 && Bytes(df) == 4) return *out = Expand565(s, df), true;
        return *out = toDst(R, G, B) | opaque, true;
    }
    if (keyed && s == key) return *out = d, true;
    if (IsPal(df)) {
        const GalColor& c = Pal().dst[d];
        return *out = Via332Table(
                   Idx332(Blend255(R, c.r, A), Blend255(G, c.g, A), Blend255(B, c.b, A))),
               true;
    }
    if (!keyed && Bytes(df) == 2 && identity) {
        // The mask clears the lowest bit of each field so that halving the sum cannot push a bit
        // into the field below. The last term adds back the one lost when both low bits are set.
        // White over black gives 0xF7DE >> 1 = 0x7BEF.
        uint32_t H = df.g == 0x7E0 ? 0xF7DE : 0xFBDE;
        if (A == 128) return *out = (((s & H) + (d & H)) >> 1) + (s & d & (~H & 0xFFFF)), true;
        // Surface alpha is cut to five bits, so 77 becomes 9.
        return *out = Packed16(s, d, A >> 3, df.g == 0x7E0 ? 0x07E0F81F : 0x03E07C1F), true;
    }
    // The alpha masks are not compared, so 32 to 32a comes here too. Both results set the top byte
    // to 255 even if the destination has no alpha mask.
    if (!keyed && Bytes(df) == 4 && Bytes(sf) == 4 && sf.r == df.r && sf.g == df.g &&
        sf.b == df.b) {
        if (A == 128)
            return *out = (((d >> 1) & 0x7F7F7F) + ((s >> 1) & 0x7F7F7F) + (s & d & 0x010101)) |
                          0xFF000000,
                   true;
        return *out = Blend888(s, d, A) | 0xFF000000, true;
    }
    // Keyed blits and differing layouts use the exact division by 255. A keyed 32 to 32 blend
    // therefore leaves the top byte zero, where the unkeyed one above sets it.
    return *out = toDst(Blend255(R, Widen(dr, d), A), Blend255(G, Widen(dg, d), A),
                        Blend255(B, Widen(db, d), A)) |
                  opaque,
           true;
}

// May return null, which the caller must check. A palette argument must hold 256 colours and is
// only for 8-bit formats. The caller frees the surface.
GalSurface* MakeSurface(const Fmt& f, int w, int h, const GalColor* palette) {
    GalSurface* s = CreateGalSurface(0, w, h, f.bpp, f.r, f.g, f.b, f.a);
    if (s && palette) memcpy(s->format->palette->colors, palette, 256 * sizeof(GalColor));
    return s;
}

// 32 bits is handled apart because shifting a 32-bit value by 32 is undefined. For 15 bits the
// mask is 0xFFFF, so the spare top bit gets random data as well.
uint32_t ValueMask(const Fmt& f) { return f.bpp >= 32 ? 0xFFFFFFFF : (1u << (Bytes(f) * 8)) - 1; }

TEST(BlitConvert, EveryFormatPairAndMode) {
    constexpr int W = 13, H = 3;
    // The fixed seed makes runs repeatable. One generator serves all combinations, so adding or
    // reordering formats changes the pixels of those that follow.
    std::mt19937 rng(1234);
    int checked = 0;
    for (const Fmt& sf : kFormats)
        for (const Fmt& df : kFormats)
            for (Mode mode : {kPlain, kKey, kSurfAlpha, kSurfAlphaHalf, kKeySurfAlpha}) {
                std::string what = std::string(sf.name) + " -> " + df.name + " " + kModeNames[mode];
                GalSurface* src = MakeSurface(sf, W, H, IsPal(sf) ? Pal().src : nullptr);
                GalSurface* dst = MakeSurface(df, W, H, IsPal(df) ? Pal().dst : nullptr);
                ASSERT_TRUE(src && dst) << what;
                uint32_t smask = ValueMask(sf), dmask = ValueMask(df);
                // The test card: random pixels, a few of them the key, and
                // translucent and extreme alpha values for per-pixel alpha.
                const uint32_t special[] = {0x00FFFFFF, 0xFFFFFFFF, 0x80FFFFFF, 0xF8102030,
                                            0x07102030, 0x7F7F7F7F};
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        uint32_t v = rng() & smask;
                        // The limit on x matches the six entries of the array, and the row must
                        // lie below H.
                        if (x < 6 && y == 2) v = special[x] & smask;
                        SetSurfacePixel(src, x, y, v);
                        SetSurfacePixel(dst, x, y, rng() & dmask);
                    }
                // The key is read after the fill, then planted at two more places outside the
                // special pixels, so at least three pixels match it.
                uint32_t key = SurfacePixel(src, 3, 1);
                SetSurfacePixel(src, 7, 0, key);
                SetSurfacePixel(src, 8, 2, key);
                if (sf.a) SetSurfacePixel(src, 9, 1, key ^ 0x40000000);  // the key but for alpha bits
                // 128 reaches the averaging branches of Expected and 77 the general ones. Modes
                // without surface alpha leave the value unused.
                uint32_t A = mode == kSurfAlphaHalf ? 128 : 77;
                if (mode == kKey || mode == kKeySurfAlpha)
                    SetGalSurfaceColorKey(src, GAL_SRCCOLORKEY, key);
                if (mode == kSurfAlpha || mode == kSurfAlphaHalf || mode == kKeySurfAlpha)
                    SetGalSurfaceAlpha(src, GAL_SRCALPHA, static_cast<uint8_t>(A));
                // The blit overwrites the destination, and the expected blend needs the old
                // values, so they are saved first.
                uint32_t before[W * H];
                for (int i = 0; i < W * H; ++i) before[i] = SurfacePixel(dst, i % W, i / W);
                uint32_t probe;
                // Only the return value matters here, and it is the same for every pixel of a
                // combination. The probe stays unset when there is no routine.
                bool routine = Expected(sf, df, mode, key, A, SurfacePixel(src, 0, 0), before[0], &probe);
                int rc = BlitGalSurface(src, nullptr, dst, nullptr);
                if (!routine) {
                    EXPECT_EQ(rc, -1) << what;
                } else {
                    ASSERT_EQ(rc, 0) << what;
                    for (int i = 0; i < W * H; ++i) {
                        uint32_t want;
                        Expected(sf, df, mode, key, A, SurfacePixel(src, i % W, i / W), before[i], &want);
                        ASSERT_EQ(SurfacePixel(dst, i % W, i / W), want & dmask)
                            << what << " pixel " << i << " src " << std::hex << SurfacePixel(src, i % W, i / W)
                            << " dst was " << before[i];
                        ++checked;
                    }
                }
                FreeGalSurface(src);
                FreeGalSurface(dst);
            }
    // Fails if every combination was taken to have no routine, when the loop would have compared
    // no pixels.
    EXPECT_GT(checked, 0);
}

// Cases named one by one: known results of the arithmetic.
struct Known {
    // The alpha value is applied only if the flags contain GAL_SRCALPHA.
    const char* what;
    int sbpp;
    uint32_t sr, sg, sb, sa;
    int dbpp;
    uint32_t dr, dg, db, da;
    uint32_t flags;
    uint8_t alpha;
    uint32_t s, d, want;
};

// Switches per-pixel blending off, so the source alpha is carried instead.
constexpr uint32_t kNoBlend = 1;

// The wanted values are literals, so they also catch a mistake that Expected and the blitter might
// share. For 7,3,7 to 565 the shifts by 3, 2 and 3 leave zero in each field, and the pixel must
// still be written over 0x1234.
const Known kKnown[] = {
    {"white over black at 128 in 565", 16, 0xF800, 0x7E0, 0x1F, 0, 16, 0xF800, 0x7E0, 0x1F, 0,
     GAL_SRCALPHA, 128, 0xFFFF, 0, 0x7BEF},
    {"white over black at 128 in 888", 32, 0xFF0000, 0xFF00, 0xFF, 0, 32, 0xFF0000, 0xFF00, 0xFF,
     0, GAL_SRCALPHA, 128, 0xFFFFFF, 0, 0xFF7F7F7F},
    {"565 green expands to 254", 16, 0xF800, 0x7E0, 0x1F, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0, 0, 255,
     0x07E0, 0, 0xFF00FE00},
    {"565 grey expands to 131,129,131", 16, 0xF800, 0x7E0, 0x1F, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0,
     0, 255, 0x8410, 0, 0xFF838183},
    {"888 white to 565", 32, 0xFF0000, 0xFF00, 0xFF, 0, 16, 0xF800, 0x7E0, 0x1F, 0, 0, 255,
     0xFFFFFF, 0x1234, 0xFFFF},
    {"888 7,3,7 to 565", 32, 0xFF0000, 0xFF00, 0xFF, 0, 16, 0xF800, 0x7E0, 0x1F, 0, 0, 255,
     0x070307, 0x1234, 0},
    {"4444 alpha 15 arrives as 255", 16, 0xF00, 0xF0, 0xF, 0xF000, 32, 0xFF0000, 0xFF00, 0xFF,
     0xFF000000, kNoBlend, 255, 0xF000, 0, 0xFF000000},
    {"4444 alpha 8 arrives as 136", 16, 0xF00, 0xF0, 0xF, 0xF000, 32, 0xFF0000, 0xFF00, 0xFF,
     0xFF000000, kNoBlend, 255, 0x8000, 0, 0x88000000},
    {"ARGB alpha 255 keeps the destination alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 32,
     0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0, 255, 0xFF123456, 0x11ABCDEF, 0x11123456},
    {"ARGB alpha 250 to 565 is converted", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 16, 0xF800,
     0x7E0, 0x1F, 0, 0, 255, 0xFAFFFFFF, 0, 0xFFFF},
    {"ARGB alpha 7 to 565 leaves the destination", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 16,
     0xF800, 0x7E0, 0x1F, 0, 0, 255, 0x07FFFFFF, 0x1234, 0x1234},
    {"black at alpha 100 over 16,32,48 truncates toward zero", 32, 0xFF0000, 0xFF00, 0xFF, 0, 24,
     0xFF0000, 0xFF00, 0xFF, 0, GAL_SRCALPHA, 100, 0, 0x102030, 0x0A141E},
    {"surface alpha makes an alpha destination opaque", 32, 0xFF0000, 0xFF00, 0xFF, 0, 16, 0xF00,
     0xF0, 0xF, 0xF000, GAL_SRCALPHA, 100, 0, 0x0000, 0xF000},
};

TEST(BlitConvert, KnownResults) {
    for (const Known& k : kKnown) {
        GalSurface* src = CreateGalSurface(0, 1, 1, k.sbpp, k.sr, k.sg, k.sb, k.sa);
        GalSurface* dst = CreateGalSurface(0, 1, 1, k.dbpp, k.dr, k.dg, k.db, k.da);
        SetSurfacePixel(src, 0, 0, k.s);
        SetSurfacePixel(dst, 0, 0, k.d);
        if (k.flags & GAL_SRCALPHA) SetGalSurfaceAlpha(src, GAL_SRCALPHA, k.alpha);
        if (k.flags & kNoBlend) SetGalSurfaceAlpha(src, 0, 0);
        // These are expectations and not assertions, so one failing entry does not stop the rest,
        // and its surfaces are still freed.
        EXPECT_EQ(BlitGalSurface(src, nullptr, dst, nullptr), 0) << k.what;
        EXPECT_EQ(SurfacePixel(dst, 0, 0), k.want) << k.what;
        FreeGalSurface(src);
        FreeGalSurface(dst);
    }
}

TEST(BlitConvert, SingleBitSources) {
    GalSurface* mono = CreateGalSurface(0, 10, 1, 1, 0, 0, 0, 0);
    // The highest bit is the leftmost pixel. Ten pixels take two bytes, and only the top two bits
    // of the second are used.
    mono->pixels[0] = 0xA5;  // 1010 0101
    mono->pixels[1] = 0x80;  // 1
    // An 8-bit destination whose palette starts like the source's: no table.
    GalSurface* d8 = CreateGalSurface(0, 10, 1, 8, 0, 0, 0, 0);
    d8->format->palette->colors[0] = GalColor{255, 255, 255, 0};
    // The filler 9 is neither 0 nor 1, so a pixel the blit failed to write shows up in the
    // comparison.
    memset(d8->pixels, 9, 10);
    ASSERT_EQ(BlitGalSurface(mono, nullptr, d8, nullptr), 0);
    const uint8_t want[10] = {1, 0, 1, 0, 0, 1, 0, 1, 1, 0};
    EXPECT_EQ(memcmp(d8->pixels, want, 10), 0);

    GalSurface* d32 = CreateGalSurface(0, 10, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // For this source the key is a bit value. Pixel 0 has bit 1 and is drawn, while pixel 1 has
    // bit 0 and keeps the 0x11 filler.
    SetGalSurfaceColorKey(mono, GAL_SRCCOLORKEY, 0);  // white pixels are transparent
    memset(d32->pixels, 0x11, d32->pitch);
    ASSERT_EQ(BlitGalSurface(mono, nullptr, d32, nullptr), 0);
    EXPECT_EQ(SurfacePixel(d32, 0, 0), 0u);           // black
    EXPECT_EQ(SurfacePixel(d32, 1, 0), 0x11111111u);  // skipped
    // A keyed single-bit source with surface alpha has no routine into 8 bits.
    SetGalSurfaceAlpha(mono, GAL_SRCALPHA, 100);
    // The key set earlier is still in force on the source, so this call has both key and surface
    // alpha.
    EXPECT_EQ(BlitGalSurface(mono, nullptr, d8, nullptr), -1);
    FreeGalSurface(mono);
    FreeGalSurface(d8);
    FreeGalSurface(d32);
}

TEST(BlitConvert, KeyComparisonAndAlphaBits) {
    // A pixel equal to the key except in its alpha bits: skipped into 8 bits
    // (alpha ignored), drawn into 24 bits (whole value compared).
    GalSurface* src = CreateGalSurface(0, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SetSurfacePixel(src, 0, 0, 0x40FFFFFF);
    SetGalSurfaceColorKey(src, GAL_SRCCOLORKEY, 0x80FFFFFF);
    SetGalSurfaceAlpha(src, 0, 0);  // the key alone, no per-pixel blending
    GalSurface* d8 = CreateGalSurface(0, 1, 1, 8, 0, 0, 0, 0);
    // A marker: finding 42 afterwards shows that the pixel was skipped.
    d8->pixels[0] = 42;
    ASSERT_EQ(BlitGalSurface(src, nullptr, d8, nullptr), 0);
    EXPECT_EQ(d8->pixels[0], 42);
    GalSurface* d24 = CreateGalSurface(0, 1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    // 0x40FFFFFF and 0x80FFFFFF differ as whole values, so the same source pixel is now drawn and
    // its colour bits arrive as white.
    ASSERT_EQ(BlitGalSurface(src, nullptr, d24, nullptr), 0);
    EXPECT_EQ(SurfacePixel(d24, 0, 0), 0xFFFFFFu);
    FreeGalSurface(src);
    FreeGalSurface(d8);
    FreeGalSurface(d24);
}

}  // namespace
