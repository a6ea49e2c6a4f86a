/*
 * Drives a track bar through window messages alone and checks the replies, the position, the
 * notification codes and the painted pixels. Each test makes its own bar with MakeBar, acts on it
 * with Press or a raw message, reads the result back with Pos and destroys the bar at its end. The
 * notices gathered by the fixture pile up until a test clears them, so each comparison of codes
 * starts with a clear. The adjust mode and the busy count are globals that outlive a bar, so the
 * tests that switch them also switch them back.
 */
#include "trackbar.h"

#include "gal.h"
#include "message.h"
#include "paint.h"
#include "resource.h"
#include "support/spins_gui_suite.h"
#include "window_attributes.h"

namespace {

class TrackBarTest : public SpinsGuiSuite {
protected:
    // The default size of 200 by 30 is relied on elsewhere: x 199 is the last column for a press,
    // and the pixel count scans exactly this area.
    static HWND MakeBar(DWORD style, int w = 200, int h = 30) { return Make(TRACKBAR_CLASS, style, 10, 400, w, h, 5); }
    static int Pos(HWND bar) { return static_cast<int>(mg_SendMessage(bar, TRACKBAR_GETPOS, 0, 0)); }
    // Both messages are sent, not posted, so the press is fully handled on return and Pos can be
    // read without pumping.
    static void Press(HWND bar, int x, int y = 10) {
        mg_SendMessage(bar, MSG_LBUTTONDOWN, 1, Point(x, y));
        mg_SendMessage(bar, MSG_LBUTTONUP, 0, Point(x, y));
    }
};

TEST_F(TrackBarTest, PressAtTheLeftEndReachesTheMinimum) {
    HWND bar = MakeBar(TBS_NOTIFY);
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETPOS, 5, 0);
    // Drops anything the set-up raised, so that the list compared below holds the codes of the
    // press alone.
    notices().clear();
    Press(bar, 0);
    EXPECT_EQ(Pos(bar), 0);
    EXPECT_EQ(codes(), (std::vector<int>{4, 3, 12, 1, 6, 5}));
    notices().clear();
    // The position is already 0, so only the codes of the press itself come: 4, 6, 5. The 3, 12, 1
    // of the first press belonged to the change and to reaching the minimum.
    Press(bar, 0);
    EXPECT_EQ(codes(), (std::vector<int>{4, 6, 5}));
    notices().clear();
    // Reaching the other end puts 11, 2 where the minimum gave 12, 1.
    Press(bar, 199);
    EXPECT_EQ(Pos(bar), 10);
    EXPECT_EQ(codes(), (std::vector<int>{4, 3, 11, 2, 6, 5}));
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, RangeAndStepRefusals) {
    HWND bar = MakeBar(0);
    ASSERT_NE(bar, HWND_INVALID);
    // The range is still 0 to 10. A step of 11 exceeds that span and is refused, while 10, the
    // whole span, is accepted.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETKEYSTEP, 11, 0), -1);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETKEYSTEP, 10, 0), 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETKEYSTEP, 0, 0), 10);
    // Equal ends are refused, but reversed ones are put in order: 10, 0 is stored as minimum 0 and
    // maximum 10.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETRANGE, 5, 5), -1);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETRANGE, 10, 0), 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETMIN, 0, 0), 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETMAX, 0, 0), 10);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETMIN, static_cast<WPARAM>(-1), 0), -1);  // unsigned: not below max
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETMIN, 0, 0), -1);                         // equal to min
    // Raising the minimum pulls the position along: it stood at 0 and must not stay below 4.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETMIN, 4, 0), 0);
    EXPECT_EQ(Pos(bar), 4);
    // The maximum has to stay above the minimum, so 4 is refused and 8 leaves the range at 4 to 8.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETMAX, 4, 0), -1);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETMAX, 8, 0), 0);
    // An oversized zoom is cut down, not refused: with the range at 4 to 8, 100 reads back as 4.
    mg_SendMessage(bar, TRACKBAR_SETZOOM, 100, 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 4);
    EXPECT_EQ(mg_SendMessage(bar, MSG_GETTEXT, 10, 0), -1);
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, CellBarClicks) {
    HWND bar = MakeBar(TBS_CELLS, 102);  // pitch (102 - 2) / 5 = 20
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETRANGE, 0, 5);
    struct Case {
        int pos, x, expected;
    } cases[] = {
        {1, 50, 3},  // halfway into the third cell fills it
        {5, 50, 2},  // and empties it when the bar shrinks
        {1, 40, 1},  // a cell boundary gives the lower count
    };
    // The count before the press decides the result, so it is set anew for each case. With a pitch
    // of 20, x 50 lies in the third cell, 40 to 60: coming from 1 the bar grows to 3, coming from
    // 5 it shrinks to 2.
    for (const Case& c : cases) {
        mg_SendMessage(bar, TRACKBAR_SETPOS, c.pos, 0);
        Press(bar, c.x);
        EXPECT_EQ(Pos(bar), c.expected) << c.pos << " " << c.x;
    }
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, VerticalKeysAndAdjustMode) {
    HWND bar = MakeBar(TBS_VERTICAL | TBS_NOTIFY, 30, 200);
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETPOS, 5, 0);
    mg_SendMessage(bar, MSG_KEYDOWN, 103, 0);  // up lowers pos
    EXPECT_EQ(Pos(bar), 4);
    // The page step is 5 here: 4 + 5 = 9, still inside the range.
    mg_SendMessage(bar, MSG_KEYDOWN, 104, 0);  // page up raises it
    EXPECT_EQ(Pos(bar), 9);
    EXPECT_EQ(mg_SendMessage(bar, MSG_GETDLGCODE, 0, 0), 0x11);
    // Key 28 toggles the adjust mode, whose global is 0 while adjusting and 1 in normal mode.
    // Entering it also changes the dialog code and raises the busy count to 1.
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(bar, MSG_GETDLGCODE, 0, 0), 0x4015);
    EXPECT_EQ(g_InputBusy.load(), 1u);
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(g_TrackBarAdjustMode, 1);
    mg_SendMessage(bar, MSG_KEYDOWN, 1, 0);  // Esc in normal mode: nothing
    EXPECT_EQ(g_TrackBarAdjustMode, 1);
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    // Losing the focus in the middle of adjusting must end the mode and give the busy count back,
    // or the count would stay at 1 with no bar adjusting.
    mg_SendMessage(bar, MSG_KILLFOCUS, 0, 0);
    EXPECT_EQ(g_TrackBarAdjustMode, 1);
    EXPECT_EQ(g_InputBusy.load(), 0u);
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(g_TrackBarAdjustMode, 0);
    // The same key that did nothing in normal mode now leaves the adjust mode.
    mg_SendMessage(bar, MSG_KEYDOWN, 1, 0);
    EXPECT_EQ(g_TrackBarAdjustMode, 1);
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, DisabledIgnoresInputButSwitchesModes) {
    HWND bar = MakeBar(0);
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETPOS, 5, 0);
    mg_SendMessage(bar, MSG_ENABLE, 0, 0);
    Press(bar, 0);
    mg_SendMessage(bar, MSG_KEYDOWN, 106, 0);
    // Without the hover style the wheel would be ignored anyway, and the unchanged position would
    // not show that disabling is the cause.
    IncludeWindowStyle(bar, TBS_HOVERED);
    mg_SendMessage(bar, MSG_WHEELBACK, 0, 0);
    EXPECT_EQ(Pos(bar), 5);
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(g_TrackBarAdjustMode, 0);
    // Toggles back to normal, because the mode is global and would carry over into later tests.
    mg_SendMessage(bar, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(bar, MSG_ENABLE, 1, 0);
    EXPECT_FALSE(GetWindowStyle(bar) & 0x04000000u);
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, WheelOnlyWhileHovered) {
    HWND bar = MakeBar(0);
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETPOS, 5, 0);
    // The bar has not been entered yet, so this turn must leave the position at 5.
    mg_SendMessage(bar, MSG_WHEELBACK, 0, 0);
    EXPECT_EQ(Pos(bar), 5);
    mg_SendMessage(bar, MSG_MOUSELEAVE, 1, 0);  // the mouse enters
    EXPECT_TRUE(GetWindowStyle(bar) & TBS_HOVERED);
    mg_SendMessage(bar, MSG_WHEELBACK, 0, 0);
    EXPECT_EQ(Pos(bar), 6);
    mg_SendMessage(bar, MSG_WHEELFORWARD, 0, 0);
    EXPECT_EQ(Pos(bar), 5);
    // The same message serves both ways: 1 sets the hover style, 0 clears it.
    mg_SendMessage(bar, MSG_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(GetWindowStyle(bar) & (TBS_HOVERED | TBS_FOCUSED));
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, StrengthMeterTakesItsCaptionAndNoClicks) {
    HWND bar = MakeBar(TBS_STRENGTH | 0x08000000);
    ASSERT_NE(bar, HWND_INVALID);
    mg_SendMessage(bar, TRACKBAR_SETRANGE, 0, 3);
    mg_SendMessage(bar, TRACKBAR_SETPOS, 2, 0);
    mg_SendMessage(bar, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("Medium"));
    EXPECT_STREQ(GetWindowCaption(bar), "Medium");
    Press(bar, 5);
    EXPECT_EQ(Pos(bar), 2);
    // Nothing is compared after this paint; it only has to run to its end with a caption set.
    mg_InvalidateRect(bar, nullptr, TRUE);
    Pump();
    mg_DestroyWindow(bar);
}

TEST_F(TrackBarTest, PaintsEverySliderKind) {
    for (DWORD style : {0u, TBS_TICKS, TBS_VERTICAL, TBS_VERTICAL | TBS_TICKS, TBS_FRAMED, TBS_CELLS}) {
        // Vertical bars swap width and height, so that the long side follows the slider's
        // direction.
        HWND bar = MakeBar(style | 0x08000000, style & TBS_VERTICAL ? 30 : 200, style & TBS_VERTICAL ? 200 : 30);
        ASSERT_NE(bar, HWND_INVALID);
        mg_SendMessage(bar, TRACKBAR_SETPOS, 3, 0);
        mg_InvalidateRect(bar, nullptr, TRUE);
        Pump();
        mg_DestroyWindow(bar);
    }
}

// A disabled slider with scale marks, with the class's thumb or a face of
// its own, shows no accent blue: its thumb takes the disabled look.
TEST_F(TrackBarTest, ADisabledBarDrawsItsThumbInTheDisabledLook) {
    // Converted to the screen's own pixel format, since the count compares raw pixels.
    const uint32_t accent = GalRGB2Pixel(g_ScreenSurface->format, 36, 100, 210);
    const Bitmap* face = GetStockBitmap("trackbar_hslider", -1, -1);  // a blue face of another shape
    ASSERT_NE(face, nullptr);
    // Repaints the parent and the bar, then counts the accent pixels in the bar's area on the
    // screen. Without the fresh background, blue left by an earlier paint could still be counted.
    auto blueDrawn = [&](HWND bar) {
        // The bar draws over its parent's background: the parent first.
        mg_InvalidateRect(mg_GetParent(bar), nullptr, TRUE);
        UpdateWindowNow(mg_GetParent(bar));
        mg_InvalidateRect(bar, nullptr, TRUE);
        UpdateWindowNow(bar);
        Pump();
        int left = 0, top = 0;
        mg_ClientToScreen(bar, &left, &top);
        int n = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = left; x < left + 200; ++x) n += ScreenAt(x, y) == accent;
        return n;
    };
    for (bool ownFace : {false, true}) {
        SCOPED_TRACE(ownFace ? "a thumb face of its own" : "the class's thumb");
        HWND bar = MakeBar(TBS_TICKS | 0x08000000);  // visible
        IncludeWindowExStyle(bar, EXSTYLE_TRANSPARENT);  // as the sheets' sliders: no disabled accent erase
        if (ownFace) {
            // Only the thumb slot is filled; the others stay null.
            const Bitmap* slots[TBB_SLOTS] = {};
            slots[TBB_THUMB] = face;
            mg_SendMessage(bar, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
        }
        mg_SendMessage(bar, TRACKBAR_SETPOS, 5, 0);
        // This count shows that the blue is visible and can be found. Without it, the zero after
        // disabling would prove nothing.
        EXPECT_GT(blueDrawn(bar), 0) << "enabled, the thumb is the accent";
        mg_EnableWindow(bar, FALSE);
        EXPECT_EQ(blueDrawn(bar), 0);
        mg_DestroyWindow(bar);
    }
}

}  // namespace
