// Block-data heaps: an array of tagged fixed-size items, allocated on first
// use, with overflow items from the general heap once the array is full.
//
// Every item index below heap->free is in use: a search starts there, and a
// freed item below it becomes the new start.

#include "heap.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t& TagOf(void* data) {
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(data) - BLOCKDATA_TAG_SIZE);
}

char* ItemAt(BlockDataHeap* heap, size_t index) {
    return static_cast<char*>(heap->heap) + index * heap->bd_size;
}

// Overflow items come from the general heap in slabs: a burst of them (a
// window tree built before its thread takes its notifications) costs one
// allocation a slab instead of one an item. Each item is its slab's address,
// then the tag and the data; a freed item's data links it to the slab's other
// free ones. A slab with room is on the heap's list; one that empties is
// freed unless it is the only one left there, so a heap that steps just past
// its array does not make and free a slab at each step.
constexpr uint32_t kSlabItems = 64;

struct OverflowSlab {
    OverflowSlab* prev;
    OverflowSlab* next;
    char* freed;     // items given back, linked through their data
    uint32_t fresh;  // items never handed out: from the slab's start
    uint32_t inUse;
};

constexpr size_t kSlabHeader = (sizeof(OverflowSlab) + 15) & ~size_t(15);
constexpr size_t kSlabLink = sizeof(OverflowSlab*);

size_t SlabStride(const BlockDataHeap* heap) { return kSlabLink + heap->bd_size; }

void ListSlab(BlockDataHeap* heap, OverflowSlab* slab) {
    auto* head = static_cast<OverflowSlab*>(heap->overflow);
    slab->prev = nullptr;
    slab->next = head;
    if (head)
        head->prev = slab;
    heap->overflow = slab;
}

// On the list: at its head, or after another slab.
bool Listed(const BlockDataHeap* heap, const OverflowSlab* slab) { return slab->prev || heap->overflow == slab; }

void UnlistSlab(BlockDataHeap* heap, OverflowSlab* slab) {
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        heap->overflow = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
    slab->prev = slab->next = nullptr;
}

// The tag word's address of a new overflow item, or null when memory runs out.
char* TakeOverflowItem(BlockDataHeap* heap) {
    auto* slab = static_cast<OverflowSlab*>(heap->overflow);
    if (!slab) {
        // Not cleared: an item is cleared as it is handed out.
        slab = static_cast<OverflowSlab*>(malloc(kSlabHeader + kSlabItems * SlabStride(heap)));
        if (!slab)
            return nullptr;
        *slab = OverflowSlab{};
        ListSlab(heap, slab);
    }
    char* link;
    if (slab->freed) {
        link = slab->freed - kSlabLink;
        slab->freed = *reinterpret_cast<char**>(slab->freed + BLOCKDATA_TAG_SIZE);
    } else {
        link = reinterpret_cast<char*>(slab) + kSlabHeader + slab->fresh++ * SlabStride(heap);
    }
    slab->inUse++;
    if (!slab->freed && slab->fresh == kSlabItems)
        UnlistSlab(heap, slab);
    *reinterpret_cast<OverflowSlab**>(link) = slab;
    return link + kSlabLink;
}

// item: the tag word's address of an overflow item in use.
void GiveOverflowItem(BlockDataHeap* heap, char* item) {
    auto* slab = *reinterpret_cast<OverflowSlab**>(item - kSlabLink);
    *reinterpret_cast<uint32_t*>(item) = BDS_FREE;
    *reinterpret_cast<char**>(item + BLOCKDATA_TAG_SIZE) = slab->freed;
    slab->freed = item;
    slab->inUse--;
    if (!Listed(heap, slab))
        ListSlab(heap, slab);
    if (slab->inUse == 0 && (slab->prev || slab->next)) {
        UnlistSlab(heap, slab);
        free(slab);
    }
}

}  // namespace

void InitBlockDataHeap(BlockDataHeap* heap, size_t item_size, size_t item_count) {
    if (!heap)
        return;
    pthread_mutex_init(&heap->lock, nullptr);
    heap->bd_size = BLOCKDATA_ITEM_SIZE(item_size);
    heap->heap_size = item_count;
    heap->free = 0;
    heap->heap = nullptr;
    heap->overflow = nullptr;
}

namespace {

// One item with the lock held: from the array (allocated on first use), else
// from the general heap; null when memory runs out.
void* AllocLocked(BlockDataHeap* heap) {
    const size_t data_size = heap->bd_size - BLOCKDATA_TAG_SIZE;
    if (!heap->heap && heap->heap_size > 0) {
        heap->heap = calloc(heap->heap_size, heap->bd_size);
        if (!heap->heap)
            return nullptr;
        heap->free = 0;
    }
    if (heap->heap) {
        for (size_t i = heap->free; i < heap->heap_size; i++) {
            char* item = ItemAt(heap, i);
            uint32_t* tag = reinterpret_cast<uint32_t*>(item);
            if (*tag != BDS_FREE)
                continue;
            *tag = BDS_USED;
            heap->free = i + 1;
            void* data = item + BLOCKDATA_TAG_SIZE;
            memset(data, 0, data_size);
            return data;
        }
    }
    char* item = TakeOverflowItem(heap);
    if (!item)
        return nullptr;
    *reinterpret_cast<uint32_t*>(item) = BDS_SPECIAL;
    void* data = item + BLOCKDATA_TAG_SIZE;
    memset(data, 0, data_size);
    return data;
}

void FreeLocked(BlockDataHeap* heap, void* data) {
    char* item = static_cast<char*>(data) - BLOCKDATA_TAG_SIZE;
    char* array = static_cast<char*>(heap->heap);
    if (array && item >= array && item < array + heap->heap_size * heap->bd_size) {
        const size_t offset = size_t(item - array);
        // Only the start of an item in use goes back; anything else is a
        // stray pointer or a second free, and is ignored.
        if (offset % heap->bd_size == 0 && TagOf(data) == BDS_USED) {
            TagOf(data) = BDS_FREE;
            const size_t index = offset / heap->bd_size;
            if (index < heap->free)
                heap->free = index;
        }
    } else if (TagOf(data) == BDS_SPECIAL) {
        GiveOverflowItem(heap, item);
    }
}

}  // namespace

void* BlockDataAlloc(BlockDataHeap* heap) {
    if (!heap)
        return nullptr;
    pthread_mutex_lock(&heap->lock);
    void* data = AllocLocked(heap);
    pthread_mutex_unlock(&heap->lock);
    return data;
}

void BlockDataFree(BlockDataHeap* heap, void* data) {
    if (!heap || !data)
        return;
    pthread_mutex_lock(&heap->lock);
    FreeLocked(heap, data);
    pthread_mutex_unlock(&heap->lock);
}

namespace {

// Takes up to n free array items, first to last from heap->free, with the
// lock held. Free items that lie side by side are cleared by one memset
// (their free tags, zero, included) before being tagged in use.
size_t TakeArrayItems(BlockDataHeap* heap, void** items, size_t n) {
    const size_t size = heap->bd_size, count = heap->heap_size;
    char* const array = static_cast<char*>(heap->heap);
    size_t got = 0, i = heap->free;
    while (got < n && i < count) {
        if (*reinterpret_cast<uint32_t*>(array + i * size) != BDS_FREE) {
            i++;
            continue;
        }
        size_t end = i + 1;
        while (end < count && end - i < n - got && *reinterpret_cast<uint32_t*>(array + end * size) == BDS_FREE)
            end++;
        memset(array + i * size, 0, (end - i) * size);
        for (; i < end; i++) {
            char* item = array + i * size;
            *reinterpret_cast<uint32_t*>(item) = BDS_USED;
            items[got++] = item + BLOCKDATA_TAG_SIZE;
        }
    }
    heap->free = i;  // every item before i is in use
    return got;
}

}  // namespace

size_t BlockDataAllocMany(BlockDataHeap* heap, void** items, size_t n) {
    if (!heap || !items)
        return 0;
    size_t got = 0;
    pthread_mutex_lock(&heap->lock);
    if (!heap->heap && heap->heap_size > 0) {
        heap->heap = calloc(heap->heap_size, heap->bd_size);
        heap->free = 0;
    }
    if (heap->heap)
        got = TakeArrayItems(heap, items, n);
    while (got < n && (items[got] = AllocLocked(heap)) != nullptr)
        got++;
    pthread_mutex_unlock(&heap->lock);
    return got;
}

void BlockDataFreeMany(BlockDataHeap* heap, void* const* items, size_t n) {
    if (!heap || !items)
        return;
    pthread_mutex_lock(&heap->lock);
    // An item's index is its offset times the inverse of the item size's
    // odd part (mod 2^64) once the size's power of two is shifted out: an
    // offset that is no multiple of the size gives a product beyond the
    // last index, so one multiply both tests and divides.
    char* const array = static_cast<char*>(heap->heap);
    const size_t size = heap->bd_size, count = heap->heap_size;
    const int shift = __builtin_ctzll(size);
    const uint64_t odd = size >> shift;
    uint64_t inverse = odd;  // Newton's steps double the bits right each time
    for (int k = 0; k < 5; k++)
        inverse *= 2 - odd * inverse;
    const uint64_t span = uint64_t(count) * size;
    size_t lowest = heap->free;
    for (size_t i = 0; i < n; i++) {
        if (!items[i])
            continue;
        char* item = static_cast<char*>(items[i]) - BLOCKDATA_TAG_SIZE;
        const uint64_t offset = uint64_t(uintptr_t(item) - uintptr_t(array));
        if (array && offset < span) {
            const uint64_t index = (offset >> shift) * inverse;
            // Only the start of an item in use goes back; anything else is
            // a stray pointer or a second free, and is ignored.
            if ((offset & ((uint64_t(1) << shift) - 1)) == 0 && index < count) {
                uint32_t& tag = *reinterpret_cast<uint32_t*>(item);
                if (tag == BDS_USED) {
                    tag = BDS_FREE;
                    if (index < lowest)
                        lowest = index;
                }
            }
        } else if (*reinterpret_cast<uint32_t*>(item) == BDS_SPECIAL) {
            GiveOverflowItem(heap, item);
        }
    }
    heap->free = lowest;
    pthread_mutex_unlock(&heap->lock);
}

void DestroyBlockDataHeap(BlockDataHeap* heap) {
    if (!heap)
        return;
    pthread_mutex_lock(&heap->lock);
    free(heap->heap);
    heap->heap = nullptr;
    heap->free = 0;
    // An empty slab goes; one with items in use stays theirs, untracked, as
    // an overflow item always was.
    while (auto* slab = static_cast<OverflowSlab*>(heap->overflow)) {
        UnlistSlab(heap, slab);
        if (slab->inUse == 0)
            free(slab);
    }
    pthread_mutex_unlock(&heap->lock);
    pthread_mutex_destroy(&heap->lock);
}
