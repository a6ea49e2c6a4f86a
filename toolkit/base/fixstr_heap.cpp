// The fixed-string heap: ten pools of 16 KB in one block, pool j holding
// blocks of 2^(11-j) bytes, each pool with a free bitmap (set bit = free,
// most significant bit first).

#include "heap.h"
#include "toolkit/base/heap_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

constexpr int kPools = 10;
constexpr size_t kPoolBytes = 16384;
constexpr size_t kHeapBytes = kPools * kPoolBytes;
constexpr int kMaxLen = 2048;  // from here on strings come from the general heap

constexpr size_t BlockSize(int pool) { return size_t(2048) >> pool; }
constexpr size_t BitmapBytes(int pool) { return size_t(1) << pool; }

struct FixStrHeap {
    std::mutex lock;
    char* block = nullptr;
    uint8_t* bitmap[kPools] = {};
    uint8_t bits[(1 << kPools) - 1] = {};  // the ten bitmaps, one after another
    // Per pool: free blocks, and the first bitmap byte that may hold one
    // (every byte before it is full), so that a full pool is not searched.
    size_t freeBlocks[kPools] = {};
    size_t firstFree[kPools] = {};
    // Strings handed out from the general heap, so that FreeFixStr frees
    // only what it gave and never a literal or a foreign pointer.
    std::unordered_set<const char*> general;
};

FixStrHeap g_fixstr;
char g_empty_string[1] = {0};

// Under the lock: a buffer of len + 1 bytes from the general heap.
char* GeneralAlloc(int len) {
    char* p = static_cast<char*>(malloc(size_t(len) + 1));
    if (!p)
        return nullptr;
    try {
        g_fixstr.general.insert(p);
    } catch (...) {
        free(p);
        return nullptr;
    }
    return p;
}

}  // namespace

int InitFixStr(void) {
    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    if (g_fixstr.block)
        return 1;
    g_fixstr.block = static_cast<char*>(malloc(kHeapBytes));
    if (!g_fixstr.block)
        return 0;
    uint8_t* bits = g_fixstr.bits;
    for (int j = 0; j < kPools; j++) {
        g_fixstr.bitmap[j] = bits;
        bits += BitmapBytes(j);
    }
    memset(g_fixstr.bits, 0xff, sizeof g_fixstr.bits);
    for (int j = 0; j < kPools; j++) {
        g_fixstr.freeBlocks[j] = BitmapBytes(j) * 8;
        g_fixstr.firstFree[j] = 0;
    }
    return 1;
}

void TerminateFixStr(void) {
    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    free(g_fixstr.block);
    g_fixstr.block = nullptr;
    for (const char* p : g_fixstr.general)
        free(const_cast<char*>(p));
    g_fixstr.general.clear();
}

char* FixStrAlloc(int len) {
    if (len < 0)
        return nullptr;
    if (len == 0)
        return g_empty_string;

    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    if (len >= kMaxLen || !g_fixstr.block)
        return GeneralAlloc(len);

    // Block of 2^b bytes where b is the bit length of len (at least 2), so
    // the block holds len characters and the terminator.
    int b = 32 - __builtin_clz(unsigned(len));
    if (b < 2)
        b = 2;
    const int pool = 11 - b;
    uint8_t* map = g_fixstr.bitmap[pool];
    const size_t bytes = BitmapBytes(pool);
    for (size_t i = g_fixstr.freeBlocks[pool] ? g_fixstr.firstFree[pool] : bytes; i < bytes; i++) {
        if (map[i] == 0)
            continue;
        const int bit = __builtin_clz(unsigned(map[i])) - 24;  // MSB first
        map[i] &= uint8_t(~(0x80u >> bit));
        g_fixstr.freeBlocks[pool]--;
        g_fixstr.firstFree[pool] = i;
        const size_t index = i * 8 + size_t(bit);
        return g_fixstr.block + size_t(pool) * kPoolBytes + index * BlockSize(pool);
    }
    return GeneralAlloc(len);
}

char* FixStrDup(const char* str) {
    if (!str)
        return nullptr;
    const size_t len = strlen(str);
    if (len > size_t(INT32_MAX) - 1)
        return nullptr;
    char* copy = FixStrAlloc(int(len));
    if (copy && len)
        memcpy(copy, str, len + 1);
    return copy;
}

void FreeFixStr(char* str) {
    if (!str || str == g_empty_string)
        return;

    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    char* block = g_fixstr.block;
    if (block && str >= block && str < block + kHeapBytes) {
        const size_t offset = size_t(str - block);
        const int pool = int(offset / kPoolBytes);
        const size_t in_pool = offset % kPoolBytes;
        if (in_pool % BlockSize(pool) != 0) {
            fprintf(stderr, "FreeFixStr: %p is not the start of a fixed string\n",
                    static_cast<void*>(str));
            return;
        }
        const size_t index = in_pool / BlockSize(pool);
        uint8_t& byte = g_fixstr.bitmap[pool][index / 8];
        const uint8_t mask = uint8_t(0x80u >> (index % 8));
        if (byte & mask)
            return;  // already free
        byte |= mask;
        g_fixstr.freeBlocks[pool]++;
        g_fixstr.firstFree[pool] = std::min(g_fixstr.firstFree[pool], index / 8);
        return;
    }
    auto it = g_fixstr.general.find(str);
    if (it == g_fixstr.general.end())
        return;  // not ours (a literal, or a string of a heap since terminated)
    g_fixstr.general.erase(it);
    free(str);
}

int FixStrPoolOf(const char* str) {
    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    const char* block = g_fixstr.block;
    if (!block || !str || str < block || str >= block + kHeapBytes)
        return -1;
    return int(size_t(str - block) / kPoolBytes);
}

int FixStrGeneralCount(void) {
    std::lock_guard<std::mutex> guard(g_fixstr.lock);
    return int(g_fixstr.general.size());
}
