// Bitmap drawing on a 1920x1080 32-bit screen through the screen DC: a
// full-screen bitmap opaque, colour-keyed and with per-pixel alpha, 100
// three-slice buttons, fifteen tile faces, and a 640x360 bitmap scaled to the full screen; a
// full-frame memcpy beside them as the peer, and for the per-pixel alpha
// pixman's OVER of a full-screen a8r8g8b8 picture onto x8r8g8b8; pictures
// kept as runs beside the same pictures' pixels.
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
#include "bitmap_runs.h"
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

// opaque: every alpha 255; noted: the decoders' look at the pixels done,
// so that the blit may copy them.
void FullScreen(benchmark::State& state, uint8_t type, bool opaque = false, bool noted = false) {
    TheScreen();
    Bitmap bmp = Ramp(kW, kH);
    bmp.bmType = type;
    bmp.bmColorKey = 0x00FF00FF;
    if (type & BMP_TYPE_ALPHA) {
        InitBitmapPixelFormat(0, &bmp);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                SetPixelInBitmap(&bmp, x, y, GalRGBA2Pixel(bmp.bmAlphaPixelFormat, uint8_t(x), uint8_t(y), 200,
                                                             opaque ? 255 : uint8_t(x + y)));
        if (noted) NoteOpaqueAlpha(&bmp);
    }
    for (auto _ : state) {
        FillBoxWithBitmapEx(0, 0, 0, 0, 0, &bmp, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    UnloadBitmap(&bmp);
}

void BM_FullScreenOpaque(benchmark::State& state) { FullScreen(state, 0); }
void BM_FullScreenKeyed(benchmark::State& state) { FullScreen(state, BMP_TYPE_COLORKEY); }
void BM_FullScreenPixelAlpha(benchmark::State& state) { FullScreen(state, BMP_TYPE_ALPHA); }
// A picture with per-pixel alpha that is opaque throughout, blended pixel
// by pixel and copied as found opaque.
void BM_FullScreenOpaquePixelAlphaBlended(benchmark::State& state) { FullScreen(state, BMP_TYPE_ALPHA, true); }
void BM_FullScreenOpaquePixelAlphaCopied(benchmark::State& state) { FullScreen(state, BMP_TYPE_ALPHA, true, true); }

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
#endif

// Faces as a page of fifteen picture tiles draws them: a 284 x 212 face
// opaque but for a clear margin with rounded corners, then a selection
// overlay of the same size, clear but for a 4-pixel frame; both with
// per-pixel alpha, each drawn at the fifteen places of a 5 x 3 grid.
constexpr int kFaceW = 284, kFaceH = 212, kFaces = 15;

uint8_t FaceAlpha(int x, int y, bool overlay) {
    const int edge = std::min(std::min(x, kFaceW - 1 - x), std::min(y, kFaceH - 1 - y));
    if (overlay) return edge < 4 ? 255 : 0;
    const bool corner = (x < 6 || x >= kFaceW - 6) && (y < 6 || y >= kFaceH - 6);
    return edge < 2 || (corner && edge < 4) ? 0 : 255;
}

uint32_t FaceColour(int x, int y) { return uint32_t(uint8_t(x)) << 16 | uint32_t(uint8_t(y)) << 8 | 0x80; }

void FacePlace(int i, int* x, int* y) {
    *x = 20 + (i % 5) * 300;
    *y = 100 + (i / 5) * 300;
}

// Both faces at each of the places, as a page of tiles draws them.
void DrawFaces(const Bitmap (&faces)[2]) {
    for (const Bitmap& face : faces)
        for (int i = 0; i < kFaces; ++i) {
            int x, y;
            FacePlace(i, &x, &y);
            FillBoxWithBitmapEx(0, x, y, 0, 0, &face, 0);
        }
}

void BM_FifteenTileFaces(benchmark::State& state) {
    TheScreen();
    Bitmap faces[2] = {};
    for (int f = 0; f < 2; ++f) {
        InitBitmap(0, kFaceW, kFaceH, 0, nullptr, &faces[f]);
        faces[f].bmType = BMP_TYPE_ALPHA;
        InitBitmapPixelFormat(0, &faces[f]);
        for (int y = 0; y < kFaceH; ++y)
            for (int x = 0; x < kFaceW; ++x) {
                const uint32_t c = FaceColour(x, y);
                SetPixelInBitmap(&faces[f], x, y,
                                 GalRGBA2Pixel(faces[f].bmAlphaPixelFormat, uint8_t(c >> 16), uint8_t(c >> 8),
                                               uint8_t(c), FaceAlpha(x, y, f == 1)));
            }
    }
    for (auto _ : state) {
        DrawFaces(faces);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFaces * kFaceW * kFaceH * 4);
    for (Bitmap& face : faces) UnloadBitmap(&face);
}

#if defined(NVR_HAVE_PIXMAN)
// The peer: the same two faces composited OVER the screen by pixman at the
// same places.
void BM_PixmanFifteenTileFaces(benchmark::State& state) {
    std::vector<uint32_t> src[2], dst(size_t(kW) * kH, 0x00404040);
    pixman_image_t* faces[2];
    for (int f = 0; f < 2; ++f) {
        src[f].resize(size_t(kFaceW) * kFaceH);
        for (int y = 0; y < kFaceH; ++y)
            for (int x = 0; x < kFaceW; ++x) {
                const uint32_t a = FaceAlpha(x, y, f == 1), c = FaceColour(x, y);
                // Premultiplied, as pixman takes it.
                const uint32_t r = (c >> 16 & 0xFF) * a / 255, g = (c >> 8 & 0xFF) * a / 255, b = (c & 0xFF) * a / 255;
                src[f][size_t(y) * kFaceW + x] = a << 24 | r << 16 | g << 8 | b;
            }
        faces[f] = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFaceW, kFaceH, src[f].data(), kFaceW * 4);
    }
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
    for (auto _ : state) {
        for (pixman_image_t* face : faces)
            for (int i = 0; i < kFaces; ++i) {
                int x, y;
                FacePlace(i, &x, &y);
                pixman_image_composite32(PIXMAN_OP_OVER, face, nullptr, d, 0, 0, 0, 0, x, y, kFaceW, kFaceH);
            }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFaces * kFaceW * kFaceH * 4);
    for (pixman_image_t* face : faces) pixman_image_unref(face);
    pixman_image_unref(d);
}
BENCHMARK(BM_PixmanFifteenTileFaces);
NVR_PEER(BM_FifteenTileFaces, BM_PixmanFifteenTileFaces);
#endif

// Pictures as the resource store keeps most of them, drawn from their
// runs, beside the same pictures drawn from their pixels: the fifteen tile
// faces and overlays of flat fills (a face: bands of a few colours in a
// clear margin with rounded corners), and a full-screen background of one
// colour a row band.
uint32_t BandColour(int x, int y) { return uint32_t((y / 24) * 40) << 16 | uint32_t((x / 71) * 50) << 8 | 0x80; }

Bitmap FlatFace(bool overlay) {
    Bitmap face{};
    InitBitmap(0, kFaceW, kFaceH, 0, nullptr, &face);
    face.bmType = BMP_TYPE_ALPHA;
    InitBitmapPixelFormat(0, &face);
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            const uint32_t c = BandColour(x, y);
            SetPixelInBitmap(&face, x, y,
                             GalRGBA2Pixel(face.bmAlphaPixelFormat, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                                           FaceAlpha(x, y, overlay)));
        }
    return face;
}

void FlatFaces(benchmark::State& state, bool runs) {
    TheScreen();
    Bitmap faces[2] = {FlatFace(false), FlatFace(true)}, drawn[2];
    for (int f = 0; f < 2; ++f) {
        drawn[f] = faces[f];
        if (runs) drawn[f].bmBits = PackPixelRuns(&faces[f]);
        if (!drawn[f].bmBits) state.SkipWithError("not packed");
    }
    for (auto _ : state) {
        DrawFaces(drawn);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kFaces * kFaceW * kFaceH * 4);
    for (Bitmap& face : faces) UnloadBitmap(&face);
}
void BM_FifteenFlatFacesFromRuns(benchmark::State& state) { FlatFaces(state, true); }
void BM_FifteenFlatFacesFromPixels(benchmark::State& state) { FlatFaces(state, false); }
BENCHMARK(BM_FifteenFlatFacesFromRuns);
BENCHMARK(BM_FifteenFlatFacesFromPixels);
NVR_PEER(BM_FifteenFlatFacesFromRuns, BM_FifteenFlatFacesFromPixels);

void BandedBackground(benchmark::State& state, bool runs) {
    TheScreen();
    Bitmap bmp{};
    InitBitmap(0, kW, kH, 0, nullptr, &bmp);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) SetPixelInBitmap(&bmp, x, y, BandColour(x, y));
    Bitmap drawn = bmp;
    if (runs) drawn.bmBits = PackPixelRuns(&bmp);
    if (!drawn.bmBits) state.SkipWithError("not packed");
    for (auto _ : state) {
        FillBoxWithBitmapEx(0, 0, 0, 0, 0, &drawn, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    UnloadBitmap(&bmp);
}
void BM_BandedBackgroundFromRuns(benchmark::State& state) { BandedBackground(state, true); }
void BM_BandedBackgroundFromPixels(benchmark::State& state) { BandedBackground(state, false); }
BENCHMARK(BM_BandedBackgroundFromRuns);
BENCHMARK(BM_BandedBackgroundFromPixels);
NVR_PEER(BM_BandedBackgroundFromRuns, BM_BandedBackgroundFromPixels);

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

// 20 fields of a narrow 12 x 36 skin, each 440 wide: the repeated slice is
// 4 pixels, as the edit and combo faces' are.
void BM_TwentyNarrowSkinFields(benchmark::State& state) {
    TheScreen();
    Bitmap skin = Ramp(12, 36);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            FillBoxWithBitampCombineEx(0, (i % 4) * 460, (i / 4) * 40, 440, 36, &skin, TRUE, TRUE, FALSE, 0);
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
BENCHMARK(BM_FullScreenOpaquePixelAlphaBlended);
BENCHMARK(BM_FullScreenOpaquePixelAlphaCopied);
BENCHMARK(BM_FifteenTileFaces);
BENCHMARK(BM_HundredThreeSliceButtons);
BENCHMARK(BM_TwentyNarrowSkinFields);
BENCHMARK(BM_Scale640x360To1920x1080);
NVR_PEER(BM_FullScreenOpaque, BM_FullFrameMemcpy);
NVR_PEER(BM_FullScreenKeyed, BM_FullFrameMemcpy);
NVR_PEER(BM_FullScreenPixelAlpha, BM_FullFrameMemcpy);
NVR_PEER(BM_HundredThreeSliceButtons, BM_FullFrameMemcpy);
NVR_PEER(BM_Scale640x360To1920x1080, BM_FullFrameMemcpy);

NVR_PEER_MAIN();
