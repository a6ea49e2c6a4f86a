// Walking text in a font's two charsets: characters, words and wide
// characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset.h"

namespace {

TextCharsets Font(const char* multibyte, const char* single_byte = "ISO8859-1")
{
    return {multibyte ? FindCharsetOpsByName(multibyte) : nullptr, FindCharsetOpsByName(single_byte)};
}

struct Word {
    int pos, len;
    char delimiter;
    int delimiter_count;
    bool operator==(const Word& o) const
    {
        return pos == o.pos && len == o.len && delimiter == o.delimiter &&
               delimiter_count == o.delimiter_count;
    }
};

std::ostream& operator<<(std::ostream& os, const Word& w)
{
    return os << "{" << w.pos << "," << w.len << ",'" << w.delimiter << "'," << w.delimiter_count << "}";
}

// One text in one font: where its characters start, its words, and the
// lengths of its first and last characters and first word.
struct WalkCase {
    const char* multibyte;  // the font's multibyte charset, nullptr for none
    std::string text;
    std::vector<int> chars;
    std::vector<Word> words;
    int first_char, last_char, first_word;
};

const WalkCase kWalkCases[] = {
    {nullptr, "ab  cd", {0, 1, 2, 3, 4, 5}, {{0, 2, ' ', 2}, {4, 2, 0, 0}}, 1, 1, 4},
    {nullptr, "a\tb\nc", {0, 1, 2, 3, 4}, {{0, 1, '\t', 1}, {2, 1, '\n', 1}, {4, 1, 0, 0}}, 1, 1, 2},
    // A multibyte character is a word of its own; the Latin words around it
    // go to the single-byte charset.
    {"GB2312-0", "A\xD6\xD0" "B", {0, 1, 3}, {{0, 1, 0, 0}, {1, 2, 0, 0}, {3, 1, 0, 0}}, 1, 1, 1},
    {"GB2312-0", "\xD6\xD0\xCE\xC4 ok", {0, 2, 4, 5, 6},
     {{0, 2, 0, 0}, {2, 2, 0, 0}, {4, 0, ' ', 1}, {5, 2, 0, 0}}, 2, 1, 2},
    {"GB2312-0", "go \xD6\xD0", {0, 1, 2, 3}, {{0, 2, ' ', 1}, {3, 2, 0, 0}}, 1, 2, 3},
    // A lone lead byte is a single-byte character.
    {"GB2312-0", "\xD6", {0}, {{0, 1, 0, 0}}, 1, 1, 1},
    // A zero byte ends the characters.
    {"GB2312-0", std::string("a\0b", 3), {0}, {{0, 3, 0, 0}}, 1, 1, 3},
    {nullptr, std::string("a\0b", 3), {0}, {{0, 3, 0, 0}}, 1, 1, 3},
    {"BIG5", "\xA1\x40\xA1\x7F", {0, 2, 3}, {{0, 2, 0, 0}, {2, 2, 0, 0}}, 2, 1, 2},
    {"GB18030-0", "\x81\x30\x81\x30" "a\x81\x40", {0, 4, 5},
     {{0, 4, 0, 0}, {4, 1, 0, 0}, {5, 2, 0, 0}}, 4, 2, 4},
    // UTF-8 words take one delimiter each; the rest of a run of delimiters
    // become empty words.
    {"UTF-8", "ab  cd", {0, 1, 2, 3, 4, 5}, {{0, 2, ' ', 1}, {3, 0, ' ', 1}, {4, 2, 0, 0}}, 1, 1, 3},
    {"UTF-8", "\xE4\xB8\xAD\xE6\x96\x87 x", {0, 3, 6, 7}, {{0, 6, ' ', 1}, {7, 1, 0, 0}}, 3, 1, 7},
    {"UTF-8", "a\xE4\xB8", {0, 1, 2}, {{0, 3, 0, 0}}, 1, 1, 3},
    {"JISX0201-0", "\x8E\xB1\x8E\xB2 a", {0, 2, 4, 5}, {{0, 4, ' ', 1}, {5, 1, 0, 0}}, 2, 1, 5},
    {"GB2312-0", "", {}, {}, 0, 0, 0},
};

TEST(MultibyteText, CharacterAndWordWalk)
{
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(std::string(c.multibyte ? c.multibyte : "single-byte") + ": " + c.text);
        TextCharsets cs = Font(c.multibyte);
        const char* s = c.text.data();
        int len = static_cast<int>(c.text.size());

        std::vector<int> chars(len + 1, -1);
        int n = GetTextMCharInfoCs(cs, s, len, chars.data());
        chars.resize(n > 0 ? n : 0);
        EXPECT_EQ(chars, c.chars);
        EXPECT_EQ(GetTextMCharInfoCs(cs, s, len, nullptr), n);

        std::vector<int> pos(len + 1, -1);
        std::vector<WordInfo> info(len + 1);
        int w = GetTextWordInfoCs(cs, s, len, pos.data(), info.data());
        std::vector<Word> words;
        for (int i = 0; i < w; ++i)
            words.push_back({pos[i], info[i].len, static_cast<char>(info[i].delimiter),
                             info[i].delimiter_count});
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(GetTextWordInfoCs(cs, s, len, nullptr, nullptr), w);

        EXPECT_EQ(GetFirstMCharLenCs(cs, s, len), c.first_char);
        EXPECT_EQ(GetLastMCharLenCs(cs, s, len), c.last_char);
        WordInfo first;
        EXPECT_EQ(GetFirstWordCs(cs, s, len, &first), c.first_word);
    }
}

TEST(MultibyteText, OneCharacterToAndFromUnicode)
{
    TextCharsets gb = Font("GB2312-0");
    uint16_t wc = 0;
    EXPECT_EQ(MB2WCCs(gb, &wc, "\xD6\xD0", 2), 2);
    EXPECT_EQ(wc, 0x4E2D);
    EXPECT_EQ(MB2WCCs(gb, &wc, "A", 1), 1);
    EXPECT_EQ(wc, 'A');
    EXPECT_EQ(MB2WCCs(gb, nullptr, "\xD6\xD0", 2), 2);
    EXPECT_EQ(MB2WCCs(gb, &wc, "", 0), 0);

    char mb[4] = {};
    EXPECT_EQ(WC2MBCs(gb, mb, 0x4E2D), 2);
    EXPECT_EQ(std::string(mb, 2), "\xD6\xD0");
    EXPECT_EQ(WC2MBCs(gb, mb, 0x14E2D), 2);  // the low 16 bits count
    EXPECT_EQ(WC2MBCs(gb, mb, 'A'), 1);      // from the single-byte charset
    EXPECT_EQ(mb[0], 'A');
    EXPECT_EQ(WC2MBCs(gb, mb, 0x0E01), -1);  // in neither charset
    EXPECT_EQ(WC2MBCs(gb, mb, 0x10000), 0);
    EXPECT_EQ(WC2MBCs(gb, nullptr, 0x4E2D), 0);
    // A font with only a single-byte device font converts nothing.
    EXPECT_EQ(WC2MBCs(Font(nullptr), mb, 'A'), -1);
    // UTF-8 fonts write up to three bytes.
    EXPECT_EQ(WC2MBCs(Font("UTF-8"), mb, 0x4E2D), 3);
    EXPECT_EQ(std::string(mb, 3), "\xE4\xB8\xAD");
}

TEST(MultibyteText, StringsToAndFromUnicode)
{
    TextCharsets gb = Font("GB2312-0");
    uint16_t wcs[8];
    std::fill(std::begin(wcs), std::end(wcs), 0xFFFF);
    EXPECT_EQ(MBS2WCSCs(gb, wcs, "A\xD6\xD0z", -1, 8), 3);
    EXPECT_EQ(std::vector<uint16_t>(wcs, wcs + 4), (std::vector<uint16_t>{'A', 0x4E2D, 'z', 0}));
    std::fill(std::begin(wcs), std::end(wcs), 0xFFFF);
    EXPECT_EQ(MBS2WCSCs(gb, wcs, "A\xD6\xD0z", -1, 2), 2);
    EXPECT_EQ(wcs[2], 0xFFFF);  // no room for the terminating 0
    EXPECT_EQ(MBS2WCSCs(gb, nullptr, "A\xD6\xD0z", 3, 8), 2);
    EXPECT_EQ(MBS2WCSCs(gb, wcs, nullptr, 3, 8), -1);

    const uint16_t text[] = {'A', 0x4E2D, 0};
    char out[8];
    std::fill(std::begin(out), std::end(out), 'x');
    EXPECT_EQ(WCS2MBSCs(gb, out, text, -1, 8), 3);
    EXPECT_EQ(std::string(out, 4), std::string("A\xD6\xD0\0", 4));
    std::fill(std::begin(out), std::end(out), 'x');
    EXPECT_EQ(WCS2MBSCs(gb, out, text, -1, 2), 1);  // the next character would not fit
    EXPECT_EQ(out[1], 'x');
    EXPECT_EQ(WCS2MBSCs(gb, out, text, -1, 3), 3);  // fits exactly: no room for the zero
    EXPECT_EQ(WCS2MBSCs(gb, nullptr, text, 2, 8), 3);
    EXPECT_EQ(WCS2MBSCs(gb, out, nullptr, 2, 8), -1);
    const uint16_t thai[] = {'A', 0x0E01, 0};
    EXPECT_EQ(WCS2MBSCs(gb, out, thai, -1, 8), -1);
    EXPECT_EQ(WCS2MBSCs(Font(nullptr), out, text, -1, 8), -1);
}

}  // namespace
