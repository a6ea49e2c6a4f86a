/*
 * Drives combo box windows with the messages that mouse, keys and callers would send, and checks
 * the edit text, the state bits, the geometry and the notifications that come out. A test usually
 * creates one box on the main window, fills it, clears the recorded notices and then performs the
 * step it is about, so the notices left belong to that step. mg_SendMessage acts at once, while
 * Pump lets queued messages arrive, so checks on queued effects come after it. Some state is
 * global and outlives a window: the date format, the saved date text and the dialog code. Tests
 * that change these put them back or rely on the fixture to do it.
 */
#include "combobox.h"

#include <cstring>
#include <string>

#include "app_services.h"
#include "edit.h"
#include "font.h"
#include "gal.h"
#include "paint.h"
#include "scrollbar.h"
#include "listbox.h"
#include "message.h"
#include "month_calendar.h"
#include "support/hang_guard.h"
#include "support/spins_gui_suite.h"
#include "time_spin.h"
#include "toolkit/controls/combobox_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/video_layer_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Style bit given to the combo boxes made here, including the two that are created without
// MakeCombo.
constexpr DWORD kVisible = 0x08000000u;

// Fixture for the combo box kinds. Its helpers reach through GetComboBoxData to the edit child,
// because the text a user sees is held there and not in the combo box window itself.
class ComboBoxTest : public SpinsGuiSuite {
protected:
    void SetUp() override {
        SpinsGuiSuite::SetUp();
        // The date format is global, so a test that ended in format 1 or 2 would make the next one
        // misread texts such as 2024-12-31, which need format 0, year first.
        g_date_format = 0;
    }
    void TearDown() override { g_date_format = 0; }

    // Creates a combo box with id 9 on the main window. The callback is attached after creation,
    // so notifications sent while the window is being created are not recorded. The result can be
    // HWND_INVALID, which callers must check before GetComboBoxData. The meaning of addData
    // depends on the style; for CBS_SIMPLE it is the list height.
    static HWND MakeCombo(DWORD style, int w = 300, int h = 40, DWORD_PTR addData = 0, DWORD ex = 0) {
        HWND hwnd = mg_CreateWindowEx(COMBOBOX_CLASS, "", kVisible | style, ex, 9, 50, 50, w, h, main_, addData);
        if (hwnd != HWND_INVALID) SetNotificationCallback(hwnd, Record);
        return hwnd;
    }
    // Returns the text of the edit child. The buffer starts empty, so an edit that writes nothing
    // reads as an empty string, and it has room for 63 characters and the terminator.
    static std::string Text(HWND combo) {
        char buf[64] = "";
        mg_SendMessage(GetComboBoxData(combo)->edit, MSG_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // Writes straight into the edit child instead of sending MSG_SETTEXT to the combo box. Tests
    // use it to plant text as if typed, such as 25:10:10, and then see what the combo box makes of
    // it.
    static void SetText(HWND combo, const char* text) {
        mg_SendMessage(GetComboBoxData(combo)->edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // Packs the middle of a rectangle as a mouse position; a rectangle from 270 to 300 gives 285.
    static LPARAM Centre(const Rect& rc) { return Point((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }
    // Tells whether a code was recorded since the notices were last cleared, whatever its position
    // or count. Tests that depend on order or on nothing else being sent compare codes() instead.
    static bool Has(int code) {
        for (const SpinsNotice& n : notices())
            if (n.code == code) return true;
        return false;
    }
};

// ---- drop-down list -------------------------------------------------------------

TEST_F(ComboBoxTest, DropDownOpensAndAMouseChoiceClosesAndNotifies) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    ASSERT_NE(d, nullptr);
    // The list window exists as soon as the combo box does; opening and closing only shows and
    // hides it.
    ASSERT_TRUE(d->list);
    for (const char* item : {"alpha", "beta", "gamma"})
        EXPECT_GE(mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(item)), 0);
    EXPECT_EQ(d->itemCount, 3);
    mg_SendMessage(combo, COMBOBOX_SETCURSEL, 0, 0);
    EXPECT_EQ(Text(combo), "alpha");
    // Filling and selecting may leave messages in the queue, so they are delivered before the
    // notices are cleared; otherwise they could be counted with those of the click.
    Pump();
    notices().clear();

    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    EXPECT_TRUE(mg_IsWindowVisible(d->list));
    EXPECT_TRUE(d->state & CBST_POPUP);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_ISLISTVISIBLE, 0, 0), 1);
    EXPECT_TRUE(Has(COMBOBOX_N_LISTSHOWN));
    notices().clear();

    // A click on the second row of the list.
    const int row = static_cast<int>(mg_SendMessage(d->list, LISTBOX_GETITEMHEIGHT, 0, 0));
    // A row height of zero would put the click below at y = 0, on the first row, and the test
    // would fail for a misleading reason.
    ASSERT_GT(row, 0);
    // With rows 20 high this is y = 30, the middle of the row at index 1, which spans 20 to 39.
    mg_SendMessage(d->list, MSG_LBUTTONDOWN, 1, Point(10, row + row / 2));
    mg_SendMessage(d->list, MSG_LBUTTONUP, 0, Point(10, row + row / 2));
    Pump();
    EXPECT_EQ(Text(combo), "beta");
    EXPECT_FALSE(mg_IsWindowVisible(d->list));
    EXPECT_FALSE(d->state & CBST_POPUP);
    EXPECT_TRUE(Has(COMBOBOX_N_SELECTED));
    EXPECT_TRUE(Has(COMBOBOX_N_SELENDOK));
    EXPECT_TRUE(Has(COMBOBOX_N_LISTHIDDEN));
    // GETSELECTED gives the value passed as wParam when the item was added, not its index. All
    // three items were added with value 0, so the answer is 0 although "beta" is at index 1.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETSELECTED, 0, 0), 0);  // the value of "beta"
    mg_DestroyWindow(combo);
}

// Runs the keyboard cycle: Enter opens, Down moves, Enter accepts, and then Enter opens again and
// Esc cancels. The text already follows the moving selection while the list is open, so accepting
// only ends the popup.
TEST_F(ComboBoxTest, DropDownByKeysChoosesWithEnter) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    for (int i = 0; i < 3; i++) {
        const char* items[] = {"one", "two", "three"};
        // The values 10, 11 and 12 differ from the indexes 0, 1 and 2, so the later GETSELECTED
        // check can tell a value from an index.
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(10 + i), reinterpret_cast<LPARAM>(items[i]));
    }
    mg_SendMessage(combo, COMBOBOX_SETCURSEL, 0, 0);
    SetFocusChild(combo);  // the combo box has the focus, as a hover gives it
    Pump();
    notices().clear();

    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);  // Enter opens
    EXPECT_TRUE(mg_IsWindowVisible(d->list));
    // 16401 is 0x4011, the closed answer 17 (0x11) with bit 0x4000 added while the list is open.
    // It drops back to 17 once the list closes.
    EXPECT_EQ(mg_SendMessage(combo, MSG_GETDLGCODE, 0, 0), 16401);
    EXPECT_TRUE(Has(COMBOBOX_N_LISTSHOWN));
    // This key goes to the list window, not to the combo box as the Enter keys do.
    mg_SendMessage(d->list, MSG_KEYDOWN, 108, 0);  // Down in the list
    Pump();
    EXPECT_EQ(Text(combo), "two");
    EXPECT_TRUE(mg_IsWindowVisible(d->list));
    notices().clear();
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);  // Enter chooses
    EXPECT_FALSE(mg_IsWindowVisible(d->list));
    // The exact sequence matters: the choice is reported before the list is reported hidden.
    // COMBOBOX_N_SELECTED is absent, as accepting did not move the selection; Down had done that
    // before the notices were cleared.
    EXPECT_EQ(codes(), (std::vector<int>{COMBOBOX_N_SELENDOK, COMBOBOX_N_LISTHIDDEN}));
    EXPECT_EQ(mg_SendMessage(combo, MSG_GETDLGCODE, 0, 0), 17);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETSELECTED, 0, 0), 11);

    // Esc closes without a choice.
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);
    notices().clear();
    mg_SendMessage(combo, MSG_KEYDOWN, 1, 0);
    // Same shape as accepting, with the cancel code in first place, so a receiver can tell the two
    // apart before the list is reported hidden.
    EXPECT_EQ(codes(), (std::vector<int>{COMBOBOX_N_SELENDCANCEL, COMBOBOX_N_LISTHIDDEN}));
    EXPECT_EQ(Text(combo), "two");
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, ListGrowsByOneRowPerItemAndShrinksWhenEmptied) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    Rect c;
    mg_GetClientRect(combo, &c);
    const int r = static_cast<int>(d->listRect.bottom);  // unused before the first add
    (void)r;
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>("a"));
    Rect lr{};
    mg_SendMessage(combo, COMBOBOX_GETLISTRECT, 0, reinterpret_cast<LPARAM>(&lr));
    // The list rectangle is measured from the top of the combo box, so its top equals the client
    // height: the list starts right under the box.
    EXPECT_EQ(lr.top, c.bottom - c.top);
    const int one = lr.bottom - lr.top;
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 1, reinterpret_cast<LPARAM>("b"));
    mg_SendMessage(combo, COMBOBOX_GETLISTRECT, 0, reinterpret_cast<LPARAM>(&lr));
    const int two = lr.bottom - lr.top;
    EXPECT_GT(two, one);
    // A list of n rows is n rows high plus 4. With rows of 20, two rows give 44 and one gives 24;
    // the difference, 20, is (44 - 4) / 2.
    EXPECT_EQ(two - one, (two - 4) / 2);  // one row more
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0), 0);
    EXPECT_EQ(d->itemCount, 0);
    // Emptied, the stored height goes back to one bare row without the extra 4, which is 20 in the
    // example above.
    EXPECT_EQ(d->listHeight, (two - 4) / 2);
    mg_DestroyWindow(combo);
}

// An open list is as tall as its rows while they fit, with no scroll bar
// (whose arrows would hold a one-row list two rows high); rows past the
// room it has scroll behind a bar.
TEST_F(ComboBoxTest, AnOpenListIsAsTallAsItsRowsAndScrollsOnlyPastItsRoom) {
    // Up to three rows are expected to fit under the box, while 80 are far more than its room.
    for (const int count : {1, 2, 3, 80}) {
        SCOPED_TRACE(count);
        HWND combo = MakeCombo(CBS_DROPDOWNLIST);
        ASSERT_NE(combo, HWND_INVALID);
        ComboBoxData* d = GetComboBoxData(combo);
        for (int i = 0; i < count; i++) {
            const std::string item = "item " + std::to_string(i);
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.c_str()));
        }
        mg_SendMessage(combo, COMBOBOX_SETCURSEL, 0, 0);
        mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
        ASSERT_TRUE(mg_IsWindowVisible(d->list));
        const int row = static_cast<int>(mg_SendMessage(d->list, LISTBOX_GETITEMHEIGHT, 0, 0));
        ASSERT_GT(row, 0);
        Rect w{}, client{};
        mg_GetWindowRect(d->list, &w);
        mg_GetClientRect(d->list, &client);
        const bool barred = GetWindowStyle(d->list) & STYLE_VSCROLL;
        if (count < 4) {
            // Outer height, with the border's 4 pixels: three rows of 20 give 64.
            EXPECT_EQ(w.bottom - w.top, combo::RowHeight(combo) * count + 4);
            // The division drops a partly visible row, so this counts the rows shown in full. A
            // bar or border taking too much of the client area would make it fall short of count.
            EXPECT_EQ(client.bottom / row, count);
            EXPECT_FALSE(barred);
        } else {
            EXPECT_LT(client.bottom / row, count);
            EXPECT_TRUE(barred);
            ScrollInfo bar{};
            bar.fMask = SIF_RANGE | SIF_PAGE;
            EXPECT_TRUE(mg_GetScrollInfo(d->list, SB_VERT, &bar));
            // Scroll positions are item indexes from zero, so 80 items give a maximum of 79.
            EXPECT_EQ(bar.nMax, count - 1);
        }
        // Esc closes the list before it is emptied, so the bar is checked on a closed list.
        mg_SendMessage(combo, MSG_KEYDOWN, 1, 0);
        // Emptied, the list is one bare row again, with no bar.
        mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
        EXPECT_FALSE(GetWindowStyle(d->list) & STYLE_VSCROLL);
        mg_DestroyWindow(combo);
    }
}

// In a check list the lParam of ADDITEM is the address of a ListBoxItemInfo, not of a string. Text
// passed by mistake, a null address and a record without text are each refused with a negative
// result, and the item count stays at zero after them.
TEST_F(ComboBoxTest, CheckListRefusesPlainTextAndTakesRecords) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_CHECKLIST);
    ASSERT_NE(combo, HWND_INVALID);
    // Plain text where a record belongs: its first bytes are no address.
    static const char kText[] = "Motion detection on every channel";
    EXPECT_LT(mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(kText)), 0);
    EXPECT_LT(mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, 0), 0);
    ListBoxItemInfo noText{nullptr, 0, nullptr};
    EXPECT_LT(mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(&noText)), 0);
    EXPECT_EQ(GetComboBoxData(combo)->itemCount, 0);
    ListBoxItemInfo item{"Motion", LBIIF_CHECKED, nullptr};
    EXPECT_GE(mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(GetComboBoxData(combo)->itemCount, 1);
    mg_DestroyWindow(combo);
}

// SETSELECTED looks an item up by value, here 1 and 2. Choosing a disabled item returns -4 and
// empties the edit instead of leaving "on" there, so a caller cannot take the old text for the new
// choice.
TEST_F(ComboBoxTest, SetSelectedOnADisabledItemEmptiesTheEdit) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    ASSERT_NE(combo, HWND_INVALID);
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 1, reinterpret_cast<LPARAM>("on"));
    mg_SendMessage(combo, COMBOBOX_ADDDISABLEDITEM, 2, reinterpret_cast<LPARAM>("off"));
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSELECTED, 1, 0), 0);
    EXPECT_EQ(Text(combo), "on");
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSELECTED, 2, 0), -4);
    EXPECT_EQ(Text(combo), "");
    mg_DestroyWindow(combo);
}

// A colour list shows its chosen colour in the field, as a swatch.
TEST_F(ComboBoxTest, AColourListShowsTheChosenColourAsASwatch) {
    // The colours are converted to the screen's pixel format first, because the test later
    // compares them with raw screen pixels.
    const uint32_t red = GalRGB2Pixel(g_ScreenSurface->format, 200, 30, 30);
    const uint32_t green = GalRGB2Pixel(g_ScreenSurface->format, 30, 160, 60);
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_GRIDLIST, 300, 40, 0, CBS_EX_COLORLIST);
    ASSERT_NE(combo, HWND_INVALID);
    // In a colour list the lParam is the pixel value itself, not an address; wParam is still the
    // item's value.
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, static_cast<LPARAM>(red));
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 1, static_cast<LPARAM>(green));
    // Counts the pixels of exactly this colour in the box's 300 by 40 area of the screen. The
    // combo box and its edit are repainted first, so a swatch left from an earlier selection is
    // not counted.
    auto drawn = [&](uint32_t colour) {
        UpdateWindowNow(combo);
        UpdateWindowNow(GetComboBoxData(combo)->edit);
        Pump();
        int left = 0, top = 0;
        mg_ClientToScreen(combo, &left, &top);
        int n = 0;
        for (int y = top; y < top + 40; ++y)
            for (int x = left; x < left + 300; ++x) n += ScreenAt(x, y) == colour;
        return n;
    };
    mg_SendMessage(combo, COMBOBOX_SETSELECTED, 1, 0);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETSELECTED, 0, 0), 1);
    EXPECT_GT(drawn(green), 0);
    // The list was never opened, so red could only come from the field itself.
    EXPECT_EQ(drawn(red), 0);
    mg_SendMessage(combo, COMBOBOX_SETSELECTED, 0, 0);
    EXPECT_GT(drawn(red), 0);
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, WheelSkipsDisabledItemsForOnePassAtMost) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 1, reinterpret_cast<LPARAM>("a"));
    mg_SendMessage(combo, COMBOBOX_ADDDISABLEDITEM, 2, reinterpret_cast<LPARAM>("b"));
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 3, reinterpret_cast<LPARAM>("c"));
    mg_SendMessage(combo, COMBOBOX_SETCURSEL, 0, 0);
    SetFocusChild(d->edit);  // the wheel steps only a focused edit
    Rect edit;
    mg_GetWindowRect(d->edit, &edit);
    // A point just inside the edit, since the wheel message carries the mouse position along.
    const LPARAM inEdit = Point(edit.left + 2, edit.top + 2);
    notices().clear();
    // From index 0 the step passes the disabled "b" at index 1 and lands on "c" at index 2. The
    // forward step below passes "b" again on its way back to "a".
    mg_SendMessage(combo, MSG_WHEELBACK, 0, inEdit);
    EXPECT_EQ(Text(combo), "c");
    // A wheel step reports the accepted choice first and the new selection second, with no list
    // codes, as no list was opened.
    EXPECT_EQ(codes(), (std::vector<int>{COMBOBOX_N_SELENDOK, COMBOBOX_N_SELECTED}));
    mg_SendMessage(combo, MSG_WHEELFORWARD, 0, inEdit);
    EXPECT_EQ(Text(combo), "a");

    // Only the starting item is enabled: one pass, back where it began.
    mg_SendMessage(combo, COMBOBOX_DELETEINDEX, 2, 0);
    mg_SendMessage(combo, COMBOBOX_SETCURSEL, 0, 0);
    mg_SendMessage(combo, MSG_WHEELBACK, 0, inEdit);
    EXPECT_EQ(Text(combo), "a");
    EXPECT_EQ(d->itemCount, 2);
    mg_DestroyWindow(combo);
}

// Checks two things that cross window borders. A button release is notified even without
// CBS_NOTIFY, and the dialog code is one value for all combo boxes: Enter on the spin box changes
// what the drop-down box answers.
TEST_F(ComboBoxTest, ReleaseAlwaysNotifiesElevenAndDlgCodeIsShared) {
    HWND a = MakeCombo(CBS_DROPDOWNLIST);
    HWND b = MakeCombo(CBS_SPINNUMBER);
    ASSERT_NE(a, HWND_INVALID);
    ASSERT_NE(b, HWND_INVALID);
    mg_SendMessage(a, MSG_LBUTTONUP, 0, Point(1, 1));
    EXPECT_TRUE(Has(COMBOBOX_N_CLICKED));
    mg_SendMessage(b, MSG_KEYDOWN, 28, 0);  // typing on b
    // 16405 is 0x4015: the idle 0x11 with bits 0x4000 and 0x4 added while b is being typed in.
    EXPECT_EQ(mg_SendMessage(a, MSG_GETDLGCODE, 0, 0), 16405);
    // Ends typing on b. As the code is shared, leaving it on would change the answers seen by
    // later tests.
    mg_SendMessage(b, MSG_KEYDOWN, 28, 0);
    EXPECT_EQ(mg_SendMessage(a, MSG_GETDLGCODE, 0, 0), 17);
    mg_DestroyWindow(a);
    mg_DestroyWindow(b);
}

TEST_F(ComboBoxTest, SimpleListSizeFollowsFontAndListHeight) {
    // The last argument, 120, is the height wanted for the list part.
    HWND combo = MakeCombo(CBS_SIMPLE, 200, 300, 120);
    ASSERT_NE(combo, HWND_INVALID);
    // The proposed bottom of 999 is there to be ignored: the height is worked out from the font
    // and the list alone.
    Rect proposal{0, 0, 200, 999}, out{};
    mg_SendMessage(combo, MSG_SIZECHANGING, reinterpret_cast<WPARAM>(&proposal), reinterpret_cast<LPARAM>(&out));
    const int f = g_SysLogFont[5] ? g_SysLogFont[5]->size : 0;
    // With a font size of 16 the result is 16 + 6 + 120 + 4 = 146.
    EXPECT_EQ(out.bottom, f + 6 + 120 + 4);
    mg_DestroyWindow(combo);
}

// ---- spin kinds -------------------------------------------------------------------

TEST_F(ComboBoxTest, NumericSpinStepsAndWraps) {
    HWND combo = MakeCombo(CBS_SPINNUMBER | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    // A numeric spin gets the wrapping style by itself; MakeCombo was not asked for it.
    EXPECT_TRUE(GetWindowStyle(combo) & CBS_AUTOWRAP);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 100, 0), 0);
    EXPECT_EQ(Text(combo), "100");
    // wParam 0 steps up and 1 steps down. The default range ends at 100, so a step up wraps to 0
    // and a step down from there wraps back to 100.
    mg_SendMessage(combo, COMBOBOX_STEP, 0, 0);
    EXPECT_EQ(Text(combo), "0");
    mg_SendMessage(combo, COMBOBOX_STEP, 1, 0);
    EXPECT_EQ(Text(combo), "100");
    // There are two codes for two steps: setting the value by message sends no notification.
    EXPECT_EQ(codes(), (std::vector<int>{COMBOBOX_N_CHANGED, COMBOBOX_N_CHANGED}));
    // A page step is 5 by default, which takes 100 down to 95.
    mg_SendMessage(combo, COMBOBOX_PAGESTEP, 1, 0);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETSPINVALUE, 0, 0), 95);

    // Without wrapping the value stops at the ends, silently.
    ExcludeWindowStyle(combo, CBS_AUTOWRAP);
    mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 100, 0);
    notices().clear();
    mg_SendMessage(combo, COMBOBOX_STEP, 0, 0);
    EXPECT_EQ(Text(combo), "100");
    EXPECT_TRUE(notices().empty());

    // Keys: Up increments with notification 12.
    mg_SendMessage(combo, MSG_KEYDOWN, 108, 0);
    // Key 108 takes the value one step down, from 100 to 99, and is reported with a code of its
    // own.
    EXPECT_EQ(Text(combo), "99");
    EXPECT_TRUE(Has(COMBOBOX_N_KEYSTEP));
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, NumericSpinRangeStepsAndFormat) {
    HWND combo = MakeCombo(CBS_SPINNUMBER);
    ASSERT_NE(combo, HWND_INVALID);
    // A range whose lower end is above its upper end is refused with -3.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSPINRANGE, 10, 5), -3);
    mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 50, 0);
    // Narrowing the range pulls the current value inside it, so 50 becomes 20. Setting a value
    // outside the range, as with 21 below, is refused with -3 and not clamped.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSPINRANGE, 0, 20), 0);
    EXPECT_EQ(Text(combo), "20");
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 21, 0), -3);
    // Both start at -1, outside the expected answers, so an untouched variable would show.
    int lo = -1, hi = -1;
    mg_SendMessage(combo, COMBOBOX_GETSPINRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
    mg_SendMessage(combo, COMBOBOX_SETSTEPS, 2, 0);
    int line = 0, page = -7;
    // The address for the page step may be null; the line step is still delivered.
    mg_SendMessage(combo, COMBOBOX_GETSTEPS, reinterpret_cast<WPARAM>(&line), 0);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(page, -7);
    // The format shapes only the shown text: 7 appears as "007" and the value stays a number.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETFORMAT, 0, reinterpret_cast<LPARAM>("%03d")), 0);
    mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 7, 0);
    EXPECT_EQ(Text(combo), "007");
    // A format that printf could not take safely is refused.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETFORMAT, 0, reinterpret_cast<LPARAM>("%s")), -3);
    mg_SendMessage(combo, COMBOBOX_CLEARVALUE, 0, 0);
    EXPECT_EQ(Text(combo), "");
    // An empty field reads as 0, so GETSPINVALUE alone cannot tell it from a real 0.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETSPINVALUE, 0, 0), 0);
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, NumericSpinEditTakesDigitsOnly) {
    HWND combo = MakeCombo(CBS_SPINNUMBER);
    ASSERT_NE(combo, HWND_INVALID);
    HWND edit = GetComboBoxData(combo)->edit;
    EXPECT_EQ(mg_SendMessage(edit, MSG_INPUTCHAR, 'x', 0), 0);
    mg_DestroyWindow(combo);
}

// Follows one held press: the press itself steps by one, 10 to 11, and the repeat then steps by a
// page of 5, to 16. The second arrow steps down, to 15. Each press is released before the next, so
// the two arrows are not held together.
TEST_F(ComboBoxTest, ArrowPressStepsOnceAndRegistersPageRepeat) {
    HWND combo = MakeCombo(CBS_SPINNUMBER | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    mg_SendMessage(combo, COMBOBOX_SETSPINVALUE, 10, 0);
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    EXPECT_EQ(Text(combo), "11");
    mg_SendMessage(combo, COMBOBOX_PAGESTEP, 0, 0);  // what the auto-repeat re-sends
    EXPECT_EQ(Text(combo), "16");
    mg_SendMessage(combo, MSG_LBUTTONUP, 0, Centre(d->arrowRect));
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect2));
    EXPECT_EQ(Text(combo), "15");
    mg_SendMessage(combo, MSG_LBUTTONUP, 0, Centre(d->arrowRect2));
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, SpinListUpAndPageUpMoveOppositeWays) {
    HWND combo = MakeCombo(CBS_SPINLIST | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    for (const char* item : {"a", "b", "c", "d"}) mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(item));
    // Starts at index 1 so that there is room to move both ways without reaching an end of the
    // list.
    mg_SendMessage(combo, COMBOBOX_SETCURSEL, 1, 0);
    Pump();
    EXPECT_EQ(Text(combo), "b");
    mg_SendMessage(combo, MSG_KEYDOWN, 103, 0);  // Up: next
    Pump();
    EXPECT_EQ(Text(combo), "c");
    mg_SendMessage(combo, MSG_KEYDOWN, 104, 0);  // Page Up: previous
    Pump();
    EXPECT_EQ(Text(combo), "b");
    mg_DestroyWindow(combo);
}

// ---- date, time and date-time -----------------------------------------------------

TEST_F(ComboBoxTest, DateTextsValidateDaysOfTheMonth) {
    // Format 0 is year-month-day, 1 is month-day-year and 2 is day-month-year.
    struct Case {
        int format;
        const char* text;
        int valid;
    };
    // Covers leap years, 30-day months, day 0, month 13, a missing part and a letter among the
    // digits. Years 1969 and 2038 lie just outside the accepted range. Single-digit months and
    // days pass, but a five-digit year does not.
    const Case cases[] = {
        {1, "02-29-2023", 0}, {1, "02-29-2024", 1}, {0, "2023-02-28", 1}, {0, "2023-02-29", 0},
        {0, "2024-04-31", 0}, {0, "2024-04-30", 1}, {2, "31-12-2037", 1}, {2, "01-01-2038", 0},
        {0, "1969-12-31", 0}, {0, "02024-01-01", 0}, {0, "2024-01", 0},   {0, "2024-13-01", 0},
        {0, "2024-1-1", 1},   {0, "2024-01-00", 0}, {0, "2024-a1-01", 0},
    };
    for (const Case& c : cases) {
        g_date_format = static_cast<uint8_t>(c.format);
        // Null addresses for year, month and day are allowed, so the parser can be used only to
        // validate.
        EXPECT_EQ(ComboParseDate(c.text, nullptr, nullptr, nullptr), c.valid) << c.text;
    }
    g_date_format = 1;
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(ComboParseDate("02-29-2024", &y, &m, &d), 1);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
}

// Enter starts typing and keeps a copy of the text; the next Enter checks what was typed and puts
// the copy back if it is no real date. Here 02-29-2023 is refused, as 2023 is no leap year, and
// 01-15-2023 returns.
TEST_F(ComboBoxTest, DateTypingReplacesAnInvalidDayBySavedText) {
    g_date_format = 1;
    HWND combo = MakeCombo(CBS_DATE | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    ASSERT_TRUE(d->calendar);
    mg_SendMessage(combo, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("01-15-2023"));
    EXPECT_EQ(Text(combo), "01-15-2023");
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);  // typing starts
    // This style bit of the edit is off while typing is on and set again when it ends, so the test
    // uses it as the sign of the mode.
    EXPECT_FALSE(GetWindowStyle(d->edit) & 0x800u);
    EXPECT_STREQ(g_ComboSavedDate, "01-15-2023");
    EXPECT_EQ(mg_SendMessage(combo, MSG_GETDLGCODE, 0, 0), 16405);
    SetText(combo, "02-29-2023");
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);  // typing ends
    EXPECT_EQ(Text(combo), "01-15-2023");
    EXPECT_TRUE(GetWindowStyle(d->edit) & 0x800u);
    // The parts come from the restored date, not from the refused 02-29-2023.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETYEAR, 0, 0), 2023);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETMONTH, 0, 0), 1);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETDAY, 0, 0), 15);
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, DateStepsTheFieldAtTheCaret) {
    HWND combo = MakeCombo(CBS_DATE);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    mg_SendMessage(combo, COMBOBOX_SETYEARRANGE, 2004, 2030);
    mg_SendMessage(combo, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("2024-12-31"));
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);
    // Position 9 lies in the day, the characters at 8 and 9 of "2024-12-31". Stepping the day past
    // the 31st carries into month and year.
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, 9);
    mg_SendMessage(combo, MSG_KEYDOWN, 103, 0);
    EXPECT_EQ(Text(combo), "2025-01-01");
    // The step has rewritten the text, so the caret is put back on the day instead of relying on
    // where it ended up.
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, 9);
    mg_SendMessage(combo, MSG_KEYDOWN, 108, 0);
    EXPECT_EQ(Text(combo), "2024-12-31");
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);

    // With 2024 as the last year, the same step would carry into 2025, so it is refused and the
    // text stays as it was.
    mg_SendMessage(combo, COMBOBOX_SETYEARRANGE, 2004, 2024);
    mg_SendMessage(combo, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("2024-12-31"));
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, 9);
    mg_SendMessage(combo, MSG_KEYDOWN, 103, 0);
    EXPECT_EQ(Text(combo), "2024-12-31");
    mg_SendMessage(combo, MSG_KEYDOWN, 1, 0);
    mg_DestroyWindow(combo);
}

// When the first and last year are equal, the year is left out of the text but is still known:
// GETYEAR returns 2024 although the edit shows only month and day.
TEST_F(ComboBoxTest, SingleYearCalendarShowsShortText) {
    for (int format : {0, 1, 2}) {
        g_date_format = static_cast<uint8_t>(format);
        HWND combo = MakeCombo(CBS_DATE);
        ASSERT_NE(combo, HWND_INVALID);
        // Ten characters of a full date and the terminator fit.
        char full[12];
        ComboFormatDate(full, 2024, 5, 17, FALSE);
        // The full date is set before the range shrinks to one year, so the combo box has a year
        // to keep when the text gets shorter.
        mg_SendMessage(combo, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(full));
        mg_SendMessage(combo, COMBOBOX_SETYEARRANGE, 2024, 2024);
        EXPECT_EQ(Text(combo), format == 2 ? "17-05" : "05-17") << format;
        EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETYEAR, 0, 0), 2024);
        mg_DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, DateArrowOpensCalendarAndAPickedDayCloses) {
    HWND combo = MakeCombo(CBS_DATE | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    mg_SendMessage(combo, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("2024-03-10"));
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    EXPECT_TRUE(mg_IsWindowVisible(d->calendar));
    EXPECT_TRUE(d->state & CBST_POPUP);
    // Opening hands the date in the edit to the calendar, so it starts on the 10th.
    EXPECT_EQ(mg_SendMessage(d->calendar, MONTHCAL_GETDAY, 0, 0), 10);
    mg_SendMessage(d->calendar, MONTHCAL_SETDAY, 12, 0);
    notices().clear();
    // Plays the calendar's own notification: the control id in the low word and the code in the
    // high word, the shift being applied before the or. The combo box then reads the chosen day
    // from the calendar.
    mg_SendMessage(combo, MSG_COMMAND, IDC_CB_CALENDAR | MCN_DAYCHANGED << 16, 0);
    EXPECT_EQ(Text(combo), "2024-03-12");
    EXPECT_FALSE(mg_IsWindowVisible(d->calendar));
    // Unlike Enter in a drop-down list, a picked day also reports the selection, and it does so
    // after the list is reported hidden.
    EXPECT_EQ(codes(), (std::vector<int>{COMBOBOX_N_SELENDOK, COMBOBOX_N_LISTHIDDEN, COMBOBOX_N_SELECTED}));
    mg_DestroyWindow(combo);
}

// A press on the arrow reads the edit into the time fields, and a second press writes them back,
// clamped. Hour 24 is allowed only as 24:00:00, so 24:30:10 loses its minutes and seconds. With a
// top of 23, hour 25 becomes 23 and the other fields stay.
TEST_F(ComboBoxTest, TimeFieldsReadFromTheEditKeepTheirRanges) {
    HWND combo = MakeCombo(CBS_TIME);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    ASSERT_TRUE(d->timeSpin);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETFIELDCOUNT, 3, 0), 1);
    mg_SendMessage(combo, COMBOBOX_SETFIELD1RANGE, 0, 24);
    SetText(combo, "24:30:10");
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));  // opens: text read into the fields
    const SpinTimeData* t = GetSpinTimeData(d->timeSpin);
    EXPECT_STREQ(t->fields[0].text, "24");
    EXPECT_STREQ(t->fields[1].text, "00");
    EXPECT_STREQ(t->fields[2].text, "00");
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));  // closes: rewrites the edit
    EXPECT_EQ(Text(combo), "24:00:00");

    mg_SendMessage(combo, COMBOBOX_SETFIELD1RANGE, 0, 23);
    SetText(combo, "25:10:10");
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    EXPECT_EQ(Text(combo), "23:10:10");
    // Fields are numbered from 1, so 2 is the minutes. Number 4 is past the three fields and reads
    // as 0.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETFIELD, 2, 0), 10);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETFIELD, 4, 0), 0);
    // A value above the top is clamped, not refused: 70 is stored as 59 and the call still returns
    // 1.
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_SETFIELD, 2, 70), 1);  // above 59
    EXPECT_EQ(Text(combo), "23:59:10");
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, TimeTypingStepsTheFieldAtTheCaretAndWraps) {
    HWND combo = MakeCombo(CBS_TIME);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    mg_SendMessage(combo, COMBOBOX_SETFIELDCOUNT, 3, 0);
    mg_SendMessage(combo, COMBOBOX_SETFIELD1RANGE, 0, 23);
    mg_SendMessage(combo, COMBOBOX_SETFIELD2RANGE, 0, 59);
    mg_SendMessage(combo, COMBOBOX_SETFIELD3RANGE, 0, 59);
    SetText(combo, "10:59:00");
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);
    EXPECT_FALSE(GetWindowStyle(d->edit) & 0x800u);
    // Position 4 is in the minutes of "10:59:00". They wrap from 59 to 00 without carrying into
    // the hour, unlike a day step in a date.
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, 4);
    mg_SendMessage(combo, MSG_KEYDOWN, 103, 0);
    EXPECT_EQ(Text(combo), "10:00:00");
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, 1);
    mg_SendMessage(combo, MSG_KEYDOWN, 108, 0);
    EXPECT_EQ(Text(combo), "09:00:00");
    mg_SendMessage(combo, MSG_KEYDOWN, 28, 0);
    EXPECT_TRUE(GetWindowStyle(d->edit) & 0x800u);
    mg_DestroyWindow(combo);
}

TEST_F(ComboBoxTest, DateTimeShowsUtcWhateverTheDateFormat) {
    for (int format : {0, 1, 2}) {
        g_date_format = static_cast<uint8_t>(format);
        HWND combo = MakeCombo(CBS_DATETIME);
        ASSERT_NE(combo, HWND_INVALID);
        mg_SendMessage(combo, COMBOBOX_SETTIME, 0, 0);
        EXPECT_EQ(Text(combo), "1970-01-01 00:00:00");
        // 1709251200 is midnight UTC on 1 March 2024, and 3661 seconds are one hour, one minute
        // and one second.
        mg_SendMessage(combo, COMBOBOX_SETTIME, 1709251200u + 3661, 0);
        EXPECT_EQ(Text(combo), "2024-03-01 01:01:01");
        // GETTIME writes a 64-bit value through the address in wParam, so the variable must be
        // that wide.
        int64_t t = 0;
        mg_SendMessage(combo, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&t), 0);
        EXPECT_EQ(t, 1709251200 + 3661);
        mg_DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, PressingOneComboBoxWhileAnothersListIsOpenSettlesTheFocus) {
    // Each press in the edit area takes the focus and opens the list; the
    // first box's focus notice arrives after the second took the focus. It
    // must not take the focus back (and the second's notice take it back
    // again): the queue drains and the second box keeps the focus.
    HangGuard guard("two combo boxes pressed in turn");
    HWND boxes[2];
    for (int i = 0; i < 2; ++i) {
        // The boxes are 40 high and 60 apart, so they do not overlap, and their ids 20 and 21 keep
        // their notices distinct.
        boxes[i] = mg_CreateWindowEx(COMBOBOX_CLASS, "", kVisible | CBS_DROPDOWNLIST, 0, 20 + i, 50, 50 + 60 * i,
                                     300, 40, main_, 0);
        ASSERT_NE(boxes[i], HWND_INVALID);
        for (const char* item : {"alpha", "beta"})
            mg_SendMessage(boxes[i], COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(item));
    }
    // Nothing is dispatched between the two presses, so the first box's queued focus notice is
    // still waiting when the second box takes the focus.
    for (HWND box : boxes) {
        Rect edit;
        mg_GetWindowRect(GetComboBoxData(box)->edit, &edit);  // in the combo box
        mg_SendMessage(box, MSG_LBUTTONDOWN, 1, Centre(edit));
        mg_SendMessage(box, MSG_LBUTTONUP, 0, Centre(edit));
    }
    MessageRecord msg;
    int dispatched = 0;
    // The limit turns an endless exchange of focus notices into a failed expectation instead of a
    // loop that never ends.
    while (dispatched < 1000 && mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) {
        mg_DispatchMessage(&msg);
        ++dispatched;
    }
    EXPECT_LT(dispatched, 1000) << "the focus goes back and forth";
    EXPECT_EQ(GetFocusChild(main_), boxes[1]);
    EXPECT_TRUE(GetComboBoxData(boxes[1])->state & CBST_FOCUS);
    EXPECT_FALSE(GetComboBoxData(boxes[0])->state & CBST_FOCUS);
    for (HWND box : boxes) mg_DestroyWindow(box);
    Pump();
}

// A click beside an open list closes it through the desktop, which hides the
// list without the show-window path: the list's video entry (the menu kept
// over the live video) must go with it, or the closed list's place keeps
// covering the picture.
TEST_F(ComboBoxTest, AClickBesideAnOpenListGivesItsVideoEntryBack) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST | CBS_NOTIFY);
    ASSERT_NE(combo, HWND_INVALID);
    ComboBoxData* d = GetComboBoxData(combo);
    for (const char* item : {"alpha", "beta", "gamma"})
        mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(item));
    // Another window over the page (a bar of the frame): the page is not the
    // first, and a click on it raises it, which closes the open list.
    HWND bar = NewPlainWindow("bar", Rect{1000, 700, 1100, 780});
    ASSERT_NE(bar, HWND_INVALID);
    Pump();
    ClearVideoLayerSets();  // no entry of the page's yet to hold the list's place
    mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Centre(d->arrowRect));
    Pump();
    ASSERT_TRUE(mg_IsWindowVisible(d->list));
    int entry = -1;
    // Returns the window that holds the control entry and stores the entry's index. With none
    // held, as checked after the click, it gives 0 and -1.
    ASSERT_EQ(GetControlVideoLayer(&entry), d->list);
    ASSERT_GE(entry, 0);
    notices().clear();

    // Sent through the desktop, not straight to the combo box, because raising the page is what
    // closes the list. The point is clear of both the list and the bar.
    DesktopMouseMessage(MSG_LBUTTONDOWN, 0, Point(900, 600));  // the page beside the list
    DesktopMouseMessage(MSG_LBUTTONUP, 0, Point(900, 600));
    Pump();
    EXPECT_FALSE(mg_IsWindowVisible(d->list));
    EXPECT_FALSE(d->state & CBST_POPUP);
    EXPECT_TRUE(Has(COMBOBOX_N_LISTHIDDEN));
    EXPECT_EQ(GetControlVideoLayer(&entry), 0u);
    EXPECT_EQ(entry, -1);
    DestroyAndCleanUp(bar);
    mg_DestroyWindow(combo);
    Pump();
    // The layer sets outlive the windows, so they are emptied again for the tests that follow.
    ClearVideoLayerSets();
}

}  // namespace
