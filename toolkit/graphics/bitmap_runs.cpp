// Pictures kept as runs of equal pixels: the packing, the reads of rows and
// single pixels from the runs, and their expansion for the few readers that
// want a picture's pixels whole.
//
// Every packed picture lives in one reserved stretch of address space, so a
// pointer tells by its address alone whether it points at runs or at
// pixels: a copy of a record whose bmBits was set to a row buffer or moved
// into a piece is pixels again without anything to clear. The stretch is
// reserved once and its pages are made resident only as packing writes
// them. Runs are never freed: a record copied from them may be drawn until
// the program ends, and they take a few hundred kB for every picture the
// resources hold.
#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <new>
#include <vector>

#include "bitmap_blit.h"
#include "bitmap_runs.h"
#include "toolkit/graphics/bitmap_runs_internal.h"

namespace {

using namespace pixel_runs;

constexpr size_t kReserve = size_t(256) << 20;  // address space only
constexpr size_t kAlign = 8;

std::mutex g_RunsMutex;
std::atomic<uintptr_t> g_RunsBase{0};
size_t g_RunsUsed = 0;                        // under g_RunsMutex
// The expansions made, each kept with its runs; a vector on the heap, so
// that they stay reachable for the leak checker (the runs' area is not).
auto& g_Expansions = *new std::vector<uint8_t*>;  // under g_RunsMutex

// n pixel words of value v from out.
inline void FillWords(uint32_t* out, uint32_t n, uint32_t v) {
    // wchar_t is a 32-bit word here: wmemset fills a long run many words a
    // step, where a loop goes one by one.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "runs are filled as wide characters");
    if (n >= 16) {
        std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(v), n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) out[i] = v;
}

}  // namespace

bool IsPixelRuns(const uint8_t* bits) {
    const uintptr_t base = g_RunsBase.load(std::memory_order_acquire);
    return base && uintptr_t(bits) - base < kReserve;
}

uint8_t* PackPixelRuns(const Bitmap* bmp) {
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || bmp->bmBytesPerPixel != 4 || bmp->bmBitsPerPixel != 32 ||
        bmp->bmWidth == 0 || bmp->bmHeight == 0 || bmp->bmPitch != bmp->bmWidth * 4)
        return nullptr;
    const uint32_t w = bmp->bmWidth, h = bmp->bmHeight;
    const auto* px = reinterpret_cast<const uint32_t*>(bmp->bmBits);
    // Counted first, so that nothing is written for a picture not worth it
    // (the runs must take at most a quarter of the pixels' memory): a
    // picture of few runs is read twice, the second time from the cache
    // when small; one of many is given up a few rows in.
    const size_t limit = size_t(w) * h;  // bytes
    const size_t fixed = sizeof(RunsHeader) + 4 * (size_t(h) + 1);
    size_t runs = 0;
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++runs) {
            const uint32_t v = row[x];
            while (++x < w && row[x] == v) {
            }
        }
        if (fixed + 8 * runs > limit) return nullptr;
    }
    const size_t body = 4 * (size_t(h) + 1) + 8 * runs;
    const size_t bytes = (sizeof(RunsHeader) + body + kAlign - 1) & ~(kAlign - 1);
    uint8_t* out = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_RunsMutex);
        uintptr_t base = g_RunsBase.load(std::memory_order_relaxed);
        if (!base) {
            void* area = mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                              -1, 0);
            if (area == MAP_FAILED) return nullptr;
            base = uintptr_t(area);
            g_RunsBase.store(base, std::memory_order_release);
        }
        if (bytes > kReserve - g_RunsUsed) return nullptr;
        out = reinterpret_cast<uint8_t*>(base + g_RunsUsed);
        g_RunsUsed += bytes;
    }
    auto* head = new (out) RunsHeader;
    head->expanded.store(nullptr, std::memory_order_relaxed);
    head->width = w;
    head->height = h;
    auto* starts = reinterpret_cast<uint32_t*>(out + sizeof(RunsHeader));
    uint32_t* const pairs = starts + h + 1;
    uint32_t* at = pairs;
    for (uint32_t y = 0; y < h; ++y) {
        starts[y] = uint32_t((at - pairs) / 2);
        const uint32_t* row = px + size_t(y) * w;
        for (uint32_t x = 0; x < w;) {
            const uint32_t v = row[x], from = x;
            while (++x < w && row[x] == v) {
            }
            at[0] = x - from;
            at[1] = v;
            at += 2;
        }
    }
    starts[h] = uint32_t(runs);
    return out;
}

void ReadPixelRunsRow(const uint8_t* runs, uint32_t y, uint32_t x, uint32_t n, uint8_t* out) {
    uint32_t into = 0;
    const uint32_t* p = Seek(runs, y, x, &into);
    auto* o = reinterpret_cast<uint32_t*>(out);
    for (uint32_t left = p[0] - into; n > 0; p += 2, left = p[0]) {
        const uint32_t k = left < n ? left : n;
        FillWords(o, k, p[1]);
        o += k;
        n -= k;
    }
}

uint32_t PixelRunsValueAt(const uint8_t* runs, uint32_t x, uint32_t y) {
    uint32_t into = 0;
    return Seek(runs, y, x, &into)[1];
}

void ReadBitmapRow(const Bitmap* bmp, uint32_t y, uint32_t x, uint32_t n, uint8_t* out) {
    if (IsPixelRuns(bmp->bmBits))
        ReadPixelRunsRow(bmp->bmBits, y, x, n, out);
    else
        std::memcpy(out, bmp->bmBits + size_t(y) * bmp->bmPitch + size_t(x) * bmp->bmBytesPerPixel,
                    size_t(n) * bmp->bmBytesPerPixel);
}

uint8_t* BitmapPixels(const Bitmap* bmp) {
    if (!bmp || !IsPixelRuns(bmp->bmBits)) return bmp ? bmp->bmBits : nullptr;
    auto* head = reinterpret_cast<RunsHeader*>(bmp->bmBits);
    if (uint8_t* done = head->expanded.load(std::memory_order_acquire)) return done;
    const size_t pitch = size_t(head->width) * 4;
    auto* pixels = static_cast<uint8_t*>(std::malloc(pitch * head->height));
    if (!pixels) return nullptr;
    for (uint32_t y = 0; y < head->height; ++y) ReadPixelRunsRow(bmp->bmBits, y, 0, head->width, pixels + pitch * y);
    std::lock_guard<std::mutex> lock(g_RunsMutex);
    if (uint8_t* done = head->expanded.load(std::memory_order_relaxed)) {
        std::free(pixels);  // another reader expanded it first
        return done;
    }
    try {
        g_Expansions.push_back(pixels);
    } catch (const std::bad_alloc&) {
        std::free(pixels);
        return nullptr;
    }
    head->expanded.store(pixels, std::memory_order_release);
    return pixels;
}

size_t PixelRunsBytes(void) {
    std::lock_guard<std::mutex> lock(g_RunsMutex);
    return g_RunsUsed;
}

