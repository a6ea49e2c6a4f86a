// The S.M.A.R.T. test page with the test back end's two disks: a disk
// chosen shows its attributes and health, a self-test is followed on the
// poll to its end, a failed query clears the page; and the attribute list
// on its own: failing thresholds, empty entries and 48-bit raw values.
#include "maintenance/maintenance_suite.h"

#include "app/kit/op_result.h"
#include "app/storage/smart_test_page.h"
#include "app/kit/sheet_verbs.h"
#include "button.h"
#include "combobox.h"
#include "support/backend_fixture.h"

namespace {

class SmartPageTest : public MaintenanceSuite {
protected:
    static void Choose(HWND page, int id, int value) {
        mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(page, id, COMBOBOX_N_SELECTED);
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
};

TEST_F(SmartPageTest, ASelfTestFollowedToItsEnd) {
    FixtureBackend backend;
    OnPage(SYSMAINT_SMART, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, SMART_LIST);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, SMART_DISK), COMBOBOX_GETCOUNT, 0, 0), 2);
        EXPECT_LT(gui_ctrl_selected(page, SMART_DISK), 0) << "no disk chosen at a show";
        EXPECT_TRUE(gui_ctrl_checked(page, SMART_GUARD));
        Command(page, SMART_START);
        EXPECT_EQ(backend.Calls(sc_hd_smart_test), 0u) << "no disk: nothing starts";

        Choose(page, SMART_DISK, 2);
        ASSERT_EQ(Rows(list), 5);
        EXPECT_EQ(Cell(list, 0, 1), "Raw Read Error Rate");
        EXPECT_EQ(Cell(list, 4, 0), "0xc5");
        EXPECT_EQ(Cell(list, 4, 2), "ILL") << "90 is not above its threshold of 95";
        EXPECT_EQ(Cell(list, 2, 7), "12000");
        EXPECT_EQ(Text(page, SMART_ASSESSMENT), "Passed");
        EXPECT_EQ(Text(page, SMART_STATE), "Never tested");
        EXPECT_EQ(gui_ctrl_selected(page, SMART_TYPE), 1) << "a chosen disk offers the short test";
        EXPECT_EQ(Text(page, SMART_TYPE), "Short");

        Choose(page, SMART_TYPE, 2);
        Command(page, SMART_START);
        EXPECT_EQ(backend.LastArg(sc_hd_smart_test, 0)->number, 1) << "disk 2 is number 1 to the back end";
        EXPECT_EQ(backend.LastArg(sc_hd_smart_test, 1)->number, 2);
        EXPECT_EQ(Text(page, SMART_STATE), "Testing  50%");
        EXPECT_FALSE(Enabled(page, SMART_START));
        EXPECT_FALSE(Enabled(page, SMART_DISK));
        EXPECT_FALSE(Enabled(page, SMART_TYPE + 256));
        mg_SendMessage(page, MSG_TIMER, SMART_POLL_TIMER, 0);
        EXPECT_EQ(Text(page, SMART_STATE), "Passed");
        EXPECT_TRUE(Enabled(page, SMART_START));
        EXPECT_TRUE(Enabled(page, SMART_DISK));

        // The check box's choice is stored for the chosen disk.
        mg_SendMessage(mg_GetDlgItem(page, SMART_GUARD), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Command(page, SMART_GUARD);
        EXPECT_TRUE(Enabled(page, SMART_SAVE));
        Command(page, SMART_SAVE);
        EXPECT_EQ(backend.records().smart_guard, 0);
        EXPECT_FALSE(Enabled(page, SMART_SAVE));

        // A query that fails clears the page; the disk stays choosable.
        backend.SetResult(sc_get_hd_smart_info, -1);
        Choose(page, SMART_DISK, 1);
        EXPECT_EQ(g_op_result, -1);
        EXPECT_EQ(Text(page, SMART_STATE), "Not recognised");
        EXPECT_EQ(Rows(list), 0);
        EXPECT_EQ(Text(page, SMART_TEMPERATURE), "");
        EXPECT_FALSE(Enabled(page, SMART_TYPE));
        EXPECT_TRUE(Enabled(page, SMART_DISK));
    });
}

TEST_F(SmartPageTest, AttributeList) {
    OnPage(SYSMAINT_DEVICE_INFO, [&](HWND) {
        // A list of the page's columns is filled wherever it stands.
        const HWND page = PageOf(Menu(), SYSMAINT_SMART);
        const HWND list = mg_GetDlgItem(page, SMART_LIST);
        SmartData data{};
        data.attr[0] = SmartAttribute{5, {0x33, 0}, 100, 100, {1, 0, 0, 0, 0, 1}, 0};
        data.threshold[0] = SmartThreshold{5, 100, {}};
        data.attr[1] = SmartAttribute{0, {}, 1, 1, {}, 0};  // empty
        data.attr[2] = SmartAttribute{9, {}, 1, 1, {}, 0};
        data.threshold[2] = SmartThreshold{9, 0, {}};
        data.attr[3] = SmartAttribute{252, {}, 50, 40, {}, 0};
        gui_hdddetect_smart_fill_list(list, data);
        ASSERT_EQ(Rows(list), 3);
        EXPECT_EQ(Cell(list, 0, 2), "ILL") << "the value has fallen to its threshold";
        EXPECT_EQ(Cell(list, 0, 3), "33");
        EXPECT_EQ(Cell(list, 0, 7), "1099511627777") << "2 to the 40th plus 1";
        EXPECT_EQ(Cell(list, 1, 2), "OK") << "no threshold";
        EXPECT_EQ(Cell(list, 1, 1), "Power-on Hours Count");
        EXPECT_NE(Cell(list, 2, 1).find("252"), std::string::npos) << "an unknown id shows its number";
    });
}

}  // namespace
