// The information pages with the test back end's device and with the
// simulated one: what each row shows, the recording page's measured rate,
// the disk-state notifications and the device state page's keys.
#include "maintenance/maintenance_suite.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/disks/disk_pages.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/info_channel_page.h"
#include "app/maintenance/info_device_page.h"
#include "app/maintenance/info_devstate_page.h"
#include "app/maintenance/info_disk_page.h"
#include "app/maintenance/info_record_page.h"
#include "app_services.h"
#include "backend/device_ability.h"
#include "support/backend_fixture.h"

namespace {

// Tests here edit the global device ability in place, so the fixture keeps a copy and puts it
// back. A test that changes another global has to restore it itself.
class InfoPagesTest : public MaintenanceSuite {
protected:
    void SetUp() override {
        MaintenanceSuite::SetUp();
        // Copied after the base set-up, so that later edits by a test are undone to the state the
        // suite starts from.
        saved_ = *g_device_ability;
    }
    // The ability goes back before the base tear-down, which then runs with the same ability the
    // base set-up left.
    void TearDown() override {
        *g_device_ability = saved_;
        MaintenanceSuite::TearDown();
    }
    // The disk and device state pages keep their lists under other ids, so their tests pass one;
    // the rest use the default.
    static HWND List(HWND page, int id = SYSINFO_LIST) { return mg_GetDlgItem(page, id); }
    // Comparing a whole column checks the number of rows, their order and their text at once. An
    // empty list gives an empty vector.
    static std::vector<std::string> Column(HWND list, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < Rows(list); r++) out.push_back(Cell(list, r, column));
        return out;
    }
    DeviceAbility saved_{};
};

TEST_F(InfoPagesTest, DeviceInformationShowsTheRecordReadAtTheShow) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DEVICE_INFO, [&](HWND page) {
        EXPECT_EQ(Text(page, SYSINFO_DEV_NAME), "Warehouse NVR");
        EXPECT_EQ(Text(page, SYSINFO_DEV_MODEL), "NVR-3216-P16");
        EXPECT_EQ(Text(page, SYSINFO_DEV_SN), "NVR3216P1620240315AAWR7781234");
        EXPECT_EQ(Text(page, SYSINFO_DEV_VER), "V4.1.2, Build 240315");
        EXPECT_EQ(Text(page, SYSINFO_DEV_NAME_TITLE), "Device name");
    });
}

// The inner block limits the life of the fixture back end. Once it closes, the same page is opened
// again and filled from the simulated device.
TEST_F(InfoPagesTest, ChannelStatesByConnectionAndDetection) {
    {
        FixtureBackend backend;
        OnPage(SYSMAINT_CHANNEL_INFO, [&](HWND page) {
            const HWND list = List(page);
            // A fatal check inside the lambda leaves only the lambda, not the test, so code after
            // OnPage still runs when it fails.
            ASSERT_EQ(Rows(list), 16);
            EXPECT_EQ(Cell(list, 0, 0), "D1");
            EXPECT_EQ(Cell(list, 0, 1), backend.records().chan_state[0].name);
            EXPECT_EQ(Cell(list, 0, 2), "Online");
            EXPECT_EQ(Cell(list, 0, 3), "Alarm") << "motion in progress";
            EXPECT_EQ(Cell(list, 0, 4), "Off");
            EXPECT_EQ(Cell(list, 1, 3), "Off");
            EXPECT_EQ(Cell(list, 1, 4), "On");
            EXPECT_EQ(Cell(list, 15, 2), "Offline");
            EXPECT_EQ(Cell(list, 15, 3), "Not supported");
        });
    }
    OnPage(SYSMAINT_CHANNEL_INFO, [&](HWND page) {
        const HWND list = List(page);
        ASSERT_EQ(Rows(list), 16) << "the simulated device's sixteen channels";
        EXPECT_EQ(Cell(list, 15, 0), "D16");
        // The device names no camera: each is named as every other page
        // names it.
        EXPECT_EQ(Cell(list, 0, 1), "IPCamera 1");
        EXPECT_EQ(Cell(list, 15, 1), "IPCamera 16");
        // The expected vector has sixteen equal entries, so one channel with another state, or a
        // missing row, fails the check.
        EXPECT_EQ(Column(list, 2), std::vector<std::string>(16, "Offline"));
        EXPECT_EQ(Column(list, 5), std::vector<std::string>(16, "Not supported"));
    });
}

// A rate needs two readings of the recorded byte count. The fill takes the first and shows 0, and
// each timer message then shows the growth since the reading before.
TEST_F(InfoPagesTest, RecordingRateIsMeasuredFromTheSecondRefresh) {
    FixtureBackend backend;
    // 0x5 is binary 101: bits 0 and 2 are set, which gives rows D1 and D3 with no row for D2
    // between them.
    backend.records().dev_channels = ChannelSet{{0x5}};  // channels 1 and 3
    OnPage(SYSMAINT_RECORD_INFO, [&](HWND page) {
        const HWND list = List(page);
        ASSERT_EQ(Column(list, 0), (std::vector<std::string>{"D1", "D3"}));
        // The cell holds the measured rate, a slash and the configured part. Only the text from
        // the slash on is kept, so for a cell like 0/4096 it is /4096, and the checks don't depend
        // on the configured value. Without a slash, substr would throw.
        const std::string setting = Cell(list, 0, 4).substr(Cell(list, 0, 4).find('/'));
        EXPECT_EQ(Cell(list, 0, 4), "0" + setting) << "the first reading has nothing to compare with";
        EXPECT_EQ(Cell(list, 0, 1), "Recording");
        EXPECT_EQ(Cell(list, 0, 2), "Main stream");
        EXPECT_EQ(Cell(list, 0, 3), "Full frame rate");
        // The timer message is sent by hand instead of waiting for the timer, so the next line can
        // read the refreshed cell at once.
        mg_SendMessage(page, MSG_TIMER, SYSINFO_RECORD_TIMER, 0);
        // 256 KiB are 256 * 8 = 2048 kilobits, the number shown before the slash.
        EXPECT_EQ(Cell(list, 0, 4), "2048" + setting) << "256 KiB in a second";
        EXPECT_EQ(Cell(list, 1, 0), "D3");
        // With a step of 0 the byte count stands still, so the next difference is 0 and the rate
        // falls back from 2048.
        backend.records().rec_bytes_step = 0;
        mg_SendMessage(page, MSG_TIMER, SYSINFO_RECORD_TIMER, 0);
        EXPECT_EQ(Cell(list, 0, 4), "0" + setting) << "nothing recorded since";
    });
}

TEST_F(InfoPagesTest, AlarmOutputsFollowTheInputs) {
    FixtureBackend backend;
    g_device_ability->alarm_in_count = 2;
    g_device_ability->alarm_out_count = 1;
    g_device_ability->coax_alarm_flags = 0;
    OnPage(SYSMAINT_ALARM_INFO, [&](HWND page) {
        const HWND list = List(page);
        // Two inputs and one output make three rows, inputs first, so the output is row 2.
        ASSERT_EQ(Rows(list), 3);
        EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Door 1", "Door 2", "Siren 1"}));
        EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"Normally open", "Normally closed", "Not supported"}));
        EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"On", "Alarm", "Alarm"}));
        // The trailing space belongs to the cell's text, and the comparison is exact.
        EXPECT_EQ(Cell(list, 0, 4), "D1~D4 ");
        EXPECT_EQ(Cell(list, 2, 4), "");
    });
    // The counts change between two openings of the page, which shows that the rows are built from
    // the ability at each opening.
    g_device_ability->alarm_in_count = 0;
    g_device_ability->alarm_out_count = 0;
    OnPage(SYSMAINT_ALARM_INFO, [&](HWND page) { EXPECT_EQ(Rows(List(page)), 0); });
}

TEST_F(InfoPagesTest, NetworkRowsFollowTheDevice) {
    g_device_ability->nic_count = 2;
    g_device_ability->net_flags = 0x4 | 0x100;
    OnPage(SYSMAINT_NETWORK_INFO, [&](HWND page) {
        const HWND list = List(page);
        // The order matters as much as the names, because the checks below pick values by row: 6
        // is the MAC address, 9 DHCP, 11 the PPPoE address and 14 the main NIC.
        EXPECT_EQ(Column(list, 0),
                  (std::vector<std::string>{"IPv4 address", "IPv4 subnet mask", "IPv4 gateway", "IPv6 address",
                                            "IPv6 prefix", "IPv6 gateway", "MAC address", "Preferred DNS",
                                            "Alternate DNS", "DHCP", "PPPoE", "PPPoE address", "PPPoE subnet mask",
                                            "PPPoE gateway", "Main NIC"}));
        EXPECT_EQ(Cell(list, 6, 1), "00:00:00:00:00:00");
        EXPECT_EQ(Cell(list, 9, 1), "Disabled");
        EXPECT_EQ(Cell(list, 11, 1), "") << "PPPoE off";
        EXPECT_EQ(Cell(list, 14, 1), "LAN1");
    });
    {
        FixtureBackend backend;
        g_device_ability->nic_count = 1;
        g_device_ability->net_flags = 0;
        OnPage(SYSMAINT_NETWORK_INFO, [&](HWND page) {
            const HWND list = List(page);
            // From the fifteen rows above, three IPv6, four PPPoE and one main NIC row drop out,
            // which leaves seven. The IPv4 rows come first, so their indexes stay the same.
            EXPECT_EQ(Rows(list), 7) << "no IPv6, no PPPoE, no route or main NIC";
            EXPECT_EQ(Cell(list, 0, 1), "192.168.1.64");
            EXPECT_EQ(Cell(list, 1, 1), "255.255.255.0");
            EXPECT_EQ(Cell(list, 2, 1), "192.168.1.1");
        });
        g_device_ability->nic_count = 2;
        backend.records().net.work_mode = 1;  // load balancing: no main NIC
        OnPage(SYSMAINT_NETWORK_INFO, [&](HWND page) {
            // The main NIC row would come last. With DHCP at the end, two NICs alone are not
            // enough to bring it up; the working mode counts too.
            EXPECT_EQ(Column(List(page), 0).back(), "DHCP");
        });
    }
}

// Two NICs working alone (mode 2): the column is the bond's, so are its
// values; the IPv6 gateway asks for the bond first, then the further NICs.
TEST_F(InfoPagesTest, TheBondedViewShowsTheBondInEveryWorkingMode) {
    FixtureBackend backend;
    g_device_ability->nic_count = 2;
    g_device_ability->net_flags = 0x4 | 0x100;
    // The test relies on the fixture's default mode. If that changed, the checks below would no
    // longer cover NICs working alone, so it stops here.
    ASSERT_EQ(backend.records().net.work_mode, 2);
    const uint8_t bondMac[6] = {0x02, 0xaa, 0xbb, 0xcc, 0xdd, 0xee};
    std::memcpy(backend.records().net.bond.mac, bondMac, sizeof bondMac);
    // The bond and the first NIC get opposite DHCP values, so "Enabled" in the row can't have come
    // from the first NIC.
    backend.records().net.bond_dhcp = 1;
    backend.records().net.dhcp[0] = 0;
    // The interfaces the page's fill asked for: after its read of the
    // network record (other pages of the menu ask for theirs).
    const auto asked = [&] {
        // Each read of the network record empties the list, so what remains are the interfaces
        // asked for after the last such read, in call order.
        std::vector<std::string> names;
        for (const FixtureCall& c : backend.History()) {
            if (c.key == FixtureBackend::Key(sc_if_get_net_cfg)) names.clear();
            if (c.key == FixtureBackend::Key(sc_get_ipv6_addr)) names.push_back(c.args.at(0).text);
        }
        return names;
    };
    OnPage(SYSMAINT_NETWORK_INFO, [&](HWND page) {
        const HWND list = List(page);
        ASSERT_EQ(Cell(list, 6, 0), "MAC address");
        EXPECT_EQ(Cell(list, 6, 1), "02:aa:bb:cc:dd:ee");
        EXPECT_EQ(Cell(list, 9, 1), "Enabled");
        EXPECT_EQ(Cell(list, 5, 1), "") << "the address is asked for, not shown";
    });
    // The bond's query succeeded, so the search ended there and no NIC was asked.
    EXPECT_EQ(asked(), (std::vector<std::string>{"bond0"}));
    // Drops the first opening's calls, so its bond0 can't be mistaken for one made by the second
    // opening.
    backend.ClearCalls();
    backend.SetResult(sc_get_ipv6_addr, 1);  // the bond has none
    OnPage(SYSMAINT_NETWORK_INFO, [&](HWND) {});
    // With each query failing, the search runs to its end: the bond, then the second NIC. The
    // first NIC, eth0, is not asked on its own.
    EXPECT_EQ(asked(), (std::vector<std::string>{"bond0", "eth1"}));
}

TEST_F(InfoPagesTest, DiskRowsTotalsAndNotifications) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DISK_INFO, [&](HWND page) {
        const HWND list = List(page, SYSINFO_HDD_LIST);
        // The page registers itself as the receiver of disk notifications while it is shown; the
        // check after OnPage sees the registration withdrawn.
        EXPECT_EQ(g_disk_notify_page, page);
        ASSERT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(Cell(list, 0, 4), "Read/write");
        EXPECT_EQ(Cell(list, 0, 5), "Local");
        EXPECT_EQ(Cell(list, 0, 6), "1");
        const std::string total = Text(page, SYSINFO_HDD_TOTAL), free = Text(page, SYSINFO_HDD_FREE);
        EXPECT_FALSE(total.empty());
        // A disk that is not in the list: nothing changes.
        backend.records().disks.disk[1].free = 100;
        // The free space was changed just before, so a page that reloaded on an unknown disk
        // number would show a different total here.
        mg_SendMessage(page, MSG_DISK_NOTIFY, 7, 0);
        EXPECT_EQ(Text(page, SYSINFO_HDD_FREE), free);
        // A disk being formatted: its row is rewritten, the totals stay.
        backend.records().disks.disk[1].state = DISK_STATE_FORMATTING;
        mg_SendMessage(page, MSG_DISK_NOTIFY, 1, 0);
        // The row shows the new 100MB, so the record was read again, although the total below
        // still holds the old sum.
        EXPECT_EQ(Cell(list, 1, 3), "100MB");
        EXPECT_EQ(Text(page, SYSINFO_HDD_FREE), free);
        backend.records().disks.disk[1].state = DISK_STATE_NORMAL;
        mg_SendMessage(page, MSG_DISK_NOTIFY, 1, 0);
        // The free space is the same 100 as before; only the state went back to normal, and that
        // lets the disk count in the total again.
        EXPECT_NE(Text(page, SYSINFO_HDD_FREE), free);
        backend.records().disk_count = -1;
        // With 1 as the last argument the whole list is reloaded, not one row. A count of -1 is
        // taken as no disks: the old rows go and the total becomes 0MB.
        mg_SendMessage(page, MSG_DISK_NOTIFY, 0, 1);
        EXPECT_EQ(Rows(list), 0);
        EXPECT_EQ(Text(page, SYSINFO_HDD_TOTAL), "0MB");
    });
    EXPECT_EQ(g_disk_notify_page, HWND_INVALID);
}

// The simulated board reports no fans: the fan cell stays empty.
TEST_F(InfoPagesTest, TheSimulatedDeviceStateHasNoFans) {
    OnPage(SYSMAINT_DEVICE_STATE, [&](HWND page) {
        const HWND list = List(page, SYSINFO_DEVSTATE_LIST);
        ASSERT_EQ(Rows(list), 1);
        EXPECT_EQ(Cell(list, 0, 0), "0%");
        EXPECT_EQ(Cell(list, 0, 2), "");
        // The refresh writes the row again, so the fan cell has to stay empty on this path as well
        // as on the first fill.
        mg_SendMessage(page, MSG_TIMER, SYSINFO_DEVSTATE_TIMER, 0);
        EXPECT_EQ(Cell(list, 0, 2), "");
    });
}

TEST_F(InfoPagesTest, DeviceStateRowAndItsKeys) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DEVICE_STATE, [&](HWND page) {
        const HWND list = List(page, SYSINFO_DEVSTATE_LIST);
        ASSERT_EQ(Rows(list), 1);
        EXPECT_EQ(Cell(list, 0, 0), "23%");
        EXPECT_EQ(Cell(list, 0, 1), "41%");
        // Each fan adds its number, a colon, its level and two spaces, so the text also ends in
        // two spaces.
        EXPECT_EQ(Cell(list, 0, 2), "1:Low  2:Medium  ");
        const int language = g_vout_cfg.language;
        // The unit's text depends on the language at the moment the row is written, so the
        // language is set before the timer message.
        g_vout_cfg.language = 1;  // writes the sign
        mg_SendMessage(page, MSG_TIMER, SYSINFO_DEVSTATE_TIMER, 0);
        // The bytes C2 B0 are the degree sign in UTF-8. The literal is split before the C because
        // C is a hex digit and would be read as part of the escape.
        EXPECT_EQ(Cell(list, 0, 3), "52(\xC2\xB0" "C)");
        EXPECT_EQ(Cell(list, 0, 4), "38(\xC2\xB0" "C)");
        g_vout_cfg.language = 2;
        backend.records().dev_state.fan[0] = backend.records().dev_state.fan[1] = FAN_ABSENT;
        backend.records().dev_state.cpu_usage = 99;
        mg_SendMessage(page, MSG_TIMER, SYSINFO_DEVSTATE_TIMER, 0);
        // The fixture doesn't save the language, so it is put back here. The row already holds the
        // text written under language 2, and the checks below read that.
        g_vout_cfg.language = language;
        EXPECT_EQ(Rows(list), 1) << "a refresh rewrites the row";
        EXPECT_EQ(Cell(list, 0, 0), "99%");
        EXPECT_EQ(Cell(list, 0, 2), "") << "no fans";
        EXPECT_EQ(Cell(list, 0, 3), std::string("52(") + gui_res_caption("commons", "temp_unit") + ")");
        // Every key is taken; Left gives the tree the focus.
        EXPECT_EQ(gui_sysinfo_devstate_key(page, 108), 0);
        // The focus is put on the list first, so that finding it on the tree afterwards shows that
        // the Left key moved it.
        SetFocusChild(list);
        mg_SendMessage(page, MSG_KEYDOWN, PAGE_KEY_LEFT, 0);
        Pump();
        EXPECT_EQ(GetFocusChild(Menu()), Tree(Menu()));
    });
}

}  // namespace
