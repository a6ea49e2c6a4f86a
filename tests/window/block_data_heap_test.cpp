#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "heap.h"

namespace {

struct Node {
    int value;
    Node* next;
    Node* prev;
};

class BlockDataHeapTest : public ::testing::Test {
protected:
    void SetUp() override { InitBlockDataHeap(&heap, sizeof(Node), 2); }
    void TearDown() override { DestroyBlockDataHeap(&heap); }

    bool InArray(void* p) const {
        char* array = static_cast<char*>(heap.heap);
        char* c = static_cast<char*>(p);
        return array && c >= array && c < array + heap.heap_size * heap.bd_size;
    }

    BlockDataHeap heap;
};

TEST_F(BlockDataHeapTest, ArrayIsMadeOnFirstUseAndOverflowsToTheGeneralHeap) {
    EXPECT_EQ(heap.heap, nullptr);
    void* a = BlockDataAlloc(&heap);
    void* b = BlockDataAlloc(&heap);
    void* c = BlockDataAlloc(&heap);
    void* d = BlockDataAlloc(&heap);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(InArray(a));
    EXPECT_TRUE(InArray(b));
    EXPECT_FALSE(InArray(c));
    EXPECT_FALSE(InArray(d));
    EXPECT_NE(c, d);

    // The first array item, once freed, is the next one handed out; the
    // overflow items go back to the general heap (ASan reports a leak if not).
    BlockDataFree(&heap, a);
    BlockDataFree(&heap, c);
    EXPECT_EQ(BlockDataAlloc(&heap), a);
    void* e = BlockDataAlloc(&heap);
    EXPECT_FALSE(InArray(e));
    for (void* p : {a, b, d, e})
        BlockDataFree(&heap, p);
}

TEST_F(BlockDataHeapTest, ItemsAreClearedAlignedAndStrayFreesIgnored) {
    auto* n = static_cast<Node*>(BlockDataAlloc(&heap));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(n) % alignof(Node*), 0u);
    n->value = 42;
    n->next = n;
    BlockDataFree(&heap, n);
    BlockDataFree(&heap, n);  // second free: ignored
    BlockDataFree(&heap, nullptr);
    BlockDataFree(&heap, reinterpret_cast<char*>(n) + 4);  // not an item start
    auto* again = static_cast<Node*>(BlockDataAlloc(&heap));
    EXPECT_EQ(again, n);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(again->next, nullptr);
    // The double free must not have made the item available twice.
    auto* other = static_cast<Node*>(BlockDataAlloc(&heap));
    EXPECT_NE(other, again);
    BlockDataFree(&heap, again);
    BlockDataFree(&heap, other);
}

// A burst far past the array (more than one slab of overflow items): every
// item distinct and cleared, given back in any order and handed out again;
// nothing is left behind once all are given back (ASan reports a leak).
TEST_F(BlockDataHeapTest, ABurstOfOverflowItemsIsGivenBackInAnyOrder) {
    std::vector<Node*> held;
    for (int i = 0; i < 300; i++) {
        auto* n = static_cast<Node*>(BlockDataAlloc(&heap));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->value, 0);
        EXPECT_EQ(n->next, nullptr);
        n->value = i + 1;
        n->next = n;
        held.push_back(n);
    }
    EXPECT_EQ(std::set<Node*>(held.begin(), held.end()).size(), held.size());
    for (size_t i = 1; i < held.size(); i += 2) {
        BlockDataFree(&heap, held[i]);
        BlockDataFree(&heap, held[i]);  // a second free: ignored
    }
    std::set<Node*> kept;
    for (size_t i = 0; i < held.size(); i += 2) kept.insert(held[i]);
    std::set<Node*> again;
    for (int i = 0; i < 150; i++) {
        auto* n = static_cast<Node*>(BlockDataAlloc(&heap));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->value, 0);
        EXPECT_EQ(n->next, nullptr);
        EXPECT_EQ(kept.count(n), 0u);
        EXPECT_TRUE(again.insert(n).second);
    }
    for (size_t i = 0; i < held.size(); i += 2) EXPECT_EQ(held[i]->value, static_cast<int>(i) + 1);
    for (Node* n : kept) BlockDataFree(&heap, n);
    std::vector<void*> rest(again.begin(), again.end());
    BlockDataFreeMany(&heap, rest.data(), rest.size());
}

// Many at once behave as many one at a time: array first, then overflow,
// every item cleared, and each given back exactly once.
TEST_F(BlockDataHeapTest, ManyAtOnceFillTheArrayThenOverflow) {
    void* items[5] = {};
    ASSERT_EQ(BlockDataAllocMany(&heap, items, 5), 5u);
    EXPECT_TRUE(InArray(items[0]));
    EXPECT_TRUE(InArray(items[1]));
    for (void* p : items) {
        EXPECT_EQ(static_cast<Node*>(p)->value, 0);
        EXPECT_EQ(static_cast<Node*>(p)->next, nullptr);
        static_cast<Node*>(p)->value = 7;
    }
    EXPECT_FALSE(InArray(items[4]));
    EXPECT_EQ(std::set<void*>(items, items + 5).size(), 5u);
    void* again[3] = {items[0], nullptr, items[0]};  // null and a second free are ignored
    BlockDataFreeMany(&heap, items, 5);
    BlockDataFreeMany(&heap, again, 3);
    void* one = BlockDataAlloc(&heap);
    EXPECT_EQ(one, items[0]);
    EXPECT_EQ(static_cast<Node*>(one)->value, 0);
    void* second = BlockDataAlloc(&heap);
    EXPECT_EQ(second, items[1]);
    void* third = BlockDataAlloc(&heap);  // the array is full again: overflow
    EXPECT_FALSE(InArray(third));
    void* all[3] = {one, second, third};
    BlockDataFreeMany(&heap, all, 3);
}

// Giving back many at once finds each item from its address whatever the
// item size (a power of two or not): a pointer into an item's middle or tag
// frees nothing, and the lowest item freed is the next one handed out.
TEST(BlockDataHeapMany, StrayPointersAreIgnoredForEveryItemSize) {
    for (size_t item_size : {size_t(8), size_t(24), size_t(32), size_t(40), size_t(56)}) {
        SCOPED_TRACE(item_size);
        BlockDataHeap heap;
        InitBlockDataHeap(&heap, item_size, 6);
        void* items[6] = {};
        ASSERT_EQ(BlockDataAllocMany(&heap, items, 6), 6u);
        // Data that reads as an in-use tag wherever a stray pointer looks.
        for (void* p : items)
            for (size_t k = 0; k < item_size; k += 4)
                *reinterpret_cast<uint32_t*>(static_cast<char*>(p) + k) = BDS_USED;
        char* third = static_cast<char*>(items[2]);
        void* stray[] = {third + 4, third - 4, third + item_size, third - 1};
        BlockDataFreeMany(&heap, stray, 4);
        for (void* p : items)
            for (size_t k = 0; k < item_size; k += 4)
                EXPECT_EQ(*reinterpret_cast<uint32_t*>(static_cast<char*>(p) + k), uint32_t(BDS_USED));
        EXPECT_EQ(BlockDataAllocMany(&heap, stray, 1), 1u);
        EXPECT_EQ(*reinterpret_cast<uint32_t*>(third - BLOCKDATA_TAG_SIZE), uint32_t(BDS_USED));
        char* array = static_cast<char*>(heap.heap);
        EXPECT_FALSE(stray[0] >= static_cast<void*>(array) &&
                     stray[0] < static_cast<void*>(array + heap.heap_size * heap.bd_size));
        void* back[] = {items[4], items[1]};
        BlockDataFreeMany(&heap, back, 2);
        void* again[2] = {};
        ASSERT_EQ(BlockDataAllocMany(&heap, again, 2), 2u);
        EXPECT_EQ(again[0], items[1]);
        EXPECT_EQ(again[1], items[4]);
        BlockDataFreeMany(&heap, items, 6);
        BlockDataFreeMany(&heap, stray, 1);
        DestroyBlockDataHeap(&heap);
    }
}

TEST(BlockDataHeapStatic, InitializerNeedsNoSetUpAndZeroCountOnlyOverflows) {
    static BlockDataHeap fixed = BLOCKDATAHEAP_INITIALIZER(sizeof(Node), 8);
    std::set<void*> seen;
    std::vector<void*> held;
    for (int i = 0; i < 10; i++) {
        held.push_back(BlockDataAlloc(&fixed));
        EXPECT_TRUE(seen.insert(held.back()).second);
    }
    for (void* p : held)
        BlockDataFree(&fixed, p);
    DestroyBlockDataHeap(&fixed);

    BlockDataHeap none;
    InitBlockDataHeap(&none, sizeof(Node), 0);
    void* p = BlockDataAlloc(&none);
    ASSERT_NE(p, nullptr);
    BlockDataFree(&none, p);
    DestroyBlockDataHeap(&none);
}

TEST_F(BlockDataHeapTest, TwoThreadsShareOneHeap) {
    DestroyBlockDataHeap(&heap);
    InitBlockDataHeap(&heap, sizeof(Node), 64);
    auto worker = [this](int id, int* errors) {
        std::vector<Node*> mine;
        for (int round = 0; round < 500; round++) {
            for (int i = 0; i < 50; i++) {
                auto* n = static_cast<Node*>(BlockDataAlloc(&heap));
                if (!n || n->value != 0) {
                    (*errors)++;
                    continue;
                }
                n->value = id * 1000 + i;
                mine.push_back(n);
            }
            for (size_t i = 0; i < mine.size(); i++) {
                if (mine[i]->value != id * 1000 + int(i))
                    (*errors)++;
                BlockDataFree(&heap, mine[i]);
            }
            mine.clear();
        }
    };
    int errors_a = 0, errors_b = 0;
    std::thread a(worker, 1, &errors_a);
    std::thread b(worker, 2, &errors_b);
    a.join();
    b.join();
    EXPECT_EQ(errors_a, 0);
    EXPECT_EQ(errors_b, 0);
}

}  // namespace
