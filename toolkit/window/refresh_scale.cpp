// The refresh scaler: the 1920x1080 main picture shrunk (or stretched) to
// the host window's picture, each pixel averaged with its neighbour before
// it, first along the rows and then up the columns. It runs every 30 ms, so
// both passes work on whole 32-bit pixels through precomputed index tables.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui.h"

namespace {

// Per-byte floor((a + b) / 2) of two pixels, without carries between bytes.
inline uint32_t Average(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1); }

// For each of n target steps: the source index (from 0) that a running
// position growing by srcLen / n picks, never below the first.
std::vector<int> SourceSteps(int srcLen, int n) {
    std::vector<int> steps(static_cast<size_t>(n));
    const double ratio = static_cast<double>(srcLen) / n;
    double s = 0;
    for (int i = 0; i < n; i++) {
        s += ratio;
        int k = static_cast<int>(s);
        if (k < 1) k = 1;
        if (k > srcLen) k = srcLen;
        steps[static_cast<size_t>(i)] = k - 1;
    }
    return steps;
}

const uint32_t* Row(const uint8_t* bits, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(y) * static_cast<size_t>(pitch));
}

}  // namespace

int ScaleRefreshBitmap(RefreshBitmap* dst, const RefreshBitmap* src, int width, int height) {
    if (!dst || !src || !src->bits || width <= 0 || height <= 0 || src->width <= 0 ||
        src->height <= 0 || src->pitch < src->width * 4)
        return -1;
    const int sw = src->width, sh = src->height;
    const int pitch = ((width * 4) + 3) & ~3;
    // The horizontal pass: every source row at the target width.
    auto* across = static_cast<uint32_t*>(malloc(static_cast<size_t>(width) * static_cast<size_t>(sh) * 4));
    auto* bits = static_cast<uint8_t*>(malloc(static_cast<size_t>(pitch) * static_cast<size_t>(height)));
    if (!across || !bits) {
        free(across);
        free(bits);
        return -1;
    }
    std::vector<int> cols, rows;
    try {
        cols = SourceSteps(sw, width);
        rows = SourceSteps(sh, height);
    } catch (...) {
        free(across);
        free(bits);
        return -1;
    }

    for (int y = 0; y < sh; y++) {
        const uint32_t* in = Row(src->bits, src->pitch, y);
        uint32_t* out = across + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t remembered = in[0];
        for (int x = 0; x < width; x++) {
            uint32_t p = in[cols[static_cast<size_t>(x)]];
            out[x] = Average(remembered, p);
            remembered = p;
        }
    }

    // The vertical pass, from the bottom row up: rows are counted from the
    // bottom, and each column remembers the pixel above the row it last used.
    std::vector<uint32_t> remembered;
    try {
        remembered.assign(across + static_cast<size_t>(sh - 1) * static_cast<size_t>(width),
                          across + static_cast<size_t>(sh) * static_cast<size_t>(width));
    } catch (...) {
        free(across);
        free(bits);
        return -1;
    }
    for (int k = 0; k < height; k++) {
        const int fromBottom = rows[static_cast<size_t>(k)];
        const uint32_t* in = across + static_cast<size_t>(sh - 1 - fromBottom) * static_cast<size_t>(width);
        auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(height - 1 - k) * static_cast<size_t>(pitch));
        if (fromBottom == sh - 1) {
            memcpy(out, in, static_cast<size_t>(width) * 4);
            continue;
        }
        const uint32_t* above = in - width;
        out[0] = in[0];
        for (int x = 1; x < width; x++) {
            out[x] = Average(remembered[static_cast<size_t>(x)], in[x]);
            remembered[static_cast<size_t>(x)] = above[x];
        }
    }
    free(across);
    dst->width = width;
    dst->height = height;
    dst->pitch = pitch;
    dst->bits = bits;
    return 0;
}
