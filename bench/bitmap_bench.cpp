// Bitmap drawing on a 1920x1080 32-bit screen through the screen DC: a
// full-screen bitmap opaque, colour-keyed and with per-pixel alpha, 100
// three-slice buttons, and a 640x360 bitmap scaled to the full screen; a
// full-frame memcpy beside them as the peer, and for the per-pixel alpha
// pixman's OVER of a full-screen a8r8g8b8 picture onto x8r8g8b8 (a ramp of
// alphas, and faces opaque inside with soft rims).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if __has_include(<pixman.h>)
#include <pixman.h>
#define NVR_HAVE_PIXMAN 1
#endif

#include "bench/peer_ratio.h"
#include "bitmap.h"
#include "dc.h"
#include "gal.h"
#include "outputs.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// A software screen surface with the screen DC over it, for the process.
struct Screen {
    Screen() {
        g_CurOutput = g_MainOutput.load();
        g_ScreenRealSize = GalSize{kW, kH};
        g_ScreenSurface = CreateGalSurface(0, kW, kH, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        InitDCSystem();
    }
};

const Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// A w x h bitmap of a colour ramp; every 7th pixel is the key colour.
Bitmap Ramp(int w, int h) {
    Bitmap bmp{};
    InitBitmap(0, uint32_t(w), uint32_t(h), 0, nullptr, &bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = (x * 7 + y * 3) % 7 == 0 ? 0x00FF00FFu : uint32_t((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x40);
            SetPixelInBitmap(&bmp, x, y, v);
        }
    return bmp;
}

void FullScreen(benchmark::State& state, uint8_t type) {
    TheScreen();
    Bitmap bmp = Ramp(kW, kH);
    bmp.bmType = type;
    bmp.bmColorKey = 0x00FF00FF;
    if (type & BMP_TYPE_ALPHA) {
        InitBitmapPixelFormat(0, &bmp);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                SetPixelInBitmap(&bmp, x, y, GalRGBA2Pixel(bmp.bmAlphaPixelFormat, uint8_t(x), uint8_t(y), 200, uint8_t(x + y)));
    }
    for (auto _ : state) {
        FillBoxWithBitmapEx(0, 0, 0, 0, 0, &bmp, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    UnloadBitmap(&bmp);
}

// Faces as buttons and panels have them: 120 x 40 cells, opaque inside, a
// rim whose alpha falls to 0 over four pixels at each cell's edge.
uint8_t FaceAlpha(int x, int y) {
    const int cx = x % 120, cy = y % 40;
    const int edge = std::min(std::min(cx, 119 - cx), std::min(cy, 39 - cy));
    return edge >= 4 ? 255 : uint8_t(edge * 64);
}

void BM_FullScreenFaces(benchmark::State& state) {
    TheScreen();
    Bitmap bmp = Ramp(kW, kH);
    bmp.bmType = BMP_TYPE_ALPHA;
    InitBitmapPixelFormat(0, &bmp);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            SetPixelInBitmap(&bmp, x, y, GalRGBA2Pixel(bmp.bmAlphaPixelFormat, uint8_t(x), uint8_t(y), 200, FaceAlpha(x, y)));
    for (auto _ : state) {
        FillBoxWithBitmapEx(0, 0, 0, 0, 0, &bmp, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    UnloadBitmap(&bmp);
}
BENCHMARK(BM_FullScreenFaces);

void BM_FullScreenOpaque(benchmark::State& state) { FullScreen(state, 0); }
void BM_FullScreenKeyed(benchmark::State& state) { FullScreen(state, BMP_TYPE_COLORKEY); }
void BM_FullScreenPixelAlpha(benchmark::State& state) { FullScreen(state, BMP_TYPE_ALPHA); }

// The peer: one full frame copied with memcpy.
void BM_FullFrameMemcpy(benchmark::State& state) {
    std::vector<uint8_t> src(size_t(kW) * kH * 4, 1), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}

#if defined(NVR_HAVE_PIXMAN)
// The per-pixel alpha peer: the same picture (colours and alphas) composited
// OVER a full screen by pixman.
void BM_PixmanOverFullScreen(benchmark::State& state) {
    std::vector<uint32_t> src(size_t(kW) * kH), dst(size_t(kW) * kH, 0x00404040);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            src[size_t(y) * kW + x] = uint32_t(uint8_t(x + y)) << 24 | uint32_t(uint8_t(x)) << 16 |
                                      uint32_t(uint8_t(y)) << 8 | 200;
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(BM_PixmanOverFullScreen);
NVR_PEER(BM_FullScreenPixelAlpha, BM_PixmanOverFullScreen);

void BM_PixmanOverFullScreenFaces(benchmark::State& state) {
    std::vector<uint32_t> src(size_t(kW) * kH), dst(size_t(kW) * kH, 0x00404040);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Premultiplied, as pixman takes it.
            const uint32_t a = FaceAlpha(x, y);
            src[size_t(y) * kW + x] = a << 24 | (uint32_t(uint8_t(x)) * a / 255) << 16 |
                                      (uint32_t(uint8_t(y)) * a / 255) << 8 | (200u * a / 255);
        }
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(BM_PixmanOverFullScreenFaces);
NVR_PEER(BM_FullScreenFaces, BM_PixmanOverFullScreenFaces);
#endif

// 100 buttons of a 90 x 40 skin, 10 rows of 10, each 180 wide.
void BM_HundredThreeSliceButtons(benchmark::State& state) {
    TheScreen();
    Bitmap skin = Ramp(90, 40);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            FillBoxWithBitampCombineEx(0, (i % 10) * 190, (i / 10) * 50, 180, 40, &skin, TRUE, TRUE, FALSE, 0);
        benchmark::ClobberMemory();
    }
    UnloadBitmap(&skin);
}

void BM_Scale640x360To1920x1080(benchmark::State& state) {
    TheScreen();
    Bitmap bmp = Ramp(640, 360);
    for (auto _ : state) {
        FillBoxWithBitmapEx(0, 0, 0, kW, kH, &bmp, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    UnloadBitmap(&bmp);
}

}  // namespace

BENCHMARK(BM_FullFrameMemcpy);
BENCHMARK(BM_FullScreenOpaque);
BENCHMARK(BM_FullScreenKeyed);
BENCHMARK(BM_FullScreenPixelAlpha);
BENCHMARK(BM_HundredThreeSliceButtons);
BENCHMARK(BM_Scale640x360To1920x1080);
NVR_PEER(BM_FullScreenOpaque, BM_FullFrameMemcpy);
NVR_PEER(BM_FullScreenKeyed, BM_FullFrameMemcpy);
NVR_PEER(BM_FullScreenPixelAlpha, BM_FullFrameMemcpy);
NVR_PEER(BM_HundredThreeSliceButtons, BM_FullFrameMemcpy);
NVR_PEER(BM_Scale640x360To1920x1080, BM_FullFrameMemcpy);

NVR_PEER_MAIN();
