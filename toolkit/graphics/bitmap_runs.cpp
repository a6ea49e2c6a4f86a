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
// resources hold. So that reading the resources again (a language or
// resolution switch) does not add to them, a picture is packed once: the
// same pixels packed again share the runs made first.
#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bitmap_blit.h"
#include "bitmap_runs.h"
#include "toolkit/graphics/bitmap_runs_internal.h"

namespace {

using namespace pixel_runs;

constexpr size_t kReserve = bitmap_runs_area::kSize;  // address space only
constexpr size_t kAlign = 8;

std::mutex g_RunsMutex;
std::atomic<uintptr_t>& g_RunsBase = bitmap_runs_area::base;
size_t g_RunsUsed = 0;                        // under g_RunsMutex
// The expansions made, each kept with its runs; a vector on the heap, so
// that they stay reachable for the leak checker (the runs' area is not).
auto& g_Expansions = *new std::vector<uint8_t*>;  // under g_RunsMutex
// Every packed picture by a hash of its row starts and runs.
auto& g_Packed = *new std::unordered_multimap<size_t, uint8_t*>;  // under g_RunsMutex

// The hash of a picture's row starts and runs (bytes of them).
size_t RunsHash(uint32_t w, const uint32_t* body, size_t bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(body), bytes)) ^ w;
}

// A picture packed before with the same size, row starts and runs, or null.
// Under g_RunsMutex.
uint8_t* SamePackedLocked(size_t hash, uint32_t w, uint32_t h, const uint32_t* body, size_t bytes) {
    for (auto [at, end] = g_Packed.equal_range(hash); at != end; ++at) {
        const uint8_t* runs = at->second;
        // Equal counts of runs first: then both blocks are bytes long.
        if (Header(runs)->width == w && Header(runs)->height == h && RowStarts(runs)[h] == body[h] &&
            std::memcmp(RowStarts(runs), body, bytes) == 0)
            return at->second;
    }
    return nullptr;
}

// Remembers a freshly packed picture; one not remembered (no memory) is
// only not shared. Under g_RunsMutex.
void RememberPackedLocked(size_t hash, uint8_t* runs) {
    try {
        g_Packed.emplace(hash, runs);
    } catch (const std::bad_alloc&) {
    }
}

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

// Where the run of v that row[x - 1] starts (or continues) ends: four
// pixels a step while they all match.
inline uint32_t RunEnd(const uint32_t* row, uint32_t x, uint32_t w, uint32_t v) {
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(int(v));
    for (; x + 4 <= w; x += 4) {
        const int same = _mm_movemask_epi8(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), want));
        if (same != 0xFFFF) return x + uint32_t(__builtin_ctz(unsigned(~same)) >> 2);
    }
#endif
    while (x < w && row[x] == v) ++x;
    return x;
}

// A picture's row starts and runs as they are made, while they fit: most
// pictures' do, and are read once; a larger one is counted to its end and
// read again into its place.
constexpr size_t kGatherWords = 16384;
uint32_t g_Gathered[kGatherWords];  // under g_RunsMutex

// Room for bytes more in the reserved stretch, reserving it at the first
// call: null when it is full. Under g_RunsMutex.
uint8_t* TakeRoomLocked(size_t bytes) {
    uintptr_t base = g_RunsBase.load(std::memory_order_relaxed);
    if (!base) {
        void* area =
            mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (area == MAP_FAILED) return nullptr;
        base = uintptr_t(area);
        g_RunsBase.store(base, std::memory_order_release);
    }
    if (bytes > kReserve - g_RunsUsed) return nullptr;
    uint8_t* out = reinterpret_cast<uint8_t*>(base + g_RunsUsed);
    g_RunsUsed += bytes;
    return out;
}

// Row y's runs written from at (when writing), counted into runs.
inline uint32_t* RowRuns(const uint32_t* row, uint32_t w, uint32_t* at, bool write, size_t* runs) {
    size_t n = 0;
    for (uint32_t x = 0; x < w; ++n) {
        const uint32_t v = row[x], from = x;
        x = RunEnd(row, x + 1, w, v);
        if (write) {
            at[0] = x - from;
            at[1] = v;
            at += 2;
        }
    }
    *runs += n;
    return at;
}

}  // namespace

std::atomic<uintptr_t> bitmap_runs_area::base{0};

uint8_t* PackPixelRuns(const Bitmap* bmp) {
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || bmp->bmBytesPerPixel != 4 || bmp->bmBitsPerPixel != 32 ||
        bmp->bmWidth == 0 || bmp->bmHeight == 0 || bmp->bmPitch != bmp->bmWidth * 4)
        return nullptr;
    const uint32_t w = bmp->bmWidth, h = bmp->bmHeight;
    const auto* px = reinterpret_cast<const uint32_t*>(bmp->bmBits);
    // Worth it when the runs take at most a quarter of the pixels' memory:
    // a picture of many runs is given up a few rows in.
    const size_t limit = size_t(w) * h;  // bytes
    const size_t fixed = sizeof(RunsHeader) + 4 * (size_t(h) + 1);
    if (fixed > limit) return nullptr;
    std::lock_guard<std::mutex> lock(g_RunsMutex);
    // Gathered while they fit: row starts first, then the pairs.
    bool gathering = size_t(h) + 1 + 2 * size_t(w) <= kGatherWords;
    uint32_t* const pairs = g_Gathered + h + 1;
    uint32_t* at = pairs;
    size_t runs = 0;
    for (uint32_t y = 0; y < h; ++y) {
        if (gathering) g_Gathered[y] = uint32_t(runs);
        at = RowRuns(px + size_t(y) * w, w, at, gathering, &runs);
        if (fixed + 8 * runs > limit) return nullptr;
        gathering = gathering && size_t(at - g_Gathered) + 2 * size_t(w) <= kGatherWords;
        if (!gathering) at = pairs;
    }
    const size_t body = 4 * (size_t(h) + 1) + 8 * runs;
    const bool gathered = at != pairs;
    size_t hash = 0;
    if (gathered) {
        g_Gathered[h] = uint32_t(runs);
        hash = RunsHash(w, g_Gathered, body);
        if (uint8_t* same = SamePackedLocked(hash, w, h, g_Gathered, body)) return same;
    }
    const size_t room = (sizeof(RunsHeader) + body + kAlign - 1) & ~(kAlign - 1);
    uint8_t* out = TakeRoomLocked(room);
    if (!out) return nullptr;
    auto* head = new (out) RunsHeader;
    head->expanded.store(nullptr, std::memory_order_relaxed);
    head->width = w;
    head->height = h;
    auto* starts = reinterpret_cast<uint32_t*>(out + sizeof(RunsHeader));
    if (gathered) {
        std::memcpy(starts, g_Gathered, body);
        RememberPackedLocked(hash, out);
        return out;
    }
    uint32_t* const into = starts + h + 1;
    uint32_t* to = into;
    size_t again = 0;
    for (uint32_t y = 0; y < h; ++y) {
        starts[y] = uint32_t(to - into) / 2;
        to = RowRuns(px + size_t(y) * w, w, to, true, &again);
    }
    starts[h] = uint32_t(runs);
    hash = RunsHash(w, starts, body);
    if (uint8_t* same = SamePackedLocked(hash, w, h, starts, body)) {
        g_RunsUsed -= room;  // the last room taken, under the same hold
        return same;
    }
    RememberPackedLocked(hash, out);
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
    // Pixels are mostly read along a row (a stretch samples a row, then the
    // next): the walk goes on from the run of the last read when it can.
    thread_local const uint8_t* lastRuns = nullptr;
    thread_local const uint32_t* lastRun = nullptr;
    thread_local uint32_t lastY = 0, lastStart = 0;
    const uint32_t* p;
    uint32_t start;
    if (runs == lastRuns && y == lastY && x >= lastStart) {
        p = lastRun;
        start = lastStart;
    } else {
        p = Pairs(runs) + 2 * size_t(RowStarts(runs)[y]);
        start = 0;
    }
    while (x - start >= p[0]) {
        start += p[0];
        p += 2;
    }
    lastRuns = runs;
    lastRun = p;
    lastY = y;
    lastStart = start;
    return p[1];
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

