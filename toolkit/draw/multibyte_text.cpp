// Multibyte text in a logical font's two charsets: characters, words and
// wide characters. Every function walks the text the same way: at each
// position the multibyte charset's character when it has one there, else the
// single-byte charset's; neither ends the walk.
#include <cstring>

#include "charset.h"

namespace {

using Bytes = const unsigned char*;

Bytes AsBytes(const char* s) { return reinterpret_cast<Bytes>(s); }

// The character at the start and the charset it belongs to; length 0 when
// neither charset has one.
struct CharAt {
    int len;
    const CharsetOps* ops;
};

CharAt FirstChar(const TextCharsets& cs, Bytes s, int len)
{
    if (cs.multibyte) {
        int n = cs.multibyte->first_char_len(s, len);
        if (n > 0)
            return {n, cs.multibyte};
    }
    if (cs.single_byte) {
        int n = cs.single_byte->first_char_len(s, len);
        if (n > 0)
            return {n, cs.single_byte};
    }
    return {0, nullptr};
}

// Splits [pos, end) word by word with one charset's next-word operation;
// false when a word operation consumed nothing.
bool SplitWords(const CharsetOps* ops, Bytes s, int& pos, int end, int* pos_words, WordInfo* words,
                int& count)
{
    while (pos < end) {
        WordInfo wi;
        ops->next_word(s + pos, end - pos, &wi);
        int step = wi.len + wi.delimiter_count;
        if (step <= 0)
            return false;
        if (pos_words)
            pos_words[count] = pos;
        if (words)
            words[count] = wi;
        ++count;
        pos += step;
    }
    return true;
}

}  // namespace

int GetTextMCharInfoCs(const TextCharsets& cs, const char* mstr, int len, int* pos_chars)
{
    if (!mstr)
        return 0;
    Bytes s = AsBytes(mstr);
    int count = 0;
    for (int pos = 0; pos < len && s[pos];) {
        CharAt c = FirstChar(cs, s + pos, len - pos);
        if (c.len == 0)
            break;
        if (pos_chars)
            pos_chars[count] = pos;
        ++count;
        pos += c.len;
    }
    return count;
}

int GetFirstMCharLenCs(const TextCharsets& cs, const char* mstr, int len)
{
    return mstr ? FirstChar(cs, AsBytes(mstr), len).len : 0;
}

int GetLastMCharLenCs(const TextCharsets& cs, const char* mstr, int len)
{
    if (!mstr)
        return 0;
    Bytes s = AsBytes(mstr);
    int last = 0;
    for (int pos = 0; pos < len;) {
        CharAt c = FirstChar(cs, s + pos, len - pos);
        if (c.len == 0)
            break;
        last = c.len <= len - pos ? c.len : len - pos;
        pos += c.len;
    }
    return last;
}

int GetFirstWordCs(const TextCharsets& cs, const char* mstr, int len, WordInfo* word)
{
    WordInfo local;
    if (!word)
        word = &local;
    *word = WordInfo{0, 0, 0};
    if (!mstr || len <= 0 || !cs.single_byte)
        return 0;
    Bytes s = AsBytes(mstr);
    int at = cs.multibyte ? cs.multibyte->first_char_pos(s, len) : -1;
    if (at == 0)
        cs.multibyte->next_word(s, cs.multibyte->first_run_len(s, len), word);
    else
        cs.single_byte->next_word(s, at > 0 ? at : len, word);
    return word->len + word->delimiter_count;
}

int GetTextWordInfoCs(const TextCharsets& cs, const char* mstr, int len, int* pos_words,
                      WordInfo* words)
{
    if (!mstr || !cs.single_byte)
        return 0;
    Bytes s = AsBytes(mstr);
    int count = 0;
    int pos = 0;
    while (pos < len) {
        int at = cs.multibyte ? cs.multibyte->first_char_pos(s + pos, len - pos) : -1;
        if (at == 0) {
            int run = cs.multibyte->first_run_len(s + pos, len - pos);
            if (run <= 0 || !SplitWords(cs.multibyte, s, pos, pos + run, pos_words, words, count))
                break;
        } else {
            int end = at > 0 ? pos + at : len;
            if (!SplitWords(cs.single_byte, s, pos, end, pos_words, words, count))
                break;
        }
    }
    return count;
}

int MB2WCCs(const TextCharsets& cs, uint16_t* wc, const char* mchar, int len)
{
    if (!mchar)
        return 0;
    CharAt c = FirstChar(cs, AsBytes(mchar), len);
    if (c.len > 0 && wc)
        *wc = c.ops->to_unicode(AsBytes(mchar), c.len);
    return c.len;
}

namespace {

// Bytes of one value in the font's charsets: multibyte first, then
// single-byte; -1 without a multibyte charset or when neither has a code.
int CharBytes(const TextCharsets& cs, uint16_t wc, unsigned char (&bytes)[4])
{
    if (!cs.multibyte)
        return -1;
    int n = cs.multibyte->from_unicode(wc, bytes);
    if (n == 0 && cs.single_byte)
        n = cs.single_byte->from_unicode(wc, bytes);
    return n > 0 ? n : -1;
}

}  // namespace

int WC2MBCs(const TextCharsets& cs, char* mchar, uint32_t wc)
{
    uint16_t value = static_cast<uint16_t>(wc);
    if (!mchar || value == 0)
        return 0;
    unsigned char bytes[4];
    int n = CharBytes(cs, value, bytes);
    if (n > 0)
        std::memcpy(mchar, bytes, n);
    return n;
}

int MBS2WCSCs(const TextCharsets& cs, uint16_t* dest, const char* mstr, int len, int wc_count)
{
    if (!mstr)
        return -1;
    if (len < 0)
        len = static_cast<int>(std::strlen(mstr));
    Bytes s = AsBytes(mstr);
    int count = 0;
    for (int pos = 0; pos < len && count < wc_count && s[pos];) {
        CharAt c = FirstChar(cs, s + pos, len - pos);
        if (c.len == 0)
            break;
        if (dest)
            dest[count] = c.ops->to_unicode(s + pos, c.len);
        ++count;
        pos += c.len;
    }
    // Terminated whenever room is left, so the result is always a string.
    if (dest && count < wc_count)
        dest[count] = 0;
    return count;
}

int WCS2MBSCs(const TextCharsets& cs, char* dest, const uint16_t* wcs, int wcs_len, int dest_len)
{
    if (!wcs)
        return -1;
    int total = 0;
    bool at_zero = false;
    for (int i = 0; wcs_len < 0 || i < wcs_len; ++i) {
        if (wcs[i] == 0) {
            at_zero = true;
            break;
        }
        unsigned char bytes[4];
        int n = CharBytes(cs, wcs[i], bytes);
        if (n < 0)
            return -1;
        if (total + n > dest_len)
            break;
        if (dest)
            std::memcpy(dest + total, bytes, n);
        total += n;
    }
    if (at_zero && dest && total < dest_len)
        dest[total] = 0;
    return total;
}
