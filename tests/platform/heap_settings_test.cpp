#include "host_tools.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// Defined only when a sanitizer's run-time is linked in (the sanitized twin
// of this binary is linked from the same objects).
extern "C" void __asan_init() __attribute__((weak));
extern "C" void __tsan_init() __attribute__((weak));

namespace {

bool SanitizersAllocate() { return &__asan_init != nullptr || &__tsan_init != nullptr; }

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What the child below found: its exit code.
enum Outcome : int { kAsExpected = 0, kHeapMoved = 2, kFaults = 3, kNotGivenBack = 4 };

constexpr size_t kReserve = size_t{8} << 20;

// Allocates three quarters of a reserve in blocks of 2 to 100 KB (larger
// than the allocator keeps in its per-thread caches, so that freed they
// merge back), each written whole; with reserve, the heap's top
// must neither move nor fault, and once the reserve is released a large
// free gives the rest back. Without, the same blocks fault their pages in.
[[noreturn]] void AllocateAfterReserving(bool reserve) {
    HostSettleHeap();
    static void* blocks[4096];
    std::memset(blocks, 0, sizeof blocks);
    if (reserve) HostReserveHeap(kReserve);
    char* const top = static_cast<char*>(sbrk(0));
    const long before = MinorFaults();
    size_t used = 0, size = 2000;
    int n = 0;
    while (used < kReserve / 4 * 3 && n < 4096) {
        blocks[n] = malloc(size);
        if (blocks[n]) std::memset(blocks[n], 1, size);
        n++;
        used += size;
        size = size * 7 % 98000 + 2000;
    }
    const long faults = MinorFaults() - before;
    const bool moved = static_cast<char*>(sbrk(0)) != top;
    while (n > 0) free(blocks[--n]);
    if (!reserve) _exit(faults > 1000 ? kAsExpected : kFaults);  // 6 MB of fresh pages: some 1,500
    if (moved) _exit(kHeapMoved);
    if (faults > 64) _exit(kFaults);
    HostReleaseHeapReserve();
    free(malloc(200 * 1024 - 64));  // comes from the top and goes back to it
    _exit(static_cast<char*>(sbrk(0)) < top - kReserve / 2 ? kAsExpected : kNotGivenBack);
}

TEST(HeapSettings, AReserveIsResidentAndServesTheAllocationsThatFollowUntilReleased) {
    if (SanitizersAllocate()) GTEST_SKIP() << "the sanitizers' allocator keeps no heap top";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "with a reserve" : "without");
        EXPECT_EXIT(AllocateAfterReserving(reserve), testing::ExitedWithCode(kAsExpected), "");
    }
}

// The program's settings alone take a reserve: a test binary's own
// thresholds stay as it set them.
TEST(HeapSettings, NoReserveBeforeTheProgramsSettings) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            char* const top = static_cast<char*>(sbrk(0));
            HostReserveHeap(kReserve);
            _exit(static_cast<char*>(sbrk(0)) < top + kReserve / 2 ? kAsExpected : kHeapMoved);
        },
        testing::ExitedWithCode(kAsExpected), "");
}

}  // namespace
