// Line generation and fixed-point square roots, each beside a plain peer:
// a textbook Bresenham loop that hands every pixel to the sink on its own
// for the walk, the C library's sqrt for fixsqrt.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/peer_ratio.h"
#include "bench/plain_bresenham.h"
#include "fixed_math.h"
#include "line_gen.h"

namespace {

struct Counter {
    long long pixels = 0;
    static void H(void* c, int x1, int x2, int) { static_cast<Counter*>(c)->pixels += x2 - x1 + 1; }
    static void V(void* c, int, int y1, int y2) { static_cast<Counter*>(c)->pixels += y2 - y1 + 1; }
};

// A fan of lines from the centre of a 1920x1080 screen to its border.
void BM_WalkLineFan(benchmark::State& state) {
    const Rect screen = {0, 0, 1920, 1080};
    Counter c;
    LineRunSink sink = {&c, Counter::H, Counter::V};
    for (auto _ : state) {
        for (int x = 0; x < 1920; x += 16) {
            WalkLine(960, 540, x, 0, &screen, 0, &sink);
            WalkLine(960, 540, x, 1079, &screen, 0, &sink);
        }
    }
    benchmark::DoNotOptimize(c.pixels);
    state.SetItemsProcessed(c.pixels);
}
BENCHMARK(BM_WalkLineFan);

// The same fan, one sink call per pixel.
void BM_PlainBresenhamFan(benchmark::State& state) {
    Counter c;
    LineRunSink sink = {&c, Counter::H, Counter::V};
    benchmark::DoNotOptimize(sink);
    auto line = [&](int x0, int y0, int x1, int y1) {
        PlainBresenham(x0, y0, x1, y1, [&](int x, int y, bool xMajor) {
            if (xMajor)
                sink.hrun(sink.context, x, x, y);
            else
                sink.vrun(sink.context, x, y, y);
        });
    };
    for (auto _ : state) {
        for (int x = 0; x < 1920; x += 16) {
            line(960, 540, x, 0);
            line(960, 540, x, 1079);
        }
    }
    benchmark::DoNotOptimize(c.pixels);
    state.SetItemsProcessed(c.pixels);
}
BENCHMARK(BM_PlainBresenhamFan);

// A long line clipped to a small rectangle far from its ends.
void BM_WalkLineFarClip(benchmark::State& state) {
    const Rect clip = {100, 100, 116, 116};
    Counter c;
    LineRunSink sink = {&c, Counter::H, Counter::V};
    for (auto _ : state)
        WalkLine(-1000000, -999000, 1000000, 1001000, &clip, 0, &sink);
    benchmark::DoNotOptimize(c.pixels);
}
BENCHMARK(BM_WalkLineFarClip);

void BM_FixSqrt(benchmark::State& state) {
    fixed sum = 0;
    for (auto _ : state) {
        for (fixed x = 1; x < 0x7f000000; x += 0x10001)
            sum += fixsqrt(x);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FixSqrt);

void BM_LibmSqrt(benchmark::State& state) {
    fixed sum = 0;
    for (auto _ : state) {
        for (fixed x = 1; x < 0x7f000000; x += 0x10001)
            sum += static_cast<fixed>(std::sqrt(x / 65536.0) * 65536.0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LibmSqrt);

}  // namespace

NVR_PEER(BM_WalkLineFan, BM_PlainBresenhamFan);
NVR_PEER(BM_FixSqrt, BM_LibmSqrt);

NVR_PEER_MAIN();
