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
