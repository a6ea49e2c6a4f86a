// Drawing run-length encoded surfaces straight from their run data: keyed
// runs (colour key, optionally with a per-surface alpha) and alpha runs
// (per-pixel alpha). Transparent pixels are skipped without being read.
#include <cstring>

#include "gal.h"
#include "toolkit/graphics/blit_internal.h"

// The blit loops are written for the vectoriser; let it run with the full
// cost model whatever the build type.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

using namespace gal;

namespace {

// One value is chosen for a whole blit, so the per-pixel loops never test the format. The Half
// values serve an alpha of exactly 128, the Blend values other alphas on known layouts, and
// Channels is the slow fallback that works from the format's masks.
enum class KeyedOp { Copy, Half565, Half555, Blend565, Blend555, Half888, Blend888, Channels };

struct KeyedBlend {
    KeyedOp op;
    int bpp;
    uint32_t alpha;
    Channels ch;
};

// d + floor((s - d) * a / 256)
inline uint32_t BlendFloor256(uint32_t s, uint32_t d, uint32_t a) {
    // Signed arithmetic is needed because the source may be darker than the destination. Division
    // truncates towards zero, so negative products are rounded by hand: s = 0, d = 255, a = 128
    // gives -32640, q = -128 and a result of 127, where plain division would give 128.
    int32_t diff = (static_cast<int32_t>(s) - static_cast<int32_t>(d)) * static_cast<int32_t>(a);
    int32_t q = diff >= 0 ? diff / 256 : -((-diff + 255) / 256);
    return static_cast<uint32_t>(static_cast<int32_t>(d) + q);
}

// Spreads the pixel over 32 bits so that green sits in the upper half and the other two channels
// in the lower, each with at least five free bits above it. One multiplication by a 5-bit alpha
// then serves all three. A negative difference wraps, but the bits it spoils lie outside m. The
// last step folds green back down.
inline uint16_t Packed16Blend(uint32_t s, uint32_t d, uint32_t a5, uint32_t m) {
    uint32_t sp = (s | (s << 16)) & m;
    uint32_t dp = (d | (d << 16)) & m;
    uint32_t r = ((((sp - dp) * a5) >> 5) + dp) & m;
    return static_cast<uint16_t>(r | (r >> 16));
}

// The outer two channels share one multiplication because eight free bits separate them; green
// goes alone. Wrapped negative differences come out right once masked. The top byte of the result
// is zero.
inline uint32_t Blend888(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t rb = ((((s & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8) + (d & 0xFF00FF);
    uint32_t g = ((((s & 0xFF00) - (d & 0xFF00)) * a) >> 8) + (d & 0xFF00);
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

template <int B>
void BlendChannelsRun(uint8_t* d, const uint8_t* s, int n, const KeyedBlend& k) {
    // The same channel description, taken from the source format, decodes and encodes both sides,
    // so source and destination must share one pixel layout.
    const Channels& c = k.ch;
    for (int i = 0; i < n; ++i) {
        uint32_t sp = LoadPixel<B>(s + B * i), dp = LoadPixel<B>(d + B * i);
        uint32_t r = BlendFloor256(c.r.Widen(sp), c.r.Widen(dp), k.alpha);
        uint32_t g = BlendFloor256(c.g.Widen(sp), c.g.Widen(dp), k.alpha);
        uint32_t b = BlendFloor256(c.b.Widen(sp), c.b.Widen(dp), k.alpha);
        StorePixel<B>(d + B * i, c.r.Narrow(r & 0xFF) | c.g.Narrow(g & 0xFF) | c.b.Narrow(b & 0xFF));
    }
}

void DrawKeyedRun(uint8_t* d, const uint8_t* s, int n, const KeyedBlend& k) {
    switch (k.op) {
        case KeyedOp::Copy: memcpy(d, s, static_cast<size_t>(n) * k.bpp); return;
        case KeyedOp::Half565:
        case KeyedOp::Half555: {
            // H clears the lowest bit of each channel so that halving the sum cannot push a bit
            // into the channel below. L adds back the one lost when both low bits were set: 5 and
            // 7 give (4 + 6) / 2 + 1 = 6.
            const uint32_t H = k.op == KeyedOp::Half565 ? 0xF7DE : 0xFBDE;
            const uint32_t L = k.op == KeyedOp::Half565 ? 0x0821 : 0x0421;
            for (int i = 0; i < n; ++i) {
                uint32_t sp = LoadPixel<2>(s + 2 * i), dp = LoadPixel<2>(d + 2 * i);
                StorePixel<2>(d + 2 * i, (((sp & H) + (dp & H)) >> 1) + (sp & dp & L));
            }
            return;
        }
        case KeyedOp::Blend565:
        case KeyedOp::Blend555: {
            const uint32_t M = k.op == KeyedOp::Blend565 ? 0x07E0F81F : 0x03E07C1F;
            // Alpha drops to 0..31 to fit the gaps in the spread pixel: 200 becomes 25, a weight
            // of 25/32, and anything below 8 leaves the destination colour as it was.
            const uint32_t a5 = k.alpha >> 3;
            for (int i = 0; i < n; ++i)
                StorePixel<2>(d + 2 * i,
                              Packed16Blend(LoadPixel<2>(s + 2 * i), LoadPixel<2>(d + 2 * i), a5, M));
            return;
        }
        case KeyedOp::Half888:
            for (int i = 0; i < n; ++i) {
                // Same halving as for 16 bits, with 8-bit channels. The masks leave out the top
                // byte, so it is written as zero.
                uint32_t sp = LoadPixel<4>(s + 4 * i), dp = LoadPixel<4>(d + 4 * i);
                StorePixel<4>(d + 4 * i,
                              ((((sp & 0xFEFEFE) + (dp & 0xFEFEFE)) >> 1) + (sp & dp & 0x010101)));
            }
            return;
        case KeyedOp::Blend888:
            for (int i = 0; i < n; ++i)
                StorePixel<4>(d + 4 * i, Blend888(LoadPixel<4>(s + 4 * i), LoadPixel<4>(d + 4 * i), k.alpha));
            return;
        case KeyedOp::Channels:
            // One-byte pixels do not get here, since ChooseKeyedOp keeps them on Copy.
            if (k.bpp == 2)
                BlendChannelsRun<2>(d, s, n, k);
            else if (k.bpp == 3)
                BlendChannelsRun<3>(d, s, n, k);
            else if (k.bpp == 4)
                BlendChannelsRun<4>(d, s, n, k);
            return;
    }
}

KeyedBlend ChooseKeyedOp(const GalSurface* src) {
    const GalPixelFormat* f = src->format;
    KeyedBlend k{KeyedOp::Copy, f->BytesPerPixel,
                 (src->flags & GAL_SRCALPHA) ? f->alpha : 255u, Channels(f)};
    // Full alpha needs no blending, and one-byte pixels are copied whatever the alpha is.
    if (k.alpha == 255 || k.bpp == 1) return k;
    // The masks are compared as a set, not by name: only the middle channel's place matters to the
    // packed loops, so red and blue may be in either order.
    uint32_t all = f->Rmask | f->Gmask | f->Bmask;
    auto has = [&](uint32_t m) { return f->Rmask == m || f->Gmask == m || f->Bmask == m; };
    if (k.bpp == 2 && all == 0xFFFF && has(0x07E0))
        k.op = k.alpha == 128 ? KeyedOp::Half565 : KeyedOp::Blend565;
    else if (k.bpp == 2 && all == 0x7FFF && has(0x03E0))
        k.op = k.alpha == 128 ? KeyedOp::Half555 : KeyedOp::Blend555;
    else if (k.bpp == 4 && all == 0xFFFFFF && has(0xFF00))
        k.op = k.alpha == 128 ? KeyedOp::Half888 : KeyedOp::Blend888;
    else
        k.op = KeyedOp::Channels;
    return k;
}

// Cursor over the run data. Pair reads two counts of the given byte width and stops at the pixels
// that follow; the caller must then move p past them, or the next pair is read out of pixel data.
struct RunReader {
    const uint8_t* p;
    void Pair(int width, uint32_t* skip, uint32_t* run) {
        if (width == 1) {
            *skip = p[0];
            *run = p[1];
            p += 2;
        } else {
            *skip = LoadPixel<2>(p);
            *run = LoadPixel<2>(p + 2);
            p += 4;
        }
    }
};

// Clips a run starting at column c of n pixels to [left, right); false when
// nothing is left. first is the number of leading pixels dropped.
inline bool ClipRun(int32_t c, int32_t n, int32_t left, int32_t right, int32_t* first,
                    int32_t* count) {
    // For c = 5, n = 10 and the range [8, 12), drop is 3, end is 12 and the count is 12 - 8 = 4.
    if (c >= right) return false;
    int32_t drop = c < left ? left - c : 0;
    if (drop >= n) return false;
    int32_t end = c + n < right ? c + n : right;
    *first = drop;
    *count = end - (c + drop);
    return *count > 0;
}

void BlitKeyedRunsClipped(const GalRect& r, int32_t width, RunReader in, GalSurface* dst,
                          uint8_t* drow, const KeyedBlend& k) {
    // The counts take two bytes each for four-byte pixels and one byte otherwise. This must agree
    // with how the runs were encoded.
    const int pairWidth = k.bpp == 4 ? 2 : 1;
    const int32_t left = r.x, right = r.x + r.w;
    for (int y = 0; y < r.h; ++y, drow += dst->pitch) {
        int32_t col = 0;
        bool first = true;
        do {
            uint32_t skip, run;
            in.Pair(pairWidth, &skip, &run);
            // A zero pair ends the data only as the first pair of a row; later in the row it is an
            // ordinary empty step.
            if (first && !skip && !run) return;
            first = false;
            col += static_cast<int32_t>(skip);
            int32_t drop, count;
            if (run && ClipRun(col, static_cast<int32_t>(run), left, right, &drop, &count))
                DrawKeyedRun(drow + static_cast<size_t>(col + drop - left) * k.bpp,
                             in.p + static_cast<size_t>(drop) * k.bpp, count, k);
            // The whole run is passed over even when clipped away, and the row is read up to its
            // full width even beyond the right edge, because the next row starts where this one
            // ends.
            in.p += static_cast<size_t>(run) * k.bpp;
            col += static_cast<int32_t>(run);
        } while (col < width);
    }
}

// dbpp is the size of an opaque pixel, which is also the destination's; opaquePair is the byte
// width of the opaque counts. Translucent pixels take four bytes in either layout.
struct AlphaRunLayout {
    int dbpp;
    int opaquePair;
    const uint8_t* base;
    uint32_t m16;  // 565 or 555 spreading mask
};

void SkipAlphaPad(RunReader& in, const AlphaRunLayout& l) {
    // With 16-bit pixels the opaque part can end two bytes off a multiple of four, measured from
    // base. One pair with two pixels takes 6 bytes, so 2 bytes of padding follow before the
    // four-byte translucent data.
    if (l.dbpp == 2 && ((in.p - l.base) & 3) == 2) in.p += 2;
}

void DrawTranslucentRun(uint8_t* d, const uint8_t* e, int n, const AlphaRunLayout& l) {
    if (l.dbpp == 2) {
        const uint32_t M = l.m16;
        for (int i = 0; i < n; ++i) {
            uint32_t ep = LoadPixel<4>(e + 4 * i);
            // The 16-bit case stores its source pixel already spread, with a 5-bit alpha in bits 5
            // to 9, which both spreading masks leave free.
            uint32_t a5 = (ep >> 5) & 0x1F;
            uint32_t dp = LoadPixel<2>(d + 2 * i);
            uint32_t dq = (dp | (dp << 16)) & M;
            uint32_t r = ((((ep & M) - dq) * a5 >> 5) + dq) & M;
            StorePixel<2>(d + 2 * i, r | (r >> 16));
        }
    } else {
        for (int i = 0; i < n; ++i) {
            uint32_t ep = LoadPixel<4>(e + 4 * i);
            // Alpha sits in the top byte and is divided by 256, so even 255 falls just short of
            // the source: 255 over 0 gives 254.
            StorePixel<4>(d + 4 * i, Blend888(ep, LoadPixel<4>(d + 4 * i), ep >> 24));
        }
    }
}

// Walks one row of alpha runs, drawing the part inside [left, right).
// Returns false at the end pair.
bool AlphaRunsRow(RunReader& in, const AlphaRunLayout& l, int32_t width, int32_t left,
                  int32_t right, bool clipped, uint8_t* drow) {
    // Each row is stored as two full passes over its width, first the opaque runs, then the
    // translucent ones.
    int32_t col = 0;
    bool first = true;
    do {
        uint32_t skip, run;
        in.Pair(l.opaquePair, &skip, &run);
        if (first && !skip && !run) return false;
        first = false;
        col += static_cast<int32_t>(skip);
        // A null drow walks the row without drawing, which is how rows above the source rectangle
        // are passed.
        if (drow && run) {
            int32_t drop = 0, count = static_cast<int32_t>(run);
            if (!clipped || ClipRun(col, count, left, right, &drop, &count))
                memcpy(drow + static_cast<size_t>(col + drop - left) * l.dbpp,
                       in.p + static_cast<size_t>(drop) * l.dbpp, static_cast<size_t>(count) * l.dbpp);
        }
        in.p += static_cast<size_t>(run) * l.dbpp;
        col += static_cast<int32_t>(run);
    } while (col < width);
    SkipAlphaPad(in, l);
    // Translucent skips count from the left edge of the row again.
    col = 0;
    do {
        uint32_t skip, run;
        // These counts are two bytes wide in both layouts. The end pair is looked for only in the
        // opaque pass.
        in.Pair(2, &skip, &run);
        col += static_cast<int32_t>(skip);
        if (drow && run) {
            int32_t drop = 0, count = static_cast<int32_t>(run);
            if (!clipped || ClipRun(col, count, left, right, &drop, &count))
                DrawTranslucentRun(drow + static_cast<size_t>(col + drop - left) * l.dbpp,
                                   in.p + static_cast<size_t>(drop) * 4, count, l);
        }
        in.p += static_cast<size_t>(run) * 4;
        col += static_cast<int32_t>(run);
    } while (col < width);
    return true;
}

void BlitAlphaRunsClipped(const GalRect& r, RunReader in, int32_t width, GalSurface* dst,
                          uint8_t* drow, const AlphaRunLayout& l) {
    for (int y = 0; y < r.h; ++y, drow += dst->pitch)
        if (!AlphaRunsRow(in, l, width, r.x, r.x + r.w, true, drow)) return;
}

}  // namespace

int BlitKeyedRuns(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect) {
    const auto* runs = static_cast<const uint8_t*>(src->map->sw_data->aux_data);
    if (!runs || !dst->pixels) return 0;
    // The source's pixel size is used for destination addresses too. Only the position of dstrect
    // is read; the size comes from srcrect, and neither is clipped here.
    KeyedBlend k = ChooseKeyedOp(src);
    const int pairWidth = k.bpp == 4 ? 2 : 1;
    const int32_t width = src->w;
    uint8_t* drow = dst->pixels + static_cast<size_t>(dstrect->y) * dst->pitch +
                    static_cast<size_t>(dstrect->x) * k.bpp;
    RunReader in{runs};
    // Rows differ in length and have no index, so the rows above the rectangle must be decoded to
    // find its first one.
    for (int y = 0; y < srcrect->y; ++y) {
        int32_t col = 0;
        bool first = true;
        do {
            uint32_t skip, run;
            in.Pair(pairWidth, &skip, &run);
            if (first && !skip && !run) return 0;
            first = false;
            col += static_cast<int32_t>(skip + run);
            in.p += static_cast<size_t>(run) * k.bpp;
        } while (col < width);
    }
    // Only a full-width rectangle can take the loop below, which draws runs without clipping.
    if (srcrect->x != 0 || srcrect->w != width) {
        BlitKeyedRunsClipped(*srcrect, width, in, dst, drow, k);
        return 0;
    }
    for (int y = 0; y < srcrect->h; ++y, drow += dst->pitch) {
        int32_t col = 0;
        bool first = true;
        do {
            uint32_t skip, run;
            in.Pair(pairWidth, &skip, &run);
            if (first && !skip && !run) return 0;
            first = false;
            col += static_cast<int32_t>(skip);
            if (run) DrawKeyedRun(drow + static_cast<size_t>(col) * k.bpp, in.p, static_cast<int>(run), k);
            in.p += static_cast<size_t>(run) * k.bpp;
            col += static_cast<int32_t>(run);
        } while (col < width);
    }
    return 0;
}

int BlitAlphaRuns(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect) {
    const auto* runs = static_cast<const uint8_t*>(src->map->sw_data->aux_data);
    if (!runs || !dst->pixels) return 0;
    AlphaRunLayout l;
    // The destination pixel size comes from the run data's header, not from dst, so the data must
    // have been encoded for this destination's format.
    l.dbpp = runs[0];
    l.opaquePair = l.dbpp == 2 ? 1 : 2;
    l.base = runs;
    uint32_t masks[3];
    memcpy(masks, runs + 8, sizeof masks);
    // A mask of 0x7E0 in any of the three places means a six-bit middle channel; otherwise the 555
    // spread is used. Only two-byte pixels read this value.
    l.m16 = (masks[0] == 0x7E0 || masks[1] == 0x7E0 || masks[2] == 0x7E0) ? 0x07E0F81F : 0x03E07C1F;
    const int32_t width = src->w;
    uint8_t* drow = dst->pixels + static_cast<size_t>(dstrect->y) * dst->pitch +
                    static_cast<size_t>(dstrect->x) * l.dbpp;
    // The runs start 24 bytes in, a multiple of four, so the padding rule measured from base holds
    // from the first row.
    RunReader in{runs + 24};
    for (int y = 0; y < srcrect->y; ++y)
        if (!AlphaRunsRow(in, l, width, 0, width, false, nullptr)) return 0;
    if (srcrect->x != 0 || srcrect->w != width) {
        BlitAlphaRunsClipped(*srcrect, in, width, dst, drow, l);
        return 0;
    }
    for (int y = 0; y < srcrect->h; ++y, drow += dst->pitch)
        if (!AlphaRunsRow(in, l, width, 0, width, false, drow)) return 0;
    return 0;
}
