// Software alpha blitters for true-colour sources: per-surface alpha,
// per-pixel alpha, with or without a colour key, and fast paths for 32-bit
// 888, 16-bit 565 and 555 and the exact half.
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

// Calls d = op(s, d) for every pixel pair.
template <int SB, int DB, class Op>
inline void Blend(GalBlitParams* p, Op op) {
    // Both pixels are loaded before op runs and its result is stored every time, so an op leaves a
    // destination pixel as it was by returning the d value it was given.
    ForEachPixel<SB, DB>(p, [&](const uint8_t* s, uint8_t* d) {
        StorePixel<DB>(d, op(LoadPixel<SB>(s), LoadPixel<DB>(d)));
    });
}

// Blends with one alpha for the whole surface, in any pair of layouts. The key is compared with
// the raw source word before any conversion, and a match hands back dv.
template <int SB, int DB, bool Keyed>
struct SurfAlpha {
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        const uint32_t a = p->src->alpha;
        // Full alpha in the destination's own bit positions, added to each blended pixel; zero
        // when the format has no alpha channel.
        const uint32_t opaque = p->dst->Amask ? (d.a.Narrow(255) & d.a.mask) : 0;
        const uint32_t key = p->src->colorkey;
        Blend<SB, DB>(p, [&](uint32_t sv, uint32_t dv) {
            if (Keyed && sv == key) return dv;
            return d.r.Narrow(Blend255(s.r.Widen(sv), d.r.Widen(dv), a)) |
                   d.g.Narrow(Blend255(s.g.Widen(sv), d.g.Widen(dv), a)) |
                   d.b.Narrow(Blend255(s.b.Widen(sv), d.b.Widen(dv), a)) | opaque;
        });
    }
};
template <int SB, int DB>
using SurfAlphaPlain = SurfAlpha<SB, DB, false>;
template <int SB, int DB>
using SurfAlphaKeyed = SurfAlpha<SB, DB, true>;

// The source alpha only weights the colours. The alpha that is written comes from the destination
// pixel, not from the source or the mix.
template <int SB, int DB>
struct PixAlpha {
    static void Run(GalBlitParams* p) {
        Channels s(p->src), d(p->dst);
        Blend<SB, DB>(p, [&](uint32_t sv, uint32_t dv) {
            uint32_t a = WidenAlpha(s.a, sv);
            uint32_t keep = d.a.Narrow(WidenAlpha(d.a, dv)) & d.a.mask;
            return d.r.Narrow(Blend255(s.r.Widen(sv), d.r.Widen(dv), a)) |
                   d.g.Narrow(Blend255(s.g.Widen(sv), d.g.Widen(dv), a)) |
                   d.b.Narrow(Blend255(s.b.Widen(sv), d.b.Widen(dv), a)) | keep;
        });
    }
};

// Blends into an 8-bit palette destination; alpha < 0 takes each source
// pixel's own alpha.
template <int SB>
void ToIndex8(GalBlitParams* p, int surfaceAlpha, bool keyed) {
    Channels s(p->src);
    // A destination byte is a palette index, so its colour must be looked up before it can be
    // mixed; the palette has to be present.
    const GalColor* pal = p->dst->palette->colors;
    const uint8_t* table = p->table;
    const uint32_t key = p->src->colorkey;
    Blend<SB, 1>(p, [&](uint32_t sv, uint32_t dv) {
        if (keyed && sv == key) return dv;
        uint32_t a = surfaceAlpha >= 0 ? static_cast<uint32_t>(surfaceAlpha) : WidenAlpha(s.a, sv);
        const GalColor& c = pal[dv];
        uint32_t i = Index332(Blend255(s.r.Widen(sv), c.r, a), Blend255(s.g.Widen(sv), c.g, a),
                              Blend255(s.b.Widen(sv), c.b, a));
        // With a table, the 3-3-2 index is translated into the byte to write; without one it is
        // written as it is.
        return table ? static_cast<uint32_t>(table[i]) : i;
    });
}

void ToIndex8BySource(GalBlitParams* p, int surfaceAlpha, bool keyed) {
    switch (p->src->BytesPerPixel) {
        case 2: ToIndex8<2>(p, surfaceAlpha, keyed); break;
        case 3: ToIndex8<3>(p, surfaceAlpha, keyed); break;
        case 4: ToIndex8<4>(p, surfaceAlpha, keyed); break;
        default: break;
    }
}

// Mixes two 24-bit colours as d + (s - d) * a / 256, the outer channels in one multiply and the
// middle one in another. A difference may wrap below zero: the borrow is repaid when d is added
// back, and the masks drop what lies outside the fields. For s = 255, d = 0, a = 255 a channel
// becomes 255 * 255 >> 8 = 254, so full alpha falls just short of the source.
inline uint32_t Blend888(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t rb = ((((s & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8) + (d & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00);
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// Doubling the word and masking with m puts green in the upper half and the other two channels in
// the lower, with at least five clear bits above each field. That is room for a 5-bit weight, so
// one multiply serves all three. The final OR folds the halves back into 16 bits.
inline uint32_t Packed16Blend(uint32_t s, uint32_t d, uint32_t a5, uint32_t m) {
    uint32_t sp = (s | (s << 16)) & m;
    uint32_t dp = (d | (d << 16)) & m;
    uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & m;
    return (r | (r >> 16)) & 0xFFFF;
}

// H clears the lowest bit of each channel, so halving cannot push a bit into the channel below;
// the last term adds the one that is due when both low bits were set. Blue 5 and 7 give (4 + 6) >>
// 1 = 5, plus 1, which is 6.
void Half16(GalBlitParams* p, uint32_t H) {
    const uint32_t L = ~H & 0xFFFF;
    Blend<2, 2>(p, [=](uint32_t s, uint32_t d) {
        return (((s & H) + (d & H)) >> 1) + (s & d & L);
    });
}

void Surf16(GalBlitParams* p, uint32_t M, uint32_t H) {
    const uint32_t a = p->src->alpha;
    if (a == 128) {
        Half16(p, H);
        return;
    }
    // The weight counts in 32nds: alpha 0 to 7 becomes 0 and leaves the colour alone, while 255
    // becomes 31 and still keeps a trace of the destination.
    const uint32_t a5 = a >> 3;
    Blend<2, 2>(p, [=](uint32_t s, uint32_t d) { return Packed16Blend(s, d, a5, M); });
}

}  // namespace

NVR_VECTOR_CLONES void GalBlitTrueToTrueSurfAlpha(GalBlitParams* p) { BySourceAndDest<SurfAlphaPlain>(p); }
NVR_VECTOR_CLONES void GalBlitTrueToTrueSurfAlphaKey(GalBlitParams* p) { BySourceAndDest<SurfAlphaKeyed>(p); }
NVR_VECTOR_CLONES void GalBlitTrueToTruePixAlpha(GalBlitParams* p) { BySourceAndDest<PixAlpha>(p); }
void GalBlitTrueToIndex8SurfAlpha(GalBlitParams* p) { ToIndex8BySource(p, p->src->alpha, false); }
void GalBlitTrueToIndex8SurfAlphaKey(GalBlitParams* p) { ToIndex8BySource(p, p->src->alpha, true); }
void GalBlitTrueToIndex8PixAlpha(GalBlitParams* p) { ToIndex8BySource(p, -1, false); }

// The same averaging on 8-bit channels, shifted before it is masked: 0xFF and 0x01 give 127 + 0 +
// 1 = 128. The top byte is set to 0xFF.
NVR_VECTOR_CLONES void GalBlitRgb888HalfAlpha(GalBlitParams* p) {
    Blend<4, 4>(p, [](uint32_t s, uint32_t d) {
        return (((d >> 1) & 0x7F7F7F) + ((s >> 1) & 0x7F7F7F) + (s & d & 0x010101)) | 0xFF000000;
    });
}

NVR_VECTOR_CLONES void GalBlitRgb888SurfAlpha(GalBlitParams* p) {
    const uint32_t a = p->src->alpha;
    if (a == 128) {
        GalBlitRgb888HalfAlpha(p);
        return;
    }
    Blend<4, 4>(p, [a](uint32_t s, uint32_t d) { return Blend888(s, d, a) | 0xFF000000; });
}

NVR_VECTOR_CLONES void GalBlitArgb8888PixAlpha(GalBlitParams* p) {
    Blend<4, 4>(p, [](uint32_t s, uint32_t d) {
        uint32_t a = s >> 24;
        uint32_t top = d & 0xFF000000;
        // Opaque pixels are copied outright because Blend888 would not quite reach the source
        // colour. The destination's top byte survives in both cases.
        return a == 255 ? (top | (s & 0xFFFFFF)) : (top | Blend888(s, d, a));
    });
}

NVR_VECTOR_CLONES void GalBlit16HalfAlpha(GalBlitParams* p) {
    Half16(p, p->dst->Gmask == 0x3E0 ? 0xFBDE : 0xF7DE);
}
NVR_VECTOR_CLONES void GalBlitRgb565SurfAlpha(GalBlitParams* p) { Surf16(p, 0x07E0F81F, 0xF7DE); }
NVR_VECTOR_CLONES void GalBlitRgb555SurfAlpha(GalBlitParams* p) { Surf16(p, 0x03E07C1F, 0xFBDE); }

NVR_VECTOR_CLONES void GalBlitArgb8888ToRgb565PixAlpha(GalBlitParams* p) {
    Blend<4, 2>(p, [](uint32_t s, uint32_t d) {
        uint32_t a5 = s >> 27;
        uint32_t direct = ((s >> 8) & 0xF800) | ((s >> 5) & 0x7E0) | ((s >> 3) & 0x1F);
        // Puts the channels straight into the spread layout of Packed16Blend: green's top six bits
        // go to bits 21 to 26.
        uint32_t sp = ((s & 0xFC00) << 11) | ((s >> 8) & 0xF800) | ((s >> 3) & 0x1F);
        uint32_t dp = (d | (d << 16)) & 0x07E0F81F;
        uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & 0x07E0F81F;
        // Alpha 248 to 255 all give weight 31, which would mix in 1/32 of the destination, so
        // these pixels take the source colour directly.
        return a5 == 31 ? direct : ((r | (r >> 16)) & 0xFFFF);
    });
}

NVR_VECTOR_CLONES void GalBlitArgb8888ToRgb555PixAlpha(GalBlitParams* p) {
    Blend<4, 2>(p, [](uint32_t s, uint32_t d) {
        uint32_t a5 = s >> 27;
        uint32_t direct = ((s >> 9) & 0x7C00) | ((s >> 6) & 0x3E0) | ((s >> 3) & 0x1F);
        uint32_t sp = ((s & 0xF800) << 10) | ((s >> 9) & 0x7C00) | ((s >> 3) & 0x1F);
        uint32_t dp = (d | (d << 16)) & 0x03E07C1F;
        uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & 0x03E07C1F;
        return a5 == 31 ? direct : ((r | (r >> 16)) & 0xFFFF);
    });
}

GalSwBlitRoutine gal::ChooseAlphaBlit(GalSurface* src) {
    const GalBlitInfo* map = src->map;
    const GalPixelFormat* sf = src->format;
    const GalPixelFormat* df = map->dst->format;
    if (!sf->Amask) {
        // The fast routines have no key test, so a keyed source goes to a generic one.
        if (src->flags & GAL_SRCCOLORKEY)
            return df->BytesPerPixel == 1 ? GalBlitTrueToIndex8SurfAlphaKey
                                          : GalBlitTrueToTrueSurfAlphaKey;
        if (df->BytesPerPixel == 1) return GalBlitTrueToIndex8SurfAlpha;
        // Surf16 does its arithmetic on the source and destination words together, so both must
        // have the same layout.
        if (df->BytesPerPixel == 2 && map->identity) {
            if (df->Gmask == 0x7E0) return GalBlitRgb565SurfAlpha;
            if (df->Gmask == 0x3E0) return GalBlitRgb555SurfAlpha;
            return GalBlitTrueToTrueSurfAlpha;
        }
        // Red and blue may be either way round, since Blend888 treats them alike, but the colours
        // must fill the low 24 bits because the routine overwrites the top byte.
        if (df->BytesPerPixel == 4 && sf->BytesPerPixel == 4 && df->Rmask == sf->Rmask &&
            df->Gmask == sf->Gmask && df->Bmask == sf->Bmask &&
            (df->Rmask | df->Gmask | df->Bmask) == 0xFFFFFF)
            return GalBlitRgb888SurfAlpha;
        return GalBlitTrueToTrueSurfAlpha;
    }
    if (df->BytesPerPixel == 1) return GalBlitTrueToIndex8PixAlpha;
    if (df->BytesPerPixel == 2) {
        // The shifts go by bit position, so the channel at the low end must be the same in both
        // formats, be it red or blue.
        if (sf->BytesPerPixel == 4 && sf->Amask == 0xFF000000 && sf->Gmask == 0xFF00 &&
            ((sf->Rmask == 0xFF && df->Rmask == 0x1F) || (sf->Bmask == 0xFF && df->Bmask == 0x1F))) {
            if (df->Gmask == 0x7E0) return GalBlitArgb8888ToRgb565PixAlpha;
            if (df->Gmask == 0x3E0) return GalBlitArgb8888ToRgb555PixAlpha;
        }
        return GalBlitTrueToTruePixAlpha;
    }
    if (df->BytesPerPixel == 4 && sf->BytesPerPixel == 4 && sf->Amask == 0xFF000000 &&
        df->Rmask == sf->Rmask && df->Gmask == sf->Gmask && df->Bmask == sf->Bmask)
        return GalBlitArgb8888PixAlpha;
    return GalBlitTrueToTruePixAlpha;
}
