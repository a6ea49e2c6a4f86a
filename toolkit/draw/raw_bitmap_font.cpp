// Raw-bitmap device fonts: headerless files of fixed-size 1-bit glyphs, one
// per character of a charset, magnified by whole factors on request.
#include "toolkit/draw/font_internal.h"
#include "toolkit/base/startup_cause.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host_tools.h"

namespace {

// Reads the font list of the configuration, maps each glyph file and registers a device font that
// answers metric and glyph requests from the mapping. Loading makes a RawFont with the glyphs and
// a DevFont whose data pointer leads back to it; the functions in the operations table start from
// that pointer. The factor chosen by FontSize is stored in the LogFont, not here, so one device
// font can serve logical fonts of different sizes. The file-wide set owns both objects until
// FreeRawBitmapFonts drops them.
constexpr const char* kSection = "rawbitmapfonts";
constexpr int kMaxRawFontName = 79;
constexpr int kMaxFontFile = 1023;

// Not copyable, because the destructor unmaps the glyphs: a copy would unmap the same pages a
// second time.
struct RawFont {
    const CharsetOps* charset = nullptr;
    int nr_glyphs = 0;
    int width = 0;
    int height = 0;
    // The glyph file mapped, not read: a run in one language touches a few
    // pages of a multibyte charset's glyphs (the GB2312 file's 261 kB), and
    // only the pages touched are resident.
    const unsigned char* data = nullptr;
    // Length to hand to munmap; 0 means nothing was mapped and data is still null.
    size_t mapped = 0;

    RawFont() = default;
    RawFont(const RawFont&) = delete;
    RawFont& operator=(const RawFont&) = delete;
    ~RawFont()
    {
        if (mapped)
            munmap(const_cast<unsigned char*>(data), mapped);
    }
    // Rows are padded to whole bytes: a glyph 12 wide and 24 high takes 2 * 24 = 48 bytes.
    size_t GlyphBytes() const { return static_cast<size_t>(height) * ((width + 7) / 8); }
};

// Raw pointers to these objects are handed out (DevFont::data, AddDevFont), so each has its own
// unique_ptr: the vectors can grow without moving them.
struct RawFontSet {
    std::vector<std::unique_ptr<RawFont>> fonts;
    std::vector<std::unique_ptr<DevFont>> devfonts;
};
RawFontSet loaded;

const RawFont* Font(const DevFont* devfont) { return static_cast<const RawFont*>(devfont->data); }

// A logical font keeps separate factors for its single-byte and its multibyte device font, since
// the two may need different magnification to reach the same size.
int Scale(const LogFont* logfont, const DevFont* devfont)
{
    return CharsetIsMultibyte(devfont->charset_ops) ? logfont->mbc_scale : logfont->sbc_scale;
}

int CharWidth(LogFont* logfont, DevFont* devfont, const unsigned char*, int)
{
    return Font(devfont)->width * Scale(logfont, devfont);
}

int Width(LogFont* logfont, DevFont* devfont) { return Font(devfont)->width * Scale(logfont, devfont); }

int Height(LogFont* logfont, DevFont* devfont) { return Font(devfont)->height * Scale(logfont, devfont); }

// Stepped by the magnified height, not multiplied by the factor: a 16-pixel font has 2 at factor
// 1, but at factor 2 its 32 pixels give 3. Ascent takes the rest, so the two add up to Height.
int Descent(LogFont* logfont, DevFont* devfont)
{
    int h = Height(logfont, devfont);
    return h >= 40 ? 6 : h >= 20 ? 3 : h >= 15 ? 2 : h >= 10 ? 1 : 0;
}

int Ascent(LogFont* logfont, DevFont* devfont) { return Height(logfont, devfont) - Descent(logfont, devfont); }

// The whole factor that brings the height nearest to the request; on a tie
// the larger factor wins.
int FontSize(LogFont* logfont, DevFont* devfont, int expect)
{
    int height = Font(devfont)->height;
    int scale = 1;
    // Without the autoscale style the factor stays 1, whatever size was asked for.
    if ((logfont->style & FS_OTHER_AUTOSCALE) && height > 0) {
        int distance = std::abs(height - expect);
        // For height 16 and a request of 40 the distances are 24, 8, 8 and 24: factor 3 still
        // replaces 2 on the tie, 4 ends the loop, and 48 is returned.
        while (distance > 0 && scale < FONT_MAX_SIZE) {
            int next = std::abs(height * (scale + 1) - expect);
            if (next > distance)
                break;
            ++scale;
            distance = next;
        }
    }
    // Goes into the field that Scale reads for this charset, so later metrics and bitmaps follow
    // the last size chosen here.
    if (CharsetIsMultibyte(devfont->charset_ops))
        logfont->mbc_scale = static_cast<uint16_t>(scale);
    else
        logfont->sbc_scale = static_cast<uint16_t>(scale);
    return height * scale;
}

// Returns the unmagnified glyph inside the mapping, valid only while the font is loaded; the
// caller has to enlarge it by the factor put in scale.
const void* CharBitmap(LogFont* logfont, DevFont* devfont, const unsigned char* mchar, int len,
                       unsigned short* scale)
{
    const RawFont* font = Font(devfont);
    unsigned glyph = font->charset->glyph_index(mchar, len);
    // A character without a glyph gets the charset's default one, and glyph 0 if that is out of
    // range as well. As the index is unsigned, a negative result counts as too large.
    if (glyph >= static_cast<unsigned>(font->nr_glyphs))
        glyph = CharsetDefaultGlyph(font->charset);
    if (glyph >= static_cast<unsigned>(font->nr_glyphs))
        glyph = 0;
    if (scale)
        *scale = static_cast<unsigned short>(Scale(logfont, devfont));
    return font->data + glyph * font->GlyphBytes();
}

// Maps the glyphs, or nothing when the file is missing or short.
bool ReadGlyphFile(const char* path, RawFont* font)
{
    off_t length = 0;
    const int fd = OpenRegularFileFd(path, false, &length, nullptr);
    if (fd < 0)
        return false;
    const size_t size = font->GlyphBytes() * font->nr_glyphs;
    if (size == 0) {  // no glyphs: nothing to map
        close(fd);
        return true;
    }
    // The length is checked first because touching a mapped page beyond the end of the file raises
    // SIGBUS. A longer file is accepted. The mapping outlives the descriptor, which can be closed
    // either way.
    void* at = length >= 0 && static_cast<uint64_t>(length) >= size
                   ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                   : MAP_FAILED;
    close(fd);
    if (at == MAP_FAILED)
        return false;
    font->data = static_cast<const unsigned char*>(at);
    font->mapped = size;
    return true;
}

}  // namespace

FontOps RawBitmapFontOps = {
    CharWidth, Width, Width, Height, FontSize, Ascent, Descent, CharBitmap,
    nullptr,   nullptr, nullptr, nullptr, nullptr, nullptr,
};

bool LoadRawBitmapFonts(const FontConfigReader& read, uint64_t language_mask)
{
    int number = 0;
    if (!ReadFontConfigInt(read, kSection, "font_number", &number))
        return false;
    for (int i = 0; i < number; ++i) {
        char key[32], name[kMaxRawFontName + 1], charset[LEN_FONT_NAME + 1];
        std::snprintf(key, sizeof key, "name%d", i);
        if (read(kSection, key, name, sizeof name) != 0)
            name[0] = '\0';
        if (!GetCharsetFromFontName(name, 0, charset)) {
            std::fprintf(stderr, "GDI: Invalid raw bitmap font name%d: %s.\n", i, name);
            StartupBadValue(kSection, key, name);
            FreeRawBitmapFonts();
            return false;
        }
        // Tested before the size, so a font that is not enabled cannot fail the load through a bad
        // size in its name.
        if (!IsFontEnabled("", charset, false, language_mask))
            continue;
        const CharsetOps* cs = FindCharsetOpsByName(charset);
        int width = GetFontWidthFromFontName(name);
        int height = GetFontHeightFromFontName(name);
        if (!cs || width <= 0 || height <= 0) {
            std::fprintf(stderr, "GDI: Invalid raw bitmap font name: %s.\n", name);
            StartupBadValue(kSection, key, name);
            FreeRawBitmapFonts();
            return false;
        }
        auto font = std::make_unique<RawFont>();
        font->charset = cs;
        font->nr_glyphs = cs->char_count;
        font->width = width;
        font->height = height;
        char file[kMaxFontFile + 1];
        // Names and files are paired by number: name3 belongs to fontfile3.
        std::snprintf(key, sizeof key, "fontfile%d", i);
        if (read(kSection, key, file, sizeof file) != 0 || !ReadGlyphFile(file, font.get()))
            continue;  // a missing glyph file only drops this font

        auto devfont = std::make_unique<DevFont>();
        snprintf(devfont->name, sizeof devfont->name, "%s", name);
        devfont->font_ops = &RawBitmapFontOps;
        devfont->charset_ops = cs;
        devfont->data = font.get();
        // Registered only once its fields are set, since the table's functions reach the glyphs
        // through data.
        AddDevFont(devfont.get());
        loaded.fonts.push_back(std::move(font));
        loaded.devfonts.push_back(std::move(devfont));
    }
    return true;
}

BOOL CheckRawBitmapFontFile(const char* name, const char* file, const char** why)
{
    const char* ignored = nullptr;
    if (!why)
        why = &ignored;
    char charset[LEN_FONT_NAME + 1];
    const CharsetOps* cs = name && GetCharsetFromFontName(name, 0, charset) ? FindCharsetOpsByName(charset) : nullptr;
    const int width = name ? GetFontWidthFromFontName(name) : -1, height = name ? GetFontHeightFromFontName(name) : -1;
    if (!cs || width <= 0 || height <= 0) {
        *why = "its font's name gives no known charset and size";
        return FALSE;
    }
    off_t length = 0;
    const int fd = OpenRegularFileFd(file, false, &length, why);
    if (fd < 0)
        return FALSE;
    close(fd);
    // Same size rule as ReadGlyphFile, worked out in 64 bits: 256 glyphs of 8 by 16 need 256 * 16
    // * 1 = 4096 bytes.
    const uint64_t need = uint64_t(cs->char_count) * uint64_t(height) * uint64_t((width + 7) / 8);
    if (length < 0 || uint64_t(length) < need) {
        *why = "shorter than the glyphs its charset and size need";
        return FALSE;
    }
    return TRUE;
}

void FreeRawBitmapFonts(void)
{
    // Raw-bitmap fonts load first, so the lists hold nothing else when this
    // kind fails; at shut-down the caller has emptied them already.
    ClearDevFontLists();
    // Only after the lists are cleared, or they would point at destroyed device fonts. Destroying
    // each RawFont unmaps its file.
    loaded = RawFontSet{};
}
