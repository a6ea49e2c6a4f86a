// The exported multibyte text functions over a logical font: each walks the
// text in the charsets of the font's two device fonts.
#include "charset.h"

// A given pos_chars needs room for up to len entries, as a character may be one byte.
int GetTextMCharInfo(const LogFont* font, const char* mstr, int len, int* pos_chars)
{
    return GetTextMCharInfoCs(GetLogFontTextCharsets(font), mstr, len, pos_chars);
}

int GetTextWordInfo(const LogFont* font, const char* mstr, int len, int* pos_words, WordInfo* words)
{
    return GetTextWordInfoCs(GetLogFontTextCharsets(font), mstr, len, pos_words, words);
}

int GetFirstMCharLen(const LogFont* font, const char* mstr, int len)
{
    return GetFirstMCharLenCs(GetLogFontTextCharsets(font), mstr, len);
}

// Walks from the start to find the boundaries; a last character running past len counts only its
// bytes inside.
int GetLastMCharLen(const LogFont* font, const char* mstr, int len)
{
    return GetLastMCharLenCs(GetLogFontTextCharsets(font), mstr, len);
}

int GetFirstWord(const LogFont* font, const char* mstr, int len, WordInfo* word)
{
    return GetFirstWordCs(GetLogFontTextCharsets(font), mstr, len, word);
}

int MB2WC(const LogFont* font, uint16_t* wc, const char* mchar, int len)
{
    return MB2WCCs(GetLogFontTextCharsets(font), wc, mchar, len);
}

// Only the low 16 bits of wc count, so 0x10041 converts as 0x0041; no terminator is written.
int WC2MB(const LogFont* font, char* mchar, uint32_t wc)
{
    return WC2MBCs(GetLogFontTextCharsets(font), mchar, wc);
}

int MBS2WCS(const LogFont* font, uint16_t* dest, const char* mstr, int len, int wc_count)
{
    return MBS2WCSCs(GetLogFontTextCharsets(font), dest, mstr, len, wc_count);
}

// A value with no code returns -1, with earlier bytes already in dest. The terminator is written
// only when a zero in wcs ended the walk and room is left.
int WCS2MBS(const LogFont* font, char* dest, const uint16_t* wcs, int wcs_len, int dest_len)
{
    return WCS2MBSCs(GetLogFontTextCharsets(font), dest, wcs, wcs_len, dest_len);
}
