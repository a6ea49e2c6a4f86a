// The network detection and network state pages: the interfaces the back
// end reports present in the list and the per-interface lines, their
// traffic, the connectivity test, the packet capture, the status check and
// its bounded text; the state page's list.
#include "maintenance/maintenance_suite.h"

#include <algorithm>
#include <cstring>

#include "app/kit/sheet_verbs.h"
#include "app/maintenance/net_detect_page.h"
#include "app/maintenance/net_state_page.h"
#include "app/search/export_path_dialog.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "gui.h"
#include "message_box.h"
#include "support/backend_fixture.h"
#include "timer.h"

namespace {

// Checks the network detection and network state pages by sending them the commands and timer
// ticks a user or the clock would cause, then reading their controls and message boxes. A test
// that needs interfaces makes a FixtureBackend and sets its records before opening a page, and
// keeps it alive until the page has closed. Box presses a button and collects what the box says,
// which Shows then searches. The device ability is a global that tests change, so it is saved
// before each test and put back after it.
class NetDetectTest : public MaintenanceSuite {
protected:
    void SetUp() override {
        MaintenanceSuite::SetUp();
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        // Both are globals, so a busy flag or an old request would otherwise carry over to the
        // next test.
        g_dvd_export_busy = 0;
        std::memset(&g_netdetect_request, 0, sizeof g_netdetect_request);
        MaintenanceSuite::TearDown();
    }
    // The test back end's two NICs, each on its own: eth0 and eth1.
    static void TwoNics(FixtureBackend& backend) {
        // Call this before the page opens, since the page's list is checked as soon as it is
        // shown. The ability's count has to change along with the records, and TearDown puts it
        // back.
        backend.records().net.pppoe_enable = 0;
        backend.records().net.work_mode = 2;
        g_device_ability->nic_count = 2;
    }
    static int Items(HWND page) {
        return static_cast<int>(gui_ctrl_send(page, NETDETECT_NIC, COMBOBOX_GETCOUNT, 0, 0));
    }
    // Presses button and answers the box it opens with OK: the box's
    // caption then its texts.
    static std::vector<std::string> Box(HWND page, int button) {
        std::vector<std::string> seen;
        // Set up before the command, which does not return until its box is answered. The caption
        // is read first because answering closes the box. Capturing seen by reference works
        // because the callback runs during Command, while seen still exists.
        Inside([&] {
            char caption[256] = "";
            mg_GetWindowText(mg_GetActiveWindow(), caption, sizeof caption);
            seen.push_back(caption);
            for (const std::string& t : AnswerActiveBox(IDOK)) seen.push_back(t);
        });
        Command(page, button);
        return seen;
    }
    static bool Shows(const std::vector<std::string>& texts, const std::string& text) {
        // Matches a whole text, not a part of one, so line breaks in the expected text count too.
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    DeviceAbility saved_{};
};

TEST_F(NetDetectTest, SimulatedDeviceHasNoInterface) {
    OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
        EXPECT_EQ(Items(page), 0);
        EXPECT_FALSE(gui_window_valid(gui_sheet_ctrl(page, NETDETECT_NIC_NAME)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, NETDETECT_CAPTURE)));
        const std::vector<std::string> check = Box(page, NETDETECT_STATE_CHECK);
        // Stops here if no box was seen, since check[0] would then read past an empty vector.
        ASSERT_FALSE(check.empty());
        EXPECT_EQ(check[0], "Status check");
        EXPECT_TRUE(Shows(check, "No interface works.")) << check.size();
        EXPECT_TRUE(Shows(Box(page, NETDETECT_CAPTURE), "The backup device has no room left."));
        // No interface to test: Test does nothing, not even the empty
        // address's hint.
        const HWND sheet = mg_GetActiveWindow();
        bool hinted = false;
        // Box cannot be used where no box is expected. The condition accepts just an active window
        // other than the sheet that the sheet hosts; should one open, it is answered, and the test
        // fails on hinted instead of hanging.
        InsideWhen([sheet] { const HWND a = mg_GetActiveWindow(); return a != sheet && GetHosting(a) == sheet; },
                   [&hinted] {
                       hinted = true;
                       AnswerActiveBox(IDOK);
                   },
                   1, false);
        Command(page, NETDETECT_TEST);
        EXPECT_FALSE(hinted);
    });
}

TEST_F(NetDetectTest, PresentInterfacesFillTheListAndTheirLines) {
    FixtureBackend backend;
    TwoNics(backend);
    OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
        ASSERT_EQ(Items(page), 2);
        EXPECT_EQ(gui_ctrl_selected(page, NETDETECT_NIC), 0) << "the first interface chosen";
        EXPECT_EQ(Text(page, NETDETECT_NIC_NAME), "eth0");
        // Each interface's line has its controls at the first line's ids plus its index, so + 1 is
        // eth1's.
        EXPECT_EQ(Text(page, NETDETECT_NIC_NAME + 1), "eth1");
        EXPECT_EQ(Text(page, NETDETECT_NIC_ADDRESS + 1), "0.0.0.0");
        Rect first{}, second{};
        mg_GetWindowRect(mg_GetDlgItem(page, NETDETECT_NIC_NAME), &first);
        mg_GetWindowRect(mg_GetDlgItem(page, NETDETECT_NIC_NAME + 1), &second);
        // The lines touch without a gap: if the first name runs from 100 to 124, the second starts
        // at 124.
        EXPECT_EQ(second.top - first.top, first.bottom - first.top) << "a line below the one before";

        // Their traffic, received and sent together, once a second.
        mg_SendMessage(page, MSG_TIMER, NETDETECT_TIMER, 0);
        EXPECT_EQ(Text(page, NETDETECT_NIC_TRAFFIC + 1), "0bps") << "the first sample has nothing to compare with";
        // The second tick, sent by hand so that the test need not wait, gives the page a
        // difference to show.
        mg_SendMessage(page, MSG_TIMER, NETDETECT_TIMER, 0);
        char rate[64];
        // The expected text comes from the GUI's own formatter, so the test fixes the rate and not
        // its wording.
        gui_bitrate_bps_to_text(rate, sizeof rate, 1500000);
        EXPECT_EQ(Text(page, NETDETECT_NIC_TRAFFIC), rate);
        EXPECT_EQ(Text(page, NETDETECT_NIC_TRAFFIC + 1), rate);

        // A disc being written keeps the capture from starting.
        g_dvd_export_busy = 1;
        // Setting the flag alone does not touch the button; the refresh makes the page look at it
        // again.
        Command(page, NETDETECT_REFRESH);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, NETDETECT_CAPTURE)));
        g_dvd_export_busy = 0;
        Command(page, NETDETECT_REFRESH);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, NETDETECT_CAPTURE)));
    });
    // An interface the back end does not report present is left out.
    backend.records().nic_present = 0;
    // The ability still counts two interfaces here, so an empty list shows that the count alone
    // does not bring one in.
    OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
        EXPECT_EQ(Items(page), 0);
        EXPECT_FALSE(gui_window_valid(gui_sheet_ctrl(page, NETDETECT_NIC_NAME)));
    });
}

TEST_F(NetDetectTest, ConnectivityTestReportsSentAndLost) {
    FixtureBackend backend;
    TwoNics(backend);
    OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
        // No address: the field's hint, nothing sent.
        EXPECT_FALSE(Box(page, NETDETECT_TEST).empty());
        EXPECT_EQ(backend.Calls(sc_net_connect_test), 0u);

        gui_ctrl_set_text(page, NETDETECT_ADDRESS, "192.168.1.1");
        gui_ctrl_select(page, NETDETECT_NIC, 1);
        // Raised beforehand so that the 0 read after the test proves that the flag was cleared on
        // the way.
        SetPowerKeyDownFlag(1);
        const std::vector<std::string> result = Box(page, NETDETECT_TEST);
        EXPECT_EQ(g_power_key_down, 0);
        // Argument 0 is the interface chosen in the list, index 1 being eth1, and argument 1 the
        // address typed.
        EXPECT_EQ(backend.LastText(sc_net_connect_test, 0), "eth1");
        EXPECT_EQ(backend.LastText(sc_net_connect_test, 1), "192.168.1.1");
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(result[0], "Connectivity test");
        EXPECT_TRUE(Shows(result, "4 packets sent.\nPacket loss: 25%"));

        // The loss is the share of packets unanswered: 3 sent and 0 received is 100%. Zero sent
        // has no percentage and reads as no working interface, and so does a failing code, even
        // with 4 of 4 answered.
        const struct {
            int code, sent, received;
            const char* text;
        } cases[] = {
            {0, 10, 10, "10 packets sent.\nPacket loss: 0%"},
            {0, 3, 0, "3 packets sent.\nPacket loss: 100%"},
            {0, 2, 5, "2 packets sent.\nPacket loss: 0%"},  // more answers than packets: none lost
            {0, 0, 0, "No interface works."},
            {-1, 4, 4, "No interface works."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            backend.Override(sc_net_connect_test, [&](const char*, const char*, NetTestResult* r) {
                r->sent = c.sent;
                r->received = c.received;
                return c.code;
            });
            // The address and eth1 are still set from above, so each case gets past the empty
            // address check.
            EXPECT_TRUE(Shows(Box(page, NETDETECT_TEST), c.text));
        }
    });
}

TEST_F(NetDetectTest, StatusCheckNamesInterfacesWhenThereAreSeveral) {
    {
        // The braces end this back end before the next one is made. With one interface the text
        // has no name line above it.
        FixtureBackend backend;
        backend.records().net.work_mode = 0;  // the bond alone
        OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
            EXPECT_TRUE(Shows(Box(page, NETDETECT_STATE_CHECK), "The interface works.\n"));
            EXPECT_EQ(g_power_key_down, 0);
        });
    }
    FixtureBackend backend;
    TwoNics(backend);
    OnPage(SYSMAINT_NET_DETECT, [&](HWND page) {
        const std::string both = "eth0:\nThe interface works.\neth1:\nThe interface works.\n";
        EXPECT_TRUE(Shows(Box(page, NETDETECT_STATE_CHECK), both));
        // A text never passes its buffer: a block that does not fit is cut.
        for (size_t size : {size_t{1}, size_t{10}, both.size(), both.size() + 1}) {
            // Eight spare bytes of x show a write past size. The full text has 54 characters: size
            // 1 leaves an empty string, 10 leaves "eth0:", a line break and "The", 54 loses just
            // the last line break, and 55 holds it whole with its null.
            std::vector<char> out(size + 8, 'x');
            gui_netdetect_state_text(out.data(), size, 2);
            EXPECT_EQ(std::string(out.data()), both.substr(0, size - 1)) << size;
            EXPECT_EQ(out[size], 'x') << "nothing written past " << size;
        }
    });
}

TEST_F(NetDetectTest, TimerRunsOnlyWhileShown) {
    FixtureBackend backend;
    // OnMenu instead of OnPage, because the test changes pages within one opening and asks the
    // first page about its timer after leaving it.
    OnMenu([&](HWND menu) {
        ChooseIndex(menu, SYSMAINT_NET_DETECT);
        const HWND page = PageOf(menu, SYSMAINT_NET_DETECT);
        EXPECT_TRUE(IsTimerInstalled(page, NETDETECT_TIMER));
        ChooseIndex(menu, SYSMAINT_NET_STATE);
        EXPECT_FALSE(IsTimerInstalled(page, NETDETECT_TIMER));
        // The state page: its two columns, nothing the device reports.
        const HWND state = PageOf(menu, SYSMAINT_NET_STATE);
        const HWND list = mg_GetDlgItem(state, NETSTATE_LIST);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCOLUMNCOUNT, 0, 0), 2);
        // Refreshed before counting, so the list is shown to stay empty after a fresh read as
        // well.
        Command(state, NETSTATE_REFRESH);
        EXPECT_EQ(Rows(list), 0);
    });
}

}  // namespace
