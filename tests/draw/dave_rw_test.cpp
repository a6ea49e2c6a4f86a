/*
 * Exercises the DaveRW stream record through its function pointers, first over a block of memory
 * and then over a stdio FILE. A record keeps its position from call to call, so many expectations
 * depend on the calls before them. The two backings differ at the edges: a memory seek out of
 * range is clamped to the block, while a stdio seek before the start returns -1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "dave_rw.h"

namespace {

TEST(DaveRW, MemoryReadsWholeItemsAndClampsSeeks) {
    unsigned char block[10];
    for (int i = 0; i < 10; i++)
        block[i] = (unsigned char)i;
    DaveRW* rw = DAVE_RWFromMem(block, sizeof block);
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->type, DAVE_RW_TYPE_MEM);

    unsigned char out[12] = {};
    EXPECT_EQ(rw->read(rw, out, 3, 4), 3);  // only three items of 3 fit
    // Seeking 0 from the current position reports it: three items of 3 bytes leave 9, with the
    // tenth byte unread.
    EXPECT_EQ(rw->seek(rw, 0, DAVE_RW_SEEK_CUR), 9);
    EXPECT_EQ(out[8], 8);
    EXPECT_FALSE(rw->eof(rw));
    EXPECT_EQ(DAVE_RWgetc(rw), 9);
    EXPECT_TRUE(rw->eof(rw));
    EXPECT_EQ(DAVE_RWgetc(rw), -1);
    EXPECT_EQ(rw->read(rw, out, 1, 1), 0);

    EXPECT_EQ(rw->seek(rw, 100, DAVE_RW_SEEK_SET), 10);
    EXPECT_EQ(rw->seek(rw, -100, DAVE_RW_SEEK_CUR), 0);
    EXPECT_EQ(rw->seek(rw, -4, DAVE_RW_SEEK_END), 6);
    // LONG_MAX plus the end offset 10 does not fit in a long, so the clamp has to hold without
    // relying on that sum.
    EXPECT_EQ(rw->seek(rw, LONG_MAX, DAVE_RW_SEEK_END), 10);
    EXPECT_EQ(rw->seek(rw, LONG_MIN, DAVE_RW_SEEK_END), 0);
    EXPECT_EQ(rw->seek(rw, 3, 7), -1);  // unknown whence does not move
    EXPECT_EQ(rw->seek(rw, 0, DAVE_RW_SEEK_CUR), 0);
    EXPECT_EQ(rw->read(rw, out, -1, 5), 0);
    EXPECT_EQ(rw->close(rw), 0);
}

TEST(DaveRW, MemoryWritesStopAtTheEnd) {
    unsigned char block[5] = {};
    DaveRW area;
    ASSERT_EQ(DAVE_InitMemRW(&area, block, sizeof block), &area);
    EXPECT_EQ(area.write(&area, "abcdefgh", 2, 4), 2);
    EXPECT_EQ(memcmp(block, "abcd", 4), 0);
    // Two items of 2 used 4 of the 5 bytes; the one byte left cannot take a whole item, so nothing
    // is written.
    EXPECT_EQ(area.write(&area, "xy", 2, 1), 0);
    // The caller's record: close leaves it usable.
    EXPECT_EQ(area.close(&area), 0);
    EXPECT_EQ(area.seek(&area, 0, DAVE_RW_SEEK_SET), 0);
    EXPECT_EQ(DAVE_RWgetc(&area), 'a');
}

TEST(DaveRW, NullOrEmptyRecords) {
    EXPECT_EQ(DAVE_RWFromMem(nullptr, 4), nullptr);
    EXPECT_EQ(DAVE_RWFromFile("/nonexistent/dir/file", "rb"), nullptr);
    EXPECT_EQ(DAVE_RWFromFP(nullptr, 1), nullptr);
    DaveRW* rw = DAVE_AllocRW();
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->type, DAVE_RW_TYPE_UNKNOWN);
    DAVE_FreeRW(rw);
}

TEST(DaveRW, FileStreamReadsWritesAndCloses) {
    char path[] = "/tmp/dave_rw_testXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);

    DaveRW* rw = DAVE_RWFromFile(path, "wb+");
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(rw->type, DAVE_RW_TYPE_STDIO);
    EXPECT_EQ(rw->write(rw, "0123456789", 5, 2), 2);
    EXPECT_EQ(rw->seek(rw, 2, DAVE_RW_SEEK_SET), 2);
    EXPECT_EQ(DAVE_RWgetc(rw), '2');
    EXPECT_EQ(rw->seek(rw, -1, DAVE_RW_SEEK_END), 9);
    EXPECT_EQ(rw->seek(rw, -100, DAVE_RW_SEEK_SET), -1);
    EXPECT_EQ(rw->close(rw), 0);

    // Without auto-close the FILE stays open for its owner.
    FILE* fp = fopen(path, "rb");
    ASSERT_NE(fp, nullptr);
    rw = DAVE_RWFromFP(fp, 0);
    char buf[4] = {};
    EXPECT_EQ(rw->read(rw, buf, 4, 1), 1);
    EXPECT_EQ(std::string(buf, 4), "0123");
    rw->close(rw);
    // Reading '4' shows that the FILE is still open and stands just after the four bytes read
    // through the record.
    EXPECT_EQ(fgetc(fp), '4');
    fclose(fp);
    remove(path);
}

}  // namespace
