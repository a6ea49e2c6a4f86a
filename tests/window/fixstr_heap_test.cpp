/*
 * Exercises a string allocator that serves short strings from pools of fixed-size blocks and the
 * rest from a general heap. Fixture tests run between InitFixStr and TerminateFixStr, while the
 * lifecycle test runs without that set-up. FixStrPoolOf shows where a string landed, with -1 for
 * the general heap, and FixStrGeneralCount shows how many general-heap strings are still held, so
 * a count of 0 at the end means each of those was released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "heap.h"
#include "toolkit/base/heap_internal.h"

namespace {

class FixStrHeapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(InitFixStr(), 1); }
    void TearDown() override { TerminateFixStr(); }
};

TEST_F(FixStrHeapTest, SizeClassesPickTheSmallestBlockThatHoldsTheTerminator) {
    // A string needs len + 1 bytes: length 3 fills a 4-byte block of pool 9, while length 4 needs
    // 5 bytes and moves to pool 8. Length 2047 is the last that fits pool 0; 2048 goes to the
    // general heap.
    struct Case {
        int len;
        int pool;  // -1: general heap
    } cases[] = {
        {1, 9}, {2, 9}, {3, 9}, {4, 8}, {7, 8}, {8, 7}, {15, 7},
        {16, 6}, {1023, 1}, {1024, 0}, {2047, 0}, {2048, -1}, {100000, -1},
    };
    for (const Case& c : cases) {
        char* s = FixStrAlloc(c.len);
        ASSERT_NE(s, nullptr) << c.len;
        EXPECT_EQ(FixStrPoolOf(s), c.pool) << "length " << c.len;
        memset(s, 'x', size_t(c.len));
        s[c.len] = 0;
        FreeFixStr(s);
    }
    EXPECT_EQ(FixStrGeneralCount(), 0);
}

TEST_F(FixStrHeapTest, FullPoolFallsBackToTheGeneralHeapAndFreesThere) {
    std::vector<char*> held;
    // Pool 0 has eight blocks. 1501 bytes are too many for pool 1, which ends at length 1023, so
    // these requests use up pool 0.
    for (int i = 0; i < 8; i++) {
        held.push_back(FixStrAlloc(1500));
        EXPECT_EQ(FixStrPoolOf(held.back()), 0);
    }
    char* ninth = FixStrAlloc(1500);
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(FixStrPoolOf(ninth), -1);
    EXPECT_EQ(FixStrGeneralCount(), 1);
    FreeFixStr(ninth);
    EXPECT_EQ(FixStrGeneralCount(), 0);

    // A released block is handed out again, first block first.
    char* second = held[1];
    FreeFixStr(second);
    // The freed block is the only free one in pool 0, so length 1200 must get it. It is in use
    // again afterwards, so the loop below releases each entry of held once.
    EXPECT_EQ(FixStrAlloc(1200), second);
    for (char* s : held)
        FreeFixStr(s);
}

TEST_F(FixStrHeapTest, AFullPoolHandsOutItsLowestFreedBlocksFirstAndEachOnce) {
    // Pool 9: 4096 blocks of 4 bytes.
    std::vector<char*> held;
    for (int i = 0; i < 4096; i++)
        held.push_back(FixStrAlloc(3));
    for (char* s : held)
        ASSERT_EQ(FixStrPoolOf(s), 9);
    char* over = FixStrAlloc(3);
    EXPECT_EQ(FixStrPoolOf(over), -1);
    FreeFixStr(over);

    // Freed far apart and out of order; a block freed twice is one block.
    for (int i : {3000, 17, 2048, 17})
        FreeFixStr(held[size_t(i)]);
    for (int i : {17, 2048, 3000})
        EXPECT_EQ(FixStrAlloc(3), held[size_t(i)]) << i;
    // Had the second release of block 17 counted, this fourth request would receive a pool block
    // that is already in use.
    over = FixStrAlloc(3);
    EXPECT_EQ(FixStrPoolOf(over), -1);
    FreeFixStr(over);
    for (char* s : held)
        FreeFixStr(s);
    EXPECT_EQ(FixStrPoolOf(FixStrAlloc(3)), 9);
}

TEST_F(FixStrHeapTest, EmptyStringIsSharedAndNeverFreed) {
    char* a = FixStrAlloc(0);
    char* b = FixStrAlloc(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "");
    FreeFixStr(a);
    EXPECT_EQ(FixStrAlloc(0), a);
    EXPECT_EQ(FixStrAlloc(-1), nullptr);
    EXPECT_EQ(FixStrDup(nullptr), nullptr);
    FreeFixStr(nullptr);
}

TEST_F(FixStrHeapTest, EmptiedStringsAndForeignPointersAreHandledSafely) {
    // A heap string whose first byte was cleared still goes back to its pool.
    char* s = FixStrAlloc(3);
    s[0] = 0;
    FreeFixStr(s);
    // Getting the same block back shows the release took effect; treating a cleared first byte as
    // the shared empty string would have left it in use.
    EXPECT_EQ(FixStrAlloc(3), s);
    FreeFixStr(s);

    // A literal, an interior pointer and a general-heap string freed twice
    // change nothing.
    char literal[] = "";
    FreeFixStr(literal);
    char* t = FixStrAlloc(10);
    FreeFixStr(t + 1);
    char* big = FixStrAlloc(5000);
    big[0] = 0;
    FreeFixStr(big);
    FreeFixStr(big);
    // t is still held here but does not count, because its 11 bytes came from a pool.
    EXPECT_EQ(FixStrGeneralCount(), 0);
    FreeFixStr(t);
}

TEST_F(FixStrHeapTest, DupCopiesIntoTheRightPool) {
    char* d = FixStrDup("sysres/bmp/logo.png");
    EXPECT_STREQ(d, "sysres/bmp/logo.png");
    EXPECT_EQ(FixStrPoolOf(d), 6);  // 19 characters: 32-byte block
    FreeFixStr(d);
    std::string long_text(3000, 'k');
    char* big = FixStrDup(long_text.c_str());
    EXPECT_EQ(long_text, big);
    EXPECT_EQ(FixStrPoolOf(big), -1);
    FreeFixStr(big);
}

// "caption" needs 8 bytes and would fit pool 8, yet without InitFixStr it comes from the general
// heap.
TEST(FixStrHeapLifecycle, WorksFromTheGeneralHeapWhenNotSetUp) {
    char* s = FixStrDup("caption");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(FixStrPoolOf(s), -1);
    FreeFixStr(s);
    EXPECT_EQ(FixStrGeneralCount(), 0);
}

TEST_F(FixStrHeapTest, TwoThreadsKeepTheirStringsApart) {
    auto worker = [](char tag, int* errors) {
        std::vector<char*> mine;
        for (int round = 0; round < 200; round++) {
            // Lengths 1, 8, up to 295 give 43 strings held at once per thread. They are checked
            // only after all are filled, so a block handed to both threads can show the other's
            // tag.
            for (int len = 1; len < 300; len += 7) {
                char* s = FixStrAlloc(len);
                if (!s) {
                    (*errors)++;
                    continue;
                }
                memset(s, tag, size_t(len));
                s[len] = 0;
                mine.push_back(s);
            }
            for (char* s : mine) {
                for (char* p = s; *p; p++)
                    if (*p != tag)
                        (*errors)++;
                FreeFixStr(s);
            }
            mine.clear();
        }
    };
    // Each thread counts into its own int, read only after the joins, so the counters need no
    // lock.
    int errors_a = 0, errors_b = 0;
    std::thread a(worker, 'a', &errors_a);
    std::thread b(worker, 'b', &errors_b);
    a.join();
    b.join();
    EXPECT_EQ(errors_a, 0);
    EXPECT_EQ(errors_b, 0);
    EXPECT_EQ(FixStrGeneralCount(), 0);
}

}  // namespace
