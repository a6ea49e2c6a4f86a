// The charset list: look-up by name, byte rules, glyph indexes and words.
#include <gtest/gtest.h>

#include <string>

#include "charset.h"

namespace {

// Tables of inputs and expected results pin down how the charset list is searched and how its
// entries read bytes. The list tests compare whole-list order and both look-ups, while the byte,
// glyph and word tests fetch an entry through Ops by its canonical name and call its function
// pointers. Ops records a failure for an unknown name and still hands back the null pointer. U and
// Len turn a table string into the pointer and length those functions take.
const CharsetOps* Ops(const char* name)
{
    const CharsetOps* ops = FindCharsetOpsByName(name);
    EXPECT_NE(ops, nullptr) << name;
    return ops;
}

// The pointer refers to the string's own storage, so it holds only while that string lives
// unchanged. The table entries are static, which covers every call here.
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
// size() counts embedded zero bytes, so the three-byte "a\0b" case reaches the charset with its
// full length.
int Len(const std::string& s) { return static_cast<int>(s.size()); }

TEST(CharsetList, OrderDecidesWhichCharsetAnswersAName)
{
    // Order matters because an alias look-up stops at an earlier entry that also accepts the name:
    // "GB2312-0" finds GBK, which stands before GB2312-0. A missing initializer would leave a null
    // pointer at the end and fail the name comparison.
    const char* order[CHARSET_COUNT] = {
        "US-ASCII",   "ISO8859-16", "ISO8859-15", "ISO8859-14", "ISO8859-13", "ISO8859-11",
        "ISO8859-10", "ISO8859-9",  "ISO8859-8",  "ISO8859-7",  "ISO8859-6",  "ISO8859-5",
        "ISO8859-4",  "ISO8859-3",  "ISO8859-2",  "ISO8859-1",  "GB18030-0",  "GBK",
        "GB2312-0",   "BIG5",       "EUC-KR",     "JISX0201-0", "JISX0208-0", "JISX0201-1",
        "JISX0208-1", "UTF-8"};
    for (int i = 0; i < CHARSET_COUNT; ++i) {
        EXPECT_STREQ(g_CharsetList[i]->name, order[i]);
        // Every charset accepts its own canonical name, unless an earlier one does.
        const CharsetOps* by_alias = FindCharsetOpsByAlias(order[i]);
        ASSERT_NE(by_alias, nullptr) << order[i];
        // name_test follows the strcmp convention, so 0 means the name matches.
        EXPECT_EQ(g_CharsetList[i]->name_test(order[i]), 0) << order[i];
    }
}

struct NameCase {
    const char* name;
    const char* by_alias;  // nullptr: none
    const char* by_name;
};

// The name look-up ignores case but wants the canonical spelling, so "iso8859-1" is found and
// "latin1" is not. An alias may sit inside a longer name: ten x's plus "UTF-8" make exactly 15
// characters and still match.
const NameCase kNameCases[] = {
    {"latin1", "ISO8859-1", nullptr},
    {"ISO8859-15", "ISO8859-15", "ISO8859-15"},
    {"iso8859-1", "ISO8859-1", "ISO8859-1"},
    {"ISO-8859-10", "ISO8859-10", nullptr},
    {"Latin-10", "ISO8859-16", nullptr},
    {"TIS-620", "ISO8859-11", nullptr},
    {"GB2312-0", "GBK", "GB2312-0"},
    {"gb2312-0", "GBK", "GB2312-0"},
    {"gbk", "GBK", "GBK"},
    {"gb18030-0", "GB18030-0", "GB18030-0"},
    {"big5", "BIG5", "BIG5"},
    {"ksc5601.1987-0", "EUC-KR", nullptr},
    {"euc-kr", "EUC-KR", "EUC-KR"},
    {"x-shift_jis", "JISX0208-1", nullptr},
    {"EUC-JP", "JISX0208-0", nullptr},
    {"jisx0201.1976-0", "JISX0201-0", nullptr},
    {"jisx0201.1976-1", "JISX0201-1", nullptr},
    {"utf-8", "UTF-8", "UTF-8"},
    {"us-ascii", "US-ASCII", "US-ASCII"},
    {"koi8-r", nullptr, nullptr},
    // Only the first 15 characters are looked at.
    {"xxxxxxxxxxxxxxxUTF-8", nullptr, nullptr},
    {"xxxxxxxxxxUTF-8", "UTF-8", nullptr},
};

TEST(CharsetList, LookUpByAliasAndByName)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        const CharsetOps* a = FindCharsetOpsByAlias(c.name);
        const CharsetOps* n = FindCharsetOpsByName(c.name);
        // EXPECT_STREQ treats two null pointers as equal and null against a string as a mismatch,
        // so one line covers both found and not-found cases.
        EXPECT_STREQ(a ? a->name : nullptr, c.by_alias);
        EXPECT_STREQ(n ? n->name : nullptr, c.by_name);
    }
    EXPECT_EQ(FindCharsetOpsByAlias(nullptr), nullptr);
    EXPECT_EQ(FindCharsetOpsByName(nullptr), nullptr);
}

// Byte rules: first-character length, character count, first-run length
// and first-character position of one string.
struct ByteCase {
    const char* charset;
    std::string bytes;
    // Lengths and positions are in bytes, count is in characters. A pos of -1 means no character
    // was found, and a run of 0 means the text does not start with one.
    int first_len, count, run, pos;
};

// In BIG5, F9 FE FA 40 counts two characters, but the run ends after 2 bytes because lead byte FA
// does not belong to it. Some literals are split, as in "\xAD" "a", since a hex escape would
// otherwise swallow the following letter.
const ByteCase kByteCases[] = {
    {"GB18030-0", "\x81\x30\x81\x30", 4, 1, 4, 0},
    {"GB18030-0", "\x81\x30\x81\x3A", 0, 1, 0, -1},
    {"GB18030-0", "\x81\x40\x81\x30\x81\x30", 2, 2, 6, 0},
    {"GB18030-0", "ab\x81\x40", 0, 2, 0, 2},
    {"GB18030-0", "\x81\x30\x81", 0, 0, 0, -1},
    {"BIG5", "\xA1\x40", 2, 1, 2, 0},
    {"BIG5", "\xA1\x7F", 0, 1, 0, -1},
    {"BIG5", "\xF9\xFE\xFA\x40", 2, 2, 2, 0},
    {"GB2312-0", "\xD6\xD0\xCE\xC4", 2, 2, 4, 0},
    {"GB2312-0", "ab\xD6\xD0", 0, 2, 0, 2},
    // User-defined rows are characters, but not of runs and positions.
    {"GB2312-0", "\xAA\xA1", 2, 1, 0, -1},
    {"GB2312-0", "\xF8\xA1\xB0\xA1", 2, 2, 0, 1},  // A1 B0 at offset 1
    {"GB2312-0", "\xD6", 0, 0, 0, -1},
    {"GBK", "\x81\x40\x81\x7F", 2, 2, 2, 0},
    {"EUC-KR", "\xB0\xA1", 2, 1, 2, 0},
    {"JISX0208-0", "\xA4\xA2\x41", 2, 1, 2, 0},
    {"JISX0208-1", "\x82\xA0\xE0\x40", 2, 2, 4, 0},
    {"JISX0208-1", "\xB1\x82\xA0", 0, 1, 0, 1},
    {"JISX0201-0", "\x8E\xB1" "a", 2, 2, 3, 0},
    {"JISX0201-0", "\x8E\x41", 1, 2, 2, 0},
    {"JISX0201-0", std::string("a\0b", 3), 1, 1, 3, 0},
    {"UTF-8", "abc", 1, 3, 3, 0},
    {"UTF-8", "", 0, 0, 0, 0},
    {"UTF-8", "\xE4\xB8\xAD" "a", 3, 2, 4, 0},
    {"UTF-8", "\xE4\xB8", 1, 2, 2, 0},
    {"ISO8859-1", "\xE9t\xE9", 1, 3, 3, 0},
    {"ISO8859-1", std::string("\0a", 2), 0, 2, 2, 0},
    {"US-ASCII", "\xE9", 1, 1, 1, 0},
};

TEST(CharsetList, ByteRules)
{
    for (const ByteCase& c : kByteCases) {
        const CharsetOps* ops = Ops(c.charset);
        SCOPED_TRACE(std::string(c.charset) + " case of " + std::to_string(c.bytes.size()) + " bytes");
        EXPECT_EQ(ops->first_char_len(U(c.bytes), Len(c.bytes)), c.first_len);
        EXPECT_EQ(ops->string_char_count(U(c.bytes), Len(c.bytes)), c.count);
        EXPECT_EQ(ops->first_run_len(U(c.bytes), Len(c.bytes)), c.run);
        EXPECT_EQ(ops->first_char_pos(U(c.bytes), Len(c.bytes)), c.pos);
    }
}

struct GlyphCase {
    const char* charset;
    std::string bytes;
    unsigned int index;
};

// Indexes are row times row width plus column. GB2312-0 rows hold 94 codes and skip AA-AF, so B0
// A1 starts row 9 at 846. GBK rows hold 190 because 7F is left out, giving 81 80 the index 63.
// GB18030-0 keeps that gap: 126 rows of 192 fill 0 to 24191, and four-byte codes start at 24192.
const GlyphCase kGlyphCases[] = {
    {"ISO8859-1", "\xE9", 0xE9},
    {"JISX0201-1", "\xB1", 0xB1},
    {"JISX0201-0", "\x8E\xB1", 0xB1},
    {"JISX0201-0", "a", 'a'},
    {"GB2312-0", "\xA1\xA1", 0},
    {"GB2312-0", "\xA9\xFE", 8 * 94 + 93},
    {"GB2312-0", "\xB0\xA1", 9 * 94},
    {"GB2312-0", "\xF7\xFE", 80 * 94 + 93},
    {"GB2312-0", "\xAA\xA2", 0xE001},
    {"GBK", "\x81\x40", 0},
    {"GBK", "\x81\x80", 0x3F},
    {"GBK", "\xFE\xFE", 125 * 190 + 189},
    {"GB18030-0", "\x81\x41", 1},
    {"GB18030-0", "\x82\x40", 192},
    {"GB18030-0", "\x81\x30\x81\x30", 24192},
    {"GB18030-0", "\x81\x31\x81\x30", 24192 + 1260},
    {"BIG5", "\xA1\x40", 0},
    {"BIG5", "\xA1\xA1", 63},
    {"BIG5", "\xF9\xFE", 13972},
    {"EUC-KR", "\xFE\xFE", 8835},
    {"JISX0208-0", "\xA1\xA2", 1},
    {"JISX0208-1", "\x81\x40", 0},
    {"JISX0208-1", "\xE0\x40", 31 * 189},
    {"JISX0208-1", "\xEE\xFC", 8693},
    {"UTF-8", "\xE4\xB8\xAD", 0x4E2D},
    {"UTF-8", "\xF0\x9F\x98\x80", 0xFFFD},
};

TEST(CharsetList, GlyphIndexes)
{
    for (const GlyphCase& c : kGlyphCases) {
        SCOPED_TRACE(c.charset);
        const CharsetOps* ops = Ops(c.charset);
        EXPECT_EQ(ops->glyph_index(U(c.bytes), Len(c.bytes)), c.index);
    }
}

struct WordCase {
    const char* charset;
    std::string text;
    WordInfo word;
    int next;  // offset of the returned position
};

// ISO8859-1 and JISX0201-0 step over the counted delimiters, so "ab  cd" returns offset 4. UTF-8
// reports one delimiter and stays on it at offset 2. In "a \tb" the count stops at 1 because the
// tab differs from the space. A lone GB2312-0 lead byte gives length 0 and no advance.
const WordCase kWordCases[] = {
    {"ISO8859-1", "ab  cd", {2, ' ', 2}, 4},
    {"ISO8859-1", "abc", {3, 0, 0}, 3},
    {"ISO8859-1", "\t\tx", {0, '\t', 2}, 2},
    {"ISO8859-1", "a \tb", {1, ' ', 1}, 2},
    {"JISX0201-0", "\x8E\xB1 x", {2, ' ', 1}, 3},
    {"UTF-8", "ab  cd", {2, ' ', 1}, 2},
    {"UTF-8", "\xE4\xB8\xAD\xE6\x96\x87\r\nx", {6, '\r', 1}, 6},
    {"UTF-8", "abc", {3, 0, 0}, 3},
    {"GB2312-0", "\xD6\xD0\xCE\xC4", {2, 0, 0}, 2},
    {"GB2312-0", "\xD6", {0, 0, 0}, 0},
    {"GB18030-0", "\x81\x30\x81\x30\x81\x40", {4, 0, 0}, 4},
    {"GB18030-0", "\x81\x40", {2, 0, 0}, 2},
};

TEST(CharsetList, NextWord)
{
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(std::string(c.charset) + " " + c.text);
        const CharsetOps* ops = Ops(c.charset);
        // The starting values match no expected result, so a field that next_word leaves unwritten
        // shows up as a failure, even where 0 is expected.
        WordInfo w{-1, 'x', -1};
        const unsigned char* next = ops->next_word(U(c.text), Len(c.text), &w);
        EXPECT_EQ(w.len, c.word.len);
        EXPECT_EQ(w.delimiter, c.word.delimiter);
        EXPECT_EQ(w.delimiter_count, c.word.delimiter_count);
        EXPECT_EQ(next - U(c.text), c.next);
    }
}

}  // namespace
