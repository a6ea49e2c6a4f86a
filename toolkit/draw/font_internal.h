// Shared inside the font sources: the device-font lists, the two device-font
// kinds' loaders and the charset calls the fonts make.
#pragma once

#include "font.h"
#include "charset.h"

#include <cstdint>
#include <functional>
#include <vector>

// Languages the device offers (bit n: language id n); set by GUI start-up.
extern uint64_t g_LanguageMask;

// Reads one value of the configuration: 0 and the value in buf, or an etc
// error code. Lets the loaders run over the main configuration or any file.
using FontConfigReader = std::function<int(const char* section, const char* key, char* buf, int len)>;

// Integer value (base detected as the etc readers do); false when missing.
bool ReadFontConfigInt(const FontConfigReader& read, const char* section, const char* key, int* value);

// ---- device-font lists -----------------------------------------------------
// Appends to the single-byte or the multibyte list by the device font's
// charset and sets its style word from its name.
void AddDevFont(DevFont* devfont);
void ClearDevFontLists(void);
DevFont* FirstSbcDevFont(void);
DevFont* FirstMbcDevFont(void);
int SbcDevFontCount(void);
int MbcDevFontCount(void);

// ---- the two kinds -----------------------------------------------------------
extern FontOps RawBitmapFontOps;
extern FontOps TrueTypeFontOps;

// Each returns false (having released what it loaded) on a configuration,
// file or engine failure that fails start-up.
bool LoadRawBitmapFonts(const FontConfigReader& read, uint64_t language_mask);
void FreeRawBitmapFonts(void);
bool LoadTrueTypeFonts(const FontConfigReader& read, uint64_t language_mask);
void FreeTrueTypeFonts(void);

bool IsTrueTypeDevFont(const DevFont* devfont);
// Whether a TrueType device font's face has a glyph of its own for the character.
bool TrueTypeHasGlyph(DevFont* devfont, const unsigned char* mchar, int len);

// What the box, pixmap (or bitmap) and advance operations give for one
// character, from one load of its glyph: the box relative to the pen, the
// pen's advance and the bits (grey: a byte a pixel, rows of (w + 3) & ~3;
// else 1-bit rows of (w + 7) / 8).
struct RenderedGlyph {
    int dx = 0, dy = 0, w = 0, h = 0;
    int adv_x = 0;
    int pitch = 0;
    std::vector<uint8_t> bits;
};
// False where the separate operations must be asked (a rotated or kerned
// font, a face's own device font) or the glyph could not be loaded or
// rendered.
bool RenderTrueTypeGlyph(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                         RenderedGlyph* out);

// ---- glyph fallback ----------------------------------------------------------
// The device font that draws a multibyte character: the logical font's own
// multibyte device font when its face has the glyph, else an instance (made
// once per logical font, at its size) of the first other TrueType face of the
// same charset that has it, else the font's own (which draws its missing glyph).
DevFont* MbcDevFontForChar(LogFont* font, const unsigned char* mchar, int len);
// Deletes the fallback instances of a logical font (DestroyLogFont).
void ForgetFallbackDevFonts(const LogFont* font);

// Both kinds, raw-bitmap first; false when either fails.
bool LoadDeviceFonts(const FontConfigReader& read, uint64_t language_mask);
// Undoes LoadDeviceFonts and empties the lists.
void FreeDeviceFonts(void);

// The five grey levels the TrueType kind gives: 0x00, 0x20, 0x40, 0x80, 0xFF,
// chosen by rounding the coverage 0..255 to quarters.
inline uint8_t QuantiseGrey(uint8_t coverage)
{
    static constexpr uint8_t levels[5] = {0x00, 0x20, 0x40, 0x80, 0xFF};
    return levels[(coverage * 4 + 127) / 255];
}

// ---- charset calls -------------------------------------------------------------
inline bool CharsetIsMultibyte(const CharsetOps* cs) { return cs->max_bytes_per_char > 1; }
inline bool CharsetAccepts(const CharsetOps* cs, const char* name) { return cs->name_test(name) == 0; }
// Glyph of the charset's default character.
inline unsigned CharsetDefaultGlyph(const CharsetOps* cs)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(cs->default_char >> (8 * i));
    int len = cs->first_char_len(bytes, 4);
    return cs->glyph_index(bytes, len > 0 ? len : 1);
}
