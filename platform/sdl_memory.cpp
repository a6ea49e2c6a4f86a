// SDL's allocations: the C library's, but for the few blocks the size of a
// full-screen picture (the window surface, which is the host window's
// picture). SDL clears such a block as it makes it, and the first touch of
// each 4 KB page is a fault of its own: some two thousand of them for the
// 1920x1080 picture, most of the time the window takes to come up. Those
// blocks are mapped on their own, 2 MB aligned, and asked to be backed by
// huge pages, so that the clearing takes a handful of faults. They take the
// same resident memory: every byte of the picture is touched anyway.
#include "sdl_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform_internal.h"

namespace platform {
namespace {

constexpr size_t kMappedFrom = 4u << 20;  // a 1024x1024 picture and up
constexpr size_t kHugePage = 2u << 20;
constexpr size_t kPage = 4096;

struct MappedBlock {
    void* start = nullptr;  // what SDL was given
    size_t length = 0;      // mapped from start, whole pages
};

// A handful at most are alive at once (a surface per window); when the
// table is full, a block comes from the C library like any other.
constexpr int kMaxBlocks = 8;
std::mutex g_blocksMutex;
MappedBlock g_blocks[kMaxBlocks];

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

void* MapBlock(size_t size) {
    const size_t length = RoundUp(size, kPage);
    // Room to put the start on a 2 MB boundary; what lies before and past
    // the block goes back at once.
    void* base = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    const uintptr_t b = reinterpret_cast<uintptr_t>(base);
    const uintptr_t s = RoundUp(b, kHugePage);
    if (s > b) munmap(base, s - b);
    if (b + kHugePage > s) munmap(reinterpret_cast<void*>(s + length), b + kHugePage - s);
    void* start = reinterpret_cast<void*>(s);
    // Only whole huge pages: a partly used one past the end would be
    // resident whole.
    if (length >= kHugePage) madvise(start, length / kHugePage * kHugePage, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> lock(g_blocksMutex);
    for (MappedBlock& slot : g_blocks) {
        if (slot.start) continue;
        slot = MappedBlock{start, length};
        return start;
    }
    munmap(start, length);
    return nullptr;
}

// The length of a block mapped here, 0 for the C library's.
size_t MappedLength(const void* p) {
    if (!p) return 0;
    std::lock_guard<std::mutex> lock(g_blocksMutex);
    for (const MappedBlock& slot : g_blocks)
        if (slot.start == p) return slot.length;
    return 0;
}

void Unmap(void* p) {
    size_t length = 0;
    {
        std::lock_guard<std::mutex> lock(g_blocksMutex);
        for (MappedBlock& slot : g_blocks) {
            if (slot.start != p) continue;
            length = slot.length;
            slot = MappedBlock{};
            break;
        }
    }
    munmap(p, length);
}

}  // namespace

namespace sdl_memory {

void* Malloc(size_t size) {
    if (size >= kMappedFrom)
        if (void* p = MapBlock(size)) return p;
    return std::malloc(size);
}

void* Calloc(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    // A fresh mapping reads as zeros.
    if (count * size >= kMappedFrom)
        if (void* p = MapBlock(count * size)) return p;
    return std::calloc(count, size);
}

void* Realloc(void* p, size_t size) {
    const size_t mapped = MappedLength(p);
    if (!mapped) return std::realloc(p, size);
    if (size == 0) size = 1;  // as realloc: a block to free later, never a freed one
    void* moved = Malloc(size);
    if (!moved) return nullptr;  // the old block stays, as with realloc
    std::memcpy(moved, p, size < mapped ? size : mapped);
    Unmap(p);
    return moved;
}

void Free(void* p) {
    if (MappedLength(p))
        Unmap(p);
    else
        std::free(p);
}

bool Mapped(const void* p) { return MappedLength(p) != 0; }

}  // namespace sdl_memory

void UseSdlMemory() {
    // SDL's own functions are the C library's, so blocks it made before
    // this (its hints) are freed the same way after it.
    SDL_SetMemoryFunctions(sdl_memory::Malloc, sdl_memory::Calloc, sdl_memory::Realloc,
                           sdl_memory::Free);
}

}  // namespace platform
