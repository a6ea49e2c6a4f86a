// Input-method tables: the "imeinfo" list, table files and the candidate lookup.
#include "ime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/etc_in_memory.h"
#include "support/source_tree.h"

namespace {

// A table written the way the engine reads it, in a temporary directory.
struct TableSpec {
    int maxDupSel = 10;
    std::string magic = std::string("CCEGB\0", 6);
    struct Entry {
        std::string keys;
        uint16_t code;
    };
    std::vector<Entry> entries;           // sorted by the caller
    std::vector<std::string> phrases;     // P = phrases.size()
    bool writePhr = true, writeLx = true;
};

class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/imetabXXXXXX";
        path_ = mkdtemp(templ);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void Put32(std::string& s, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

std::string WriteTable(const std::string& dir, const TableSpec& spec, const char* name = "t") {
    std::string head(404, '\0');
    head.replace(0, spec.magic.size(), spec.magic);
    Put32(head, 72, spec.maxDupSel);
    Put32(head, 76, static_cast<int32_t>(spec.entries.size()));
    for (int c = 'a'; c <= 'z'; ++c) head[80 + c] = static_cast<char>(c - 'a' + 1);
    for (int k = 0; k < 64; ++k) {
        size_t first = 0;
        while (first < spec.entries.size() && spec.entries[first].keys[0] - 'a' + 1 < k) ++first;
        head[272 + 2 * k] = static_cast<char>(first & 0xFF);
        head[273 + 2 * k] = static_cast<char>(first >> 8);
    }
    Put32(head, 400, static_cast<int32_t>(spec.phrases.size()));
    std::string body;
    for (const auto& e : spec.entries) {
        uint32_t k[10] = {};
        for (size_t i = 0; i < e.keys.size() && i < 10; ++i) k[i] = static_cast<uint32_t>(e.keys[i] - 'a' + 1);
        std::string rec(12, '\0');
        Put32(rec, 0, static_cast<int32_t>(k[0] << 24 | k[1] << 18 | k[2] << 12 | k[3] << 6 | k[4]));
        Put32(rec, 4, static_cast<int32_t>(k[5] << 24 | k[6] << 18 | k[7] << 12 | k[8] << 6 | k[9]));
        rec[8] = static_cast<char>(e.code & 0xFF);
        rec[9] = static_cast<char>(e.code >> 8);
        body += rec;
    }
    const std::string path = dir + "/" + name + ".tab";
    std::ofstream(path, std::ios::binary) << head << body;
    if (!spec.phrases.empty()) {
        std::string phr(4 + 4 * spec.phrases.size(), '\0');
        std::string text = "    ";  // offset[P] lives in these four bytes
        std::vector<int32_t> offsets;
        for (const auto& p : spec.phrases) {
            offsets.push_back(static_cast<int32_t>(text.size()));
            text += p;
        }
        for (size_t i = 0; i < offsets.size(); ++i) Put32(phr, 4 + 4 * i, offsets[i]);
        Put32(text, 0, static_cast<int32_t>(text.size()));
        if (spec.writePhr) std::ofstream(path + ".phr", std::ios::binary) << phr << text;
        if (spec.writeLx) std::ofstream(path + ".lx", std::ios::binary) << "lx";
    }
    return path;
}

// n single characters typed "ab", codes 0xB0A1 + i (two bytes each).
TableSpec Characters(int n, int maxDupSel = 10) {
    TableSpec spec;
    spec.maxDupSel = maxDupSel;
    for (int i = 0; i < n; ++i) spec.entries.push_back({"ab", static_cast<uint16_t>(0xB0A1 + (i << 8))});
    spec.entries.push_back({"ac", 0xB1B1});
    return spec;
}

class ImeTableTest : public ::testing::Test {
protected:
    void Use(const TableSpec& spec) {
        CloseAllIMETables();
        g_ImeTables[1] = OpenIMETable(WriteTable(dir_.Path(), spec).c_str());
        ASSERT_NE(g_ImeTables[1], nullptr);
        g_ImeCurrentTable = g_ImeTables[1];
    }
    void TearDown() override { CloseAllIMETables(); }
    int Fetch(const char* letters, int start, int limit = 32) { return ImeFetchCandidates(letters, out_, limit, start); }

    TempDir dir_;
    char out_[256] = {};
};

TEST_F(ImeTableTest, PagesOfTenSingleCharacters) {
    Use(Characters(12));
    EXPECT_EQ(Fetch("ab", 0), 10);  // the eleventh would bring the total to 33
    EXPECT_EQ(strlen(out_), 30u);
    EXPECT_EQ(static_cast<uint8_t>(out_[0]), 0xA1);  // low byte first
    EXPECT_EQ(static_cast<uint8_t>(out_[1]), 0xB0);
    EXPECT_EQ(out_[2], ' ');
    EXPECT_EQ(Fetch("ab", 10), -1);  // two more, then the group ends
    EXPECT_EQ(strlen(out_), 6u);
    EXPECT_EQ(static_cast<uint8_t>(out_[1]), 0xB0 + 10);
    EXPECT_EQ(Fetch("a", 0), 10);  // a shorter input matches every longer key
    EXPECT_EQ(Fetch("zz", 0), -1);
    EXPECT_STREQ(out_, "");
    EXPECT_EQ(Fetch("ac", 0), -1);
    EXPECT_EQ(strlen(out_), 3u);
}

TEST_F(ImeTableTest, GroupLimits) {
    Use(Characters(10));
    EXPECT_EQ(Fetch("ab", 0), -1);  // all ten written; the second group holds none
    EXPECT_EQ(strlen(out_), 30u);
    Use(Characters(20, 8));
    EXPECT_EQ(Fetch("ab", 0), -1);  // slots 8 and 9 stay empty
    EXPECT_EQ(strlen(out_), 24u);
    EXPECT_EQ(Fetch("ab", 10), -1);  // asked directly, the second group holds eight too
    EXPECT_EQ(strlen(out_), 24u);
    EXPECT_EQ(Fetch("ab", -1), -1);
    EXPECT_EQ(g_PinYinEngine.candidates("ab", out_, 32, -1, 0), -1);
}

TEST_F(ImeTableTest, PhrasesAndRepeatedInput) {
    TableSpec spec;
    spec.entries = {{"ni", 0xE3C4}, {"nihao", 0}, {"nihao", 1}, {"nihao", 2}};
    spec.phrases = {"\xC4\xE3\xBA\xC3", "", std::string(20, 'x')};
    Use(spec);
    EXPECT_EQ(Fetch("nihao", 0), -1);
    EXPECT_EQ(std::string(out_), "\xC4\xE3\xBA\xC3 error error ");
    EXPECT_EQ(Fetch("ni", 0), -1);
    EXPECT_EQ(std::string(out_), "\xC4\xE3 \xC4\xE3\xBA\xC3 error error ");
    // Paging within the group reuses the search: the same page again.
    EXPECT_EQ(Fetch("ni", 1), -1);
    EXPECT_EQ(std::string(out_), "\xC4\xE3\xBA\xC3 error error ");
    // Eleven letters are more keys than any entry holds.
    EXPECT_EQ(Fetch("nihaonihaon", 0), -1);
    // A fresh input that is not one letter longer than the last still finds its matches.
    EXPECT_EQ(Fetch("nihao", 0), -1);
    EXPECT_EQ(Fetch("zz", 0), -1);
    EXPECT_EQ(Fetch("ni", 0), -1);
    EXPECT_EQ(std::string(out_).substr(0, 3), "\xC4\xE3 ");
}

// The limit holds the candidates, their spaces and the string's end: a page
// that would fill it exactly stops one candidate earlier, and nothing is
// written past it (a canary after the limit stays).
TEST_F(ImeTableTest, APageEndsWithinItsLimit) {
    Use(Characters(12));
    const struct {
        int limit, next;
        size_t written;
    } kCases[] = {{30, 9, 27}, {31, 10, 30}, {32, 10, 30}, {4, 1, 3}, {3, 0, 0}, {1, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.limit);
        std::vector<char> buffer(static_cast<size_t>(c.limit) + 1, '~');
        EXPECT_EQ(ImeFetchCandidates("ab", buffer.data(), c.limit, 0), c.next);
        EXPECT_EQ(strlen(buffer.data()), c.written);
        EXPECT_EQ(buffer[static_cast<size_t>(c.limit)], '~') << "written past the limit";
    }
}

// A damaged phrase file's offsets may be any 32-bit numbers: whatever their
// difference, the phrase is "error" (the sanitized run checks that the
// difference is not taken in 32 bits, where it overflows).
TEST_F(ImeTableTest, DamagedPhraseOffsetsGiveError) {
    TableSpec spec;
    spec.entries = {{"ni", 0}};
    spec.phrases = {"\xC4\xE3"};
    const struct {
        int32_t from, to;
    } kCases[] = {{-2, INT32_MAX}, {INT32_MIN, 1}, {5, INT32_MIN}, {INT32_MAX, -1}, {INT32_MAX, INT32_MIN}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        CloseAllIMETables();
        const std::string path = WriteTable(dir_.Path(), spec);
        std::string phr(8, '\0');
        Put32(phr, 0, c.from);
        Put32(phr, 4, c.to);
        std::fstream file(path + ".phr", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4);
        file.write(phr.data(), 8);
        file.close();
        g_ImeTables[1] = OpenIMETable(path.c_str());
        ASSERT_NE(g_ImeTables[1], nullptr);
        g_ImeCurrentTable = g_ImeTables[1];
        EXPECT_EQ(Fetch("ni", 0), -1);
        EXPECT_STREQ(out_, "error ");
    }
}

TEST_F(ImeTableTest, OpeningTables) {
    TableSpec bad = Characters(2);
    bad.magic = "CCEGBX";
    EXPECT_EQ(OpenIMETable(WriteTable(dir_.Path(), bad, "bad").c_str()), nullptr);
    TableSpec good = Characters(2);
    good.magic = std::string("CCEGB\0garbage", 13);
    IMETable* t = OpenIMETable(WriteTable(dir_.Path(), good, "good").c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phraseFile, nullptr);  // P = 0 needs no companions
    EXPECT_EQ(ImeTableEntryCount(t), 3);
    g_ImeTables[2] = t;

    TableSpec phrases = Characters(2);
    phrases.phrases = {"ab"};
    phrases.writeLx = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(OpenIMETable(WriteTable(dir_.Path(), phrases, "nolx").c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Load Phrase/Assoc File error!\n");
    phrases.writeLx = true;
    IMETable* withPhrases = OpenIMETable(WriteTable(dir_.Path(), phrases, "full").c_str());
    ASSERT_NE(withPhrases, nullptr);
    EXPECT_NE(withPhrases->assocFile, nullptr);
    g_ImeTables[3] = withPhrases;

    // A file that ends before its entries is refused.
    const std::string cut = WriteTable(dir_.Path(), Characters(5), "cut");
    std::filesystem::resize_file(cut, 404 + 12 * 3);
    EXPECT_EQ(OpenIMETable(cut.c_str()), nullptr);
    EXPECT_EQ(OpenIMETable((dir_.Path() + "/none.tab").c_str()), nullptr);
}

TEST(ImeInfo, ReadsTheConfiguredList) {
    struct Case {
        std::vector<std::array<const char*, 3>> keys;
        int result;
        const char* printed;
    };
    const Case cases[] = {
        {{{"imeinfo", "imetabpath", "x/"}, {"imeinfo", "imenumber", "0"}}, 1, ""},
        {{{"imeinfo", "imetabpath", "x/"},
          {"imeinfo", "imenumber", "6"},
          {"imeinfo", "ime0", "a"},
          {"imeinfo", "ime1", "b"},
          {"imeinfo", "ime2", "c"},
          {"imeinfo", "ime3", "d"},
          {"imeinfo", "ime4", "e"},
          {"imeinfo", "ime5", "f"}},
         0,
         "IME: imenumber error, imenumber > 5!\n"},
        {{{"imeinfo", "imenumber", "1"}}, 0, "IME: Get imetab file path error!\n"},
        {{{"imeinfo", "imetabpath", "x/"}}, 0, "IME: Get imetab imenumber error!\n"},
        {{{"imeinfo", "imetabpath", "x/"}, {"imeinfo", "imenumber", "2"}, {"imeinfo", "ime0", "a"}},
         0,
         "IME: Get imetab imeitem error!\n"},
        {{{"imeinfo", "imetabpath", "x/"}, {"imeinfo", "imenumber", "1"}, {"imeinfo", "ime0", "pinyin"}}, 1, ""},
    };
    for (const Case& c : cases) {
        EtcInMemory etc(c.keys);
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadIMEInfo(), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
    EXPECT_STREQ(GetIMETableName(0), "pinyin");
    EXPECT_EQ(GetIMETableName(1), nullptr);
}

// The generated table of the resource tree, loaded as the keyboard loads it.
TEST(ImeInfo, LoadsTheShippedPinYinTable) {
    const std::string tables = SourcePath("guiRes/40Res/ime/");
    EtcInMemory etc({{"imeinfo", "imetabpath", tables.c_str()},
                     {"imeinfo", "imenumber", "1"},
                     {"imeinfo", "ime0", "pinyin"}});
    ASSERT_EQ(ReadIMEInfo(), 1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(LoadNamedIMETables(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IME: Loading Input Method 0: pinyin\n");
    ASSERT_NE(g_ImeTables[0], nullptr);
    EXPECT_EQ(memcmp(g_ImeTables[0]->header + 6, "IntCode", 8), 0);
    ASSERT_EQ(g_ImeCurrentTable, g_ImeTables[1]);
    char out[64];
    EXPECT_EQ(ImeFetchCandidates("zhong", out, 32, 0), 10);
    EXPECT_EQ(std::string(out, 3), "\xD6\xD0 ");  // the most common "zhong" comes first
    EXPECT_EQ(ImeFetchCandidates("zhongguo", out, 32, 0), -1);
    EXPECT_EQ(std::string(out), "\xD6\xD0\xB9\xFA ");
    EXPECT_EQ(ImeFetchCandidates("qq", out, 32, 0), -1);
    CloseAllIMETables();
    EXPECT_EQ(g_ImeCurrentTable, nullptr);
    EXPECT_EQ(ImeFetchCandidates("zhong", out, 32, 0), -1);

    // A named table that is missing ends the load with 0.
    EtcInMemory missing({{"imeinfo", "imetabpath", tables.c_str()},
                         {"imeinfo", "imenumber", "1"},
                         {"imeinfo", "ime0", "none"}});
    ASSERT_EQ(ReadIMEInfo(), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadNamedIMETables(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_ImeTables[0], nullptr);
    CloseAllIMETables();

    // The simulated device speaks no input-method language: nothing is loaded
    // and lookups find no current table.
    EXPECT_EQ(LoadIMETables(nullptr), 1);
    EXPECT_EQ(g_ImeCurrentTable, nullptr);
    EXPECT_NE(g_ImeTables[0], nullptr);
    CloseAllIMETables();
}

}  // namespace
