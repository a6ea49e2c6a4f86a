// The toolkit's two small allocators.
//
// Fixed strings: short strings (etc keys and values, captions) from one
// block split into power-of-two size classes; strings that do not fit come
// from the general heap. Release them with FreeFixStr only.
//
// Block-data heaps: pools of fixed-size items (clip rectangles, notification
// nodes, menu and accelerator records) with a tag word per item; once the
// pool is full, items come from the general heap. Both are safe to use from
// every thread.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

// ---- fixed-string heap --------------------------------------------------

// Sets up the global fixed-string heap: 1, or 0 when its block cannot be
// allocated. Calling it again while the heap exists changes nothing.
int InitFixStr(void);
// Frees the block and every string still held from the general heap; no
// string of the heap may be used afterwards.
void TerminateFixStr(void);

// A buffer of at least len + 1 bytes; null for a negative length or an
// exhausted general heap. Length 0 gives one shared, read-only empty string.
char* FixStrAlloc(int len);
// A copy of str from the fixed-string heap; null for null.
char* FixStrDup(const char* str);
// Releases a string that FixStrAlloc or FixStrDup returned; null and the
// shared empty string are left alone.
void FreeFixStr(char* str);

// ---- block-data heaps -----------------------------------------------------

// Each item is preceded by a tag word, padded so that the item's data keeps
// pointer alignment.
enum : uint32_t {
    BDS_FREE = 0,      // array item available
    BDS_SPECIAL = 1,   // overflow item from the general heap
    BDS_USED = 2,      // array item in use
};

struct BlockDataHeap {
    pthread_mutex_t lock;
    size_t bd_size;    // bytes per item: tag header plus the caller's item size
    size_t heap_size;  // number of items in the array
    size_t free;       // index from which the next search starts
    void* heap;        // the item array, allocated cleared on first use
    void* overflow;    // overflow slabs with room (block_data_heap.cpp)
};

// For static heaps that need no InitBlockDataHeap call (the array is still
// allocated on first use).
#define BLOCKDATA_TAG_SIZE 8
#define BLOCKDATA_ITEM_SIZE(size) \
    (BLOCKDATA_TAG_SIZE + (((size_t)(size) + 7) & ~(size_t)7))
#define BLOCKDATAHEAP_INITIALIZER(item_size, item_count) \
    { PTHREAD_MUTEX_INITIALIZER, BLOCKDATA_ITEM_SIZE(item_size), (item_count), 0, nullptr, nullptr }

void InitBlockDataHeap(BlockDataHeap* heap, size_t item_size, size_t item_count);
// A cleared item, or null when the general heap is
// exhausted.
void* BlockDataAlloc(BlockDataHeap* heap);
// Returns an item that BlockDataAlloc of the same heap gave; null is ignored.
void BlockDataFree(BlockDataHeap* heap, void* data);
// Up to n cleared items into items[] under one taking of the lock, for
// callers that need many; the count given (fewer only when memory runs out).
size_t BlockDataAllocMany(BlockDataHeap* heap, void** items, size_t n);
// BlockDataFree of n items under one taking of the lock.
void BlockDataFreeMany(BlockDataHeap* heap, void* const* items, size_t n);
// Frees the item array, the empty overflow slab and the mutex. Array items
// must not be used or freed afterwards; overflow items still held are not
// tracked.
void DestroyBlockDataHeap(BlockDataHeap* heap);
