// Charsets: splitting byte strings into characters and words, glyph indexes,
// and conversion to and from 16-bit Unicode values and UTF-8.
//
// Every charset is a static CharsetOps record (never freed). Text is a byte
// string in the charset of the logical font that draws it; a logical font
// walks text with its multibyte charset first and its single-byte charset
// second (TextCharsets below).
#pragma once

#include <cstdint>

struct LogFont;

// One word found by a next-word operation.
struct WordInfo {
    int32_t len;            // word length in bytes
    unsigned char delimiter;  // space, tab, newline or carriage return; 0 for none
    int32_t delimiter_count;  // number of delimiter bytes after the word
};

struct CharsetOps {
    int32_t char_count;          // characters (glyphs of a raw-bitmap font of this charset)
    int32_t bytes_per_char;      // 1, 2 or 4
    int32_t max_bytes_per_char;  // above 1: a multibyte charset
    const char* name;            // canonical name
    uint32_t default_char;       // the default character's bytes, first byte lowest

    // Byte length of the character at the start; 0 when there is none.
    int (*first_char_len)(const unsigned char* mstr, int len);
    // Index of the glyph of the character at the start (len: its byte length).
    unsigned int (*glyph_index)(const unsigned char* mchar, int len);
    // Number of characters in the string.
    int (*string_char_count)(const unsigned char* mstr, int len);
    // 0 when this charset accepts the name, non-zero otherwise.
    int (*name_test)(const char* name);
    // Byte length of the leading run of characters of this charset.
    int (*first_run_len)(const unsigned char* mstr, int len);
    // Fills the word at the start; returns the position after it (see each charset).
    const unsigned char* (*next_word)(const unsigned char* mstr, int len, WordInfo* word);
    // Byte offset of the first character of this charset, -1 when none.
    int (*first_char_pos)(const unsigned char* mstr, int len);
    // Unicode value of the character (len: its byte length).
    uint16_t (*to_unicode)(const unsigned char* mchar, int len);
    // Writes the bytes of a Unicode value (at most 4); 0 when there is no code.
    int (*from_unicode)(uint16_t wc, unsigned char* mchar);
};

// The 26 charsets in look-up order (the order decides which accepts a name first).
enum { CHARSET_COUNT = 26 };
extern const CharsetOps* const g_CharsetList[CHARSET_COUNT];

// The first charset of the list whose name test accepts the name; NULL when none.
const CharsetOps* FindCharsetOpsByAlias(const char* name);
// The charset whose canonical name equals the name upper-cased (15 characters
// compared); NULL when none.
const CharsetOps* FindCharsetOpsByName(const char* name);

// ---------------------------------------------------------------------------
// Multibyte text. A logical font walks text with these two charsets: at each
// position the multibyte charset's character when it has one there, else the
// single-byte charset's; neither ends the walk. single_byte must not be NULL.
struct TextCharsets {
    const CharsetOps* multibyte;  // NULL for a single-byte font
    const CharsetOps* single_byte;
};

// The charsets of a logical font's device fonts (NULL font: both NULL).
TextCharsets GetLogFontTextCharsets(const LogFont* font);

// Each function below exists twice: over a logical font (the exported form)
// and over a TextCharsets pair, which text output and tests use directly.

// Number of characters in the first len bytes (stops at a zero byte); each
// character's byte offset goes to pos_chars when it is given.
int GetTextMCharInfo(const LogFont* font, const char* mstr, int len, int* pos_chars);
int GetTextMCharInfoCs(const TextCharsets& cs, const char* mstr, int len, int* pos_chars);

// Splits the first len bytes into words; offsets to pos_words and WordInfo to
// words when given. Returns the number of words.
int GetTextWordInfo(const LogFont* font, const char* mstr, int len, int* pos_words, WordInfo* words);
int GetTextWordInfoCs(const TextCharsets& cs, const char* mstr, int len, int* pos_words,
                      WordInfo* words);

// Byte length of the first character.
int GetFirstMCharLen(const LogFont* font, const char* mstr, int len);
int GetFirstMCharLenCs(const TextCharsets& cs, const char* mstr, int len);

// Byte length of the last character (edit controls step back over it).
int GetLastMCharLen(const LogFont* font, const char* mstr, int len);
int GetLastMCharLenCs(const TextCharsets& cs, const char* mstr, int len);

// Fills word with the first word; returns its length plus its delimiter count.
int GetFirstWord(const LogFont* font, const char* mstr, int len, WordInfo* word);
int GetFirstWordCs(const TextCharsets& cs, const char* mstr, int len, WordInfo* word);

// One character to its Unicode value (stored in wc when given); returns its
// byte length, 0 when there is no character.
int MB2WC(const LogFont* font, uint16_t* wc, const char* mchar, int len);
int MB2WCCs(const TextCharsets& cs, uint16_t* wc, const char* mchar, int len);

// The bytes of one Unicode value (low 16 bits of wc) into mchar (room for 4):
// their count; 0 for a NULL mchar or value 0; -1 without a multibyte charset or
// when neither charset has a code.
int WC2MB(const LogFont* font, char* mchar, uint32_t wc);
int WC2MBCs(const TextCharsets& cs, char* mchar, uint32_t wc);

// A string to Unicode values (at most wc_count, terminated by 0 when room is
// left); a negative len runs to the terminating zero. Returns the character
// count, -1 for a NULL string.
int MBS2WCS(const LogFont* font, uint16_t* dest, const char* mstr, int len, int wc_count);
int MBS2WCSCs(const TextCharsets& cs, uint16_t* dest, const char* mstr, int len, int wc_count);

// Unicode values to a string of at most dest_len bytes (a zero byte follows
// when the values ended with 0 and room is left); a negative wcs_len runs to
// the terminating 0. Returns the byte count, -1 for NULL wcs or a value
// without a code.
int WCS2MBS(const LogFont* font, char* dest, const uint16_t* wcs, int wcs_len, int dest_len);
int WCS2MBSCs(const TextCharsets& cs, char* dest, const uint16_t* wcs, int wcs_len, int dest_len);

// ---------------------------------------------------------------------------
// String converters between UTF-8 and numbered charsets.
enum CharsetId {
    CHARSET_ID_UCS2LE = 0,  // 16-bit Unicode values, low byte first
    CHARSET_ID_US_ASCII = 1,
    CHARSET_ID_ISO8859_1 = 2,  // ids 2..16: ISO 8859-1 to -16 (there is no -12)
    CHARSET_ID_ISO8859_2 = 3,
    CHARSET_ID_ISO8859_3 = 4,
    CHARSET_ID_ISO8859_4 = 5,
    CHARSET_ID_ISO8859_5 = 6,
    CHARSET_ID_ISO8859_6 = 7,
    CHARSET_ID_ISO8859_7 = 8,
    CHARSET_ID_ISO8859_8 = 9,
    CHARSET_ID_ISO8859_9 = 10,
    CHARSET_ID_ISO8859_10 = 11,
    CHARSET_ID_ISO8859_11 = 12,
    CHARSET_ID_ISO8859_13 = 13,
    CHARSET_ID_ISO8859_14 = 14,
    CHARSET_ID_ISO8859_15 = 15,
    CHARSET_ID_ISO8859_16 = 16,
    CHARSET_ID_GB2312 = 17,
    CHARSET_ID_BIG5 = 18,
    CHARSET_ID_EUC_KR = 19,
    CHARSET_ID_JISX0201 = 20,
    CHARSET_ID_SHIFT_JIS = 21,
    CHARSET_ID_UTF8 = 22,  // copied unchanged
};

// Size of the conversion buffer that receives ConvertUTF8ToCharset's output.
enum { CHARSET_CONV_BUFFER_SIZE = 8 };

// The calling thread's conversion buffer (each thread has its own).
unsigned char* GetCharsetConvBuffer(void);

// Converts UTF-8 text (negative length: up to the terminating zero) into the
// charset, into the calling thread's conversion buffer; the byte count goes
// to out_len. Returns 0 done, -1 NULL or empty text, -2 id 22 with more than 8
// bytes (8 copied), -3 input left over when the buffer is full, -4 unknown id.
int ConvertUTF8ToCharset(const char* utf8, int len, int charset_id, int* out_len);

// Converts text of the charset into UTF-8 in the caller's buffer (no
// terminating zero; one byte of the buffer is always left for it). Returns 0,
// -1 NULL or empty text, -2 NULL buffer or id 22 with a buffer smaller than
// the text (the first buf_size bytes copied), -3 input left over when the
// buffer is full, -4 unknown id.
int ConvertCharsetToUTF8(const char* text, int len, char* utf8, int buf_size, int* out_len,
                         int charset_id);
