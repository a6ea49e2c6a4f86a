// The memory functions SDL is given: picture-sized blocks mapped on their
// own on a 2 MB boundary, the rest the C library's, and realloc, calloc and
// free right across the two kinds.
#include "sdl_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace platform::sdl_memory;

constexpr size_t kPicture = 1920u * 1080u * 4u + 64u;  // a surface and SDL's alignment room

void Fill(void* p, size_t n, uint8_t seed) {
    auto* b = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < n; i += 4093) b[i] = uint8_t(seed + i);
    b[n - 1] = uint8_t(seed + n - 1);
}

bool Holds(const void* p, size_t n, uint8_t seed) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; i += 4093)
        if (b[i] != uint8_t(seed + i)) return false;
    return true;
}

TEST(SdlMemory, PictureSizedBlocksAreMappedOnAHugePageBoundaryAndTheRestAreTheLibrarys) {
    const struct {
        size_t size;
        bool mapped;
    } cases[] = {{1, false}, {4096, false}, {(4u << 20) - 1, false}, {4u << 20, true}, {kPicture, true}};
    for (const auto& c : cases) {
        void* p = Malloc(c.size);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(Mapped(p), c.mapped) << c.size;
        if (c.mapped) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2u << 20), 0u) << c.size;
        }
        Fill(p, c.size, 7);
        EXPECT_TRUE(Holds(p, c.size, 7)) << c.size;
        Free(p);
    }
    Free(nullptr);
    // A block SDL made before it was given these functions goes back to the
    // C library.
    Free(std::malloc(100));
}

TEST(SdlMemory, CallocClearsAndRefusesAnOverflowingCount) {
    for (size_t size : {size_t(64), kPicture}) {
        auto* p = static_cast<uint8_t*>(Calloc(size / 8, 8));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Mapped(p), size == kPicture);
        EXPECT_EQ(p[0] | p[size / 2] | p[size / 8 * 8 - 1], 0);
        Free(p);
    }
    EXPECT_EQ(Calloc(SIZE_MAX / 2, 4), nullptr);
}

TEST(SdlMemory, ReallocKeepsTheContentAcrossBothKinds) {
    // Mapped to mapped, mapped to the library's, and the library's grown
    // past the mapping size (it stays the library's).
    const size_t sizes[] = {kPicture * 2, 5000, kPicture, 1};
    void* p = Malloc(kPicture);
    ASSERT_TRUE(Mapped(p));
    Fill(p, kPicture, 3);
    size_t had = kPicture;
    for (size_t size : sizes) {
        const bool wasMapped = Mapped(p);
        void* q = Realloc(p, size);
        ASSERT_NE(q, nullptr) << size;
        EXPECT_EQ(Mapped(q), size >= (4u << 20) && wasMapped) << size;
        const size_t kept = had < size ? had : size;
        EXPECT_TRUE(Holds(q, kept, 3)) << had << " -> " << size;
        Fill(q, size, 3);
        p = q;
        had = size;
    }
    Free(p);
}

}  // namespace
