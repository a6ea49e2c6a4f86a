// DrawTextEx2 as one case table: alignment, word and character breaking,
// indent, right-to-left lines, measuring only and shortened text. Each case
// is read back through the first-line record and the measuring mode, and
// one case is checked on the screen.
#include <string>

#include "text_fixture.h"

namespace texttest {
namespace {

// X and Y say where the first line is expected. Indent means the left edge plus the case's indent;
// SecondLine means that the indent used up the first line.
enum class X { Left, Center, Right, Indent };
enum class Y { Top, Middle, Bottom, SecondLine };
enum class Call { Draw, Omitted };

struct Case {
    const char* name;
    Call call;
    const char* text;
    uint32_t format;
    int indent;
    const char* width_of;  // the rectangle is as wide as this text (+ slack); null: 200
    int slack;
    int lines;             // DrawTextEx2's result in line heights
    int first_bytes;       // bytes of the first line
    X x;
    Y y;
};

class FormattedTextTest : public TextTest {
protected:
    // Measures with the font selected in hdc_ at that moment, so SelectFont has to run first.
    int W(const std::string& s) {
        Size sz{};
        GetTextExtent(hdc_, s.data(), int(s.size()), &sz);
        return sz.cx;
    }
};

TEST_F(FormattedTextTest, CaseTable) {
    SelectFont(hdc_, Font("rrncnn", 18));
    // A space at a break stays with the line before it, so "aaa bbb " counts 8 bytes. "abcdefgh"
    // at the width of "abc" breaks as 3 + 3 + 2, three lines; in the Chinese case 4 bytes are two
    // characters.
    const Case cases[] = {
        {"single line left", Call::Draw, "Hello", DT_SINGLELINE, 0, nullptr, 0, 1, 5, X::Left, Y::Top},
        {"single line centred", Call::Draw, "Hello", DT_SINGLELINE | DT_CENTER | DT_VCENTER, 0, nullptr, 0, 1, 5,
         X::Center, Y::Middle},
        {"single line right bottom", Call::Draw, "Hello", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 0, nullptr, 0, 1, 5,
         X::Right, Y::Bottom},
        {"word wrap", Call::Draw, "aaa bbb ccc ddd", DT_WORDBREAK, 0, "aaa bbb", 1, 2, 8, X::Left, Y::Top},
        {"word wrap centred alone", Call::Draw, "aaa", DT_WORDBREAK | DT_VCENTER, 0, nullptr, 0, 1, 3, X::Left,
         Y::Middle},
        {"long word split", Call::Draw, "aaaaaaaaaaaaaaaa", DT_WORDBREAK, 0, "aaaaa", 1, 4, 5, X::Left, Y::Top},
        {"long word after a short one", Call::Draw, "aa aaaaaaaaaaaaaa", DT_WORDBREAK, 0, "aa aaa", 1, 4, 6, X::Left,
         Y::Top},
        {"character wrap", Call::Draw, "abcdefgh", DT_CHARBREAK, 0, "abc", 1, 3, 3, X::Left, Y::Top},
        {"chinese character wrap", Call::Draw, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", DT_CHARBREAK, 0,
         "\xD6\xD0\xCE\xC4", 0, 2, 4, X::Left, Y::Top},
        {"indent", Call::Draw, "Hello", DT_WORDBREAK, 20, nullptr, 0, 1, 5, X::Indent, Y::Top},
        {"indent wider than the rectangle", Call::Draw, "Hello", DT_WORDBREAK, 300, nullptr, 0, 2, 5, X::Left,
         Y::SecondLine},
        {"newline ends a line", Call::Draw, "ab\ncd", 0, 0, nullptr, 0, 2, 3, X::Left, Y::Top},
        {"right to left", Call::Draw, "aaa bbb ccc", DT_WORDBREAK | DT_RIGHT, 0, "bbb ccc", 0, 2, 8, X::Right, Y::Top},
        {"shortened", Call::Omitted, "Hello wonderful world", DT_SINGLELINE, 0, "Hello won", 0, 1, 0, X::Left,
         Y::Top},
    };
    const int lh = LineHeight() + GetFontMaxHeight(hdc_) - GetFontHeight(hdc_);
    const int size = GetFontHeight(hdc_);
    const int saved_language = g_vout_cfg.language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool rtl = std::string(c.name) == "right to left";
        // Set anew for each case, so the right-to-left mode does not leak into the next one. The
        // loop uses only non-fatal checks, so the language is restored below even after a failure.
        g_vout_cfg.language = rtl ? 31 : saved_language;
        const int width = c.width_of ? W(c.width_of) + c.slack : 200;
        Rect rc{10, 10, 10 + width, 110};
        if (c.call == Call::Omitted) {
            // DT_CALCRECT writes the bounds into the rectangle it is given, so a copy is passed.
            Rect calc = rc;
            EXPECT_EQ(DrawTextOmitted(hdc_, c.text, -1, &calc, c.format | DT_CALCRECT, width), 1);
            // Shortened to what fits with "..." after it.
            EXPECT_LE(calc.right - calc.left, width);
            EXPECT_GT(calc.right - calc.left, W("..."));
            continue;
        }
        TextFirstLineInfo first{};
        // With a first-line record the result is 0 and the layout is read from the record; the
        // total height comes from the measuring call below.
        EXPECT_EQ(DrawTextEx2(hdc_, c.text, -1, &rc, c.indent, c.format, &first), 0);
        EXPECT_EQ(first.bytes, c.first_bytes);
        EXPECT_EQ(first.height, lh);
        // A right-to-left first line is taken from the end of the text: 8 of the 11 bytes of "aaa
        // bbb ccc" start at offset 3, which gives " bbb ccc".
        const std::string line = rtl ? std::string(c.text).substr(std::strlen(c.text) - size_t(c.first_bytes))
                                     : std::string(c.text, size_t(c.first_bytes));
        int lw = 0;
        {
            // The line's width without its line-ending newline.
            std::string shown = line;
            // first.bytes counts the newline, first.width does not: "ab\ncd" gives 3 bytes and the
            // width of "ab".
            if (!shown.empty() && shown.back() == '\n') shown.pop_back();
            lw = W(shown);
        }
        EXPECT_EQ(first.width, lw);
        int ex = 0;
        switch (c.x) {
            case X::Left: ex = rc.left; break;
            case X::Center: ex = rc.left + (rc.right - rc.left - lw) / 2; break;
            case X::Right: ex = rc.right - lw - 2; break;
            case X::Indent: ex = rc.left + c.indent; break;
        }
        EXPECT_EQ(first.x, ex);
        int ey = 0;
        switch (c.y) {
            case Y::Top: ey = rc.top; break;
            case Y::Middle: ey = rc.top + (rc.bottom - size - rc.top) / 2; break;
            case Y::Bottom: ey = rc.bottom - size; break;
            case Y::SecondLine: ey = rc.top + lh; break;
        }
        EXPECT_EQ(first.y, ey);
        // Measuring only: the number of lines and their bounds.
        Rect calc = rc;
        // A line left empty by the indent still counts: 300 in a width of 200 makes two lines of
        // "Hello".
        EXPECT_EQ(DrawTextEx2(hdc_, c.text, -1, &calc, c.indent, c.format | DT_CALCRECT, nullptr), lh * c.lines);
        EXPECT_EQ(calc.left, c.y == Y::SecondLine ? rc.left : ex);
    }
    g_vout_cfg.language = saved_language;
}

TEST_F(FormattedTextTest, BadArgumentsAndTheScreen) {
    SelectFont(hdc_, Font("rrncnn", 18));
    Rect rc{10, 10, 210, 60}, flat{10, 10, 10, 60};
    EXPECT_EQ(DrawTextEx2(hdc_, nullptr, -1, &rc, 0, 0, nullptr), -1);
    // A length of 0 is refused, while -1 means up to the terminating zero.
    EXPECT_EQ(DrawTextEx2(hdc_, "x", 0, &rc, 0, 0, nullptr), -1);
    EXPECT_EQ(DrawTextEx2(hdc_, "x", -1, nullptr, 0, 0, nullptr), -1);
    EXPECT_EQ(DrawTextEx2(hdc_, "x", -1, &flat, 0, 0, nullptr), -1);

    // A right-aligned line ends 2 pixels left of the rectangle's right edge.
    const uint32_t white = Rgb(255, 255, 255);
    SetTextColor(hdc_, white);
    SetBkColor(hdc_, Rgb(200, 0, 0));
    // The opaque background fills the text's cells, so the right edge can be found even where a
    // glyph ends in blank columns.
    SetBkMode(hdc_, BM_OPAQUE);
    EXPECT_GT(DrawTextEx2(hdc_, "Hi", -1, &rc, 0, DT_SINGLELINE | DT_RIGHT, nullptr), 0);
    int rightmost = -1;
    // Scans up to 219, beyond the edge at 210, so that an overshoot would be noticed.
    for (int x = 10; x < 220; ++x)
        for (int y = 10; y < 40; ++y)
            if (At(x, y) == Rgb(200, 0, 0) || At(x, y) == white) rightmost = std::max(rightmost, x);
    // The right edge is exclusive: the margin leaves 208 and 209 unpainted, and 207 is the last
    // painted column.
    EXPECT_EQ(rightmost, 210 - 2 - 1);
    // Clipped to the rectangle: nothing beyond its bottom.
    Rect small{300, 10, 400, 20};
    DrawTextEx2(hdc_, "Hi", -1, &small, 0, 0, nullptr);
    EXPECT_EQ(Count(300, 20, 400, 40, white), 0);
    // Shows that something was drawn; otherwise the empty area below would prove nothing.
    EXPECT_GT(Count(300, 10, 400, 20, white) + Count(300, 10, 400, 20, Rgb(200, 0, 0)), 0);
}

}  // namespace
}  // namespace texttest
