// The RS-232 page with the test back end: the record's values selected in
// lists that offer only what the device has, a save field by field, the
// reboot question of a new usage, and the simulated device's failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/settings/rs232_page.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/frame_gui_support.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Opens the RS-232 page from the top bar and checks how it turns a record into selections and
// selections back into a record. OnRs232 leads to the page, runs the test's checks on it and
// closes the window. With a FixtureBackend in scope a test can preset the record and look at what
// was sent by sc_if_set_rs232_cfg; the last test makes none and meets the simulated device
// instead. A save that changes the usage asks about a reboot first, so the answer has to be queued
// before the save starts.
class Rs232Test : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    static void OnRs232(std::function<void(HWND page)> check) {
        Inside([check] {
            const int id = TOPBAR_PAGE_BUTTON + 6;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const auto menu = static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
            const HWND sheet = mg_GetDlgItem(menu, SYSMANAGE_SHEET);
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, SYSMANAGE_RS232, 0);
            Pump();
            check(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, SYSMANAGE_RS232, 0)));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static LRESULT Ask(HWND page, int id, UINT message, WPARAM w = 0) {
        return mg_SendMessage(mg_GetDlgItem(page, id), message, w, 0);
    }
    static std::vector<std::string> Items(HWND page, int id) {
        std::vector<std::string> out;
        const int count = static_cast<int>(Ask(page, id, COMBOBOX_GETCOUNT));
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static bool ApplyOn(HWND page) { return mg_IsWindowEnabled(mg_GetDlgItem(page, RS232_APPLY)); }
    static void Apply(HWND page) {
        // The bare id leaves the high word, the notification code, at 0. The call returns only
        // when the save is over, including any box it opens, so results can be checked straight
        // after it.
        mg_SendMessage(page, MSG_COMMAND, RS232_APPLY, 0);
        Pump();
    }
};

TEST_F(Rs232Test, ListsOfferOnlyTheDevicesValuesAndShowTheRecord) {
    FixtureBackend backend;
    OnRs232([&](HWND page) {
        EXPECT_EQ(Items(page, RS232_SPEED), (std::vector<std::string>{"300", "600", "1200", "2400", "4800", "9600",
                                                                      "19200", "38400", "57600", "115200"}))
            << "the device's baud mask: no 76800";
        EXPECT_EQ(Items(page, RS232_DATA), (std::vector<std::string>{"5", "6", "7", "8"}));
        EXPECT_EQ(Items(page, RS232_USED).size(), 2u);
        // The selection is the item's own value and not its place: "9600" is the sixth entry,
        // index 5, yet reads as 9. The lists leave out what the device lacks, so places and values
        // drift apart.
        EXPECT_EQ(Ask(page, RS232_SPEED, COMBOBOX_GETSELECTED), 9) << "9600";
        EXPECT_EQ(Ask(page, RS232_DATA, COMBOBOX_GETSELECTED), 3) << "8 bits";
        EXPECT_EQ(Ask(page, RS232_USED, COMBOBOX_GETSELECTED), 1);
        EXPECT_FALSE(ApplyOn(page));
    });
}

// A value no list offers is shown as nothing, and goes back as it was.
TEST_F(Rs232Test, ValuesOutsideTheListsAreNeverOfferedNorStored) {
    FixtureBackend backend;
    // The fields are baud, data bits, stop bits, parity, flow control and usage, in this order.
    // Data bits are stored less 5: 3 means 8 bits and the 7 here means 12, beyond the list's last
    // entry.
    backend.records().rs232 = Rs232Cfg{13, 7, 0, 9, 0, 1, {}};  // 76800 baud, 12 data bits, parity 9
    // The bytes run from 1 to 26, all different and none zero, so that a cleared or shifted copy
    // would show in the last one checked below.
    for (int i = 0; i < 26; i++) backend.records().rs232.reserved_6[i] = static_cast<uint8_t>(i + 1);
    OnRs232([&](HWND page) {
        EXPECT_LT(Ask(page, RS232_SPEED, COMBOBOX_GETSELECTED), 0);
        EXPECT_LT(Ask(page, RS232_DATA, COMBOBOX_GETSELECTED), 0);
        EXPECT_LT(Ask(page, RS232_CHECK, COMBOBOX_GETSELECTED), 0);
        // No notification follows the selection, yet the new value must be saved: the save reads
        // the lists itself. A list with nothing selected, which reads as negative, leaves its
        // field as it was read. The usage stays 1, so no question comes up and no answer is
        // queued.
        Ask(page, RS232_STOP, COMBOBOX_SETSELECTED, 1);  // 2 stop bits
        Apply(page);
        const auto saved = backend.LastInput<Rs232Cfg>(sc_if_set_rs232_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->baud, 13);
        EXPECT_EQ(saved->data_bits, 7);
        EXPECT_EQ(saved->stop_bits, 1);
        EXPECT_EQ(saved->parity, 9);
        EXPECT_EQ(saved->flow_control, 0);
        EXPECT_EQ(saved->usage, 1);
        EXPECT_EQ(saved->reserved_6[25], 26) << "the back end's bytes go back as read";
    });
}

TEST_F(Rs232Test, ANewUsageAsksForTheRebootAndDecliningStoresNothing) {
    FixtureBackend backend;
    OnRs232([&](HWND page) {
        Ask(page, RS232_USED, COMBOBOX_SETSELECTED, 2);
        // Here the notification is needed, because it is the page's handler that turns Apply on.
        mg_SendMessage(page, MSG_COMMAND, RS232_USED | COMBOBOX_N_SELECTED << 16, 0);
        EXPECT_TRUE(ApplyOn(page));
        std::vector<std::string> asked;
        Inside([&] { asked = AnswerActiveBox(IDNO); });
        Apply(page);
        const std::string question = gui_res_caption("systemmanagewin_rs232", "param_reboot");
        EXPECT_NE(std::find(asked.begin(), asked.end(), question), asked.end());
        EXPECT_EQ(backend.Calls(sc_if_set_rs232_cfg), 0u);
        EXPECT_TRUE(ApplyOn(page)) << "declined: Apply stays on";
        EXPECT_EQ(g_rs232_cfg.usage, 2) << "the page keeps the new selection";
        Inside([&] { AnswerActiveBox(IDYES); });
        Apply(page);
        const auto saved = backend.LastInput<Rs232Cfg>(sc_if_set_rs232_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->usage, 2);
        EXPECT_FALSE(ApplyOn(page));
    });
}

TEST_F(Rs232Test, OtherChangesSaveWithoutAQuestion) {
    FixtureBackend backend;
    OnRs232([&](HWND page) {
        // The 14 is again a value, as the list has only ten entries.
        Ask(page, RS232_SPEED, COMBOBOX_SETSELECTED, 14);
        Apply(page);
        EXPECT_EQ(backend.Calls(sc_if_set_rs232_cfg), 1u);
        EXPECT_EQ(backend.LastInput<Rs232Cfg>(sc_if_set_rs232_cfg)->baud, 14);
    });
}

// The save answers what became of the record and reports nothing itself.
TEST_F(Rs232Test, TheSaveAnswersRefusedOrTheBackEndsCode) {
    FixtureBackend backend;
    OnRs232([&](HWND page) {
        Ask(page, RS232_USED, COMBOBOX_SETSELECTED, 2);
        Inside([&] { AnswerActiveBox(IDNO); });
        EXPECT_EQ(gui_sheet_systemmanage_rs232_save(page), RS232_REFUSED);
        EXPECT_EQ(backend.Calls(sc_if_set_rs232_cfg), 0u);
        EXPECT_EQ(g_rs232_cfg.usage, 2);
        // After the refusal g_rs232_cfg holds usage 2 while the back end still has 1. Going back
        // to 1 must ask nothing, so the question depends on the usage last read or stored and not
        // on what g_rs232_cfg holds. No answer is queued for this save.
        Ask(page, RS232_USED, COMBOBOX_SETSELECTED, 1);
        Ask(page, RS232_STOP, COMBOBOX_SETSELECTED, 1);
        EXPECT_EQ(gui_sheet_systemmanage_rs232_save(page), 0) << "the same usage asks nothing";
        ASSERT_EQ(backend.Calls(sc_if_set_rs232_cfg), 1u);
        EXPECT_EQ(backend.LastInput<Rs232Cfg>(sc_if_set_rs232_cfg)->stop_bits, 1);
    });
}

// The simulated device: a zeroed record (usage 0, which no item carries),
// so any usage asks first; then its store fails and says so.
TEST_F(Rs232Test, SimulatedDeviceAsksThenReportsTheFailedSave) {
    OnRs232([&](HWND page) {
        EXPECT_LT(Ask(page, RS232_USED, COMBOBOX_GETSELECTED), 0);
        Ask(page, RS232_USED, COMBOBOX_SETSELECTED, 1);
        std::vector<std::string> failed;
        Inside([&] {
            AnswerActiveBox(IDYES);
            // The second answer is queued from within the first, because the box reporting the
            // failure opens only after the reboot question has been answered with yes.
            Inside([&] { failed = AnswerActiveBox(IDOK); });
        });
        Apply(page);
        EXPECT_NE(std::find(failed.begin(), failed.end(), "Saving failed (error -1)."), failed.end());
    });
}

}  // namespace
