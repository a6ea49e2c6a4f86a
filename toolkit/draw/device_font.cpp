// Device-font names, style words, the two device-font lists and which
// languages enable a font.
#include "toolkit/draw/font_internal.h"
#include "toolkit/base/startup_cause.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// A list threaded through the device fonts' own link fields, so it allocates nothing. The tail
// lets AddDevFont append without a walk, which keeps the fonts in load order.
struct DevFontList {
    DevFont* head = nullptr;
    DevFont* tail = nullptr;
    int count = 0;
};

// Written only while fonts load at start-up, read-only afterwards.
DevFontList sbc_list;
DevFontList mbc_list;

// Start of field n (0 first) of a hyphen-joined name, null when missing.
const char* FontNameField(const char* name, int n)
{
    if (!name)
        return nullptr;
    for (; n > 0; --n) {
        name = std::strchr(name, '-');
        if (!name)
            return nullptr;
        ++name;
    }
    // The result points into name and runs to the end of the string, past later hyphens. Callers
    // cut it themselves, and GetCharsetFromFontName relies on the rest being there.
    return name;
}

// Copies field n up to the next hyphen, at most max characters.
char* CopyFontNameField(const char* name, int n, char* out, size_t max)
{
    const char* field = FontNameField(name, n);
    if (!field)
        return nullptr;
    size_t len = std::strcspn(field, "-");
    // The terminator comes on top of max, so out must have room for max + 1 bytes.
    if (len > max)
        len = max;
    std::memcpy(out, field, len);
    out[len] = '\0';
    return out;
}

// Gives -1 for a field that is missing, empty, last in the name or without leading digits. Text
// after the digits is ignored: "16x" gives 16.
int FontNameNumber(const char* name, int n)
{
    char buf[LEN_FONT_NAME + 1];
    // A number field must be followed by another field.
    if (!CopyFontNameField(name, n, buf, LEN_FONT_NAME) || !FontNameField(name, n + 1) || !buf[0])
        return -1;
    char* end = nullptr;
    long v = std::strtol(buf, &end, 10);
    // The upper bound keeps the cast to int from changing the value.
    if (end == buf || v < 0 || v > 0x7FFFFFFF)
        return -1;
    return static_cast<int>(v);
}

}  // namespace

// Reads six letters by position: weight, slant, flip, other, underline, struck-out. "brHSun" gives
// bold, horizontal flip, autoscale and underline. Unknown letters in the flip and other positions
// are ignored, while elsewhere they make the whole style FS_INVALID. Letters after the sixth are
// not looked at.
uint32_t ParseFontStyle(const char* style)
{
    if (!style || std::strlen(style) < 6)
        return FS_INVALID;
    uint32_t word = 0;
    switch (style[0]) {
    case 'b': word |= FS_WEIGHT_BOLD; break;
    case 'c': word |= FS_WEIGHT_BOOK; break;
    case 'd': word |= FS_WEIGHT_DEMIBOLD; break;
    case 'k': word |= FS_WEIGHT_ANTIALIAS; break;
    case 'l': word |= FS_WEIGHT_OUTLINE; break;
    case 'm': word |= FS_WEIGHT_MEDIUM; break;
    case 'r': break;
    default: return FS_INVALID;
    }
    switch (style[1]) {
    case '*': word |= FS_SLANT_MASK; break;
    case 'i': word |= FS_SLANT_ITALIC; break;
    case 'o': word |= FS_SLANT_OBLIQUE; break;
    case 'r': break;
    default: return FS_INVALID;
    }
    switch (style[2]) {
    case 'H': word |= FS_FLIP_HORZ; break;
    case 'V': word |= FS_FLIP_VERT; break;
    case 'T': word |= FS_FLIP_HORZ | FS_FLIP_VERT; break;
    default: break;
    }
    switch (style[3]) {
    case 'S': word |= FS_OTHER_AUTOSCALE; break;
    case 'N': word |= FS_OTHER_TTFNOCACHE; break;
    case 'K': word |= FS_OTHER_TTFKERN; break;
    case 'R': word |= FS_OTHER_TTFNOCACHE | FS_OTHER_TTFKERN; break;
    default: break;
    }
    switch (style[4]) {
    case 'u': word |= FS_UNDERLINE_LINE; break;
    case 'n': word &= ~FS_UNDERLINE_MASK; break;
    case '*': word |= FS_UNDERLINE_MASK; break;
    default: return FS_INVALID;
    }
    switch (style[5]) {
    case 's': word |= FS_STRUCKOUT_LINE; break;
    case 'n': word &= ~FS_STRUCKOUT_MASK; break;
    case '*': word |= FS_STRUCKOUT_MASK; break;
    default: return FS_INVALID;
    }
    return word;
}

// Compares without regard to case; null and unknown names give -1.
int GetFontTypeFromName(const char* type)
{
    static constexpr struct {
        const char* name;
        int kind;
    } kinds[] = {{"rbf", FONT_TYPE_RBF}, {"vbf", FONT_TYPE_VBF}, {"ttf", FONT_TYPE_TTF},
                 {"t1f", FONT_TYPE_T1F}, {"*", FONT_TYPE_ALL}};
    if (!type)
        return -1;
    for (const auto& k : kinds)
        if (strcasecmp(type, k.name) == 0)
            return k.kind;
    return -1;
}

char* GetFontTypeFromFontName(const char* name, char* type)
{
    // The type needs a field after it.
    if (!FontNameField(name, 1))
        return nullptr;
    return CopyFontNameField(name, 0, type, LEN_FONT_NAME);
}

char* GetFontFamilyFromFontName(const char* name, char* family)
{
    // The family must have a style field after it, so a name of just type and family gives null.
    if (!FontNameField(name, 2))
        return nullptr;
    return CopyFontNameField(name, 1, family, LEN_FONT_NAME);
}

// style must hold seven bytes: the six letters that ParseFontStyle reads and the terminator. A
// shorter field is copied as it is, and ParseFontStyle then rejects it.
char* GetFontStyleFromFontName(const char* name, char* style)
{
    const char* field = FontNameField(name, 2);
    if (!field || !FontNameField(name, 3))
        return nullptr;
    size_t len = std::strcspn(field, "-");
    if (len > 6)
        len = 6;
    std::memcpy(style, field, len);
    style[len] = '\0';
    return style;
}

// The width is field 3 and needs the height after it; the height is field 4 and needs the charset
// list after it.
int GetFontWidthFromFontName(const char* name) { return FontNameNumber(name, 3); }
int GetFontHeightFromFontName(const char* name) { return FontNameNumber(name, 4); }

// Entry n, counted from 0, of the comma-separated list in field 5. With
// "ttf-arial-rrncnn-0-0-ISO8859-1,UTF-8", n = 1 gives "UTF-8". A missing or empty entry gives
// null.
char* GetCharsetFromFontName(const char* name, int n, char* charset)
{
    const char* list = FontNameField(name, 5);
    if (!list)
        return nullptr;
    for (; n > 0; --n) {
        list = std::strchr(list, ',');
        if (!list)
            return nullptr;
        ++list;
    }
    // Cut at the comma, not at a hyphen, because charset names such as ISO8859-1 contain hyphens
    // themselves.
    size_t len = std::strcspn(list, ",");
    if (len == 0)
        return nullptr;
    if (len > LEN_FONT_NAME)
        len = LEN_FONT_NAME;
    std::memcpy(charset, list, len);
    charset[len] = '\0';
    return charset;
}

// Gives the bit number to test in the language mask, or -1 for a font that needs no language bit.
// Pairs and charsets outside the tables fall back to id 0, as does a null argument.
int FontLanguageId(const char* family, const char* charset, bool by_family)
{
    if (!family || !charset)
        return 0;
    if (by_family) {
        if (strcasecmp(family, "arial") == 0 &&
            (strcasecmp(charset, "ISO8859-1") == 0 || strcasecmp(charset, "UTF-8") == 0))
            return -1;
        if (strcasecmp(family, "ANGSAB") == 0 && strcasecmp(charset, "UTF-8") == 0)
            return 24;
        if (strcasecmp(family, "newcentn") == 0 && strcasecmp(charset, "UTF-8") == 0)
            return 26;
        if (strcasecmp(family, "msyh") == 0 && strcasecmp(charset, "GB2312-0") == 0)
            return 1;
        return 0;
    }
    static constexpr struct {
        const char* charset;
        int id;
    } by_charset[] = {{"GB2312-0", 1}, {"JISX0208-1", 17}, {"EUC-KR", 22}, {"BIG5", 23}};
    for (const auto& c : by_charset)
        if (strcasecmp(charset, c.charset) == 0)
            return c.id;
    return 0;
}

bool IsFontEnabled(const char* family, const char* charset, bool by_family, uint64_t language_mask)
{
    int id = FontLanguageId(family, charset, by_family);
    // The tests before the shift keep its count within 0 to 63, as other counts are undefined for
    // a 64-bit value. GB2312-0 by charset has id 1, so it needs mask bit 0x2.
    return id < 0 || (id < 64 && (language_mask >> id & 1u));
}

// ---- lists -------------------------------------------------------------------

void AddDevFont(DevFont* devfont)
{
    char style[8];
    // A name without a usable style still joins a list, marked FS_INVALID.
    devfont->style = GetFontStyleFromFontName(devfont->name, style) ? ParseFontStyle(style) : FS_INVALID;
    // Both links are cleared because the new font becomes the tail, and a walk stops at a null
    // link.
    devfont->sbc_next = nullptr;
    devfont->mbc_next = nullptr;
    bool multibyte = CharsetIsMultibyte(devfont->charset_ops);
    // A reference, so that the tail and count changes below reach the list itself and not a copy.
    DevFontList& list = multibyte ? mbc_list : sbc_list;
    if (list.tail) {
        if (multibyte)
            list.tail->mbc_next = devfont;
        else
            list.tail->sbc_next = devfont;
    } else {
        list.head = devfont;
    }
    list.tail = devfont;
    ++list.count;
}

void ClearDevFontLists(void)
{
    // Forgets the fonts without deleting them; their own link fields stay as they were.
    sbc_list = DevFontList{};
    mbc_list = DevFontList{};
}

DevFont* FirstSbcDevFont(void) { return sbc_list.head; }
DevFont* FirstMbcDevFont(void) { return mbc_list.head; }
int SbcDevFontCount(void) { return sbc_list.count; }
int MbcDevFontCount(void) { return mbc_list.count; }

// Walks both lists as one: null starts it, the multibyte list follows the last single-byte font,
// and null ends it. The font's charset tells which link to follow, so the font must be on the list
// AddDevFont chose for it.
DevFont* GetNextDevFont(DevFont* dev_font)
{
    if (!dev_font)
        return sbc_list.head ? sbc_list.head : mbc_list.head;
    if (!CharsetIsMultibyte(dev_font->charset_ops))
        return dev_font->sbc_next ? dev_font->sbc_next : mbc_list.head;
    return dev_font->mbc_next;
}

bool ReadFontConfigInt(const FontConfigReader& read, const char* section, const char* key, int* value)
{
    char buf[50];
    if (!read)
        return false;
    // On a failed read StartupKeyMissing decides the result, and *value is left untouched.
    if (const int rc = read(section, key, buf, sizeof buf); rc != 0)
        return StartupKeyMissing(rc, section, key);
    char* end = nullptr;
    // Base 0 accepts C prefixes: "0x10" gives 16 and "010" gives 8. Text after the number is
    // ignored.
    long v = std::strtol(buf, &end, 0);
    if (end == buf)
        return StartupBadValue(section, key, buf);
    *value = static_cast<int>(v);
    return true;
}
