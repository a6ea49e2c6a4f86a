/*
 * Checks TrueType device fonts against FreeType driven directly at the same size and resolution. A
 * glyph is reduced to a map of inked pixels around the pen, produced three ways: by FreeType
 * alone, by the font's operation table, and by RenderTrueTypeGlyph in one load; equal maps mean
 * equal output. Other tests cover metrics, kerning, rotation, threads sharing a face, and the
 * refusal of unusable files. A run has to begin with start_str_output, because the box and advance
 * calls of a kerned font depend on the previous glyph.
 */
#include "font_fixture.h"
#include "support/utf8_chars.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

using namespace fonttest;

namespace {

// Ink of one glyph by pixel position relative to the pen (value: 1 or grey).
using Canvas = std::map<std::pair<int, int>, int>;

// Only inked pixels are stored, so two renderings compare equal even if one has a wider blank
// margin around the glyph.
struct Rendered {
    int advance = 0;
    Canvas mono, grey;
};

// What FreeType renders by itself at the same size and resolution.
class DirectFreeType {
public:
    DirectFreeType(const std::string& file, int size)
    {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, file.c_str(), 0, &face_);
        // Sizes are in 1/64 point, and a width of 0 means the same as the height. At 96 dpi, 12
        // points become 16 pixels per em.
        FT_Set_Char_Size(face_, 0, size * 64, 96, 96);
    }
    ~DirectFreeType()
    {
        // The face goes first: FT_Done_FreeType destroys the library's remaining faces, so the
        // reverse order would release the face twice.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Rendered Render(unsigned code)
    {
        Rendered r;
        for (bool grey : {false, true}) {
            // Loaded anew for each mode, because FT_Render_Glyph replaces the outline in the slot
            // with a bitmap. Embedded bitmaps are excluded so that the outline is what gets
            // rendered.
            FT_Load_Char(face_, code, FT_LOAD_NO_BITMAP);
            r.advance = static_cast<int>(face_->glyph->advance.x / 64);
            FT_Render_Glyph(face_->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
            const FT_Bitmap& b = face_->glyph->bitmap;
            for (unsigned y = 0; y < b.rows; ++y)
                for (unsigned x = 0; x < b.width; ++x) {
                    const unsigned char* row = b.buffer + y * b.pitch;
                    // Mono rows hold one bit per pixel, highest bit first: x = 10 is bit 5 of byte
                    // 1. Grey values are reduced to the device fonts' levels before comparing.
                    int v = grey ? QuantiseGrey(row[x]) : (row[x / 8] >> (7 - x % 8)) & 1;
                    // bitmap_top counts upwards from the baseline while canvas rows grow
                    // downwards, hence the minus: a top of 12 puts the first row at -12.
                    if (v)
                        (grey ? r.grey : r.mono)[{face_->glyph->bitmap_left + static_cast<int>(x),
                                                  -face_->glyph->bitmap_top + static_cast<int>(y)}] = v;
                }
        }
        return r;
    }
    FT_Vector Kerning(unsigned left, unsigned right)
    {
        FT_Vector k{};
        FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_UNFITTED,
                       &k);
        return k;
    }
    FT_UInt Index(unsigned code) { return FT_Get_Char_Index(face_, code); }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The same glyph through the device font's operations.
Rendered RenderThroughOps(LogFont* font, DevFont* df, const std::string& ch)
{
    Rendered r;
    auto bytes = reinterpret_cast<const unsigned char*>(ch.data());
    int len = static_cast<int>(ch.size());
    // Forgets any previous glyph, so the character is rendered as the first of its run.
    df->font_ops->start_str_output(font, df);
    // The pen starts at the origin, so the corner that the box call leaves in x and y is already
    // relative to it. The box must be asked for before the bitmaps are read, since row lengths
    // derive from w: 9 pixels take 2 bytes in mono and 12 in grey.
    int x = 0, y = 0, w = 0, h = 0;
    df->font_ops->get_char_bbox(font, df, bytes, len, &x, &y, &w, &h);
    unsigned short scale = 0;
    auto mono = static_cast<const unsigned char*>(df->font_ops->get_char_bitmap(font, df, bytes, len, &scale));
    EXPECT_EQ(scale, 1);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if ((mono[row * ((w + 7) / 8) + col / 8] >> (7 - col % 8)) & 1)
                r.mono[{x + col, y + row}] = 1;
    int pitch = 0;
    auto grey = static_cast<const unsigned char*>(df->font_ops->get_char_pixmap(font, df, bytes, len, &pitch, &scale));
    EXPECT_EQ(pitch, (w + 3) & ~3);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (int v = grey[row * pitch + col])
                r.grey[{x + col, y + row}] = v;
    // The advance is added to the pen passed in, so starting at 0 gives the advance itself;
    // upright text leaves y alone.
    int px = 0, py = 0;
    df->font_ops->get_char_advance(font, df, bytes, len, &px, &py);
    r.advance = px;
    EXPECT_EQ(py, 0);
    return r;
}

// The same glyph from one load, as the glyph cache asks for it.
Rendered RenderInOneLoad(LogFont* font, DevFont* df, const std::string& ch)
{
    Rendered r;
    auto bytes = reinterpret_cast<const unsigned char*>(ch.data());
    const int len = static_cast<int>(ch.size());
    for (bool grey : {false, true}) {
        // dx and dy are the offset of the box from the pen, so no separate box call is needed.
        RenderedGlyph g;
        EXPECT_TRUE(RenderTrueTypeGlyph(font, df, bytes, len, grey, &g));
        EXPECT_EQ(g.pitch, grey ? (g.w + 3) & ~3 : (g.w + 7) / 8);
        EXPECT_EQ(g.bits.size(), size_t(g.pitch) * size_t(g.h));
        for (int row = 0; row < g.h; ++row)
            for (int col = 0; col < g.w; ++col) {
                const int v = grey ? g.bits[row * g.pitch + col] : (g.bits[row * g.pitch + col / 8] >> (7 - col % 8)) & 1;
                if (v)
                    (grey ? r.grey : r.mono)[{g.dx + col, g.dy + row}] = v;
            }
        r.advance = g.adv_x;
    }
    return r;
}

// Maps the few things the tests vary onto CreateLogFont. With other as 'c' the font is not kerned,
// with 'K' or 'R' it is; rotation is in tenths of a degree, so 900 is a quarter turn. The caller
// must destroy the result.
LogFont* Font(const char* family, const char* charset, int size, char other = 'c', int rotation = 0)
{
    return CreateLogFont("ttf", family, charset, 'r', 'r', 'n', other, 'n', 'n', size, rotation);
}

class TrueTypeFonts : public FontTest {
protected:
    void SetUp() override
    {
        MemoryConfig config;
        // An explicit count of zero, since a configuration without this section makes
        // LoadRawBitmapFonts fail.
        config.Set("rawbitmapfonts", "font_number", "0");
        config.SetFonts("truetypefonts",
                        {{"ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1", ArialFile()}, {"ttf-msyh-rrncnn-0-0-UTF-8", MsyhFile()}});
        ASSERT_TRUE(LoadDeviceFonts(config.Reader(), kAllLanguages));
        // Comes after loading because the font is looked up among the device fonts; a request that
        // matches no family falls back to this one.
        g_SysLogFont[0] = Font("arial", "ISO8859-1", 12);
        ASSERT_NE(g_SysLogFont[0], nullptr);
    }
};

}  // namespace

TEST_F(TrueTypeFonts, GlyphsEqualWhatFreeTypeRendersDirectly)
{
    const struct {
        const char* family;
        std::string file;
        std::vector<std::string> chars;
    } faces[] = {
        {"arial", ArialFile(), {"A", "g", "W", "y", ",", "\xC3\x9F", "\xE2\x82\xAC", " "}},
        {"msyh", MsyhFile(), {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xE5\xAD\x97", "\xE9\xBE\x8D", "a"}},
    };
    for (const auto& face : faces)
        for (int size : {12, 24}) {
            LogFont* font = Font(face.family, "UTF-8", size);
            ASSERT_NE(font, nullptr);
            ASSERT_NE(font->mbc_devfont, nullptr);
            DirectFreeType direct(face.file, size);
            for (const auto& ch : face.chars) {
                SCOPED_TRACE(std::string(face.family) + " " + std::to_string(size) + " " + ch);
                Rendered want = direct.Render(DecodeUtf8(ch));
                Rendered got = RenderThroughOps(font, font->mbc_devfont, ch);
                EXPECT_EQ(got.advance, want.advance);
                EXPECT_EQ(got.mono, want.mono);
                EXPECT_EQ(got.grey, want.grey);
                Rendered once = RenderInOneLoad(font, font->mbc_devfont, ch);
                EXPECT_EQ(once.advance, want.advance);
                EXPECT_EQ(once.mono, want.mono);
                EXPECT_EQ(once.grey, want.grey);
                // Only the space may be blank; this keeps the comparisons above from passing on
                // two empty canvases.
                EXPECT_EQ(ch == " ", want.mono.empty());
                for (const auto& p : got.grey)
                    EXPECT_TRUE(std::set<int>({0x20, 0x40, 0x80, 0xFF}).count(p.second)) << p.second;
            }
            DestroyLogFont(font);
        }
}

TEST_F(TrueTypeFonts, MetricsComeFromTheHorizontalHeaderAt96Dpi)
{
    // DejaVu Sans: ascender 1901, descender -483 of 2048 units; 12 and 24
    // points at 96 dpi are 16 and 32 pixels per em.
    const struct {
        // In pixels, rounded up: 1901 * 16 / 2048 is 14.85 and gives 15, -483 * 16 / 2048 is -3.77
        // and gives -3. The height is ascent plus descent, here 18.
        int size, ascent, descent, height;
    } cases[] = {{12, 15, 3, 18}, {24, 30, 7, 37}};
    for (const auto& c : cases) {
        LogFont* font = Font("arial", "ISO8859-1", c.size);
        ASSERT_NE(font, nullptr);
        DevFont* df = font->sbc_devfont;
        EXPECT_EQ(df->font_ops->get_font_ascent(font, df), c.ascent);
        EXPECT_EQ(df->font_ops->get_font_descent(font, df), c.descent);
        EXPECT_EQ(df->font_ops->get_font_height(font, df), c.height);
        // After creation, size holds the font's pixel height and not the requested points.
        EXPECT_EQ(font->size, c.height);
        EXPECT_EQ(df->font_ops->get_font_size(font, df, 33), 33);
        EXPECT_GT(df->font_ops->get_max_width(font, df), df->font_ops->get_ave_width(font, df));
        DestroyLogFont(font);
    }
}

// Glyph indexes, not character codes, decide which path is taken: below 256 the width equals that
// of the glyph's box, from 256 on the average width is returned. The two assertions on Index make
// sure that both paths are reached.
TEST_F(TrueTypeFonts, CharacterWidthsComeFromTheCacheBelowGlyph256)
{
    LogFont* font = Font("arial", "UTF-8", 24);
    DevFont* df = font->mbc_devfont;
    DirectFreeType direct(ArialFile(), 24);
    const std::string low = "W", high = "\xE2\x82\xAC";  // euro sign
    ASSERT_LT(direct.Index('W'), 256u);
    ASSERT_GE(direct.Index(0x20AC), 256u);
    auto bytes = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    int x = 0, y = 0, w = 0, h = 0;
    df->font_ops->get_char_bbox(font, df, bytes(low), 1, &x, &y, &w, &h);
    EXPECT_EQ(df->font_ops->get_char_width(font, df, bytes(low), 1), w);
    EXPECT_EQ(df->font_ops->get_char_width(font, df, bytes(high), 3), df->font_ops->get_ave_width(font, df));
    DestroyLogFont(font);
}

TEST_F(TrueTypeFonts, KerningAppliesOncePerPairWithinARun)
{
    DirectFreeType direct(ArialFile(), 24);
    // Rounds 1/64 pixels to the nearest whole pixel: -100 becomes (-100 + 32) & ~63 = -128, which
    // is -2 pixels.
    int kern = static_cast<int>(((direct.Kerning('A', 'V').x + 32) & ~63) / 64);
    ASSERT_LT(kern, 0);  // DejaVu Sans kerns "AV"
    int adv_a = direct.Render('A').advance, adv_v = direct.Render('V').advance;

    for (char other : {'c', 'K', 'R'}) {
        LogFont* font = Font("arial", "ISO8859-1", 24, other);
        DevFont* df = font->sbc_devfont;
        const FontOps* ops = df->font_ops;
        int expect_kern = other == 'c' ? 0 : kern;
        auto a = reinterpret_cast<const unsigned char*>("A");
        auto v = reinterpret_cast<const unsigned char*>("V");

        ops->start_str_output(font, df);
        int pen = 0, pen_y = 0;
        int bx = pen, by = 0, bw, bh;
        ops->get_char_bbox(font, df, a, 1, &bx, &by, &bw, &bh);
        ops->get_char_advance(font, df, a, 1, &pen, &pen_y);
        // Both copies start from the same pen, so the side bearing of V cancels out and the
        // difference is the kerning alone.
        int kx = pen, unkerned_x = pen;
        ops->get_char_bbox(font, df, v, 1, &kx, &by, &bw, &bh);
        ops->start_str_output(font, df);  // a fresh run: no previous glyph
        ops->get_char_bbox(font, df, v, 1, &unkerned_x, &by, &bw, &bh);
        EXPECT_EQ(kx - unkerned_x, expect_kern) << other;

        // Now by advances only, with no box calls in between: the kerning has to enter the pen
        // once, between A and V, and so must show in the sum.
        ops->start_str_output(font, df);
        pen = 0;
        for (auto ch : {a, v})
            ops->get_char_advance(font, df, ch, 1, &pen, &pen_y);
        EXPECT_EQ(pen, adv_a + adv_v + expect_kern) << other;
        // A kerned font's box depends on the previous glyph: no one-load answer.
        RenderedGlyph g;
        EXPECT_EQ(RenderTrueTypeGlyph(font, df, v, 1, true, &g), other == 'c') << other;
        DestroyLogFont(font);
    }
}

TEST_F(TrueTypeFonts, RotatedFontsAdvanceAlongTheirAngle)
{
    LogFont* font = Font("arial", "ISO8859-1", 24, 'c', 900);
    ASSERT_NE(font, nullptr);
    DevFont* df = font->sbc_devfont;
    auto m = reinterpret_cast<const unsigned char*>("M");
    int x = 100, y = 100;
    df->font_ops->start_str_output(font, df);
    df->font_ops->get_char_advance(font, df, m, 1, &x, &y);
    DirectFreeType direct(ArialFile(), 24);
    // A quarter turn counterclockwise sends the pen straight up: x stays, and y, which grows
    // downwards, falls by the upright advance.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100 - direct.Render('M').advance);
    // The box of a glyph turned a quarter is as wide as the upright one is high.
    int bx = 0, by = 0, bw = 0, bh = 0;
    df->font_ops->get_char_bbox(font, df, m, 1, &bx, &by, &bw, &bh);
    LogFont* upright = Font("arial", "ISO8859-1", 24);
    int ux = 0, uy = 0, uw = 0, uh = 0;
    upright->sbc_devfont->font_ops->get_char_bbox(upright, upright->sbc_devfont, m, 1, &ux, &uy, &uw, &uh);
    EXPECT_NEAR(bw, uh, 1);
    EXPECT_NEAR(bh, uw, 1);
    EXPECT_NE(df->font_ops->get_char_bitmap(font, df, m, 1, nullptr), nullptr);
    RenderedGlyph g;
    // The one-load path refuses rotated fonts, although the operation table still delivers their
    // bitmap.
    EXPECT_FALSE(RenderTrueTypeGlyph(font, df, m, 1, true, &g));
    DestroyLogFont(upright);
    DestroyLogFont(font);
}

TEST_F(TrueTypeFonts, TwoThreadsRenderFromOneFace)
{
    const std::vector<std::string> text = {"N", "V", "R", "\xC3\xA9", "g", "8", "%", "W"};
    auto render_all = [&](LogFont* font) {
        std::vector<Rendered> out;
        for (const auto& ch : text)
            out.push_back(RenderThroughOps(font, font->mbc_devfont, ch));
        return out;
    };
    LogFont* small = Font("arial", "UTF-8", 12);
    LogFont* large = Font("arial", "UTF-8", 24);
    const auto want_small = render_all(small), want_large = render_all(large);

    // Compares 30 rounds with references rendered before any thread starts, odd rounds from single
    // loads and even ones through the operations. Each thread has its own flag, and one mismatch
    // leaves it false for good. The fonts must be unkerned, because RenderTrueTypeGlyph refuses
    // kerned ones.
    auto worker = [&](LogFont* font, const std::vector<Rendered>* want, bool* same) {
        *same = true;
        for (int round = 0; round < 30; ++round) {
            // Every other round from one load a glyph, as the glyph cache asks.
            std::vector<Rendered> got;
            if (round % 2)
                for (const auto& ch : text)
                    got.push_back(RenderInOneLoad(font, font->mbc_devfont, ch));
            else
                got = render_all(font);
            for (size_t i = 0; i < got.size(); ++i)
                *same = *same && got[i].mono == (*want)[i].mono && got[i].grey == (*want)[i].grey &&
                        got[i].advance == (*want)[i].advance;
        }
    };
    // Two logical fonts on one face, and a third thread sharing the first font.
    bool same_small = false, same_large = false, same_shared = false;
    // A FreeType face has one active size and one glyph slot, so threads that use sizes 12 and 24
    // of it at once would spoil each other's glyphs unless access is serialised.
    std::thread t1(worker, small, &want_small, &same_small);
    std::thread t2(worker, large, &want_large, &same_large);
    std::thread t3(worker, small, &want_small, &same_shared);
    // All three must be joined before the flags are read and the fonts destroyed.
    t1.join();
    t2.join();
    t3.join();
    EXPECT_TRUE(same_small);
    EXPECT_TRUE(same_large);
    EXPECT_TRUE(same_shared);
    DestroyLogFont(small);
    DestroyLogFont(large);
}

TEST_F(TrueTypeFonts, FacesOwnDeviceFontsAnswerNothingWithoutAnInstance)
{
    LogFont* font = Font("arial", "ISO8859-1", 12);
    auto a = reinterpret_cast<const unsigned char*>("A");
    // The list holds the device fonts of the faces themselves; sized instances belong to logical
    // fonts instead. The operations must cope with a missing instance: numbers come back 0,
    // bitmaps null, and the pen stays put.
    for (DevFont* df = GetNextDevFont(nullptr); df; df = GetNextDevFont(df)) {
        const FontOps* ops = df->font_ops;
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_EQ(ops->get_font_height(font, df), 0);
        EXPECT_EQ(ops->get_char_width(font, df, a, 1), 0);
        EXPECT_EQ(ops->get_char_bbox(font, df, a, 1, &x, &y, &w, &h), 0);
        EXPECT_EQ(ops->get_char_bitmap(font, df, a, 1, nullptr), nullptr);
        ops->get_char_advance(font, df, a, 1, &x, &y);
        EXPECT_EQ(x, 0);
    }
    DestroyLogFont(font);
}

TEST_F(TrueTypeFonts, FallbackToTheSystemFontMakesItsOwnInstance)
{
    // No loaded font has this family or this charset, so the system font's face is used. The
    // device font pointers differ while the names agree, which shows a separate instance of the
    // same face.
    LogFont* font = Font("nofamily", "ISO8859-2", 24);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->sbc_devfont, g_SysLogFont[0]->sbc_devfont);
    EXPECT_STREQ(font->sbc_devfont->name, g_SysLogFont[0]->sbc_devfont->name);
    EXPECT_GT(font->size, g_SysLogFont[0]->size);  // its own size, not the system font's
    DestroyLogFont(font);
}

// ---- loading -------------------------------------------------------------------

namespace {

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Be32(const std::vector<unsigned char>& b, size_t at)
{
    // Bytes are widened before shifting; as a signed int, a first byte of 0x80 or more would
    // overflow at 24 bits. The caller must make sure that at + 3 lies within b.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t Be16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

// Offset of a table of a TrueType file.
size_t TableOffset(const std::vector<unsigned char>& font, const char* tag)
{
    // The table count is at offset 4 and the 16-byte directory records start at 12, each with its
    // tag first and the table's offset 8 bytes in. 0 means not found, as the file header is there.
    uint16_t tables = Be16(font, 4);
    for (uint16_t t = 0; t < tables; ++t)
        if (std::memcmp(&font[12 + 16 * t], tag, 4) == 0)
            return Be32(font, 12 + 16 * t + 8);
    return 0;
}

// DejaVu Sans with every character map relabelled as a symbol map (3, 0).
std::vector<unsigned char> SymbolOnlyFace()
{
    auto font = ReadFile(ArialFile());
    size_t cmap = TableOffset(font, "cmap");
    uint16_t maps = Be16(font, cmap + 2);
    for (uint16_t m = 0; m < maps; ++m) {
        // Records of 8 bytes follow the 4-byte cmap header; their first four bytes are platform
        // and encoding, both big-endian, so 0 3 0 0 reads as (3, 0).
        size_t enc = cmap + 4 + 8 * m;
        font[enc] = 0, font[enc + 1] = 3, font[enc + 2] = 0, font[enc + 3] = 0;
    }
    return font;
}

// DejaVu Sans claiming to hold no glyphs.
std::vector<unsigned char> GlyphlessFace()
{
    auto font = ReadFile(ArialFile());
    size_t maxp = TableOffset(font, "maxp");
    // The glyph count follows the 4-byte version in maxp.
    font[maxp + 4] = font[maxp + 5] = 0;
    return font;
}

}  // namespace

// Stricter than the raw bitmap loader: here a missing or unreadable file fails the whole load
// instead of being skipped.
TEST(TrueTypeLoading, FacesThatCannotServeAreRefused)
{
    TempDir dir;
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> fonts;
    } cases[] = {
        {"symbol map only", {{"ttf-arial-rrncnn-0-0-UTF-8", dir.Write("symbol.ttf", SymbolOnlyFace())}}},
        {"no glyphs", {{"ttf-arial-rrncnn-0-0-UTF-8", dir.Write("glyphless.ttf", GlyphlessFace())}}},
        {"not a font", {{"ttf-arial-rrncnn-0-0-UTF-8", dir.Write("junk.ttf", {1, 2, 3, 4})}}},
        {"missing file", {{"ttf-arial-rrncnn-0-0-UTF-8", "/nonexistent/arial.ttf"}}},
        {"no file key", {{"ttf-arial-rrncnn-0-0-UTF-8", ""}}},
        {"unknown charset", {{"ttf-arial-rrncnn-0-0-KOI8-R", ArialFile()}}},
        {"no family", {{"ttf", ArialFile()}}},
        {"good then bad", {{"ttf-arial-rrncnn-0-0-ISO8859-1", ArialFile()}, {"ttf-arial-rrncnn-0-0-UTF-8", "/nonexistent"}}},
    };
    for (const auto& c : cases) {
        MemoryConfig config;
        config.SetFonts("truetypefonts", c.fonts);
        EXPECT_FALSE(LoadTrueTypeFonts(config.Reader(), kAllLanguages)) << c.what;
        // Checked before FreeDeviceFonts, so the list must already be empty when the loader
        // returns, even after the good font of "good then bad".
        EXPECT_EQ(GetNextDevFont(nullptr), nullptr) << c.what;
        FreeDeviceFonts();
    }
    MemoryConfig missing;
    EXPECT_FALSE(LoadTrueTypeFonts(missing.Reader(), kAllLanguages));
}

TEST(TrueTypeLoading, FontsOfOtherLanguagesAreSkipped)
{
    MemoryConfig config;
    // The file does not exist, but the font is never opened: id 1 is missing.
    config.SetFonts("truetypefonts", {{"ttf-msyh-rrncnn-0-0-GB2312-0", "/nonexistent/msyh.ttf"},
                                      {"ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1", ArialFile()}});
    ASSERT_TRUE(LoadTrueTypeFonts(config.Reader(), 1));
    int count = 0;
    for (DevFont* df = GetNextDevFont(nullptr); df; df = GetNextDevFont(df)) {
        EXPECT_STREQ(df->name, "ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1");
        ++count;
    }
    EXPECT_EQ(count, 2);  // the UTF-8 font and its ISO8859-1 copy
    FreeDeviceFonts();

    MemoryConfig none;
    // A count of zero is a valid configuration, unlike a missing section.
    none.Set("truetypefonts", "font_number", "0");
    EXPECT_TRUE(LoadTrueTypeFonts(none.Reader(), kAllLanguages));
    EXPECT_EQ(GetNextDevFont(nullptr), nullptr);
}
