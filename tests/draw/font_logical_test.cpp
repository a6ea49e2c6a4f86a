/*
 * Exercises logical fonts from the text of a font name down to the glyph bytes. Style letters,
 * name fields and language masks are checked alone first; the FontMatching tests then load a small
 * set of raw-bitmap and TrueType device fonts and look at which of them a request is matched to. A
 * logical font pairs a single-byte device font with an optional multibyte one, and system font 0
 * fills in where a charset has no match. Device fonts and the system font table are global, so
 * each test that loads them must unload them again.
 */
#include "font_fixture.h"

#include "dc.h"
#include "etc_file.h"
#include "support/gui_window_support.h"

#include <cstring>
#include <string>

using namespace fonttest;

TEST(FontStyle, ParsesLettersIntoTheStyleWord)
{
    // The letters are read by position: weight, slant, flip, other, underline, struck-out. In
    // "brnSnn" the b sets bold and the S autoscale, while r, n, c leave their bits at 0. An
    // unknown letter in the weight, slant, underline or struck-out place makes the whole word
    // FS_INVALID, and so does a string with fewer than six letters.
    const struct {
        const char* letters;
        uint32_t word;
    } cases[] = {
        {"rrncnn", 0},
        {"brnSnn", FS_WEIGHT_BOLD | FS_OTHER_AUTOSCALE},
        {"dinKus", FS_WEIGHT_DEMIBOLD | FS_SLANT_ITALIC | FS_OTHER_TTFKERN | FS_UNDERLINE_LINE | FS_STRUCKOUT_LINE},
        {"k*TR**", FS_WEIGHT_ANTIALIAS | FS_SLANT_MASK | FS_FLIP_HORZ | FS_FLIP_VERT | 0x60000u |
                       FS_UNDERLINE_MASK | FS_STRUCKOUT_MASK},
        {"loVNnn", FS_WEIGHT_OUTLINE | FS_SLANT_OBLIQUE | FS_FLIP_VERT | FS_OTHER_TTFNOCACHE},
        {"mrxxnn", FS_WEIGHT_MEDIUM},  // flip and other accept any letter
        {"xrncnn", FS_INVALID},
        {"rxncnn", FS_INVALID},
        {"rrncxn", FS_INVALID},
        {"rrncnx", FS_INVALID},
        {"rrnc", FS_INVALID},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFontStyle(c.letters), c.word) << c.letters;
    // A null string is refused the same way as a malformed one.
    EXPECT_EQ(ParseFontStyle(nullptr), FS_INVALID);
}

TEST(FontName, FieldsAreReadFromHyphenJoinedNames)
{
    // A field before the charset counts only when a hyphen closes it. That is why "rbf" has no
    // type, "rbf-fixed" has a type but no family, and the last 0 of "ttf-arial-rrncnn-0-0" is no
    // height (-1). The charset list is everything after the fifth hyphen, split at commas, so the
    // hyphen inside ISO8859-1 does no harm. A family longer than 15 characters is cut, and a size
    // that is not a number gives -1.
    const struct {
        const char* name;
        const char* type;  // null: missing
        const char* family;
        const char* style;
        int width, height;
        const char* charset0;
        const char* charset1;
    } cases[] = {
        {"rbf-fixed-rrncnn-8-16-ISO8859-1", "rbf", "fixed", "rrncnn", 8, 16, "ISO8859-1", nullptr},
        {"ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1", "ttf", "arial", "rrncnn", 0, 0, "UTF-8", "ISO8859-1"},
        {"ttf-arial-rrncnn-0-0", "ttf", "arial", "rrncnn", 0, -1, nullptr, nullptr},
        {"rbf-fixed", "rbf", nullptr, nullptr, -1, -1, nullptr, nullptr},
        {"rbf", nullptr, nullptr, nullptr, -1, -1, nullptr, nullptr},
        {"rbf-averyveryverylongfamilyname-rrncnn-x-16-GB2312-0", "rbf", "averyveryverylo", "rrncnn", -1, 16,
         "GB2312-0", nullptr},
    };
    for (const auto& c : cases) {
        // The getters share this buffer, so each result has to be checked before the next call
        // overwrites it.
        char buf[LEN_FONT_NAME + 1];
        SCOPED_TRACE(c.name);
        // A missing field must come back as a null pointer, not as an empty string.
        auto field = [](char* got, const char* want) {
            if (want)
                EXPECT_STREQ(got, want);
            else
                EXPECT_EQ(got, nullptr);
        };
        field(GetFontTypeFromFontName(c.name, buf), c.type);
        field(GetFontFamilyFromFontName(c.name, buf), c.family);
        field(GetFontStyleFromFontName(c.name, buf), c.style);
        EXPECT_EQ(GetFontWidthFromFontName(c.name), c.width);
        EXPECT_EQ(GetFontHeightFromFontName(c.name), c.height);
        field(GetCharsetFromFontName(c.name, 0, buf), c.charset0);
        field(GetCharsetFromFontName(c.name, 1, buf), c.charset1);
    }
    // Type names match in any case, "*" stands for every type, and an unknown name gives -1.
    EXPECT_EQ(GetFontTypeFromName("TTF"), FONT_TYPE_TTF);
    EXPECT_EQ(GetFontTypeFromName("rbf"), FONT_TYPE_RBF);
    EXPECT_EQ(GetFontTypeFromName("*"), FONT_TYPE_ALL);
    EXPECT_EQ(GetFontTypeFromName("xyz"), -1);
}

TEST(FontLanguage, FontsAreEnabledByTheirLanguage)
{
    // Bit n of the mask stands for language id n. The family name decides first and ignores case:
    // arial is enabled even with an empty mask, msyh needs bit 1 and ANGSAB bit 24. For other
    // families the charset decides if the font is a raw bitmap, so "fixed" in BIG5 is refused with
    // only id 0 set.
    const uint64_t only_id0 = 1;
    EXPECT_TRUE(IsFontEnabled("arial", "UTF-8", true, 0));
    EXPECT_TRUE(IsFontEnabled("Arial", "ISO8859-1", true, 0));
    EXPECT_FALSE(IsFontEnabled("msyh", "GB2312-0", true, only_id0));
    EXPECT_TRUE(IsFontEnabled("msyh", "GB2312-0", true, only_id0 | 1u << 1));
    EXPECT_FALSE(IsFontEnabled("ANGSAB", "UTF-8", true, only_id0));
    EXPECT_TRUE(IsFontEnabled("ANGSAB", "UTF-8", true, 1ull << 24));
    EXPECT_TRUE(IsFontEnabled("fixed", "BIG5", true, only_id0));  // TrueType: id 0 otherwise
    EXPECT_FALSE(IsFontEnabled("fixed", "BIG5", false, only_id0));
    EXPECT_TRUE(IsFontEnabled("fixed", "JISX0208-1", false, 1ull << 17));
    EXPECT_TRUE(IsFontEnabled("fixed", "ISO8859-1", false, only_id0));
}

// A few device fonts of both kinds and system font 0 over the first of them.
class FontMatching : public FontTest {
protected:
    void SetUp() override
    {
        // Glyph g of these files is filled with the byte g & 0xFF, so a test can tell from the
        // first byte which glyph was fetched. The GB2312 files hold 87 rows of 94 characters, 8178
        // glyphs.
        MemoryConfig config;
        config.SetFonts("rawbitmapfonts",
                        {{"rbf-fixed-rrncnn-8-16-ISO8859-1", dir.Write("f16", NumberedGlyphs(256, 8, 16))},
                         {"rbf-fixed-rrncnn-6-12-ISO8859-1", dir.Write("f12", NumberedGlyphs(256, 6, 12))},
                         {"rbf-song-rrncnn-12-12-GB2312-0", dir.Write("s12", NumberedGlyphs(8178, 12, 12))},
                         {"rbf-song-rrncnn-16-16-GB2312-0", dir.Write("s16", NumberedGlyphs(8178, 16, 16))}});
        config.SetFonts("truetypefonts", {{"ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1", ArialFile()}});
        // With all language bits set no font is filtered out, so the matching tests see the
        // complete list.
        ASSERT_TRUE(LoadDeviceFonts(config.Reader(), kAllLanguages));
        // The device fonts have to be loaded before this call, because a logical font is made by
        // matching against them. Requests with an unmatched charset later fall back to this font.
        g_SysLogFont[0] = CreateLogFont("rbf", "fixed", "ISO8859-1", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0);
        ASSERT_NE(g_SysLogFont[0], nullptr);
    }
    // The fixture's members are destroyed after TearDown, so the fonts are unloaded before their
    // files are deleted.
    TempDir dir;
};

TEST_F(FontMatching, LogicalFontsTakeTheNearestDeviceFonts)
{
    // The name lists two charsets, and the font is entered once for each: as a single-byte font
    // for ISO8859-1 and as a multibyte font for UTF-8.
    const char* arial = "ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1";
    const struct {
        const char* type;
        const char* family;
        const char* charset;
        const char* style;
        int size;
        const char* sbc;  // expected device-font names; null mbc: none
        const char* sbc_charset;
        const char* mbc;
        const char* family_after;
        const char* charset_after;
        int size_after;  // 0: the TrueType height, not checked here
        // Whole-number magnification of the single-byte font. It stays 1 unless the style asks for
        // autoscaling with S.
        int sbc_scale;
    } cases[] = {
        {"rbf", "fixed", "ISO8859-1", "rrncnn", 16, "rbf-fixed-rrncnn-8-16-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 16, 1},
        {"rbf", "fixed", "ISO8859-1", "rrncnn", 13, "rbf-fixed-rrncnn-6-12-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 12, 1},
        // Equally far from 12 and 16: the later font wins.
        {"rbf", "fixed", "ISO8859-1", "rrncnn", 14, "rbf-fixed-rrncnn-6-12-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 12, 1},
        // 2 is clamped to 4 before matching; the size is then the font's.
        {"rbf", "fixed", "ISO8859-1", "rrncnn", 2, "rbf-fixed-rrncnn-6-12-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 12, 1},
        {"rbf", "FIXED", "latin1", "rrncnn", 16, "rbf-fixed-rrncnn-8-16-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 16, 1},
        // Magnified: 12 x 3 meets 36 exactly, 16 x 2 does not.
        {"rbf", "fixed", "ISO8859-1", "rrnSnn", 36, "rbf-fixed-rrncnn-6-12-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 36, 3},
        // No TrueType "fixed": the second pass takes any font of the charset.
        {"ttf", "fixed", "ISO8859-1", "rrncnn", 16, arial, "ISO8859-1", nullptr, "arial", "ISO8859-1", 0, 1},
        {"*", "arial", "UTF-8", "rrncnn", 18, arial, "ISO8859-1", arial, "arial", "UTF-8", 0, 1},
        {"rbf", "song", "GB2312-0", "rrncnn", 16, arial, "ISO8859-1", "rbf-song-rrncnn-16-16-GB2312-0", "song",
         "GB2312-0", 0, 1},
        {"rbf", "song", "GB2312-0", "rrncnn", 12, arial, "ISO8859-1", "rbf-song-rrncnn-12-12-GB2312-0", "song",
         "GB2312-0", 0, 1},
        // No device font of the charset: system font 0's single-byte font.
        {"rbf", "fixed", "ISO8859-2", "rrncnn", 40, "rbf-fixed-rrncnn-8-16-ISO8859-1", "ISO8859-1", nullptr,
         "fixed", "ISO8859-1", 16, 1},
        // No multibyte font of the charset is no failure.
        {"rbf", "fixed", "EUC-KR", "rrncnn", 16, "rbf-fixed-rrncnn-8-16-ISO8859-1", "ISO8859-1", nullptr, "fixed",
         "ISO8859-1", 16, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.charset + " " + c.style + " " + std::to_string(c.size));
        LogFont* font = CreateLogFont(c.type, c.family, c.charset, c.style[0], c.style[1], c.style[2], c.style[3],
                                      c.style[4], c.style[5], c.size, 0);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->sbc_devfont->name, c.sbc);
        // The name alone does not settle which entry was taken, as both arial entries carry the
        // same one; the charset does.
        EXPECT_STREQ(font->sbc_devfont->charset_ops->name, c.sbc_charset);
        // EXPECT_STREQ treats two null pointers as equal and a null as different from any string,
        // so this also proves the absence of a multibyte font.
        EXPECT_STREQ(font->mbc_devfont ? font->mbc_devfont->name : nullptr, c.mbc);
        // The logical font reports what it was matched to, not what was asked for: a request for
        // "FIXED" in "latin1" ends as "fixed" in "ISO8859-1".
        EXPECT_STREQ(font->family, c.family_after);
        EXPECT_STREQ(font->charset, c.charset_after);
        if (c.size_after) {
            EXPECT_EQ(font->size, c.size_after);
        }
        EXPECT_EQ(font->sbc_scale, c.sbc_scale);
        DestroyLogFont(font);
    }
}

TEST_F(FontMatching, RefusedRequests)
{
    EXPECT_EQ(CreateLogFont("rbf", "fixed", "ISO8859-1", 'x', 'r', 'n', 'c', 'n', 'n', 16, 0), nullptr);
    // The fallback to system font 0 does not cover this charset, although ISO8859-2, which also
    // has no device font here, does get it.
    EXPECT_EQ(CreateLogFont("rbf", "fixed", "KOI8-R", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0), nullptr);
    EXPECT_EQ(CreateLogFontIndirect(nullptr), nullptr);
    // A name must be complete to make a font. This one stops at the width, the next lacks the
    // charset, and the third has an invalid underline letter.
    EXPECT_EQ(CreateLogFontByName("rbf-fixed-rrncnn-8"), nullptr);
    EXPECT_EQ(CreateLogFontByName("rbf-fixed-rrncnn-8-16"), nullptr);
    EXPECT_EQ(CreateLogFontByName("rbf-fixed-rrncxn-8-16-ISO8859-1"), nullptr);
    // Destroying null has to be accepted and do nothing.
    DestroyLogFont(nullptr);
}

TEST_F(FontMatching, FontsByNameAndFromTemplates)
{
    LogFont* font = CreateLogFontByName("rbf-fixed-rrncnn-8-16-ISO8859-1");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->sbc_devfont->name, "rbf-fixed-rrncnn-8-16-ISO8859-1");
    EXPECT_EQ(font->size, 16);
    EXPECT_EQ(font->style, 0u);

    // The existing font serves as a template and is matched again, giving a second logical font
    // that must be destroyed separately.
    LogFont* copy = CreateLogFontIndirect(font);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sbc_devfont, font->sbc_devfont);  // raw-bitmap fonts have no instances
    EXPECT_EQ(copy->size, 16);
    DestroyLogFont(copy);
    DestroyLogFont(font);

    // The TrueType kind makes its own instance for every logical font.
    LogFont* a = CreateLogFontByName("ttf-arial-rrncnn-0-20-ISO8859-1");
    // If a were null this would return null as well, which RefusedRequests checks, so both
    // pointers can be asserted together afterwards.
    LogFont* b = CreateLogFontIndirect(a);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->sbc_devfont, b->sbc_devfont);
    // The instances are separate, but they run through the same table of font operations.
    EXPECT_EQ(a->sbc_devfont->font_ops, b->sbc_devfont->font_ops);
    DestroyLogFont(a);
    DestroyLogFont(b);
}

// One font per request, made on the first ask; TermGDIFonts (the fixture's
// tear-down) destroys them, which the sanitizer build checks for leaks.
TEST_F(FontMatching, SharedFontsAreMadeOncePerRequest)
{
    LogFont* base = CreateLogFontByName("ttf-arial-rrncnn-0-20-ISO8859-1");
    ASSERT_NE(base, nullptr);
    // A plain copy that serves only as a request. It was not created as a font of its own, so it
    // is never passed to DestroyLogFont, while base and own are.
    LogFont wanted = *base;
    wanted.size = 14;
    LogFont* shared = GetSharedLogFont(&wanted);
    ASSERT_NE(shared, nullptr);
    // Asking again with an equal request returns the same pointer, not merely an equal font.
    EXPECT_EQ(GetSharedLogFont(&wanted), shared);
    LogFont* own = CreateLogFontIndirect(&wanted);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(shared->size, own->size);  // the same font as one of its own
    wanted.size = 12;
    // The size is part of the request, so changing only that from 14 to 12 yields another font.
    LogFont* smaller = GetSharedLogFont(&wanted);
    ASSERT_NE(smaller, nullptr);
    EXPECT_NE(smaller, shared);
    EXPECT_LT(smaller->size, shared->size);
    EXPECT_EQ(GetSharedLogFont(nullptr), nullptr);
    DestroyLogFont(own);
    DestroyLogFont(base);
}

// The screen DC belongs to the running GUI: the suite starts one rather than
// take the DC as an earlier suite left it (after TerminateGUI its surface is
// gone).
class ScreenDCFont : public GuiSuiteTest {
};

TEST_F(ScreenDCFont, TheFontOfADCIsCopiedWhole)
{
    LogFont* font = CreateLogFontIndirect(g_SysLogFont[0]);
    ASSERT_NE(font, nullptr);
    LogFont* old = SelectFont(HDC_SCREEN, font);
    LogFont info{};
    GetLogFontInfo(HDC_SCREEN, &info);
    // Comparing the raw bytes covers each field of the structure, including ones added later.
    EXPECT_EQ(std::memcmp(&info, font, sizeof info), 0);
    GetLogFontInfo(HDC_SCREEN, nullptr);
    // The earlier font is selected back before the other is destroyed, so the screen DC is not
    // left pointing at a freed font.
    SelectFont(HDC_SCREEN, old);
    DestroyLogFont(font);
}

TEST_F(FontMatching, MetricsJoinBothDeviceFonts)
{
    LogFont* font = CreateLogFont("rbf", "song", "GB2312-0", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0);
    ASSERT_NE(font, nullptr);
    DevFont* sbc = font->sbc_devfont;
    DevFont* mbc = font->mbc_devfont;
    int sbc_height = sbc->font_ops->get_font_height(font, sbc);
    int sbc_descent = sbc->font_ops->get_font_descent(font, sbc);
    // The taller cell, plus the difference of the descents, gives room for both fonts on one
    // baseline. The 16-pixel song font has descent 2, so a single-byte font of height 18 and
    // descent 4 would make 18 + 2 = 20.
    EXPECT_EQ(font->size, std::max(sbc_height, 16) + std::abs(sbc_descent - 2));

    FontMetrics m{};
    GetFontMetrics(font, &m);
    EXPECT_EQ(m.font_height, font->size);
    // 14 is the ascent of the song font, its height 16 less its descent 2. The larger ascent sets
    // the baseline, and the descent is whatever remains of the height.
    EXPECT_EQ(m.ascent, std::max(sbc->font_ops->get_font_ascent(font, sbc), 14));
    EXPECT_EQ(m.descent, m.font_height - m.ascent);
    EXPECT_EQ(m.ave_width, 16);  // the multibyte font's
    EXPECT_EQ(m.max_width, std::max(sbc->font_ops->get_max_width(font, sbc), 16));
    // A null output pointer is tolerated.
    GetFontMetrics(font, nullptr);
    (void)mbc;
    DestroyLogFont(font);
}

TEST_F(FontMatching, GlyphBitmapsComeFromTheDeviceFontOfTheCharacter)
{
    LogFont* font = CreateLogFont("rbf", "fixed", "ISO8859-1", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0);
    GlyphBitmap gb{};
    const unsigned char a[] = "A";
    const unsigned char* bits = GetGlyphBitmap(font, a, 1, &gb);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 'A');  // glyph 0x41 of the numbered file
    EXPECT_EQ(gb.bbox_x, 0);
    EXPECT_EQ(gb.bbox_y, 2);  // the descent
    EXPECT_EQ(gb.bbox_w, 8);
    EXPECT_EQ(gb.bbox_h, 16);
    EXPECT_EQ(gb.advance_x, 8);
    EXPECT_EQ(gb.advance_y, 0);
    // One row of 8 pixels at one bit each takes (8 + 7) / 8 = 1 byte, so the 16 rows take 16
    // bytes.
    EXPECT_EQ(gb.bmp_pitch, 1);
    EXPECT_EQ(gb.bmp_size, 16);
    // Without a character, or without a structure to fill, no bitmap is returned.
    EXPECT_EQ(GetGlyphBitmap(font, nullptr, 1, &gb), nullptr);
    EXPECT_EQ(GetGlyphBitmap(font, a, 1, nullptr), nullptr);
    DestroyLogFont(font);

    // A magnified font gives the unscaled glyph box.
    font = CreateLogFont("rbf", "fixed", "ISO8859-1", 'r', 'r', 'n', 'S', 'n', 'n', 32, 0);
    // Twice 16 meets the requested 32 exactly, while 12 can only reach 24 or 36, so the 8x16 font
    // is chosen at scale 2.
    ASSERT_EQ(font->sbc_scale, 2);
    ASSERT_NE(GetGlyphBitmap(font, a, 1, &gb), nullptr);
    EXPECT_EQ(gb.bbox_w, 8);
    EXPECT_EQ(gb.bbox_h, 16);
    // Integer division makes this 1, not the 2 of the unscaled font: the descent is computed for
    // height 32 first and divided by the scale afterwards.
    EXPECT_EQ(gb.bbox_y, 3 / 2);  // descent of the scaled height 32, divided back
    DestroyLogFont(font);

    // In GB2312-0 the two-byte character goes to the multibyte font, ASCII
    // to the single-byte one.
    font = CreateLogFont("rbf", "song", "GB2312-0", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0);
    const unsigned char zhong[] = {0xD6, 0xD0};
    bits = GetGlyphBitmap(font, zhong, 2, &gb);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(gb.bbox_w, 16);
    // Both differences are 47, so the glyph number is 47 * 94 + 47 = 4465, whose low byte is 113.
    // The file repeats its fill byte every 256 glyphs, so only that low byte can be compared.
    EXPECT_EQ(bits[0], ((0xD6 - 0xA7) * 94 + (0xD0 - 0xA1)) & 0xFF);
    ASSERT_NE(GetGlyphBitmap(font, a, 1, &gb), nullptr);
    EXPECT_LT(gb.bbox_w, 16);  // the TrueType "A"
    DestroyLogFont(font);
}

TEST_F(FontMatching, DeviceFontsAreVisitedSingleByteFirst)
{
    std::vector<std::string> seen;
    // Passing null starts the walk, and passing the last font continues it until null comes back.
    for (DevFont* df = GetNextDevFont(nullptr); df; df = GetNextDevFont(df))
        seen.push_back(std::string(df->name) + "/" + df->charset_ops->name);
    // Within each half the raw-bitmap fonts precede the TrueType one, in the order of their
    // configuration. The arial font appears in both halves, which is why the charset is joined to
    // the name.
    const std::vector<std::string> want = {
        "rbf-fixed-rrncnn-8-16-ISO8859-1/ISO8859-1",
        "rbf-fixed-rrncnn-6-12-ISO8859-1/ISO8859-1",
        "ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1/ISO8859-1",
        "rbf-song-rrncnn-12-12-GB2312-0/GB2312-0",
        "rbf-song-rrncnn-16-16-GB2312-0/GB2312-0",
        "ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1/UTF-8",
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(SbcDevFontCount(), 3);
    EXPECT_EQ(MbcDevFontCount(), 3);
}

TEST_F(FontMatching, WithoutSystemFontAnUnmatchedCharsetFails)
{
    DestroyLogFont(g_SysLogFont[0]);
    // The slot is cleared because the tear-down goes through the system font table and must not
    // meet the font just destroyed.
    g_SysLogFont[0] = nullptr;
    EXPECT_EQ(CreateLogFont("rbf", "fixed", "ISO8859-2", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0), nullptr);
    // A multibyte charset needs system font 0 for its single-byte half.
    EXPECT_EQ(CreateLogFont("rbf", "song", "GB2312-0", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0), nullptr);
    // A single-byte charset with its own device font does not depend on system font 0.
    LogFont* font = CreateLogFont("rbf", "fixed", "ISO8859-1", 'r', 'r', 'n', 'c', 'n', 'n', 16, 0);
    EXPECT_NE(font, nullptr);
    DestroyLogFont(font);
}

// The main configuration file names both kinds of fonts.
TEST(FontStartUp, DeviceFontsLoadFromTheMainConfiguration)
{
    // There is no font fixture here, so the test calls TermGDIFonts itself and restores the
    // globals it changes. The checks are EXPECT and not ASSERT, so a failure still reaches the
    // restoring lines at the end.
    TempDir dir;
    // The second TrueType entry names a file that does not exist, so the result of start-up shows
    // whether that entry was opened. One font count is written in hexadecimal, which the reader
    // must accept too.
    std::string text = "[rawbitmapfonts]\nfont_number=1\nname0=rbf-fixed-rrncnn-8-16-ISO8859-1\nfontfile0=" +
                       RepoPath("guiRes/40Res/font/fixed_8x16_iso8859-1.bin") +
                       "\n\n[truetypefonts]\nfont_number=0x2\nname0=ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1\n"
                       "fontfile0=" + ArialFile() + "\nname1=ttf-msyh-rrncnn-0-0-GB2312-0\nfontfile1=/nonexistent\n"
                       "\n[systemfont]\nfont_number=1\nfont0=ttf-arial-rrncnn-0-0-UTF-8\n";
    std::string path = dir.Write("1920x1080.cfg", std::vector<unsigned char>(text.begin(), text.end()));
    char saved[ETC_PATH_MAX];
    std::memcpy(saved, ETCFILEPATH, sizeof saved);
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path.c_str());
    uint64_t saved_mask = g_LanguageMask;
    g_LanguageMask = 1;  // no Chinese: the msyh face is not opened

    EXPECT_TRUE(InitGDIFonts());
    // The raw-bitmap font and arial make two single-byte fonts; arial's UTF-8 entry is the one
    // multibyte font.
    EXPECT_EQ(SbcDevFontCount(), 2);
    EXPECT_EQ(MbcDevFontCount(), 1);
    TermGDIFonts();
    EXPECT_EQ(GetNextDevFont(nullptr), nullptr);

    // The value 3 sets bits 0 and 1, and bit 1 is the one that enables msyh.
    g_LanguageMask = 3;  // with Chinese the missing file fails start-up
    EXPECT_FALSE(InitGDIFonts());
    // Needed after the failed start as well, since fonts ahead of the missing one may already be
    // loaded.
    TermGDIFonts();

    g_LanguageMask = saved_mask;
    std::memcpy(ETCFILEPATH, saved, sizeof saved);
}
