// Software blitters: format conversion and colour key, for single-bit,
// 8-bit palette and true-colour sources, with their choosers.
#include <array>
#include <cstring>

#include "gal.h"
#include "toolkit/graphics/blit_internal.h"

// The blit loops are written for the vectoriser; let it run with the full
// cost model whatever the build type.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "toolkit/graphics/blit_loops.h"

using namespace gal;

namespace {

// Reads one bit per pixel and writes the entry that p->table holds for it. Entries are 2 bytes
// wide for 16-bit destinations and 4 bytes for both 24- and 32-bit ones. Only the 8-bit case can
// do without a table, and then stores the bit itself.
template <int DB>
void MonoCopy(GalBlitParams* p, bool keyed) {
    const uint8_t* srow = p->s_pixels;
    uint8_t* d = p->d_pixels;
    // The full stride between source rows. srow stays at the start of its row while x selects the
    // byte, so adding s_skip alone would not reach the next row.
    const size_t spitch = static_cast<size_t>(p->s_skip + p->s_width);
    const uint32_t key = p->src->colorkey;
    const uint8_t* table = p->table;
    for (int y = 0; y < p->d_height; ++y, srow += spitch) {
        for (int x = 0; x < p->d_width; ++x, d += DB) {
            // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 and shifts by
            // 7 - 2 = 5.
            uint32_t b = (srow[x >> 3] >> (7 - (x & 7))) & 1;
            // The key is a bit value here, so only 0 or 1 can match. The loop header still
            // advances d past a skipped pixel.
            if (keyed && b == key) continue;
            uint32_t v;
            if constexpr (DB == 1)
                v = table ? table[b] : b;
            else if constexpr (DB == 2)
                v = LoadPixel<2>(table + 2 * b);
            else
                v = LoadPixel<4>(table + 4 * b);
            StorePixel<DB>(d, v);
        }
        d += p->d_skip;
    }
}

// Blends palette colour c of the source into a true-colour destination.
template <int DB>
inline void BlendPaletteColor(uint8_t* d, const GalColor& c, uint32_t a, const Channels& ch) {
    // The palette colour already has separate channels; only the destination must be unpacked
    // before mixing and packed again afterwards.
    uint32_t dp = LoadPixel<DB>(d);
    uint32_t r = Blend255(c.r, ch.r.Widen(dp), a);
    uint32_t g = Blend255(c.g, ch.g.Widen(dp), a);
    uint32_t b = Blend255(c.b, ch.b.Widen(dp), a);
    StorePixel<DB>(d, ch.r.Narrow(r) | ch.g.Narrow(g) | ch.b.Narrow(b));
}

// Walks the bits as MonoCopy does, but takes its colours from the source palette instead of
// p->table, since mixing needs separate channels. The palette must hold entries 0 and 1.
template <int DB>
void MonoAlpha(GalBlitParams* p, bool keyed) {
    const uint8_t* srow = p->s_pixels;
    uint8_t* d = p->d_pixels;
    const size_t spitch = static_cast<size_t>(p->s_skip + p->s_width);
    const uint32_t key = p->src->colorkey;
    const uint32_t a = p->src->alpha;
    const GalColor* pal = p->src->palette->colors;
    Channels ch(p->dst);
    for (int y = 0; y < p->d_height; ++y, srow += spitch) {
        for (int x = 0; x < p->d_width; ++x, d += DB) {
            uint32_t b = (srow[x >> 3] >> (7 - (x & 7))) & 1;
            if (keyed && b == key) continue;
            BlendPaletteColor<DB>(d, pal[b], a, ch);
        }
        d += p->d_skip;
    }
}

template <int DB>
void Index8Copy(GalBlitParams* p, bool keyed) {
    const uint32_t key = p->src->colorkey;
    const uint8_t* table = p->table;
    if constexpr (DB == 1) {
        ForEachPixel<1, 1>(p, [&](const uint8_t* s, uint8_t* d) {
            uint32_t i = *s;
            if (keyed && i == key) return;
            *d = table ? table[i] : static_cast<uint8_t>(i);
        });
    } else {
        ForEachPixel<1, DB>(p, [&](const uint8_t* s, uint8_t* d) {
            uint32_t i = *s;
            if (keyed && i == key) return;
            // Index 5 is found at byte 10 for a 16-bit destination and at byte 20 for the wider
            // ones. Unlike the 8-bit branch, this one has no fallback, so the table must be there.
            StorePixel<DB>(d, DB == 2 ? LoadPixel<2>(table + 2 * i) : LoadPixel<4>(table + 4 * i));
        });
    }
}

// Leaves p->table unused: each index is looked up in the source palette, which must therefore
// cover every index the picture contains.
template <int DB>
void Index8Alpha(GalBlitParams* p, bool keyed) {
    const uint32_t key = p->src->colorkey;
    const uint32_t a = p->src->alpha;
    const GalColor* pal = p->src->palette->colors;
    Channels ch(p->dst);
    ForEachPixel<1, DB>(p, [&](const uint8_t* s, uint8_t* d) {
        uint32_t i = *s;
        if (keyed && i == key) return;
        BlendPaletteColor<DB>(d, pal[i], a, ch);
    });
}

// ---- true-colour routines as templates over bytes per pixel ---------------------

template <int SB, int DB>
struct TrueToTrue {
    // Each channel passes through its widened form, so the two layouts need not agree in position
    // or depth. Alpha in the source is ignored.
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        // A constant for the whole blit: full alpha where the destination has a channel for it,
        // otherwise no bits at all.
        const uint32_t alpha = p->dst->Amask ? (d.a.Narrow(255) & d.a.mask) : 0;
        ForEachPixel<SB, DB>(p, [&](const uint8_t* sp, uint8_t* dp) {
            uint32_t v = LoadPixel<SB>(sp);
            StorePixel<DB>(dp, d.r.Narrow(s.r.Widen(v)) | d.g.Narrow(s.g.Widen(v)) |
                                   d.b.Narrow(s.b.Widen(v)) | alpha);
        });
    }
};

// Unlike TrueToTrue, carries each pixel's own alpha across; the AND confines it to the
// destination's alpha bits.
template <int SB, int DB>
struct TrueToTrueKeepAlpha {
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        ForEachPixel<SB, DB>(p, [&](const uint8_t* sp, uint8_t* dp) {
            uint32_t v = LoadPixel<SB>(sp);
            StorePixel<DB>(dp, d.r.Narrow(s.r.Widen(v)) | d.g.Narrow(s.g.Widen(v)) |
                                   d.b.Narrow(s.b.Widen(v)) |
                                   (d.a.Narrow(WidenAlpha(s.a, v)) & d.a.mask));
        });
    }
};

// Converts like TrueToTrue but leaves the destination alone where the whole source word equals the
// key. A shortcut handles 32-bit pairs whose colours need no repacking.
template <int SB, int DB>
struct TrueToTrueKey {
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        const uint32_t alpha = p->dst->Amask ? (d.a.Narrow(255) & d.a.mask) : 0;
        const uint32_t key = p->src->colorkey;
        if constexpr (SB == 4 && DB == 4) {
            // 8-bit channels in the same places: narrowing the widened
            // channels keeps the colour bits and drops the rest.
            const GalPixelFormat* sf = p->src;
            const GalPixelFormat* df = p->dst;
            // With equal masks, no loss in a colour channel and no destination alpha to fill, a
            // single AND does the work of unpacking and packing.
            if (sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask &&
                !df->Amask && !sf->Rloss && !sf->Gloss && !sf->Bloss) {
                const uint32_t colour = sf->Rmask | sf->Gmask | sf->Bmask;
                ForEachPixel<4, 4>(p, [=](const uint8_t* sp, uint8_t* dp) {
                    uint32_t v = LoadPixel<4>(sp);
                    // A keyed pixel is written back with its own value instead of being skipped,
                    // so every step does the same loads and one store.
                    StorePixel<4>(dp, v != key ? (v & colour) : LoadPixel<4>(dp));
                });
                return;
            }
        }
        ForEachPixel<SB, DB>(p, [&](const uint8_t* sp, uint8_t* dp) {
            uint32_t v = LoadPixel<SB>(sp);
            if (v == key) return;
            StorePixel<DB>(dp, d.r.Narrow(s.r.Widen(v)) | d.g.Narrow(s.g.Widen(v)) |
                                   d.b.Narrow(s.b.Widen(v)) | alpha);
        });
    }
};

template <int SB, int DB>
struct TrueToTrueKeyKeepAlpha {
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        const uint32_t amask = p->src->Amask;
        // Alpha bits are removed from the key here and from each pixel below, so a pixel of the
        // key colour is skipped whatever its alpha.
        const uint32_t key = p->src->colorkey & ~amask;
        ForEachPixel<SB, DB>(p, [&](const uint8_t* sp, uint8_t* dp) {
            uint32_t v = LoadPixel<SB>(sp);
            if ((v & ~amask) == key) return;
            StorePixel<DB>(dp, d.r.Narrow(s.r.Widen(v) & 0xFF) | d.g.Narrow(s.g.Widen(v) & 0xFF) |
                                   d.b.Narrow(s.b.Widen(v) & 0xFF) |
                                   (d.a.Narrow(WidenAlpha(s.a, v) & 0xFF) & d.a.mask));
        });
    }
};

// Reduces a pixel to a 3-3-2 index, which is either stored directly or used to look up the
// destination's own index. As in TrueToTrueKeyKeepAlpha, alpha plays no part in the key test.
template <int SB>
void TrueToIndex8(GalBlitParams* p, bool keyed) {
    Channels s(p->src);
    const uint32_t amask = p->src->Amask;
    const uint32_t key = p->src->colorkey & ~amask;
    const uint8_t* table = p->table;
    ForEachPixel<SB, 1>(p, [&](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<SB>(sp);
        if (keyed && (v & ~amask) == key) return;
        uint32_t i = Index332(s.r.Widen(v), s.g.Widen(v), s.b.Widen(v));
        *dp = static_cast<uint8_t>(table ? table[i] : i);
    });
}

// Turns the run-time pixel size into the template argument the loop needs. Sizes other than 2, 3
// and 4 draw nothing.
void TrueToIndex8BySource(GalBlitParams* p, bool keyed) {
    switch (p->src->BytesPerPixel) {
        case 2: TrueToIndex8<2>(p, keyed); break;
        case 3: TrueToIndex8<3>(p, keyed); break;
        case 4: TrueToIndex8<4>(p, keyed); break;
        default: break;
    }
}

// The four 565 expansion tables: entry 2i is a low source byte's share,
// entry 2i+1 a high byte's; a pixel is the sum of the two.
enum Order { kArgb, kAbgr, kRgba, kBgra };

// An order lists the channels from the highest byte down: kRgba puts r in bits 24 to 31 and a in
// bits 0 to 7.
uint32_t PlaceArgb(Order o, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    switch (o) {
        case kArgb: return (a << 24) | (r << 16) | (g << 8) | b;
        case kAbgr: return (a << 24) | (b << 16) | (g << 8) | r;
        case kRgba: return (r << 24) | (g << 16) | (b << 8) | a;
        default: return (b << 24) | (g << 16) | (r << 8) | a;
    }
}

// Each half of a pixel is scaled and rounded down by itself. For white, 0xFFFF, the low byte gives
// 0x00001CFF and the high byte 0xFFFFE200 in kArgb order; their sum is 0xFFFFFEFF, with green at
// 28 + 226 = 254. No channel's sum can pass 255, so nothing carries into its neighbour.
std::array<uint32_t, 512> Make565Table(Order o) {
    std::array<uint32_t, 512> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t b = i & 0x1F, gl = i >> 5;  // low byte: blue and low green bits
        t[2 * i] = PlaceArgb(o, 0, gl * 255 / 63, b * 255 / 31, 0);
        // These are the upper three of green's six bits, so they count eightfold when scaled.
        uint32_t gh = i & 7, r = i >> 3;  // high byte: high green bits and red
        // Only the high byte's entry holds alpha; if both did, the addition would overflow that
        // channel.
        t[2 * i + 1] = PlaceArgb(o, r * 255 / 31, 8 * gh * 255 / 63, 0, 0xFF);
    }
    return t;
}

// All four tables are built on the first call and kept from then on; the language guards the
// initialisation of a local static against concurrent first calls. The initialisers must stand in
// the order of the enum, because o is the index.
const std::array<uint32_t, 512>& Table565(Order o) {
    static const std::array<uint32_t, 512> tables[4] = {Make565Table(kArgb), Make565Table(kAbgr),
                                                         Make565Table(kRgba), Make565Table(kBgra)};
    return tables[o];
}

template <Order O>
void Rgb565To8888(GalBlitParams* p) {
    const uint32_t* t = Table565(O).data();
    ForEachPixel<2, 4>(p, [&](const uint8_t* sp, uint8_t* dp) {
        // sp[0] is taken as the low byte, as in little-endian storage. Pure red, 0xF800, adds 0
        // for its low byte and, in kArgb order, 0xFFFF0000 for its high byte.
        StorePixel<4>(dp, t[2 * sp[0]] + t[2 * sp[1] + 1]);
    });
}

}  // namespace

// ---- single-bit family -------------------------------------------------------------

void GalBlitMonoToIndex8(GalBlitParams* p) { MonoCopy<1>(p, false); }
void GalBlitMonoTo16(GalBlitParams* p) { MonoCopy<2>(p, false); }
void GalBlitMonoTo24(GalBlitParams* p) { MonoCopy<3>(p, false); }
void GalBlitMonoTo32(GalBlitParams* p) { MonoCopy<4>(p, false); }
void GalBlitMonoToIndex8Key(GalBlitParams* p) { MonoCopy<1>(p, true); }
void GalBlitMonoTo16Key(GalBlitParams* p) { MonoCopy<2>(p, true); }
void GalBlitMonoTo24Key(GalBlitParams* p) { MonoCopy<3>(p, true); }
void GalBlitMonoTo32Key(GalBlitParams* p) { MonoCopy<4>(p, true); }

// A one-byte destination falls through to the default and draws nothing; ChooseMonoBlit offers
// this family only for two bytes and up.
static void MonoAlphaByDest(GalBlitParams* p, bool keyed) {
    switch (p->dst->BytesPerPixel) {
        case 2: MonoAlpha<2>(p, keyed); break;
        case 3: MonoAlpha<3>(p, keyed); break;
        case 4: MonoAlpha<4>(p, keyed); break;
        default: break;
    }
}
void GalBlitMonoToTrueSurfAlpha(GalBlitParams* p) { MonoAlphaByDest(p, false); }
void GalBlitMonoToTrueSurfAlphaKey(GalBlitParams* p) { MonoAlphaByDest(p, true); }

// ---- 8-bit family ------------------------------------------------------------------

void GalBlitIndex8ToIndex8(GalBlitParams* p) { Index8Copy<1>(p, false); }
void GalBlitIndex8To16(GalBlitParams* p) { Index8Copy<2>(p, false); }
void GalBlitIndex8To24(GalBlitParams* p) { Index8Copy<3>(p, false); }
void GalBlitIndex8To32(GalBlitParams* p) { Index8Copy<4>(p, false); }
void GalBlitIndex8ToIndex8Key(GalBlitParams* p) { Index8Copy<1>(p, true); }
void GalBlitIndex8To16Key(GalBlitParams* p) { Index8Copy<2>(p, true); }
void GalBlitIndex8To24Key(GalBlitParams* p) { Index8Copy<3>(p, true); }
void GalBlitIndex8To32Key(GalBlitParams* p) { Index8Copy<4>(p, true); }

// Covers the same destination sizes as MonoAlphaByDest, and ChooseIndex8Blit applies the same
// limit.
static void Index8AlphaByDest(GalBlitParams* p, bool keyed) {
    switch (p->dst->BytesPerPixel) {
        case 2: Index8Alpha<2>(p, keyed); break;
        case 3: Index8Alpha<3>(p, keyed); break;
        case 4: Index8Alpha<4>(p, keyed); break;
        default: break;
    }
}
void GalBlitIndex8ToTrueSurfAlpha(GalBlitParams* p) { Index8AlphaByDest(p, false); }
void GalBlitIndex8ToTrueSurfAlphaKey(GalBlitParams* p) { Index8AlphaByDest(p, true); }

// ---- true-colour family ------------------------------------------------------------

NVR_VECTOR_CLONES void GalBlitRgb888ToIndex8(GalBlitParams* p) {
    // Keeps the top three bits of red and green and the top two of blue: 0xFF8040 becomes 0xE0 |
    // 0x10 | 0x01 = 0xF1.
    ForEachPixel<4, 1>(p, [](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<4>(sp);
        *dp = static_cast<uint8_t>(((v >> 16) & 0xE0) | ((v >> 11) & 0x1C) | ((v >> 6) & 0x03));
    });
}

// Uses the 3-3-2 value as a position in the table, with no test for a missing one; ChooseTrueBlit
// picks this routine only when the map has a table.
void GalBlitRgb888ToIndex8Mapped(GalBlitParams* p) {
    const uint8_t* table = p->table;
    ForEachPixel<4, 1>(p, [table](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<4>(sp);
        *dp = table[((v >> 16) & 0xE0) | ((v >> 11) & 0x1C) | ((v >> 6) & 0x03)];
    });
}

NVR_VECTOR_CLONES void GalBlitRgb888ToRgb565(GalBlitParams* p) {
    ForEachPixel<4, 2>(p, [](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<4>(sp);
        // The low bits of each channel are cut off, not rounded: 0xFF8040 has red 31, green 32 and
        // blue 8, giving 0xFC08.
        StorePixel<2>(dp, ((v >> 8) & 0xF800) | ((v >> 5) & 0x7E0) | ((v >> 3) & 0x1F));
    });
}

NVR_VECTOR_CLONES void GalBlitRgb888ToRgb555(GalBlitParams* p) {
    ForEachPixel<4, 2>(p, [](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<4>(sp);
        // Green keeps five bits here, so red sits one place lower than in 565: 0xFF8040 gives
        // 0x7E08.
        StorePixel<2>(dp, ((v >> 9) & 0x7C00) | ((v >> 6) & 0x3E0) | ((v >> 3) & 0x1F));
    });
}

NVR_VECTOR_CLONES void GalBlitRgb565ToArgb8888(GalBlitParams* p) { Rgb565To8888<kArgb>(p); }
void GalBlitRgb565ToAbgr8888(GalBlitParams* p) { Rgb565To8888<kAbgr>(p); }
void GalBlitRgb565ToRgba8888(GalBlitParams* p) { Rgb565To8888<kRgba>(p); }
void GalBlitRgb565ToBgra8888(GalBlitParams* p) { Rgb565To8888<kBgra>(p); }

void GalBlitTrueToIndex8(GalBlitParams* p) { TrueToIndex8BySource(p, false); }
void GalBlitTrueToIndex8Key(GalBlitParams* p) { TrueToIndex8BySource(p, true); }
NVR_VECTOR_CLONES void GalBlitTrueToTrue(GalBlitParams* p) { BySourceAndDest<TrueToTrue>(p); }
NVR_VECTOR_CLONES void GalBlitTrueToTrueKeepAlpha(GalBlitParams* p) { BySourceAndDest<TrueToTrueKeepAlpha>(p); }
NVR_VECTOR_CLONES void GalBlitTrueToTrueKey(GalBlitParams* p) { BySourceAndDest<TrueToTrueKey>(p); }
void GalBlitTrueToTrueKeyKeepAlpha(GalBlitParams* p) {
    BySourceAndDest<TrueToTrueKeyKeepAlpha>(p);
}

// Copies whole words without repacking, alpha bits included, so it suits only pairs of the same
// layout. Alpha is masked out for the key test alone, and a keyed pixel gets its old value stored
// again.
NVR_VECTOR_CLONES void GalBlit16To16Key(GalBlitParams* p) {
    const uint32_t amask = p->src->Amask;
    const uint32_t key = p->src->colorkey & ~amask;
    ForEachPixel<2, 2>(p, [&](const uint8_t* sp, uint8_t* dp) {
        uint32_t v = LoadPixel<2>(sp);
        uint32_t d = LoadPixel<2>(dp);
        StorePixel<2>(dp, (v & ~amask) != key ? v : d);
    });
}

// ---- choosers ------------------------------------------------------------------------

namespace {

// Gives the index into the routine tables below: 0 for destinations under 8 bits per pixel,
// otherwise the bytes per pixel. A 15-bit format stored in two bytes is thus class 2.
int DestClass(const GalSurface* src) {
    const GalPixelFormat* f = src->map->dst->format;
    return f->BitsPerPixel < 8 ? 0 : f->BytesPerPixel;
}

// Indexed by DestClass, so the entries must run from one to four bytes per pixel; the null at 0
// reports that there is no routine.
constexpr GalSwBlitRoutine kMonoCopy[5] = {nullptr, GalBlitMonoToIndex8, GalBlitMonoTo16,
                                           GalBlitMonoTo24, GalBlitMonoTo32};
constexpr GalSwBlitRoutine kMonoKey[5] = {nullptr, GalBlitMonoToIndex8Key, GalBlitMonoTo16Key,
                                          GalBlitMonoTo24Key, GalBlitMonoTo32Key};
constexpr GalSwBlitRoutine kIndex8Copy[5] = {nullptr, GalBlitIndex8ToIndex8, GalBlitIndex8To16,
                                             GalBlitIndex8To24, GalBlitIndex8To32};
constexpr GalSwBlitRoutine kIndex8Key[5] = {nullptr, GalBlitIndex8ToIndex8Key,
                                            GalBlitIndex8To16Key, GalBlitIndex8To24Key,
                                            GalBlitIndex8To32Key};

// One exact pair of layouts and the routine that converts it. ChooseTrueBlit takes the first row
// that fits, so specific rows must come before the generic one that closes each list.
struct ConversionRow {
    uint32_t srcR, srcG, srcB;
    int dstBytes;
    uint32_t dstR, dstG, dstB;
    // Bit set of what the routine can do about alpha: 1 fills in opaque alpha, 2 copies the
    // source's. A row fits when it has the bits the blit needs, and 0 needs none.
    uint32_t alpha;
    GalSwBlitRoutine routine;
    bool generic;  // the any-format row (routine addresses may not compare equal)
};

// Source red mask 0 ends a list and matches any format.
constexpr ConversionRow kConvert16[] = {
    {0xF800, 0x7E0, 0x1F, 4, 0xFF0000, 0xFF00, 0xFF, 1, GalBlitRgb565ToArgb8888, false},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF, 0xFF00, 0xFF0000, 1, GalBlitRgb565ToAbgr8888, false},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF000000, 0xFF0000, 0xFF00, 1, GalBlitRgb565ToRgba8888, false},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF00, 0xFF0000, 0xFF000000, 1, GalBlitRgb565ToBgra8888, false},
    {0, 0, 0, 0, 0, 0, 0, 3, GalBlitTrueToTrue, true},
};
constexpr ConversionRow kConvert24[] = {
    {0, 0, 0, 0, 0, 0, 0, 3, GalBlitTrueToTrue, true},
};
// The first two rows offer no alpha handling, so they serve only destinations without an alpha
// channel.
constexpr ConversionRow kConvert32[] = {
    {0xFF0000, 0xFF00, 0xFF, 2, 0xF800, 0x7E0, 0x1F, 0, GalBlitRgb888ToRgb565, false},
    {0xFF0000, 0xFF00, 0xFF, 2, 0x7C00, 0x3E0, 0x1F, 0, GalBlitRgb888ToRgb555, false},
    {0, 0, 0, 0, 0, 0, 0, 3, GalBlitTrueToTrue, true},
};

}  // namespace

GalSwBlitRoutine gal::ChooseMonoBlit(GalSurface* src, int index) {
    // Sources of 2 to 7 bits per pixel have no routine: the single-bit ones
    // would read one bit per pixel.
    if (src->format->BitsPerPixel != 1) return nullptr;
    // In index, bit 0 asks for the colour key and bit 1 for surface alpha. The blending routines
    // need a true-colour destination, so a class below 2 gets null.
    int c = DestClass(src);
    switch (index) {
        case 0: return kMonoCopy[c];
        case 1: return kMonoKey[c];
        case 2: return c >= 2 ? GalBlitMonoToTrueSurfAlpha : nullptr;
        default: return c >= 2 ? GalBlitMonoToTrueSurfAlphaKey : nullptr;
    }
}

// Reads index in the same way as ChooseMonoBlit, and likewise refuses to blend into an 8-bit or
// smaller destination.
GalSwBlitRoutine gal::ChooseIndex8Blit(GalSurface* src, int index) {
    int c = DestClass(src);
    switch (index) {
        case 0: return kIndex8Copy[c];
        case 1: return kIndex8Key[c];
        case 2: return c >= 2 ? GalBlitIndex8ToTrueSurfAlpha : nullptr;
        default: return c >= 2 ? GalBlitIndex8ToTrueSurfAlphaKey : nullptr;
    }
}

GalSwBlitRoutine gal::ChooseTrueBlit(GalSurface* src, int index) {
    // Both alpha cases go this way, with or without the key: ChooseAlphaBlit reads the key flag
    // from the surface itself.
    if (index & 2) return ChooseAlphaBlit(src);
    GalBlitInfo* map = src->map;
    const GalPixelFormat* sf = src->format;
    const GalPixelFormat* df = map->dst->format;
    if (df->BitsPerPixel < 8) return nullptr;
    if (index == 1) {
        // Tested first, because words of one layout can be copied whole; this also preserves any
        // alpha without the slower channel-by-channel routine.
        if (sf->BytesPerPixel == 2 && map->identity) return GalBlit16To16Key;
        if (df->BytesPerPixel == 1) return GalBlitTrueToIndex8Key;
        // The source's alpha is worth carrying only if both formats have a channel for it.
        // Otherwise TrueToTrueKey fills in opaque alpha or writes none.
        if (sf->Amask && df->Amask) return GalBlitTrueToTrueKeyKeepAlpha;
        return GalBlitTrueToTrueKey;
    }
    if (df->BytesPerPixel == 1) {
        // The direct 3-3-2 routines have these source positions built into their shifts; other
        // layouts go through the generic unpacking.
        if (sf->BytesPerPixel == 4 && sf->Rmask == 0xFF0000 && sf->Gmask == 0xFF00 &&
            sf->Bmask == 0xFF)
            return map->table ? GalBlitRgb888ToIndex8Mapped : GalBlitRgb888ToIndex8;
        return GalBlitTrueToIndex8;
    }
    // 0 means the destination has no alpha, 1 that it must be filled in as opaque, 2 that it is
    // copied from the source. The values match the bits in ConversionRow::alpha.
    uint32_t need = !df->Amask ? 0 : (!sf->Amask ? 1 : 2);
    const ConversionRow* row;
    switch (sf->BytesPerPixel) {
        case 2: row = kConvert16; break;
        case 3: row = kConvert24; break;
        default: row = kConvert32; break;
    }
    // The search has no length check: it relies on each list ending in a row with a zero red mask,
    // whose routine is then the answer.
    for (;; ++row) {
        if (row->srcR == 0) break;
        if (row->srcR == sf->Rmask && row->srcG == sf->Gmask && row->srcB == sf->Bmask &&
            row->dstBytes == df->BytesPerPixel && row->dstR == df->Rmask &&
            row->dstG == df->Gmask && row->dstB == df->Bmask && (row->alpha & need) == need)
            break;
    }
    // The closing row names GalBlitTrueToTrue, which writes constant alpha, so it is replaced when
    // the source's own alpha has to survive. The flag identifies that row without comparing
    // function addresses.
    if (need == 2 && row->generic) return GalBlitTrueToTrueKeepAlpha;
    return row->routine;
}
