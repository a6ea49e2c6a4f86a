/*
 * Tests the time spin control: how its fields are laid out, how steps change a field's text and
 * when a parent is told. A test makes a spin with MakeSpin, moves the mouse onto a field with
 * Hover and sends step messages, which act on that hot field. The hot field and the gap between
 * fields are globals rather than data of one window, so a test reads them right after the call
 * that sets them. Results are read from the control's data and from the suite's recorded notices.
 */
#include "time_spin.h"

#include <cstring>

#include "font.h"
#include "message.h"
#include "text.h"
#include "support/spins_gui_suite.h"
#include "window_attributes.h"

namespace {

class TimeSpinTest : public SpinsGuiSuite {
protected:
    // A time spin of n fields laid out in a w-pixel control.
    static HWND MakeSpin(int n, int w, DWORD style = 0, HWND parent = 0) {
        HWND spin = Make(SPINTIME_CLASS, style, 0, 0, w, 40, 9, parent);
        if (spin == HWND_INVALID) return spin;
        // The count is written straight into the control's data, so the layout has to be run again
        // by the next message before boxes, separators and gap match it.
        GetSpinTimeData(spin)->fieldCount = n;
        mg_SendMessage(spin, MSG_ADJUSTCLIENTRECT, 0, 0);
        return spin;
    }
    // Moves the mouse onto field i so that it becomes the hot field.
    static void Hover(HWND spin, int i) {
        // One pixel inside the left edge, at half height. The box comes from the layout, so
        // MakeSpin must have run first.
        const Rect& box = GetSpinTimeData(spin)->fields[i].box;
        mg_SendMessage(spin, MSG_MOUSEMOVE, 0, Point(box.left + 1, (box.top + box.bottom) / 2));
    }
};

// Fields too wide for the control shrink, and they also give up the room
// a separator needs, so that ":" never touches an arrow or the next field.
TEST_F(TimeSpinTest, FieldsTooWideShrinkAndLeaveTheSeparatorRoom) {
    Size colon{0, 0};
    // The screen context is shared, so the font it had is selected again after measuring.
    LogFont* old = SelectFont(HDC_SCREEN, g_SysLogFont[1]);
    GetTextExtent(HDC_SCREEN, ":", 1, &colon);
    SelectFont(HDC_SCREEN, old);
    ASSERT_GT(colon.cx, 0);
    // Three fields of the full 150 pixels need 450: the first width is too small for them, the
    // second leaves no gap and the third leaves 5 pixels for two gaps.
    for (int width : {400, 450, 455}) {
        HWND spin = MakeSpin(3, width);
        ASSERT_NE(spin, HWND_INVALID);
        const SpinTimeData* d = GetSpinTimeData(spin);
        EXPECT_STREQ(d->separators, "::");
        EXPECT_EQ(d->separatorKind, 2);
        const int w = d->fields[0].box.right - d->fields[0].box.left;
        EXPECT_LT(w, 150) << width;
        EXPECT_EQ(d->fields[2].box.right - d->fields[2].box.left, w) << width;
        // The separator's own width plus 4 pixels of air on each side.
        EXPECT_GE(g_SpinTimeGap, colon.cx + 2 * 4) << width;
        EXPECT_EQ(d->fields[1].box.left - d->fields[0].box.right, g_SpinTimeGap) << width;
        EXPECT_LE(d->fields[2].box.right, width) << width;
        mg_DestroyWindow(spin);
    }
}

// Two fields of 180 leave 400 - 360 = 40 pixels for one gap; four of 120 leave 120 for three gaps,
// again 40 each. A single field has a gap of 0.
TEST_F(TimeSpinTest, FieldCountChoosesSeparatorsAndGap) {
    struct Case {
        int n, width;
        const char* separators;
        int gap;
    } cases[] = {
        {1, 500, ":", 0},
        {2, 400, ":", 400 - 2 * 180},
        {4, 600, ":-:", (600 - 4 * 120) / 3},
    };
    for (const Case& c : cases) {
        HWND spin = MakeSpin(c.n, c.width);
        ASSERT_NE(spin, HWND_INVALID);
        EXPECT_STREQ(GetSpinTimeData(spin)->separators, c.separators) << c.n;
        EXPECT_EQ(g_SpinTimeGap, c.gap) << c.n;
        mg_DestroyWindow(spin);
    }
}

TEST_F(TimeSpinTest, StepsWrapOrClampAtTheEnds) {
    struct Case {
        bool wrap;
        // The step message's first parameter: 0 counts up, 1 counts down.
        WPARAM down;
        const char* start;
        const char* expected;
    } cases[] = {
        {true, 0, "23", "00"}, {true, 1, "00", "23"}, {false, 0, "23", "23"}, {false, 1, "05", "04"},
    };
    for (const Case& c : cases) {
        HWND spin = MakeSpin(2, 400);
        ASSERT_NE(spin, HWND_INVALID);
        // A spin made with style 0 wraps, so the clamping cases take that style away.
        if (!c.wrap) ExcludeWindowStyle(spin, SPINTIME_WRAP);
        SpinTimeField& f = GetSpinTimeData(spin)->fields[0];
        f.max = 23;
        strcpy(f.text, c.start);
        Hover(spin, 0);
        // The hot field counts from 1, since 0 means none; field 0 is therefore reported as 1.
        ASSERT_EQ(g_SpinTimeHotField, 1);
        mg_SendMessage(spin, SPINTIME_STEP, c.down, 0);
        EXPECT_STREQ(f.text, c.expected) << c.start << (c.wrap ? " wrap" : " clamp");
        mg_DestroyWindow(spin);
    }
}

TEST_F(TimeSpinTest, PressOnArrowStepsByLineAndPageStepsAfter) {
    HWND spin = MakeSpin(2, 400);
    ASSERT_NE(spin, HWND_INVALID);
    SpinTimeField& f = GetSpinTimeData(spin)->fields[1];
    f.max = 59;
    strcpy(f.text, "10");
    Hover(spin, 1);
    const Rect& up = f.upRect;
    // A press on the upper arrow adds 1 at once, a page step adds 5 (11 to 16), and a press on the
    // lower arrow takes 1 away.
    mg_SendMessage(spin, MSG_LBUTTONDOWN, 1, Point(up.left + 1, up.top + 1));
    EXPECT_STREQ(f.text, "11");
    // What the auto-repeat registration sends while the button is held.
    mg_SendMessage(spin, SPINTIME_PAGESTEP, 0, 0);
    EXPECT_STREQ(f.text, "16");
    const Rect& down = f.downRect;
    mg_SendMessage(spin, MSG_LBUTTONDOWN, 1, Point(down.left + 1, down.bottom - 2));
    EXPECT_STREQ(f.text, "15");
    mg_DestroyWindow(spin);
}

TEST_F(TimeSpinTest, NoHotFieldNoStep) {
    HWND spin = MakeSpin(2, 400);
    ASSERT_NE(spin, HWND_INVALID);
    // The hot field is a global, so leaving the control makes sure that none is set before the
    // step.
    mg_SendMessage(spin, MSG_MOUSELEAVE, 0, 0);
    EXPECT_EQ(g_SpinTimeHotField, 0);
    mg_SendMessage(spin, SPINTIME_STEP, 0, 0);
    EXPECT_STREQ(GetSpinTimeData(spin)->fields[0].text, "00");  // the value 0, unchanged
    mg_DestroyWindow(spin);
}

TEST_F(TimeSpinTest, ChangedValueMakesANotifyingParentNotify) {
    // The parent (style 0x8) tells its own parent, with its own id and code 1.
    HWND owner = Make(SPINTIME_CLASS, SPINTIME_NOTIFYPARENT, 0, 100, 400, 40, 33);
    ASSERT_NE(owner, HWND_INVALID);
    HWND spin = MakeSpin(2, 300, 0, owner);
    ASSERT_NE(spin, HWND_INVALID);
    Hover(spin, 0);
    mg_SendMessage(spin, SPINTIME_STEP, 0, 0);
    ASSERT_EQ(notices().size(), 1u);
    // The notice carries the owner's id 33, not the 9 of the spin whose value changed.
    EXPECT_EQ(notices()[0], (SpinsNotice{33, 1, 0}));
    // No change, no notification.
    GetSpinTimeData(spin)->fields[0].max = 1;
    // The field already stands at 1, its new maximum, and can't wrap any more, so both steps leave
    // it unchanged.
    ExcludeWindowStyle(spin, SPINTIME_WRAP);
    mg_SendMessage(spin, SPINTIME_STEP, 0, 0);
    mg_SendMessage(spin, SPINTIME_STEP, 0, 0);
    EXPECT_EQ(notices().size(), 1u);
    mg_DestroyWindow(owner);
}

TEST_F(TimeSpinTest, AFormatThatIsNotOneIntegerIsNotUsed) {
    SpinTimeField f{};
    f.min = 0;
    f.max = 10;
    // Formatting an integer with this would read it as a string pointer. The step falls back to
    // two digits instead, turning "3" into "04".
    strcpy(f.format, "%s%s");
    strcpy(f.text, "3");
    EXPECT_EQ(SpinTimeFieldValue(&f), 3);
    EXPECT_TRUE(SpinTimeStepField(&f, 1, FALSE));
    EXPECT_STREQ(f.text, "04");
    // A format with exactly one integer is used as it is, so 7 is padded with blanks to three
    // places.
    strcpy(f.format, "%3d");
    SpinTimeSetFieldValue(&f, 7);
    EXPECT_STREQ(f.text, "  7");
}

TEST_F(TimeSpinTest, PaintsItsFields) {
    HWND spin = MakeSpin(3, 450, 0x08000000);
    ASSERT_NE(spin, HWND_INVALID);
    // Only checks that painting three fields runs to its end; no pixels are compared.
    mg_InvalidateRect(spin, nullptr, TRUE);
    Pump();
    mg_DestroyWindow(spin);
}

}  // namespace
