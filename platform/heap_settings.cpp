// The C library allocator's settings for a program that runs for days.
#include "host_tools.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HostSettleHeap() {
#if defined(__GLIBC__)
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
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
    // One arena for every thread. The service threads, the host window's
    // and the script's allocate little and seldom at the same moment (each
    // keeps its own cache of small blocks anyway), but an arena each held
    // 30-100 KB resident apiece: some 150 KB of the peak for eight arenas.
    mallopt(M_ARENA_MAX, 1);
#endif
}
