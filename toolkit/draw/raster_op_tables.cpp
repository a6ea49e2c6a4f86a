// The pixel routines of a DC by raster operation and bytes per pixel, and
// the tables they are chosen from.
//
// 1, 2 and 4 bytes per pixel are one unsigned value of that width; 3 bytes
// per pixel the low 16 bits followed by bits 16 to 23.
#include <cstring>
#include <type_traits>

#include "effect_window.h"
#include "outputs.h"
#include "raster_ops.h"
#include "toolkit/draw/pixel_ops_internal.h"
#include "toolkit/graphics/pixel_rows.h"

namespace {

// DCDrawBuffer, inlined into the routine that every run starts with.
inline uint8_t* DrawBuffer(const DeviceContext* dc, size_t* pitch) {
    const GalSurface* s = dc->surface;
    if (!s) {
        *pitch = 0;
        return nullptr;
    }
    const bool main = g_CurOutput == g_MainOutput;
    if (main && s->effect_pixels && dc->kind != DC_KIND_MEMORY &&
        IsDCInEffectWindow(reinterpret_cast<HDC>(const_cast<DeviceContext*>(dc)))) {
        *pitch = s->pitch;
        return s->effect_pixels;
    }
    // Otherwise the output's own buffer (DCBuffer); a surface over caller
    // memory has one buffer, drawn on every output.
    uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    *pitch = main ? s->pitch : s->aux_pitch;
    if (!buffer && s->pixels) {
        *pitch = s->pitch;
        return s->pixels;
    }
    return buffer;
}

using pixel_ops::CombineAt;
using pixel_ops::LoadPixel;
using pixel_ops::StorePixel;

template <int B>
void MoveToPixel(DeviceContext* dc, int x, int y) {
    size_t pitch = 0;
    uint8_t* buffer = DrawBuffer(dc, &pitch);
    dc->curAddr = buffer + static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pitch) + static_cast<ptrdiff_t>(x) * B;
}

template <int B>
void StepRight(DeviceContext* dc, int n) {
    dc->curAddr += static_cast<ptrdiff_t>(n) * B;
}

template <int B, int Op>
void SetPixel(DeviceContext* dc) {
    CombineAt<B, Op>(dc->curAddr, dc->curPixel);
}

// n pixels side by side combined with pixel, 32 bytes at a time (the
// stepped loop combined one pixel a load and a store); B 1, 2 or 4.
template <int B, int Op>
inline void CombineRow(uint8_t* p, int n, uint32_t pixel) {
    using Lane = std::conditional_t<B == 1, uint8_t, std::conditional_t<B == 2, uint16_t, uint32_t>>;
    typedef Lane Wide __attribute__((vector_size(32)));
    constexpr int kLanes = 32 / B;
    Wide s;
    for (int i = 0; i < kLanes; i++) s[i] = static_cast<Lane>(pixel);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Wide d;
        memcpy(&d, p + static_cast<ptrdiff_t>(i) * B, sizeof d);
        if constexpr (Op == ROP_AND)
            d &= s;
        else if constexpr (Op == ROP_OR)
            d |= s;
        else
            d ^= s;
        memcpy(p + static_cast<ptrdiff_t>(i) * B, &d, sizeof d);
    }
    for (; i < n; i++) CombineAt<B, Op>(p + static_cast<ptrdiff_t>(i) * B, pixel);
}

// bytes bytes of the pixel's low byte: a run of 1-byte pixels, or of black.
inline void FillPixelBytes(uint8_t* p, size_t bytes, uint32_t pixel) {
    memset(p, static_cast<int>(pixel & 0xff), bytes);
}

template <int B, int Op>
void HorizontalRun(DeviceContext* dc, int n) {
    uint8_t* p = dc->curAddr;
    const uint32_t pixel = dc->curPixel;
    const int step = dc->step > 0 ? dc->step : 1;
    if (Op == ROP_SET && step == 1 && n > 0) {
        // Solid runs: block fills, 16 bytes a store.
        if (B == 1 || pixel == 0)
            FillPixelBytes(p, static_cast<size_t>(n) * B, pixel);
        else if (B == 4)
            pixel_rows::Fill32(p, static_cast<size_t>(n), pixel);
        else if (B == 2)
            pixel_rows::Fill16(p, static_cast<size_t>(n), static_cast<uint16_t>(pixel));
        else
            for (int i = 0; i < n; i++, p += B) StorePixel<B>(p, pixel);
        return;
    }
    if constexpr (Op != ROP_SET && B != 3) {
        if (step == 1) {
            CombineRow<B, Op>(p, n, pixel);
            return;
        }
    }
    for (int k = n; k > 0; k -= step, p += static_cast<ptrdiff_t>(step) * B) CombineAt<B, Op>(p, pixel);
}

template <int B, int Op>
void PutRun(DeviceContext* dc, const uint8_t* src, int n) {
    uint8_t* p = dc->curAddr;
    const bool keyed = dc->attrs[DC_ATTR_BK_MODE] == BM_TRANSPARENT;
    const int step = dc->step > 0 ? dc->step : 1;
    if (Op == ROP_SET && step == 1 && !keyed) {
        // The source may be a row of the same buffer.
        if (n > 0) memmove(p, src, static_cast<size_t>(n) * B);
        return;
    }
    const uint32_t mask = B == 4 ? 0xffffffffu : (1u << (8 * B)) - 1;
    const uint32_t key = dc->colorKey & mask;
    const ptrdiff_t advance = static_cast<ptrdiff_t>(step) * B;
    for (int k = n; k > 0; k -= step, p += advance, src += advance) {
        uint32_t s = LoadPixel<B>(src);
        if (keyed && s == key) continue;
        CombineAt<B, Op>(p, s);
    }
}

template <int Op>
constexpr DCSetPixelFunc kSetPixel[4] = {SetPixel<1, Op>, SetPixel<2, Op>, SetPixel<3, Op>, SetPixel<4, Op>};
template <int Op>
constexpr DCHLineFunc kHRun[4] = {HorizontalRun<1, Op>, HorizontalRun<2, Op>, HorizontalRun<3, Op>,
                                  HorizontalRun<4, Op>};
template <int Op>
constexpr DCPutHLineFunc kPutRun[4] = {PutRun<1, Op>, PutRun<2, Op>, PutRun<3, Op>, PutRun<4, Op>};

}  // namespace

#define PER_OP(table) \
    table<0>[0], table<0>[1], table<0>[2], table<0>[3], table<1>[0], table<1>[1], table<1>[2], table<1>[3], \
        table<2>[0], table<2>[1], table<2>[2], table<2>[3], table<3>[0], table<3>[1], table<3>[2], table<3>[3]

const RasterOpTables g_RasterOpTables = {
    {PER_OP(kSetPixel)},
    {PER_OP(kHRun)},
    {PER_OP(kPutRun)},
    {MoveToPixel<1>, MoveToPixel<2>, MoveToPixel<3>, MoveToPixel<4>},
    {StepRight<1>, StepRight<2>, StepRight<3>, StepRight<4>},
};

#undef PER_OP

uint8_t* DCDrawBuffer(const DeviceContext* dc, size_t* pitch) { return DrawBuffer(dc, pitch); }

void BeginDCPixelWrite(DeviceContext*) {
    pthread_mutex_lock(&g_ScreenBlitMutex[g_CurOutput == g_MainOutput ? 0 : 1]);
}

void EndDCPixelWrite(DeviceContext*) {
    pthread_mutex_unlock(&g_ScreenBlitMutex[g_CurOutput == g_MainOutput ? 0 : 1]);
}

void ChooseDCRoutines(DeviceContext* dc) {
    int bpp = dc->surface && dc->surface->format ? dc->surface->format->BytesPerPixel : 0;
    if (bpp < 1 || bpp > 4 || dc->rop < ROP_SET || dc->rop > ROP_XOR) {
        // Formats below a byte per pixel have no routines; drawing through
        // them draws nothing.
        dc->setPixel = nullptr;
        dc->drawHLine = nullptr;
        dc->putHLine = nullptr;
        dc->moveTo = nullptr;
        dc->stepX = nullptr;
        return;
    }
    int i = dc->rop * 4 + bpp - 1;
    dc->setPixel = g_RasterOpTables.setPixel[i];
    dc->drawHLine = g_RasterOpTables.drawHLine[i];
    dc->putHLine = g_RasterOpTables.putHLine[i];
    dc->moveTo = g_RasterOpTables.moveTo[bpp - 1];
    dc->stepX = g_RasterOpTables.stepX[bpp - 1];
}
