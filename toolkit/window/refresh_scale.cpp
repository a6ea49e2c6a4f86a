// The refresh scaler, by area. Target pixel x of a row covers source
// columns [x * sw / tw, (x + 1) * sw / tw): each source pixel in that span
// counts by the share of it that lies inside, so every source pixel counts
// somewhere and a one-pixel line cannot fall between two picks. Weights
// are in 1/4096 and sum to 4096 for every target pixel, so a picture of
// one colour stays that colour; the rows are weighted the same way down the
// columns. A target row is first summed down the columns from the source
// rows it covers (a byte at a time, which the compiler does many at once),
// then along the row. At the same size the picture is copied.
#include "toolkit/window/refresh_scale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A byte times the weights of one axis (4096 in all) fits 20 bits, and the
// sums of both axes 255 * 2^24 with room to round: 32 bits hold them.
constexpr uint32_t kWhole = 4096;

// The spans of n source pixels scaled to m, with their weights.
void Spans(int n, int m, std::vector<RefreshScaler::Span>& spans, std::vector<uint32_t>& weights) {
    spans.clear();
    weights.clear();
    spans.reserve(static_cast<size_t>(m));
    for (int t = 0; t < m; t++) {
        // In units of 1/m of a source pixel: the target covers [lo, hi).
        const int64_t lo = static_cast<int64_t>(t) * n, hi = lo + n;
        const int first = static_cast<int>(lo / m), last = static_cast<int>((hi - 1) / m);
        const size_t at = weights.size();
        uint32_t sum = 0;
        for (int i = first; i <= last; i++) {
            const int64_t overlap = std::min<int64_t>((static_cast<int64_t>(i) + 1) * m, hi) -
                                    std::max<int64_t>(static_cast<int64_t>(i) * m, lo);
            weights.push_back(static_cast<uint32_t>((overlap * kWhole + n / 2) / n));
            sum += weights.back();
        }
        // The rounding's rest goes to the largest weight, where it weighs least.
        const auto largest = std::max_element(weights.begin() + static_cast<std::ptrdiff_t>(at), weights.end());
        *largest += kWhole - sum;
        spans.push_back(RefreshScaler::Span{first, last - first + 1, at});
    }
}

// down[i] = in[i] * w (first row), or down[i] += in[i] * w, for n bytes.
void AddWeighted(uint32_t* down, const uint8_t* in, size_t n, uint32_t w, bool first) {
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: widened to 16 bits, multiplied by the weight
    // (at most 4096) into 32-bit products from their low and high halves.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w));
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        for (int half = 0; half < 2; half++) {
            const __m128i x = half ? _mm_unpackhi_epi8(bytes, zero) : _mm_unpacklo_epi8(bytes, zero);
            const __m128i low = _mm_mullo_epi16(x, weight), high = _mm_mulhi_epu16(x, weight);
            __m128i* d = reinterpret_cast<__m128i*>(down + i + 8 * half);
            const __m128i p0 = _mm_unpacklo_epi16(low, high), p1 = _mm_unpackhi_epi16(low, high);
            if (first) {
                _mm_storeu_si128(d, p0);
                _mm_storeu_si128(d + 1, p1);
            } else {
                _mm_storeu_si128(d, _mm_add_epi32(_mm_loadu_si128(d), p0));
                _mm_storeu_si128(d + 1, _mm_add_epi32(_mm_loadu_si128(d + 1), p1));
            }
        }
    }
#endif
    for (; i < n; i++) down[i] = (first ? 0 : down[i]) + in[i] * w;
}

}  // namespace

int RefreshScaler::Prepare(int sw, int sh, int tw, int th) {
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return -1;
    if (sw == sw_ && sh == sh_ && tw == tw_ && th == th_) return 0;
    try {
        Spans(sw, tw, cols_, colWeights_);
        Spans(sh, th, rows_, rowWeights_);
        down_.resize(static_cast<size_t>(sw) * 4);
    } catch (...) {
        sw_ = sh_ = tw_ = th_ = 0;
        return -1;
    }
    sw_ = sw;
    sh_ = sh;
    tw_ = tw;
    th_ = th;
    return 0;
}

void RefreshScaler::ScaleArea(const RefreshBitmap& src, int x0, int y0, int x1, int y1, uint8_t* out, size_t outPitch) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, tw_);
    y1 = std::min(y1, th_);
    if (x0 >= x1 || y0 >= y1 || !src.bits) return;
    const size_t n = static_cast<size_t>(x1 - x0);
    if (sw_ == tw_ && sh_ == th_) {
        for (int y = y0; y < y1; y++)
            memcpy(out + static_cast<size_t>(y - y0) * outPitch,
                   src.bits + static_cast<size_t>(y) * static_cast<size_t>(src.pitch) + static_cast<size_t>(x0) * 4, n * 4);
        return;
    }
    // The source columns the target columns [x0, x1) cover, as bytes.
    const Span& firstCol = cols_[static_cast<size_t>(x0)];
    const Span& lastCol = cols_[static_cast<size_t>(x1 - 1)];
    const size_t from = static_cast<size_t>(firstCol.first) * 4;
    const size_t bytes = static_cast<size_t>(lastCol.first + lastCol.count) * 4 - from;
    uint32_t* down = down_.data() + from;
    for (int y = y0; y < y1; y++) {
        // Down the columns: each byte of the source rows the target row covers.
        const Span& span = rows_[static_cast<size_t>(y)];
        for (int k = 0; k < span.count; k++) {
            const uint8_t* in = src.bits + static_cast<size_t>(span.first + k) * static_cast<size_t>(src.pitch) + from;
            AddWeighted(down, in, bytes, rowWeights_[span.weight + static_cast<size_t>(k)], k == 0);
        }
        // Along the row: each target pixel from the columns it covers.
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y - y0) * outPitch);
        const uint32_t* base = down_.data();
        for (int x = x0; x < x1; x++) {
            const Span& c = cols_[static_cast<size_t>(x)];
            const uint32_t* p = base + static_cast<size_t>(c.first) * 4;
            const uint32_t* w = colWeights_.data() + c.weight;
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < c.count; k++, p += 4)
                for (int b = 0; b < 4; b++) sum[b] += p[b] * w[k];
            // Each sum is in 1/2^24 of a level: rounded to the nearest level.
            constexpr uint32_t kHalf = 1u << 23;
            row[x - x0] = (sum[0] + kHalf) >> 24 | ((sum[1] + kHalf) >> 24) << 8 | ((sum[2] + kHalf) >> 24) << 16 |
                          ((sum[3] + kHalf) >> 24) << 24;
        }
    }
}

void RefreshScaler::TargetArea(int left, int top, int right, int bottom, int* x0, int* y0, int* x1, int* y1) const {
    if (sw_ == tw_ && sh_ == th_) {
        // A copy: each target pixel is its own source pixel.
        *x0 = std::max(left, 0);
        *x1 = std::min(right, tw_);
        *y0 = std::max(top, 0);
        *y1 = std::min(bottom, th_);
        return;
    }
    // The target pixels whose spans reach into [from, to) of n source pixels scaled to m.
    auto reach = [](int from, int to, int n, int m, int* a, int* b) {
        from = std::max(from, 0);
        to = std::min(to, n);
        if (from >= to) {
            *a = *b = 0;
            return;
        }
        *a = static_cast<int>(static_cast<int64_t>(from) * m / n);
        *b = static_cast<int>((static_cast<int64_t>(to) * m + n - 1) / n);
        *b = std::min(*b, m);
    };
    reach(left, right, sw_, tw_, x0, x1);
    reach(top, bottom, sh_, th_, y0, y1);
}

int ScaleRefreshBitmap(RefreshBitmap* dst, const RefreshBitmap* src, int width, int height) {
    if (!dst || !src || !src->bits || src->pitch < src->width * 4) return -1;
    RefreshScaler scaler;
    if (scaler.Prepare(src->width, src->height, width, height) != 0) return -1;
    const int pitch = ((width * 4) + 3) & ~3;
    auto* bits = static_cast<uint8_t*>(malloc(static_cast<size_t>(pitch) * static_cast<size_t>(height)));
    if (!bits) return -1;
    scaler.ScaleArea(*src, 0, 0, width, height, bits, static_cast<size_t>(pitch));
    dst->width = width;
    dst->height = height;
    dst->pitch = pitch;
    dst->bits = bits;
    return 0;
}
