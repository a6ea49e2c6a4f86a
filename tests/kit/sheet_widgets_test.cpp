// The sheet kit: labelled controls, channel check lists, list columns and
// sorting, push buttons, section titles, the channel pickers, paging and the
// openers' placement, on a layout section written for the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/kit/channel_lists.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dialog.h"
#include "element_colors.h"
#include "app_support/frame_gui_support.h"
#include "listview.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "resource.h"
#include "support/resource_misses.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// The section the fixture's overlay is built under. A kit call finds the test keys only when it is
// given this name as its section.
constexpr const char* kSection = "sheetkit_test";
// Shared by the column and the sort test. Where one test makes several lists in turn, each must be
// destroyed before the next takes the same id.
constexpr int kList = 300;

// The layout overlay is built once for the suite, while the controls are made by each test under
// Owner() and destroyed after it. Tests may therefore reuse ids freely, but must not change the
// overlay.
class SheetKitTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        // A fatal assertion in the base set-up only returns from that function, so the failure has
        // to be looked for here before anything is built on top of it.
        if (HasFatalFailure()) return;
        // Each row is a key, then left, top, width, height and the text. The expected numbers in
        // the tests below derive from these rows, so a change here must be carried into them.
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"chan_all", 20, 0, 100, 36, "All"},
                                                       {"chan_item", 20, 10, 100, 40, ""},
                                                       {"chan_list", 0, 0, 700, 400, ""},
                                                       {"chan_list_small", 0, 0, 700, 100, ""},
                                                       {"col_name", 0, 0, 200, 0, "Name"},
                                                       {"col_size", 0, 0, 150, 0, "Size"},
                                                       {"title_rect", 10, 10, 300, 40, ""},
                                                       {"title", 0, 0, 0, 0, "Recording"},
                                                       {"dialog_rect", 0, 0, 600, 400, "Dialog"},
                                                   }),
                                     1);
        ASSERT_TRUE(overlay_->ok());
    }
    static void TearDownTestSuite() {
        // Removed before the base suite goes down, the reverse of the set-up order. If the set-up
        // stopped early the pointer is still null, and deleting it does nothing.
        delete overlay_;
        overlay_ = nullptr;
        FrameGuiSuite::TearDownTestSuite();
    }
    // Runs after a failed assertion as well, so a test that stops halfway with another label ratio
    // or language does not pass it on to the next one.
    void TearDown() override {
        DestroyAllControls(Owner());
        g_label_ratio = 3;
        g_vout_cfg.language = 1;
        FrameGuiSuite::TearDown();
    }
    // Looked up afresh at each call, because tests destroy the list and create it again under the
    // same id.
    static HWND Scroll() { return mg_GetDlgItem(Owner(), CHANCHK_SCROLL_ID); }
    // The boxes belong to the scroll window, not to Owner(), so they are asked for by message. For
    // a missing box the answer may be 0 or HWND_INVALID, and callers that test for presence check
    // both.
    static HWND Box(int id) {
        return static_cast<HWND>(mg_SendMessage(Scroll(), SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    }
    static bool Checked(int id) { return mg_SendMessage(Box(id), BUTTON_GETCHECK, 0, 0) == 1; }
    // Sets the state alone. The tests call the click handlers themselves afterwards, in the order
    // a real click would have: first the new state, then the notification.
    static void SetCheck(int id, bool on) { mg_SendMessage(Box(id), BUTTON_SETCHECK, on ? 1 : 0, 0); }
    static Rect RectOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    // Channels count from 1 and bits from 0, so {1, 5, 16} sets bits 0, 4 and 15.
    static ChannelSet Channels(std::initializer_list<int> channels) {
        ChannelSet set{};
        for (int n : channels) big_bit_set(&set, static_cast<uint32_t>(n - 1));
        return set;
    }
    // Sixteen is the channel count that the list, the combo and the filter tests all expect.
    static ChannelSet AllChannels() {
        ChannelSet set{};
        for (int n = 1; n <= 16; n++) big_bit_set(&set, static_cast<uint32_t>(n - 1));
        return set;
    }

    static inline LayoutOverlay* overlay_ = nullptr;
};

// The caption's share is the ratio in tenths of the width, rounded down: 301 * 3 / 10 gives 90,
// and the control takes the remaining 211. Corner bits of the whole are translated for the
// caption: 0x10000 becomes 0x1 and 0x80000 becomes 0x10, while the control keeps its own.
TEST_F(SheetKitTest, LabelledControlSharesOutWidthAndCorners) {
    struct Case {
        const char* what;
        int width, ratio;
        DWORD style, exStyle;
        int labelWidth;
        DWORD labelEx, controlEx;  // the corner and frame bits each side gets
    } cases[] = {
        {"ratio 3 of 301", 301, 3, 0x08000000, 0, 90, 0, 0},
        {"ratio 5", 200, 5, 0x08000000, 0, 100, 0, 0},
        {"top and bottom corners", 300, 3, 0x08000000, 0x90000, 90, 0x11, 0x90000},
        {"top corners", 300, 3, 0x08000000, 0x10000, 90, 0x1, 0x10000},
        {"bottom corners", 300, 3, 0x08000000, 0x80000, 90, 0x10, 0x80000},
        {"left corner bits move to the caption", 300, 3, 0x08000000, 0x11, 90, 0x11, 0},
        {"frame bits go to both", 300, 3, 0x08000000, 0xf00020, 90, 0xf00020, 0xf00020},
    };
    // The controls of all cases live until TearDown, so each needs its own id. Captions sit 256
    // higher, which keeps 400 to 407 clear of 656 to 663.
    int id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_label_ratio = c.ratio;
        const HWND control = gui_create_labeled_ctrl(c.width, c.exStyle, "sledit", "Name", c.style, id, 10, 20, 36, Owner());
        ASSERT_NE(control, HWND_INVALID);
        const HWND label = mg_GetDlgItem(Owner(), id + 256);
        ASSERT_TRUE(label);
        EXPECT_EQ(RectOf(label).left, 10);
        EXPECT_EQ(RectOf(label).right - RectOf(label).left, c.labelWidth);
        // The control starts exactly where the caption ends, so the pair leaves no gap and fills
        // the requested width.
        EXPECT_EQ(RectOf(control).left, 10 + c.labelWidth);
        EXPECT_EQ(RectOf(control).right - RectOf(control).left, c.width - c.labelWidth);
        // Limits the comparison to the bits the cases speak of, so other extended bits on either
        // window do not matter.
        constexpr DWORD kBits = 0x1 | 0x10 | 0x10000 | 0x80000 | 0xf00020;
        EXPECT_EQ(GetWindowExStyle(label) & kBits, c.labelEx);
        EXPECT_EQ(GetWindowExStyle(control) & kBits, c.controlEx);
        EXPECT_TRUE(mg_IsWindowVisible(label));
        id++;
    }
    // A hidden, disabled control gets a hidden, disabled caption; enabling
    // and showing act on both.
    const HWND hidden = gui_create_labeled_ctrl(300, 0, "sledit", "Port", 0x04000000, id, 0, 0, 36, Owner());
    const HWND caption = mg_GetDlgItem(Owner(), id + 256);
    EXPECT_FALSE(mg_IsWindowVisible(caption));
    EXPECT_TRUE(GetWindowStyle(caption) & 0x04000000);
    // Takes the id of the control alone; the caption is expected to follow through the id 256
    // above it.
    gui_show_labeled_ctrl(MG_SW_SHOW, Owner(), id);
    EXPECT_TRUE(mg_IsWindowVisible(caption));
    EXPECT_TRUE(mg_IsWindowVisible(hidden));
}

TEST_F(SheetKitTest, ChannelListHeightFollowsItsRows) {
    struct Case {
        const char* what;
        const char* listKey;
        const char* allKey;
        // With no "all" box the expected 72 is 40 + 22 + 10, which uses the first row's y where
        // the first case uses 130.
        int height;
        bool scrollBar;
    } cases[] = {
        // 16 channels in rows of 4: the last row at y 130; 40 + 22 + 130.
        {"all rows fit", "chan_list", "chan_all", 192, false},
        // The third row (y 90) reaches 40 + 10 + 90 >= 100: the layout's height.
        {"rows overflow", "chan_list_small", "chan_all", 100, true},
        {"no all box", "chan_list", nullptr, 72, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_chanchk_create(Owner(), kSection, c.allKey, c.listKey, "chan_item", 0, 4, 0);
        const HWND scroll = Scroll();
        ASSERT_TRUE(scroll);
        EXPECT_EQ(RectOf(scroll).bottom - RectOf(scroll).top, c.height);
        // This 0x80000 is read from the window style and stands for the scroll bar. The same value
        // in the extended style is a corner bit in the test above.
        EXPECT_EQ((GetWindowStyle(scroll) & 0x80000) != 0, c.scrollBar);
        EXPECT_EQ(Box(CHANCHK_ALL_ID) != 0 && Box(CHANCHK_ALL_ID) != HWND_INVALID, c.allKey != nullptr);
        // The list has a fixed id, so the old one must go before the next case creates its own, or
        // Scroll() could find the wrong window.
        mg_DestroyWindow(scroll);
    }
}

TEST_F(SheetKitTest, ChannelListAllAndNone) {
    gui_chanchk_create(Owner(), kSection, "chan_all", "chan_list", "chan_item", 0, 4, 0);
    // A sheet's own second "all" box and its paired range.
    CtrlTemplate extra[] = {{"button", 0x48000003, 0, 300, 50, 30, CHANCHK_ALL2_ID, "All", 0, 0},
                            {"button", 0x48000003, 60, 300, 50, 30, 4200, "x", 0, 0}};
    // Box 4200 joins the list only here. The item cases below rely on it being paired with the
    // second "all" box, while 4230 is paired with the first.
    mg_SendMessage(Scroll(), SCROLLWND_ADDCTRLS, 2, reinterpret_cast<LPARAM>(extra));

    // One set receives every read. The getter also returns a pointer to it, so each result has to
    // be compared before the next call overwrites it.
    ChannelSet got{};
    const ChannelSet all = AllChannels();
    EXPECT_TRUE(big_bit_empty(gui_chanchk_get(Owner(), &got)));
    // The return value tells whether there was a list to act on: 0 here, -1 at the end of the test
    // once the list is gone.
    EXPECT_EQ(gui_chanchk_set(Owner(), AllChannels()), 0);
    EXPECT_TRUE(Checked(CHANCHK_ALL_ID));
    EXPECT_TRUE(Checked(CHANCHK_ALL2_ID));
    EXPECT_EQ(big_bit_cmp(gui_chanchk_get(Owner(), &got), &all), 0);

    const ChannelSet some = Channels({1, 5, 16});
    gui_chanchk_set(Owner(), some);
    // Three of sixteen channels are not all of them, so the first "all" box has to come off again
    // after the full set before.
    EXPECT_FALSE(Checked(CHANCHK_ALL_ID));
    EXPECT_TRUE(Checked(CHANCHK_ALL2_ID));  // always checked by a set
    EXPECT_EQ(big_bit_cmp(gui_chanchk_get(Owner(), &got), &some), 0);

    // The "all" box's click copies its state to every channel.
    SetCheck(CHANCHK_ALL_ID, true);
    // The low word carries the control id and the high word the notification code, where 0 is a
    // click. The bare id is therefore a click on that box.
    gui_chanchk_on_all_click(Owner(), CHANCHK_ALL_ID);
    EXPECT_EQ(big_bit_cmp(gui_chanchk_get(Owner(), &got), &all), 0);
    SetCheck(CHANCHK_ALL_ID, false);
    // The box is already unchecked, so if the code in the high word were ignored the channels
    // would be cleared here. The same state with a real click clears them two lines further on.
    gui_chanchk_on_all_click(Owner(), (1u << 16) | CHANCHK_ALL_ID);  // not a click: nothing
    EXPECT_EQ(big_bit_cmp(gui_chanchk_get(Owner(), &got), &all), 0);
    gui_chanchk_on_all_click(Owner(), CHANCHK_ALL_ID);
    EXPECT_TRUE(big_bit_empty(gui_chanchk_get(Owner(), &got)));

    // Unchecking a channel unchecks its own "all" box; checking does nothing.
    struct Item {
        int id;
        bool nowChecked;
        bool all, all2;  // the "all" boxes after the click, both checked before
    } items[] = {
        {4230, false, false, true},
        {4200, false, true, false},
        {4230, true, true, true},
        {4177 + 1000, false, true, true},  // not a channel box
    };
    for (const Item& it : items) {
        // Both boxes are checked again for every case, so that whatever a case finds unchecked was
        // unchecked by its own click.
        SetCheck(CHANCHK_ALL_ID, true);
        SetCheck(CHANCHK_ALL2_ID, true);
        // Has to come before the handler, which decides by the state the box has after the click.
        SetCheck(it.id, it.nowChecked);
        gui_chanchk_on_item_click(Owner(), static_cast<WPARAM>(it.id));
        EXPECT_EQ(Checked(CHANCHK_ALL_ID), it.all) << it.id;
        EXPECT_EQ(Checked(CHANCHK_ALL2_ID), it.all2) << it.id;
    }

    // Everything is checked first, so that the clear has channels and both "all" boxes to undo.
    gui_chanchk_set(Owner(), AllChannels());
    gui_chanchk_clear(Owner());
    EXPECT_FALSE(Checked(CHANCHK_ALL_ID));
    EXPECT_FALSE(Checked(CHANCHK_ALL2_ID));
    EXPECT_TRUE(big_bit_empty(gui_chanchk_get(Owner(), &got)));

    // Without a list nothing happens and nothing is read.
    mg_DestroyWindow(Scroll());
    EXPECT_EQ(gui_chanchk_set(Owner(), AllChannels()), -1);
    // Filled on purpose: an empty result now proves that the getter clears the caller's set even
    // when it finds no list to read.
    got = AllChannels();
    EXPECT_TRUE(big_bit_empty(gui_chanchk_get(Owner(), &got)));
}

// Mode 1 lists the channels the user has rights to that the device has.
TEST_F(SheetKitTest, ChannelListOfTheUsersChannels) {
    FixtureBackend backend;
    // Channel 9 leaves a gap after 4, so a list that merely counted five channels would show 5 in
    // place of 9 and fail.
    backend.records().dev_channels = Channels({1, 2, 3, 4, 9});
    g_login_user[0] = 1;
    gui_chanchk_create(Owner(), kSection, "chan_all", "chan_list", "chan_item", 0, 4, CHANCHK_MODE_USER);
    // The rights are read from the program itself instead of being written out here, so the
    // expectation holds whatever user 1 may see.
    ChannelSet rights{};
    gui_user_rights_get(1, &rights, -1);
    for (int n = 1; n <= 16; n++) {
        const bool listed = Box(CHANCHK_FIRST_ID + n - 1) && Box(CHANCHK_FIRST_ID + n - 1) != HWND_INVALID;
        // A box must exist exactly where both sets have the channel. Channel 9 needs bit 8 in the
        // rights, and channel 5 is absent even with the right to it, since the device lacks it.
        EXPECT_EQ(listed, big_bit_check(&rights, n - 1) && (n <= 4 || n == 9)) << n;
    }
    // Nobody's channels: the list is hidden.
    mg_DestroyWindow(Scroll());
    backend.records().dev_channels = ChannelSet{};
    gui_chanchk_create(Owner(), kSection, "chan_all", "chan_list", "chan_item", 0, 4, CHANCHK_MODE_USER);
    EXPECT_FALSE(mg_IsWindowVisible(Scroll()));
    // Set back by hand, because the fixture class above resets just the label ratio and the
    // language.
    g_login_user[0] = 0;
}

TEST_F(SheetKitTest, ColumnsTakeTheirKeysAndTheLanguagesDirection) {
    // The flags differ from row to row, so a mix-up of columns shows, and so does an extra value
    // that replaces the flags: 0x8 with the extra 5 must read 0xd, and 0x2 must read 7.
    static const ListColumnDef kColumns[] = {
        {"col_name", 0x8, gui_listsort_text},
        {"col_size", 0, gui_listsort_size},
        {"no_such_key", 0x2, nullptr},
    };
    // Languages 31 and 56 add the bits 5 to every column, language 1 adds none.
    struct Case {
        int language;
        uint32_t extra;
    } cases[] = {{1, 0}, {31, 5}, {56, 5}};
    ClearResourceMisses();  // the misses of this test alone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Must be set before the columns are added, since their flags are worked out from the
        // language at that moment.
        g_vout_cfg.language = c.language;
        const HWND list = mg_CreateWindowEx("ListView", "", 0x48000000, 0, kList, 0, 0, 600, 300, Owner(), 0);
        ASSERT_NE(list, HWND_INVALID);
        gui_listview_add_columns(kColumns, Owner(), kList, kSection, 3);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMNCOUNT, 0, 0), 3);
        struct Expect {
            int width;
            const char* title;
        } expect[] = {{200, "Name"}, {150, "Size"}, {62, ""}};  // a missing key: the default width
        for (int i = 0; i < 3; i++) {
            // The question mark tells a title that was written as empty, as for the missing key,
            // from a buffer that was never touched.
            char title[64] = "?";
            ListViewColumnInfo info{};
            // The list writes the title into the caller's buffer, so both the pointer and its size
            // must be set before the message is sent.
            info.pszHeadText = title;
            info.nTextMax = sizeof title;
            ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)), 0);
            EXPECT_EQ(info.width, expect[i].width) << i;
            EXPECT_STREQ(title, expect[i].title) << i;
            EXPECT_EQ(info.colFlags, kColumns[i].flags | c.extra) << i;
            EXPECT_EQ(info.pfnCompare, kColumns[i].compare) << i;
        }
        mg_DestroyWindow(list);
    }
    // Names the one key that is missing on purpose, so that the check does not take it for a fault
    // of the layout.
    EXPECT_TRUE(NoMissingResourceKeys({{kSection, "no_such_key"}}));
}

TEST_F(SheetKitTest, SizeTextsAndSortComparisons) {
    struct Case {
        const char* text;
        // Commas in the number are skipped. A text with no unit, no digits or an unknown unit
        // counts as 0. A number too large for the shift is held at INT64_MAX >> 30, that is
        // 8589934591 GB, so the result stays positive.
        int64_t bytes;
    } cases[] = {
        {"900MB", 900LL << 20}, {"3GB", 3LL << 30},   {"1,234KB", 1234LL << 10},
        {"12", 0},              {"KB", 0},            {"5TB", 0},
        {"", 0},                {"99999999999999GB", INT64_MAX >> 30 << 30},
    };
    for (const Case& c : cases) EXPECT_EQ(gui_size_text_bytes(c.text), c.bytes) << c.text;

    const HWND list = mg_CreateWindowEx("ListView", "", 0x48000000, 0, kList, 0, 0, 600, 300, Owner(), 0);
    static const ListColumnDef kColumns[] = {{"col_name", 0, nullptr}, {"col_size", 0, nullptr}};
    gui_listview_add_columns(kColumns, Owner(), kList, kSection, 2);
    const char* rows[][2] = {{"b", "3GB"}, {"a", "900MB"}, {"10", "4GB"}, {"9", "4GB"}};
    // The comparison functions take row handles, not indexes, so the handles are kept in the order
    // the rows were made.
    std::vector<ListViewRow*> made;
    for (int i = 0; i < 4; i++) {
        // The cells of a row go in as one block of 128-byte texts, one per column, and the call
        // gets the address of the first.
        char texts[2][128] = {};
        std::snprintf(texts[0], 128, "%s", rows[i][0]);
        std::snprintf(texts[1], 128, "%s", rows[i][1]);
        made.push_back(gui_listview_fill_rows(list, i, 2, texts[0]));
        ASSERT_NE(made.back(), nullptr);
    }
    // The first number picks the column to compare: 0 for the name, 1 for the size.
    ListViewSortInfo name{0, 0, list}, size{1, 0, list};
    EXPECT_GT(gui_listsort_size(list, made[0], made[1], &size), 0);   // 3GB after 900MB
    EXPECT_LT(gui_listsort_size(list, made[0], made[2], &size), 0);   // 3GB before 4GB
    EXPECT_EQ(gui_listsort_size(list, made[2], made[3], &size), 0);
    EXPECT_GT(gui_listsort_text(list, made[0], made[1], &name), 0);   // "b" after "a"
    // The same two rows, "10" and "9", are compared as numbers here and as text on the next line,
    // and the order must turn round.
    EXPECT_GT(gui_listsort_number(list, made[2], made[3], &name), 0); // 10 after 9
    EXPECT_LT(gui_listsort_text(list, made[2], made[3], &name), 0);   // "10" before "9"
    EXPECT_EQ(gui_listsort_none(list, made[0], made[1], &name), 0);
    // Addresses by their numbers; a device named first keeps its address
    // in brackets; a cell without an address goes after those with one.
    const char* addresses[] = {"192.168.1.10", "192.168.1.9", "34020000001(10.0.0.2)", "none", "192.168.1.9"};
    std::vector<ListViewRow*> byAddress;
    for (int i = 0; i < 5; i++) {
        char texts[2][128] = {};
        std::snprintf(texts[0], 128, "%s", addresses[i]);
        // These rows go in behind the first four, hence 4 + i, so the earlier handles keep their
        // places.
        byAddress.push_back(gui_listview_fill_rows(list, 4 + i, 2, texts[0]));
        ASSERT_NE(byAddress.back(), nullptr);
    }
    EXPECT_GT(gui_listsort_address(list, byAddress[0], byAddress[1], &name), 0);  // .10 after .9
    // The cell begins with 34020000001, so a comparison that read the leading digits instead of
    // the bracketed address would go wrong here.
    EXPECT_LT(gui_listsort_address(list, byAddress[2], byAddress[1], &name), 0);  // 10.0.0.2 first
    EXPECT_GT(gui_listsort_address(list, byAddress[3], byAddress[0], &name), 0);  // no address: last
    EXPECT_EQ(gui_listsort_address(list, byAddress[1], byAddress[4], &name), 0);
    // Rows are as tall as twice the body text.
    ListViewItemInfo info{};
    mg_SendMessage(list, LISTVIEW_GETITEMINFO, reinterpret_cast<WPARAM>(made[0]), reinterpret_cast<LPARAM>(&info));
    // Measured against the font of the current output rather than a fixed number, because the text
    // height depends on that output.
    EXPECT_EQ(info.nItemHeight, 2 * gui_output_font_height(g_CurOutput));
}

TEST_F(SheetKitTest, PushButtonsWearTheirFaces) {
    // With no caption no button is made and the answer is 0, not HWND_INVALID, so a caller that
    // tests for one of the two misses the other.
    EXPECT_EQ(gui_pushbtn_primary_create(nullptr, 40, Owner(), 500, 0, 0, 120), 0u);
    EXPECT_EQ(gui_pushbtn_secondary_create(nullptr, 40, Owner(), 501, 0, 0, 120), 0u);
    struct Case {
        HWND (*create)(const char*, int, HWND, int, int, int, int);
        // Points at the first of three consecutive faces in the shared table, 0 to 2 for primary
        // and 3 to 5 for secondary, one per button state.
        const Bitmap* faces;
    } cases[] = {{gui_pushbtn_primary_create, &g_pushbtn_bitmaps[0]},
                 {gui_pushbtn_secondary_create, &g_pushbtn_bitmaps[3]}};
    int id = 502;
    for (const Case& c : cases) {
        const HWND button = c.create("Apply", 40, Owner(), id++, 10, 10, 120);
        ASSERT_NE(button, HWND_INVALID);
        EXPECT_EQ(GetWindowExStyle(button) & 0x20u, 0x20u);
        // Compared by address: the button refers to the shared bitmaps and holds no copy, so the
        // table has to outlive every button.
        EXPECT_EQ(GetWindowAdditionalData(button), reinterpret_cast<DWORD_PTR>(&c.faces[0]));
        for (int state = 0; state < 3; state++)
            EXPECT_EQ(WinRecord(button)->stateBitmaps[state].bitmap, &c.faces[state]) << state;
        EXPECT_GT(c.faces[0].bmWidth, 0u);  // the common bitmaps are loaded
    }
    // Id 502 is the primary button, as the loop above starts at 502 with the primary case.
    const HWND primary = mg_GetDlgItem(Owner(), 502);
    EXPECT_EQ(GetWindowElementColorEx(primary, WEC_FC_CONTROL_NORMAL), SysPixelIndex[15]);
}

TEST_F(SheetKitTest, SectionTitleHidesTheFirstUntitledChild) {
    // Made with id 0, before any section title exists; this is the child that a successful title
    // call is expected to hide.
    const HWND first = mg_CreateWindowEx("static", "old title", 0x48000000, 0, 0, 0, 0, 100, 30, Owner(), 0);
    EXPECT_EQ(gui_section_title_create(Owner(), nullptr, "title_rect", "title"), -1);
    EXPECT_EQ(gui_section_title_create(Owner(), kSection, "title_rect", "no_such_title"), -1);
    EXPECT_TRUE(mg_IsWindowVisible(first));
    // The call answers -1 even when it succeeds, as it did for the missing section and the missing
    // title. Success can therefore be seen only from the windows.
    EXPECT_EQ(gui_section_title_create(Owner(), kSection, "title_rect", "title"), -1);
    EXPECT_FALSE(mg_IsWindowVisible(first));
    bool found = false;
    // The title is searched for by its text, as the test is given no handle for it. The walk ends
    // on either 0 or HWND_INVALID.
    for (HWND c = GetNextChild(Owner(), 0); c && c != HWND_INVALID; c = GetNextChild(Owner(), c)) {
        char text[64] = "";
        mg_GetWindowText(c, text, sizeof text);
        if (std::string(text) == "Recording") {
            found = true;
            EXPECT_EQ(RectOf(c).left, 10);
            EXPECT_EQ(RectOf(c).right - RectOf(c).left, 300);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(SheetKitTest, ChannelCombosAndTheFilterList) {
    const HWND combo = mg_CreateWindowEx("combobox", "", 0x4800000b, 0, 600, 0, 0, 300, 36, Owner(), 0);
    ASSERT_NE(combo, HWND_INVALID);
    EXPECT_EQ(gui_chan_combo_fill(Owner(), 600, 0), -1);  // listed, but mode 0 answers -1
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETCOUNT, 0, 0), 16);
    // The second fill must still count 16; without emptying the combo it would count 32.
    EXPECT_EQ(gui_chan_combo_fill(Owner(), 600, CHAN_COMBO_MODE_ALL), 1);
    EXPECT_EQ(mg_SendMessage(combo, COMBOBOX_GETCOUNT, 0, 0), 16);  // emptied first

    const HWND filter =
        mg_CreateWindowEx("combobox", "", 0x4800000b, 0, CHAN_FILTER_LIST_ID, 0, 50, 300, 36, Owner(), 0);
    ASSERT_NE(filter, HWND_INVALID);
    EXPECT_EQ(gui_chan_filter_list_fill(Owner(), AllChannels()), 1);
    // Just two channels are passed, yet the map checked below covers all sixteen: the set decides
    // the answer, 1 for all and 0 for fewer, but not the map.
    EXPECT_EQ(gui_chan_filter_list_fill(Owner(), Channels({1, 2})), 0);
    for (int n = 1; n <= 16; n++) EXPECT_EQ(g_chan_filter_map[n], n - 1);
    // Entry 0 holds the same value as entry 1, channel 1's bit, so the value alone does not tell
    // the two apart.
    EXPECT_EQ(g_chan_filter_map[0], 0);
    EXPECT_EQ(g_chan_filter_map[17], 0);
}

TEST_F(SheetKitTest, PagingStopsAtTheEnds) {
    const HWND sheet = mg_CreateWindowEx("propsheet", "", 0x08000040, 0, 700, 0, 0, 600, 400, Owner(), 0);
    ASSERT_NE(sheet, HWND_INVALID);
    // One template serves all three pages. Its caption is set to an empty text so that it is not
    // left null.
    DialogTemplate page{};
    page.caption = "";
    for (int i = 0; i < 3; i++)
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(DefaultPageProc));
    const HWND target = mg_CreateWindowEx("button", "x", 0x48000000, 0, 701, 0, 500, 50, 30, Owner(), 0);
    auto active = [&] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0); };
    // Starting in the middle, one step forward reaches the last page, 2, and two steps back from
    // there reach page 0.
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 1, 0);
    EXPECT_EQ(gui_propsheet_next_page(Owner(), 700), 0);
    EXPECT_EQ(active(), 2);
    // The answer is 0 whether or not the page changed, so each step is judged by the active index.
    EXPECT_EQ(gui_propsheet_next_page(Owner(), 700), 0);  // the last page: nothing
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(gui_propsheet_prev_page(Owner(), 700, Owner(), 701), 0);
    EXPECT_EQ(gui_propsheet_prev_page(Owner(), 700, Owner(), 701), 0);
    EXPECT_EQ(active(), 0);
    // The last two arguments name the window and the control that get the focus when there is no
    // earlier page.
    EXPECT_EQ(gui_propsheet_prev_page(Owner(), 700, Owner(), 701), 0);  // page 0: the focus moves
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(GetFocusChild(Owner()), target);
}

TEST_F(SheetKitTest, OpenersPlaceTheirSheets) {
    struct Case {
        const char* what;
        const char* key;
        SheetPlacement where;
        // Holds x, y, width and height, so right and bottom are not edges here. Centred on 1920 by
        // 1080, a 600 by 400 sheet starts at (1920 - 600) / 2 = 660 and (1080 - 400) / 2 = 340.
        Rect expected;
        const char* caption;
    } cases[] = {
        {"centred", "dialog_rect", SHEET_CENTRED, {660, 340, 600, 400}, "Dialog"},
        {"at the layout", "title_rect", SHEET_AT_LAYOUT, {10, 10, 300, 40}, ""},
        {"full screen", "dialog_rect", SHEET_FULL_SCREEN, {0, 0, 1920, 1080}, "Dialog"},
        {"a missing key", "no_such_rect", SHEET_CENTRED, {0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        // Declared with no initial values, so every field checked below has to be written by the
        // call, even for a missing key.
        DialogTemplate t;
        gui_sheet_template(&t, 0x38400000, 0x20f00000, kSection, c.key, c.where);
        EXPECT_EQ(t.dwStyle, 0x38400000u) << c.what;
        EXPECT_EQ(t.dwExStyle, 0x20f00000u) << c.what;
        EXPECT_EQ(t.x, c.expected.left) << c.what;
        EXPECT_EQ(t.y, c.expected.top) << c.what;
        EXPECT_EQ(t.w, c.expected.right) << c.what;
        EXPECT_EQ(t.h, c.expected.bottom) << c.what;
        EXPECT_STREQ(t.caption, c.caption) << c.what;
        EXPECT_EQ(t.controlnr, 0) << c.what;
    }
    // Compared with the level found at the start, not with a fixed number. Entering lowers it by
    // one and leaving raises it again, so the two calls must come in pairs.
    const int level = g_modal_level[0];
    gui_sheet_modal_enter();
    EXPECT_EQ(g_modal_level[0], level - 1);
    gui_sheet_modal_leave();
    EXPECT_EQ(g_modal_level[0], level);
}

}  // namespace
