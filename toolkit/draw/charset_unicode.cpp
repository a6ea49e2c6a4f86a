// Single characters to and from 16-bit Unicode values, per charset. The
// tables come from charset_tables_*.cpp; the rules for codes that have no
// mapping differ by charset and are kept here.

#include "charset_internal.h"
#include "charset_tables.h"

namespace charset_tables {

// Converts one character at a time between charset bytes and 16-bit code points. Decoders check
// length and byte ranges, then compute an index into a dense table or apply a fixed offset;
// encoders use an identity, a binary search over pairs or the page lookup here, and return the
// number of bytes written, 0 when there is no code. Callers of an encoder must supply room for its
// longest result, three bytes for UTF-8. Unmapped input decodes to 0, a question mark, the byte
// itself or a replacement value, depending on the charset.
uint16_t LookUpReverse(const ReverseTable& table, uint16_t wc)
{
    // The only range that can hold wc: the first reaching into its page.
    const size_t first = table.pages[wc >> 8];
    // Pages beyond the last range have no range to point at, so the index must be checked before
    // it is used.
    if (first >= table.count)
        return 0;
    const UnicodeRange& r = table.ranges[first];
    // The range found may belong to a later page, or cover only part of this one. With a range
    // 0401-0451, the value 0480 selects it through page 4 but lies past its end and gives 0.
    if (wc < r.first || wc > r.last)
        return 0;
    return table.codes[r.index + (wc - r.first)];
}

}  // namespace charset_tables

namespace charset {

using namespace charset_tables;

namespace {

constexpr uint16_t kQuestionMark = 0x3F;

int PutTwoBytes(uint16_t code, unsigned char* mchar)
{
    // Zero is the table's mark for no mapping, so nothing is written and mchar keeps its content.
    // Otherwise the high byte goes first: B0A1 becomes B0 A1.
    if (code == 0)
        return 0;
    mchar[0] = static_cast<unsigned char>(code >> 8);
    mchar[1] = static_cast<unsigned char>(code);
    return 2;
}

int PutByte(unsigned int b, unsigned char* mchar)
{
    // Only the low 8 bits are stored, so callers pass values below 100 hex. A value of 0 is still
    // written and counted as one byte.
    mchar[0] = static_cast<unsigned char>(b);
    return 1;
}

// An ISO 8859 part: 00-A0 are identities, an unassigned byte stands for itself.
uint16_t Iso8859ToUnicode(const SingleByteTable& t, const unsigned char* mchar, int len)
{
    if (len < 1)
        return 0;
    unsigned int b = mchar[0];
    if (b <= 0xA0)
        return static_cast<uint16_t>(b);
    // The table starts at A0, although A0 itself was handled above; bytes A1-FF use entries 1 to
    // 95.
    uint16_t u = t.to_unicode[b - 0xA0];
    return u ? u : static_cast<uint16_t>(b);
}

// Only assigned bytes are reversed: a code point the part lacks has no byte,
// even when an unassigned byte of the same value stands for itself.
int Iso8859FromUnicode(const SingleByteTable& t, uint16_t wc, unsigned char* mchar)
{
    if (wc <= 0xA0)
        return PutByte(wc, mchar);
    // Binary search in the half-open interval [lo, hi), which depends on the pairs being sorted by
    // code point. Each pair takes two array slots, hence 2 * mid for the code point and 2 * mid +
    // 1 for its byte.
    size_t lo = 0, hi = t.pair_count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        uint16_t u = t.from_pairs[2 * mid];
        if (u == wc)
            return PutByte(t.from_pairs[2 * mid + 1], mchar);
        if (u < wc)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

bool InRange(unsigned int b, unsigned int lo, unsigned int hi) { return b >= lo && b <= hi; }

// Table value of a 94 x 94 EUC code (both bytes A1-FE); 0 outside.
uint16_t Euc94(const uint16_t* table, const unsigned char* mchar, int len)
{
    if (len < 2 || !InRange(mchar[0], 0xA1, 0xFE) || !InRange(mchar[1], 0xA1, 0xFE))
        return 0;
    // Rows of 94 cells follow one another: B0 A1 is row 15, cell 0, so entry 1410.
    return table[(mchar[0] - 0xA1) * 94 + (mchar[1] - 0xA1)];
}

// Table value of a GBK-shaped code (81-FE, 40-FE without 7F); 0 outside.
uint16_t GbkShaped(const uint16_t* table, const unsigned char* mchar, int len)
{
    if (len < 2 || !InRange(mchar[0], 0x81, 0xFE) || !InRange(mchar[1], 0x40, 0xFE) ||
        mchar[1] == 0x7F)
        return 0;
    // Trails above 7F move down by one to close the gap: 7E gives 62, 80 gives 63 and FE gives
    // 189, filling the 190 columns exactly.
    unsigned int trail = mchar[1] - 0x40 - (mchar[1] > 0x7F ? 1 : 0);
    return table[(mchar[0] - 0x81) * 190 + trail];
}

uint16_t OrQuestionMark(uint16_t u) { return u ? u : kQuestionMark; }

}  // namespace

uint16_t AsciiToUnicode(const unsigned char* mchar, int len)
{
    return len >= 1 && mchar[0] < 0x80 ? mchar[0] : 0;
}

int AsciiFromUnicode(uint16_t wc, unsigned char* mchar) { return wc < 0x80 ? PutByte(wc, mchar) : 0; }

uint16_t Latin1ToUnicode(const unsigned char* mchar, int len) { return len >= 1 ? mchar[0] : 0; }

int Latin1FromUnicode(uint16_t wc, unsigned char* mchar) { return wc < 0x100 ? PutByte(wc, mchar) : 0; }

#define CHARSET_ISO8859_CONV(n)                                             \
    uint16_t Iso8859_##n##ToUnicode(const unsigned char* mchar, int len)    \
    {                                                                       \
        return Iso8859ToUnicode(charset_tables::kIso8859_##n, mchar, len);  \
    }                                                                       \
    int Iso8859_##n##FromUnicode(uint16_t wc, unsigned char* mchar)         \
    {                                                                       \
        return Iso8859FromUnicode(charset_tables::kIso8859_##n, wc, mchar); \
    }
// Defines a decoder and an encoder for each listed part, bound to that part's table. Part 1 has no
// such table and is served by the Latin1 functions.
CHARSET_FOR_EACH_ISO8859_PART(CHARSET_ISO8859_CONV)
#undef CHARSET_ISO8859_CONV

// JIS X 0201: 5C is the yen sign, A1-DF the half-width katakana; 80 stands
// for the backslash that 5C displaced.
uint16_t JisX0201RomanToUnicode(const unsigned char* mchar, int len)
{
    if (len < 1)
        return 0;
    unsigned int b = mchar[0];
    // Both blocks run in the same order, so one offset is enough: B1 becomes FF71 and DF becomes
    // FF9F.
    if (InRange(b, 0xA1, 0xDF))
        return static_cast<uint16_t>(0xFF61 + (b - 0xA1));
    if (b == 0x5C)
        return 0x00A5;
    if (b == 0x80)
        return 0x005C;
    return static_cast<uint16_t>(b);
}

int JisX0201RomanFromUnicode(uint16_t wc, unsigned char* mchar)
{
    if (wc <= 0xA0)
        return PutByte(wc, mchar);
    if (wc == 0x00A5)
        return PutByte(0x5C, mchar);
    if (InRange(wc, 0xFF61, 0xFF9F))
        return PutByte(0xA1 + (wc - 0xFF61), mchar);
    return 0;
}

// The EUC-JP form: katakana come as 8E followed by A1-DF.
uint16_t JisX0201EucToUnicode(const unsigned char* mchar, int len)
{
    if (len < 1)
        return 0;
    unsigned int b = mchar[0];
    // An 8E without a valid second byte decodes as itself, in step with JisX0201EucFirstCharLen,
    // which gives it length 1. A bare A1-DF is not katakana in this form and falls through to the
    // identity at the end.
    if (b == 0x8E)
        return len >= 2 && InRange(mchar[1], 0xA1, 0xDF)
                   ? static_cast<uint16_t>(0xFF61 + (mchar[1] - 0xA1))
                   : 0x008E;
    if (b == 0x5C)
        return 0x00A5;
    if (b == 0x80)
        return 0x005C;
    return static_cast<uint16_t>(b);
}

uint16_t Gb2312ToUnicode(const unsigned char* mchar, int len)
{
    // The user-defined rows must be tested first, because Euc94 would accept AA-AF too and read
    // them from the main table.
    if (len >= 2 && InRange(mchar[0], 0xAA, 0xAF) && InRange(mchar[1], 0xA1, 0xFE))
        return kGb2312UserToUnicode[(mchar[0] - 0xAA) * 94 + (mchar[1] - 0xA1)];
    return Euc94(kGb2312ToUnicode, mchar, len);
}

int Gb2312FromUnicode(uint16_t wc, unsigned char* mchar)
{
    return PutTwoBytes(LookUpReverse(kGb2312FromUnicode, wc), mchar);
}

uint16_t GbkToUnicode(const unsigned char* mchar, int len) { return GbkShaped(kGbkToUnicode, mchar, len); }

uint16_t Gb18030ToUnicode(const unsigned char* mchar, int len)
{
    // The second byte tells the two forms apart: two-byte codes have 40 or above there, four-byte
    // codes a digit 30-39.
    if (len >= 2 && mchar[1] >= 0x40)
        return OrQuestionMark(GbkShaped(kGb18030TwoToUnicode, mchar, len));
    if (len < 4 || !InRange(mchar[0], 0x81, 0xFE) || !InRange(mchar[1], 0x30, 0x39) ||
        !InRange(mchar[2], 0x81, 0xFE) || !InRange(mchar[3], 0x30, 0x39))
        return kQuestionMark;
    // The four bytes are digits of a mixed-radix number with bases 126, 10, 126 and 10 from the
    // lead on. 81 30 81 30 is 0, 81 31 81 30 is 1260, and 84 31 A4 39 is 39419, the last table
    // entry.
    long index = (((mchar[0] - 0x81) * 10L + (mchar[1] - 0x30)) * 126 + (mchar[2] - 0x81)) * 10 +
                 (mchar[3] - 0x30);
    // Well-formed codes beyond the table, such as 90 30 81 30 for U+10000, do not fit 16 bits and
    // become a question mark.
    return index < kGb18030FourCount ? OrQuestionMark(kGb18030FourToUnicode[index]) : kQuestionMark;
}

uint16_t Big5ToUnicode(const unsigned char* mchar, int len)
{
    if (len < 2 || !InRange(mchar[0], 0xA1, 0xF9))
        return kQuestionMark;
    unsigned int b2 = mchar[1];
    int trail;
    // The two trail ranges are joined: 40-7E give 0 to 62, and A1-FE continue with 63 to 156,
    // making 157 columns.
    if (InRange(b2, 0x40, 0x7E))
        trail = b2 - 0x40;
    else if (InRange(b2, 0xA1, 0xFE))
        trail = b2 - 0x62;
    else
        return kQuestionMark;
    return OrQuestionMark(kBig5ToUnicode[(mchar[0] - 0xA1) * 157 + trail]);
}

int Big5FromUnicode(uint16_t wc, unsigned char* mchar)
{
    return PutTwoBytes(LookUpReverse(kBig5FromUnicode, wc), mchar);
}

uint16_t EucKrToUnicode(const unsigned char* mchar, int len)
{
    // Euc94 gives 0 for malformed as well as unmapped codes, so both end as a question mark.
    return OrQuestionMark(Euc94(kEucKrToUnicode, mchar, len));
}

int EucKrFromUnicode(uint16_t wc, unsigned char* mchar)
{
    return PutTwoBytes(LookUpReverse(kEucKrFromUnicode, wc), mchar);
}

uint16_t EucJpToUnicode(const unsigned char* mchar, int len)
{
    return OrQuestionMark(Euc94(kEucJpToUnicode, mchar, len));
}

uint16_t ShiftJisToUnicode(const unsigned char* mchar, int len)
{
    if (len < 1)
        return kQuestionMark;
    unsigned int b1 = mchar[0];
    // Lead bytes A0-DF (single-byte katakana territory) read as the first code.
    if (InRange(b1, 0xA0, 0xDF))
        return kShiftJisToUnicode[0];
    // This comes after the A0-DF case, which needs only one byte.
    if (len < 2 || !InRange(mchar[1], 0x40, 0xFC))
        return kQuestionMark;
    int row;
    // Leads 81-9F fill rows 0 to 30 and E0-EE rows 31 to 45. Trail 7F keeps its column here, so a
    // row has 189 entries without any shift.
    if (InRange(b1, 0x81, 0x9F))
        row = b1 - 0x81;
    else if (InRange(b1, 0xE0, 0xEE))
        row = b1 - 0xE0 + 31;
    else
        return kQuestionMark;
    return OrQuestionMark(kShiftJisToUnicode[row * 189 + (mchar[1] - 0x40)]);
}

int ShiftJisFromUnicode(uint16_t wc, unsigned char* mchar)
{
    return PutTwoBytes(LookUpReverse(kShiftJisFromUnicode, wc), mchar);
}

int NoFromUnicode(uint16_t, unsigned char*) { return 0; }

int Utf8SequenceLen(const unsigned char* mstr, int len)
{
    if (len < 1)
        return 0;
    unsigned int b = mstr[0];
    // The length comes from the lead byte alone; continuation bytes are not checked. Stray
    // continuation bytes and F8-FF count as 1, as does a sequence longer than the remaining text,
    // so a scan over non-empty text always moves forward.
    int n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 1;
    return n <= len ? n : 1;
}

uint16_t Utf8ToUnicode(const unsigned char* mchar, int len)
{
    if (len < 1)
        return 0;
    unsigned int b = mchar[0];
    if (b < 0x80)
        return static_cast<uint16_t>(b);
    if (b < 0xC0)
        return static_cast<uint16_t>(b & 0x7F);
    int n = Utf8SequenceLen(mchar, len);
    if (n == 1)  // F8-FF, or a sequence cut short by the end of the text
        return 0xFFFD;
    // The mask keeps the payload bits of the lead: 1F for two bytes, 0F for three, 07 for four. E4
    // B8 AD starts with 4, grows to 138 and ends as 4E2D.
    uint32_t v = b & (0x7Fu >> n);
    for (int i = 1; i < n; ++i) {
        if ((mchar[i] & 0xC0) != 0x80)
            return 0x5E;  // "^" marks a broken sequence
        v = v << 6 | (mchar[i] & 0x3F);
    }
    // Four-byte characters above FFFF cannot be held in 16 bits and become the replacement
    // character.
    return v > 0xFFFF ? 0xFFFD : static_cast<uint16_t>(v);
}

int Utf8FromUnicode(uint16_t wc, unsigned char* mchar)
{
    if (wc < 0x80)
        return PutByte(wc, mchar);
    if (wc < 0x800) {
        mchar[0] = static_cast<unsigned char>(0xC0 | wc >> 6);
        mchar[1] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
        return 2;
    }
    // Sixteen bits split into 4, 6 and 6: 4E2D becomes E4 B8 AD. No 16-bit value needs a fourth
    // byte.
    mchar[0] = static_cast<unsigned char>(0xE0 | wc >> 12);
    mchar[1] = static_cast<unsigned char>(0x80 | (wc >> 6 & 0x3F));
    mchar[2] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
    return 3;
}

}  // namespace charset
