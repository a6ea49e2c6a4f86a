// Unicode conversion of every charset, checked code by code against the C
// library's iconv. Where the charsets deliberately differ from iconv, the
// difference is written out below as an exception rule of that charset.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "charset.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One iconv conversion direction, reset before every code.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    }
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or false.
    bool Convert(const Bytes& in, Bytes& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char outbuf[64];
        char* ip = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
        char* op = outbuf;
        size_t il = in.size(), ol = sizeof outbuf;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0)
            return false;
        iconv(cd_, nullptr, nullptr, &op, &ol);
        out.assign(outbuf, op);
        return true;
    }

private:
    iconv_t cd_;
};

// Decodes bytes of a charset: the single code point iconv gives, or -1 when it
// refuses them or gives anything else.
class IconvDecoder {
public:
    explicit IconvDecoder(const char* name) : conv_("UTF-32LE", name) {}
    bool ok() const { return conv_.ok(); }
    long Decode(const Bytes& code)
    {
        Bytes out;
        if (!conv_.Convert(code, out) || out.size() != 4)
            return -1;
        return long(out[0]) | long(out[1]) << 8 | long(out[2]) << 16 | long(out[3]) << 24;
    }

private:
    Iconv conv_;
};

class IconvEncoder {
public:
    explicit IconvEncoder(const char* name) : conv_(name, "UTF-32LE") {}
    bool ok() const { return conv_.ok(); }
    bool Encode(uint16_t wc, Bytes& out)
    {
        Bytes in = {static_cast<unsigned char>(wc), static_cast<unsigned char>(wc >> 8), 0, 0};
        return conv_.Convert(in, out);
    }

private:
    Iconv conv_;
};

const CharsetOps* Ops(const char* name)
{
    const CharsetOps* ops = FindCharsetOpsByName(name);
    EXPECT_NE(ops, nullptr) << name;
    return ops;
}

uint16_t ToUnicode(const CharsetOps* ops, const Bytes& code)
{
    return ops->to_unicode(code.data(), static_cast<int>(code.size()));
}

Bytes FromUnicode(const CharsetOps* ops, uint16_t wc)
{
    unsigned char buf[8];
    int n = ops->from_unicode(wc, buf);
    return Bytes(buf, buf + n);
}

// Every code of a charset's code space: the bytes its first-character
// length accepts.
std::vector<Bytes> CodeSpace(const CharsetOps* ops)
{
    std::vector<Bytes> codes;
    if (ops->max_bytes_per_char == 1) {
        for (int b = 0; b < 256; ++b)
            codes.push_back({static_cast<unsigned char>(b)});
        return codes;
    }
    for (int b = 0; b < 256; ++b) {  // single bytes of a multibyte charset
        unsigned char c = static_cast<unsigned char>(b);
        if (ops->first_char_len(&c, 1) == 1)
            codes.push_back({c});
    }
    for (int b1 = 0; b1 < 256; ++b1)
        for (int b2 = 0; b2 < 256; ++b2) {
            unsigned char c[2] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2)};
            if (ops->first_char_len(c, 2) == 2)
                codes.push_back(Bytes(c, c + 2));
        }
    return codes;
}

std::string Hex(const Bytes& b)
{
    std::string s;
    char t[4];
    for (unsigned char c : b) {
        snprintf(t, sizeof t, "%02X ", c);
        s += t;
    }
    return s;
}

// What a charset gives for a code, from iconv's answer (-1: refused, or not
// one value of the 16-bit range) and the charset's own rules.
struct ToUnicodeCase {
    const char* charset;
    const char* iconv_name;
    long (*expected)(const Bytes& code, long iconv_value);
};

long IconvOr(long v, long fallback) { return v >= 0 && v <= 0xFFFF ? v : fallback; }

const ToUnicodeCase kToUnicodeCases[] = {
    // Bytes 80-FF are not ASCII: 0.
    {"US-ASCII", "ASCII", [](const Bytes&, long v) { return IconvOr(v, 0); }},
    {"ISO8859-1", "ISO-8859-1", [](const Bytes&, long v) { return v; }},
    // ISO 8859 parts: a byte the part leaves unassigned stands for itself.
#define ISO_PART(n)                                                             \
    {"ISO8859-" #n, "ISO-8859-" #n, [](const Bytes& c, long v) { return IconvOr(v, c[0]); }},
    ISO_PART(2) ISO_PART(3) ISO_PART(4) ISO_PART(5) ISO_PART(6) ISO_PART(7) ISO_PART(8)
    ISO_PART(9) ISO_PART(10) ISO_PART(11) ISO_PART(13) ISO_PART(14) ISO_PART(15) ISO_PART(16)
#undef ISO_PART
    // Rows AA-AF are the user-defined area, mapped into the private use area.
    {"GB2312-0", "EUC-CN",
     [](const Bytes& c, long v) {
         if (c[0] >= 0xAA && c[0] <= 0xAF)
             return 0xE000L + (c[0] - 0xAA) * 94 + (c[1] - 0xA1);
         return IconvOr(v, 0);
     }},
    {"GBK", "GBK", [](const Bytes&, long v) { return IconvOr(v, 0); }},
    {"GB18030-0", "GB18030", [](const Bytes&, long v) { return IconvOr(v, '?'); }},
    {"BIG5", "BIG5", [](const Bytes&, long v) { return IconvOr(v, '?'); }},
    {"EUC-KR", "EUC-KR", [](const Bytes&, long v) { return IconvOr(v, '?'); }},
    {"JISX0208-0", "EUC-JP", [](const Bytes&, long v) { return IconvOr(v, '?'); }},
    {"JISX0208-1", "SHIFT_JIS", [](const Bytes&, long v) { return IconvOr(v, '?'); }},
    // JIS X 0201 against Shift_JIS's single bytes: 7E stays itself (iconv:
    // overline), 80 is the backslash, other bytes iconv refuses are themselves.
    {"JISX0201-1", "SHIFT_JIS",
     [](const Bytes& c, long v) {
         if (c[0] == 0x7E)
             return 0x7EL;
         if (c[0] == 0x80)
             return 0x5CL;
         return IconvOr(v, c[0]);
     }},
    // JIS X 0201 in EUC form against EUC-JP: single bytes as JIS X 0201 Roman
    // (5C the yen sign, 80 the backslash, bytes iconv refuses are themselves);
    // 8E pairs are the katakana.
    {"JISX0201-0", "EUC-JP",
     [](const Bytes& c, long v) {
         if (c.size() == 1 && c[0] == 0x5C)
             return 0xA5L;
         if (c.size() == 1 && c[0] == 0x80)
             return 0x5CL;
         return IconvOr(v, c[0]);
     }},
};

TEST(CharsetUnicode, ToUnicodeMatchesIconvOverEveryCode)
{
    for (const ToUnicodeCase& tc : kToUnicodeCases) {
        SCOPED_TRACE(tc.charset);
        const CharsetOps* ops = Ops(tc.charset);
        IconvDecoder dec(tc.iconv_name);
        ASSERT_TRUE(ops && dec.ok());
        int mismatches = 0;
        std::vector<Bytes> codes = CodeSpace(ops);
        ASSERT_FALSE(codes.empty());
        for (const Bytes& code : codes) {
            long want = tc.expected(code, dec.Decode(code));
            uint16_t got = ToUnicode(ops, code);
            if (got != want && ++mismatches <= 5)
                ADD_FAILURE() << Hex(code) << "gives " << std::hex << got << ", expected " << want;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// GB 18030's four-byte codes: the table runs to U+FFFF (84 31 A4 39); every
// four-byte code after it gives "?".
TEST(CharsetUnicode, Gb18030FourByteCodesMatchIconv)
{
    const CharsetOps* ops = Ops("GB18030-0");
    IconvDecoder dec("GB18030");
    ASSERT_TRUE(ops && dec.ok());
    int mismatches = 0, mapped = 0;
    Bytes code(4);
    for (int b1 = 0x81; b1 <= 0xFE; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4) {
                    code = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                            static_cast<unsigned char>(b3), static_cast<unsigned char>(b4)};
                    ASSERT_EQ(ops->first_char_len(code.data(), 4), 4);
                    // Beyond the 16-bit range iconv is not asked: those all give "?".
                    bool in_table = b1 < 0x84 || (b1 == 0x84 && (b2 < 0x31 || (b2 == 0x31 && b3 <= 0xA4)));
                    long want = in_table ? IconvOr(dec.Decode(code), '?') : '?';
                    mapped += want != '?';
                    if (ToUnicode(ops, code) != want && ++mismatches <= 5)
                        ADD_FAILURE() << Hex(code) << "expected " << std::hex << want;
                }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(mapped, 39000);
    // A code just past the table.
    EXPECT_EQ(ToUnicode(ops, {0x84, 0x31, 0xA5, 0x30}), '?');
}

// Shift_JIS lead bytes A0-DF read as the code 81 40.
TEST(CharsetUnicode, ShiftJisSingleByteLeadsGiveFirstCode)
{
    const CharsetOps* ops = Ops("JISX0208-1");
    uint16_t first = ToUnicode(ops, {0x81, 0x40});
    EXPECT_EQ(first, 0x3000);
    for (int b = 0xA0; b <= 0xDF; ++b)
        EXPECT_EQ(ToUnicode(ops, {static_cast<unsigned char>(b), 0x41}), first) << b;
}

TEST(CharsetUnicode, JisX0201EucForm)
{
    const CharsetOps* ops = Ops("JISX0201-0");
    EXPECT_EQ(ToUnicode(ops, {0x8E, 0xA1}), 0xFF61);
    EXPECT_EQ(ToUnicode(ops, {0x8E, 0xDF}), 0xFF9F);
    EXPECT_EQ(ToUnicode(ops, {0x8E, 0x41}), 0x008E);
    EXPECT_EQ(ToUnicode(ops, {0x8E}), 0x008E);
    EXPECT_EQ(ToUnicode(ops, {0x5C}), 0x00A5);
    EXPECT_EQ(ToUnicode(ops, {0x80}), 0x005C);
    EXPECT_EQ(ToUnicode(ops, {0x41}), 0x0041);
    EXPECT_TRUE(FromUnicode(ops, 0x41).empty());
}

// From Unicode, over every 16-bit value, against iconv's encoder.
struct FromUnicodeCase {
    const char* charset;
    const char* iconv_name;
};

const FromUnicodeCase kFromUnicodeCases[] = {
    {"US-ASCII", "ASCII"},       {"ISO8859-1", "ISO-8859-1"},   {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"}, {"ISO8859-4", "ISO-8859-4"},   {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"}, {"ISO8859-7", "ISO-8859-7"},   {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"}, {"ISO8859-10", "ISO-8859-10"}, {"ISO8859-11", "ISO-8859-11"},
    {"ISO8859-13", "ISO-8859-13"}, {"ISO8859-14", "ISO-8859-14"}, {"ISO8859-15", "ISO-8859-15"},
    {"ISO8859-16", "ISO-8859-16"}, {"GB2312-0", "EUC-CN"},        {"BIG5", "BIG5"},
    {"EUC-KR", "EUC-KR"},        {"JISX0208-1", "SHIFT_JIS"},
};

TEST(CharsetUnicode, FromUnicodeMatchesIconvOverEveryValue)
{
    for (const FromUnicodeCase& tc : kFromUnicodeCases) {
        SCOPED_TRACE(tc.charset);
        const CharsetOps* ops = Ops(tc.charset);
        IconvEncoder enc(tc.iconv_name);
        ASSERT_TRUE(ops && enc.ok());
        bool two_byte = ops->max_bytes_per_char > 1;
        int mismatches = 0, duplicates = 0;
        for (unsigned u = 1; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            uint16_t wc = static_cast<uint16_t>(u);
            Bytes want;
            bool has = enc.Encode(wc, want);
            // Exceptions: a two-byte charset has no code for what iconv writes
            // in one byte (ASCII, half-width katakana): the single-byte charset
            // of the font serves those. GB 2312 reaches its user-defined rows
            // from the private use area, which iconv's EUC-CN lacks.
            if (two_byte && has && want.size() == 1) {
                has = false;
                want.clear();
            }
            // iconv's one-way codes (U+20A9 to EUC-KR A3 DC, which reads as
            // U+FFE6): the inverse of the to-Unicode table has none.
            if (has && ToUnicode(ops, want) != u) {
                has = false;
                want.clear();
            }
            if (std::string(tc.charset) == "GB2312-0" && u >= 0xE000 && u <= 0xE233) {
                has = true;
                want = {static_cast<unsigned char>(0xAA + (u - 0xE000) / 94),
                        static_cast<unsigned char>(0xA1 + (u - 0xE000) % 94)};
            }
            Bytes got = FromUnicode(ops, wc);
            if (got == want && (has || got.empty()))
                continue;
            // Several codes of one value: the lowest code is written.
            if (has && !got.empty() && ToUnicode(ops, got) == u && got < want) {
                ++duplicates;
                continue;
            }
            if (++mismatches <= 5)
                ADD_FAILURE() << "U+" << std::hex << u << " gives " << Hex(got) << "expected "
                              << (has ? Hex(want) : "none");
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_LT(duplicates, 200);
    }
}

// Round trips of every mapped code: a code comes back itself, or the lowest
// code of the same value.
TEST(CharsetUnicode, RoundTripsOfEveryMappedCode)
{
    for (const FromUnicodeCase& tc : kFromUnicodeCases) {
        SCOPED_TRACE(tc.charset);
        const CharsetOps* ops = Ops(tc.charset);
        ASSERT_TRUE(ops);
        bool two_byte = ops->max_bytes_per_char > 1;
        int trips = 0;
        for (const Bytes& code : CodeSpace(ops)) {
            uint16_t u = ToUnicode(ops, code);
            if (u == 0 || (two_byte && u == '?'))
                continue;  // no mapping
            if (!two_byte && code[0] > 0xA0 && FromUnicode(ops, u).empty())
                continue;  // an unassigned byte standing for itself
            Bytes back = FromUnicode(ops, u);
            ASSERT_FALSE(back.empty()) << Hex(code);
            EXPECT_EQ(ToUnicode(ops, back), u) << Hex(code);
            EXPECT_LE(back, code) << Hex(code);
            ++trips;
        }
        EXPECT_GT(trips, 90);
    }
}

// Unassigned ISO 8859 bytes are not reversed: U+00A5 is not in ISO 8859-3.
TEST(CharsetUnicode, UnassignedIsoByteIsNotReversed)
{
    const CharsetOps* ops = Ops("ISO8859-3");
    EXPECT_EQ(ToUnicode(ops, {0xA5}), 0xA5);
    EXPECT_TRUE(FromUnicode(ops, 0x00A5).empty());
    // ISO 8859-8's multiplication sign is AA; byte D7 is unassigned there.
    const CharsetOps* hebrew = Ops("ISO8859-8");
    EXPECT_EQ(FromUnicode(hebrew, 0x00D7), Bytes{0xAA});
}

TEST(CharsetUnicode, JisX0201RomanFromUnicode)
{
    const CharsetOps* ops = Ops("JISX0201-1");
    EXPECT_EQ(FromUnicode(ops, 0x41), Bytes{0x41});
    EXPECT_EQ(FromUnicode(ops, 0xA0), Bytes{0xA0});
    EXPECT_EQ(FromUnicode(ops, 0xA5), Bytes{0x5C});
    EXPECT_EQ(FromUnicode(ops, 0xFF61), Bytes{0xA1});
    EXPECT_EQ(FromUnicode(ops, 0xFF9F), Bytes{0xDF});
    EXPECT_TRUE(FromUnicode(ops, 0xA6).empty());
    EXPECT_TRUE(FromUnicode(ops, 0x4E2D).empty());
}

// UTF-8 decoding, with the sequence length bounded by the bytes left.
struct Utf8Case {
    Bytes bytes;
    int len;  // bytes given
    int char_len;
    uint16_t value;
};

const Utf8Case kUtf8Cases[] = {
    {{0x41}, 1, 1, 0x41},
    {{0x00}, 1, 1, 0x00},
    {{0xC3, 0xA9}, 2, 2, 0xE9},
    {{0xE4, 0xB8, 0xAD}, 3, 3, 0x4E2D},
    {{0xEF, 0xBF, 0xBF}, 3, 3, 0xFFFF},
    {{0xE4, 0xB8, 0xAD}, 2, 1, 0xFFFD},        // truncated
    {{0xE4, 0xB8, 0xAD}, 1, 1, 0xFFFD},        // truncated
    {{0xF0, 0x9F, 0x98, 0x80}, 4, 4, 0xFFFD},  // above U+FFFF
    {{0xF4, 0x8F, 0xBF, 0xBF}, 4, 4, 0xFFFD},
    {{0xF0, 0x9F, 0x98}, 3, 1, 0xFFFD},        // truncated four-byte sequence
    {{0xF8, 0x88, 0x80, 0x80, 0x80}, 5, 1, 0xFFFD},
    {{0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, 6, 1, 0xFFFD},
    {{0xFE}, 1, 1, 0xFFFD},
    {{0xFF, 0x41}, 2, 1, 0xFFFD},
    {{0x80}, 1, 1, 0x00},  // a continuation byte standing first: its low 7 bits
    {{0xBF}, 1, 1, 0x3F},
    {{0xC3, 0x41}, 2, 2, 0x5E},  // broken sequence: "^"
    {{0xE4, 0xB8, 0x41}, 3, 3, 0x5E},
};

TEST(CharsetUnicode, Utf8DecodingCases)
{
    const CharsetOps* ops = Ops("UTF-8");
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(Hex(c.bytes) + " len " + std::to_string(c.len));
        EXPECT_EQ(ops->first_char_len(c.bytes.data(), c.len), c.char_len);
        EXPECT_EQ(ops->to_unicode(c.bytes.data(), c.char_len), c.value);
        EXPECT_EQ(ops->glyph_index(c.bytes.data(), c.char_len), c.value);
    }
    const unsigned char cut[] = {0xE4, 0xB8};
    EXPECT_EQ(ops->string_char_count(cut, 2), 2);
}

// Every 16-bit value encodes as iconv does and decodes back (surrogates are
// encoded as their bits, which iconv refuses).
TEST(CharsetUnicode, Utf8MatchesIconvOverEveryValue)
{
    const CharsetOps* ops = Ops("UTF-8");
    IconvEncoder enc("UTF-8");
    ASSERT_TRUE(enc.ok());
    int mismatches = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        uint16_t wc = static_cast<uint16_t>(u);
        Bytes got = FromUnicode(ops, wc);
        Bytes want;
        bool surrogate = u >= 0xD800 && u <= 0xDFFF;
        if (!surrogate && (!enc.Encode(wc, want) || got != want) && ++mismatches <= 5)
            ADD_FAILURE() << std::hex << u;
        if (ops->first_char_len(got.data(), static_cast<int>(got.size())) != static_cast<int>(got.size()) ||
            ToUnicode(ops, got) != u)
            if (++mismatches <= 5)
                ADD_FAILURE() << "decode " << std::hex << u;
    }
    EXPECT_EQ(mismatches, 0);
}

// ---------------------------------------------------------------------------
// String converters.

std::string Buffer(int len)
{
    return std::string(reinterpret_cast<const char*>(GetCharsetConvBuffer()), len);
}

struct ToCharsetCase {
    std::string utf8;
    int charset_id;
    int status;
    std::string out;
};

const ToCharsetCase kToCharsetCases[] = {
    {"\xE4\xB8\xAD", CHARSET_ID_GB2312, 0, "\xD6\xD0"},
    {"A", CHARSET_ID_GB2312, 0, "A"},
    {"A\xE4\xB8\xAD", CHARSET_ID_GB2312, 0, "A\xD6\xD0"},
    {"\xEF\xBB\xBF\xE4\xB8\xAD", CHARSET_ID_GB2312, 0, "\xD6\xD0"},  // byte-order mark skipped
    {"\xE4\xB8\xAD", CHARSET_ID_BIG5, 0, "\xA4\xA4"},
    {"\xED\x95\x9C", CHARSET_ID_EUC_KR, 0, "\xC7\xD1"},
    {"\xE3\x81\x82", CHARSET_ID_SHIFT_JIS, 0, "\x82\xA0"},
    {"\xC3\xA9", CHARSET_ID_ISO8859_1, 0, "\xE9"},
    {"\xE2\x82\xAC", CHARSET_ID_ISO8859_15, 0, "\xA4"},
    {"\xEF\xBD\xB1", CHARSET_ID_JISX0201, 0, "\xB1"},
    {"\xE2\x82\xAC", CHARSET_ID_ISO8859_1, 0, ""},            // no code: dropped
    {"a\xF0\x9F\x98\x80" "b", CHARSET_ID_GB2312, 0, "ab"},    // above U+FFFF: dropped
    {"a\xFF" "b", CHARSET_ID_GB2312, 0, "ab"},                // broken byte: dropped, not copied
    {"\xE4\xB8\xAD", CHARSET_ID_UCS2LE, 0, std::string("\x2D\x4E", 2)},
    {"abcdefgh", CHARSET_ID_UTF8, 0, "abcdefgh"},
    {"abcdefghi", CHARSET_ID_UTF8, -2, "abcdefgh"},
    {"abcdefghi", CHARSET_ID_US_ASCII, -3, "abcdefg"},
    // Four two-byte characters fill the 8 bytes.
    {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", CHARSET_ID_GB2312, -3,
     "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0"},
    {"abc", 23, -4, ""},
    {"", CHARSET_ID_GB2312, -1, ""},
};

TEST(CharsetConvert, Utf8ToCharsetCases)
{
    for (const ToCharsetCase& c : kToCharsetCases) {
        SCOPED_TRACE(c.utf8 + " id " + std::to_string(c.charset_id));
        int len = -7;
        EXPECT_EQ(ConvertUTF8ToCharset(c.utf8.c_str(), -1, c.charset_id, &len), c.status);
        EXPECT_EQ(len, static_cast<int>(c.out.size()));
        EXPECT_EQ(Buffer(len), c.out);
    }
    int len = 0;
    EXPECT_EQ(ConvertUTF8ToCharset(nullptr, 3, CHARSET_ID_GB2312, &len), -1);
    EXPECT_EQ(ConvertUTF8ToCharset("\xE4\xB8\xAD" "x", 3, CHARSET_ID_GB2312, &len), 0);
    EXPECT_EQ(len, 2);
}

struct ToUtf8Case {
    std::string text;
    int charset_id;
    int buf_size;
    int status;
    std::string out;
};

const ToUtf8Case kToUtf8Cases[] = {
    {"\xA4\xA4", CHARSET_ID_BIG5, 16, 0, "\xE4\xB8\xAD"},
    {"\xA3\xC0", CHARSET_ID_BIG5, 16, 0, "?"},  // a Big5 code without a mapping
    {"A\xD6\xD0z", CHARSET_ID_GB2312, 16, 0, "A\xE4\xB8\xADz"},
    {"\xA2\xA1", CHARSET_ID_GB2312, 16, 0, "?"},  // no mapping: "?" rather than a zero byte
    {"a\x80" "b", CHARSET_ID_GB2312, 16, 0, "a?b"},
    {"\xAA\xA1", CHARSET_ID_GB2312, 16, 0, "\xEE\x80\x80"},  // user-defined row
    {"\xC7\xD1", CHARSET_ID_EUC_KR, 16, 0, "\xED\x95\x9C"},
    {"\x82\xA0\xB1", CHARSET_ID_SHIFT_JIS, 16, 0, "\xE3\x81\x82?"},
    {"\x5C\xB1", CHARSET_ID_JISX0201, 16, 0, "\xC2\xA5\xEF\xBD\xB1"},
    {"\xE9", CHARSET_ID_ISO8859_1, 16, 0, "\xC3\xA9"},
    {"\xA4", CHARSET_ID_ISO8859_15, 16, 0, "\xE2\x82\xAC"},
    {std::string("\x2D\x4E\x41\x00", 4), CHARSET_ID_UCS2LE, 16, 0, "\xE4\xB8\xAD" "A"},
    {"\xD6\xD0\xD6\xD0", CHARSET_ID_GB2312, 6, -3, "\xE4\xB8\xAD"},  // room is size - 1
    {"\xD6\xD0", CHARSET_ID_GB2312, 3, -3, ""},
    {"abc", CHARSET_ID_UTF8, 3, 0, "abc"},
    {"abcd", CHARSET_ID_UTF8, 3, -2, "abc"},
    {"abc", 99, 16, -4, ""},
};

TEST(CharsetConvert, CharsetToUtf8Cases)
{
    for (const ToUtf8Case& c : kToUtf8Cases) {
        SCOPED_TRACE(Hex(Bytes(c.text.begin(), c.text.end())) + "id " + std::to_string(c.charset_id));
        char buf[32];
        std::memset(buf, 0x55, sizeof buf);
        int len = -7;
        EXPECT_EQ(ConvertCharsetToUTF8(c.text.data(), static_cast<int>(c.text.size()), buf,
                                       c.buf_size, &len, c.charset_id),
                  c.status);
        EXPECT_EQ(std::string(buf, len), c.out);
        EXPECT_EQ(buf[c.buf_size], 0x55);  // nothing beyond the buffer
    }
    char buf[8];
    int len;
    EXPECT_EQ(ConvertCharsetToUTF8(nullptr, 2, buf, 8, &len, CHARSET_ID_GB2312), -1);
    EXPECT_EQ(ConvertCharsetToUTF8("", 0, buf, 8, &len, CHARSET_ID_GB2312), -1);
    EXPECT_EQ(ConvertCharsetToUTF8("ab", 2, nullptr, 8, &len, CHARSET_ID_GB2312), -2);
    // A zero byte ends the text.
    EXPECT_EQ(ConvertCharsetToUTF8("ab\0cd", 5, buf, 8, &len, CHARSET_ID_GB2312), 0);
    EXPECT_EQ(std::string(buf, len), "ab");
}

// Two threads convert different texts at once; each reads back its own
// output from its own buffer.
TEST(CharsetConvert, ThreadsDoNotShareTheConversionBuffer)
{
    auto worker = [](const char* utf8, std::string want, bool* ok, unsigned char** buffer) {
        *buffer = GetCharsetConvBuffer();
        for (int i = 0; i < 20000; ++i) {
            int len = 0;
            if (ConvertUTF8ToCharset(utf8, -1, CHARSET_ID_GB2312, &len) != 0 || Buffer(len) != want) {
                *ok = false;
                return;
            }
        }
        *ok = true;
    };
    bool ok1 = false, ok2 = false;
    unsigned char *buf1 = nullptr, *buf2 = nullptr;
    std::thread t1(worker, "\xE4\xB8\xAD\xE6\x96\x87", std::string("\xD6\xD0\xCE\xC4"), &ok1, &buf1);
    std::thread t2(worker, "abcdefg", std::string("abcdefg"), &ok2, &buf2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
    EXPECT_NE(buf1, buf2);
}

}  // namespace
