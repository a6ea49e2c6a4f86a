// The multibyte charsets: the two-byte ones (GB 2312, GBK, Big5, EUC-KR,
// JIS X 0208 in EUC and Shift_JIS form), GB 18030 with its four-byte codes,
// and UTF-8.
#include "charset_internal.h"

namespace charset {

namespace {

// Splits multibyte text into characters, runs and words, computes glyph indexes, and gathers these
// operations with name tests and Unicode conversions into one record per charset. The two-byte
// charsets share templates that take their byte rules from a small struct, while GB 18030 and
// UTF-8, whose characters vary in length, have functions of their own. Lengths and positions are
// in bytes, and the functions keep no state between calls. The glyph formulas depend on the exact
// byte ranges, so a range and its formula must change together.
constexpr bool In(unsigned int b, unsigned int lo, unsigned int hi) { return b >= lo && b <= hi; }

// Byte rules of a two-byte charset. Lead is the rule for a character's
// length; RunLead (narrower for GB 2312) for runs and positions.
struct Gb2312Bytes {
    static bool Lead(unsigned int b) { return In(b, 0xA1, 0xFE); }
    // AA to AF and F8 to FE are left out: AA A1 is still a two-byte character by Lead, but it ends
    // a run.
    static bool RunLead(unsigned int b) { return In(b, 0xA1, 0xA9) || In(b, 0xB0, 0xF7); }
    static bool Trail(unsigned int b) { return In(b, 0xA1, 0xFE); }
};
struct GbkBytes {
    static bool Lead(unsigned int b) { return In(b, 0x81, 0xFE); }
    static bool RunLead(unsigned int b) { return Lead(b); }
    static bool Trail(unsigned int b) { return In(b, 0x40, 0xFE) && b != 0x7F; }
};
struct Big5Bytes {
    static bool Lead(unsigned int b) { return In(b, 0xA1, 0xF9); }
    static bool RunLead(unsigned int b) { return Lead(b); }
    // 63 low and 94 high values make the 157 cells per lead byte that Big5GlyphIndex multiplies
    // by.
    static bool Trail(unsigned int b) { return In(b, 0x40, 0x7E) || In(b, 0xA1, 0xFE); }
};
struct Euc94Bytes {  // EUC-KR and JIS X 0208 in EUC form
    static bool Lead(unsigned int b) { return In(b, 0xA1, 0xFE); }
    static bool RunLead(unsigned int b) { return Lead(b); }
    static bool Trail(unsigned int b) { return In(b, 0xA1, 0xFE); }
};
struct ShiftJisBytes {
    static bool Lead(unsigned int b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEE); }
    static bool RunLead(unsigned int b) { return Lead(b); }
    // The range has no gap at 7F, so a lead byte has FC - 40 + 1 = 189 cells, the factor in
    // ShiftJisGlyphIndex.
    static bool Trail(unsigned int b) { return In(b, 0x40, 0xFC); }
};

// The result 0 covers a single-byte character, a bad pair and a cut-off pair alike; the string
// converter then takes one byte as ASCII.
template <class B>
int TwoByteFirstCharLen(const unsigned char* mstr, int len)
{
    return len >= 2 && B::Lead(mstr[0]) && B::Trail(mstr[1]) ? 2 : 0;
}

// Reads two bytes unchecked, so callers must make sure that both are there.
template <class B>
bool RunCharAt(const unsigned char* mstr)
{
    return B::RunLead(mstr[0]) && B::Trail(mstr[1]);
}

// Counts pairs without looking at the bytes; an odd last byte is not counted, so 5 bytes give 2.
int HalfLength(const unsigned char*, int len) { return len > 0 ? len / 2 : 0; }

template <class B>
int TwoByteFirstRunLen(const unsigned char* mstr, int len)
{
    int pos = 0;
    while (len - pos >= 2 && mstr[pos] && RunCharAt<B>(mstr + pos))
        pos += 2;
    return pos;
}

// Moves one byte at a time because single-byte text may precede the pair: 41 B0 A1 gives 1 for GB
// 2312.
template <class B>
int TwoByteFirstCharPos(const unsigned char* mstr, int len)
{
    for (int pos = 0; len - pos >= 2; ++pos)
        if (RunCharAt<B>(mstr + pos))
            return pos;
    return -1;
}

// One character is one word; there are no delimiters.
const unsigned char* TwoByteNextWord(const unsigned char* mstr, int len, WordInfo* word)
{
    *word = WordInfo{len >= 2 ? 2 : 0, 0, 0};
    // With fewer than two bytes left the length is 0 and the pointer does not advance, so a loop
    // over words has to stop on that.
    return mstr + word->len;
}

// Glyph indexes. Bytes outside a charset's ranges give glyph 0.
unsigned int Gb2312GlyphIndex(const unsigned char* c, int len)
{
    if (len < 2 || !In(c[0], 0xA1, 0xFE) || !In(c[1], 0xA1, 0xFE))
        return 0;
    unsigned int cell = c[1] - 0xA1;
    if (c[0] <= 0xA9)
        return (c[0] - 0xA1) * 94 + cell;
    if (c[0] <= 0xAF)  // user-defined rows lie beyond every glyph of a font
        return 0xE000 + (c[0] - 0xAA) * 94 + cell;
    // Subtracting A7 instead of A1 closes the gap of the six rows AA to AF: A9 FE gives 8 * 94 +
    // 93 = 845 and B0 A1 gives 9 * 94 = 846.
    return (c[0] - 0xA7) * 94 + cell;
}

unsigned int GbkGlyphIndex(const unsigned char* c, int len)
{
    if (TwoByteFirstCharLen<GbkBytes>(c, len) == 0)
        return 0;
    // The second byte skips 7F, hence 190 cells and the extra 1 above it: 7E gives cell 62 and 80
    // gives 63.
    return (c[0] - 0x81) * 190 + (c[1] - 0x40) - (c[1] > 0x7F ? 1 : 0);
}

unsigned int Big5GlyphIndex(const unsigned char* c, int len)
{
    if (TwoByteFirstCharLen<Big5Bytes>(c, len) == 0)
        return 0;
    // The two trail ranges are joined without a gap: 7E gives cell 62 and A1 gives A1 - 62 hex,
    // which is 63.
    return (c[0] - 0xA1) * 157 + (c[1] <= 0x7E ? c[1] - 0x40 : c[1] - 0x62);
}

unsigned int Euc94GlyphIndex(const unsigned char* c, int len)
{
    if (TwoByteFirstCharLen<Euc94Bytes>(c, len) == 0)
        return 0;
    return (c[0] - 0xA1) * 94 + (c[1] - 0xA1);
}

unsigned int ShiftJisGlyphIndex(const unsigned char* c, int len)
{
    if (TwoByteFirstCharLen<ShiftJisBytes>(c, len) == 0)
        return 0;
    // The lead ranges are joined too: 9F gives row 30 and E0 row 31. The last pair, EE FC, gives
    // 45 * 189 + 188 = 8693, one below the count in kShiftJis.
    return (c[0] <= 0x9F ? c[0] - 0x81 : c[0] - 0xC1) * 189 + (c[1] - 0x40);
}

// GB 18030: two bytes when the second is 40 or above, else four.
int Gb18030FirstCharLen(const unsigned char* mstr, int len)
{
    if (len < 2 || !In(mstr[0], 0x81, 0xFE))
        return 0;
    if (In(mstr[1], 0x40, 0xFE) && mstr[1] != 0x7F)
        return 2;
    // The four-byte form is accepted only when all four bytes are present and in range; a cut-off
    // code gives 0, not a shorter length.
    if (len >= 4 && In(mstr[1], 0x30, 0x39) && In(mstr[2], 0x81, 0xFE) && In(mstr[3], 0x30, 0x39))
        return 4;
    return 0;
}

// The step a GB 18030 character takes from its second byte, 0 when fewer
// bytes remain than it needs.
int Gb18030Step(const unsigned char* mstr, int len)
{
    if (len < 2)
        return 0;
    // Only the second byte is examined, so counting and word splitting also step over pairs that
    // Gb18030FirstCharLen rejects, such as 41 42.
    int step = mstr[1] >= 0x40 ? 2 : 4;
    return len >= step ? step : 0;
}

unsigned int Gb18030GlyphIndex(const unsigned char* c, int len)
{
    int n = Gb18030FirstCharLen(c, len);
    // Rows are 192 wide, leaving the indexes for second bytes 7F and FF unused. The 126 lead bytes
    // take 126 * 192 = 24192 indexes, which is where the four-byte codes begin: 81 30 81 30 gives
    // 24192.
    if (n == 2)
        return (c[0] - 0x81) * 192 + (c[1] - 0x40);
    if (n == 4)
        return 24192 + (((c[0] - 0x81) * 10 + (c[1] - 0x30)) * 126 + (c[2] - 0x81)) * 10 + (c[3] - 0x30);
    return 0;
}

int Gb18030CharCount(const unsigned char* mstr, int len)
{
    int count = 0;
    // A step of 0 ends the loop, so an incomplete last character is not counted.
    for (int pos = 0, step; (step = Gb18030Step(mstr + pos, len - pos)) > 0; pos += step)
        ++count;
    return count;
}

int Gb18030FirstRunLen(const unsigned char* mstr, int len)
{
    int pos = 0, n;
    while (len - pos >= 2 && mstr[pos] && (n = Gb18030FirstCharLen(mstr + pos, len - pos)) > 0)
        pos += n;
    return pos;
}

int Gb18030FirstCharPos(const unsigned char* mstr, int len)
{
    for (int pos = 0; len - pos >= 2; ++pos)
        if (Gb18030FirstCharLen(mstr + pos, len - pos) > 0)
            return pos;
    return -1;
}

const unsigned char* Gb18030NextWord(const unsigned char* mstr, int len, WordInfo* word)
{
    *word = WordInfo{Gb18030Step(mstr, len), 0, 0};
    return mstr + word->len;
}

// UTF-8.
unsigned int Utf8GlyphIndex(const unsigned char* c, int len) { return Utf8ToUnicode(c, len); }

int Utf8CharCount(const unsigned char* mstr, int len)
{
    int count = 0;
    for (int pos = 0; pos < len; ++count)
        pos += Utf8SequenceLen(mstr + pos, len - pos);
    return count;
}

int WholeLength(const unsigned char*, int len) { return len > 0 ? len : 0; }

// Gives 0 even for empty text, where the searches of the other multibyte charsets give -1.
int AtStart(const unsigned char*, int) { return 0; }

// The word is the whole sequences before the first delimiter; one
// delimiter is counted, and the result points at it.
const unsigned char* Utf8NextWord(const unsigned char* mstr, int len, WordInfo* word)
{
    *word = WordInfo{0, 0, 0};
    int pos = 0;
    while (pos < len) {
        // The delimiter stays outside the word: "ab cd" gives length 2 and a pointer to the space,
        // which the caller must step over before the next call.
        if (IsWordDelimiter(mstr[pos])) {
            word->delimiter = mstr[pos];
            word->delimiter_count = 1;
            break;
        }
        pos += Utf8SequenceLen(mstr + pos, len - pos);
    }
    word->len = pos;
    return mstr + pos;
}

int TestGb18030(const char* n) { return NameTest(n, "GB", "18030"); }
// The second pair also accepts GB2312 names, which TestGb2312 accepts as well.
int TestGbk(const char* n) { return NameTest(n, "GBK", nullptr, "GB", "2312"); }
int TestGb2312(const char* n) { return NameTest(n, "GB", "2312"); }
int TestBig5(const char* n) { return NameTest(n, "BIG5", nullptr); }
int TestEucKr(const char* n) { return NameTest(n, "KSC5601", "-0", "EUC", "KR"); }
// The suffix separates the two JIS X 0208 records: -0 means the EUC form here, -1 the Shift_JIS
// form in the next test.
int TestJisX0208Euc(const char* n) { return NameTest(n, "JISX0208", "-0", "EUC", "JP"); }
int TestShiftJis(const char* n) { return NameTest(n, "JISX0208", "-1", "SHIFT", "JIS"); }
int TestUtf8(const char* n) { return NameTest(n, "UTF", "8"); }

// The initializers are positional, so their order must follow the members of CharsetOps.
#define TWO_BYTE_CHARSET(var, count, name, def, B, glyph, test, to, from)                        \
    const CharsetOps var = {count, 2, 2, name, def, TwoByteFirstCharLen<B>, glyph, HalfLength,    \
                            test, TwoByteFirstRunLen<B>, TwoByteNextWord, TwoByteFirstCharPos<B>, \
                            to, from}

}  // namespace

// Default characters: their bytes with the first byte lowest.
const CharsetOps kGb18030 = {1611540, 4, 4, "GB18030-0", 0xA1A1, Gb18030FirstCharLen,
                             Gb18030GlyphIndex, Gb18030CharCount, TestGb18030, Gb18030FirstRunLen,
                             Gb18030NextWord, Gb18030FirstCharPos, Gb18030ToUnicode, NoFromUnicode};
TWO_BYTE_CHARSET(kGbk, 24130, "GBK", 0xA1A1, GbkBytes, GbkGlyphIndex, TestGbk, GbkToUnicode,
                 NoFromUnicode);
TWO_BYTE_CHARSET(kGb2312, 8178, "GB2312-0", 0xA1A1, Gb2312Bytes, Gb2312GlyphIndex, TestGb2312,
                 Gb2312ToUnicode, Gb2312FromUnicode);
// 0x40A1 stands for the bytes A1 40, the pair with glyph index 0.
TWO_BYTE_CHARSET(kBig5, 13973, "BIG5", 0x40A1, Big5Bytes, Big5GlyphIndex, TestBig5, Big5ToUnicode,
                 Big5FromUnicode);
TWO_BYTE_CHARSET(kEucKr, 8836, "EUC-KR", 0xA1A1, Euc94Bytes, Euc94GlyphIndex, TestEucKr,
                 EucKrToUnicode, EucKrFromUnicode);
TWO_BYTE_CHARSET(kJisX0208Euc, 8836, "JISX0208-0", 0xA1A1, Euc94Bytes, Euc94GlyphIndex,
                 TestJisX0208Euc, EucJpToUnicode, NoFromUnicode);
TWO_BYTE_CHARSET(kShiftJis, 8694, "JISX0208-1", 0x4081, ShiftJisBytes, ShiftJisGlyphIndex,
                 TestShiftJis, ShiftJisToUnicode, ShiftJisFromUnicode);
// Glyph indexes are the 16-bit values from Utf8ToUnicode, so no font-specific table is involved.
const CharsetOps kUtf8 = {65535, 2, 4, "UTF-8", 0xA1A1, Utf8SequenceLen, Utf8GlyphIndex,
                          Utf8CharCount, TestUtf8, WholeLength, Utf8NextWord, AtStart,
                          Utf8ToUnicode, Utf8FromUnicode};

}  // namespace charset
