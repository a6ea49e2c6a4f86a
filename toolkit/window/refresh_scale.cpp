// The refresh scaler: the 1920x1080 main picture shrunk (or stretched) to
// the host window's picture, each pixel averaged with its neighbour before
// it, first along the rows and then up the columns. It runs every 30 ms, so
// both passes work on whole 32-bit pixels through precomputed index tables,
// and the buffers are kept from one frame to the next.
#include "toolkit/window/refresh_scale.h"

#include <cstdlib>
#include <cstring>

namespace {

// Per-byte floor((a + b) / 2) of two pixels, without carries between bytes.
inline uint32_t Average(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1); }

// For each of n target steps: the source index (from 0) that a running
// position growing by srcLen / n picks, never below the first.
void SourceSteps(std::vector<int>& steps, int srcLen, int n) {
    steps.resize(static_cast<size_t>(n));
    const double ratio = static_cast<double>(srcLen) / n;
    double s = 0;
    for (int i = 0; i < n; i++) {
        s += ratio;
        int k = static_cast<int>(s);
        if (k < 1) k = 1;
        if (k > srcLen) k = srcLen;
        steps[static_cast<size_t>(i)] = k - 1;
    }
}

}  // namespace

int RefreshScaler::ScaleRows(const RefreshBitmap& src, int width, int height) {
    if (!src.bits || width <= 0 || height <= 0 || src.width <= 0 || src.height <= 0 ||
        src.pitch < src.width * 4)
        return -1;
    try {
        if (src.width != sw_ || width != tw_) SourceSteps(cols_, src.width, width);
        if (src.height != sh_ || height != th_) SourceSteps(rows_, src.height, height);
        across_.resize(static_cast<size_t>(width) * static_cast<size_t>(src.height));
        remembered_.resize(static_cast<size_t>(width));
    } catch (...) {
        sw_ = sh_ = tw_ = th_ = 0;
        return -1;
    }
    sw_ = src.width;
    sh_ = src.height;
    tw_ = width;
    th_ = height;
    const int* cols = cols_.data();
    for (int y = 0; y < sh_; y++) {
        const auto* in = reinterpret_cast<const uint32_t*>(src.bits + static_cast<size_t>(y) * static_cast<size_t>(src.pitch));
        uint32_t* out = &across_[static_cast<size_t>(y) * static_cast<size_t>(tw_)];
        uint32_t remembered = in[0];
        for (int x = 0; x < tw_; x++) {
            uint32_t p = in[cols[x]];
            out[x] = Average(remembered, p);
            remembered = p;
        }
    }
    return 0;
}

void RefreshScaler::ScaleColumns(uint8_t* dst, int dstPitch) {
    // Rows are counted from the bottom; each column remembers the pixel above
    // the row it last used, and starts with its bottom pixel. The first
    // column and the top row are copied without averaging.
    const size_t w = static_cast<size_t>(tw_);
    auto rowFromBottom = [&](int j) { return &across_[static_cast<size_t>(sh_ - 1 - j) * w]; };
    uint32_t* remembered = remembered_.data();
    memcpy(remembered, rowFromBottom(0), w * 4);
    for (int k = 0; k < th_; k++) {
        const int j = rows_[static_cast<size_t>(k)];
        const uint32_t* in = rowFromBottom(j);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(th_ - 1 - k) * static_cast<size_t>(dstPitch));
        if (j == sh_ - 1) {
            memcpy(out, in, w * 4);
            continue;
        }
        const uint32_t* above = rowFromBottom(j + 1);
        out[0] = in[0];
        for (size_t x = 1; x < w; x++) {
            out[x] = Average(remembered[x], in[x]);
            remembered[x] = above[x];
        }
    }
}

int ScaleRefreshBitmap(RefreshBitmap* dst, const RefreshBitmap* src, int width, int height) {
    if (!dst || !src) return -1;
    RefreshScaler scaler;
    if (scaler.ScaleRows(*src, width, height) != 0) return -1;
    const int pitch = ((width * 4) + 3) & ~3;
    auto* bits = static_cast<uint8_t*>(malloc(static_cast<size_t>(pitch) * static_cast<size_t>(height)));
    if (!bits) return -1;
    scaler.ScaleColumns(bits, pitch);
    dst->width = width;
    dst->height = height;
    dst->pitch = pitch;
    dst->bits = bits;
    return 0;
}
