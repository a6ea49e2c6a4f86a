// Shapes: building a circle region band by band beside uniting its spans
// one at a time (the peer), filled circles and polygons on a 1920x1080
// memory DC, and an overlapping full-screen copy within one DC beside a
// frame memmove.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/peer_ratio.h"
#include "clip_region.h"
#include "dc.h"
#include "dc_copy.h"
#include "gal.h"
#include "memdc.h"
#include "outputs.h"
#include "shapes.h"

namespace {

// Times region building, shape fills and a scrolling copy. The fill and copy benchmarks draw on
// one shared canvas, so each starts from the pixels left by the one before. The region benchmarks
// touch no canvas: they take clip rectangles from g_DCClipRectHeap and empty the region at the
// end.
constexpr int kW = 1920, kH = 1080;

// The static initialiser runs on the first call only; callers fetch the DC before their loop,
// keeping set-up untimed.
HDC Canvas() {
    static HDC dc = [] {
        g_CurOutput = g_MainOutput.load();
        HDC mem = CreateMemDC(kW, kH, 32, 0, 0xff0000, 0xff00, 0xff, 0);
        SetBrushColor(mem, 0x336699);
        return mem;
    }();
    return dc;
}

void BM_CircleRegion(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    ClipRgn rgn;
    InitClipRgn(&rgn, &g_DCClipRectHeap);
    for (auto _ : state) {
        InitCircleRegion(&rgn, 0, 0, r);
        benchmark::DoNotOptimize(rgn.head);
    }
    EmptyClipRgn(&rgn);
}
BENCHMARK(BM_CircleRegion)->Arg(64)->Arg(512)->Arg(2048);

// The peer: one union per span, as a naive builder does.
void UniteSpan(void* context, int x1, int x2, int y) {
    auto* rgn = static_cast<ClipRgn*>(context);
    // The ends may come in either order and are inclusive, while the rectangle's right and bottom
    // are exclusive: x1 = 5, x2 = -5, y = 3 gives {-5, 3, 6, 4}.
    Rect rc{x1 < x2 ? x1 : x2, y, (x1 < x2 ? x2 : x1) + 1, y + 1};
    AddClipRect(rgn, &rc);
}

void BM_CircleRegionUnionPerSpan(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    ClipRgn rgn;
    InitClipRgn(&rgn, &g_DCClipRectHeap);
    for (auto _ : state) {
        // Unions accumulate, so each pass must start empty or it would add to a finished circle.
        EmptyClipRgn(&rgn);
        CircleGenerator(&rgn, 0, 0, r, UniteSpan);
        benchmark::DoNotOptimize(rgn.head);
    }
    EmptyClipRgn(&rgn);
}
BENCHMARK(BM_CircleRegionUnionPerSpan)->Arg(64)->Arg(512)->Arg(2048);

void BM_FillCircle(benchmark::State& state) {
    HDC dc = Canvas();
    for (auto _ : state) FillCircle(dc, kW / 2, kH / 2, 500);
}
BENCHMARK(BM_FillCircle);

void BM_FillPolygonStar(benchmark::State& state) {
    HDC dc = Canvas();
    // The edges cross, so a scanline can meet four of them: y = 900 at about x = 702, 854, 1066
    // and 1218.
    Point star[] = {{960, 40}, {1260, 1040}, {360, 390}, {1560, 390}, {660, 1040}};
    for (auto _ : state) FillPolygon(dc, star, 5);
}
BENCHMARK(BM_FillPolygonStar);

void BM_FillPolygonMonotone(benchmark::State& state) {
    HDC dc = Canvas();
    Point tri[] = {{100, 40}, {1800, 600}, {300, 1040}};
    for (auto _ : state) FillPolygon(dc, tri, 3);
}
BENCHMARK(BM_FillPolygonMonotone);

void BM_BitBltOverlapDown(benchmark::State& state) {
    HDC dc = Canvas();
    // Rows 0 to 1069 land on rows 10 to 1079; copying top down would overwrite row 10 before it
    // was read.
    for (auto _ : state) mg_BitBlt(dc, 0, 0, kW, kH - 10, dc, 0, 10, 0);
}
BENCHMARK(BM_BitBltOverlapDown);

void BM_MemmoveFrame(benchmark::State& state) {
    std::vector<uint8_t> frame(size_t(kW) * kH * 4);
    for (auto _ : state) {
        // Matches the blit: 1070 rows of 7680 bytes, moved down by 76800 bytes.
        memmove(frame.data() + size_t(kW) * 4 * 10, frame.data(), size_t(kW) * 4 * (kH - 10));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemmoveFrame);

}  // namespace
NVR_PEER(BM_CircleRegion, BM_CircleRegionUnionPerSpan);
NVR_PEER(BM_BitBltOverlapDown, BM_MemmoveFrame);

NVR_PEER_MAIN();
