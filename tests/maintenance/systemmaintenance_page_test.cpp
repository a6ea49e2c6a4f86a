// The system maintenance page as a user reaches it (top bar, then the
// tree): its groups and pages, the entry checks with their hints and the
// tree going back, the plan state gate and the way up to the top bar.
#include "maintenance/maintenance_suite.h"

#include <memory>

#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "support/backend_fixture.h"

namespace {

// Opens the maintenance menu through OnMenu and runs the checks in a lambda while it is up. Pages
// are chosen by index; the shown page, the tree's selection and the hint are then compared, so a
// refusal has to leave all of them consistent. Without a FixtureBackend the simulated device
// answers; constructing one changes the answers for the rest of its scope, so its place among the
// OnMenu calls matters. The logged-in user is a global and has to be put back after a test changes
// it.
class SysmaintPageTest : public MaintenanceSuite {};

TEST_F(SysmaintPageTest, ShowsSevenGroupsAndNineteenPagesOpeningOnTheDeviceInformation) {
    // The checks sit in a callback, so a menu that never opened would fail none of them; the flag
    // is tested afterwards for that reason.
    bool ran = false;
    OnMenu([&](HWND menu) {
        ran = true;
        EXPECT_EQ(g_sysmaint_page_hwnd, menu);
        EXPECT_EQ(Children(menu, 0), (std::vector<std::string>{"System info", "Log", "Configuration", "Upgrade",
                                                               "Defaults", "Net detect", "Disk detect"}));
        const LRESULT info = mg_SendMessage(Tree(menu), TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("System info"));
        // The simulated device has no record plan mode: its node is left out.
        EXPECT_EQ(Children(menu, info), (std::vector<std::string>{"Device", "Camera", "Record", "Alarm", "Network",
                                                                  "Disk", "Device state"}));
        EXPECT_EQ(mg_SendMessage(Sheet(menu), PROPSHEET_GETPAGECOUNT, 0, 0), SYSMAINT_PAGES);
        EXPECT_EQ(Shown(menu), SYSMAINT_DEVICE_INFO);
        // The message returns a signed LRESULT while the remembered node is unsigned, hence the
        // cast. Selection, remembered node and the node of the shown page must be one and the
        // same.
        EXPECT_EQ(static_cast<uintptr_t>(mg_SendMessage(Tree(menu), TREEVIEW_GETSELECTED, 0, 0)), g_sysmaint_tree_item);
        EXPECT_EQ(g_sysmaint_tree_item, static_cast<uintptr_t>(NodeOf(menu, SYSMAINT_DEVICE_INFO)));
        EXPECT_EQ(GetFocusChild(menu), Tree(menu));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_sysmaint_page_hwnd, HWND_INVALID) << "a hidden menu holds no page";
}

TEST_F(SysmaintPageTest, DiskToolsAreRefusedWithoutADiskAndTheTreeGoesBack) {
    OnMenu([&](HWND menu) {
        // Starts from a page that may be entered, so that a refusal has a known node to return to.
        ChooseIndex(menu, SYSMAINT_DEVICE_STATE);
        ASSERT_EQ(Shown(menu), SYSMAINT_DEVICE_STATE);
        const LRESULT before = mg_SendMessage(Tree(menu), TREEVIEW_GETSELECTED, 0, 0);
        for (int index : {SYSMAINT_SMART, SYSMAINT_BAD_SECTORS, SYSMAINT_DISK_CLONE}) {
            ChooseIndex(menu, index);
            EXPECT_EQ(Shown(menu), SYSMAINT_DEVICE_STATE) << "page " << index << " is never shown";
            EXPECT_EQ(mg_SendMessage(Tree(menu), TREEVIEW_GETSELECTED, 0, 0), before);
            EXPECT_EQ(HintText(), gui_res_caption("commons", "noavaliabledisk"));
        }
    });
}

TEST_F(SysmaintPageTest, EntryChecks) {
    const int saved = g_login_user[gui_output_cur_slot()];
    struct Case {
        int index, user, code;
    };
    // An index outside the pages gives -129 even for user 0, the same code as a user who may not
    // enter. The disk tools give -135 while there is no disk, and the configuration page opens
    // with nobody logged in.
    const Case cases[] = {
        {19, 0, -129}, {-1, 0, -129}, {1000, 0, -129},
        {SYSMAINT_DEFAULTS, 0, 0}, {SYSMAINT_DEFAULTS, 1, -129}, {SYSMAINT_DEFAULTS, LOGIN_NOBODY, -129},
        {SYSMAINT_SMART, 0, -135}, {SYSMAINT_DISK_CLONE, 0, -135}, {SYSMAINT_CONFIG, LOGIN_NOBODY, 0},
    };
    for (const Case& c : cases) {
        g_login_user[gui_output_cur_slot()] = c.user;
        EXPECT_EQ(gui_sheet_systemmaintenance_item_check(c.index), c.code) << c.index << " user " << c.user;
    }
    // Only EXPECTs stand above, so this restore is reached even when a case fails.
    g_login_user[gui_output_cur_slot()] = saved;
    EXPECT_EQ(gui_sheet_systemmaintenance_first_item(), 0);
    {
        FixtureBackend backend;  // two local disks: the disk tools may be entered
        EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_SMART), 0);
        EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_DISK_CLONE), 0);
    }
}

TEST_F(SysmaintPageTest, ThePlanStatePageIsOfferedWhenPlansAreReleased) {
    // The simulated device answers the plan mode's query with -1: no node.
    OnMenu([&](HWND menu) { EXPECT_EQ(NodeOf(menu, SYSMAINT_PLAN_STATE), 0); });
    FixtureBackend backend;
    OnMenu([&](HWND menu) {
        ASSERT_NE(NodeOf(menu, SYSMAINT_PLAN_STATE), 0);
        ChooseIndex(menu, SYSMAINT_PLAN_STATE);
        EXPECT_EQ(Shown(menu), SYSMAINT_PLAN_STATE);
    });
    // The mode is changed between two menus: the node is looked for in a newly opened one.
    backend.records().plan_mode = 0;
    OnMenu([&](HWND menu) { EXPECT_EQ(NodeOf(menu, SYSMAINT_PLAN_STATE), 0); });
}

TEST_F(SysmaintPageTest, UpFromTheFirstNodeGoesToTheTopBarsMaintenanceButton) {
    OnMenu([&](HWND menu) {
        // The leave notice goes straight to the handler; no key is sent.
        gui_sheet_systemmaintenance_tree_notify(Tree(menu), SYSMAINT_TREE, TREEVIEW_N_LEAVE, 1);
        EXPECT_EQ(GetFocusChild(g_topbar_hwnd), mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 7));
    });
}

}  // namespace
