// The single-byte charsets (US-ASCII, the ISO 8859 parts, JIS X 0201 Roman)
// and JIS X 0201 in its EUC form, whose katakana take two bytes.
#include "charset_internal.h"

namespace charset {

namespace {

// Builds the operation tables of the single-byte charsets and of JIS X 0201 in its EUC form. The
// Sb helpers treat a byte as a whole character, so its glyph index is the byte itself and a text
// has as many characters as bytes. The EUC form replaces the helpers for first character, glyph
// index and count, because its katakana pair spans two bytes, and keeps the rest. The functions
// share no state; each works only on the bytes and the length passed in, and the finished tables
// are constant.
int SbFirstCharLen(const unsigned char* mstr, int len) { return len >= 1 && mstr[0] ? 1 : 0; }

unsigned int SbGlyphIndex(const unsigned char* mchar, int len) { return len >= 1 ? mchar[0] : 0; }

// Clamps a negative length to 0. The bytes are not looked at, so a NUL inside the text does not
// shorten the result, while SbFirstCharLen gives 0 at a NUL.
int SbWholeLength(const unsigned char*, int len) { return len > 0 ? len : 0; }

int AtStart(const unsigned char*, int) { return 0; }

// The word runs to the first delimiter; the run of that same delimiter
// character that follows is counted and skipped.
const unsigned char* SbNextWord(const unsigned char* mstr, int len, WordInfo* word)
{
    *word = WordInfo{0, 0, 0};
    // For "ab  c" the word length is 2, the delimiter is the space with count 2, and the result
    // points at "c". Text that starts with a delimiter gives a word of length 0.
    int i = 0;
    while (i < len && !IsWordDelimiter(mstr[i]))
        ++i;
    word->len = i;
    if (i < len) {
        unsigned char d = mstr[i];
        int j = i;
        // Starting j at the delimiter itself makes the count at least 1, so the returned pointer
        // moves on whenever len is positive. A different delimiter ends the run: if space and tab
        // both delimit, "a", space, tab counts only the space, and the next call starts at the tab
        // with an empty word.
        while (j < len && mstr[j] == d)
            ++j;
        word->delimiter = d;
        word->delimiter_count = j - i;
    }
    return mstr + word->len + word->delimiter_count;
}

bool IsKanaPair(const unsigned char* mstr, int len)
{
    // The length is tested first so that a lone 8E at the end of the text never reads a byte
    // beyond it. 8E followed by anything outside A1-DF is not a pair and counts as a single byte.
    return len >= 2 && mstr[0] == 0x8E && mstr[1] >= 0xA1 && mstr[1] <= 0xDF;
}

int JisX0201EucFirstCharLen(const unsigned char* mstr, int len)
{
    // A NUL gives 0 just like an empty text, which is what stops JisX0201EucCharCount.
    if (len < 1 || mstr[0] == 0)
        return 0;
    return IsKanaPair(mstr, len) ? 2 : 1;
}

unsigned int JisX0201EucGlyphIndex(const unsigned char* mchar, int len)
{
    if (len < 1)
        return 0;
    // A katakana pair is indexed by its second byte, so 8E B1 gives B1, the same index the
    // one-byte Roman form gives for that character.
    return IsKanaPair(mchar, len) ? mchar[1] : mchar[0];
}

int JisX0201EucCharCount(const unsigned char* mstr, int len)
{
    // The bytes 41 8E B1 42 count as 3 characters. A malformed 8E 41 counts as 2, since the 8E is
    // then a character of its own.
    int count = 0;
    for (int pos = 0; pos < len;) {
        int n = JisX0201EucFirstCharLen(mstr + pos, len - pos);
        // A zero length means a NUL was reached; without this break pos would stop advancing and
        // the loop would never end.
        if (n == 0)
            break;
        pos += n;
        ++count;
    }
    return count;
}

// The single-byte charsets share every operation but the name test and the
// conversions; the default character is a space.
#define SINGLE_BYTE_CHARSET(var, count, name, test, to, from)                    \
    const CharsetOps var = {count, 1, 1, name, 0x20, SbFirstCharLen, SbGlyphIndex, \
                            SbWholeLength, test, SbWholeLength, SbNextWord, AtStart, to, from}

int TestAscii(const char* n) { return NameTest(n, "ASCII", nullptr); }
// Latin numbers and part numbers part ways after Latin-4: part 9 is Latin-5, part 10 is Latin-6,
// and parts 13 to 16 are Latin-7 to Latin-10. The alias therefore cannot be derived from the part
// number.
int TestIso16(const char* n) { return NameTest(n, "ISO", "8859-16", "LATIN", "10"); }
int TestIso15(const char* n) { return NameTest(n, "ISO", "8859-15", "LATIN", "9"); }
int TestIso14(const char* n) { return NameTest(n, "ISO", "8859-14", "LATIN8"); }
int TestIso13(const char* n) { return NameTest(n, "ISO", "8859-13", "LATIN7"); }
// TIS 620 is the Thai national standard on which part 11 is based.
int TestIso11(const char* n) { return NameTest(n, "ISO", "8859-11", "TIS", "620"); }
int TestIso10(const char* n) { return NameTest(n, "ISO", "8859-10", "LATIN6"); }
int TestIso9(const char* n) { return NameTest(n, "ISO", "8859-9", "LATIN5"); }
int TestIso8(const char* n) { return NameTest(n, "ISO", "8859-8", "HEBREW"); }
int TestIso7(const char* n) { return NameTest(n, "ISO", "8859-7", "GREEK"); }
int TestIso6(const char* n) { return NameTest(n, "ISO", "8859-6", "ARABIC"); }
int TestIso5(const char* n) { return NameTest(n, "ISO", "8859-5", "CYRILLIC"); }
int TestIso4(const char* n) { return NameTest(n, "ISO", "8859-4", "LATIN4"); }
int TestIso3(const char* n) { return NameTest(n, "ISO", "8859-3", "LATIN3"); }
int TestIso2(const char* n) { return NameTest(n, "ISO", "8859-2", "LATIN2"); }
int TestIso1(const char* n) { return NameTest(n, "ISO", "8859-1", "LATIN1"); }
int TestJisX0201Roman(const char* n) { return NameTest(n, "JISX0201", "-1"); }
int TestJisX0201Euc(const char* n) { return NameTest(n, "JISX0201", "-0"); }

}  // namespace

// ASCII has 128 codes, against 256 for the ISO parts; AsciiToUnicode likewise gives 0 for bytes of
// 80 and above.
SINGLE_BYTE_CHARSET(kUsAscii, 128, "US-ASCII", TestAscii, AsciiToUnicode, AsciiFromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_16, 256, "ISO8859-16", TestIso16, Iso8859_16ToUnicode, Iso8859_16FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_15, 256, "ISO8859-15", TestIso15, Iso8859_15ToUnicode, Iso8859_15FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_14, 256, "ISO8859-14", TestIso14, Iso8859_14ToUnicode, Iso8859_14FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_13, 256, "ISO8859-13", TestIso13, Iso8859_13ToUnicode, Iso8859_13FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_11, 256, "ISO8859-11", TestIso11, Iso8859_11ToUnicode, Iso8859_11FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_10, 256, "ISO8859-10", TestIso10, Iso8859_10ToUnicode, Iso8859_10FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_9, 256, "ISO8859-9", TestIso9, Iso8859_9ToUnicode, Iso8859_9FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_8, 256, "ISO8859-8", TestIso8, Iso8859_8ToUnicode, Iso8859_8FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_7, 256, "ISO8859-7", TestIso7, Iso8859_7ToUnicode, Iso8859_7FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_6, 256, "ISO8859-6", TestIso6, Iso8859_6ToUnicode, Iso8859_6FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_5, 256, "ISO8859-5", TestIso5, Iso8859_5ToUnicode, Iso8859_5FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_4, 256, "ISO8859-4", TestIso4, Iso8859_4ToUnicode, Iso8859_4FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_3, 256, "ISO8859-3", TestIso3, Iso8859_3ToUnicode, Iso8859_3FromUnicode);
SINGLE_BYTE_CHARSET(kIso8859_2, 256, "ISO8859-2", TestIso2, Iso8859_2ToUnicode, Iso8859_2FromUnicode);
// Part 1 uses the Latin1 conversions, which need no table because its bytes equal their code
// points.
SINGLE_BYTE_CHARSET(kIso8859_1, 256, "ISO8859-1", TestIso1, Latin1ToUnicode, Latin1FromUnicode);
// Katakana are single bytes A1-DF in this form, so the Sb helpers fit it unchanged; only the
// conversions know about them.
SINGLE_BYTE_CHARSET(kJisX0201Roman, 190, "JISX0201-1", TestJisX0201Roman, JisX0201RomanToUnicode,
                    JisX0201RomanFromUnicode);

// Bytes per character 1 but at most 2: its device fonts are multibyte ones.
const CharsetOps kJisX0201Euc = {190, 1, 2, "JISX0201-0", 0x20, JisX0201EucFirstCharLen,
                                 JisX0201EucGlyphIndex, JisX0201EucCharCount, TestJisX0201Euc,
                                 SbWholeLength, SbNextWord, AtStart, JisX0201EucToUnicode,
                                 NoFromUnicode};

}  // namespace charset
