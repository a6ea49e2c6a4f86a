// String conversion between UTF-8 and the numbered charsets (charset ids
// in charset.h). The application brings its UTF-8 texts into the charset of
// the configured language with these.
#include <algorithm>
#include <cstring>

#include "charset_internal.h"

namespace {

// A numbered charset and the operations the converters use of it.
struct CharsetConvRecord {
    int charset_id;
    const CharsetOps* ops;
};

const CharsetConvRecord kConvRecords[] = {
    {CHARSET_ID_US_ASCII, &charset::kUsAscii},      {CHARSET_ID_ISO8859_1, &charset::kIso8859_1},
    {CHARSET_ID_ISO8859_2, &charset::kIso8859_2},   {CHARSET_ID_ISO8859_3, &charset::kIso8859_3},
    {CHARSET_ID_ISO8859_4, &charset::kIso8859_4},   {CHARSET_ID_ISO8859_5, &charset::kIso8859_5},
    {CHARSET_ID_ISO8859_6, &charset::kIso8859_6},   {CHARSET_ID_ISO8859_7, &charset::kIso8859_7},
    {CHARSET_ID_ISO8859_8, &charset::kIso8859_8},   {CHARSET_ID_ISO8859_9, &charset::kIso8859_9},
    {CHARSET_ID_ISO8859_10, &charset::kIso8859_10}, {CHARSET_ID_ISO8859_11, &charset::kIso8859_11},
    {CHARSET_ID_ISO8859_13, &charset::kIso8859_13}, {CHARSET_ID_ISO8859_14, &charset::kIso8859_14},
    {CHARSET_ID_ISO8859_15, &charset::kIso8859_15}, {CHARSET_ID_ISO8859_16, &charset::kIso8859_16},
    {CHARSET_ID_GB2312, &charset::kGb2312},         {CHARSET_ID_BIG5, &charset::kBig5},
    {CHARSET_ID_EUC_KR, &charset::kEucKr},          {CHARSET_ID_JISX0201, &charset::kJisX0201Roman},
    {CHARSET_ID_SHIFT_JIS, &charset::kShiftJis},
};

const CharsetOps* FindConvRecord(int charset_id)
{
    for (const CharsetConvRecord& r : kConvRecords)
        if (r.charset_id == charset_id)
            return r.ops;
    return nullptr;
}

// Each thread converts into its own buffer, so conversions on two threads
// never overwrite each other's output.
thread_local unsigned char t_conv_buffer[CHARSET_CONV_BUFFER_SIZE];

// The buffer keeps its last byte for the caller's terminating zero.
constexpr int kConvRoom = CHARSET_CONV_BUFFER_SIZE - 1;

}  // namespace

unsigned char* GetCharsetConvBuffer(void) { return t_conv_buffer; }

int ConvertUTF8ToCharset(const char* utf8, int len, int charset_id, int* out_len)
{
    if (out_len)
        *out_len = 0;
    if (!utf8)
        return -1;
    if (len < 0)
        len = static_cast<int>(std::strlen(utf8));
    if (len == 0)
        return -1;
    unsigned char* buf = t_conv_buffer;
    if (charset_id == CHARSET_ID_UTF8) {
        int n = std::min(len, static_cast<int>(CHARSET_CONV_BUFFER_SIZE));
        std::memcpy(buf, utf8, n);
        if (out_len)
            *out_len = n;
        return len > n ? -2 : 0;
    }
    const CharsetOps* ops = FindConvRecord(charset_id);
    if (!ops && charset_id != CHARSET_ID_UCS2LE)
        return -4;

    auto in = reinterpret_cast<const unsigned char*>(utf8);
    int pos = 0;
    if (len > 2 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF)
        pos = 3;  // byte-order mark
    int written = 0;
    while (pos < len && written < kConvRoom) {
        int n = charset::Utf8SequenceLen(in + pos, len - pos);
        uint16_t wc = charset::Utf8ToUnicode(in + pos, n);
        unsigned char bytes[4];
        int count;
        if (!ops) {
            bytes[0] = static_cast<unsigned char>(wc);
            bytes[1] = static_cast<unsigned char>(wc >> 8);
            count = 2;
        } else if (ops->max_bytes_per_char > 1 && n == 1 && in[pos] < 0x80) {
            bytes[0] = in[pos];  // ASCII stays itself in a multibyte charset
            count = 1;
        } else {
            count = ops->from_unicode(wc, bytes);  // 0: the character is dropped
        }
        if (written + count > CHARSET_CONV_BUFFER_SIZE)
            break;
        std::memcpy(buf + written, bytes, count);
        written += count;
        pos += n;
    }
    if (out_len)
        *out_len = written;
    return pos < len ? -3 : 0;
}

int ConvertCharsetToUTF8(const char* text, int len, char* utf8, int buf_size, int* out_len,
                         int charset_id)
{
    if (out_len)
        *out_len = 0;
    if (!text)
        return -1;
    if (len < 0)
        len = static_cast<int>(std::strlen(text));
    if (len == 0)
        return -1;
    if (!utf8)
        return -2;
    if (charset_id == CHARSET_ID_UTF8) {
        int n = std::max(0, std::min(len, buf_size));
        std::memcpy(utf8, text, n);
        if (out_len)
            *out_len = n;
        return len > n ? -2 : 0;
    }
    const CharsetOps* ops = FindConvRecord(charset_id);
    if (!ops && charset_id != CHARSET_ID_UCS2LE)
        return -4;

    auto in = reinterpret_cast<const unsigned char*>(text);
    auto out = reinterpret_cast<unsigned char*>(utf8);
    int room = buf_size - 1;
    int pos = 0, written = 0;
    bool ended = false;  // the text ended before its length (a zero or a partial value)
    while (pos < len && room > 0) {
        int n;
        uint16_t wc;
        if (!ops) {
            if (len - pos < 2) {
                ended = true;
                break;
            }
            n = 2;
            wc = static_cast<uint16_t>(in[pos] | in[pos + 1] << 8);
            if (wc == 0) {
                ended = true;
                break;
            }
        } else if ((n = ops->first_char_len(in + pos, len - pos)) > 0) {
            wc = ops->to_unicode(in + pos, n);
        } else {
            n = 1;
            if (in[pos] == 0) {
                ended = true;
                break;
            }
            wc = charset::AsciiToUnicode(in + pos, 1);
        }
        // A value without a mapping is shown as "?" rather than cutting the
        // text with a zero byte.
        if (wc == 0)
            wc = '?';
        if (room >= 3) {
            // Room for any 16-bit value's bytes: written in place, where a
            // copy of a few bytes from a scratch was a library call each.
            const int count = charset::Utf8FromUnicode(wc, out + written);
            written += count;
            room -= count;
            pos += n;
            continue;
        }
        unsigned char bytes[4];
        int count = charset::Utf8FromUnicode(wc, bytes);
        if (count > room)
            break;
        std::memcpy(out + written, bytes, count);
        written += count;
        room -= count;
        pos += n;
    }
    if (out_len)
        *out_len = written;
    return pos < len && !ended ? -3 : 0;
}
