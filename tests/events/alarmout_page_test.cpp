// The alarm output tab and its edit dialog on a device whose outputs the
// test sets: outputs switched number by number with their edits kept, the
// name limited by its edit, delays from the table, apply through the test
// back end, the hints of the back end's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/alarmout_page.h"
#include "app/events/layout_keys.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "app_support/list_redraw.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "edit.h"
#include "events/event_tab_host.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Drives the alarm output tab and its edit dialog with the messages a user's input would cause,
// and checks the controls, the cache and the records that reach the test back end. Opening a
// dialog blocks, so a test hands its steps to InsideWhen first and then makes the opening call;
// the steps run once the awaited window or cache is there. The number of outputs comes from the
// global device ability, which the fixture changes and puts back around a test.
std::string Text(HWND dlg, int id) { return EventTabText(dlg, id); }
void SetText(HWND dlg, int id, const char* text) { mg_SetWindowText(mg_GetDlgItem(dlg, id), text); }
std::string Caption(const char* key) { return gui_res_caption("alarmoutedit", key); }

class AlarmOutPageTest : public FrameGuiSuite {
protected:
    // The ability is copied before Outputs alters it, and the null check stands before both
    // because they go through the pointer. A test starts with four outputs and no coax ones unless
    // it calls Outputs again.
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        ASSERT_NE(g_device_ability, nullptr);
        saved_ = *g_device_ability;
        Outputs(4, 0);
    }
    void TearDown() override {
        if (g_device_ability) *g_device_ability = saved_;
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    static void Outputs(int count, int analog) {
        g_device_ability->alarm_out_count = static_cast<uint8_t>(count);
        g_device_ability->coax_alarm_count = static_cast<uint8_t>(analog);
        g_device_ability->coax_alarm_flags = analog ? 1u : 0u;
    }
    // Runs step inside the edit dialog opened on row, then closes it.
    static void WithDialog(int row, const std::function<void(HWND)>& step) {
        // A filled first cache slot is the sign that the dialog is up. The wait is set before the
        // opening call below, which keeps control until the dialog closes. Rows count from 0 and
        // outputs from 1: row 2 opens output 3.
        InsideWhen([] { return g_alarmout_cache[0] != nullptr; },
                   [step] {
                       const HWND dlg = mg_GetActiveWindow();
                       step(dlg);
                       if (mg_IsWindow(dlg)) EndSheet(dlg);
                   });
        gui_alarmoutedit_open(Owner(), row);
    }
    // Presses apply; the longest text of the box it showed (none: empty).
    static std::string Apply(HWND dlg) {
        std::string shown;
        // Set before the command is sent, because a refusal opens its box while that command is
        // handled and waits there for an answer. An active window other than the dialog means that
        // a box is up.
        InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; },
                   [&shown] {
                       for (const std::string& t : AnswerActiveBox(IDOK))
                           if (t.size() > shown.size()) shown = t;
                   },
                   1, false);
        mg_SendMessage(dlg, MSG_COMMAND, ALARMOUT_APPLY, 0);
        return shown;
    }
    std::unique_ptr<FixtureBackend> backend_;
    DeviceAbility saved_{};
};

TEST_F(AlarmOutPageTest, TheListShowsEachOutputWithItsNameAndDelay) {
    InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
               [] {
                   const HWND list = mg_GetDlgItem(EventTabHostPage(), ALARMOUT_LIST);
                   ASSERT_TRUE(gui_window_valid(list));
                   EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 4);
                   EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMNCOUNT, 0, 0), ALARMOUT_LIST_COLUMNS);
                   EXPECT_TRUE(OtherListRedrawsHighlight(EventTabHostPage()));
                   EndSheet(EventTabHost());
               });
    EventTabHostOpen(Owner(), gui_sheet_alarmout_proc, layout::normalevent::normalset_tab_alarmset_output);
    EXPECT_EQ(backend_->Calls(sc_if_get_alarmout_cfg_by_number), 4u) << "each output's record read for its row";
    char delay[64];
    // The delay is a position in the table and not a number of seconds: position 3 reads as the
    // caption delay_value_60.
    gui_alarmout_delay_text(3, delay, sizeof delay);
    EXPECT_EQ(std::string(delay), Caption("delay_value_60"));
}

TEST_F(AlarmOutPageTest, EveryNumberSwitchedKeepsItsEditInTheCacheAndApplyStoresThemAll) {
    Outputs(96, 0);
    WithDialog(0, [this](HWND dlg) {
        EXPECT_EQ(g_alarmout_no, 1);
        EXPECT_EQ(mg_SendDlgItemMessage(dlg, ALARMOUT_NUMBER, COMBOBOX_GETCOUNT, 0, 0), 96);
        EXPECT_EQ(Text(dlg, ALARMOUT_NAME), "Alarm output 1");
        EXPECT_EQ(Text(dlg, ALARMOUT_STATUS), Caption("output_close"));
        for (int n = 1; n <= 96; n++) {
            ASSERT_EQ(g_alarmout_no, n);
            // Name and delay both follow from n, so an edit kept under the wrong number shows up
            // in the checks below: output 9 is called "out 9" and gets delay 9 % ALARMOUT_DELAYS.
            SetText(dlg, ALARMOUT_NAME, ("out " + std::to_string(n)).c_str());
            gui_ctrl_select(dlg, ALARMOUT_DELAY, n % ALARMOUT_DELAYS);
            // No switch follows the edit of output 96 here; choosing output 2 below is the first
            // switch away from it.
            if (n < 96) {
                ASSERT_EQ(gui_alarmoutedit_change(dlg, n + 1), 0) << n;
            }
        }
        EXPECT_EQ(backend_->Calls(sc_if_set_alarmout_cfg), 0u) << "a switch stores nothing";
        // Chosen in the number list as the user does.
        mg_SendDlgItemMessage(dlg, ALARMOUT_NUMBER, COMBOBOX_SETSELECTED, 2, 0);
        // The low 16 bits carry the control and the high ones its notification. The selection was
        // set by code, so the test sends the notification itself.
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(ALARMOUT_NUMBER | COMBOBOX_N_SELECTED << 16), 0);
        EXPECT_EQ(g_alarmout_no, 2);
        EXPECT_EQ(Text(dlg, ALARMOUT_NAME), "out 2") << "from the cache";
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMOUT_DELAY), 2);
        int used = 0;
        for (auto* e : g_alarmout_cache) used += e && e->used;
        EXPECT_EQ(used, 96);
        EXPECT_EQ(Apply(dlg), "");
        // Output 2 is on screen and also has a cache entry; a total of 96 means that it is stored
        // once, not twice.
        EXPECT_EQ(backend_->Calls(sc_if_set_alarmout_cfg), 96u) << "the current output and every cached one";
        // The call count above covers the 96 outputs; the contents are compared for the records
        // the test back end keeps.
        for (int n = 1; n <= FIXTURE_ALARM_OUTPUTS; n++) {
            EXPECT_STREQ(backend_->records().alarm_out[n - 1].name, ("out " + std::to_string(n)).c_str());
            EXPECT_EQ(backend_->records().alarm_out[n - 1].delay, static_cast<uint32_t>(n % ALARMOUT_DELAYS));
        }
        for (auto* e : g_alarmout_cache) ASSERT_TRUE(e && !e->used) << "stored: the cache starts afresh";
    });
}

TEST_F(AlarmOutPageTest, ApplyStoresTheOutputsFieldsAndKeepsTheRestAsRead) {
    AlarmOutRecord& stored = backend_->records().alarm_out[2];
    stored.schedule[1][0] = TimeSegment{8, 0, 18, 0};
    // A fill other than zero shows whether these bytes come from the record that was read; a
    // record built from zeros would fail the comparison.
    std::memset(stored.reserved_36, 0x5a, sizeof stored.reserved_36);
    // A copy, because apply writes into the record that stored refers to; comparing through the
    // reference would set the new bytes against themselves.
    const AlarmOutRecord read = stored;
    WithDialog(2, [this, &read](HWND dlg) {
        EXPECT_EQ(gui_ctrl_selected(dlg, ALARMOUT_DELAY), 2);
        EXPECT_EQ(g_alarmout_holiday[0].start_hour, 20) << "the holiday row read with the record";
        SetText(dlg, ALARMOUT_NAME, "Siren");
        gui_ctrl_select(dlg, ALARMOUT_DELAY, 7);
        EXPECT_EQ(Apply(dlg), "");
        ASSERT_EQ(backend_->Calls(sc_if_set_alarmout_cfg), 1u);
        EXPECT_EQ(backend_->LastArg(sc_if_set_alarmout_cfg, 0)->number, 3);
        const AlarmOutRecord& saved = backend_->records().alarm_out[2];
        EXPECT_STREQ(saved.name, "Siren");
        EXPECT_EQ(saved.delay, 7u);
        EXPECT_EQ(std::memcmp(saved.reserved_36, read.reserved_36, sizeof read.reserved_36), 0);
        EXPECT_EQ(std::memcmp(saved.schedule, read.schedule, sizeof read.schedule), 0) << "the schedule as read";
        EXPECT_TRUE(mg_IsWindow(dlg)) << "apply keeps the dialog open";
    });
}

TEST_F(AlarmOutPageTest, TheNameEditTakesWhatTheRecordKeepsAndTheTriggerShowsItsState) {
    WithDialog(0, [](HWND dlg) {
        const HWND edit = mg_GetDlgItem(dlg, ALARMOUT_NAME);
        mg_SetWindowText(edit, "");
        // The record's 32 bytes keep 31 characters and the terminator.
        EXPECT_EQ(mg_SendMessage(edit, SLEDIT_GETMAXLEN, 0, 0), 31);
        // Forty keys against a limit of 31: the last nine must be dropped.
        for (int i = 0; i < 40; i++) mg_SendMessage(edit, MSG_KEYCHAR, 'a', 0);
        EXPECT_EQ(Text(dlg, ALARMOUT_NAME), std::string(31, 'a'));
        // One button switches the output both ways; its caption names the next action while the
        // status names the present state. A second press must bring back both texts.
        mg_SendMessage(dlg, MSG_COMMAND, ALARMOUT_MANUAL, 0);
        EXPECT_EQ(Text(dlg, ALARMOUT_STATUS), Caption("output_on"));
        EXPECT_EQ(Text(dlg, ALARMOUT_MANUAL), Caption("output_manual_clean"));
        mg_SendMessage(dlg, MSG_COMMAND, ALARMOUT_MANUAL, 0);
        EXPECT_EQ(Text(dlg, ALARMOUT_STATUS), Caption("output_close"));
        EXPECT_EQ(Text(dlg, ALARMOUT_MANUAL), Caption("output_manual"));
    });
}

TEST_F(AlarmOutPageTest, RefusalsShowTheirHintsAndKeepTheDialog) {
    // Both lambdas hold answer by reference, so the step changes the back end's next reply by
    // assigning to it.
    int answer = ALARMOUT_ERR_NAME;
    backend_->Override(sc_if_set_alarmout_cfg, [&answer](int32_t, const AlarmOutRecord*) { return answer; });
    WithDialog(0, [&answer](HWND dlg) {
        SetText(dlg, ALARMOUT_NAME, "Gate");
        EXPECT_NE(Apply(dlg).find("Name"), std::string::npos) << "the name hint";
        EXPECT_EQ(GetFocusChild(dlg), mg_GetDlgItem(dlg, ALARMOUT_NAME));
        answer = -1;
        EXPECT_NE(Apply(dlg).find("-1"), std::string::npos) << "the code";
        // A number the device cannot have: its hint, the old number kept.
        std::string shown;
        InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; },
                   [&shown] {
                       for (const std::string& t : AnswerActiveBox(IDOK))
                           if (t.size() > shown.size()) shown = t;
                   });
        // 300 lies beyond the four outputs of SetUp. The change answers -1 and leaves the current
        // number, where an accepted one answers 0.
        EXPECT_EQ(gui_alarmoutedit_change(dlg, 300), -1);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, gui_res_caption("commons", "alarmout_not_sup")) << "the common text";
        EXPECT_EQ(g_alarmout_no, 1);
        EXPECT_TRUE(mg_IsWindow(dlg));
    });
    EXPECT_STREQ(backend_->records().alarm_out[0].name, "Alarm output 1") << "nothing stored";
}

}  // namespace
