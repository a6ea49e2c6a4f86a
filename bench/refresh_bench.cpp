// The refresh scaler of "RefreshLoop": the 1920x1080 main picture scaled into
// the host window's picture, which happens every 30 ms while a full-screen
// window is on top. A plain copy of the same frame is the peer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "gui.h"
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

// What "RefreshLoop" does each frame: both passes with kept buffers, straight
// into the host window's picture.
void BM_RefreshFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    RefreshBitmap src{kMainWidth, kMainHeight, kMainWidth * 4, reinterpret_cast<uint8_t*>(MainPicture().data())};
    std::vector<uint32_t> host(static_cast<size_t>(width) * height);
    RefreshScaler scaler;
    for (auto _ : state) {
        if (scaler.ScaleRows(src, width, height) != 0) state.SkipWithError("scaling failed");
        scaler.ScaleColumns(reinterpret_cast<uint8_t*>(host.data()), width * 4);
        benchmark::DoNotOptimize(host.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(width) * height * 4);
}
BENCHMARK(BM_RefreshFrame)->Args({1920, 1080})->Args({1280, 720})->Args({704, 576})->Unit(benchmark::kMillisecond);

void BM_CopyFrame(benchmark::State& state) {
    std::vector<uint32_t> dst(MainPicture().size());
    for (auto _ : state) {
        memcpy(dst.data(), MainPicture().data(), dst.size() * 4);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(dst.size()) * 4);
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
