// Conversion tables of the charsets, generated from the C library's iconv by
// tools/gen_charset_tables.py into charset_tables_*.cpp. A stored 0 means
// the code has no mapping.
#pragma once

#include <cstddef>
#include <cstdint>

namespace charset_tables {

// A run of consecutive code points [first, last] whose codes are
// codes[index + (u - first)]; holes in a run hold 0.
struct UnicodeRange {
    uint16_t first;
    uint16_t last;
    uint32_t index;
};

// Reverse table: ranges sorted by first code point, no two in one 256-value
// page (holes within a page are filled with 0); pages[p] is the first range
// whose last code point is p * 256 or above (257 entries), the only one
// that can hold a value of page p.
struct ReverseTable {
    const UnicodeRange* ranges;
    size_t count;
    const uint16_t* codes;
    const uint16_t* pages;
};

// An ISO 8859 part: bytes A0-FF to Unicode (0: unassigned), and the pairs
// (code point, byte) of its assigned bytes above A0 sorted by code point.
struct SingleByteTable {
    const uint16_t* to_unicode;
    const uint16_t* from_pairs;
    size_t pair_count;
};
extern const SingleByteTable kIso8859_2, kIso8859_3, kIso8859_4, kIso8859_5, kIso8859_6,
    kIso8859_7, kIso8859_8, kIso8859_9, kIso8859_10, kIso8859_11, kIso8859_13, kIso8859_14,
    kIso8859_15, kIso8859_16;

// GB 2312 in EUC form: rows A1-FE x cells A1-FE; the user-defined rows AA-AF
// have their own table (private use area).
extern const uint16_t kGb2312ToUnicode[94 * 94];
extern const uint16_t kGb2312UserToUnicode[6 * 94];
extern const ReverseTable kGb2312FromUnicode;

// GBK and the two-byte codes of GB 18030: leads 81-FE x trails 40-FE without 7F.
extern const uint16_t kGbkToUnicode[126 * 190];
extern const uint16_t kGb18030TwoToUnicode[126 * 190];
// Four-byte GB 18030 codes 81 30 81 30 .. 84 31 A4 39 by linear index.
constexpr int kGb18030FourCount = 39420;
extern const uint16_t kGb18030FourToUnicode[kGb18030FourCount];

// Big5: leads A1-F9 x trails 40-7E, A1-FE.
extern const uint16_t kBig5ToUnicode[89 * 157];
extern const ReverseTable kBig5FromUnicode;

// KS X 1001 in EUC form: A1-FE x A1-FE.
extern const uint16_t kEucKrToUnicode[94 * 94];
extern const ReverseTable kEucKrFromUnicode;

// JIS X 0208 in EUC-JP form (A1-FE x A1-FE) and in Shift_JIS form
// (leads 81-9F, E0-EE x trails 40-FC).
extern const uint16_t kEucJpToUnicode[94 * 94];
extern const uint16_t kShiftJisToUnicode[46 * 189];
extern const ReverseTable kShiftJisFromUnicode;

// The two-byte code (first byte high) of a code point, 0 when none.
uint16_t LookUpReverse(const ReverseTable& table, uint16_t wc);

}  // namespace charset_tables
