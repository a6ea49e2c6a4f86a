// The refresh scaler of "RefreshLoop": the 1920x1080 main picture scaled into
// the host window's picture, which happens every 30 ms while a full-screen
// window is on top. A plain copy of the same frame is the peer.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "gui.h"
#include "bench/peer_ratio.h"
#include "toolkit/window/refresh_scale.h"

namespace {

constexpr int kMainWidth = 1920;
constexpr int kMainHeight = 1080;

std::vector<uint32_t>& MainPicture() {
    static std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kMainWidth) * kMainHeight);
        std::mt19937 rng(1);
        for (uint32_t& v : p) v = rng();
        return p;
    }();
    return pixels;
}

void BM_ScaleRefresh(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    RefreshBitmap src{kMainWidth, kMainHeight, kMainWidth * 4, reinterpret_cast<uint8_t*>(MainPicture().data())};
    for (auto _ : state) {
        RefreshBitmap dst{};
        if (ScaleRefreshBitmap(&dst, &src, width, height) != 0) state.SkipWithError("scaling failed");
        benchmark::DoNotOptimize(dst.bits);
        free(dst.bits);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(width) * height * 4);
}
// The host client at full size, a smaller client, and the auxiliary output's size.
BENCHMARK(BM_ScaleRefresh)->Args({1920, 1080})->Args({1280, 720})->Args({704, 576})->Unit(benchmark::kMillisecond);

// What "RefreshLoop" does for a frame in which the whole picture was drawn:
// the scaled picture made in bands of 64 rows straight into the host
// window's picture.
void RefreshArea(benchmark::State& state, int width, int height, int x0, int y0, int x1, int y1) {
    RefreshBitmap src{kMainWidth, kMainHeight, kMainWidth * 4, reinterpret_cast<uint8_t*>(MainPicture().data())};
    std::vector<uint32_t> host(static_cast<size_t>(width) * height);
    RefreshScaler scaler;
    if (scaler.Prepare(kMainWidth, kMainHeight, width, height) != 0) state.SkipWithError("scaling failed");
    const size_t w = static_cast<size_t>(x1 - x0);
    for (auto _ : state) {
        for (int y = y0; y < y1; y += 64) {
            const int end = std::min(y + 64, y1);
            scaler.ScaleArea(src, x0, y, x1, end,
                             reinterpret_cast<uint8_t*>(&host[static_cast<size_t>(y) * width + x0]),
                             static_cast<size_t>(width) * 4);
        }
        benchmark::DoNotOptimize(host.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w) * (y1 - y0) * 4);
}

void BM_RefreshFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    RefreshArea(state, width, height, 0, 0, width, height);
}
BENCHMARK(BM_RefreshFrame)->Args({1920, 1080})->Args({1280, 720})->Args({704, 576})->Unit(benchmark::kMillisecond);

// The peer: a plain copy of a picture of the host window's size.
void BM_CopyFrame(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(1));
    std::vector<uint32_t> dst(n);
    for (auto _ : state) {
        memcpy(dst.data(), MainPicture().data(), n * 4);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n) * 4);
}
BENCHMARK(BM_CopyFrame)->Args({1920, 1080})->Args({1280, 720})->Args({704, 576})->Unit(benchmark::kMillisecond);
NVR_PEER(BM_ScaleRefresh, BM_CopyFrame);
NVR_PEER(BM_RefreshFrame, BM_CopyFrame);

// A frame in which one 200x40 button was redrawn, at the same size.
void BM_RefreshButton(benchmark::State& state) { RefreshArea(state, kMainWidth, kMainHeight, 800, 500, 1001, 540); }
BENCHMARK(BM_RefreshButton)->Unit(benchmark::kMicrosecond);

}  // namespace

NVR_PEER_MAIN();
