// Blits of the toolkit's bitmaps into one output's buffer of a surface:
// plain, colour-keyed, per-bitmap alpha and per-pixel alpha; the copy of a
// picture area into a bitmap; the pitch rule of bitmaps; pixel reads.
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define NVR_BLIT_AVX2 1
#endif

#include "bitmap_blit.h"
#include "bitmap_runs.h"
#include "effect_window.h"
#include "gal.h"
#include "outputs.h"
#include "toolkit/graphics/bitmap_runs_internal.h"

namespace {

uint32_t LoadPixel(const uint8_t* p, int bpp) {
    switch (bpp) {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

void StorePixel(uint8_t* p, int bpp, uint32_t v) {
    p[0] = uint8_t(v);
    if (bpp > 1) p[1] = uint8_t(v >> 8);
    if (bpp > 2) p[2] = uint8_t(v >> 16);
    if (bpp > 3) p[3] = uint8_t(v >> 24);
}

// An n-bit alpha widened to 8 bits by the format's loss; the near-opaque
// results of the multipliers count as opaque.
int WidenAlpha(uint32_t pixel, const GalPixelFormat* f) {
    int a = int((pixel & f->Amask) >> f->Ashift);
    static const int kMul[8] = {1, 2, 4, 8, 17, 36, 85, 255};
    if (f->Aloss >= 1 && f->Aloss <= 7) a *= kMul[f->Aloss];
    if ((a == 254 && f->Aloss == 1) || (a == 252 && (f->Aloss == 2 || f->Aloss == 5)) ||
        (a == 248 && f->Aloss == 3))
        a = 255;
    return a;
}

inline int Channel(uint32_t pixel, uint32_t mask, uint8_t shift, uint8_t loss) {
    return int(((pixel & mask) >> shift) << loss);
}

// d + a (s - d) / 255 per channel, truncated toward zero.
inline uint32_t Blend(uint32_t s, const GalPixelFormat* sf, uint32_t d, const GalPixelFormat* df,
                      int a) {
    int sr = Channel(s, sf->Rmask, sf->Rshift, sf->Rloss), dr = Channel(d, df->Rmask, df->Rshift, df->Rloss);
    int sg = Channel(s, sf->Gmask, sf->Gshift, sf->Gloss), dg = Channel(d, df->Gmask, df->Gshift, df->Gloss);
    int sb = Channel(s, sf->Bmask, sf->Bshift, sf->Bloss), db = Channel(d, df->Bmask, df->Bshift, df->Bloss);
    int r = dr + a * (sr - dr) / 255, g = dg + a * (sg - dg) / 255, b = db + a * (sb - db) / 255;
    return ((uint32_t(r) >> df->Rloss) << df->Rshift & df->Rmask) |
           ((uint32_t(g) >> df->Gloss) << df->Gshift & df->Gmask) |
           ((uint32_t(b) >> df->Bloss) << df->Bshift & df->Bmask);
}

// A bitmap's colours in the screen's format, as the blend at alpha 255
// leaves them: d + 255 (s - d) / 255 is s exactly, whatever d and the
// channels' sizes.
inline uint32_t Convert(uint32_t s, const GalPixelFormat* sf, const GalPixelFormat* df) {
    const uint32_t r = uint32_t(Channel(s, sf->Rmask, sf->Rshift, sf->Rloss));
    const uint32_t g = uint32_t(Channel(s, sf->Gmask, sf->Gshift, sf->Gloss));
    const uint32_t b = uint32_t(Channel(s, sf->Bmask, sf->Bshift, sf->Bloss));
    return ((r >> df->Rloss) << df->Rshift & df->Rmask) | ((g >> df->Gloss) << df->Gshift & df->Gmask) |
           ((b >> df->Bloss) << df->Bshift & df->Bmask);
}

enum class AlphaKind { Pixel, Threshold, PixelKey, Surface, SurfaceKey };

struct AlphaBlit {
    const GalPixelFormat* df;
    uint8_t* dst;
    size_t dst_pitch;
    const uint8_t* src;
    size_t src_pitch;
    int w, h;
    const Bitmap* bmp;
};

template <int Bpp, AlphaKind Kind>
void AlphaRows(const AlphaBlit& b) {
    const GalPixelFormat* df = b.df;
    const bool per_pixel = Kind == AlphaKind::Pixel || Kind == AlphaKind::Threshold ||
                           Kind == AlphaKind::PixelKey;
    const GalPixelFormat* sf = per_pixel ? b.bmp->bmAlphaPixelFormat : df;
    const uint32_t stored_alpha =
        per_pixel ? df->Amask
                  : ((uint32_t(b.bmp->bmAlpha) >> df->Aloss) << df->Ashift) & df->Amask;
    const uint32_t key = b.bmp->bmColorKey;
    const uint32_t colours = df->Rmask | df->Gmask | df->Bmask;
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        for (int x = 0; x < b.w; ++x, s += Bpp, d += Bpp) {
            uint32_t sp = LoadPixel(s, Bpp);
            if (Kind == AlphaKind::PixelKey && (sp & ~sf->Amask) == key) continue;
            if (Kind == AlphaKind::SurfaceKey && sp == key) continue;
            int a;
            if (per_pixel) {
                a = WidenAlpha(sp, sf);
                if (Kind == AlphaKind::Threshold) a = a < 127 ? 0 : 255;
                // The blend's ends without its divisions: the same bits.
                if (a == 0) {
                    StorePixel(d, Bpp, (LoadPixel(d, Bpp) & colours) | stored_alpha);
                    continue;
                }
                if (a == 255) {
                    StorePixel(d, Bpp, Convert(sp, sf, df) | stored_alpha);
                    continue;
                }
            } else {
                a = b.bmp->bmAlpha;
            }
            StorePixel(d, Bpp, Blend(sp, sf, LoadPixel(d, Bpp), df, a) | stored_alpha);
        }
    }
}

#if defined(__SSE2__)
// Whether every channel of f is a whole byte (loss 0), or absent.
bool ByteChannels(const GalPixelFormat* f) {
    const uint32_t masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const uint8_t shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    const uint8_t losses[4] = {f->Rloss, f->Gloss, f->Bloss, f->Aloss};
    for (int i = 0; i < 4; i++) {
        if (!masks[i] && i == 3) continue;
        if (losses[i] != 0 || (shifts[i] & 7) || masks[i] != 0xFFu << shifts[i]) return false;
    }
    return true;
}

// d + a (s - d) / 255 truncated toward zero, for eight 16-bit channels at
// once: with one of (s - d) and (d - s) zero, each part is a product of at
// most 255 * 255, whose quotient by 255 is (x * 0x8081) >> 23 exactly.
inline __m128i BlendChannels(__m128i d, __m128i s, __m128i a) {
    const __m128i magic = _mm_set1_epi16(short(0x8081));
    const __m128i up = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, _mm_subs_epu16(s, d)), magic), 7);
    const __m128i down = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, _mm_subs_epu16(d, s)), magic), 7);
    return _mm_sub_epi16(_mm_add_epi16(d, up), down);
}

// One pixel of the per-pixel alpha blend as Blend does it.
inline void BlendOne(const uint8_t* s, uint8_t* d, const GalPixelFormat* sf, const GalPixelFormat* df,
                     bool threshold) {
    const uint32_t sp = LoadPixel(s, 4);
    int a = WidenAlpha(sp, sf);
    if (threshold) a = a < 127 ? 0 : 255;
    StorePixel(d, 4, Blend(sp, sf, LoadPixel(d, 4), df, a) | df->Amask);
}

#if NVR_BLIT_AVX2
bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

__attribute__((target("avx2"))) inline __m256i BlendChannels256(__m256i d, __m256i s, __m256i a) {
    const __m256i magic = _mm256_set1_epi16(short(0x8081));
    const __m256i up =
        _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(a, _mm256_subs_epu16(s, d)), magic), 7);
    const __m256i down =
        _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(a, _mm256_subs_epu16(d, s)), magic), 7);
    return _mm256_sub_epi16(_mm256_add_epi16(d, up), down);
}

// What every group of PixelAlphaRowsAvx2 blends with.
struct AlphaGroupConsts {
    __m256i zero, rgb, spare, amask, salpha, low, half, spread;
    __m128i ashift, align;
    bool left;  // the bitmap's colours sit further up than the screen's
};

// The bitmap's colours of eight pixels in the screen's byte places; what
// moves into the other bytes is masked off after.
__attribute__((target("avx2"), always_inline)) inline __m256i SourceColours(__m256i sp, const AlphaGroupConsts& k) {
    return k.left ? _mm256_sll_epi32(sp, k.align) : _mm256_srl_epi32(sp, k.align);
}

// Eight pixels of PixelAlphaRows4's blend of sp over dp, whatever their alphas.
template <bool Threshold>
__attribute__((target("avx2"), always_inline)) inline __m256i BlendGroup8(__m256i sp, __m256i dp,
                                                                          const AlphaGroupConsts& k) {
    __m256i a = _mm256_and_si256(_mm256_srl_epi32(sp, k.ashift), k.low);
    if (Threshold) a = _mm256_and_si256(_mm256_cmpgt_epi32(a, k.half), k.low);
    const __m256i sc = SourceColours(sp, k);
    a = _mm256_shuffle_epi8(a, k.spread);
    const __m256i lo = BlendChannels256(_mm256_unpacklo_epi8(dp, k.zero), _mm256_unpacklo_epi8(sc, k.zero),
                                        _mm256_unpacklo_epi8(a, k.zero));
    const __m256i hi = BlendChannels256(_mm256_unpackhi_epi8(dp, k.zero), _mm256_unpackhi_epi8(sc, k.zero),
                                        _mm256_unpackhi_epi8(a, k.zero));
    return _mm256_or_si256(_mm256_and_si256(_mm256_packus_epi16(lo, hi), k.rgb), k.amask);
}

__attribute__((target("avx2"), always_inline)) inline __m256i Load8(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// One row of PixelAlphaRowsAvx2. The blend at alpha 255 is the bitmap's
// colours exactly and at alpha 0 the screen's (with the screen's own alpha
// bits set), so a group whose alphas are all one or the other is not
// blended: faces and overlays are mostly such runs. Under clear pixels
// only the screen's bits outside its colours may change.
template <bool Threshold>
__attribute__((target("avx2"), always_inline)) inline void PixelAlphaRowAvx2(const uint8_t* s, uint8_t* d, int w,
                                                                             __m256i tail_mask,
                                                                             const AlphaGroupConsts& k) {
    const int whole = w & ~7;
    int x = 0;
    while (x < whole) {
        const __m256i sp = Load8(s + size_t(x) * 4);
        __m256i* p = reinterpret_cast<__m256i*>(d + size_t(x) * 4);
        // Alphas neither all clear nor all opaque: one test, as most groups
        // of a picture with soft edges throughout are.
        if (_mm256_testnzc_si256(sp, k.salpha)) {
            _mm256_storeu_si256(p, BlendGroup8<Threshold>(sp, _mm256_loadu_si256(p), k));
            x += 8;
            continue;
        }
        if (!_mm256_testz_si256(sp, k.salpha)) {
            _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(SourceColours(sp, k), k.rgb), k.amask));
            x += 8;
            continue;
        }
        // A run of clear groups: the screen under it is read in one pass,
        // nothing waiting on each load, and stored only if a pixel changes.
        const int run = x;
        __m256i changed = _mm256_xor_si256(Load8(d + size_t(x) * 4), k.amask);
        for (x += 8; x < whole && _mm256_testz_si256(Load8(s + size_t(x) * 4), k.salpha); x += 8)
            changed = _mm256_or_si256(changed, _mm256_xor_si256(Load8(d + size_t(x) * 4), k.amask));
        if (!_mm256_testz_si256(changed, k.spare))
            for (int i = run; i < x; i += 8) {
                __m256i* q = reinterpret_cast<__m256i*>(d + size_t(i) * 4);
                _mm256_storeu_si256(q, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(q), k.rgb), k.amask));
            }
    }
    // The last few pixels as one group through masked loads and stores:
    // one by one they cost as much as the rest of a face's row. The pixels
    // the mask leaves out read as clear and are never stored.
    if (x < w) {
        int* p = reinterpret_cast<int*>(d + size_t(x) * 4);
        const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + size_t(x) * 4), tail_mask);
        _mm256_maskstore_epi32(p, tail_mask, BlendGroup8<Threshold>(sp, _mm256_maskload_epi32(p, tail_mask), k));
    }
}

// PixelAlphaRows4's blend eight pixels at a time, where the processor has
// AVX2.
template <bool Threshold>
__attribute__((target("avx2"))) void PixelAlphaRowsAvx2(const AlphaBlit& b, const GalPixelFormat* sf, int delta) {
    const GalPixelFormat* df = b.df;
    AlphaGroupConsts k;
    const uint32_t rgb = df->Rmask | df->Gmask | df->Bmask;
    k.zero = _mm256_setzero_si256();
    k.rgb = _mm256_set1_epi32(int(rgb));
    k.spare = _mm256_set1_epi32(int(~rgb));
    k.amask = _mm256_set1_epi32(int(df->Amask));
    k.salpha = _mm256_set1_epi32(int(sf->Amask));
    k.low = _mm256_set1_epi32(0xFF);
    k.half = _mm256_set1_epi32(126);
    // Each pixel's alpha byte into all four of its bytes.
    k.spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8,
                                12, 12, 12, 12);
    k.ashift = _mm_cvtsi32_si128(sf->Ashift);
    k.align = _mm_cvtsi32_si128(delta < 0 ? -delta : delta);
    k.left = delta < 0;
    const __m256i tail_mask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(b.w & 7), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (int y = 0; y < b.h; ++y)
        PixelAlphaRowAvx2<Threshold>(b.src + b.src_pitch * size_t(y), b.dst + b.dst_pitch * size_t(y), b.w, tail_mask,
                                     k);
}
#endif

// The per-pixel alpha blend of 32-bit pixels whose colour channels are
// whole bytes in the same order in the bitmap and on the screen, the
// bitmap's perhaps a byte or more further along (the usual case: RGBA over
// XRGB), four pixels at a time with the x86-64 baseline: the same
// arithmetic as Blend, so the same pixels. False, with nothing drawn, for
// any other formats.
bool PixelAlphaRows4(const AlphaBlit& b, const GalPixelFormat* sf, bool threshold) {
    const GalPixelFormat* df = b.df;
    const int delta = int(sf->Rshift) - int(df->Rshift);
    if (!sf->Amask || !ByteChannels(sf) || !ByteChannels(df) || int(sf->Gshift) - int(df->Gshift) != delta ||
        int(sf->Bshift) - int(df->Bshift) != delta || (df->Amask & (df->Rmask | df->Gmask | df->Bmask)))
        return false;
    const __m128i align = _mm_cvtsi32_si128(delta < 0 ? -delta : delta);
#if NVR_BLIT_AVX2
    if (HasAvx2()) {
        if (threshold)
            PixelAlphaRowsAvx2<true>(b, sf, delta);
        else
            PixelAlphaRowsAvx2<false>(b, sf, delta);
        return true;
    }
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgb = _mm_set1_epi32(int(df->Rmask | df->Gmask | df->Bmask));
    const __m128i amask = _mm_set1_epi32(int(df->Amask));
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i half = _mm_set1_epi32(126);
    const __m128i ashift = _mm_cvtsi32_si128(sf->Ashift);
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        int x = 0;
        for (; x + 4 <= b.w; x += 4, s += 16, d += 16) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            __m128i a = _mm_and_si128(_mm_srl_epi32(sp, ashift), low);
            // The colours in the screen's byte places; what moves into the
            // other bytes is blended too and then masked off.
            const __m128i sc = delta < 0 ? _mm_sll_epi32(sp, align) : _mm_srl_epi32(sp, align);
            if (threshold) a = _mm_and_si128(_mm_cmpgt_epi32(a, half), low);
            // Four opaque pixels are the bitmap's colours, four clear ones the
            // screen's (stored only where that changes a bit).
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, low)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_and_si128(sc, rgb), amask));
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
                const __m128i kept = _mm_or_si128(_mm_and_si128(dp, rgb), amask);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(kept, dp)) != 0xFFFF)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), kept);
                continue;
            }
            a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
            a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each alpha in its pixel's four bytes
            const __m128i lo = BlendChannels(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(sc, zero),
                                             _mm_unpacklo_epi8(a, zero));
            const __m128i hi = BlendChannels(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(sc, zero),
                                             _mm_unpackhi_epi8(a, zero));
            const __m128i out = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), rgb), amask);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
        }
        for (; x < b.w; ++x, s += 4, d += 4) BlendOne(s, d, sf, df, threshold);
    }
    return true;
}
#endif

template <int Bpp>
void OpaqueRows(const AlphaBlit& b, const GalPixelFormat* sf) {
    const GalPixelFormat* df = b.df;
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        for (int x = 0; x < b.w; ++x, s += Bpp, d += Bpp) StorePixel(d, Bpp, Convert(LoadPixel(s, Bpp), sf, df) | df->Amask);
    }
}

#if defined(__SSE2__)
// How many bits the bitmap's colours sit above the screen's (below when
// negative), when both are 32-bit with whole-byte channels in one order;
// false otherwise.
bool ByteColoursShift(const GalPixelFormat* sf, const GalPixelFormat* df, int* delta) {
    *delta = int(sf->Rshift) - int(df->Rshift);
    return sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && ByteChannels(sf) && ByteChannels(df) &&
           int(sf->Gshift) - int(df->Gshift) == *delta && int(sf->Bshift) - int(df->Bshift) == *delta;
}

#if NVR_BLIT_AVX2
// Left: the bitmap's colours sit below the screen's. Four groups of eight
// pixels a step: the loop's own count costs as much as a group's work.
template <bool Left>
__attribute__((target("avx2"))) void OpaqueRows4Avx2(const AlphaBlit& b, int shift, uint32_t rgb, uint32_t amask) {
    const __m256i keep = _mm256_set1_epi32(int(rgb)), set = _mm256_set1_epi32(int(amask));
    const __m128i align = _mm_cvtsi32_si128(shift);
    const __m256i tail_mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(b.w & 7), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    auto group = [&](const uint8_t* s, uint8_t* d) __attribute__((target("avx2"), always_inline)) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i sc = Left ? _mm256_sll_epi32(sp, align) : _mm256_srl_epi32(sp, align);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_or_si256(_mm256_and_si256(sc, keep), set));
    };
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        int x = 0;
        for (; x + 32 <= b.w; x += 32, s += 128, d += 128) {
            group(s, d);
            group(s + 32, d + 32);
            group(s + 64, d + 64);
            group(s + 96, d + 96);
        }
        for (; x + 8 <= b.w; x += 8, s += 32, d += 32) group(s, d);
        // The last few pixels as one masked group, not one by one.
        if (x < b.w) {
            const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s), tail_mask);
            const __m256i sc = Left ? _mm256_sll_epi32(sp, align) : _mm256_srl_epi32(sp, align);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(d), tail_mask, _mm256_or_si256(_mm256_and_si256(sc, keep), set));
        }
    }
}
#endif

// OpaqueRows for 32-bit pixels whose colours are bytes in the screen's
// order: a shift and a mask, a group of pixels at a time.
void OpaqueRows4(const AlphaBlit& b, int delta) {
    const uint32_t rgb = b.df->Rmask | b.df->Gmask | b.df->Bmask, amask = b.df->Amask;
#if NVR_BLIT_AVX2
    if (HasAvx2()) {
        if (delta < 0)
            OpaqueRows4Avx2<true>(b, -delta, rgb, amask);
        else
            OpaqueRows4Avx2<false>(b, delta, rgb, amask);
        return;
    }
#endif
    const __m128i keep = _mm_set1_epi32(int(rgb)), set = _mm_set1_epi32(int(amask));
    const __m128i align = _mm_cvtsi32_si128(delta < 0 ? -delta : delta);
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        int x = 0;
        for (; x + 4 <= b.w; x += 4, s += 16, d += 16) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i sc = delta < 0 ? _mm_sll_epi32(sp, align) : _mm_srl_epi32(sp, align);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_and_si128(sc, keep), set));
        }
        for (; x < b.w; ++x, s += 4, d += 4) {
            const uint32_t sp = LoadPixel(s, 4);
            StorePixel(d, 4, ((delta < 0 ? sp << -delta : sp >> delta) & rgb) | amask);
        }
    }
}
#endif

template <AlphaKind Kind>
int AlphaBlitRoutine(const AlphaBlit& b) {
    // A bitmap found opaque throughout is its colours whatever lies under
    // it (the threshold keeps 255 as it is); keyed pixels still need looking at.
    if ((Kind == AlphaKind::Pixel || Kind == AlphaKind::Threshold) && (b.bmp->bmOwned & BMP_OPAQUE_ALPHA)) {
        const GalPixelFormat* sf = b.bmp->bmAlphaPixelFormat;
#if defined(__SSE2__)
        int delta = 0;
        if (ByteColoursShift(sf, b.df, &delta)) {
            OpaqueRows4(b, delta);
            return 0;
        }
#endif
        switch (b.df->BytesPerPixel) {
        case 2: OpaqueRows<2>(b, sf); return 0;
        case 3: OpaqueRows<3>(b, sf); return 0;
        case 4: OpaqueRows<4>(b, sf); return 0;
        default: return -1;
        }
    }
#if defined(__SSE2__)
    if ((Kind == AlphaKind::Pixel || Kind == AlphaKind::Threshold) && b.df->BytesPerPixel == 4 &&
        PixelAlphaRows4(b, b.bmp->bmAlphaPixelFormat, Kind == AlphaKind::Threshold))
        return 0;
#endif
    switch (b.df->BytesPerPixel) {
    case 2: AlphaRows<2, Kind>(b); return 0;
    case 3: AlphaRows<3, Kind>(b); return 0;
    case 4: AlphaRows<4, Kind>(b); return 0;
    default: return -1;  // no blending into palette pixels
    }
}

// The five alpha routines the bitmap blit chooses from: per-pixel alpha
// (soft, hard-edged at half, or with a colour key) and per-bitmap alpha
// (with or without a colour key).
int BlitBitmapPixelAlpha(const AlphaBlit& b) { return AlphaBlitRoutine<AlphaKind::Pixel>(b); }
int BlitBitmapAlphaThreshold(const AlphaBlit& b) { return AlphaBlitRoutine<AlphaKind::Threshold>(b); }
int BlitBitmapPixelAlphaKey(const AlphaBlit& b) { return AlphaBlitRoutine<AlphaKind::PixelKey>(b); }
int BlitBitmapSurfaceAlpha(const AlphaBlit& b) { return AlphaBlitRoutine<AlphaKind::Surface>(b); }
int BlitBitmapSurfaceAlphaKey(const AlphaBlit& b) { return AlphaBlitRoutine<AlphaKind::SurfaceKey>(b); }

// Copies every source pixel that differs from the colour key.
template <int Bpp>
void KeyedRows(const AlphaBlit& b) {
    const uint32_t key = b.bmp->bmColorKey;
    for (int y = 0; y < b.h; ++y) {
        const uint8_t* s = b.src + b.src_pitch * size_t(y);
        uint8_t* d = b.dst + b.dst_pitch * size_t(y);
        for (int x = 0; x < b.w; ++x, s += Bpp, d += Bpp)
            if (LoadPixel(s, Bpp) != key) std::memcpy(d, s, Bpp);
    }
}

// n words of v from d.
inline void FillRun(uint8_t* d, uint32_t n, uint32_t v) {
    auto* o = reinterpret_cast<uint32_t*>(d);
    if (n >= 16) {
        std::wmemset(reinterpret_cast<wchar_t*>(o), static_cast<wchar_t>(v), n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) o[i] = v;
}

// Under n clear pixels the screen keeps its colours and gets its alpha
// bits. They are read first, eight a step, and written only when one of
// them changes (mostly none does).
inline void ClearRun(uint32_t* o, uint32_t n, uint32_t keep, uint32_t amask) {
    uint32_t j = 0;
#if defined(__SSE2__)
    if (!(amask & keep)) {
        // With the alpha bits outside the colours, a pixel changes exactly
        // when its other bits differ from the alpha bits.
        const __m128i set = _mm_set1_epi32(int(amask));
        __m128i differ = _mm_setzero_si128();
        for (; j + 8 <= n; j += 8)
            differ = _mm_or_si128(differ, _mm_or_si128(
                _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o + j)), set),
                _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o + j + 4)), set)));
        differ = _mm_and_si128(differ, _mm_set1_epi32(int(~keep)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(differ, _mm_setzero_si128())) != 0xFFFF) j = 0;
    }
#endif
    for (; j < n; ++j) {
        const uint32_t now = (o[j] & keep) | amask;
        if (now != o[j]) o[j] = now;
    }
}

// Every run of row y from column x over w pixels, clipped to them: each(d,
// n, v) with d where the run's first pixel goes.
template <typename Each>
inline void ForRuns(const uint8_t* runs, uint32_t y, uint32_t x, uint32_t w, uint8_t* d, Each each) {
    uint32_t into = 0;
    const uint32_t* p = pixel_runs::Seek(runs, y, x, &into);
    for (uint32_t left = p[0] - into; w > 0; p += 2, left = p[0]) {
        const uint32_t k = left < w ? left : w;
        each(d, k, p[1]);
        d += size_t(k) * 4;
        w -= k;
    }
}

// A picture kept as runs drawn into dst (w x h from its pixel (x, y)), to
// the pixels its expansion would give. Plain, keyed and opaque pictures are
// filled run by run, each pixel value converted once; blended ones blend
// each row expanded into a buffer, by the same routines as pixels.
template <AlphaKind Kind>
int BlendRuns(const Bitmap* bmp, const GalPixelFormat* df, uint8_t* dst, size_t pitch, uint32_t x, uint32_t y, int w,
              int h) {
    // A few rows at a time, so that the routine's own set-up is paid once
    // for them, in a buffer that stays in the first-level cache.
    static thread_local std::vector<uint8_t> rows;
    const size_t row = size_t(w) * 4;
    const int step = std::max(1, int(16384 / row));
    rows.resize(row * size_t(std::min(step, h)));
    for (int i = 0; i < h; i += step) {
        const int n = std::min(step, h - i);
        for (int j = 0; j < n; ++j)
            ReadPixelRunsRow(bmp->bmBits, y + uint32_t(i + j), x, uint32_t(w), rows.data() + row * size_t(j));
        const AlphaBlit some{df, dst + pitch * size_t(i), pitch, rows.data(), row, w, n, bmp};
        if (AlphaBlitRoutine<Kind>(some) != 0) return -1;
    }
    return 0;
}

int BlitRuns(const Bitmap* bmp, const GalPixelFormat* df, uint8_t* dst, size_t pitch, uint32_t x, uint32_t y, int w,
             int h, int threshold, bool* drawn) {
    const uint8_t* runs = bmp->bmBits;
    const GalPixelFormat* af = bmp->bmAlphaPixelFormat;
    if (af && af != df) {
        if (!(bmp->bmType & BMP_TYPE_ALPHA)) {
            *drawn = false;
            return 0;
        }
        if (bmp->bmType & BMP_TYPE_COLORKEY) return BlendRuns<AlphaKind::PixelKey>(bmp, df, dst, pitch, x, y, w, h);
        if (threshold && !(bmp->bmOwned & BMP_OPAQUE_ALPHA))
            return BlendRuns<AlphaKind::Threshold>(bmp, df, dst, pitch, x, y, w, h);
        if (!(bmp->bmOwned & BMP_OPAQUE_ALPHA)) {
            // Run by run: an opaque run is its colours, a clear one keeps the
            // screen's colours with the screen's alpha set, and the pixels
            // of a soft one are blended one by one, as the blend of pixels
            // does each (a long soft run through it).
            const uint32_t keep = df->Rmask | df->Gmask | df->Bmask, amask = df->Amask, alpha = af->Amask;
            int delta = 0;
#if defined(__SSE2__)
            const bool shift = ByteColoursShift(af, df, &delta);
#else
            const bool shift = false;
#endif
            static thread_local std::vector<uint32_t> soft;
            for (int i = 0; i < h; ++i)
                ForRuns(runs, y + uint32_t(i), x, uint32_t(w), dst + pitch * size_t(i), [&](uint8_t* d, uint32_t n, uint32_t v) {
                    auto* o = reinterpret_cast<uint32_t*>(d);
                    // Every alpha bit set widens to 255, none to 0.
                    const uint32_t bits = v & alpha;
                    const int a = bits == alpha ? 255 : bits == 0 ? 0 : WidenAlpha(v, af);
                    if (a == 255) {
                        FillRun(d, n, (shift ? (delta < 0 ? v << -delta : v >> delta) & keep : Convert(v, af, df)) | amask);
                    } else if (a == 0) {
                        ClearRun(o, n, keep, amask);
                    } else if (n < 16) {
                        for (uint32_t j = 0; j < n; ++j) o[j] = Blend(v, af, o[j], df, a) | amask;
                    } else {
                        soft.assign(n, v);
                        const AlphaBlit run{df, d, pitch, reinterpret_cast<const uint8_t*>(soft.data()), size_t(n) * 4,
                                            int(n), 1, bmp};
                        AlphaBlitRoutine<AlphaKind::Pixel>(run);
                    }
                });
            return 0;
        }
        // Opaque throughout: each run is its colours converted.
        const uint32_t amask = df->Amask;
#if defined(__SSE2__)
        int delta = 0;
        if (ByteColoursShift(af, df, &delta)) {
            const uint32_t rgb = df->Rmask | df->Gmask | df->Bmask;
            for (int i = 0; i < h; ++i)
                ForRuns(runs, y + uint32_t(i), x, uint32_t(w), dst + pitch * size_t(i), [&](uint8_t* d, uint32_t n, uint32_t v) {
                    FillRun(d, n, ((delta < 0 ? v << -delta : v >> delta) & rgb) | amask);
                });
            return 0;
        }
#endif
        for (int i = 0; i < h; ++i)
            ForRuns(runs, y + uint32_t(i), x, uint32_t(w), dst + pitch * size_t(i),
                    [&](uint8_t* d, uint32_t n, uint32_t v) { FillRun(d, n, Convert(v, af, df) | amask); });
        return 0;
    }
    if (bmp->bmType & BMP_TYPE_ALPHACHANNEL)
        return bmp->bmType & BMP_TYPE_COLORKEY ? BlendRuns<AlphaKind::SurfaceKey>(bmp, df, dst, pitch, x, y, w, h)
                                               : BlendRuns<AlphaKind::Surface>(bmp, df, dst, pitch, x, y, w, h);
    if (bmp->bmType & BMP_TYPE_COLORKEY) {
        const uint32_t key = bmp->bmColorKey;
        for (int i = 0; i < h; ++i)
            ForRuns(runs, y + uint32_t(i), x, uint32_t(w), dst + pitch * size_t(i), [&](uint8_t* d, uint32_t n, uint32_t v) {
                if (v != key) FillRun(d, n, v);
            });
        return 0;
    }
    for (int i = 0; i < h; ++i)
        ForRuns(runs, y + uint32_t(i), x, uint32_t(w), dst + pitch * size_t(i),
                [](uint8_t* d, uint32_t n, uint32_t v) { FillRun(d, n, v); });
    return 0;
}

}  // namespace

size_t BitmapPitchAndSize(const GalPixelFormat* format, uint32_t* pitch, uint32_t w, uint32_t h) {
    if (!format) {
        if (pitch) *pitch = 0;
        return 0;
    }
    return BitmapPitchAndSizeFor(format->BitsPerPixel, format->BytesPerPixel, pitch, w, h);
}

void NoteOpaqueAlpha(Bitmap* bmp) {
    if (!bmp) return;
    bmp->bmOwned &= ~uint32_t(BMP_OPAQUE_ALPHA);
    const GalPixelFormat* af = bmp->bmAlphaPixelFormat;
    const int bpp = bmp->bmBytesPerPixel;
    if (!af || !af->Amask || !(bmp->bmType & BMP_TYPE_ALPHA) || !bmp->bmBits || bpp < 2 || bpp > 4) return;
    for (uint32_t y = 0; y < bmp->bmHeight; ++y) {
        const uint8_t* p = bmp->bmBits + size_t(bmp->bmPitch) * y;
        if (bpp == 4 && af->Aloss == 0) {
            // Whole-byte alpha: opaque is every alpha bit set; a row is
            // looked at whole, sixteen pixels a step where the vector
            // unit allows (most pictures are opaque and read to the end).
            uint32_t all = af->Amask;
            uint32_t x = 0;
#if defined(__SSE2__)
            __m128i wide = _mm_set1_epi32(-1);
            for (; x + 16 <= bmp->bmWidth; x += 16) {
                const uint8_t* q = p + size_t(x) * 4;
                const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16)));
                const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 32)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 48)));
                wide = _mm_and_si128(wide, _mm_and_si128(a, b));
            }
            wide = _mm_and_si128(wide, _mm_shuffle_epi32(wide, _MM_SHUFFLE(1, 0, 3, 2)));
            wide = _mm_and_si128(wide, _mm_shuffle_epi32(wide, _MM_SHUFFLE(2, 3, 0, 1)));
            all &= static_cast<uint32_t>(_mm_cvtsi128_si32(wide));
#endif
            for (; x < bmp->bmWidth; ++x) all &= LoadPixel(p + size_t(x) * 4, 4);
            if (all != af->Amask) return;
            continue;
        }
        for (uint32_t x = 0; x < bmp->bmWidth; ++x, p += bpp)
            if (WidenAlpha(LoadPixel(p, bpp), af) != 255) return;
    }
    bmp->bmOwned |= BMP_OPAQUE_ALPHA;
}

size_t CalcBitmapPitchAndSize(const GalSurface* surface, uint32_t* pitch, uint32_t w, uint32_t h) {
    return BitmapPitchAndSize(surface ? surface->format : nullptr, pitch, w, h);
}

uint32_t ReadPixelValue(const uint8_t* p, int bytes_per_pixel) {
    if (!p) return ~0u;
    if (bytes_per_pixel < 1 || bytes_per_pixel > 4) return 0;
    return LoadPixel(p, bytes_per_pixel);
}

int BlitBitmapToGalSurface(HDC hdc, GalSurface* surface, const Bitmap* bmp, const GalRect* dst_rect,
                           int output, int threshold) {
    if (!surface || !surface->format || !bmp || !bmp->bmBits) return 0;
    const bool main = output == g_MainOutput;
    const bool effect = main && IsDCInEffectWindow(hdc);
    uint8_t* buffer;
    size_t pitch;
    if (main) {
        buffer = effect && surface->effect_pixels ? surface->effect_pixels : surface->pixels;
        pitch = surface->pitch;
    } else {
        buffer = surface->aux_pixels;
        pitch = surface->aux_pitch;
    }
    if (!buffer) return 0;
    // Callers may set the clip themselves (an icon drawn rectangle by
    // rectangle of a window partly off the screen): never write outside the
    // picture, whatever it says.
    const GalRect extent{0, 0, main ? surface->w : surface->aux_w, main ? surface->h : surface->aux_h};
    GalRect clip;
    if (!IntersectGalRect(main ? &surface->clip_rect : &surface->aux_clip_rect, &extent, &clip)) return 0;

    GalRect area;
    int ox = 0, oy = 0;
    if (dst_rect) {
        if (!IntersectGalRect(dst_rect, &clip, &area)) return 0;
        ox = dst_rect->x;
        oy = dst_rect->y;
    } else {
        area = clip;
        if (area.w <= 0 || area.h <= 0) return 0;
    }
    const int64_t offx = int64_t(area.x) - ox, offy = int64_t(area.y) - oy;
    if (offx < 0 || offy < 0 || offx >= bmp->bmWidth || offy >= bmp->bmHeight ||
        bmp->bmBytesPerPixel != surface->format->BytesPerPixel)
        return 0;
    // Never past the bitmap's own extent, whatever area the caller left open.
    const int w = int(std::min<int64_t>(area.w, bmp->bmWidth - offx));
    const int h = int(std::min<int64_t>(area.h, bmp->bmHeight - offy));
    const int bpp = bmp->bmBytesPerPixel;
    uint8_t* dst = buffer + pitch * size_t(area.y) + size_t(bpp) * size_t(area.x);
    if (IsPixelRuns(bmp->bmBits)) {
        pthread_mutex_t* lock = &g_ScreenBlitMutex[main ? 0 : 1];
        pthread_mutex_lock(lock);
        bool drawn = true;
        const int result = BlitRuns(bmp, surface->format, dst, pitch, uint32_t(offx), uint32_t(offy), w, h, threshold,
                                    &drawn);
        if (drawn && !effect) AddScreenDirtyRect(area.x, area.y, w, h, output);
        pthread_mutex_unlock(lock);
        return result;
    }
    const uint8_t* src = bmp->bmBits + size_t(bmp->bmPitch) * size_t(offy) + size_t(bpp) * size_t(offx);
    AlphaBlit ab{surface->format, dst, pitch, src, bmp->bmPitch, w, h, bmp};

    pthread_mutex_t* lock = &g_ScreenBlitMutex[main ? 0 : 1];
    pthread_mutex_lock(lock);
    int result = 0;
    bool drawn = true;
    const GalPixelFormat* af = bmp->bmAlphaPixelFormat;
    if (af && af != surface->format) {
        if (!(bmp->bmType & BMP_TYPE_ALPHA))
            drawn = false;
        else if (bmp->bmType & BMP_TYPE_COLORKEY)
            result = BlitBitmapPixelAlphaKey(ab);
        else if (threshold)
            result = BlitBitmapAlphaThreshold(ab);
        else
            result = BlitBitmapPixelAlpha(ab);
    } else if ((bmp->bmType & BMP_TYPE_ALPHACHANNEL) && (bmp->bmType & BMP_TYPE_COLORKEY)) {
        result = BlitBitmapSurfaceAlphaKey(ab);
    } else if (bmp->bmType & BMP_TYPE_ALPHACHANNEL) {
        result = BlitBitmapSurfaceAlpha(ab);
    } else if (bmp->bmType & BMP_TYPE_COLORKEY) {
        switch (bpp) {
        case 1: KeyedRows<1>(ab); break;
        case 2: KeyedRows<2>(ab); break;
        case 3: KeyedRows<3>(ab); break;
        default: KeyedRows<4>(ab); break;
        }
    } else {
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + pitch * size_t(y), src + size_t(bmp->bmPitch) * size_t(y), size_t(w) * bpp);
    }
    if (drawn && !effect) AddScreenDirtyRect(area.x, area.y, w, h, output);
    pthread_mutex_unlock(lock);
    return result;
}

int CopyGalSurfaceArea(const GalRect* rect, Bitmap* bmp, GalSurface* surface) {
    if (!rect || !bmp || !surface || !surface->format) return -1;
    if (rect->w <= 0 || rect->h <= 0) return -1;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* picture = main ? surface->pixels : surface->aux_pixels;
    const size_t pic_pitch = main ? surface->pitch : surface->aux_pitch;
    const GalRect extent{0, 0, main ? surface->w : surface->aux_w, main ? surface->h : surface->aux_h};
    const GalPixelFormat* f = surface->format;
    bmp->bmType = 0;
    bmp->bmBitsPerPixel = f->BitsPerPixel;
    bmp->bmBytesPerPixel = f->BytesPerPixel;
    bmp->bmWidth = uint32_t(rect->w);
    bmp->bmHeight = uint32_t(rect->h);
    bmp->bmAlphaPixelFormat = nullptr;
    GalRect part;
    if (!picture || !IntersectGalRect(rect, &extent, &part)) return 0;
    if (!bmp->bmPitch || !bmp->bmBits) {
        uint32_t p = 0;
        size_t size = BitmapPitchAndSize(f, &p, bmp->bmWidth, bmp->bmHeight);
        uint8_t* bits = size ? static_cast<uint8_t*>(std::calloc(1, size)) : nullptr;
        if (!bits) {
            std::fprintf(stderr, "Out of memory\n");
            return -1;
        }
        bmp->bmPitch = p;
        bmp->bmBits = bits;
        bmp->bmOwned |= BMP_OWNS_BITS;
    }
    const size_t bpp = f->BytesPerPixel;
    for (int y = 0; y < part.h; ++y) {
        const uint8_t* s = picture + pic_pitch * size_t(part.y + y) + bpp * size_t(part.x);
        uint8_t* d = bmp->bmBits + size_t(bmp->bmPitch) * size_t(part.y - rect->y + y) +
                     bpp * size_t(part.x - rect->x);
        std::memcpy(d, s, bpp * size_t(part.w));
    }
    return 0;
}
