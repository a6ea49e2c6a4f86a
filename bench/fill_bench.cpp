// Box fills through the screen DC of a 1920x1080 32-bit screen (FillBox,
// whole visible region, raster operation set), beside pixman_fill of the
// same boxes into a plain buffer: a button, a list row, a dialog and the
// whole screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/peer_ratio.h"
#include "dc.h"
#include "draw.h"
#include "gal.h"
#include "outputs.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
#define HAVE_PIXMAN 1
#endif

namespace {

constexpr int kW = 1920, kH = 1080;

void Setup() {
    static bool done = [] {
        g_CurOutput = g_MainOutput.load();
        g_ScreenRealSize = GalSize{kW, kH};
        g_ScreenSurface = CreateGalSurface(0, kW, kH, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        InitDCSystem();
        return true;
    }();
    (void)done;
}

void BM_FillBox(benchmark::State& state) {
    Setup();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SetBrushColor(HDC_SCREEN, 0x00336699);
    for (auto _ : state) {
        FillBox(HDC_SCREEN, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(w) * h * 4);
}
BENCHMARK(BM_FillBox)->Args({200, 40})->Args({600, 24})->Args({600, 400})->Args({kW, kH});

#ifdef HAVE_PIXMAN
void BM_PixmanFill(benchmark::State& state) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        pixman_fill(pixels.data(), kW, 32, 0, 0, w, h, 0x00336699);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(w) * h * 4);
}
BENCHMARK(BM_PixmanFill)->Args({200, 40})->Args({600, 24})->Args({600, 400})->Args({kW, kH});
NVR_PEER(BM_FillBox, BM_PixmanFill);
#endif

}  // namespace

NVR_PEER_MAIN();
