// The maintenance page's sheets in the sheet walk, at both screens: each
// page opened from the top bar and chosen in the tree, pictured and compared
// with its reference, checked for layout keys it looked up in vain and
// surveyed, then closed without a window left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/preview_page.h"
#include "app/maintenance/net_traffic_page.h"
#include "app/maintenance/planstate_calendar.h"
#include "app/storage/smart_test_page.h"
#include "combobox.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "message.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

HWND Menu() {
    return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 7, 0));
}

// The maintenance page from the top bar, at the page of index chosen in the tree.
std::function<void(HWND)> Page(int index) {
    return [index](HWND) {
        const int id = TOPBAR_PAGE_BUTTON + 7;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pumping::Pump();
        const HWND tree = mg_GetDlgItem(Menu(), SYSMAINT_TREE);
        const LRESULT node = TreeNodeOf(tree, SYSMAINT_NODE_DATA + static_cast<DWORD_PTR>(index));
        ASSERT_NE(node, 0) << "page " << index;
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pumping::Pump();
        const HWND sheet = mg_GetDlgItem(Menu(), SYSMAINT_SHEET);
        ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), index);
        EXPECT_TRUE(TreeNamesShownPage(tree, sheet, SYSMAINT_NODE_DATA));
    };
}

// The plan calendar of the third channel, centred over the owner.
int PlanCalendar(HWND owner) { return gui_plancal_open(2, owner, -1, -1, 0, 0); }

// The S.M.A.R.T. page with the first disk chosen.
void SmartOfDiskOne(HWND owner) {
    Page(SYSMAINT_SMART)(owner);
    const HWND page = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(Menu(), SYSMAINT_SHEET), PROPSHEET_GETPAGE, SYSMAINT_SMART, 0));
    mg_SendMessage(mg_GetDlgItem(page, SMART_DISK), COMBOBOX_SETSELECTED, 1, 0);
    mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(SMART_DISK | COMBOBOX_N_SELECTED << 16),
                   static_cast<LPARAM>(mg_GetDlgItem(page, SMART_DISK)));
    Pumping::Pump();
}

// The traffic page after a few seconds of uneven traffic.
void TrafficAfterSamples(HWND owner) {
    Page(SYSMAINT_NET_TRAFFIC)(owner);
    const HWND page = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(Menu(), SYSMAINT_SHEET), PROPSHEET_GETPAGE, SYSMAINT_NET_TRAFFIC, 0));
    FixtureRecords& records = FixtureBackend::Active()->records();
    const uint64_t received[] = {0, 90000, 125000, 40000, 160000, 100000, 60000, 125000};
    for (uint64_t bytes : received) {
        records.nic_rx_step = bytes;
        records.nic_tx_step = bytes / 3;
        mg_SendMessage(page, MSG_TIMER, NETTRAFFIC_TIMER, 0);
    }
    Pumping::Pump();
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// The test back end with two alarm inputs and an output.
std::shared_ptr<void> AlarmContacts() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() {
            g_device_ability->alarm_in_count = 2;
            g_device_ability->alarm_out_count = 1;
        }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

// The test back end with a whole-disk bad-sector test of disk 1 a third
// done, two errors found; disk 1's known range shows shielded.
std::shared_ptr<void> BadSectorRun() {
    auto backend = std::make_shared<FixtureBackend>();
    BadSectorStatus& st = backend->records().bad_status;
    st.state = BAD_STATE_RUNNING;
    st.kind = BAD_KIND_WHOLE;
    st.end = 3815447ull * 2048;
    st.current = st.end / 3;
    st.error_count = 2;
    st.error[0] = st.end / 5;
    st.error[1] = st.end / 4;
    return backend;
}

// The test back end with disk 2 being cloned to the first eSATA port.
std::shared_ptr<void> CloneUnderWay() {
    auto backend = std::make_shared<FixtureBackend>();
    backend->records().disks.disk[1].state = DISK_STATE_CLONING;
    backend->records().clone_count = 1;
    backend->records().clone_port = 1;
    return backend;
}

std::vector<SheetRow> Rows() {
    struct Named {
        const char* name;
        const char* simulated;  // the same on the simulated device
        int index;
    };
    const Named pages[] = {
        {"device", "device_simulated", SYSMAINT_DEVICE_INFO},
        {"channels", "channels_simulated", SYSMAINT_CHANNEL_INFO},
        {"recording", "recording_simulated", SYSMAINT_RECORD_INFO},
        {"network", "network_simulated", SYSMAINT_NETWORK_INFO},
        {"disks", "disks_simulated", SYSMAINT_DISK_INFO},
        {"device_state", "device_state_simulated", SYSMAINT_DEVICE_STATE},
    };
    std::vector<SheetRow> rows;
    for (const Named& p : pages) {
        rows.push_back({p.name, gui_allwin_open, Page(p.index), TestBackEnd});
        rows.push_back({p.simulated, gui_allwin_open, Page(p.index), nullptr});
    }
    rows.push_back({"device_zh", gui_allwin_open, Page(SYSMAINT_DEVICE_INFO), TestBackEnd});
    rows.push_back({"alarms", gui_allwin_open, Page(SYSMAINT_ALARM_INFO), AlarmContacts});
    rows.push_back({"plan_state", gui_allwin_open, Page(SYSMAINT_PLAN_STATE), TestBackEnd});
    rows.push_back({"plan_calendar", PlanCalendar, nullptr, TestBackEnd});
    rows.push_back({"config_files", gui_allwin_open, Page(SYSMAINT_CONFIG), nullptr});
    rows.push_back({"upgrade_local", gui_allwin_open, Page(SYSMAINT_UPGRADE_LOCAL), nullptr});
    rows.push_back({"upgrade_ftp", gui_allwin_open, Page(SYSMAINT_UPGRADE_FTP), nullptr});
    rows.push_back({"smart", gui_allwin_open, SmartOfDiskOne, TestBackEnd});
    rows.push_back({"defaults", gui_allwin_open, Page(SYSMAINT_DEFAULTS), nullptr});
    rows.push_back({"bad_sectors", gui_allwin_open, Page(SYSMAINT_BAD_SECTORS), BadSectorRun});
    rows.push_back({"disk_clone", gui_allwin_open, Page(SYSMAINT_DISK_CLONE), CloneUnderWay});
    rows.push_back({"net_traffic", gui_allwin_open, TrafficAfterSamples, TestBackEnd});
    rows.push_back({"net_traffic_simulated", gui_allwin_open, Page(SYSMAINT_NET_TRAFFIC), nullptr});
    rows.push_back({"net_detect", gui_allwin_open, Page(SYSMAINT_NET_DETECT), TestBackEnd});
    rows.push_back({"net_detect_simulated", gui_allwin_open, Page(SYSMAINT_NET_DETECT), nullptr});
    rows.push_back({"net_state", gui_allwin_open, Page(SYSMAINT_NET_STATE), nullptr});
    return rows;
}
const std::vector<SheetRow> kSheets = Rows();

class MaintenanceSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        g_preview_first_show = 0;
    }
};

TEST_P(MaintenanceSheetGallery, OpensWithEveryKeyAndClosesCleanly) {
    SheetRow row = GetParam();
    static std::string name;
    name = std::string("sysmaint_") + GetParam().name;
    row.name = name.c_str();
    Walk(row);
}

INSTANTIATE_TEST_SUITE_P(Sheets, MaintenanceSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class MaintenanceSweep : public SheetSweepTest {};

TEST_F(MaintenanceSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets, "sysmaint_");
}

}  // namespace
