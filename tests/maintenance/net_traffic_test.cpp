// The network traffic page: the interface table the device's network
// configuration gives, the list of interfaces, the once-a-second sampling
// with its scale, the graph scrolling with time, the choice of another
// interface, and the timer living only while the page is shown.
#include "maintenance/maintenance_suite.h"

#include <cstring>

#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/net_traffic_page.h"
#include "backend/device_ability.h"
#include "memdc.h"
#include "dc.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "window_attributes.h"

namespace {

// Drives the traffic page by hand. A test prepares the back end's records and the device ability,
// opens the page through OnPage or OnMenu, then sends timer messages itself, so the number of
// samples is exact and no real second has to pass. Results are read from the page's captions and
// list and from the page code's globals: the interface table, the two histories, the scale and the
// selection. Since the page takes its interfaces on opening, the configuration has to be in place
// before that. The device ability is also a global, so the fixture puts it back after a test.
class NetTrafficTest : public MaintenanceSuite {
protected:
    void SetUp() override {
        MaintenanceSuite::SetUp();
        // Copied after the base set-up, so the value put back at the end is the one the suite
        // itself starts from. Tests overwrite nic_count and net_flags freely because of this copy.
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        MaintenanceSuite::TearDown();
    }
    static HWND List(HWND page) { return mg_GetDlgItem(page, NETTRAFFIC_LIST); }
    // A sent message is handled before the call returns, so the sample is already in the history
    // and the captions on the next line of a test.
    static void Tick(HWND page) { mg_SendMessage(page, MSG_TIMER, NETTRAFFIC_TIMER, 0); }
    // Expected captions are built with gui_bitrate_bps_to_text, so a comparison checks the rate
    // that was measured and leaves the choice of unit and rounding to that function.
    static std::string Rate(uint64_t bps) {
        char text[64];
        gui_bitrate_bps_to_text(text, sizeof text, bps);
        return text;
    }
    DeviceAbility saved_{};
};

TEST_F(NetTrafficTest, SimulatedDeviceListsTheBondAlone) {
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        // The table and the list are checked separately because their names differ here: the table
        // says bond0 from the configuration, while the list's name cell and the current interface
        // caption stay empty.
        EXPECT_EQ(g_nic_count, 1);
        EXPECT_STREQ(g_nic_table[0].name, "bond0");
        EXPECT_EQ(g_nic_table[0].kind, NIC_KIND_BOND);
        const HWND list = List(page);
        ASSERT_EQ(Rows(list), 1);
        EXPECT_EQ(Cell(list, 0, 0), "") << "the simulated device names no interface";
        EXPECT_EQ(Cell(list, 0, 1), "Down");
        EXPECT_EQ(Cell(list, 0, 2), "Bond");
        EXPECT_EQ(Cell(list, 0, 3), "00:00:00:00:00:00");
        EXPECT_EQ(Cell(list, 0, 4), "1");
        EXPECT_EQ(Cell(list, 0, 5), "");
        EXPECT_EQ(Text(page, NETTRAFFIC_CUR_NIC), "");
        EXPECT_EQ(g_traffic_shown[0], 1);
        // No counters on the simulated device: the rates stay 0.
        Tick(page);
        // The second tick matters: a first sample has no earlier counters and shows 0 on a working
        // device too.
        Tick(page);
        EXPECT_EQ(Text(page, NETTRAFFIC_UPLOAD_SPEED), "Sent: 0bps");
        EXPECT_EQ(Text(page, NETTRAFFIC_DOWNLOAD_SPEED), "Received: 0bps");
    });
}

TEST_F(NetTrafficTest, InterfaceTableFollowsTheNetworkConfiguration) {
    struct Entry {
        const char* name;
        uint8_t kind;
    };
    const struct {
        const char* what;
        int32_t pppoe;
        // Work modes 0 and 1 fold the NICs into one bond0 row, mode 2 gives a row per NIC. PPPoE
        // adds its row in front, so two NICs in mode 2 make three rows with it and two without.
        uint8_t workMode, nics;
        std::vector<Entry> table;
    } cases[] = {
        {"failover bond", 0, 0, 2, {{"bond0", NIC_KIND_BOND}}},
        {"balanced bond behind PPPoE", 1, 1, 2, {{"ppp0", NIC_KIND_PPPOE}, {"bond0", NIC_KIND_BOND}}},
        {"NICs alone behind PPPoE", 1, 2, 2,
         {{"ppp0", NIC_KIND_PPPOE}, {"eth0", NIC_KIND_ETHERNET}, {"eth1", NIC_KIND_ETHERNET}}},
        {"four NICs alone: the third on unnamed", 0, 2, 4,
         {{"eth0", NIC_KIND_ETHERNET}, {"eth1", NIC_KIND_ETHERNET}, {"", NIC_KIND_ETHERNET}, {"", NIC_KIND_ETHERNET}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new back end per case keeps one case's network record out of the next. The NIC count
        // lives in the device ability instead, so each case has to set it again.
        FixtureBackend backend;
        backend.records().net.pppoe_enable = c.pppoe;
        backend.records().net.work_mode = c.workMode;
        g_device_ability->nic_count = c.nics;
        // The size is asserted, not merely expected: with a shorter table the loop below would
        // compare rows left over from an earlier build.
        ASSERT_EQ(gui_nettraffic_build_nic_table(), static_cast<int>(c.table.size()));
        for (size_t i = 0; i < c.table.size(); i++) {
            EXPECT_STREQ(g_nic_table[i].name, c.table[i].name) << i;
            EXPECT_EQ(g_nic_table[i].kind, c.table[i].kind) << i;
        }
    }
    // More NICs than the table holds: the table is full, nothing beyond it written.
    FixtureBackend backend;
    backend.records().net.pppoe_enable = 1;
    backend.records().net.work_mode = 2;
    // With the PPPoE row this configuration asks for 41 rows, and the result has to stop at
    // NIC_TABLE_SIZE.
    g_device_ability->nic_count = 40;
    EXPECT_EQ(gui_nettraffic_build_nic_table(), NIC_TABLE_SIZE);
    // The last slot holding a NIC shows that filling went on to the very end, with the PPPoE row
    // counted against the same limit.
    EXPECT_EQ(g_nic_table[NIC_TABLE_SIZE - 1].kind, NIC_KIND_ETHERNET);
}

TEST_F(NetTrafficTest, ListOfPppoeAndTwoNics) {
    FixtureBackend backend;
    backend.records().net.pppoe_enable = 1;
    backend.records().net.work_mode = 2;
    g_device_ability->nic_count = 2;
    g_device_ability->net_flags = 0x4;
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        const HWND list = List(page);
        ASSERT_EQ(g_nic_count, 3);
        ASSERT_EQ(Rows(list), 3);
        EXPECT_EQ(Cell(list, 0, 0), "ppp0");
        EXPECT_EQ(Cell(list, 0, 2), "PPPoE");
        EXPECT_EQ(Cell(list, 0, 3), "") << "a PPPoE link has no MAC address";
        EXPECT_EQ(Cell(list, 1, 0), "eth0");
        EXPECT_EQ(Cell(list, 1, 2), "Ethernet");
        EXPECT_EQ(Cell(list, 1, 3), "00:00:00:00:00:00");
        EXPECT_EQ(Text(page, NETTRAFFIC_CUR_NIC), "ppp0");
        NicInfo info{};
        // Details are asked for by table entry. Entry 1 is eth0 because ppp0 sits in front of it,
        // and the check on LastText below confirms that the address query carried that name.
        ASSERT_EQ(gui_nettraffic_get_nic_info(g_nic_table[1], &info), 0);
        EXPECT_EQ(info.ipv6, 1);
        EXPECT_STREQ(info.ipv6_addr, "fe80::21b:2cff:fe3d:4e01");
        EXPECT_EQ(backend.LastText(sc_get_ipv6_addr, 0), "eth0");
        // Without a place for the result the call reports -1, even for a valid entry.
        EXPECT_EQ(gui_nettraffic_get_nic_info(g_nic_table[0], nullptr), -1);
    });
}

TEST_F(NetTrafficTest, SpeedCaptions) {
    const struct {
        int speed, duplex;
        const char* text;
    } cases[] = {
        {10, 0, "10M half duplex"},    {10, 1, "10M full duplex"}, {100, 0, "100M half duplex"},
        {100, 1, "100M full duplex"},  {1000, 1, "1000M full duplex"}, {1000, 0, ""},
        {0, 0, ""},                    {100, 2, ""},
    };
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND) {
        for (const auto& c : cases) {
            char text[128];
            // The buffer starts full of x without a terminator, so the pairs that have no caption
            // pass only if the function writes an empty string and does not just leave the buffer
            // alone.
            std::memset(text, 'x', sizeof text);
            gui_nettraffic_speed_text(text, c.speed, c.duplex);
            EXPECT_STREQ(text, c.text) << c.speed << " " << c.duplex;
        }
    });
}

// With the test back end every read adds 125,000 received and 62,500 sent
// bytes and the clock moves a second: 1 Mbit/s in, 500 kbit/s out.
TEST_F(NetTrafficTest, SamplesOnceASecondAndKeepsSixtySeconds) {
    FixtureBackend backend;
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        Tick(page);
        EXPECT_EQ(g_traffic_rx_history[0][0], 0u) << "the first sample has nothing to compare with";
        EXPECT_EQ(Text(page, NETTRAFFIC_DOWNLOAD_SPEED), "Received: 0bps");
        Tick(page);
        // 125,000 bytes are 1,000,000 bits over one second, and 62,500 bytes are 500,000. Index 0
        // is the newest sample, so the 0 of the first tick has moved on to index 1.
        EXPECT_EQ(g_traffic_rx_history[0][0], 1000000u);
        EXPECT_EQ(g_traffic_tx_history[0][0], 500000u);
        EXPECT_EQ(g_traffic_rx_history[0][1], 0u);
        EXPECT_EQ(Text(page, NETTRAFFIC_DOWNLOAD_SPEED), "Received: " + Rate(1000000));
        EXPECT_EQ(Text(page, NETTRAFFIC_UPLOAD_SPEED), "Sent: " + Rate(500000));
        // The scale doubles until it covers the largest rate: 524,288 is still below 1,000,000,
        // the next step 1,048,576 is enough.
        EXPECT_EQ(g_traffic_scale, 1048576u) << "doubled from 1024 past 1 Mbit/s";

        // A sample over no time counts nothing; the next one goes on from its counters.
        backend.records().clock_step_us = 0;
        // No time between two readings must not lead to a division by zero. The counters of this
        // sample still have to be stored, which the next tick proves: one step gives 500,000 bit/s
        // over 2 s, whereas two steps counted together would give 1,000,000.
        Tick(page);
        EXPECT_EQ(g_traffic_rx_history[0][0], 0u);
        backend.records().clock_step_us = 2000000;
        Tick(page);
        EXPECT_EQ(g_traffic_rx_history[0][0], 500000u) << "125,000 bytes over 2 s";

        // However long it runs, 61 samples and no more; a quiet minute
        // brings the scale back down to its floor.
        backend.records().clock_step_us = 1000000;
        backend.records().nic_rx_step = backend.records().nic_tx_step = 0;
        // 200 ticks are more than three times the length of the history, so the earlier rates have
        // long left it and any write past its end has had its chance.
        for (int i = 0; i < 200; i++) Tick(page);
        for (int i = 0; i < TRAFFIC_SAMPLES; i++) EXPECT_EQ(g_traffic_rx_history[0][i], 0u) << i;
        EXPECT_EQ(g_traffic_scale, static_cast<uint64_t>(TRAFFIC_SCALE_MIN));
        // Four ticks before the loop and 200 in it make 204, so opening the page reads no clock.
        EXPECT_EQ(backend.Calls(sc_get_traffic_clock), 204u) << "one clock reading per sample";
    });
}

TEST_F(NetTrafficTest, ScaleFollowsTheLargestRate) {
    const struct {
        uint64_t scale;
        uint64_t bytesInASecond;
        uint64_t after;
    } cases[] = {
        {1024, 375, 4096},     // 3000 bit/s
        {8192, 187, 2048},     // 1496 bit/s
        {8192, 0, 1024},       // nothing: down to the floor and no further
        {1024, 1u << 30, 8ull << 30},  // 8 Gbit/s: past 32 bits, the scale still grows
    };
    FixtureBackend backend;
    uint64_t counter = 1000;
    // The lambda reads counter by reference, so raising the variable between ticks is what makes
    // traffic. The interface name is ignored.
    backend.Override(sc_get_nic_traffic, [&](const char*, NicTraffic* t) {
        t->rx_bytes = counter;
        t->tx_bytes = 0;
        return 0;
    });
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.bytesInASecond);
            // Clearing comes first: a larger rate left from the case before would hold the scale
            // up, and the values set below must not be wiped again.
            gui_nettraffic_reset_samples();
            g_traffic_scale = c.scale;
            // Storing the old counter and a clock reading by hand gives the next tick something to
            // compare with, so one tick per case yields a rate.
            g_traffic_prev_rx[0] = counter;
            counter += c.bytesInASecond;
            sc_get_traffic_clock(&g_traffic_last_time);  // the sample spans one second
            Tick(page);
            EXPECT_EQ(g_traffic_rx_history[0][0], c.bytesInASecond * 8);
            if (c.bytesInASecond * 8 > UINT32_MAX) {
                // The history holds the full 2^33 bit/s, but the maximum that drives the scale
                // stops at 2^32 - 1. Doubling from 1024 first covers that at 2^32, which is 4ull
                // << 30.
                EXPECT_EQ(g_traffic_scale, 4ull << 30) << "the largest rate is carried in 32 bits";
            } else {
                EXPECT_EQ(g_traffic_scale, c.after);
            }
        }
    });
    // A missing series counts as one without traffic.
    EXPECT_EQ(gui_nettraffic_series_max(nullptr), 0u);
}

// The apex of the received curve (its highest pixel, the leftmost of them)
// as the page draws it into a memory DC.
struct Apex {
    // Negative values mean that no pixel of the curve was found; the scroll test asserts on x
    // before it compares positions.
    int x = -1, y = -1;
};
Apex ReceivedApex(HWND page) {
    Rect client{};
    mg_GetClientRect(page, &client);
    const HDC mem = CreateMemDC(client.right, client.bottom, 32, 0, 0xff0000, 0xff00, 0xff, 0);
    gui_nettraffic_paint(page, mem);
    // The colour is converted to the memory DC's own pixel value, since mg_GetPixel returns that
    // form and a plain colour constant might not compare equal.
    const uint32_t ink = gui_look_dc_pixel(mem, COLOR_PATTERN_LINE);
    Apex apex;
    // The break leaves the inner loop alone, so the outer one also stops once y is set. Rows run
    // from the top down, which makes the first hit the highest point.
    for (int y = 0; y < client.bottom && apex.y < 0; y++)
        for (int x = 0; x < client.right; x++)
            if (mg_GetPixel(mem, x, y) == ink) {
                apex = {x, y};
                break;
            }
    DeleteMemDC(mem);
    return apex;
}

TEST_F(NetTrafficTest, GraphScrollsWithTime) {
    FixtureBackend backend;
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        int left = 0, top = 0, w = 0, h = 0;
        ASSERT_TRUE(gui_res_rect("systemmaintenance_net_traffic", "traffic_box", &left, &top, &w, &h));
        // The page's box is the resource rectangle widened by 2 pixels, while the curve positions
        // further down are reckoned from the resource rectangle itself.
        EXPECT_EQ(g_traffic_box.left, left - 2);
        EXPECT_EQ(g_traffic_box.bottom, top + h + 2);
        // One busy second among quiet ones: a peak that moves left a step a second.
        backend.records().nic_rx_step = 1;
        Tick(page);
        Tick(page);
        backend.records().nic_rx_step = 125000;
        // The busy second is the third tick, as the first gives no rate. After one more quiet tick
        // it sits at index 1, and x is left + w * (60 - index) / 60, hence 59. Three further ticks
        // bring it to index 4, hence 56.
        Tick(page);
        backend.records().nic_rx_step = 1;
        Tick(page);
        const Apex before = ReceivedApex(page);
        for (int i = 0; i < 3; i++) Tick(page);
        const Apex after = ReceivedApex(page);
        ASSERT_GE(before.x, 0);
        EXPECT_EQ(before.x, left + w * 59 / 60) << "one sample behind the newest";
        EXPECT_EQ(after.x, left + w * 56 / 60) << "three seconds later";
        EXPECT_EQ(after.y, before.y) << "the scale stays while the peak is in view";
        // The peak of 1,000,000 stays below the scale of 1,048,576, so the curve must not rise
        // above the box.
        EXPECT_GE(before.y, top);
    });
}

TEST_F(NetTrafficTest, ChoosingAnotherInterfaceRestartsTheCurves) {
    FixtureBackend backend;
    backend.records().net.work_mode = 2;
    g_device_ability->nic_count = 2;
    OnPage(SYSMAINT_NET_TRAFFIC, [&](HWND page) {
        const HWND list = List(page);
        Tick(page);
        Tick(page);
        ASSERT_NE(g_traffic_rx_history[0][0], 0u);
        // The chosen row again: nothing changes.
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
        // The handler is called as the list would call it on a release. The call carries no row
        // number, so the row comes from the list's own selection and the select message has to go
        // first.
        gui_nettraffic_list_notify(list, NETTRAFFIC_LIST, LISTVIEW_N_RELEASE, 0);
        EXPECT_NE(g_traffic_rx_history[0][0], 0u);
        EXPECT_EQ(g_traffic_sel, 0);

        mg_SendMessage(list, LISTVIEW_SELECTITEM, 1, 0);
        gui_nettraffic_list_notify(list, NETTRAFFIC_LIST, LISTVIEW_N_RELEASE, 0);
        EXPECT_EQ(g_traffic_sel, 1);
        EXPECT_EQ(Text(page, NETTRAFFIC_CUR_NIC), "eth1");
        EXPECT_EQ(g_traffic_shown[0], 0);
        EXPECT_EQ(g_traffic_shown[1], 1);
        // Both histories are emptied, the one left and the one chosen, so neither shows old rates
        // when its interface is picked later.
        EXPECT_EQ(g_traffic_rx_history[0][0], 0u);
        EXPECT_EQ(g_traffic_rx_history[1][0], 0u);
        // Starts at -1 so that a list with nothing selected cannot pass for row 1.
        int highlighted = -1;
        mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&highlighted));
        EXPECT_EQ(highlighted, 1) << "the list rebuilt on the chosen row";
        Tick(page);
        EXPECT_EQ(g_traffic_rx_history[1][0], 0u) << "a restart has nothing to compare with";
        Tick(page);
        EXPECT_EQ(Text(page, NETTRAFFIC_DOWNLOAD_SPEED), "Received: " + Rate(1000000));
    });
}

TEST_F(NetTrafficTest, TimerRunsOnlyWhileShown) {
    FixtureBackend backend;
    // Works through the menu because leaving the page and coming back is the point; the page
    // window outlives the change, so its handle can still be asked about the timer.
    OnMenu([&](HWND menu) {
        ChooseIndex(menu, SYSMAINT_NET_TRAFFIC);
        const HWND page = PageOf(menu, SYSMAINT_NET_TRAFFIC);
        EXPECT_TRUE(IsTimerInstalled(page, NETTRAFFIC_TIMER));
        Tick(page);
        Tick(page);
        ChooseIndex(menu, SYSMAINT_DEVICE_INFO);
        EXPECT_FALSE(IsTimerInstalled(page, NETTRAFFIC_TIMER));
        // Hidden for three seconds: the first sample after the show spans them.
        TrafficClock passing{};
        // Each clock reading moves the test clock on by a second without touching the byte
        // counters, so three readings stand for three seconds away.
        for (int i = 0; i < 3; i++) sc_get_traffic_clock(&passing);
        ChooseIndex(menu, SYSMAINT_NET_TRAFFIC);
        EXPECT_TRUE(IsTimerInstalled(page, NETTRAFFIC_TIMER));
        Tick(page);
        // 1,000,000 bits over 4 s give 250,000. A first sample of 0 here would mean that showing
        // the page had dropped the earlier counters.
        EXPECT_EQ(g_traffic_rx_history[0][0], 250000u) << "125,000 bytes over the 4 s since the last sample";
    });
}

}  // namespace
