/*
 * Tests the loader and the drawing operations of fonts made of raw glyph files. The fixture writes
 * numbered glyphs to files, loads them through an in-memory configuration and looks the device
 * fonts up in the global list. Tests call a device font's operation table with a bare logical
 * font, where get_font_size stores the magnification that later calls depend on. The loading tests
 * run without the fixture, so they empty the list themselves.
 */
#include "font_fixture.h"

#include <string>

using namespace fonttest;

namespace {

// Both name and charset must match, because a configured name that lists two charsets yields two
// device fonts of the same name. Returns null when nothing matches.
DevFont* FindDevFont(const char* name, const char* charset)
{
    for (DevFont* df = GetNextDevFont(nullptr); df; df = GetNextDevFont(df))
        if (std::strcmp(df->name, name) == 0 && std::strcmp(df->charset_ops->name, charset) == 0)
            return df;
    return nullptr;
}

LogFont BareFont(uint32_t style)
{
    // Everything starts at zero except the scales: 1 is the unmagnified factor, and tests that do
    // not call get_font_size depend on it.
    LogFont font{};
    font.style = style;
    font.sbc_scale = font.mbc_scale = 1;
    return font;
}

}  // namespace

class RawBitmapFonts : public FontTest {
protected:
    void SetUp() override
    {
        MemoryConfig config;
        config.SetFonts("rawbitmapfonts",
                        {{"rbf-fixed-rrncnn-8-16-ISO8859-1", dir.Write("f16", NumberedGlyphs(256, 8, 16))},
                         {"rbf-ascii-rrncnn-6-12-US-ASCII", dir.Write("a12", NumberedGlyphs(128, 6, 12))},
                         {"rbf-song-rrncnn-12-12-GB2312-0", dir.Write("s12", NumberedGlyphs(8178, 12, 12))}});
        ASSERT_TRUE(LoadRawBitmapFonts(config.Reader(), kAllLanguages));
        fixed = FindDevFont("rbf-fixed-rrncnn-8-16-ISO8859-1", "ISO8859-1");
        ascii = FindDevFont("rbf-ascii-rrncnn-6-12-US-ASCII", "US-ASCII");
        song = FindDevFont("rbf-song-rrncnn-12-12-GB2312-0", "GB2312-0");
        ASSERT_TRUE(fixed && ascii && song);
    }
    TempDir dir;
    DevFont* fixed = nullptr;
    DevFont* ascii = nullptr;
    DevFont* song = nullptr;
};

TEST_F(RawBitmapFonts, MagnificationPicksTheNearestWholeFactor)
{
    // The expected factor is request / 16, rounded half up and held to at least 1: 100 / 16 is
    // 6.25 and gives 6, 4 / 16 is 0.25 and gives 1. Without FS_OTHER_AUTOSCALE the factor stays 1.
    const struct {
        uint32_t style;
        int request, scale;
    } cases[] = {
        {FS_OTHER_AUTOSCALE, 36, 2},  // 32 is nearer than 48
        {FS_OTHER_AUTOSCALE, 24, 2},  // 16 and 32 equally far: the larger
        {FS_OTHER_AUTOSCALE, 40, 3},  // 32 and 48 equally far: the larger
        {FS_OTHER_AUTOSCALE, 16, 1},
        {FS_OTHER_AUTOSCALE, 4, 1},
        {FS_OTHER_AUTOSCALE, 100, 6},
        {0, 36, 1},
        {0, 100, 1},
    };
    for (const auto& c : cases) {
        LogFont font = BareFont(c.style);
        // This call has to come first: it stores the factor in the logical font, and the height
        // and width calls below depend on it. For request 100 they give 96 and 48.
        EXPECT_EQ(fixed->font_ops->get_font_size(&font, fixed, c.request), 16 * c.scale) << c.request;
        EXPECT_EQ(font.sbc_scale, c.scale) << c.request;
        EXPECT_EQ(fixed->font_ops->get_font_height(&font, fixed), 16 * c.scale);
        EXPECT_EQ(fixed->font_ops->get_char_width(&font, fixed, reinterpret_cast<const unsigned char*>("A"), 1),
                  8 * c.scale);
        EXPECT_EQ(fixed->font_ops->get_max_width(&font, fixed), 8 * c.scale);
    }
    // A multibyte font keeps its scale in the multibyte field.
    LogFont font = BareFont(FS_OTHER_AUTOSCALE);
    EXPECT_EQ(song->font_ops->get_font_size(&font, song, 24), 24);
    EXPECT_EQ(font.mbc_scale, 2);
    EXPECT_EQ(font.sbc_scale, 1);
}

TEST_F(RawBitmapFonts, DescentFollowsTheScaledHeight)
{
    // Fonts of these heights, made on the fly, one glyph file each.
    const struct {
        // The heights sit on both sides of the steps: 9 and 10, 19 and 20, 39 and 40. The ascent
        // is what remains, so height 40 splits into 34 and 6.
        int height, descent;
    } cases[] = {{9, 0}, {10, 1}, {12, 1}, {15, 2}, {19, 2}, {20, 3}, {39, 3}, {40, 6}};
    std::vector<std::pair<std::string, std::string>> fonts;
    for (const auto& c : cases) {
        std::string h = std::to_string(c.height);
        fonts.push_back({"rbf-h" + h + "-rrncnn-8-" + h + "-ISO8859-1", dir.Write("h" + h, NumberedGlyphs(256, 8, c.height))});
    }
    // The loop below pairs the first device font with the first case, so the fonts of SetUp must
    // leave the list first. It also relies on the list keeping the configured order.
    TermGDIFonts();
    MemoryConfig config;
    config.SetFonts("rawbitmapfonts", fonts);
    ASSERT_TRUE(LoadRawBitmapFonts(config.Reader(), kAllLanguages));
    DevFont* df = GetNextDevFont(nullptr);
    for (const auto& c : cases) {
        ASSERT_NE(df, nullptr);
        LogFont font = BareFont(0);
        EXPECT_EQ(df->font_ops->get_font_descent(&font, df), c.descent) << c.height;
        EXPECT_EQ(df->font_ops->get_font_ascent(&font, df), c.height - c.descent) << c.height;
        df = GetNextDevFont(df);
    }
}

TEST_F(RawBitmapFonts, GlyphsAreFoundByTheCharsetsIndex)
{
    LogFont font = BareFont(0);
    // Gives the first byte of the glyph found, or -1 for a null bitmap. The fixture's glyphs carry
    // their index modulo 256 there, so B0 A1, glyph 846, reads as 78.
    auto glyph = [&](DevFont* df, std::vector<unsigned char> ch, unsigned short* scale = nullptr) {
        auto bits = static_cast<const unsigned char*>(
            df->font_ops->get_char_bitmap(&font, df, ch.data(), static_cast<int>(ch.size()), scale));
        return bits ? bits[0] : -1;
    };
    EXPECT_EQ(glyph(fixed, {'A'}), 'A');
    EXPECT_EQ(glyph(fixed, {0xE9}), 0xE9);
    // Outside the 128 glyphs of US-ASCII: the default character (space).
    EXPECT_EQ(glyph(ascii, {0xE9}), 0x20);
    EXPECT_EQ(glyph(ascii, {'z'}), 'z');
    // GB2312-0: row B0 starts after the 9 symbol rows.
    EXPECT_EQ(glyph(song, {0xB0, 0xA1}), (9 * 94) & 0xFF);
    EXPECT_EQ(glyph(song, {0xA1, 0xA2}), 1);
    // Rows AA-AF have no glyphs: the default character A1 A1 (glyph 0).
    EXPECT_EQ(glyph(song, {0xAA, 0xA1}), 0);

    // Magnified fonts hand out the unscaled glyph and say the scale.
    font.style = FS_OTHER_AUTOSCALE;
    fixed->font_ops->get_font_size(&font, fixed, 48);
    // Starts at 0, so the 3 (48 / 16) can only come from the bitmap call.
    unsigned short scale = 0;
    EXPECT_EQ(glyph(fixed, {'B'}, &scale), 'B');
    EXPECT_EQ(scale, 3);
    EXPECT_EQ(fixed->font_ops->get_font_descent(&font, fixed), 6);

    // These entries are null in a raw bitmap font's table, so callers must test them before
    // calling.
    EXPECT_EQ(fixed->font_ops->get_char_pixmap, nullptr);
    EXPECT_EQ(fixed->font_ops->get_char_bbox, nullptr);
    EXPECT_EQ(fixed->font_ops->new_instance, nullptr);
}

// Separates two outcomes: a malformed name or unknown charset makes the whole load fail, while an
// absent or short glyph file or a missing language only leaves that font out and the load still
// succeeds.
TEST(RawBitmapLoading, BadNamesFailAndMissingFilesAreSkipped)
{
    TempDir dir;
    std::string good = dir.Write("good", NumberedGlyphs(256, 8, 16));
    std::vector<unsigned char> short_file = NumberedGlyphs(256, 8, 16);
    // An 8x16 glyph takes 16 bytes, so the full file has 4096 bytes and this one 4095.
    short_file.pop_back();
    std::string short_path = dir.Write("short", short_file);
    std::string gb = dir.Write("gb", NumberedGlyphs(8178, 16, 16));

    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> fonts;
        // A bit mask: GB2312-0 is left out with 1 and loaded with 3, so it needs bit 1.
        uint64_t languages;
        bool ok;
        int loaded;
    } cases[] = {
        {"good", {{"rbf-fixed-rrncnn-8-16-ISO8859-1", good}}, kAllLanguages, true, 1},
        {"one byte short", {{"rbf-fixed-rrncnn-8-16-ISO8859-1", short_path}}, kAllLanguages, true, 0},
        {"missing file", {{"rbf-fixed-rrncnn-8-16-ISO8859-1", "/nonexistent/f16"}}, kAllLanguages, true, 0},
        {"no file key", {{"rbf-fixed-rrncnn-8-16-ISO8859-1", ""}}, kAllLanguages, true, 0},
        {"language missing", {{"rbf-song-rrncnn-16-16-GB2312-0", gb}}, 1, true, 0},
        {"language present", {{"rbf-song-rrncnn-16-16-GB2312-0", gb}}, 3, true, 1},
        {"no charset", {{"rbf-fixed-rrncnn-8-16", good}}, kAllLanguages, false, 0},
        {"unknown charset", {{"rbf-fixed-rrncnn-8-16-KOI8-R", good}}, kAllLanguages, false, 0},
        {"no width", {{"rbf-fixed-rrncnn-x-16-ISO8859-1", good}}, kAllLanguages, false, 0},
        {"good then bad", {{"rbf-fixed-rrncnn-8-16-ISO8859-1", good}, {"rbf-fixed", good}}, kAllLanguages, false, 0},
    };
    for (const auto& c : cases) {
        MemoryConfig config;
        config.SetFonts("rawbitmapfonts", c.fonts);
        EXPECT_EQ(LoadRawBitmapFonts(config.Reader(), c.languages), c.ok) << c.what;
        int loaded = 0;
        // Counted before the list is emptied, so "good then bad" shows that a failed load keeps
        // none of the fonts it was given. The list must then be freed, or fonts would carry over
        // into the next count.
        for (DevFont* df = GetNextDevFont(nullptr); df; df = GetNextDevFont(df))
            ++loaded;
        EXPECT_EQ(loaded, c.loaded) << c.what;
        FreeDeviceFonts();
    }
    MemoryConfig missing;
    EXPECT_FALSE(LoadRawBitmapFonts(missing.Reader(), kAllLanguages));
}

TEST(RawBitmapLoading, CommittedFontFilesLoad)
{
    MemoryConfig config;
    config.SetFonts("rawbitmapfonts",
                    {{"rbf-fixed-rrncnn-8-16-ISO8859-1", RepoPath("guiRes/40Res/font/fixed_8x16_iso8859-1.bin")},
                     {"rbf-msyh-rrncnn-16-16-GB2312-0", RepoPath("guiRes/40Res/font/msyh_16x16_gb2312.bin")}});
    ASSERT_TRUE(LoadRawBitmapFonts(config.Reader(), kAllLanguages));
    LogFont font{};
    font.sbc_scale = font.mbc_scale = 1;
    // Counts the set bits at the start of a glyph: 16 bytes cover 8x16 pixels, 32 cover 16x16 at
    // two bytes a row.
    auto ink = [&](DevFont* df, std::vector<unsigned char> ch, int bytes) {
        auto bits = static_cast<const unsigned char*>(
            df->font_ops->get_char_bitmap(&font, df, ch.data(), static_cast<int>(ch.size()), nullptr));
        int set = 0;
        for (int i = 0; i < bytes; ++i)
            set += __builtin_popcount(bits[i]);
        return set;
    };
    DevFont* fixed = GetNextDevFont(nullptr);
    DevFont* msyh = GetNextDevFont(fixed);
    ASSERT_TRUE(fixed && msyh);
    EXPECT_GT(ink(fixed, {'A'}, 16), 10);
    EXPECT_EQ(ink(fixed, {' '}, 16), 0);
    EXPECT_GT(ink(msyh, {0xD6, 0xD0}, 32), 20);  // GB2312 "zhong"
    FreeDeviceFonts();
}
