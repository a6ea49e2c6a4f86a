// Text drawn and measured through a window DC: "Hello 中文" in every style
// (a screenshot pinned by golden pixels), widths that drawing and measuring
// agree on, character extra, tabs and line breaks, fitting a width.
#include <cstring>
#include <string>
#include <vector>

#include "text_fixture.h"
#include "toolkit/draw/text_internal.h"

namespace texttest {
namespace {

TEST_F(TextTest, HelloChineseInEveryStyleScreenshot) {
    const uint32_t white = Rgb(255, 255, 255), bk = Rgb(32, 32, 64);
    SetTextColor(hdc_, white);
    SetBkColor(hdc_, bk);
    SetBkMode(hdc_, BM_TRANSPARENT);
    struct Row {
        const char* style;
    } rows[] = {{"rrncnn"}, {"brncnn"}, {"rincnn"}, {"krncnn"}, {"lrncnn"}, {"rrncun"}, {"rrncns"}};
    std::vector<int> widths;
    for (int i = 0; i < 7; ++i) {
        SelectFont(hdc_, Font(rows[i].style, 24));
        if (i == 4) SetBkColor(hdc_, Rgb(0, 0, 0));  // the outline's colour
        widths.push_back(TextOutLen(hdc_, 10, 10 + 40 * i, kHelloChinese, -1));
        SetBkColor(hdc_, bk);
    }
    const std::string shot = "text_out_screenshot.bmp";
    Bitmap picture{};
    GalRect area{ox_, oy_, 400, 300};
    ASSERT_EQ(CopyGalSurfaceArea(&area, &picture, g_ScreenSurface), 0);
    EXPECT_EQ(SaveBitmapToFile(0, &picture, shot.c_str()), 0);
    UnloadBitmap(&picture);

    // Every row drew something in the text colour, the grey row also
    // in-between shades.
    for (int i = 0; i < 7; ++i) EXPECT_GT(Count(10, 10 + 40 * i, 10 + widths[size_t(i)], 40 + 40 * i, white), 20) << i;
    // Synthetic bold widens each of the two Chinese characters by a column.
    EXPECT_EQ(widths[1], widths[0] + 2);
    EXPECT_EQ(widths[2], widths[0]);
    int shades = 0;
    for (int y = 130; y < 160; ++y)
        for (int x = 10; x < 10 + widths[3]; ++x) {
            uint32_t p = At(x, y);
            shades += p != white && p != bk;
        }
    EXPECT_GT(shades, 20);
    // The outline: black pixels around white ones.
    EXPECT_GT(Count(10, 170, 10 + widths[4], 200, Rgb(0, 0, 0)), 50);
    // Underline: a full row of text colour under the run; strike-out: one across it.
    auto full_row = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (Count(10, y, 10 + widths[0], y + 1, white) == widths[0]) return y;
        return -1;
    };
    const int under = full_row(210, 250), strike = full_row(250, 290);
    EXPECT_GT(under, 210 + 18);  // near the baseline
    EXPECT_GT(strike, 250);
    EXPECT_LT(strike, 250 + 24);
    EXPECT_EQ(full_row(10, 40), -1);  // no line in plain text

    // Golden pixels: the background beside the runs and the lines.
    struct Golden {
        int x, y;
        uint32_t pixel;
    } golden[] = {
        {5, 15, bk},
        {10 + widths[0] + 5, 15, bk},
        {15, under, white},
        {10 + widths[0] - 1, under, white},
        {10 + widths[0] + 2, under, bk},
        {20, strike, white},
    };
    for (const Golden& g : golden) EXPECT_EQ(At(g.x, g.y), g.pixel) << g.x << "," << g.y;
}

TEST_F(TextTest, OpaqueBackgroundFillsTheCells) {
    SelectFont(hdc_, Font("rrncnn", 18));
    SetTextColor(hdc_, Rgb(255, 255, 255));
    SetBkColor(hdc_, Rgb(200, 0, 0));
    SetBkMode(hdc_, BM_OPAQUE);
    int w = TextOutLen(hdc_, 20, 20, "i i", -1);
    ASSERT_GT(w, 0);
    // The space between the two letters is painted in the background colour.
    EXPECT_GT(Count(20, 20, 20 + w, 38, Rgb(200, 0, 0)), w * 10);
}

// A run with line breaks underlines each of its lines, between the glyphs
// of one line and those of the next.
TEST_F(TextTest, EveryLineOfBrokenUnderlinedTextHasItsLine) {
    const uint32_t white = Rgb(255, 255, 255), bk = Rgb(32, 32, 64);
    SetBrushColor(hdc_, bk);
    FillBox(hdc_, 0, 0, 300, 120);
    SetTextColor(hdc_, white);
    SetBkMode(hdc_, BM_TRANSPARENT);
    SelectFont(hdc_, Font("rrncun", 24));
    Size line{};
    GetTextExtent(hdc_, "Hello", -1, &line);
    TabbedTextOutLen(hdc_, 10, 10, "Hello\nHello\nHello", -1);
    std::vector<int> underlined;
    for (int y = 10; y < 120; ++y)
        if (Count(10, y, 10 + line.cx, y + 1, white) == line.cx) underlined.push_back(y);
    ASSERT_EQ(underlined.size(), 3u);
    EXPECT_GE(underlined[1] - underlined[0], 20);  // a line apart
    EXPECT_EQ(underlined[2] - underlined[1], underlined[1] - underlined[0]);
}

TEST_F(TextTest, DrawingAndMeasuringAgree) {
    SelectFont(hdc_, Font("rrncnn", 18));
    Size size{};
    GetTextExtent(hdc_, kHelloChinese, -1, &size);
    EXPECT_EQ(TextOutLen(hdc_, 0, 0, kHelloChinese, -1), size.cx);
    EXPECT_EQ(size.cy, LineHeight());
    Point last{};
    GetLastTextOutPos(hdc_, &last);
    EXPECT_EQ(last.x, size.cx);

    SetDCAttr(hdc_, DC_ATTR_CHAR_EXTRA, 2);
    Size wider{};
    GetTextExtent(hdc_, "abc", 3, &size);
    SetDCAttr(hdc_, DC_ATTR_CHAR_EXTRA, 0);
    GetTextExtent(hdc_, "abc", 3, &wider);
    EXPECT_EQ(size.cx, wider.cx + 6);

    // Tabbed heights count newlines only.
    Size tabbed{};
    mg_GetTabbedTextExtent(hdc_, "a\tb", -1, &tabbed);
    EXPECT_EQ(tabbed.cy, 0);
    mg_GetTabbedTextExtent(hdc_, "a\nb\nc", -1, &tabbed);
    EXPECT_EQ(tabbed.cy, 2 * LineHeight());
    Size a{}, tab_a{};
    GetTextExtent(hdc_, "a", 1, &a);
    mg_GetTabbedTextExtent(hdc_, "\ta", -1, &tab_a);
    EXPECT_EQ(tab_a.cx, a.cx + GetSysFontAveWidth(0) * 0 + DCRecord(hdc_)->font->sbc_devfont->font_ops->get_ave_width(
                                                                DCRecord(hdc_)->font, DCRecord(hdc_)->font->sbc_devfont) *
                                                                int(GetDCAttr(hdc_, DC_ATTR_TAB_STOP)));
    EXPECT_EQ(TabbedTextOutLen(hdc_, 0, 0, "ab\nabcd", -1), [&] {
        Size s{};
        GetTextExtent(hdc_, "abcd", 4, &s);
        return s.cx;
    }());
    // Nothing to draw.
    EXPECT_EQ(TextOutLen(hdc_, 0, 0, nullptr, 3), 0);
    EXPECT_EQ(TextOutLen(hdc_, 0, 0, "abc", 0), 0);
}

// A run that repeats characters measures as its characters one after the
// other do, kerned pairs included, before and after its glyphs are cached.
TEST_F(TextTest, RepeatedCharactersMeasureAsTheirRun) {
    const std::string text = "AVAVA 00:00:00~AV";
    for (char other : {'c', 'K'}) {
        LogFont* f = CreateLogFont("ttf", "arial", "ISO8859-1", 'r', 'r', 'n', other, 'n', 'n', 24, 0);
        ASSERT_NE(f, nullptr) << other;
        fonts_.push_back(f);
        DevFont* df = f->sbc_devfont;
        const FontOps* ops = df->font_ops;
        ops->start_str_output(f, df);
        int pen = 0, y = 0, apart = 0;
        for (char c : text) {
            const auto* u = reinterpret_cast<const unsigned char*>(&c);
            ops->get_char_advance(f, df, u, 1, &pen, &y);
            Size one{};
            SelectFont(hdc_, f);
            GetTextExtent(hdc_, &c, 1, &one);
            apart += one.cx;
        }
        SelectFont(hdc_, f);
        for (int pass = 0; pass < 2; ++pass) {  // the second with the glyphs cached by the draw
            Size run{};
            GetTextExtent(hdc_, text.data(), int(text.size()), &run);
            EXPECT_EQ(run.cx, pen) << other << " pass " << pass;
            TextOutLen(hdc_, 0, 0, text.data(), int(text.size()));
        }
        if (other == 'K') {
            EXPECT_LT(pen, apart) << "the font kerns AV";
        } else {
            EXPECT_EQ(pen, apart);
        }
    }
}

TEST_F(TextTest, FittingAWidth) {
    SelectFont(hdc_, Font("rrncnn", 18));
    const char* text = kHelloChinese;
    int all = int(std::strlen(text));
    int fit = 0, pos[16] = {}, dx[16] = {};
    Size size{};
    EXPECT_EQ(mg_GetTextExtentPoint(hdc_, text, -1, 0, &fit, pos, dx, &size), all);
    EXPECT_EQ(fit, 8);  // six Latin characters and two Chinese
    EXPECT_EQ(pos[6], 6);
    EXPECT_EQ(pos[7], 8);
    // Up to the start of the second Chinese character.
    EXPECT_EQ(mg_GetTextExtentPoint(hdc_, text, -1, dx[7], &fit, nullptr, nullptr, &size), 8);
    EXPECT_EQ(fit, 7);
    EXPECT_EQ(size.cx, dx[7]);
    // Lines and tabs: positions within the current line.
    EXPECT_EQ(GetTabbedTextExtentPoint(hdc_, "ab\ncd", -1, 0, &fit, pos, dx, &size), 5);
    EXPECT_EQ(fit, 5);
    EXPECT_EQ(dx[3], 0);
    EXPECT_EQ(size.cy, LineHeight());
}

TEST_F(TextTest, ShortenedText) {
    SelectFont(hdc_, Font("rrncnn", 18));
    Size dots{}, whole{};
    GetTextExtent(hdc_, "...", 3, &dots);
    GetTextExtent(hdc_, "Hello world", -1, &whole);
    EXPECT_EQ(TextOutOmitted(hdc_, 0, 0, "Hello world", -1, whole.cx), whole.cx);
    int w = TextOutOmitted(hdc_, 0, 0, "Hello world", -1, whole.cx - 1);
    EXPECT_LE(w, whole.cx - 1);
    EXPECT_GT(w, dots.cx);
    EXPECT_EQ(TextOutOmitted(hdc_, 0, 0, "Hello world", -1, dots.cx - 1), 0);
    Rect rc{0, 0, 300, 30};
    EXPECT_EQ(DrawTextOmitted(hdc_, "Hello world", -1, &rc, 0, whole.cx - 1), 1);
    EXPECT_EQ(DrawTextOmitted(hdc_, "Hello world", -1, &rc, 0, whole.cx), 0);
    // Lines are shortened one by one: lines that each fit are drawn whole,
    // however long they are together, and the hook hears of the line cut.
    static std::vector<std::string> told;
    told.clear();
    const TextOmittedHook old = SetTextOmittedHook([](HWND, const char* t, int n, int, int) { told.emplace_back(t, n); });
    Rect tall{0, 0, 300, 90};
    EXPECT_EQ(DrawTextOmitted(hdc_, "Hello world\nHello world", -1, &tall, 0, whole.cx), 0);
    EXPECT_EQ(DrawTextOmitted(hdc_, "Hello\nHello world", -1, &tall, 0, whole.cx - 1), 1);
    EXPECT_EQ(DrawTextOmitted(hdc_, "Hello world", -1, &rc, DT_SINGLELINE, whole.cx - 1), 1);
    SetTextOmittedHook(old);
    EXPECT_EQ(told, (std::vector<std::string>{"Hello world", "Hello world"}));
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

// The cache of rendered glyphs changes nothing on the screen: every style,
// drawn twice with it (the second time from the cache) and once without.
TEST_F(TextTest, GlyphCacheKeepsTheOutputIdentical) {
    SetTextColor(hdc_, Rgb(255, 255, 255));
    SetBkColor(hdc_, Rgb(0, 0, 0));
    const char* styles[] = {"rrncnn", "brncnn", "rincnn", "krncnn", "lrncnn", "rrncun", "rrTcnn"};
    auto draw = [&] {
        Clear(Rgb(32, 32, 64));
        for (int i = 0; i < 7; ++i) {
            SelectFont(hdc_, fonts_[size_t(i)]);
            SetBkMode(hdc_, i == 3 ? BM_OPAQUE : BM_TRANSPARENT);
            TextOutLen(hdc_, 10, 10 + 40 * i, kHelloChinese, -1);
        }
        std::vector<uint32_t> px;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) px.push_back(At(x, y));
        return px;
    };
    for (const char* s : styles) Font(s, 24);
    const auto first = draw();
    const auto cached = draw();
    EnableGlyphCache(false);
    const auto plain = draw();
    EnableGlyphCache(true);
    EXPECT_TRUE(first == cached);
    EXPECT_TRUE(first == plain);
}

// Grey and plain monochrome glyphs drawn straight into the picture give the
// pixels of the work bitmap and its blit, in every mode of the blit
// (transparent blending, opaque copy, the colour key of other operations and
// of a black background), over a background of varied pixels whose unused
// byte is set, through a clip region with holes; and measuring with the
// glyph cache gives the widths measuring without it.
TEST_F(TextTest, GlyphsStraightToThePictureMatchTheBlit) {
    struct Case {
        const char* style;  // "krncnn" grey, "rrncnn" monochrome
        int size;
        int mode;  // BM_TRANSPARENT or BM_OPAQUE
        int rop;
        uint32_t text, bk;
    } cases[] = {
        {"krncnn", 24, BM_TRANSPARENT, ROP_SET, Rgb(255, 255, 255), Rgb(30, 60, 90)},
        {"krncnn", 18, BM_TRANSPARENT, ROP_SET, Rgb(250, 40, 7), Rgb(30, 60, 90)},
        {"krncnn", 24, BM_OPAQUE, ROP_SET, Rgb(0, 200, 90), Rgb(30, 60, 90)},
        {"krncnn", 24, BM_TRANSPARENT, ROP_XOR, Rgb(255, 255, 0), Rgb(30, 60, 90)},
        {"krncnn", 12, BM_TRANSPARENT, ROP_SET, Rgb(1, 2, 3), Rgb(30, 60, 90)},
        {"rrncnn", 24, BM_TRANSPARENT, ROP_SET, Rgb(255, 255, 255), Rgb(30, 60, 90)},
        {"rrncnn", 13, BM_TRANSPARENT, ROP_SET, Rgb(250, 40, 7), Rgb(250, 40, 7)},
        {"rrncnn", 18, BM_OPAQUE, ROP_SET, Rgb(0, 200, 90), Rgb(30, 60, 90)},
        {"rrncnn", 18, BM_OPAQUE, ROP_SET, Rgb(0, 200, 90), Rgb(0, 0, 0)},
        {"rrncnn", 24, BM_TRANSPARENT, ROP_XOR, Rgb(255, 255, 0), Rgb(30, 60, 90)},
    };
    GalSurface* s = g_ScreenSurface;
    auto background = [&] {
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 300; ++x) {
                uint8_t* p = s->pixels + size_t(oy_ + y) * s->pitch + size_t(ox_ + x) * 4;
                const uint32_t v = 0xA5000000u | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 13) & 255) << 8 |
                                   uint32_t((x + y) & 255);
                std::memcpy(p, &v, 4);
            }
        }
    };
    auto picture = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x) px.push_back(At(x, y));
        return px;
    };
    const Rect hole{40, 10, 70, 30};
    for (const Case& c : cases) {
        SelectFont(hdc_, Font(c.style, c.size));
        SetTextColor(hdc_, c.text);
        SetBkColor(hdc_, c.bk);
        SetBkMode(hdc_, c.mode);
        SetRasterOperation(hdc_, c.rop);
        mg_ExcludeClipRect(hdc_, &hole);
        std::vector<uint32_t> got[2];
        int widths[2];
        for (int direct = 0; direct < 2; ++direct) {
            EnableDirectGreyGlyphs(direct == 1);
            background();
            widths[direct] = TextOutLen(hdc_, 5, 5, kHelloChinese, -1);
            got[direct] = picture();
        }
        EnableDirectGreyGlyphs(true);
        SelectClipRect(hdc_, nullptr);
        SetRasterOperation(hdc_, ROP_SET);
        EXPECT_TRUE(got[0] == got[1]) << c.style << " " << c.size << " mode " << c.mode << " rop " << c.rop;
        EXPECT_EQ(widths[0], widths[1]);
        // Widths measured from the cache (warm now) and from the font.
        Size warm{}, cold{};
        GetTextExtent(hdc_, kHelloChinese, -1, &warm);
        EnableGlyphCache(false);
        GetTextExtent(hdc_, kHelloChinese, -1, &cold);
        EnableGlyphCache(true);
        EXPECT_EQ(warm.cx, cold.cx) << c.size;
        EXPECT_EQ(warm.cx, widths[0]) << c.size;
    }
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

class TextStyleTest : public TextTest {
protected:
    std::vector<uint32_t> Draw(LogFont* font, const char* text) {
        Clear(Rgb(32, 32, 64));
        SelectFont(hdc_, font);
        TextOutLen(hdc_, 10, 10, text, -1);
        std::vector<uint32_t> px;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 200; ++x) px.push_back(At(x, y));
        return px;
    }
};

// An outlined font whose background equals its text colour is drawn plainly.
TEST_F(TextStyleTest, OutlineNeedsTwoColours) {
    SetTextColor(hdc_, Rgb(255, 255, 255));
    SetBkColor(hdc_, Rgb(255, 255, 255));
    SetBkMode(hdc_, BM_TRANSPARENT);
    EXPECT_TRUE(Draw(Font("lrncnn", 24), kHelloChinese) == Draw(Font("rrncnn", 24), kHelloChinese));
}

// A transparent background of the text's own colour must not key the
// glyph's pixels away: the text still shows.
TEST_F(TextStyleTest, TransparentTextInItsBackgroundColourStillShows) {
    const uint32_t white = Rgb(255, 255, 255);
    SetTextColor(hdc_, white);
    SetBkColor(hdc_, white);
    SetBkMode(hdc_, BM_TRANSPARENT);
    const std::vector<uint32_t> px = Draw(Font("rrncnn", 24), "Hello");
    int lit = 0;
    for (uint32_t p : px) lit += p == white;
    EXPECT_GT(lit, 20);
}

// A right-to-left interface language draws no glyph for a newline.
TEST_F(TextStyleTest, RightToLeftSkipsNewlines) {
    SetTextColor(hdc_, Rgb(255, 255, 255));
    SetBkMode(hdc_, BM_TRANSPARENT);
    LogFont* font = Font("rrncnn", 24);
    const int saved = g_vout_cfg.language;
    g_vout_cfg.language = 31;
    const auto with_newline = Draw(font, "a\nb");
    g_vout_cfg.language = saved;
    EXPECT_TRUE(with_newline == Draw(font, "ab"));
}

}  // namespace
}  // namespace texttest

namespace texttest {
namespace {

// The drawing hook hears every run twice, before with the band of lines it
// may take and after with the box it took, in device coordinates; a
// formatted text tells of each line it draws.
TEST_F(TextTest, TheDrawingHookHearsEachRunBeforeAndAfter) {
    struct Told {
        Rect box;
        int drawn;
    };
    static std::vector<Told> told;
    told.clear();
    SelectFont(hdc_, Font("rrncnn", 18));
    SetTextColor(hdc_, Rgb(255, 255, 255));
    const TextDrawnHook old =
        SetTextDrawnHook([](const DeviceContext*, const Rect* box, int drawn) { told.push_back({*box, drawn}); });
    const int width = TextOutLen(hdc_, 10, 20, "Hello", -1);
    Rect rc{0, 40, 300, 200};
    DrawText(hdc_, "Hello\nworld", -1, &rc, 0);
    SetTextDrawnHook(old);
    TextOutLen(hdc_, 10, 20, "Hello", -1);  // heard by nobody
    ASSERT_EQ(told.size(), 6u);
    for (size_t i = 0; i < told.size(); i++) EXPECT_EQ(told[i].drawn, int(i % 2)) << i;
    const Rect took = told[1].box;
    EXPECT_EQ(took.left, ox_ + 10);
    EXPECT_EQ(took.top, oy_ + 20);
    EXPECT_EQ(took.right - took.left, width);
    EXPECT_GE(took.bottom - took.top, GetFontHeight(hdc_));
    EXPECT_LE(told[0].box.left, took.left);
    EXPECT_GE(told[0].box.right, took.right);
    EXPECT_GT(told[5].box.top, told[3].box.top);  // the second line below the first
}

}  // namespace
}  // namespace texttest
