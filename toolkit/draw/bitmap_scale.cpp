// The nearest-neighbour scaler with 16.16 steps that every scaled draw,
// zoom and stretch uses, and mirroring and flipping of bitmap rows.
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "bitmap_runs.h"

namespace {

// One destination row: pixel x from source pixel x * xstep >> 16. The pixel
// size is a constant here, so each copy is a single move, not a call.
template <int kBpp>
void ScaleRow(uint8_t* d, const uint8_t* row, int dw, uint64_t xstep) {
    // The step is rounded down, so the source index stays below the source width. Width 3 drawn 8
    // wide has a step of 24576 and takes source pixels 0, 0, 0, 1, 1, 1, 2, 2.
    uint64_t acc_x = 0;
    for (int x = 0; x < dw; ++x, d += kBpp, acc_x += xstep)
        std::memcpy(d, row + size_t(acc_x >> 16) * kBpp, kBpp);
}

// Destination pixel (x, y) takes source pixel (x * xstep >> 16, y * ystep >>
// 16); each source row is scaled once and repeated rows are put again.
BOOL Scale(void* context, const Bitmap* src, int dw, int dh, CB_GET_LINE_BUFF get_line,
           CB_LINE_SCALED line_scaled, bool bottom_up) {
    // An empty destination is an error, but a source without pixels or with an unsupported pixel
    // size counts as done, with no callback made.
    if (dw <= 0 || dh <= 0) return FALSE;
    if (!src || !src->bmBits || !src->bmWidth || !src->bmHeight) return TRUE;
    const int bpp = src->bmBytesPerPixel;
    if (bpp < 1 || bpp > 4) return TRUE;
    const uint64_t xstep = (uint64_t(src->bmWidth) << 16) / uint64_t(dw);
    const uint64_t ystep = (uint64_t(src->bmHeight) << 16) / uint64_t(dh);
    // A picture kept as runs gives its rows one at a time through a buffer.
    static thread_local std::vector<uint8_t> expanded;
    // The buffer is kept per thread between calls, so a callback must not itself scale another
    // picture kept as runs.
    const bool runs = IsPixelRuns(src->bmBits);
    // Four bytes is the largest pixel size accepted above, so the buffer holds a row in any
    // format.
    if (runs) expanded.resize(size_t(src->bmWidth) * 4);
    auto source_row = [&](uint64_t index) -> const uint8_t* {
        // Bottom-up counts source rows from the last one, matching the destination rows below. The
        // picture is therefore not flipped; only the rounding moves to the other end. Scaling 3
        // rows to 2 takes source rows 0 and 1 top-down, but 1 and 2 bottom-up.
        const uint64_t r = bottom_up ? src->bmHeight - 1 - index : index;
        if (!runs) return src->bmBits + size_t(r) * src->bmPitch;
        ReadPixelRunsRow(src->bmBits, uint32_t(r), 0, src->bmWidth, expanded.data());
        return expanded.data();
    };
    uint64_t acc_y = 0, row_index = 0;
    const uint8_t* row = source_row(0);
    uint8_t* line = nullptr;
    for (int i = 0; i < dh; ++i) {
        const int y = bottom_up ? dh - 1 - i : i;
        if (i > 0) {
            acc_y += ystep;
            // The same source row again: the line already scaled is handed over without asking for
            // a new one. With 2 rows drawn as 4 the step is 32768, so get_line runs for the first
            // and third rows only. The line must keep its contents after line_scaled returns.
            if ((acc_y >> 16) == row_index) {
                line_scaled(context, line, y);
                continue;
            }
            row_index = acc_y >> 16;
            if (row_index >= src->bmHeight) row_index = src->bmHeight - 1;
            row = source_row(row_index);
        }
        line = static_cast<uint8_t*>(get_line(context, y));
        // A null line ends the scaling early, and this also returns TRUE.
        if (!line) return TRUE;
        switch (bpp) {
            case 1: ScaleRow<1>(line, row, dw, xstep); break;
            case 2: ScaleRow<2>(line, row, dw, xstep); break;
            case 3: ScaleRow<3>(line, row, dw, xstep); break;
            default: ScaleRow<4>(line, row, dw, xstep); break;
        }
        line_scaled(context, line, y);
    }
    return TRUE;
}

struct ScaleInto {
    Bitmap* dst;
    uint8_t* last;
};

void* DstLine(void* context, int y) {
    auto* c = static_cast<ScaleInto*>(context);
    // Hands out the destination row itself, so ScaleRow writes in place and needs no extra buffer.
    return c->dst->bmBits + size_t(y) * c->dst->bmPitch;
}

void PutDstLine(void* context, const void* line, int y) {
    auto* c = static_cast<ScaleInto*>(context);
    uint8_t* row = c->dst->bmBits + size_t(y) * c->dst->bmPitch;
    // A freshly scaled line is already in its row. Only a repeated one, still pointing at an
    // earlier row, is copied.
    if (line != row) std::memcpy(row, line, c->dst->bmPitch);
}

}  // namespace

BOOL BitmapDDAScaler(void* context, const Bitmap* src, int dw, int dh, CB_GET_LINE_BUFF get_line,
                     CB_LINE_SCALED line_scaled) {
    return Scale(context, src, dw, dh, get_line, line_scaled, false);
}

BOOL BitmapDDAScaler2(void* context, const Bitmap* src, int dw, int dh, CB_GET_LINE_BUFF get_line,
                      CB_LINE_SCALED line_scaled) {
    // Calls back for destination rows from dh - 1 up to 0, where BitmapDDAScaler starts at 0.
    return Scale(context, src, dw, dh, get_line, line_scaled, true);
}

BOOL ScaleBitmap(Bitmap* dst, const Bitmap* src) {
    if (!dst || !src) return FALSE;
    if (!dst->bmWidth || !dst->bmHeight) return TRUE;
    // Pixels are copied as raw bytes without conversion, so both sizes must agree.
    if (dst->bmBytesPerPixel != src->bmBytesPerPixel || !dst->bmBits) return FALSE;
    // ScaleRow writes the full width unchecked; this keeps it inside the destination row.
    if (uint64_t(dst->bmWidth) * dst->bmBytesPerPixel > dst->bmPitch) return FALSE;
    ScaleInto c{dst, nullptr};
    return Scale(&c, src, int(dst->bmWidth), int(dst->bmHeight), DstLine, PutDstLine, false);
}

void MirrorBitmapRows(Bitmap* bmp, uint8_t* row_buffer) {
    // Pictures kept as runs have no rows at fixed addresses to rewrite. The buffer must hold
    // bmWidth pixels.
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || !row_buffer) return;
    const int bpp = bmp->bmBytesPerPixel;
    for (uint32_t y = 0; y < bmp->bmHeight; ++y) {
        uint8_t* row = bmp->bmBits + size_t(y) * bmp->bmPitch;
        for (uint32_t x = 0; x < bmp->bmWidth; ++x)
            std::memcpy(row_buffer + size_t(bmp->bmWidth - 1 - x) * bpp, row + size_t(x) * bpp, size_t(bpp));
        std::memcpy(row, row_buffer, size_t(bmp->bmWidth) * bpp);
    }
}

void FlipBitmapRows(Bitmap* bmp, uint8_t* row_buffer) {
    // Here the buffer must hold bmPitch bytes, as whole rows are exchanged, padding included.
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || !row_buffer || bmp->bmHeight < 2) return;
    // Half the height, rounded down: of 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (uint32_t i = 0; i < bmp->bmHeight / 2; ++i) {
        uint8_t* a = bmp->bmBits + size_t(i) * bmp->bmPitch;
        uint8_t* b = bmp->bmBits + size_t(bmp->bmHeight - 1 - i) * bmp->bmPitch;
        std::memcpy(row_buffer, a, bmp->bmPitch);
        std::memcpy(a, b, bmp->bmPitch);
        std::memcpy(b, row_buffer, bmp->bmPitch);
    }
}
