/*
 * Drives a list box control through its window messages and compares the answers, the notices it
 * sends and, in places, the painted pixels with fixed expectations. A typical test builds a list
 * sized to whole rows, fills it, sends a message, key or click, then reads the state back through
 * further messages. Answers are compared as plain numbers: an index or count on success, -1 for no
 * current item, and -3 for most refusals. The recorded notices are shared by the steps of a test,
 * so they are cleared just before the step whose notices matter. The last test checks the list
 * against a plain vector instead.
 */
#include "listbox.h"

#include <cstdint>
#include <string>
#include <vector>

#include "element_colors.h"
#include "gal.h"
#include "support/gui_window_support.h"
#include "resource.h"
#include "support/lists_gui_suite.h"
#include "toolkit/controls/listbox_internal.h"

namespace {

class ListBoxTest : public ListsGuiSuite {
protected:
    // Item height is known only once a list exists, so a probe list is created, measured and
    // destroyed before the real one is made. With 4 rows of height h the result is 4 * h + 1 high,
    // and the scrolling tests depend on exactly that many rows being visible.
    static HWND MakeList(DWORD style, int rows = 4, int w = 300) {
        HWND probe = Make("listbox", style, 10, 10, w, 200);
        if (probe == HWND_INVALID) return probe;
        int h = static_cast<int>(mg_SendMessage(probe, LISTBOX_GETITEMHEIGHT, 0, 0));
        mg_DestroyWindow(probe);
        // Drops the probe's entry from the suite's window list. This has to come before the next
        // Make, while the probe is still the newest entry.
        made().pop_back();
        // The list sits on even coordinates: one spare pixel keeps every row.
        return Make("listbox", style, 10, 10, w, rows * h + 1);
    }
    static LRESULT Send(HWND lb, UINT msg, WPARAM w = 0, LPARAM l = 0) { return mg_SendMessage(lb, msg, w, l); }
    // The number travels in wParam and its meaning depends on the message: for LISTBOX_ADDITEM it
    // is the item's value, for LISTBOX_INSERTITEM it is the wanted position and is also kept as
    // the value.
    static LRESULT Add(HWND lb, const char* text, int value = 0, UINT msg = LISTBOX_ADDITEM) {
        return Send(lb, msg, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
    }
    static std::string Text(HWND lb, int index) {
        char buf[256] = {};
        if (Send(lb, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)) != 0) return "<none>";
        return buf;
    }
    // LISTBOX_GETSELVALUE takes no index, so the item is selected first. Calling this therefore
    // moves the current item, and a test must set its selection again if it needs it afterwards.
    static int Value(HWND lb, int index) {
        Send(lb, LISTBOX_SETSELECTED, static_cast<WPARAM>(index));
        return static_cast<int>(Send(lb, LISTBOX_GETSELVALUE));
    }
    // The codes are key numbers, not characters: 103 moves up and 108 moves down. Characters go
    // through MSG_KEYCHAR instead.
    static void Key(HWND lb, int code) { Send(lb, MSG_KEYDOWN, static_cast<WPARAM>(code)); }
    static int Height(HWND lb) { return static_cast<int>(Send(lb, LISTBOX_GETITEMHEIGHT)); }
};

TEST_F(ListBoxTest, SortedInsertionPutsANewItemBeforeItsEquals) {
    HWND lb = MakeList(LBSTYLE_SORTED);
    ASSERT_NE(lb, HWND_INVALID);
    EXPECT_EQ(Add(lb, "b", 1), 0);
    EXPECT_EQ(Add(lb, "a", 2), 0);
    // The list holds a(2), b(1) at this point. The new b lands at index 1, ahead of the older b,
    // so the values read back as 2, 3, 1.
    EXPECT_EQ(Add(lb, "b", 3), 1);
    EXPECT_EQ(Text(lb, 0), "a");
    EXPECT_EQ(Value(lb, 0), 2);
    EXPECT_EQ(Value(lb, 1), 3);
    EXPECT_EQ(Value(lb, 2), 1);
}

TEST_F(ListBoxTest, AddingChecksItsTextAndPosition) {
    HWND lb = MakeList(0);
    ASSERT_NE(lb, HWND_INVALID);
    EXPECT_EQ(Add(lb, ""), -3);
    EXPECT_EQ(Add(lb, nullptr), -3);
    EXPECT_EQ(Add(lb, "one"), 0);
    EXPECT_EQ(Add(lb, "two", -4), 1);
    // Position 5 lies past the end of a two-item list, so the item is appended at index 2. The 5
    // still survives as its value, which is read back below once the insertion at 0 has moved the
    // item to index 3.
    EXPECT_EQ(Add(lb, "five", 5, LISTBOX_INSERTITEM), 2);
    EXPECT_EQ(Add(lb, "first", 0, LISTBOX_INSERTITEM), 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 4);
    EXPECT_EQ(Text(lb, 3), "five");
    EXPECT_EQ(Value(lb, 3), 5);
    EXPECT_EQ(Value(lb, 2), 0);  // a value below 1 is kept as 0
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMTEXTLEN, 0), 5);
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMTEXTLEN, 9), -3);
    // More items than the block of 16 preallocated nodes.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Add(lb, "more"), 4 + i);
    EXPECT_EQ(Send(lb, LISTBOX_FINDITEM, 0, reinterpret_cast<LPARAM>("five")), 3);
    // wParam is the index where the search begins, and it does not wrap round: "five" sits at 3,
    // so a search from 4 misses it.
    EXPECT_EQ(Send(lb, LISTBOX_FINDITEM, 4, reinterpret_cast<LPARAM>("five")), -3);
    EXPECT_EQ(Send(lb, LISTBOX_FINDITEMEXACT, 0, reinterpret_cast<LPARAM>("fiv")), -3);
}

TEST_F(ListBoxTest, SetItemTextAnswersFailureButReplacesTheText) {
    HWND lb = MakeList(0);
    Add(lb, "old");
    EXPECT_EQ(Send(lb, LISTBOX_SETITEMTEXT, 0, reinterpret_cast<LPARAM>("new text")), -3);
    EXPECT_EQ(Text(lb, 0), "new text");
}

TEST_F(ListBoxTest, SelectionQueriesFollowTheSelectionMode) {
    HWND single = MakeList(0);
    for (const char* t : {"a", "b", "c"}) Add(single, t);
    EXPECT_EQ(Send(single, LISTBOX_GETSELECTED), -3);
    // The answer is the previously selected index, not a success code: -1 with nothing selected,
    // then 2 when the selection moves on to 1.
    EXPECT_EQ(Send(single, LISTBOX_SETSELECTED, 2), -1);
    EXPECT_EQ(Send(single, LISTBOX_GETSELECTED), 2);
    EXPECT_EQ(Send(single, LISTBOX_SETSELECTED, 1), 2);
    EXPECT_EQ(Send(single, LISTBOX_GETSELCOUNT), 1);
    EXPECT_EQ(Send(single, LISTBOX_SETSEL, 1, 0), -3);  // multiple selection only
    EXPECT_EQ(Send(single, LISTBOX_GETSEL, 0), 0);

    HWND multi = MakeList(LBSTYLE_MULTISELECT);
    for (const char* t : {"a", "b", "c", "d"}) Add(multi, t);
    Send(multi, LISTBOX_SETSELECTED, 3);
    // The answer is -3 here as well, but in a multiple-selection list item 0 does become selected,
    // as items[0] shows below. The return value cannot be used to tell the two modes apart.
    EXPECT_EQ(Send(multi, LISTBOX_SETSEL, 1, 0), -3);
    Send(multi, LISTBOX_SETSEL, 1, 2);
    // Here wParam is the new state and lParam the index. With -1 the unselected item 1 becomes
    // selected, so it appears in items[1].
    Send(multi, LISTBOX_SETSEL, static_cast<WPARAM>(-1), 1);
    EXPECT_EQ(Send(multi, LISTBOX_GETSELECTED), 3);  // the current index, not a count
    EXPECT_EQ(Send(multi, LISTBOX_GETSELCOUNT), 3);
    int items[4] = {-1, -1, -1, -1};
    // wParam limits how many indices are written. Three items are selected but room for two is
    // given, so items[2] must keep its -1.
    EXPECT_EQ(Send(multi, LISTBOX_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 1);
    EXPECT_EQ(items[2], -1);
}

TEST_F(ListBoxTest, DeletingKeepsTheCurrentItemInsideTheList) {
    HWND lb = MakeList(0);
    for (const char* t : {"a", "b", "c"}) Add(lb, t);
    Send(lb, LISTBOX_SETSELECTED, 2);
    EXPECT_EQ(Send(lb, LISTBOX_DELETEITEM, 2), 0);
    // Deleting the current last item moves the current index back from 2 to 1. It becomes -1 only
    // when the list is empty.
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 1);
    EXPECT_EQ(Send(lb, LISTBOX_DELETEITEM, 7), -3);
    EXPECT_EQ(Send(lb, LISTBOX_DELETEITEM, static_cast<WPARAM>(-1)), -3);
    Send(lb, LISTBOX_DELETEITEM, 0);
    Send(lb, LISTBOX_DELETEITEM, 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), -1);
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMRECT, 0, reinterpret_cast<LPARAM>(nullptr)), -3);
}

TEST_F(ListBoxTest, ColourGridComparesColoursAndShiftsTheVideoKey) {
    HWND lb = MakeList(LBSTYLE_COLORGRID);
    ASSERT_NE(lb, HWND_INVALID);
    const uint32_t key = SysPixelIndex[0];
    const uint32_t red = SysPixelIndex[12];
    // In a colour grid lParam is the pixel value itself, not a pointer to text, both when adding
    // and when finding.
    EXPECT_EQ(Send(lb, LISTBOX_ADDITEM, 0, static_cast<LPARAM>(red)), 0);
    EXPECT_EQ(Send(lb, LISTBOX_ADDITEM, 0, static_cast<LPARAM>(key)), 1);
    EXPECT_EQ(Send(lb, LISTBOX_FINDITEM, 0, static_cast<LPARAM>(red)), 0);
    // The key colour is changed as it is stored, so searching for the original value fails even
    // though the item was added at index 1.
    EXPECT_EQ(Send(lb, LISTBOX_FINDITEM, 0, static_cast<LPARAM>(key)), -3);
    auto stored = static_cast<uint32_t>(Send(lb, LISTBOX_GETITEMADDDATA, 1));
    uint8_t r0, g0, b0, r1, g1, b1;
    GalPixel2RGB(g_ScreenSurface->format, key, &r0, &g0, &b0);
    GalPixel2RGB(g_ScreenSurface->format, stored, &r1, &g1, &b1);
    EXPECT_EQ(r1, r0);
    EXPECT_EQ(b1, b0);
    // The subtraction is done in int and cut back to 8 bits, so a green value that wraps past 255
    // would still give a difference of 8.
    EXPECT_EQ(static_cast<uint8_t>(g1 - g0), 8);
}

TEST_F(ListBoxTest, ColourGridColumnsFollowTheItemCount) {
    for (int count : {32, 40}) {
        HWND lb = MakeList(LBSTYLE_COLORGRID | LBSTYLE_NOTIFY, 6, 320);
        // 1 + i % 15 stays within entries 1 to 15 and so leaves out entry 0, the colour that the
        // grid alters when it is added.
        for (int i = 0; i < count; ++i) Send(lb, LISTBOX_ADDITEM, 0, static_cast<LPARAM>(SysPixelIndex[1 + i % 15]));
        // The first row's cell at two thirds of the width: column 5 of 8 or column 10 of 16.
        Send(lb, MSG_LBUTTONDOWN, 1, Point(214, 5));
        // With 32 items the 320 pixels hold 8 columns of about 40, and 214 / 40 gives 5. With 40
        // items there are 16 columns of about 20, and 214 / 20 gives 10.
        EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), count == 32 ? 5 : 10) << count;
    }
}

TEST_F(ListBoxTest, UpFromTheFirstItemWrapsToTheLast) {
    HWND lb = MakeList(LBSTYLE_NOTIFY, 4);
    for (int i = 0; i < 10; ++i) Add(lb, std::to_string(i).c_str());
    Send(lb, LISTBOX_SETSELECTED, 0);
    notices().clear();
    Key(lb, 103);
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 9);
    // The last full page of 10 items in 4 rows starts at 10 - 4 = 6.
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 6);
    EXPECT_EQ(codes(), std::vector<int>{LISTBOX_N_SELECTED});
    Key(lb, 108);  // and back down to the first
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, UpOnTheFirstVisibleRowScrollsByOne) {
    HWND lb = MakeList(0, 4);
    for (int i = 0; i < 10; ++i) Add(lb, std::to_string(i).c_str());
    Send(lb, LISTBOX_SETSELECTED, 5);  // top becomes 5
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 5);
    Key(lb, 103);
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 4);
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 4);
    Key(lb, 107);  // End
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 9);
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 6);
    Key(lb, 104);  // Page Up
    // Page Up moves the current item and the top row by the 4 visible rows: 9 to 5 and 6 to 2.
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 5);
    EXPECT_EQ(Send(lb, LISTBOX_GETTOPINDEX), 2);
}

TEST_F(ListBoxTest, ArrowKeysSkipDisabledItems) {
    HWND lb = MakeList(0, 4);
    Add(lb, "a");
    Add(lb, "off", 0, LISTBOX_ADDDISABLEDITEM);
    Add(lb, "c");
    Send(lb, LISTBOX_SETSELECTED, 0);
    Key(lb, 108);
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 2);
    Key(lb, 103);
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 0);
}

TEST_F(ListBoxTest, AClickOnADisabledItemDoesNothing) {
    HWND lb = MakeList(LBSTYLE_NOTIFY, 4);
    Add(lb, "a");
    Add(lb, "off", 0, LISTBOX_ADDDISABLEDITEM);
    int h = Height(lb);
    notices().clear();
    // h + h / 2 is the middle of the second row, where the disabled item is. The later click at h
    // / 2 hits the enabled first row and shows that clicks do get through.
    Send(lb, MSG_LBUTTONDOWN, 1, Point(20, h + h / 2));
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(Send(lb, LISTBOX_GETSEL, 1), 0);
    Send(lb, MSG_LBUTTONDOWN, 1, Point(20, h / 2));
    EXPECT_EQ(codes(), (std::vector<int>{LISTBOX_N_CLICKED, LISTBOX_N_SELECTED}));
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 0);
}

TEST_F(ListBoxTest, AutoCheckTurnsTheThirdStateIntoCheckedAndThenClears) {
    HWND lb = MakeList(LBSTYLE_NOTIFY | LBSTYLE_CHECKMARKS | LBSTYLE_AUTOCHECK, 4);
    // A list with check marks takes a pointer to this record in lParam where a plain list takes
    // the text. The mark reads back as 2 for the third state, 1 for checked and 0 for clear.
    ListBoxItemInfo info{"item", LBIIF_THIRDSTATE, nullptr};
    ASSERT_EQ(Send(lb, LISTBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETCHECKMARK, 0), 2);
    int h = Height(lb);
    notices().clear();
    Send(lb, MSG_LBUTTONDOWN, 1, Point(20, h / 2));
    EXPECT_EQ(Send(lb, LISTBOX_GETCHECKMARK, 0), 1);
    EXPECT_EQ(codes(), (std::vector<int>{LISTBOX_N_CHECKCLICK, LISTBOX_N_SELECTED}));
    notices().clear();
    Send(lb, MSG_LBUTTONDOWN, 1, Point(20, h / 2));
    EXPECT_EQ(Send(lb, LISTBOX_GETCHECKMARK, 0), 0);
    // The second click hits the item that is already selected, so the check notice is followed by
    // LISTBOX_N_CANCEL instead of LISTBOX_N_SELECTED.
    EXPECT_EQ(codes(), (std::vector<int>{LISTBOX_N_CHECKCLICK, LISTBOX_N_CANCEL}));
    ListBoxItemInfo out{};
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMDATA, 0, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out.flags, 0u);
    EXPECT_EQ(Send(lb, LISTBOX_ADDITEM, 0, 0), -3);  // the record is required
}

TEST_F(ListBoxTest, TypingFindsOnlyAWholeOneCharacterText) {
    HWND lb = MakeList(LBSTYLE_NUMBERGRID | LBSTYLE_NOTIFY, 4);
    for (const char* t : {"17", "7x", "a", "7"}) Add(lb, t);
    // "17" and "7x" contain the character and come earlier, yet index 3 is chosen. A character
    // without a match leaves the current item where it was.
    Send(lb, MSG_KEYCHAR, '7');
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 3);
    EXPECT_EQ(Send(lb, LISTBOX_GETSELECTED), 3);
    Send(lb, MSG_KEYCHAR, 'q');
    EXPECT_EQ(Send(lb, LISTBOX_GETCURSEL), 3);
}

TEST_F(ListBoxTest, FilterMatchesUpperCaseTextsInsideMasterItems) {
    HWND lb = MakeList(LBSTYLE_FILTERED, 4);
    Add(lb, "camera one", 1);
    Add(lb, "cam era", 2);
    Add(lb, "Doorway camera", 3);
    EXPECT_EQ(Send(lb, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>("CAMERA")), 0);
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 2);
    EXPECT_EQ(Text(lb, 0), "camera one");
    EXPECT_EQ(Text(lb, 1), "Doorway camera");
    EXPECT_EQ(Send(lb, LISTBOX_GETSELVALUE), 1);  // the first match is selected
    // A shown-only delete keeps the master list whole.
    EXPECT_EQ(Send(lb, LISTBOX_DELETESHOWNITEM, 0), 0);
    // Filtering rebuilds the shown items from the master list, so the item deleted from the shown
    // ones is back and the count is 3.
    Send(lb, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 3);
    // Unlike the shown-only delete, this empties the master list too: filtering again afterwards
    // brings nothing back.
    Send(lb, LISTBOX_RESETCONTENT);
    Send(lb, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 0);
}

TEST_F(ListBoxTest, SelectByValueAndItemHeight) {
    HWND lb = MakeList(0, 4);
    Add(lb, "a", 4);
    Add(lb, "off", 7, LISTBOX_ADDDISABLEDITEM);
    EXPECT_EQ(Send(lb, LISTBOX_SELECTBYVALUE, 4), -1);
    EXPECT_EQ(Send(lb, LISTBOX_GETSELVALUE), 4);
    EXPECT_EQ(Send(lb, LISTBOX_SELECTBYVALUE, 7), -4);  // done, but the item is disabled
    EXPECT_EQ(Send(lb, LISTBOX_GETSELVALUE), 7);
    // The answer is the height really in use, which may differ from the 1 asked for, so it is
    // compared with a fresh query and not with a constant.
    LRESULT small = Send(lb, LISTBOX_SETITEMHEIGHT, 0, 1);
    EXPECT_EQ(small, Height(lb));
    EXPECT_GE(small, 1);
    // Only the low 16 bits show in the answer: 0x10000 | 60 is 65596, and 60 comes back.
    EXPECT_EQ(Send(lb, LISTBOX_SETITEMHEIGHT, 0, 0x10000 | 60), 60);
    EXPECT_EQ(Send(lb, MSG_GETTEXTLENGTH), -1);
    EXPECT_EQ(Send(lb, MSG_GETDLGCODE), 0x1D);
}

TEST_F(ListBoxTest, PaintingEveryLayoutLeavesTheModelAlone) {
    const DWORD styles[] = {0, LBSTYLE_CHECKMARKS, LBSTYLE_NUMBERGRID, LBSTYLE_NUMBERGRID | LBSTYLE_VGRADIENT,
                            LBSTYLE_TEXTGRID, LBSTYLE_COLORGRID, LBSTYLE_LANGFONTS};
    for (DWORD style : styles) {
        HWND lb = MakeList(style, 3);
        ASSERT_NE(lb, HWND_INVALID) << style;
        ListBoxItemInfo info{"checked", LBIIF_CHECKED, nullptr};
        for (int i = 0; i < 9; ++i) {
            // The style decides how lParam is read: a record for check marks, a pixel value for
            // the colour grid, text for the rest. The choice must match the style, or a colour
            // would be taken for a pointer.
            LPARAM l = (style & LBSTYLE_CHECKMARKS) ? reinterpret_cast<LPARAM>(&info)
                       : (style & LBSTYLE_COLORGRID) ? static_cast<LPARAM>(SysPixelIndex[i % 17])
                                                     : reinterpret_cast<LPARAM>("entry");
            // Item 4 is added as a manual item in each layout, so the paint also goes through that
            // kind of cell.
            Send(lb, i == 4 ? LISTBOX_ADDMANUALITEM : LISTBOX_ADDITEM, static_cast<WPARAM>(i), l);
        }
        Send(lb, LISTBOX_SETSELECTED, 2);
        mg_InvalidateRect(lb, nullptr, TRUE);
        UpdateWindowNow(lb);
        EXPECT_EQ(Send(lb, LISTBOX_GETITEMCOUNT), 9) << style;
        if (style == 0) {
            // Item 2 became current and the top row; it is filled from x 2
            // in the selection colour, the next row in the background.
            int h = Height(lb);
            // Screen coordinates are the list's origin of 10 plus an offset inside it. Offset 5
            // lies in the filled part, offset 1 to its left, and h + h / 2 is the middle of the
            // row below.
            EXPECT_EQ(ScreenAt(10 + 5, 10 + h / 2), WinElementColors[WEC_BKC_DEFCONTROL_SELECTED]);
            EXPECT_EQ(ScreenAt(10 + 1, 10 + h / 2), GetWindowBkColor(lb));
            EXPECT_EQ(ScreenAt(10 + 5, 10 + h + h / 2), GetWindowBkColor(lb));
        }
        mg_DestroyWindow(lb);
        made().pop_back();
    }
}

TEST_F(ListBoxTest, AManualCellSwitchesTheNumberGridToCountingFromZero) {
    HWND lb = MakeList(LBSTYLE_NUMBERGRID, 3);
    Add(lb, "a");
    Add(lb, "b");
    mg_InvalidateRect(lb, nullptr, TRUE);
    UpdateWindowNow(lb);
    // The flag is read after a full paint both times, so the check does not depend on whether
    // adding or painting sets it.
    EXPECT_FALSE(LbRecord(lb)->flags & LBF_MANUALDRAWN);
    Add(lb, "m", 0, LISTBOX_ADDMANUALITEM);
    mg_InvalidateRect(lb, nullptr, TRUE);
    UpdateWindowNow(lb);
    EXPECT_TRUE(LbRecord(lb)->flags & LBF_MANUALDRAWN);
    CtrlResInfo* info = nullptr;
    // A failed look-up must end the test here, because info would still be null when its caption
    // is read.
    ASSERT_EQ(GetCtrlResInfo("all_static", "manualrecord", &info), 1);
    ASSERT_NE(info->caption, nullptr);
    EXPECT_STRNE(info->caption, "");
}

TEST_F(ListBoxTest, ItemsReadByIndexInAnyOrderFollowInsertionsAndDeletions) {
    // Look-ups by index start from the item found last and walk either way:
    // whatever the order of reads and changes, each index answers its item.
    HWND lb = MakeList(0);
    ASSERT_NE(lb, HWND_INVALID);
    std::vector<std::string> model;
    uint32_t seed = 11;
    // A fixed seed and wrapping unsigned arithmetic give the same sequence on each run, so a
    // failure can be repeated. The shift leaves 24 bits, which keeps the int non-negative and the
    // result within 0 to range - 1. The range must be above 0.
    auto next = [&](int range) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 8) % range; };
    int made = 0;
    for (int round = 0; round < 200; ++round) {
        // Below 8 items a round always inserts, so the model is never empty when next(n) is
        // called. From 8 on, about two rounds in three insert, and the list keeps growing.
        if (model.size() < 8 || next(3) != 0) {
            // The + 1 lets the position equal the size, which appends. Deletion below draws from
            // existing indices only.
            const int at = next(static_cast<int>(model.size()) + 1);
            // The counter makes each text unique, so landing on a neighbouring item cannot pass as
            // a match.
            const std::string text = "item " + std::to_string(made++);
            ASSERT_EQ(Add(lb, text.c_str(), at, LISTBOX_INSERTITEM), at);
            model.insert(model.begin() + at, text);
        } else {
            const int at = next(static_cast<int>(model.size()));
            // A fatal check, as in the insertion branch: once the list and the model differ, the
            // later comparisons would mean nothing.
            ASSERT_EQ(Send(lb, LISTBOX_DELETEITEM, static_cast<WPARAM>(at)), 0);
            model.erase(model.begin() + at);
        }
        const int n = static_cast<int>(model.size());
        // Braced values are evaluated from left to right, so the random draws keep their order.
        // Mixing them with the last, first and middle index makes the look-ups jump both ways, and
        // the first read of a round follows directly on a change.
        for (int index : {next(n), n - 1, next(n), 0, next(n), n / 2}) EXPECT_EQ(Text(lb, index), model[index]) << index;
    }
}

}  // namespace
