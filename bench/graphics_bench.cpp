// Full-screen 1920x1080 blits through the engine, each beside memcpy of the
// same bytes and, where the build found it, pixman's nearest operation.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/peer_ratio.h"
#include "gal.h"
#include "outputs.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
#define NVR_HAVE_PIXMAN 1
#endif

namespace {

constexpr int kW = 1920, kH = 1080;
// The cast widens before multiplying, and keeps later products with the iteration count in 64
// bits.
constexpr int64_t kPixels = int64_t(kW) * kH;

// Bits per pixel and the channel masks as CreateGalSurface takes them. A zero alpha mask means the
// format has no alpha channel.
struct Fmt {
    int bpp;
    uint32_t r, g, b, a;
};
const Fmt kXrgb{32, 0xFF0000, 0xFF00, 0xFF, 0};
const Fmt kArgb{32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
const Fmt k565{16, 0xF800, 0x7E0, 0x1F, 0};

// The caller owns the surface and releases it with FreeGalSurface.
GalSurface* Make(const Fmt& f) { return CreateGalSurface(0, kW, kH, f.bpp, f.r, f.g, f.b, f.a); }

// A picture with stretches of key colour and of alpha 0, 255 and between,
// as icons and bitmaps on the menus have.
void FillCard(GalSurface* s, bool alpha) {
    // The fixed seed gives the same picture on every run, so timings of data-dependent blits can
    // be compared.
    std::mt19937 rng(7);
    for (int y = 0; y < kH; ++y) {
        // The pitch counts bytes, so the row address is worked out before the cast to 32-bit
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(s->pixels + y * s->pitch);
        int x = 0;
        while (x < kW) {
            // Runs are 8 to 127 pixels long, and the last one in a row is cut off at the right
            // edge. Each run has one kind, drawn with equal odds from three.
            int n = 8 + static_cast<int>(rng() % 120);
            uint32_t kind = rng() % 3;
            for (int i = 0; i < n && x < kW; ++i, ++x) {
                uint32_t c = rng() & 0xFFFFFF;
                // Without alpha, kind 0 writes the key value 0 and the other kinds set the lowest
                // bit, so a random colour of 0 becomes 1 and never matches the key. With alpha,
                // kind 0 is transparent, kind 1 opaque, and kind 2 draws a fresh alpha from 1 to
                // 254 for each pixel.
                if (!alpha) row[x] = kind == 0 ? 0 : (c | 1);
                else row[x] = (kind == 0 ? 0u : kind == 1 ? 255u : 1 + rng() % 254) << 24 | c;
            }
        }
    }
}

// One iteration counts as 2.0736 megapixels, and the counter flag multiplies that by the
// iterations and divides by the time.
void SetRate(benchmark::State& state, int bytesPerPixel) {
    state.counters["Mpix"] = benchmark::Counter(static_cast<double>(kPixels) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(state.iterations() * kPixels * bytesPerPixel);
}

enum class Kind { Copy, To565, Keyed, SurfAlpha, PixAlpha, RleKeyed };

// Sets up one source and one destination for the given kind, then times nothing but the blit. The
// kind acts through the pixel formats and through the key or alpha set on the source.
void EngineBlit(benchmark::State& state, Kind kind) {
    bool alphaCard = kind == Kind::PixAlpha;
    GalSurface* src = Make(kind == Kind::PixAlpha ? kArgb : kXrgb);
    GalSurface* dst = Make(kind == Kind::To565 ? k565 : kXrgb);
    FillCard(src, alphaCard);
    // Writing the whole destination first also means its memory has been touched before timing
    // starts.
    memset(dst->pixels, 0x40, dst->pitch * kH);
    switch (kind) {
        // Key 0 is the value FillCard gives its kind 0 runs, so about a third of the runs are
        // skipped.
        case Kind::Keyed: SetGalSurfaceColorKey(src, GAL_SRCCOLORKEY, 0); break;
        case Kind::RleKeyed: SetGalSurfaceColorKey(src, GAL_SRCCOLORKEY | GAL_RLEACCEL, 0); break;
        // The pixman peer uses the same 100 out of 255 in its solid mask.
        case Kind::SurfAlpha: SetGalSurfaceAlpha(src, GAL_SRCALPHA, 100); break;
        default: break;
    }
    for (auto _ : state) {
        // The rectangle is made anew for each blit, so every pass starts from the same values
        // whatever the call does with it.
        GalRect d{0, 0, 0, 0};
        BlitGalSurface(src, nullptr, dst, &d);
        benchmark::DoNotOptimize(dst->pixels);
        benchmark::ClobberMemory();
    }
    // Four bytes per pixel are counted for every kind, the 16-bit destination included, so the
    // byte rates share one base with memcpy.
    SetRate(state, 4);
    FreeGalSurface(src);
    FreeGalSurface(dst);
}

void BM_Copy32To32(benchmark::State& s) { EngineBlit(s, Kind::Copy); }
void BM_Convert32To565(benchmark::State& s) { EngineBlit(s, Kind::To565); }
void BM_Keyed32To32(benchmark::State& s) { EngineBlit(s, Kind::Keyed); }
void BM_SurfaceAlpha32To32(benchmark::State& s) { EngineBlit(s, Kind::SurfAlpha); }
void BM_PixelAlpha32To32(benchmark::State& s) { EngineBlit(s, Kind::PixAlpha); }
void BM_RleKeyed32To32(benchmark::State& s) { EngineBlit(s, Kind::RleKeyed); }

void BM_Memcpy32(benchmark::State& state) {
    // Both vectors are filled when they are made, which keeps first-touch page faults out of the
    // timed copy.
    std::vector<uint32_t> a(kPixels, 1), b(kPixels);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), kPixels * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, 4);
}

#ifdef NVR_HAVE_PIXMAN
// pixman's composite of the same picture: SRC for copies and conversions,
// OVER with a solid mask for surface alpha, OVER for per-pixel alpha.
void PixmanComposite(benchmark::State& state, pixman_op_t op, pixman_format_code_t dstFormat,
                     bool solidMask) {
    // The source has an alpha channel for every operation. SRC ignores the destination and OVER
    // blends with it.
    GalSurface* src = Make(kArgb);
    FillCard(src, true);
    std::vector<uint32_t> dst(kPixels, 0x40404040);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                 reinterpret_cast<uint32_t*>(src->pixels),
                                                 static_cast<int>(src->pitch));
    // pixman wants the stride in bytes and as a multiple of 4. For 565 that is 1920 * 2 = 3840,
    // which the rounding leaves as it is.
    int dstride = dstFormat == PIXMAN_r5g6b5 ? ((kW * 2 + 3) & ~3) : kW * 4;
    pixman_image_t* d = pixman_image_create_bits(dstFormat, kW, kH, dst.data(), dstride);
    pixman_image_t* mask = nullptr;
    if (solidMask) {
        // pixman colours have 16 bits per channel. Multiplying by 257 repeats the byte, so 100
        // (0x64) becomes 25700 (0x6464), the same fraction of full scale.
        pixman_color_t c{0, 0, 0, 100 * 257};
        mask = pixman_image_create_solid_fill(&c);
    }
    for (auto _ : state) {
        pixman_image_composite32(op, s, mask, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, 4);
    // The images only borrow their pixel buffers, so they are released before the source surface
    // is freed and the vector goes out of scope.
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
    FreeGalSurface(src);
}

void BM_PixmanSrc32To32(benchmark::State& s) {
    PixmanComposite(s, PIXMAN_OP_SRC, PIXMAN_x8r8g8b8, false);
}
void BM_PixmanSrc32To565(benchmark::State& s) {
    PixmanComposite(s, PIXMAN_OP_SRC, PIXMAN_r5g6b5, false);
}
void BM_PixmanOverSolidMask32(benchmark::State& s) {
    PixmanComposite(s, PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, true);
}
void BM_PixmanOver32(benchmark::State& s) {
    PixmanComposite(s, PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, false);
}
#endif

// Showing a full 1920x1080 update on the host window: the driver copies the
// frame buffer to the window, whose thread presents it.
void BM_HostWindowFullUpdate(benchmark::State& state) {
    if (InitGalEngine() != 0) {
        state.SkipWithError("the graphics engine did not start");
        return;
    }
    GalSurface* screen = g_ScreenSurface;
    GalRect all{0, 0, screen->aux_w, screen->aux_h};
    // The fill happens once, before the loop, so only the update is timed.
    FillGalSurfaceRect(0, screen, &all, 0x336699, g_AuxOutput);
    for (auto _ : state) UpdateGalSurfaceRect(screen, 0, 0, 0, 0);
    SetRate(state, 4);
    QuitGalVideo();
}

}  // namespace

// Wall time is used because part of the work is done on the window's thread, which the CPU time of
// the calling thread would miss. Five repetitions are run and only their aggregates are reported.
BENCHMARK(BM_HostWindowFullUpdate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_Memcpy32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy32To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert32To565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keyed32To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RleKeyed32To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceAlpha32To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelAlpha32To32)->Unit(benchmark::kMillisecond);
#ifdef NVR_HAVE_PIXMAN
BENCHMARK(BM_PixmanSrc32To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanSrc32To565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanOverSolidMask32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanOver32)->Unit(benchmark::kMillisecond);
#endif

NVR_PEER(BM_HostWindowFullUpdate, BM_Memcpy32);
NVR_PEER(BM_Copy32To32, BM_Memcpy32);
NVR_PEER(BM_Copy32To32, BM_PixmanSrc32To32);
NVR_PEER(BM_Convert32To565, BM_Memcpy32);
NVR_PEER(BM_Convert32To565, BM_PixmanSrc32To565);
// The keyed blits are set against memcpy alone, as none of the pixman runs above uses a colour
// key.
NVR_PEER(BM_Keyed32To32, BM_Memcpy32);
NVR_PEER(BM_RleKeyed32To32, BM_Memcpy32);
NVR_PEER(BM_SurfaceAlpha32To32, BM_Memcpy32);
NVR_PEER(BM_SurfaceAlpha32To32, BM_PixmanOverSolidMask32);
NVR_PEER(BM_PixelAlpha32To32, BM_Memcpy32);
NVR_PEER(BM_PixelAlpha32To32, BM_PixmanOver32);

NVR_PEER_MAIN();
