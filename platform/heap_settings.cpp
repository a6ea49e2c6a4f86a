// The C library allocator's settings for a program that runs for days.
#include "host_tools.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define NVR_HEAP_RESERVE 1
#endif

namespace {

// glibc raises its mapping threshold each time a large mapped block is
// freed; from then on blocks of that size (a screen snapshot under a
// pop-up, a full-screen picture) come from the heap and stay with the
// process after they are freed, so the resident size only ever grows.
// A fixed threshold keeps such blocks mapped and gives them back at
// once, and a fixed trim threshold returns a heap top freed behind them.
// From 128 KB: the decoded pictures held only while something is shown
// (a tile's face, a keyboard's background: 200-240 KB) are among them.
constexpr int kMapFrom = 128 * 1024;
constexpr int kTrimAbove = 1024 * 1024;

// Only the program's own settings are worth a reserve: a test binary keeps
// its own thresholds.
bool g_settled = false;

}  // namespace

void HostSettleHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
    // One arena for every thread. The service threads, the host window's
    // and the script's allocate little and seldom at the same moment (each
    // keeps its own cache of small blocks anyway), but an arena each held
    // 30-100 KB resident apiece: some 150 KB of the peak for eight arenas.
    mallopt(M_ARENA_MAX, 1);
    g_settled = true;
#endif
}

void MakePagesReady(void* start, size_t bytes) {
#if !defined(MADV_POPULATE_WRITE)
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    madvise(start, bytes, MADV_POPULATE_WRITE);  // where refused, the touches fault them in
    // Each page written once, even when resident already: on some virtual
    // machines a page the kernel made resident still costs its first touch
    // a trip to the hypervisor, a few microseconds, which is better spent
    // now than in the burst.
    constexpr uintptr_t kPage = 4096;
    const auto from = reinterpret_cast<uintptr_t>(start), end = from + bytes;
    for (uintptr_t p = from; p < end; p += kPage) {
        auto* byte = reinterpret_cast<volatile char*>(p);
        *byte = *byte;
    }
}

void HostReserveHeap(size_t bytes) {
#if defined(NVR_HEAP_RESERVE)
    if (!g_settled || bytes == 0) return;
    // A block that large would be mapped on its own: for this one it comes
    // from the heap's top, and the raised trim threshold keeps it there
    // once it is freed.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimAbove + bytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kMapFrom));  // above the block and its header
    void* block = malloc(bytes);
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
    if (!block) return;
    // Its pages made resident in one call, not faulted in one at a time by
    // whoever allocates there next.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > start) MakePagesReady(reinterpret_cast<void*>(start), end - start);
    free(block);
#else
    (void)bytes;
#endif
}

void HostReleaseHeapReserve() {
#if defined(NVR_HEAP_RESERVE)
    if (g_settled) mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}
