// Spans and lines through a DC's pixel routines, each beside a plain peer:
// the C library's fill (wmemset) and pixman for solid spans, a plain loop
// for XOR spans and for lines drawn pixel by pixel into the same 1920x1080
// 32-bit buffer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "bench/peer_ratio.h"
#include "bench/plain_bresenham.h"
#include "draw.h"
#include "gal.h"
#include "raster_ops.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
#define HAVE_PIXMAN 1
#endif

namespace {

constexpr int kW = 1920, kH = 1080;

// A DC over a plain 32-bit buffer whose whole area is visible.
struct BufferDC {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kW) * kH);
    GalSurface* surface;
    DeviceContext dc{};

    explicit BufferDC(int rop) {
        surface = CreateGalSurfaceFrom(pixels.data(), kW, kH, 32, kW * 4, 0xff0000, 0xff00, 0xff, 0);
        dc.marker = DC_MARKER;
        dc.kind = DC_KIND_MEMORY;
        dc.surface = surface;
        dc.rop = rop;
        dc.step = 1;
        dc.curPixel = 0x00336699;
        InitClipRgn(&dc.ecrgn, &g_DCClipRectHeap);
        Rect all{0, 0, kW, kH};
        SetClipRgn(&dc.ecrgn, &all);
        dc.rcOutput = all;
        ChooseDCRoutines(&dc);
    }
    ~BufferDC() {
        EmptyClipRgn(&dc.ecrgn);
        FreeGalSurface(surface);
    }
};

// Rows of len pixels from x = 7 through the DC's clipped span routine.
void ClippedSpans(benchmark::State& state, int rop) {
    BufferDC b(rop);
    const int len = static_cast<int>(state.range(0));
    for (auto _ : state) {
        b.dc.cachedBand = nullptr;
        for (int y = 0; y < kH; y++) DrawClippedHLine(&b.dc, 7, 7 + len - 1, y);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kH * len);
}

void BM_ClippedSpansSolid(benchmark::State& state) { ClippedSpans(state, ROP_SET); }
BENCHMARK(BM_ClippedSpansSolid)->Arg(16)->Arg(1024);

// The C library's fill of 4-byte values (wchar_t is 32 bits here): memset
// for 32-bit pixels, vectorised as memset is.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit pixels");
void BM_MemsetSpans(benchmark::State& state) {
    std::vector<wchar_t> pixels(static_cast<size_t>(kW) * kH);
    const int len = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < kH; y++) wmemset(pixels.data() + static_cast<size_t>(y) * kW + 7, 0x00336699, len);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kH * len);
}
BENCHMARK(BM_MemsetSpans)->Arg(16)->Arg(1024);

#ifdef HAVE_PIXMAN
// The same rows, one pixman_fill each.
void BM_PixmanFillSpans(benchmark::State& state) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    const int len = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < kH; y++) pixman_fill(pixels.data(), kW, 32, 7, y, len, 1, 0x00336699);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kH * len);
}
BENCHMARK(BM_PixmanFillSpans)->Arg(16)->Arg(1024);
NVR_PEER(BM_ClippedSpansSolid, BM_PixmanFillSpans);
#endif
NVR_PEER(BM_ClippedSpansSolid, BM_MemsetSpans);

void BM_ClippedSpansXor(benchmark::State& state) { ClippedSpans(state, ROP_XOR); }
BENCHMARK(BM_ClippedSpansXor)->Arg(1024);

void BM_PlainXorSpans(benchmark::State& state) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    const int len = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < kH; y++) {
            uint32_t* row = pixels.data() + static_cast<size_t>(y) * kW + 7;
            for (int i = 0; i < len; i++) row[i] ^= 0x00336699;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kH * len);
}
BENCHMARK(BM_PlainXorSpans)->Arg(1024);
NVR_PEER(BM_ClippedSpansXor, BM_PlainXorSpans);

// A fan of lines from the centre to the border, through LineGenerator.
void BM_LineGeneratorFan(benchmark::State& state) {
    BufferDC b(ROP_SET);
    long long pixels = 0;
    for (auto _ : state) {
        for (int x = 0; x < kW; x += 16) {
            LineGenerator(&b.dc, 960, 540, x, 0, nullptr);
            LineGenerator(&b.dc, 960, 540, x, kH - 1, nullptr);
            pixels += 2 * std::max(std::abs(x - 960), 540);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_LineGeneratorFan);

// The same fan, a textbook Bresenham loop storing each pixel.
void BM_PlainLineFan(benchmark::State& state) {
    std::vector<uint32_t> buffer(static_cast<size_t>(kW) * kH);
    long long pixels = 0;
    auto line = [&](int x0, int y0, int x1, int y1) {
        PlainBresenham(x0, y0, x1, y1,
                       [&](int x, int y, bool) { buffer[static_cast<size_t>(y) * kW + x] = 0x00336699; });
    };
    for (auto _ : state) {
        for (int x = 0; x < kW; x += 16) {
            line(960, 540, x, 0);
            line(960, 540, x, kH - 1);
            pixels += 2 * std::max(std::abs(x - 960), 540);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_PlainLineFan);
NVR_PEER(BM_LineGeneratorFan, BM_PlainLineFan);

}  // namespace

NVR_PEER_MAIN();
