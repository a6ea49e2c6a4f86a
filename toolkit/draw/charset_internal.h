// Operations of the charsets shared between the charset sources: the
// conversions (charset_unicode.cpp) and the splitting operations
// (charset_single_byte.cpp, charset_multibyte.cpp) that the charset list
// (charset_list.cpp) and the string converters put together.
#pragma once

#include <cstdint>

#include "charset.h"

namespace charset {

// Unicode conversions, one pair per charset (to: bytes and their length).
uint16_t AsciiToUnicode(const unsigned char* mchar, int len);
int AsciiFromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t Latin1ToUnicode(const unsigned char* mchar, int len);
int Latin1FromUnicode(uint16_t wc, unsigned char* mchar);
#define CHARSET_ISO8859_CONV(n)                                          \
    uint16_t Iso8859_##n##ToUnicode(const unsigned char* mchar, int len); \
    int Iso8859_##n##FromUnicode(uint16_t wc, unsigned char* mchar);
// The ISO 8859 parts other than 1 (Latin-1 is converted on its own).
#define CHARSET_FOR_EACH_ISO8859_PART(X) \
    X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(13) X(14) X(15) X(16)
CHARSET_FOR_EACH_ISO8859_PART(CHARSET_ISO8859_CONV)
#undef CHARSET_ISO8859_CONV
uint16_t JisX0201RomanToUnicode(const unsigned char* mchar, int len);  // "JISX0201-1"
int JisX0201RomanFromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t JisX0201EucToUnicode(const unsigned char* mchar, int len);  // "JISX0201-0"
uint16_t Gb2312ToUnicode(const unsigned char* mchar, int len);
int Gb2312FromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t GbkToUnicode(const unsigned char* mchar, int len);
uint16_t Gb18030ToUnicode(const unsigned char* mchar, int len);
uint16_t Big5ToUnicode(const unsigned char* mchar, int len);
int Big5FromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t EucKrToUnicode(const unsigned char* mchar, int len);
int EucKrFromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t EucJpToUnicode(const unsigned char* mchar, int len);     // "JISX0208-0"
uint16_t ShiftJisToUnicode(const unsigned char* mchar, int len);  // "JISX0208-1"
int ShiftJisFromUnicode(uint16_t wc, unsigned char* mchar);
uint16_t Utf8ToUnicode(const unsigned char* mchar, int len);
int Utf8FromUnicode(uint16_t wc, unsigned char* mchar);
int NoFromUnicode(uint16_t wc, unsigned char* mchar);  // charsets without a reverse table

// Byte length of the UTF-8 sequence at the start: the leading-ones count of
// its first byte when that many bytes are left, else 1 (also for 80-BF and
// F8-FF); 0 for an empty string.
int Utf8SequenceLen(const unsigned char* mstr, int len);

// The charset records, in list order.
extern const CharsetOps kUsAscii, kIso8859_16, kIso8859_15, kIso8859_14, kIso8859_13, kIso8859_11,
    kIso8859_10, kIso8859_9, kIso8859_8, kIso8859_7, kIso8859_6, kIso8859_5, kIso8859_4,
    kIso8859_3, kIso8859_2, kIso8859_1, kGb18030, kGbk, kGb2312, kBig5, kEucKr, kJisX0201Euc,
    kJisX0208Euc, kJisX0201Roman, kShiftJis, kUtf8;

}  // namespace charset

namespace charset {

// Name test helper: 0 when the name, upper-cased and cut to 15 characters,
// contains a (and b when given), or contains alt_a (and alt_b when given).
int NameTest(const char* name, const char* a, const char* b, const char* alt_a = nullptr,
             const char* alt_b = nullptr);

// Space, tab, newline and carriage return end a word.
inline bool IsWordDelimiter(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace charset
