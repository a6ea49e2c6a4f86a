// The alarm input tab and its edit dialog on a device whose inputs the
// test sets: inputs switched number by number with their edits kept, the
// name limited by its edit, apply through the test back end, the name hint
// for the back end's refusal of a name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/alarmin_page.h"
#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app_support/frame_gui_support.h"
#include "app_support/hand_walk.h"
#include "app_support/list_redraw.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "host_tools.h"
#include "edit.h"
#include "events/event_tab_host.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The text passes through a 128-byte buffer, so a longer one would come back cut. The buffer
// starts out empty, which gives an empty string if the call writes nothing.
std::string Text(HWND dlg, int id) {
    char text[128] = "";
    mg_GetWindowText(mg_GetDlgItem(dlg, id), text, sizeof text);
    return text;
}

void SetText(HWND dlg, int id, const char* text) { mg_SetWindowText(mg_GetDlgItem(dlg, id), text); }

// Gives each test a new fixture back end and input counts written straight into the global ability
// struct. TearDown undoes this in reverse: the counts first, then the back end, then the GUI base.
// The tests drive the dialog through WithDialog, whose step runs while the opening call is still
// in progress.
class AlarmInPageTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        ASSERT_NE(g_device_ability, nullptr);
        saved_ = *g_device_ability;
        // 255 is the largest count the uint8_t field holds. Tests that need fewer inputs call
        // Inputs again before they open anything.
        Inputs(255, 0);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp has failed. In that case the pointer was
        // null and saved_ was not filled, so nothing may be copied back.
        if (g_device_ability) *g_device_ability = saved_;
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // Both counts are narrowed to uint8_t, so 256 would become 0. The flag word follows from the
    // analog count: 1 when there are analog inputs, else 0.
    static void Inputs(int count, int analog) {
        g_device_ability->alarm_in_count = static_cast<uint8_t>(count);
        g_device_ability->coax_alarm_count = static_cast<uint8_t>(analog);
        g_device_ability->coax_alarm_flags = analog ? 1u : 0u;
    }
    // Runs step inside the edit dialog opened on row, then closes it.
    static void WithDialog(int row, const std::function<void(HWND)>& step) {
        // The step has to be set up before the open call below, because it runs during that call.
        // It waits for the first cache entry, which shows that the dialog has loaded its input.
        InsideWhen([] { return g_alarmin_cache[0] != nullptr; },
                   [step] {
                       const HWND dlg = mg_GetActiveWindow();
                       step(dlg);
                       // A failed ASSERT inside the step returns from the step alone, so the
                       // dialog is still closed here. The check covers a step that has already
                       // closed it.
                       if (mg_IsWindow(dlg)) EndSheet(dlg);
                   });
        // The row counts from 0 and the input number from 1: row 2 opens input 3, whose record is
        // alarm_in[2].
        gui_alarminedit_open(Owner(), row);
    }
    // Presses apply; the texts of the box it showed (none: empty).
    static std::string Apply(HWND dlg) {
        std::string shown;
        // An active window other than the dialog means that a box has come up. If none does, shown
        // stays empty, which the tests read as a successful apply.
        InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; },
                   [&shown] {
                       // Keeps just the longest of the box's texts, so that the message wins over
                       // shorter ones. Of two equally long texts the first stays.
                       for (const std::string& t : AnswerActiveBox(IDOK))
                           if (t.size() > shown.size()) shown = t;
                   },
                   1, false);
        mg_SendMessage(dlg, MSG_COMMAND, ALARMIN_APPLY, 0);
        return shown;
    }
    std::unique_ptr<FixtureBackend> backend_;
    DeviceAbility saved_{};
};

TEST_F(AlarmInPageTest, TheListShowsARowForEachInputWithItsRecord) {
    Inputs(16, 0);
    InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
               [] {
                   const HWND tab = EventTabHostPage();
                   const HWND list = mg_GetDlgItem(tab, ALARMIN_LIST);
                   ASSERT_TRUE(gui_window_valid(list));
                   EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 16);
                   EXPECT_TRUE(OtherListRedrawsHighlight(tab));
                   EndSheet(EventTabHost());
               });
    EventTabHostOpen(Owner(), gui_sheet_alarmin_proc, layout::normalevent::normalset_tab_alarmset_input);
    // Counted after the host has closed, so a second read of some record while the tab was open
    // would fail the test too.
    EXPECT_EQ(backend_->Calls(sc_if_get_alarmin_cfg), 16u) << "each input's record read for its row";
}

TEST_F(AlarmInPageTest, EveryNumberSwitchedKeepsItsEditInTheCacheAndApplyStoresThemAll) {
    WithDialog(0, [this](HWND dlg) {
        EXPECT_EQ(g_alarmin_no, 1);
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMIN_NUMBER), 1);
        EXPECT_EQ(mg_SendDlgItemMessage(dlg, ALARMIN_NUMBER, COMBOBOX_GETCOUNT, 0, 0), 255);
        EXPECT_EQ(Text(dlg, ALARMIN_NAME), "Alarm input 1");
        // Each number renamed, then the next one chosen.
        for (int n = 1; n <= 255; n++) {
            // Checks that the previous switch has really moved the current number before the name
            // is written. Otherwise the edit would land on another input.
            ASSERT_EQ(g_alarmin_no, n);
            SetText(dlg, ALARMIN_NAME, ("edit " + std::to_string(n)).c_str());
            // Number 255 has no successor, so the loop ends with "edit 255" in the control and no
            // switch made to keep it. The choice of number 2 below does that.
            if (n < 255) {
                ASSERT_EQ(gui_alarminedit_change(dlg, n + 1), 0) << n;
            }
        }
        EXPECT_EQ(backend_->Calls(sc_if_set_alarmin_cfg), 0u) << "a switch stores nothing";
        // Chosen in the number list as the user does.
        mg_SendDlgItemMessage(dlg, ALARMIN_NUMBER, COMBOBOX_SETSELECTED, 2, 0);
        // The control's id goes in the low 16 bits and the notification code above them. The shift
        // binds tighter than the or, so no brackets are needed.
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(ALARMIN_NUMBER | COMBOBOX_N_SELECTED << 16), 0);
        EXPECT_EQ(g_alarmin_no, 2);
        EXPECT_EQ(Text(dlg, ALARMIN_NAME), "edit 2") << "from the cache";
        int used = 0;
        // The && yields 0 or 1 and skips null entries, so the sum is the number of entries in use.
        for (auto* e : g_alarmin_cache) used += e && e->used;
        EXPECT_EQ(used, 255);
        EXPECT_EQ(Apply(dlg), "");
        // Input 2 is both the current one and in the cache, yet the total is 255 and not 256: it
        // is stored once.
        EXPECT_EQ(backend_->Calls(sc_if_set_alarmin_cfg), 255u) << "the current input and every cached one";
        // The comparison stops at the number of records the fixture has, though calls were made
        // for higher numbers as well.
        for (int n = 1; n <= FIXTURE_ALARM_INPUTS; n++) {
            EXPECT_STREQ(backend_->records().alarm_in[n - 1].name, ("edit " + std::to_string(n)).c_str());
        }
    });
}

// By hand through the host window's input: the linkage tab chosen, its
// pop-up box ticked and Apply clicked store the linkage alone (Apply is on
// as the dialog opens: the linkage page tells the dialog nothing).
TEST_F(AlarmInPageTest, ALinkageChangedAloneIsStoredByApply) {
    // Cleared first, so that the bit found at the end can come only from the tick made here.
    backend_->records().alarm_in[2].linkage.flags = 0;
    WithDialog(2, [this](HWND dlg) {
        const HWND apply = mg_GetDlgItem(dlg, ALARMIN_APPLY);
        EXPECT_TRUE(mg_IsWindowEnabled(apply)) << "Apply on as the dialog opens";
        // Starts a script of input and pumps messages until it has played out; the result is false
        // if it is still playing when the wait ends.
        auto play = [](const std::string& script) {
            EXPECT_TRUE(HostPlayInputScriptText(script.c_str(), "alarm input"));
            return PumpUntil([] { return !HostInputScriptPlaying(); }, 20);
        };
        const HWND sheet = mg_GetDlgItem(dlg, ALARMIN_SHEET);
        ASSERT_TRUE(play(hand::Click(hand::TabOfPage(sheet, 1))));
        // The end of the script doesn't prove that the click has taken effect, so the state itself
        // is awaited: here the active page, below the tick and the store call.
        ASSERT_TRUE(PumpUntil([sheet] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == 1; }));
        const auto linkage = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 1, 0));
        const HWND popup = hand::Ctrl(linkage, LINKAGE_POPSCREEN);
        ASSERT_TRUE(gui_window_valid(popup) && hand::Visible(popup));
        ASSERT_TRUE(play(hand::Click(hand::Middle(popup))));
        ASSERT_TRUE(PumpUntil([popup] { return hand::Checked(popup); }));
        EXPECT_TRUE(mg_IsWindowEnabled(apply));
        ASSERT_TRUE(play(hand::Click(hand::Middle(apply))));
        ASSERT_TRUE(PumpUntil([this] { return backend_->Calls(sc_if_set_alarmin_cfg) == 1; }));
        EXPECT_EQ(backend_->records().alarm_in[2].linkage.flags & LINK_POPSCREEN, LINK_POPSCREEN);
    });
}

TEST_F(AlarmInPageTest, ApplyStoresTheInputsFieldsAndKeepsTheRestAsRead) {
    // Values set before the copy is taken, so that an apply which dropped the linkage or the
    // schedule would show up as a difference.
    backend_->records().alarm_in[2].linkage.flags = LINK_EMAIL;
    backend_->records().alarm_in[2].schedule[1][0] = TimeSegment{8, 0, 18, 0};
    const AlarmInRecord read = backend_->records().alarm_in[2];
    WithDialog(2, [this, &read](HWND dlg) {
        // The type starts at 0 and the input unarmed, so the two ones found in the stored record
        // must come from the edits below.
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMIN_TYPE), 0);
        EXPECT_EQ(mg_SendDlgItemMessage(dlg, ALARMIN_ARMED, BUTTON_GETCHECK, 0, 0), BST_UNCHECKED);
        SetText(dlg, ALARMIN_NAME, "Back door");
        gui_ctrl_select(dlg, ALARMIN_TYPE, 1);
        mg_SendDlgItemMessage(dlg, ALARMIN_ARMED, BUTTON_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(Apply(dlg), "");
        ASSERT_EQ(backend_->Calls(sc_if_set_alarmin_cfg), 1u);
        EXPECT_EQ(backend_->LastArg(sc_if_set_alarmin_cfg, 0)->number, 3);
        const AlarmInRecord& saved = backend_->records().alarm_in[2];
        EXPECT_STREQ(saved.name, "Back door");
        EXPECT_EQ(saved.type, 1);
        EXPECT_EQ(saved.armed, 1);
        EXPECT_EQ(saved.linkage.flags, LINK_EMAIL) << "the linkage as read";
        EXPECT_EQ(std::memcmp(saved.schedule, read.schedule, sizeof read.schedule), 0) << "the schedule as read";
        EXPECT_EQ(std::memcmp(&saved.trigger, &read.trigger, sizeof read.trigger), 0);
        EXPECT_EQ(std::memcmp(saved.ptz, read.ptz, sizeof read.ptz), 0);
        EXPECT_TRUE(mg_IsWindow(dlg)) << "apply keeps the dialog open";
    });
}

TEST_F(AlarmInPageTest, TheNameEditTakesWhatTheRecordKeeps) {
    WithDialog(0, [](HWND dlg) {
        const HWND edit = mg_GetDlgItem(dlg, ALARMIN_NAME);
        mg_SetWindowText(edit, "");
        // The record's 32 bytes keep 31 characters and the terminator.
        EXPECT_EQ(mg_SendMessage(edit, SLEDIT_GETMAXLEN, 0, 0), 31);
        // Sends 40 characters to an emptied edit as key messages, the way typing reaches it. The
        // first 31 fill it and the other nine are refused.
        for (int i = 0; i < 40; i++) mg_SendMessage(edit, MSG_KEYCHAR, 'a', 0);
        EXPECT_EQ(Text(dlg, ALARMIN_NAME), std::string(31, 'a'));
    });
}

TEST_F(AlarmInPageTest, RefusalsShowTheirHintsAndKeepTheDialog) {
    int answer = ALARMIN_ERR_NAME;
    // The override captures answer by reference, so the step can change the refusal while the
    // dialog is open. It replaces the fixture's own handling, which is why the record keeps its
    // old name.
    backend_->Override(sc_if_set_alarmin_cfg, [&answer](int32_t, const AlarmInRecord*) { return answer; });
    WithDialog(0, [&answer](HWND dlg) {
        SetText(dlg, ALARMIN_NAME, "Gate");
        EXPECT_NE(Apply(dlg).find("Name"), std::string::npos) << "the name hint";
        EXPECT_EQ(GetFocusChild(dlg), mg_GetDlgItem(dlg, ALARMIN_NAME));
        // Any code without a hint of its own is expected to appear as a number in the box's text.
        answer = -1;
        EXPECT_NE(Apply(dlg).find("-1"), std::string::npos) << "the code";
        EXPECT_TRUE(mg_IsWindow(dlg));
    });
    EXPECT_STREQ(backend_->records().alarm_in[0].name, "Alarm input 1") << "nothing stored";
}

TEST_F(AlarmInPageTest, AnAnalogInputShowsTypeZeroWithTheTypeDisabled) {
    Inputs(24, 8);
    // Input 4 gets type 1 so that its own type can be told from the 0 shown for an analog input.
    backend_->records().alarm_in[3].type = 1;
    // Row 19 is input 20, an analog one with 24 inputs of which 8 are analog. The switch to local
    // input 4 must then both load its type and enable the control again.
    WithDialog(19, [](HWND dlg) {
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMIN_TYPE), 0);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, ALARMIN_TYPE)));
        ASSERT_EQ(gui_alarminedit_change(dlg, 4), 0);
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMIN_TYPE), 1) << "a local input's own type";
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(dlg, ALARMIN_TYPE)));
    });
}

}  // namespace
