// Logical fonts and device fonts.
//
// A logical font (LogFont) is what windows and DCs draw text in: a device-font
// kind, a family, a charset, a style word and a pixel size. When created it is
// bound to a single-byte device font and, for a multibyte charset, a multibyte
// one. Device fonts (DevFont) are loaded once by InitGDIFonts from the
// configuration sections "rawbitmapfonts" and "truetypefonts"; each carries the
// operation table of its kind (FontOps) and its charset (CharsetOps).
#pragma once

#include "mg_types.h"

#include <cstdint>

struct CharsetOps;
struct LogFont;
struct DevFont;

// ---- style word ------------------------------------------------------------
// Built from six letters (weight, slant, flip, other, underline, strike-out)
// by ParseFontStyle; -1 (as uint32_t) means invalid.
#define FS_WEIGHT_MASK 0x000000FFu
#define FS_WEIGHT_BOOK 0x00000001u
#define FS_WEIGHT_BOLD 0x00000002u
#define FS_WEIGHT_ANTIALIAS 0x00000004u
#define FS_WEIGHT_DEMIBOLD 0x00000006u
#define FS_WEIGHT_OUTLINE 0x00000010u
#define FS_WEIGHT_MEDIUM 0x00000020u
#define FS_SLANT_MASK 0x00000F00u
#define FS_SLANT_ITALIC 0x00000100u
#define FS_SLANT_OBLIQUE 0x00000200u
#define FS_FLIP_MASK 0x0000F000u
#define FS_FLIP_HORZ 0x00001000u
#define FS_FLIP_VERT 0x00002000u
#define FS_OTHER_MASK 0x000F0000u
#define FS_OTHER_AUTOSCALE 0x00010000u  // raw-bitmap fonts may be magnified
#define FS_OTHER_TTFNOCACHE 0x00020000u
#define FS_OTHER_TTFKERN 0x00040000u  // TrueType kerning
#define FS_UNDERLINE_MASK 0x00F00000u
#define FS_UNDERLINE_LINE 0x00100000u
#define FS_STRUCKOUT_MASK 0x0F000000u
#define FS_STRUCKOUT_LINE 0x01000000u
#define FS_INVALID 0xFFFFFFFFu

// Device-font kind numbers of the type field of a font name.
#define FONT_TYPE_RBF 1
#define FONT_TYPE_VBF 2
#define FONT_TYPE_TTF 16
#define FONT_TYPE_T1F 17
#define FONT_TYPE_ALL 255

#define LEN_FONT_NAME 15     // type, family and charset of a LogFont
#define LEN_DEVFONT_NAME 127  // longest device-font name

#define FONT_MIN_SIZE 4
#define FONT_MAX_SIZE 256

// The operation table of one device-font kind. Every operation takes the
// logical font and the device font first; a character is a pointer to its
// bytes and its byte length. An empty slot is a null pointer callers test.
struct FontOps {
    int (*get_char_width)(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len);
    int (*get_ave_width)(LogFont* logfont, DevFont* devfont);
    int (*get_max_width)(LogFont* logfont, DevFont* devfont);
    int (*get_font_height)(LogFont* logfont, DevFont* devfont);
    int (*get_font_size)(LogFont* logfont, DevFont* devfont, int expect);
    int (*get_font_ascent)(LogFont* logfont, DevFont* devfont);
    int (*get_font_descent)(LogFont* logfont, DevFont* devfont);
    // 1-bit rows padded to whole bytes, most significant bit leftmost.
    const void* (*get_char_bitmap)(LogFont* logfont, DevFont* devfont, const unsigned char* mchar,
                                   int len, unsigned short* scale);
    // One byte per pixel, 0..255.
    const void* (*get_char_pixmap)(LogFont* logfont, DevFont* devfont, const unsigned char* mchar,
                                   int len, int* pitch, unsigned short* scale);
    void (*start_str_output)(LogFont* logfont, DevFont* devfont);
    int (*get_char_bbox)(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len,
                         int* px, int* py, int* pwidth, int* pheight);
    void (*get_char_advance)(LogFont* logfont, DevFont* devfont, const unsigned char* mchar,
                             int len, int* px, int* py);
    DevFont* (*new_instance)(LogFont* logfont, DevFont* devfont, BOOL need_sbc_font);
    void (*delete_instance)(DevFont* devfont);
};

// One configured font in one charset; TrueType fonts also make one copy per
// logical font (an instance) whose data is the instance record.
struct DevFont {
    char name[LEN_DEVFONT_NAME + 1];  // type-family-style-width-height-charsets
    uint32_t style;
    FontOps* font_ops;
    const CharsetOps* charset_ops;
    DevFont* sbc_next;
    DevFont* mbc_next;
    void* data;
};

struct LogFont {
    char type[LEN_FONT_NAME + 1];
    char family[LEN_FONT_NAME + 1];
    char charset[LEN_FONT_NAME + 1];
    uint32_t style;
    int32_t size;
    int32_t rotation;  // tenths of a degree
    uint16_t mbc_scale;  // whole magnification of the raw-bitmap kind
    uint16_t sbc_scale;
    DevFont* sbc_devfont;  // never null in a created font
    DevFont* mbc_devfont;  // null for a single-byte charset
};

struct FontMetrics {
    int32_t font_height;
    int32_t ascent;
    int32_t descent;
    int32_t max_width;
    int32_t ave_width;
};

struct GlyphBitmap {
    int32_t bbox_x, bbox_y, bbox_w, bbox_h;
    int32_t advance_x, advance_y;
    int32_t bmp_size;
    int32_t bmp_pitch;
    const unsigned char* bits;
};

typedef LogFont* PLOGFONT;
typedef DevFont* PDEVFONT;

// ---- logical fonts ---------------------------------------------------------
LogFont* CreateLogFont(const char* type, const char* family, const char* charset, char weight,
                       char slant, char flip, char other, char underline, char struckout,
                       int size, int rotation);
LogFont* CreateLogFontIndirect(const LogFont* logfont);
// name: type-family-style-width-height-charset; the height is the size.
LogFont* CreateLogFontByName(const char* font_name);
void DestroyLogFont(LogFont* logfont);
// The font CreateLogFontIndirect would make of `wanted`, made on the first
// ask and kept for every later one: for a size a paint needs again each time
// it draws (a text fitted to its room), which would otherwise be made, have
// its glyphs rendered and be destroyed on every paint. The font system owns
// it: never destroy or change it; it goes with the fonts at TermGDIFonts.
// Null when it cannot be made or the store is full (make one of your own).
LogFont* GetSharedLogFont(const LogFont* wanted);
// Copies the logical font selected into the DC (null: the screen DC); nothing
// for a null record.
void GetLogFontInfo(HDC hdc, LogFont* log_font);
void GetFontMetrics(LogFont* logfont, FontMetrics* font_metrics);
// Returns the glyph's bits (also in glyph_bitmap->bits), or null.
const unsigned char* GetGlyphBitmap(LogFont* logfont, const unsigned char* mchar, int mchar_len,
                                    GlyphBitmap* glyph_bitmap);
// Walks every single-byte device font, then every multibyte one; null ends.
DevFont* GetNextDevFont(DevFont* dev_font);

// The system fonts; entry 0 is the fallback of every logical font that no
// device font matches. Filled by the system-font loader.
#define NR_SYSLOGFONTS 19
extern LogFont* g_SysLogFont[NR_SYSLOGFONTS];

// Device fonts of both kinds from the main configuration; 1 on success.
BOOL InitGDIFonts(void);
void TermGDIFonts(void);

// Whether the glyph file of the raw-bitmap font of that name holds every
// glyph its charset and size ask for. TRUE, or FALSE with why in words (the
// system's, for a file that cannot be read).
BOOL CheckRawBitmapFontFile(const char* name, const char* file, const char** why);

// ---- helpers shared with the system fonts ----------------------------------
// Style word of six letters (weight, slant, flip, other, underline,
// strike-out), FS_INVALID when a letter is outside its set.
uint32_t ParseFontStyle(const char* style);
// Kind number of a type name ("rbf" 1, "ttf" 16, "*" 255 ...), -1 if unknown.
int GetFontTypeFromName(const char* type);
// Fields of a device-font name; each returns null when the field is missing.
// The buffers hold at least LEN_FONT_NAME + 1 bytes.
char* GetFontTypeFromFontName(const char* name, char* type);
char* GetFontFamilyFromFontName(const char* name, char* family);
char* GetFontStyleFromFontName(const char* name, char* style);
int GetFontWidthFromFontName(const char* name);   // -1 when missing
int GetFontHeightFromFontName(const char* name);  // -1 when missing
// Charset number n (0 first) of the charset list, null when missing.
char* GetCharsetFromFontName(const char* name, int n, char* charset);
// Language id whose support enables a font of this family and charset
// (-1: always enabled). by_family selects the TrueType rule that also looks
// at the family; the raw-bitmap rule looks at the charset alone.
int FontLanguageId(const char* family, const char* charset, bool by_family);
// True when the language of the font is in language_mask (bit n: id n).
bool IsFontEnabled(const char* family, const char* charset, bool by_family, uint64_t language_mask);
