// Grey glyph levels blended over 32-bit pixels. Glyphs are mostly empty
// pixels with strokes of a few full and partial ones, so rows go eight
// pixels at a time: an empty eight only keeps its colours, any other is
// blended whole in vector registers, with the x86-64 baseline (SSE2) or,
// where the processor has it, AVX2. Without SSE2 a table per channel does
// the same arithmetic.
#include "grey_blend.h"

#include "toolkit/draw/font_internal.h"

#include <atomic>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define NVR_GREY_AVX2 1
#endif

namespace {

// The format fields the blend reads, compared whole to find a kept blend.
struct FormatKey {
    uint32_t Rmask, Gmask, Bmask, Amask;
    uint8_t Rshift, Gshift, Bshift, Ashift, Rloss, Gloss, Bloss, Aloss;
};
static_assert(sizeof(FormatKey) == 24, "compared with memcmp: no padding");

FormatKey KeyOf(const GalPixelFormat* f) {
    return FormatKey{f->Rmask,  f->Gmask,  f->Bmask, f->Amask, f->Rshift, f->Gshift,
                     f->Bshift, f->Ashift, f->Rloss, f->Gloss, f->Bloss,  f->Aloss};
}

// The ramp entry of each level: the last for 255, else level / 16.
constexpr struct LevelEntries {
    uint8_t of[256];
    constexpr LevelEntries() : of() {
        for (int level = 0; level < 256; level++) of[level] = uint8_t(level == 255 ? 16 : level / 16);
    }
} kLevelEntry;

}  // namespace

struct GreyBlend {
    uint32_t ramp[17];
    FormatKey af, df;
    uint32_t rgb, amask;  // the destination's colour and alpha bits
    bool clear0;          // an empty level only keeps the colour: entry 0 has no alpha
    bool one_colour;      // every entry has entry 0's colour, as text ramps do
    uint8_t ea[17];       // per entry: alpha
    uint8_t alpha[256];   // per level: its entry's alpha
    // Per entry: its colour in the destination's byte places, 16 bits a channel.
    uint64_t colour[17];
#if !defined(__SSE2__)
    uint8_t r[17][256], g[17][256], b[17][256];  // per entry and channel value: the blend
#endif
};

const GreyBlend* GreyBlendFor(const uint32_t* ramp, const GalPixelFormat* af, const GalPixelFormat* df) {
    if (df->BytesPerPixel != 4 || af->BytesPerPixel != 4 || af->Aloss != 0) return nullptr;
    for (uint32_t mask : {df->Rmask, df->Gmask, df->Bmask})
        if (mask == 0 || mask != 0xFFu << (__builtin_ctz(mask) & ~7)) return nullptr;
    static GreyBlend kept[4];
    static bool valid[4];
    static int next;
    const FormatKey ak = KeyOf(af), dk = KeyOf(df);
    for (int k = 0; k < 4; k++) {
        const GreyBlend& b = kept[k];
        if (valid[k] && std::memcmp(b.ramp, ramp, sizeof b.ramp) == 0 && std::memcmp(&b.af, &ak, sizeof ak) == 0 &&
            std::memcmp(&b.df, &dk, sizeof dk) == 0)
            return &b;
    }
    GreyBlend b;
    int er[17], eg[17], eb[17];
    for (int i = 0; i < 17; i++) {
        const uint32_t p = ramp[i];
        const uint32_t a = (p & af->Amask) >> af->Ashift;
        er[i] = int(((p & af->Rmask) >> af->Rshift) << af->Rloss);
        eg[i] = int(((p & af->Gmask) >> af->Gshift) << af->Gloss);
        eb[i] = int(((p & af->Bmask) >> af->Bshift) << af->Bloss);
        if (a > 255 || er[i] > 255 || eg[i] > 255 || eb[i] > 255) return nullptr;
        b.ea[i] = uint8_t(a);
        b.colour[i] = uint64_t(er[i]) << (2 * df->Rshift) | uint64_t(eg[i]) << (2 * df->Gshift) |
                      uint64_t(eb[i]) << (2 * df->Bshift);
    }
    std::memcpy(b.ramp, ramp, sizeof b.ramp);
    b.af = ak;
    b.df = dk;
    b.rgb = df->Rmask | df->Gmask | df->Bmask;
    b.amask = df->Amask;
    b.clear0 = b.ea[0] == 0;
    b.one_colour = true;
    for (int i = 1; i < 17; i++) b.one_colour = b.one_colour && b.colour[i] == b.colour[0];
    for (int level = 0; level < 256; level++) b.alpha[level] = b.ea[kLevelEntry.of[level]];
#if !defined(__SSE2__)
    for (int i = 0; i < 17; i++) {
        for (int d = 0; d < 256; d++) {
            b.r[i][d] = uint8_t(d + b.ea[i] * (er[i] - d) / 255);
            b.g[i][d] = uint8_t(d + b.ea[i] * (eg[i] - d) / 255);
            b.b[i][d] = uint8_t(d + b.ea[i] * (eb[i] - d) / 255);
        }
    }
#endif
    kept[next] = b;
    valid[next] = true;
    const GreyBlend* out = &kept[next];
    next = (next + 1) % 4;
    return out;
}

namespace {

#if defined(__SSE2__)
// d + a (e - d) / 255 truncated toward zero, for eight 16-bit channels at
// once: with one of (e - d) and (d - e) zero, each part is a product of at
// most 255 * 255, whose quotient by 255 is (x * 0x8081) >> 23 exactly.
inline __m128i BlendChannels(__m128i d, __m128i e, __m128i a) {
    const __m128i magic = _mm_set1_epi16(short(0x8081));
    const __m128i up = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, _mm_subs_epu16(e, d)), magic), 7);
    const __m128i down = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, _mm_subs_epu16(d, e)), magic), 7);
    return _mm_sub_epi16(_mm_add_epi16(d, up), down);
}

// Entries' colours of two levels.
inline __m128i Colours2(const GreyBlend& gb, uint8_t l0, uint8_t l1) {
    return _mm_set_epi64x(int64_t(gb.colour[kLevelEntry.of[l1]]), int64_t(gb.colour[kLevelEntry.of[l0]]));
}

// One to four pixels held in a register, blended with their levels.
inline __m128i BlendFour(__m128i px, const uint8_t* lv, const GreyBlend& gb, __m128i rgb, __m128i amask) {
    const __m128i zero = _mm_setzero_si128();
    const uint32_t a4 = uint32_t(gb.alpha[lv[0]]) | uint32_t(gb.alpha[lv[1]]) << 8 |
                        uint32_t(gb.alpha[lv[2]]) << 16 | uint32_t(gb.alpha[lv[3]]) << 24;
    __m128i a = _mm_cvtsi32_si128(int(a4));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);  // each alpha in its pixel's four bytes
    __m128i elo, ehi;
    if (gb.one_colour) {
        elo = ehi = _mm_set1_epi64x(int64_t(gb.colour[0]));
    } else {
        elo = Colours2(gb, lv[0], lv[1]);
        ehi = Colours2(gb, lv[2], lv[3]);
    }
    const __m128i lo = BlendChannels(_mm_unpacklo_epi8(px, zero), elo, _mm_unpacklo_epi8(a, zero));
    const __m128i hi = BlendChannels(_mm_unpackhi_epi8(px, zero), ehi, _mm_unpackhi_epi8(a, zero));
    return _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), rgb), amask);
}

void BlendRowsSse2(uint8_t* dst, size_t stride, const uint8_t* levels, size_t pitch, int w, int h,
                   const GreyBlend& gb) {
    const __m128i rgb = _mm_set1_epi32(int(gb.rgb)), amask = _mm_set1_epi32(int(gb.amask));
    for (int y = 0; y < h; y++) {
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * stride);
        const uint8_t* lv = levels + size_t(y) * pitch;
        // As with eight at a time: the last four, blended first, stored last.
        const bool overlap = w % 4 && w >= 4;
        const __m128i last = overlap ? BlendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + w - 4)),
                                                 lv + w - 4, gb, rgb, amask)
                                     : _mm_setzero_si128();
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            auto* p = reinterpret_cast<__m128i*>(d + x);
            const __m128i px = _mm_loadu_si128(p);
            uint32_t four;
            std::memcpy(&four, lv + x, 4);
            if (four == 0 && gb.clear0)
                _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(px, rgb), amask));  // the colour kept
            else
                _mm_storeu_si128(p, BlendFour(px, lv + x, gb, rgb, amask));
        }
        if (overlap) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w - 4), last);
            continue;
        }
        for (; x < w; x++) {
            // The last few pixels one at a time, each alone in a register.
            const uint8_t one[4] = {lv[x], 0, 0, 0};
            d[x] = uint32_t(_mm_cvtsi128_si32(BlendFour(_mm_cvtsi32_si128(int(d[x])), one, gb, rgb, amask)));
        }
    }
}
#endif

#if NVR_GREY_AVX2
__attribute__((target("avx2"))) inline __m256i BlendChannels256(__m256i d, __m256i e, __m256i a) {
    const __m256i magic = _mm256_set1_epi16(short(0x8081));
    const __m256i up =
        _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(a, _mm256_subs_epu16(e, d)), magic), 7);
    const __m256i down =
        _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(a, _mm256_subs_epu16(d, e)), magic), 7);
    return _mm256_sub_epi16(_mm256_add_epi16(d, up), down);
}

// Where each byte of an unpacked half of eight pixels takes its alpha from:
// the low halves hold pixels 0, 1 | 4, 5 and the high ones 2, 3 | 6, 7,
// four 16-bit channels each, whose high bytes are zero (0x80).
constexpr struct AlphaSpread {
    alignas(32) int8_t lo[32];
    alignas(32) int8_t hi[32];
    constexpr AlphaSpread() : lo(), hi() {
        for (int i = 0; i < 32; i++) {
            const int pixel = (i >= 16 ? 4 : 0) + (i % 16) / 8;
            lo[i] = i % 2 ? int8_t(-128) : int8_t(pixel);
            hi[i] = i % 2 ? int8_t(-128) : int8_t(pixel + 2);
        }
    }
} kSpread;

// The constants of the eight-pixel blends of a glyph.
struct Avx2Blend {
    __m256i rgb, amask, colour;
    __m256i spread_lo, spread_hi;  // alpha i of eight to the 16-bit lanes of pixel i
    __m128i low_alphas, last_alpha;
};

// Eight pixels held in a register blended with eight levels, for a ramp of
// one colour; the levels' alphas are looked up in a register (entries
// 0..15 by the level's high four bits, entry 16 for 255).
__attribute__((target("avx2"))) inline __m256i BlendEight(__m256i px, uint64_t levels8, const Avx2Blend& k) {
    const __m256i zero = _mm256_setzero_si256();
    const __m128i levels = _mm_cvtsi64_si128(int64_t(levels8));
    __m128i a = _mm_shuffle_epi8(k.low_alphas, _mm_and_si128(_mm_srli_epi16(levels, 4), _mm_set1_epi8(0x0F)));
    a = _mm_blendv_epi8(a, k.last_alpha, _mm_cmpeq_epi8(levels, _mm_set1_epi8(char(0xFF))));
    // The eight alphas in both halves, spread to 16-bit lanes in the
    // pixels' order as they unpack half by half.
    const __m256i both = _mm256_broadcastq_epi64(a);
    const __m256i lo = BlendChannels256(_mm256_unpacklo_epi8(px, zero), k.colour, _mm256_shuffle_epi8(both, k.spread_lo));
    const __m256i hi = BlendChannels256(_mm256_unpackhi_epi8(px, zero), k.colour, _mm256_shuffle_epi8(both, k.spread_hi));
    return _mm256_or_si256(_mm256_and_si256(_mm256_packus_epi16(lo, hi), k.rgb), k.amask);
}

__attribute__((target("avx2"))) void BlendRowsAvx2(uint8_t* dst, size_t stride, const uint8_t* levels,
                                                   size_t pitch, int w, int h, const GreyBlend& gb) {
    Avx2Blend k;
    k.rgb = _mm256_set1_epi32(int(gb.rgb));
    k.amask = _mm256_set1_epi32(int(gb.amask));
    k.colour = _mm256_set1_epi64x(int64_t(gb.colour[0]));
    k.low_alphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gb.ea));
    k.last_alpha = _mm_set1_epi8(char(gb.ea[16]));
    k.spread_lo = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSpread.lo));
    k.spread_hi = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSpread.hi));
    // The pixels of a row's last one to seven: a lane mask from a sliding window.
    alignas(32) static const int32_t kLanes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    const int rest = w % 8;
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 8 - rest));
    for (int y = 0; y < h; y++) {
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * stride);
        const uint8_t* lv = levels + size_t(y) * pitch;
        // A row of eight or more ends with its last eight pixels, blended
        // from what they are before the row is drawn and stored after it:
        // those the eights before them also drew get the same values.
        __m256i last = _mm256_setzero_si256();
        if (rest && w >= 8) {
            uint64_t eight;
            std::memcpy(&eight, lv + w - 8, 8);
            last = BlendEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + w - 8)), eight, k);
        }
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            auto* p = reinterpret_cast<__m256i*>(d + x);
            const __m256i px = _mm256_loadu_si256(p);
            uint64_t eight;
            std::memcpy(&eight, lv + x, 8);
            if (eight == 0 && gb.clear0)
                _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(px, k.rgb), k.amask));  // the colour kept
            else
                _mm256_storeu_si256(p, BlendEight(px, eight, k));
        }
        if (rest && w >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + w - 8), last);
        } else if (rest) {
            // A row of fewer than eight: loaded through the mask and stored
            // four, two and one at a time, so nothing past the row is
            // touched (a masked store is slow).
            uint64_t eight = 0;
            for (int i = 0; i < rest; i++) eight |= uint64_t(lv[x + i]) << (8 * i);
            const __m256i out = BlendEight(_mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), tail), eight, k);
            __m128i part = _mm256_castsi256_si128(out);
            uint32_t* q = d + x;
            int left = rest;
            if (left >= 4) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(q), part);
                part = _mm256_extracti128_si256(out, 1);
                q += 4;
                left -= 4;
            }
            if (left >= 2) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(q), part);
                part = _mm_srli_si128(part, 8);
                q += 2;
                left -= 2;
            }
            if (left) *q = uint32_t(_mm_cvtsi128_si32(part));
        }
    }
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

#if !defined(__SSE2__)
void BlendRowsTables(uint8_t* dst, size_t stride, const uint8_t* levels, size_t pitch, int w, int h,
                     const GreyBlend& gb) {
    const FormatKey& f = gb.df;
    for (int y = 0; y < h; y++) {
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * stride);
        const uint8_t* lv = levels + size_t(y) * pitch;
        for (int x = 0; x < w; x++) {
            const int i = kLevelEntry.of[lv[x]];
            const uint32_t v = d[x];
            const uint32_t r = gb.r[i][(v & f.Rmask) >> f.Rshift], g = gb.g[i][(v & f.Gmask) >> f.Gshift],
                           b = gb.b[i][(v & f.Bmask) >> f.Bshift];
            d[x] = (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift) | gb.amask;
        }
    }
}
#endif

#if defined(__SSE2__)
// Sixteen levels at a time as sums of the level steps (at 32, 96, 160 and 224).
void QuantiseSse2(uint8_t* p, size_t n, size_t* done) {
    const __m128i step1 = _mm_set1_epi8(0x20), step3 = _mm_set1_epi8(0x40), step4 = _mm_set1_epi8(0x7F);
    size_t i = *done;
    for (; i + 16 <= n; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        auto at_least = [c](char t) { return _mm_cmpeq_epi8(_mm_max_epu8(c, _mm_set1_epi8(t)), c); };
        const __m128i q =
            _mm_add_epi8(_mm_add_epi8(_mm_and_si128(at_least(32), step1), _mm_and_si128(at_least(96), step1)),
                         _mm_add_epi8(_mm_and_si128(at_least(char(160)), step3), _mm_and_si128(at_least(char(224)), step4)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), q);
    }
    *done = i;
}
#endif

#if NVR_GREY_AVX2
// Thirty-two at a time: the level index of coverage c is (c + 32) / 64,
// computed without overflow as (c / 32 + 1) / 2, then looked up.
__attribute__((target("avx2"))) void QuantiseAvx2(uint8_t* p, size_t n, size_t* done) {
    const __m256i levels = _mm256_setr_epi8(0, 0x20, 0x40, char(0x80), char(0xFF), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                            0, 0x20, 0x40, char(0x80), char(0xFF), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i zero = _mm256_setzero_si256(), eighths = _mm256_set1_epi8(7);
    size_t i = *done;
    for (; i + 32 <= n; i += 32) {
        auto* q = reinterpret_cast<__m256i*>(p + i);
        const __m256i c = _mm256_loadu_si256(q);
        const __m256i index = _mm256_avg_epu8(_mm256_and_si256(_mm256_srli_epi16(c, 5), eighths), zero);
        _mm256_storeu_si256(q, _mm256_shuffle_epi8(levels, index));
    }
    *done = i;
}
#endif

}  // namespace

namespace {

std::atomic<bool> g_BaselinePinned{false};

}  // namespace

void PinGreyBlendBaseline(bool pinned) { g_BaselinePinned = pinned; }

void QuantiseGreyLevels(uint8_t* p, size_t n) {
    size_t i = 0;
#if NVR_GREY_AVX2
    if (!g_BaselinePinned && HasAvx2()) QuantiseAvx2(p, n, &i);
#endif
#if defined(__SSE2__)
    QuantiseSse2(p, n, &i);
#endif
    for (; i < n; i++) p[i] = QuantiseGrey(p[i]);
}

void BlendGreyRows(uint8_t* dst, size_t stride, const uint8_t* levels, size_t pitch, int w, int h,
                   const GreyBlend* blend) {
    if (w <= 0 || h <= 0) return;
#if NVR_GREY_AVX2
    if (blend->one_colour && !g_BaselinePinned && HasAvx2()) {
        BlendRowsAvx2(dst, stride, levels, pitch, w, h, *blend);
        return;
    }
#endif
#if defined(__SSE2__)
    BlendRowsSse2(dst, stride, levels, pitch, w, h, *blend);
#else
    BlendRowsTables(dst, stride, levels, pitch, w, h, *blend);
#endif
}
