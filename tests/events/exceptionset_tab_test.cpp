// The exceptions tab and the event selection dialog: each type's actions
// and outputs kept as types are switched, "all" applied to every listed
// type, the extension board's audible warning alone, the stores checked
// field by field; the selection made from the tab and from the alarm
// list's exceptions tab decides what the alarm list shows afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/events/eventset_dialog.h"
#include "app/events/exceptionset_tab.h"
#include "app/events/layout_keys.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/alarm_list.h"
#include "app_support/frame_gui_support.h"
#include "app_support/hand_walk.h"
#include "app_support/list_redraw.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "events/event_tab_host.h"
#include "host_tools.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The buffer starts empty and value initialisation leaves the sub-item at 0, so this reads the
// first column; a list that writes nothing gives an empty string. The size passed along limits the
// text to 128 bytes with its terminator.
std::string RowText(HWND list, int row) {
    char text[128] = "";
    ListViewSubItemInfo cell{};
    cell.nItem = row;
    cell.pszText = text;
    cell.nTextMax = sizeof text;
    mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
    return text;
}
// The row of the list whose text is the caption of key in section; -1.
int RowOf(HWND list, const char* section, const char* key) {
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; row++)
        if (RowText(list, row) == gui_res_caption(section, key)) return row;
    // Callers that go on to check or uncheck the row assert that it is at least 0 first, or use a
    // caption they know to be listed, since -1 is no row number.
    return -1;
}
bool RowChecked(HWND list, int row) {
    // Comparing with exactly 1 makes an error answer count as unchecked, just like 0.
    return mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(row), 0) == 1;
}
void Check(HWND list, int row, bool on) {
    mg_SendMessage(list, on ? LISTVIEW_CHECKBYINDEX : LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(row), 0);
}
bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
// This sends the command alone and does not turn a check box over. A test that wants a changed box
// sets the mark with BUTTON_SETCHECK first and then calls this, so that the page reacts to the new
// state.
void Click(HWND page, int id) { mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id), 0); }
void Choose(HWND page, int type) {
    gui_ctrl_select(page, EXCEPTION_TYPE, type);
    // The selection is set by message, so the notification is sent by hand to make the page switch
    // types. The shift binds tighter than the bitwise or: the control's id lands in the low word
    // and the notification code in the high word.
    mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(EXCEPTION_TYPE | COMBOBOX_N_SELECTED << 16), 0);
}

// Fixture for a tab that runs in modal windows. The helpers register their step first and then
// trigger whatever opens the window, because the opening call does not return until the window is
// closed. State is shared through the fixture's backend and the g_ globals, which is why both ends
// of a test reset them.
class ExceptionTabTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        ASSERT_NE(g_device_ability, nullptr);
        // Tests below alter the ability record in place (video inputs, listed types, display rows,
        // storage flags), so the whole structure is copied here and put back in TearDown.
        saved_ = *g_device_ability;
        // Four outputs give four rows in the output list, and a mask of 0xF when all of them are
        // chosen.
        g_device_ability->alarm_out_count = 4;
        // With the display switch on, the tab starts with its hint box checked and the selection
        // button enabled; tests of the switch turn it off from there.
        backend_->records().vout.exception_display = 1;
        std::memset(g_eventset_pending, 0, sizeof g_eventset_pending);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp has failed. The pointer is then null and
        // saved_ holds nothing worth restoring, so the copy is skipped.
        if (g_device_ability) *g_device_ability = saved_;
        std::memset(g_eventset_flags, 0, sizeof g_eventset_flags);
        std::memset(g_eventset_pending, 0, sizeof g_eventset_pending);
        // The backend goes before the base class takes down the GUI, the reverse of the order in
        // SetUp.
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // Runs step on the tab in its host, then closes the host.
    static void WithTab(const std::function<void(HWND)>& step) {
        // The condition is polled for a valid page, so the step starts once the host has built its
        // tab and not merely once the host exists.
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       // A failed ASSERT inside step returns from step alone. Control comes back
                       // here and the host is still closed, so the opening call can return. The
                       // window check covers a step that has already closed the host.
                       step(EventTabHostPage());
                       if (mg_IsWindow(EventTabHost())) EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_sheet_exceptionset_proc, layout::normalevent::normalset_tab_exceptionset);
    }
    // Presses apply; the longest text of a box it showed (none: empty).
    static std::string Apply(HWND page) {
        std::string shown;
        // The window active before the press is remembered, and a box is recognised by the active
        // window becoming a different one. Without a box the step has nothing to answer and the
        // result stays empty, which the tests read as a successful store.
        const HWND active = mg_GetActiveWindow();
        InsideWhen([active] { return mg_GetActiveWindow() != active; },
                   [&shown] {
                       // Answering a box yields several texts; keeping the longest picks the
                       // message out from among shorter ones. The refused store test then searches
                       // it for the code.
                       for (const std::string& t : AnswerActiveBox(IDOK))
                           if (t.size() > shown.size()) shown = t;
                   },
                   1, false);
        Click(page, EXCEPTION_APPLY);
        return shown;
    }
    // Runs step in the event selection dialog the next modal loop opens,
    // then presses its button.
    static void InSelection(const std::function<void(HWND list)>& step, int button = EVENTSET_OK) {
        const HWND before = mg_GetActiveWindow();
        // This call returns before the dialog exists, so the step and the button are captured by
        // value; references to the parameters would dangle by the time the dialog opens. The
        // caller must trigger the dialog after this call, not before.
        InsideWhen([before] { return mg_GetActiveWindow() != before; },
                   [step, button] {
                       const HWND dlg = mg_GetActiveWindow();
                       ASSERT_TRUE(gui_window_valid(mg_GetDlgItem(dlg, EVENTSET_LIST)));
                       step(mg_GetDlgItem(dlg, EVENTSET_LIST));
                       mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(button), 0);
                   });
    }
    std::unique_ptr<FixtureBackend> backend_;
    // Filled in SetUp after the null check and written back in TearDown.
    DeviceAbility saved_{};
};

TEST_F(ExceptionTabTest, ShowsTheFirstTypeWithItsActionsAndOutputs) {
    WithTab([](HWND page) {
        // The types this device lists: all, then disk full to illegal
        // login, the video signal exception, record errors and the hot spare.
        EXPECT_EQ(mg_SendDlgItemMessage(page, EXCEPTION_TYPE, COMBOBOX_GETCOUNT, 0, 0), 9);
        // The entry for all types is listed first, yet the tab opens on type 1, disk full.
        EXPECT_EQ(gui_ctrl_selected(page, EXCEPTION_TYPE), 1);
        EXPECT_EQ(g_exception_type, 1);
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_EVENTHINT)) << "the display switch as read";
        EXPECT_TRUE(Enabled(page, EXCEPTION_EVENTSET));
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_AUDIO));
        EXPECT_FALSE(gui_ctrl_checked(page, EXCEPTION_EMAIL));
        EXPECT_FALSE(gui_ctrl_checked(page, EXCEPTION_LINK));
        const HWND list = mg_GetDlgItem(page, EXCEPTION_OUTPUTS);
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 4);
        EXPECT_TRUE(RowChecked(list, 0));
        EXPECT_FALSE(RowChecked(list, 1));
        // One output of four is checked, so the box standing for the whole list does not read as
        // checked. The head box test shows it checked once all four rows are on.
        EXPECT_FALSE(gui_ctrl_checked(page, EXCEPTION_ALARMOUT));
        // The switch off: the selection is not offered.
        mg_SendDlgItemMessage(page, EXCEPTION_EVENTHINT, BUTTON_SETCHECK, BST_UNCHECKED, 0);
        // Setting the mark does not notify the page; the command does, and the page then disables
        // the button and its title.
        Click(page, EXCEPTION_EVENTHINT);
        EXPECT_FALSE(Enabled(page, EXCEPTION_EVENTSET));
        EXPECT_FALSE(Enabled(page, EXCEPTION_EVENTSET_TITLE));
    });
}

// The output list's head box clicked by hand checks every row, then clears
// every row; "alarmout" follows the rows and each click arms apply.
TEST_F(ExceptionTabTest, TheOutputListsHeadBoxTurnsEveryRowOverAndArmsApply) {
    WithTab([](HWND page) {
        const HWND list = mg_GetDlgItem(page, EXCEPTION_OUTPUTS);
        const HWND apply = mg_GetDlgItem(page, EXCEPTION_APPLY);
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 4);
        // Row 1 must start unchecked, or the wait in the first pass could be satisfied before the
        // click has done anything.
        ASSERT_FALSE(RowChecked(list, 1));
        // The box lies at the first column's left; the second click lands a
        // few pixels from the first, so that it is no double click.
        const hand::Spot head = hand::ListHead(list, 0, 0.0);
        for (const bool all : {true, false}) {
            SCOPED_TRACE(all ? "every row checked" : "every row cleared");
            // Apply is disabled before each click, so finding it enabled afterwards proves that
            // this click armed it and not the one before.
            mg_EnableWindow(apply, FALSE);
            const std::string click = hand::Click(hand::Spot{head.x + (all ? 20 : 26), head.y});
            ASSERT_TRUE(HostPlayInputScriptText(click.c_str(), "head box"));
            // Two things are awaited: the script has finished playing, and row 1 has reached the
            // new state. The extra pump afterwards handles messages still queued, such as those
            // that update the alarmout box and apply.
            ASSERT_TRUE(PumpUntil([&] { return !HostInputScriptPlaying() && RowChecked(list, 1) == all; }));
            Pump();
            for (int row = 0; row < 4; row++) EXPECT_EQ(RowChecked(list, row), all) << row;
            EXPECT_EQ(gui_ctrl_checked(page, EXCEPTION_ALARMOUT), all);
            EXPECT_TRUE(mg_IsWindowEnabled(apply));
        }
    });
}

// The video signal exception is offered, in the tab and in the event
// selection, only while the device reports video-input errors.
TEST_F(ExceptionTabTest, TheVideoSignalExceptionFollowsTheDevicesVideoInputByte) {
    // With the byte at 0 the type box holds 8 entries, one fewer than the 9 counted in the first
    // test.
    g_device_ability->video_in_error = 0;
    WithTab([](HWND page) {
        EXPECT_EQ(mg_SendDlgItemMessage(page, EXCEPTION_TYPE, COMBOBOX_GETCOUNT, 0, 0), 8);
        // The step is registered here but runs during the click on the next line, which opens the
        // dialog. Cancel closes it without taking over a selection.
        InSelection([](HWND list) { EXPECT_EQ(RowOf(list, "warnlistwin", "event_viexception"), -1); }, EVENTSET_CANCEL);
        Click(page, EXCEPTION_EVENTSET);
    });
}

TEST_F(ExceptionTabTest, SwitchingTypesKeepsEachTypesEditsAndApplyStoresThemFieldByField) {
    WithTab([this](HWND page) {
        const HWND list = mg_GetDlgItem(page, EXCEPTION_OUTPUTS);
        // Disk full: e-mail on, output 3 too.
        mg_SendDlgItemMessage(page, EXCEPTION_EMAIL, BUTTON_SETCHECK, BST_CHECKED, 0);
        // Row numbers are bit numbers in the output mask. Row 0 was checked as read and row 2 is
        // added: 1 + 4 = 0x5.
        Check(list, 2, true);
        Choose(page, 3);  // network down
        // Leaving a type writes its controls into the table, before any apply. The table is
        // indexed by the type number itself, so disk full is entry 1, while the stored
        // configuration is indexed by type minus one and has it in link[0].
        EXPECT_EQ(g_exception_table[1].flags, EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_EMAIL | EXCEPTION_LINK_OUTPUTS);
        EXPECT_EQ(g_exception_table[1].outputs, 0x5u);
        EXPECT_FALSE(Enabled(page, EXCEPTION_UPLOAD)) << "a broken network cannot report";
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_EMAIL));
        EXPECT_FALSE(gui_ctrl_checked(page, EXCEPTION_AUDIO));
        EXPECT_FALSE(RowChecked(list, 0));
        // Back: disk full's edits from the table.
        Choose(page, 1);
        // Network down disabled the upload box; returning to a type without that limit must enable
        // it again.
        EXPECT_TRUE(Enabled(page, EXCEPTION_UPLOAD));
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_EMAIL));
        EXPECT_TRUE(RowChecked(list, 2));
        // No command follows this mark, yet the store is expected to hold 0 at the end, so the
        // switch has to be taken from the box itself when apply is pressed.
        mg_SendDlgItemMessage(page, EXCEPTION_EVENTHINT, BUTTON_SETCHECK, BST_UNCHECKED, 0);
        EXPECT_EQ(Apply(page), "");
        // One call carries the whole table, however many types were edited.
        ASSERT_EQ(backend_->Calls(sc_if_set_exception_cfg), 1u);
        const ExceptionCfg& saved = backend_->records().exception;
        EXPECT_EQ(saved.link[0].flags, EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_EMAIL | EXCEPTION_LINK_OUTPUTS);
        EXPECT_EQ(saved.link[0].outputs, 0x5u);
        // Type 3 was shown but not edited. Its stored flags prove that disk full's controls were
        // not written into it during the two switches.
        EXPECT_EQ(saved.link[2].flags, EXCEPTION_LINK_EMAIL) << "network down as read";
        EXPECT_EQ(saved.link[2].outputs, 0u);
        for (uint8_t b : saved.link[0].reserved_8) ASSERT_EQ(b, 0);
        EXPECT_EQ(backend_->records().vout.exception_display, 0) << "the display switch stored";
    });
}

TEST_F(ExceptionTabTest, AllCopiesOneSettingIntoEveryListedType) {
    WithTab([this](HWND page) {
        Choose(page, EXCEPTION_TYPE_ALL);
        mg_SendDlgItemMessage(page, EXCEPTION_LINK, BUTTON_SETCHECK, BST_CHECKED, 0);
        // The command makes the link box pass its mark on to the actions it stands for. Upload is
        // checked here; audio and e-mail show up in the stored flags below.
        Click(page, EXCEPTION_LINK);
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_UPLOAD));
        mg_SendDlgItemMessage(page, EXCEPTION_ALARMOUT, BUTTON_SETCHECK, BST_CHECKED, 0);
        // In the same way alarmout checks the four output rows, which gives the mask 0xF: 1 + 2 +
        // 4 + 8.
        Click(page, EXCEPTION_ALARMOUT);
        EXPECT_EQ(Apply(page), "");
        const ExceptionCfg& saved = backend_->records().exception;
        const uint32_t all = EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_CENTER | EXCEPTION_LINK_EMAIL | EXCEPTION_LINK_OUTPUTS;
        // These are type numbers, so 22 is looked up in link[21]. The twelve of them outnumber the
        // entries of the type box, so the count of entries is no guide to the count of types
        // stored.
        for (int type : {1, 2, 3, 4, 5, 6, 7, 22, 13, 16, 18, 43}) {
            EXPECT_EQ(saved.link[type - 1].flags, all) << type;
            EXPECT_EQ(saved.link[type - 1].outputs, 0xFu) << type;
        }
        EXPECT_EQ(saved.link[8].flags, 0u) << "type 9 is not one of them";
    });
}

// "All" is none of the types that limit the actions: reached from a network
// exception (no report) or the extension board (sound only), every action
// and the output list can be chosen again, and Apply copies them all.
TEST_F(ExceptionTabTest, AllOffersEveryActionWhateverTypeWasShownBefore) {
    g_device_ability->word_52c = 1;  // the extension board's type is listed
    // The cast gives both values of the list the same type, as a braced list in a range-for needs.
    for (int before : {3, static_cast<int>(EXCEPTION_TYPE_BOARD)}) {
        SCOPED_TRACE(before);
        WithTab([this, before](HWND page) {
            Choose(page, before);
            Choose(page, EXCEPTION_TYPE_ALL);
            // The limited type was shown just before, so a control left disabled by it would fail
            // here.
            for (int id : {EXCEPTION_AUDIO, EXCEPTION_UPLOAD, EXCEPTION_EMAIL, EXCEPTION_ALARMOUT, EXCEPTION_OUTPUTS})
                EXPECT_TRUE(Enabled(page, id)) << id;
            mg_SendDlgItemMessage(page, EXCEPTION_LINK, BUTTON_SETCHECK, BST_CHECKED, 0);
            Click(page, EXCEPTION_LINK);
            EXPECT_EQ(Apply(page), "");
            const uint32_t link = EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_CENTER | EXCEPTION_LINK_EMAIL;
            // Masking with the three link actions leaves the outputs flag out of the comparison,
            // since this test does not set the outputs. Type 1 stands in for the types that
            // receive the copy.
            EXPECT_EQ(backend_->records().exception.link[0].flags & link, link);
        });
    }
}

TEST_F(ExceptionTabTest, WithoutTheDisplayRowsTheRestMovesUpAndOnlyTheTableIsStored) {
    // Clearing bit 1 takes the display switch and the selection button off the tab.
    g_device_ability->word_504 &= ~2u;
    WithTab([this](HWND page) {
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, EXCEPTION_EVENTHINT)));
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, EXCEPTION_EVENTSET)));
        int x, y, w, h, hintH, setH;
        ASSERT_TRUE(gui_res_rect("exceptionset", "type", &x, &y, &w, &h));
        // Only the height is wanted from these two rectangles, so x serves as a dump for the other
        // three values. It is not used afterwards; y must keep the value read for the type box.
        ASSERT_TRUE(gui_res_rect("exceptionset", "eventhint", &x, &x, &x, &hintH));
        ASSERT_TRUE(gui_res_rect("exceptionset", "eventset", &x, &x, &x, &setH));
        Rect type{};
        mg_GetWindowRect(mg_GetDlgItem(page, EXCEPTION_TYPE), &type);
        // Each missing row frees its height plus a gap of 13. With heights of 30 and 40, for
        // example, the type box would move up by 43 + 53 = 96.
        EXPECT_EQ(type.top, y - (hintH + 13) - (setH + 13));
        mg_SendDlgItemMessage(page, EXCEPTION_EMAIL, BUTTON_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(Apply(page), "");
        // Without the switch on the page there is no display setting to store, so the video output
        // configuration must not be written.
        EXPECT_EQ(backend_->Calls(sc_if_set_vout_cfg), 0u);
        EXPECT_EQ(backend_->records().exception.link[0].flags & EXCEPTION_LINK_EMAIL, EXCEPTION_LINK_EMAIL);
    });
}

TEST_F(ExceptionTabTest, TheExtensionBoardOnlySounds) {
    g_device_ability->word_52c = 1;
    // Index 42 holds type 43. The e-mail flag is set in the record, so the unchecked e-mail box
    // below shows the limit of this type and not an empty record.
    backend_->records().exception.link[42].flags = EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_EMAIL;
    WithTab([](HWND page) {
        EXPECT_EQ(mg_SendDlgItemMessage(page, EXCEPTION_TYPE, COMBOBOX_GETCOUNT, 0, 0), 10);
        Choose(page, EXCEPTION_TYPE_BOARD);
        EXPECT_TRUE(gui_ctrl_checked(page, EXCEPTION_AUDIO));
        EXPECT_TRUE(Enabled(page, EXCEPTION_AUDIO));
        for (int id : {EXCEPTION_UPLOAD, EXCEPTION_EMAIL, EXCEPTION_ALARMOUT, EXCEPTION_OUTPUTS}) {
            EXPECT_FALSE(Enabled(page, id)) << id;
            // The output list is a list view without a check state of its own, so it is tested for
            // being disabled and nothing more.
            if (id != EXCEPTION_OUTPUTS) {
                EXPECT_EQ(gui_ctrl_check_state(page, id), BST_UNCHECKED) << id;
            }
        }
        // Type 2 has no such limit, so the actions must be offered again after the board was
        // shown.
        Choose(page, 2);
        EXPECT_TRUE(Enabled(page, EXCEPTION_EMAIL));
    });
}

TEST_F(ExceptionTabTest, ARefusedStoreShowsItsCodeAndKeepsApplyArmed) {
    // The backend will answer the store with -7, the number that must turn up in the message box.
    backend_->SetResult(sc_if_set_exception_cfg, -7);
    WithTab([](HWND page) {
        mg_SendDlgItemMessage(page, EXCEPTION_EMAIL, BUTTON_SETCHECK, BST_CHECKED, 0);
        Click(page, EXCEPTION_EMAIL);
        EXPECT_NE(Apply(page).find("-7"), std::string::npos);
        // The edits are not stored yet, so apply has to stay available for another attempt.
        EXPECT_TRUE(Enabled(page, EXCEPTION_APPLY));
    });
}

TEST_F(ExceptionTabTest, TheSelectionMadeFromTheTabIsStoredWithItsApplyAndDecidesTheAlarmList) {
    // Clears bit 7 and leaves the other storage flags as they were.
    g_device_ability->storage_flags &= ~0x80u;  // record errors without pictures
    WithTab([this](HWND page) {
        InSelection([](HWND list) {
            // Every type the device has, motion unchecked as stored.
            EXPECT_EQ(g_eventset_mode, EVENTSET_MODE_EXCEPTIONS);
            EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 34);
            EXPECT_TRUE(OtherListRedrawsHighlight(mg_GetParent(list)));
            EXPECT_GE(RowOf(list, "warnlistwin", "event_viexception"), 0) << "the device reports video-input errors";
            // Rows are found by caption because their positions depend on which types the device
            // lists.
            const int motion = RowOf(list, "warnlistwin", "event_motion");
            const int full = RowOf(list, "warnlistwin", "event_hdfull");
            ASSERT_GE(motion, 0);
            ASSERT_GE(full, 0);
            EXPECT_FALSE(RowChecked(list, motion));
            EXPECT_TRUE(RowChecked(list, full));
            EXPECT_EQ(RowOf(list, "warnlistwin", "event_vidismatch"), -1) << "never listed";
            EXPECT_GE(RowOf(list, "warnlistwin", "event_record_except_nopic"), 0);
            Check(list, full, false);
            Check(list, motion, true);
        });
        Click(page, EXCEPTION_EVENTSET);
        EXPECT_EQ(g_eventset_pending[g_CurOutput], 1);
        // The flags mean hidden, the opposite of the check marks: unchecking disk full sets index
        // 0 to 1, and checking motion sets index 11 to 0.
        EXPECT_EQ(g_eventset_flags[0], 1);
        EXPECT_EQ(g_eventset_flags[11], 0);
        EXPECT_EQ(backend_->Calls(sc_if_set_eventset_cfg), 0u) << "the tab's apply stores it";
        EXPECT_EQ(Apply(page), "");
        ASSERT_EQ(backend_->Calls(sc_if_set_eventset_cfg), 1u);
        EXPECT_EQ(backend_->records().eventset.hidden[0], 1);
        EXPECT_EQ(backend_->records().eventset.hidden[11], 0);
        // Type 1 was not touched in the dialog and must stay visible.
        EXPECT_EQ(backend_->records().eventset.hidden[1], 0);
    });
    // The alarm list leaves disk full out and shows motion.
    HWND list = HWND_INVALID;
    // Registered now and run inside the modal loop that gui_warnlistwin_open starts at the end of
    // the test.
    Inside([&list] {
        const HWND dialog = mg_GetActiveWindow();
        const HWND sheet = mg_GetDlgItem(dialog, WARNLIST_SHEET);
        const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
        list = mg_GetDlgItem(page, WARNLIST_LIST);
        AlarmRecord records[3] = {};
        records[0].type = 0, records[1].type = 1, records[2].type = 11;
        // Rows the window loaded by itself are removed first, so the count below comes from the
        // three records alone: disk full is hidden, types 1 and 11 remain, which makes 2.
        mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        gui_warnlist_fill_rows(g_CurOutput, list, records, 3);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 2);
        EndSheet(dialog);
    });
    gui_warnlistwin_open(Owner());
}

TEST_F(ExceptionTabTest, TheAlarmListsExceptionTabStoresItsSelectionAtOnce) {
    Inside([this] {
        const HWND dialog = mg_GetActiveWindow();
        const HWND sheet = mg_GetDlgItem(dialog, WARNLIST_SHEET);
        const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
        // A pending mark as the tab would leave it is set beforehand, so that the check below can
        // see this path clear it.
        g_eventset_pending[g_CurOutput] = 1;
        InSelection([](HWND list) {
            EXPECT_EQ(g_eventset_mode, EVENTSET_MODE_LIST);
            Check(list, RowOf(list, "warnlistwin", "event_hderror"), false);
        });
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(WARNLIST_SET), 0);
        EXPECT_EQ(g_eventset_pending[g_CurOutput], 0) << "the list's selection is its own";
        // No apply was pressed: accepting the dialog from the alarm list stores the selection
        // directly, and once.
        ASSERT_EQ(backend_->Calls(sc_if_set_eventset_cfg), 1u);
        EXPECT_EQ(backend_->records().eventset.hidden[1], 1);
        EXPECT_EQ(backend_->records().eventset.hidden[11], 1) << "motion as stored";
        const HWND list = mg_GetDlgItem(page, WARNLIST_LIST);
        AlarmRecord records[3] = {};
        records[0].type = 0, records[1].type = 1, records[2].type = 11;
        mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        gui_warnlist_fill_rows(g_CurOutput, list, records, 3);
        // Type 1 was hidden just now and motion was hidden already, so of the three records only
        // disk full is left.
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 1);
        // The normal and smart tabs list their own types; cancel keeps all.
        InSelection(
            [](HWND list) {
                EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 4);
                EXPECT_EQ(RowText(list, 0), gui_res_caption("warnlistwin", "event_loss"));
                // This change is made to be discarded: the dialog is cancelled, and the checks
                // after the last dialog expect no trace of it.
                Check(list, 0, false);
            },
            EVENTSET_CANCEL);
        gui_eventset_open(dialog, EVENTSET_MODE_NORMAL);
        // A registered step serves a single dialog, so each opening needs its own.
        InSelection([](HWND list) { EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 19); },
                    EVENTSET_CANCEL);
        gui_eventset_open(dialog, EVENTSET_MODE_SMART);
        // Still the one store from the first selection; the two cancelled dialogs added none.
        EXPECT_EQ(backend_->Calls(sc_if_set_eventset_cfg), 1u);
        EXPECT_EQ(g_eventset_flags[7], 0);
        // Closing the dialog ends its modal loop and lets the opening call below return.
        EndSheet(dialog);
    });
    gui_warnlistwin_open(Owner());
}

}  // namespace
