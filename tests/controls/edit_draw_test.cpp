// The single-line edit's layout and look: alignment, horizontal scroll,
// password positions, and what lands on the screen for a selection and the
// password level meter.
#include <string>

#include "edit.h"
#include "element_colors.h"
#include "font.h"
#include "input_event.h"
#include "memdc.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "toolkit/controls/edit_internal.h"
#include "window_attributes.h"

namespace {

// Each test gets its own main window and puts edits in it. Layout is checked through the control's
// own data from EditData, against widths measured separately. Looks are checked by reading screen
// pixels after mg_UpdateWindow, so a test must update the edit before it samples.
class EditDrawTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewPlainWindow("edit draw", Rect{100, 100, 700, 400});
        // A fatal failure in SetUp makes googletest skip the test body, so no edit is created
        // under an invalid parent.
        ASSERT_NE(main_, HWND_INVALID);
    }
    void TearDown() override { DestroyAndCleanUp(main_); }

    // Every edit lands at the same place with the same id, so a test that loops destroys one
    // before making the next; otherwise pixels read back could belong to either.
    HWND Make(DWORD style, const char* caption, int width = 300, DWORD_PTR addData = 0, int height = 40) {
        HWND e = mg_CreateWindowEx(CTRL_SLEDIT, caption, STYLE_VISIBLE | style, 0, 7, 10, 10, width, height, main_,
                                   addData);
        EXPECT_NE(e, HWND_INVALID);
        return e;
    }
    static int Width(HWND e, const char* text) {
        return EditTextWidth(e, WindowFontOrSystem(e), text, static_cast<int>(strlen(text)));
    }
    // Falls back from the window's own font to g_SysLogFont[1], then to [0], so Width has a font
    // to measure with when the window has none set.
    static LogFont* WindowFontOrSystem(HWND e) {
        LogFont* f = GetWindowFont(e);
        return f ? f : g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
    }
    // The screen point of a client point of the edit.
    static void ToScreen(HWND e, int* x, int* y) { mg_ClientToScreen(e, x, y); }

    HWND main_ = HWND_INVALID;
};

TEST_F(EditDrawTest, AlignmentPlacesTheTextOrigin) {
    struct Case {
        DWORD style;
        int (*origin)(int freeWidth);
    } cases[] = {
        {0, [](int) { return 0; }},
        {ES_CENTER, [](int f) { return f / 2; }},
        {ES_RIGHT, [](int f) { return f; }},
    };
    for (const Case& c : cases) {
        HWND e = Make(c.style, "abc");
        SLEditData* d = EditData(e);
        const int freeWidth = d->visibleWidth - Width(e, "abc");
        // With no free width all three expected origins would be 0 and the alignments could not be
        // told apart. With 250 pixels free they are 0, 125 and 250.
        ASSERT_GT(freeWidth, 0);
        EXPECT_EQ(d->textOrigin, c.origin(freeWidth)) << c.style;
        mg_DestroyWindow(e);
    }
}

TEST_F(EditDrawTest, LongTextScrollsToKeepTheCaretInView) {
    HWND e = Make(0, "", 80);
    mg_SendMessage(e, MSG_SETTEXT, 1, reinterpret_cast<LPARAM>("a rather long line of text for a narrow field"));
    SLEditData* d = EditData(e);
    EXPECT_GT(d->scroll, 0);
    // EditPosX ignores the scroll, so subtracting it gives the caret's place in the visible part:
    // a caret at 250 with a scroll of 180 stands at 70.
    const int x = EditPosX(d, d->caret) - d->scroll;
    EXPECT_GE(x, 0);
    EXPECT_LE(x, d->visibleWidth);
    mg_SendMessage(e, MSG_KEYDOWN, 102, 0);  // Home
    EXPECT_EQ(d->scroll, 0);
    EXPECT_EQ(d->caret, 0);
}

TEST_F(EditDrawTest, HiddenPasswordMeasuresStarsWhateverItsCharacter) {
    HWND e = Make(ES_PASSWORD, "abcde");
    mg_SendMessage(e, SLEDIT_SETPWDCHAR, '#', 0);
    SLEditData* d = EditData(e);
    const int star = EditTextWidth(e, EditFont(), "*", 1);
    // Five characters must measure as five stars: with a star 8 pixels wide, 40 plus the origin.
    // The '#' set above is still reported back, but does not affect the width.
    EXPECT_EQ(EditPosX(d, 5), 5 * star + d->textOrigin);
    int pwd = 0;
    mg_SendMessage(e, SLEDIT_GETPWDCHAR, 0, reinterpret_cast<LPARAM>(&pwd));
    EXPECT_EQ(pwd, '#');
}

// A disabled field takes no input: its selection (a spin box's value,
// selected as it was stepped) is not drawn.
TEST_F(EditDrawTest, SelectionIsFilledInTheSelectedColourWhileEnabled) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        HWND e = Make(0, "selected text");
        mg_SendMessage(e, MSG_KEYDOWN, 30, KS_LEFTCTRL);  // Ctrl+A
        // Disabled only after Ctrl+A, so the selection already exists and the test covers its
        // drawing, not its making.
        if (disabled) IncludeWindowStyle(e, STYLE_DISABLED);
        mg_UpdateWindow(e, TRUE);
        SLEditData* d = EditData(e);
        const uint32_t selected = GetWindowElementColorEx(e, WEC_BKC_DEFCONTROL_SELECTED);
        int found = 0;
        // Scans one pixel row just below the text's top. Glyphs may cover some of the fill, so a
        // single matching pixel is enough when enabled, while disabled must give none.
        for (int cx = d->textRect.left; cx < d->textRect.left + Width(e, "selected text"); ++cx) {
            int x = cx, y = d->textY + 1;
            ToScreen(e, &x, &y);
            found += ScreenAt(x, y) == selected;
        }
        EXPECT_EQ(found > 0, !disabled);
        mg_DestroyWindow(e);
    }
}

TEST_F(EditDrawTest, FocusFrameLiesOnTheClientEdge) {
    // The probes below expect a frame two pixels deep on each side, so a thinner border would make
    // them meaningless.
    ASSERT_GT(GetMainWinMetric(WMM_BORDER), 1);
    HWND e = Make(0, "framed");
    mg_SendMessage(e, MSG_SETFOCUS, 0, 0);
    mg_UpdateWindow(e, TRUE);
    const uint32_t frame = GetWindowElementColorEx(e, WEC_WEC_FRAME_CONTROL_HILITE);
    Rect rc;
    mg_GetClientRect(e, &rc);
    // The coordinates are taken by value, so ToScreen converts copies and the loops keep their
    // client values.
    auto at = [e](int x, int y) {
        ToScreen(e, &x, &y);
        return ScreenAt(x, y);
    };
    for (int x : {0, 1, rc.right - 2, rc.right - 1}) EXPECT_EQ(at(x, rc.bottom / 2), frame) << x;
    for (int y : {0, 1, rc.bottom - 2, rc.bottom - 1}) EXPECT_EQ(at(rc.right / 2, y), frame) << y;
}

TEST_F(EditDrawTest, LevelMeterSegmentsByLevel) {
    HWND e = Make(ES_PASSWORD, "", 400, 1);
    SLEditData* d = EditData(e);
    const uint32_t empty = GetWindowElementColorEx(e, WEC_BKC_RECTTRACKBAR_DISABLED);
    const uint32_t orange = RGB2Pixel(0, 255, 200, 93);
    struct Case {
        int level;
        // Expected colours of the three segments, left to right.
        uint32_t expect[3];
    } cases[] = {
        {0, {empty, empty, empty}},
        {2, {orange, orange, empty}},
    };
    for (const Case& c : cases) {
        mg_SendMessage(e, SLEDIT_SETPWDLEVEL, 0, c.level);
        mg_InvalidateRect(e, nullptr, TRUE);
        mg_UpdateWindow(e, TRUE);
        for (int i = 0; i < 3; ++i) {
            // Segments repeat every 39 pixels and are sampled 10 pixels in, so the probes fall 12,
            // 51 and 90 pixels past the text area's right edge.
            int x = d->leftMargin + d->textRect.right + 2 + i * 39 + 10, y = d->textRect.top + 6;
            ToScreen(e, &x, &y);
            EXPECT_EQ(ScreenAt(x, y), c.expect[i]) << "level " << c.level << " segment " << i;
        }
    }
}

// A read-only value (a combo box's) in a field lower than its font's
// ascent and descent keeps every row of its glyphs: the tail of "g" is not
// cut off at the bottom nor the capitals at the top.
TEST_F(EditDrawTest, ReadOnlyValueKeepsItsGlyphsWholeInALowField) {
    // Counts the rows holding at least one pixel of exactly the text colour. Blended edge pixels
    // do not count, but both heights are measured alike, so the results compare.
    auto inkRows = [this](int height) {
        HWND e = Make(ES_READONLY, "Eg", 300, 0, height);
        mg_UpdateWindow(e, TRUE);
        SLEditData* d = EditData(e);
        const uint32_t ink = GetWindowElementColorEx(e, WEC_FC_CONTROL_NORMAL);
        const int right = d->leftMargin + d->textOrigin + Width(e, "Eg");
        int rows = 0;
        for (int cy = 0; cy < height; ++cy) {
            bool any = false;
            for (int cx = d->leftMargin + d->textOrigin; cx < right && !any; ++cx) {
                int x = cx, y = cy;
                ToScreen(e, &x, &y);
                any = ScreenAt(x, y) == ink;
            }
            rows += any;
        }
        mg_DestroyWindow(e);
        return rows;
    };
    FontMetrics m{};
    GetFontMetrics(WindowFontOrSystem(main_), &m);
    // The roomy field gives the reference count: with ascent 20 and descent 5 it is 37 high, and
    // the low one below is 23.
    const int whole = inkRows(m.ascent + m.descent + 12);
    // Without this, two fields that drew nothing would compare equal and pass.
    ASSERT_GT(whole, 0);
    // Lower than the glyph box but as high as the ink.
    EXPECT_EQ(inkRows(m.ascent + m.descent - 2), whole);
}

}  // namespace
