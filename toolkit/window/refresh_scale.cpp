// The refresh scaler. Along the rows, target pixel x of a source row is the
// average of the source pixels chosen for x - 1 and x (the first column
// keeps its pixel). Up the columns, counted from the bottom, target row k
// takes the source row j chosen for it and averages it with the row above
// the one chosen for k - 1 (the bottom row for k = 0); the first column and
// the top source row are taken unchanged. At the same size the picture is
// copied: the columns would keep their rows, but along the rows each pixel
// would be averaged with its left neighbour, a blur of the whole screen.
#include "toolkit/window/refresh_scale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/graphics/pixel_rows.h"

namespace {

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

int RefreshScaler::Prepare(int sw, int sh, int tw, int th) {
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return -1;
    if (sw == sw_ && sh == sh_ && tw == tw_ && th == th_) return 0;
    try {
        SourceSteps(cols_, sw, tw);
        SourceSteps(rows_, sh, th);
        a_.resize(static_cast<size_t>(tw));
        b_.resize(static_cast<size_t>(tw));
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

const uint32_t* RefreshScaler::Across(const RefreshBitmap& src, int r, int x0, int x1, std::vector<uint32_t>& buf) const {
    const auto* in = reinterpret_cast<const uint32_t*>(src.bits + static_cast<size_t>(sh_ - 1 - r) * static_cast<size_t>(src.pitch));
    uint32_t* out = buf.data();
    int x = x0;
    if (x == 0 && x < x1) {
        out[0] = pixel_rows::Average(in[0], in[cols_[0]]);
        x = 1;
    }
    if (sw_ == tw_) {
        pixel_rows::AverageWithLeft(out + x, in + x, static_cast<size_t>(x1 - x));
    } else {
        const int* cols = cols_.data();
        for (; x < x1; x++) out[x] = pixel_rows::Average(in[cols[x - 1]], in[cols[x]]);
    }
    return out;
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
    // Which source row each buffer holds, so that neighbouring target rows
    // that share a source row compute it once.
    int haveA = -1, haveB = -1;
    // Source row r along the rows, leaving the buffer of row keep alone;
    // otherwise the higher row is given up, as the target rows below need
    // lower ones.
    auto across = [&](int r, int keep) -> const uint32_t* {
        if (r == haveA) return a_.data() + x0;
        if (r == haveB) return b_.data() + x0;
        const bool useA = haveB == keep || (haveA != keep && haveA > haveB);
        (useA ? haveA : haveB) = r;
        return Across(src, r, x0, x1, useA ? a_ : b_) + x0;
    };
    for (int y = y0; y < y1; y++) {
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y - y0) * outPitch);
        const int k = th_ - 1 - y;
        const int j = rows_[static_cast<size_t>(k)];
        const int prev = k == 0 ? 0 : rows_[static_cast<size_t>(k - 1)] + 1;
        const uint32_t* in = across(j, -1);
        if (j == sh_ - 1 || prev == j) {
            memcpy(row, in, n * 4);
            continue;
        }
        const uint32_t* above = across(prev, j);
        if (x0 == 0) {
            row[0] = in[0];
            pixel_rows::AverageRows(row + 1, above + 1, in + 1, n - 1);
        } else {
            pixel_rows::AverageRows(row, above, in, n);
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
    *x0 = 0;
    *y0 = 0;
    *x1 = tw_;
    *y1 = th_;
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
