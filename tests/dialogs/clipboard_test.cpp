// Named clipboards: names, capacities and the byte readers.
#include "clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The clipboards as start-up leaves them: the semaphore and "text" of 1024 bytes.
class ClipBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count of 1 makes the semaphore work as a lock that is free at the start. It has to
        // exist before the first clipboard call that takes it.
        sem_init(&g_ClipBoardSem, 0, 1);
        ASSERT_EQ(AllocClipBoardSlot("text", 1024), 0);
    }
    void TearDown() override { TerminateClipBoards(); }
    std::string Read(const char* name) {
        // The buffer is twice the 1024 bytes of "text", so a full clipboard is read whole. A
        // missing clipboard and an empty one both come back as an empty string, so tests that must
        // tell them apart call the reader directly.
        char buf[2048];
        const int n = GetClipBoardData(name, buf, sizeof buf);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
};

// Creation answers 0 when made, 1 for a name already there, -1 for a zero size and 2 when no slot
// is left. "text" from the fixture holds one slot, so "a", "b" and "c" fill the table.
TEST_F(ClipBoardTest, CreateAndDestroy) {
    EXPECT_EQ(CreateClipBoard("text", 16), 1);
    EXPECT_EQ(CreateClipBoard("zero", 0), -1);
    EXPECT_EQ(CreateClipBoard("a", 8), 0);
    EXPECT_EQ(CreateClipBoard("", 8), 1);  // an empty name matches the free slot
    EXPECT_EQ(CreateClipBoard("b", 8), 0);
    EXPECT_EQ(CreateClipBoard("c", 8), 0);
    EXPECT_EQ(CreateClipBoard("d", 8), 2);  // four taken
    EXPECT_EQ(DestroyClipBoard("d"), 1);
    EXPECT_EQ(DestroyClipBoard("a"), 0);
    EXPECT_EQ(DestroyClipBoard("a"), 1);
    // Takes the slot that "a" gave up, so the table is full again for the next check.
    EXPECT_EQ(CreateClipBoard("d", 8), 0);
    EXPECT_EQ(DestroyClipBoard(""), 1);  // no free slot left to match
    EXPECT_EQ(DestroyClipBoard("b"), 0);
    EXPECT_EQ(DestroyClipBoard(""), 0);  // matches the free slot, changes nothing
    EXPECT_EQ(GetClipBoardDataLen(""), 0u);
    EXPECT_EQ(CreateClipBoard(nullptr, 8), 1);
}

// Creating, storing and reading cut a name to 15 characters, but destroying compares it whole: the
// 20 letters no longer find the clipboard they made, and only the stored 15 do.
TEST_F(ClipBoardTest, LongNamesMatchOnFifteenCharacters) {
    const char* longName = "abcdefghijklmnopqrst";
    const char* shortName = "abcdefghijklmno";
    ASSERT_EQ(CreateClipBoard(longName, 32), 0);
    EXPECT_EQ(SetClipBoardData(longName, "xy", 2, 0), 0);
    EXPECT_EQ(Read(shortName), "xy");
    EXPECT_EQ(GetClipBoardDataLen(longName), 2u);
    EXPECT_EQ(DestroyClipBoard(longName), 1);
    EXPECT_EQ(DestroyClipBoard(shortName), 0);
}

// A cut store still answers 0, so a caller learns what was kept only from the length or the data.
TEST_F(ClipBoardTest, StoringIsCutAtTheCapacity) {
    ASSERT_EQ(CreateClipBoard("small", 4), 0);
    EXPECT_EQ(SetClipBoardData("small", "abcdef", 6, 0), 0);
    EXPECT_EQ(Read("small"), "abcd");
    EXPECT_EQ(SetClipBoardData("small", "z", 1, CLIPBOARD_APPEND), 0);  // full: nothing copied
    EXPECT_EQ(Read("small"), "abcd");
    EXPECT_EQ(SetClipBoardData("small", "ab", 2, 0), 0);
    // Two of the four bytes are free after "ab", so only "cd" of "cdef" is added.
    EXPECT_EQ(SetClipBoardData("small", "cdef", 4, CLIPBOARD_APPEND), 0);
    EXPECT_EQ(Read("small"), "abcd");
    EXPECT_EQ(SetClipBoardData("small", nullptr, 3, 0), 0);  // only sets the length
    EXPECT_EQ(GetClipBoardDataLen("small"), 3u);
    EXPECT_EQ(SetClipBoardData("small", nullptr, 0, 0), 0);
    EXPECT_EQ(GetClipBoardDataLen("small"), 0u);
    // With null data an append leaves the length alone, while a plain store sets it.
    EXPECT_EQ(SetClipBoardData("small", nullptr, 3, CLIPBOARD_APPEND), 0);
    EXPECT_EQ(GetClipBoardDataLen("small"), 0u);
    EXPECT_EQ(SetClipBoardData("none", "a", 1, 0), 1);
    const std::string big(1500, 'q');
    EXPECT_EQ(SetClipBoardData("text", big.data(), 1500, 0), 0);
    EXPECT_EQ(GetClipBoardDataLen("text"), 1024u);
}

TEST_F(ClipBoardTest, Readers) {
    ASSERT_EQ(SetClipBoardData("text", "hello", 5, 0), 0);
    char buf[8] = {};
    EXPECT_EQ(GetClipBoardData("text", buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "hel");
    EXPECT_EQ(buf[3], '\0');  // no terminator written
    // The buffer and its size are checked before the name, so these two answer -1 and only the
    // third call reaches the look-up, which gives 0.
    EXPECT_EQ(GetClipBoardData("none", nullptr, 3), -1);
    EXPECT_EQ(GetClipBoardData("none", buf, 0), -1);
    EXPECT_EQ(GetClipBoardData("none", buf, 3), 0);
    unsigned char byte = 0;
    EXPECT_EQ(GetClipBoardByte("text", 4, &byte), 0);
    EXPECT_EQ(byte, 'o');
    // Index 5 equals the length and is already out of range; 4 is the last valid index.
    EXPECT_EQ(GetClipBoardByte("text", 5, &byte), 2);
    EXPECT_EQ(GetClipBoardByte("text", -1, &byte), 2);
    EXPECT_EQ(GetClipBoardByte("none", 0, &byte), 1);
    EXPECT_EQ(GetClipBoardByte("text", 0, nullptr), -1);
    EXPECT_EQ(GetClipBoardDataLenNoLock("text"), 5u);
    EXPECT_EQ(GetClipBoardDataNoLock("text", buf, sizeof buf), 5);
}

// Writers on several threads never lose or tear an append.
TEST_F(ClipBoardTest, ConcurrentAppends) {
    // Emptied first, so the final length counts the appends alone.
    ASSERT_EQ(SetClipBoardData("text", nullptr, 0, 0), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Each thread writes its own letter twice, from "aa" to "dd", so a pair shows who
            // wrote it.
            const char pair[2] = {static_cast<char>('a' + t), static_cast<char>('a' + t)};
            for (int i = 0; i < 100; ++i) SetClipBoardData("text", pair, 2, CLIPBOARD_APPEND);
        });
    for (auto& th : threads) th.join();
    const std::string all = Read("text");
    // 4 threads x 100 appends x 2 bytes is 800, below the capacity of 1024, so a shorter result
    // can only mean a lost append.
    ASSERT_EQ(all.size(), 800u);
    // Whole appends keep every pair at an even offset; two that overlapped would leave unequal
    // neighbours.
    for (size_t i = 0; i < all.size(); i += 2) EXPECT_EQ(all[i], all[i + 1]);
}

}  // namespace
