// Reading a regular file in one go: its start up to the limit, or the whole
// file or nothing; the whole file's size; and the same refusals as an opened
// file (a FIFO without waiting for a writer, a directory, nothing there).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host_tools.h"

namespace {

// The tests put real files into the temporary directory, run the read functions over tables of
// cases, and remove what they made at the end. A read reports through its bool result, a FileBytes
// with the data and the full size, and a reason when it refuses. The process id in each name keeps
// runs going on at the same time from sharing a file.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "file_open_" + std::to_string(getpid()) + "_" + name;
}

TEST(FileOpen, ReadingTheStartGivesTheBytesUpToTheLimitAndTheWholeSize) {
    const std::string path = TempPath("picture");
    const std::string text = "\x89PNG\r\n\x1a\n0123456789";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    const std::string empty = TempPath("empty");
    std::fclose(std::fopen(empty.c_str(), "wb"));

    using Read = bool (*)(const char*, size_t, FileBytes*, const char**);
    // The picture is 18 bytes long: a limit of exactly 18 still gives the whole file, while a
    // limit of 4 gives the start reader four bytes and the whole-file reader none.
    const struct {
        Read read;
        const std::string& path;
        size_t limit;
        std::string expected;
        bool whole;
    } cases[] = {
        {ReadRegularFileStart, path, 1000, text, true},
        {ReadRegularFileStart, path, text.size(), text, true},
        {ReadRegularFileStart, path, 4, text.substr(0, 4), false},
        {ReadRegularFileStart, empty, 1000, "", true},
        {ReadRegularFile, path, text.size(), text, true},
        {ReadRegularFile, path, 4, "", false},  // too long to read whole: not read
        {ReadRegularFile, empty, 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.read == ReadRegularFile ? " whole" : " start") + " limit " + std::to_string(c.limit));
        FileBytes bytes;
        const char* why = nullptr;
        // A file longer than the limit is no failure: the call still returns true, and Whole()
        // tells the difference.
        ASSERT_TRUE(c.read(c.path.c_str(), c.limit, &bytes, &why)) << why;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data.get()), bytes.size), c.expected);
        EXPECT_EQ(bytes.fileSize, static_cast<off_t>(c.path == path ? text.size() : 0));
        EXPECT_EQ(bytes.Whole(), c.whole);
    }
    unlink(path.c_str());
    unlink(empty.c_str());
}

TEST(FileOpen, ReadingTheStartOfWhatIsNoRegularFileIsRefusedWithWhy) {
    const std::string dir = TempPath("dir");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string fifo = TempPath("fifo");
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string why;
    } cases[] = {{dir, "a directory, not a regular file"},
                 {fifo, "a FIFO, not a regular file"},
                 {TempPath("missing"), "No such file or directory"},
                 {"", "no file named"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FileBytes bytes;
        const char* why = nullptr;
        EXPECT_FALSE(ReadRegularFile(c.path.c_str(), 100, &bytes, &why));
        // A refusal that left why unset compares as an empty string and fails, since each row
        // expects a text.
        EXPECT_EQ(why ? std::string(why) : "", c.why);
        EXPECT_EQ(bytes.size, 0u);
    }
    rmdir(dir.c_str());
    unlink(fifo.c_str());
}

}  // namespace
