// The disk mode page over the test back end and devices of other
// abilities: the recovery warning, the eSATA ports' usage with the refusal
// of a port being cloned, the store checked field by field, and a device
// without eSATA ports whose rows below move up.
#include "storage/storage_suite.h"

#include <string>
#include <vector>

#include "app/kit/sheet_widgets.h"
#include "app/storage/diskmode_page.h"
#include "backend/device_ability.h"
#include "button.h"
#include "combobox.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

class DiskmodeTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        StorageSuite::TearDown();
    }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(mg_GetDlgItem(page, id)); }
    static bool Exists(HWND page, int id) { return gui_window_valid(mg_GetDlgItem(page, id)); }
    static bool ApplyArmed(HWND page) { return mg_IsWindowEnabled(mg_GetDlgItem(page, DISKMODE_APPLY)); }
    static void Click(HWND page, int id, bool checked) {
        Ask(page, id, BUTTON_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
        Command(page, id, BUTTON_N_CLICKED);
    }
    static void Choose(HWND page, int id, int value) {
        Ask(page, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value));
        Command(page, id, COMBOBOX_N_SELECTED);
    }
    static int Top(HWND page, int id) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(page, id), &r);
        return r.top;
    }
    DeviceAbility saved_{};
};

TEST_F(DiskmodeTest, RecoveryWarningPortUsageRefusedWhileClonedAndTheStoreFieldByField) {
    FixtureBackend backend;
    backend.records().clone_count = 1;
    backend.records().clone_port = 1;  // port 1 (index 0) is being cloned
    std::vector<std::string> refusal;
    OnStoragePage(STOREMANAGE_ADVANCE, [&](HWND page) {
        EXPECT_EQ(Ask(page, DISKMODE_RECOVER, BUTTON_GETCHECK), BST_CHECKED);
        EXPECT_FALSE(Shown(page, DISKMODE_WARN)) << "recovery on: no warning";
        EXPECT_FALSE(ApplyArmed(page));
        EXPECT_EQ(Ask(page, DISKMODE_SATA, COMBOBOX_GETCOUNT), 1);
        EXPECT_EQ(Ask(page, DISKMODE_SATA, COMBOBOX_GETSELECTED), 0);
        EXPECT_EQ(Ask(page, DISKMODE_USAGE, COMBOBOX_GETSELECTED), 0);
        EXPECT_TRUE(Offers(page, DISKMODE_USAGE, 1));
        Ask(page, DISKMODE_USAGE, COMBOBOX_SETSELECTED, 0);
        EXPECT_FALSE(Exists(page, DISKMODE_AES_ENABLE)) << "no encryption on this device";
        // Recovery off shows the warning and arms Apply.
        Click(page, DISKMODE_RECOVER, false);
        EXPECT_TRUE(Shown(page, DISKMODE_WARN));
        EXPECT_TRUE(ApplyArmed(page));
        // Recording on the port being cloned is refused; backup stays.
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { refusal = AnswerActiveBox(IDOK); });
        Choose(page, DISKMODE_USAGE, 1);
        EXPECT_EQ(Ask(page, DISKMODE_USAGE, COMBOBOX_GETSELECTED), 0);
        EXPECT_EQ(g_esata_usage[0], 0);
        Pump();  // the usage shown again has settled
        // Dormancy on, then Apply stores it all.
        Click(page, DISKMODE_SLEEP, true);
        FixtureBackend::Active()->Edit([](FixtureRecords& r) { r.clone_count = 0; });
        Choose(page, DISKMODE_USAGE, 1);
        EXPECT_EQ(g_esata_usage[0], 1);
        Command(page, DISKMODE_APPLY);
        EXPECT_FALSE(ApplyArmed(page));
    });
    std::string all;
    for (const std::string& t : refusal) all += t + "|";
    EXPECT_NE(all.find("This port is being cloned: it cannot record now."), std::string::npos) << all;
    ASSERT_EQ(backend.Calls(sc_set_disk_mode), 1u);
    const DiskModeCfg& stored = backend.records().disk_mode;
    EXPECT_EQ(stored.recovery, 0);
    EXPECT_EQ(stored.dormancy, 1);
    EXPECT_EQ(stored.usage[0], 1);
    EXPECT_EQ(stored.usage[1], 1) << "port 2's usage as read";
    EXPECT_EQ(stored.aes_set, 0);
}

// A save the back end stopped and told about keeps Apply armed, silently.
TEST_F(DiskmodeTest, AStoppedSaveKeepsApplyArmed) {
    FixtureBackend backend;
    backend.SetResult(sc_set_disk_mode, 2097702);
    OnStoragePage(STOREMANAGE_ADVANCE, [](HWND page) {
        Click(page, DISKMODE_RECOVER, false);
        Command(page, DISKMODE_APPLY);
        EXPECT_EQ(GetMsgBoxState(), 0) << "no box";
        EXPECT_TRUE(ApplyArmed(page));
    });
}

TEST_F(DiskmodeTest, WithoutEsataPortsTheRowsBelowMoveUp) {
    int withPorts = 0, without = 0;
    OnStoragePage(STOREMANAGE_ADVANCE, [&](HWND page) {
        EXPECT_TRUE(Shown(page, DISKMODE_WARN)) << "the simulated device's recovery is off";
        withPorts = Top(page, DISKMODE_SLEEP);
    });
    g_device_ability->esata_count = 0;
    // The page's controls are made with the storage page: a new one.
    gui_mainmenu_pages_init();
    OnStoragePage(STOREMANAGE_ADVANCE, [&](HWND page) {
        EXPECT_FALSE(Exists(page, DISKMODE_SATA));
        EXPECT_FALSE(Exists(page, DISKMODE_USAGE));
        without = Top(page, DISKMODE_SLEEP);
    });
    int h1 = 0, h2 = 0;
    gui_res_rect("disk_advance", "diskmode_sata", nullptr, nullptr, nullptr, &h1);
    gui_res_rect("disk_advance", "diskmode_usage", nullptr, nullptr, nullptr, &h2);
    EXPECT_EQ(withPorts - without, h1 + h2);
}

}  // namespace
