// The host and ports tab with the test back end: the record shown through
// the address conversion and stored field by field over the stored
// NetCfg; unset addresses shown empty and taken as 0.0.0.0; every port
// refused at its range's edges; the device's refusals with their field; the
// fast-load hint; the rows the device does not offer closed up; and the
// simulated device refusing every alarm host.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/kit/sheet.h"
#include "app/settings/network_host_tab.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

constexpr int kHostTab = 2;  // the simulated device offers no platform access tab
const char* const kAlarmHostRefused = "Please enter a valid alarm host address.";
// Shared by two tests, because the tab's own range check and the device's refusal code must lead
// to the same wording.
const char* const kHttpHint = "The HTTP port must be a number from 1 to 65535, not used by another service.";
const char* const kRtspHint = "The RTSP port must be a number from 1 to 65535, not used by another service.";

// Like the frames' fixture, this one restores g_device_ability after each case, which lets a case
// clear the flags that decide which rows exist.
class HostTabTest : public NetworkTabTest {
protected:
    void SetUp() override {
        NetworkTabTest::SetUp();
        // Copied before the bandwidth modes are filled in, so they too are undone at the end.
        saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        // Five bandwidth modes of two numbers each.
        g_device_ability->bandwidth = 1;
        for (uint32_t i = 0; i < 5; i++) {
            // The low 16 bits hold the first number and the high 16 bits the second. For i = 2
            // that is 6 and 30, which the combo box must show as "6 / 30 Mbps".
            const uint32_t pair = (i + 1) * 2 | (i + 1) * 10 << 16;
            // memcpy writes the pair in the machine's own byte order and does not need band_mode
            // to be aligned for a 32-bit value.
            std::memcpy(g_device_ability->band_mode + 4 * i, &pair, 4);
        }
    }
    void TearDown() override {
        *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    static void OnHost(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK_ADVANCED, kHostTab, check); }
    static bool Checked(HWND page, int id) {
        return mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Tops are compared only with one another, to tell whether one control took another's place,
    // so the origin they are measured from does not matter.
    static int Top(HWND page, int id) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(page, id), &r);
        return r.top;
    }

private:
    std::unique_ptr<DeviceAbility> saved_;
};

TEST_F(HostTabTest, ShowsTheRecordAndStoresItOverTheStoredOne) {
    FixtureBackend backend;
    OnHost([&](HWND page) {
        EXPECT_EQ(Text(page, HOST_ALARM_ADDRESS), "192.168.1.200");
        EXPECT_EQ(Text(page, HOST_ALARM_PORT), "7200");
        EXPECT_EQ(Text(page, HOST_SERVICE_PORT), "8000");
        EXPECT_EQ(Text(page, HOST_HTTP_PORT), "80");
        EXPECT_EQ(Text(page, HOST_MULTICAST), "239.0.0.1");
        EXPECT_EQ(Text(page, HOST_RTSP_PORT), "554");
        EXPECT_TRUE(Checked(page, HOST_FASTLOAD));
        EXPECT_EQ(Items(page, HOST_BANDWIDTH),
                  (std::vector<std::string>{"2 / 10 Mbps", "4 / 20 Mbps", "6 / 30 Mbps", "8 / 40 Mbps", "10 / 50 Mbps"}));
        // The record holds an index into the mode list, not a speed: 2 selects the third entry, "6
        // / 30 Mbps".
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, HOST_BANDWIDTH), COMBOBOX_GETSELECTED, 0, 0), 2);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, HOST_ALARM_ADDRESS), SLEDIT_GETMAXLEN, 0, 0), 64);
        // Five characters are enough for 65535 but also admit 65536 to 99999, so the length limit
        // cannot replace the range check.
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, HOST_HTTP_PORT), SLEDIT_GETMAXLEN, 0, 0), 5);
        EXPECT_FALSE(Enabled(page, HOST_APPLY));

        // This first edit has to arm Apply, which was off while the boxes still matched the
        // record.
        Type(page, HOST_ALARM_ADDRESS, "10.0.0.5", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(page, HOST_APPLY));
        Type(page, HOST_ALARM_PORT, "7201", SLEDIT_N_UPDATE);
        Type(page, HOST_SERVICE_PORT, "8001", SLEDIT_N_UPDATE);
        Type(page, HOST_HTTP_PORT, "8080", SLEDIT_N_UPDATE);
        Type(page, HOST_MULTICAST, "239.1.2.3", SLEDIT_N_UPDATE);
        Type(page, HOST_RTSP_PORT, "1554", SLEDIT_N_UPDATE);
        // Unchecking brings up no hint, so no answer has to be arranged here.
        Check(page, HOST_FASTLOAD, false);
        Choose(page, HOST_BANDWIDTH, 4);
        Apply(page);
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->alarm_host.ipv4, 10u | 5u << 24);
        EXPECT_EQ(saved->alarm_host_port, 7201);
        EXPECT_EQ(saved->nic[0].service_port, 8001);
        EXPECT_EQ(saved->http_port, 8080);
        EXPECT_EQ(saved->multicast.ipv4, 239u | 1u << 8 | 2u << 16 | 3u << 24);
        EXPECT_EQ(saved->rtsp_port, 1554);
        EXPECT_EQ(saved->fast_load, 0);
        EXPECT_EQ(saved->bandwidth_mode, 4);
        // What the tab does not show is stored as it was.
        EXPECT_EQ(saved->nic[0].mtu, 1500);
        EXPECT_STREQ(saved->pppoe_user, "dialer");
        EXPECT_EQ(saved->work_mode, 2);
        // A successful store turns Apply off again; the refusal tests below expect the opposite.
        EXPECT_FALSE(Enabled(page, HOST_APPLY));
    });
}

TEST_F(HostTabTest, UnsetAddressesShowEmptyAndEmptyBoxesStoreNone) {
    FixtureBackend backend;
    backend.records().net.alarm_host = NetAddr{};
    // The multicast address as an unset IPv6 address.
    backend.Override(sc_addr_to_text, [](const NetAddr* addr, char* text, int32_t size) {
        std::snprintf(text, static_cast<size_t>(size), "%s", addr->ipv4 ? "::" : "0.0.0.0");
        return 0;
    });
    OnHost([&](HWND page) {
        EXPECT_EQ(Text(page, HOST_ALARM_ADDRESS), "");
        EXPECT_EQ(Text(page, HOST_MULTICAST), "");
        // Only the port is edited, so both address boxes are still empty when Apply converts them.
        Type(page, HOST_ALARM_PORT, "7300", SLEDIT_N_UPDATE);
        Apply(page);
        EXPECT_EQ(backend.LastText(sc_text_to_addr, 0), "0.0.0.0") << "the multicast box, converted last";
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->alarm_host.ipv4, 0u);
        EXPECT_EQ(saved->multicast.ipv4, 0u);
        EXPECT_EQ(saved->alarm_host_port, 7300);
    });
}

TEST_F(HostTabTest, PortsAreCheckedAtTheirRangesEdges) {
    struct Case {
        int field;
        const char* text;
        const char* said;  // null: stored
    };
    const char* const alarm = "Alarm host port: enter a value from 0 to 65535.";
    const char* const service = "Service port: enter a value from 2000 to 65535.";
    // The rows test both sides of each limit: 0 to 65535 for the alarm host, 2000 to 65535 for the
    // service port, and 1 to 65535 for HTTP and RTSP. The empty alarm port shows that an empty box
    // is refused and not read as 0, which would be allowed.
    const Case cases[] = {
        {HOST_ALARM_PORT, "0", nullptr},        {HOST_ALARM_PORT, "65535", nullptr},
        {HOST_ALARM_PORT, "65536", alarm},      {HOST_ALARM_PORT, "", alarm},
        {HOST_SERVICE_PORT, "1999", service},   {HOST_SERVICE_PORT, "2000", nullptr},
        {HOST_SERVICE_PORT, "65535", nullptr},  {HOST_SERVICE_PORT, "65536", service},
        {HOST_HTTP_PORT, "0", kHttpHint},       {HOST_HTTP_PORT, "1", nullptr},
        {HOST_HTTP_PORT, "65535", nullptr},     {HOST_HTTP_PORT, "65536", kHttpHint},
        {HOST_RTSP_PORT, "0", kRtspHint},       {HOST_RTSP_PORT, "1", nullptr},
        {HOST_RTSP_PORT, "65535", nullptr},     {HOST_RTSP_PORT, "99999", kRtspHint},
    };
    FixtureBackend backend;
    OnHost([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
            // Kept so that a refused text can be taken out again; left in place, it would make the
            // Apply of every later row fail on this field.
            const std::string was = Text(page, c.field);
            // Counted per row, as accepted rows do store: an accepted value must add exactly one
            // call and a refused one none.
            const size_t before = backend.Calls(sc_if_set_net_cfg);
            Type(page, c.field, c.text, SLEDIT_N_UPDATE);
            // Accepted values stay in their boxes, so by the last rows several ports are 65535 at
            // once and are still stored. The tab checks only ranges; a clash between ports is
            // reported by the device as HOST_PORT_CONFLICT.
            if (!c.said) {
                Apply(page);
                ASSERT_EQ(backend.Calls(sc_if_set_net_cfg), before + 1);
                const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
                // Picks the member that belongs to the edited field. The service port sits in the
                // first network card's entry, the others directly in NetCfg.
                const int port = c.field == HOST_ALARM_PORT     ? saved->alarm_host_port
                                 : c.field == HOST_SERVICE_PORT ? saved->nic[0].service_port
                                 : c.field == HOST_HTTP_PORT    ? saved->http_port
                                                                : saved->rtsp_port;
                EXPECT_EQ(port, std::atoi(c.text));
                continue;
            }
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.front());
            // The refusal must lead the user back to the wrong field, send nothing to the device
            // and leave Apply on for another try.
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.field));
            EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), before);
            EXPECT_TRUE(Enabled(page, HOST_APPLY));
            Type(page, c.field, was, SLEDIT_N_UPDATE);
        }
    });
}

// The device's own refusals, each with its message and, where it has one,
// its field's focus; Apply stays armed.
TEST_F(HostTabTest, DeviceRefusalsShowTheirField) {
    struct Case {
        int code;
        const char* said;
        int focus;
    };
    // A focus of 0 means the row makes no claim about focus. The last row, -5, has no message of
    // its own and falls to the general text, which quotes the number.
    const Case cases[] = {
        {HOST_BAD_ALARM_PORT, "Alarm host port: enter a value from 0 to 65535.", HOST_ALARM_PORT},
        {HOST_BAD_SERVICE_PORT, "Service port: enter a value from 2000 to 65535.", HOST_SERVICE_PORT},
        {HOST_BAD_HTTP_PORT, kHttpHint, HOST_HTTP_PORT},
        {HOST_PORT_CONFLICT, "The port is already in use.", 0},
        {HOST_BAD_RTSP_PORT, kRtspHint, HOST_RTSP_PORT},
        {HOST_BAD_HTTPS_PORT, "HTTPS port: enter a value from 1 to 65535.", 0},
        {-5, "Saving failed (error -5).", 0},
    };
    FixtureBackend backend;
    OnHost([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.said);
            backend.SetResult(sc_if_set_net_cfg, c.code);
            // Focus starts on Apply in each row, so a field still focused from the row before
            // cannot pass for this row's result.
            SetFocusChild(mg_GetDlgItem(page, HOST_APPLY));
            // A valid value, so the tab's own check passes and the code returned by the store
            // decides the message.
            Type(page, HOST_ALARM_PORT, "7200", SLEDIT_N_UPDATE);
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.front());
            if (c.focus) {
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            }
            EXPECT_TRUE(Enabled(page, HOST_APPLY));
        }
        // Codes that say nothing.
        for (int quiet : {0x200001, static_cast<int>(HOST_QUIET)}) {
            backend.SetResult(sc_if_set_net_cfg, quiet);
            Apply(page);
            EXPECT_TRUE(Enabled(page, HOST_APPLY));
        }
        // The addresses the conversion refuses, the alarm host first.
        backend.Restore(sc_if_set_net_cfg);
        // Taken after the refused stores above, so only the attempts with bad addresses are
        // measured against it.
        const size_t stores = backend.Calls(sc_if_set_net_cfg);
        // Both addresses are made bad, the multicast one first, to show that the order of checking
        // decides and not the order of typing. Once the alarm host is corrected, the multicast
        // address is the one reported.
        Type(page, HOST_MULTICAST, "239.0.0.999", SLEDIT_N_UPDATE);
        Type(page, HOST_ALARM_ADDRESS, "alarm host", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Said(ApplyAnswering(page), kAlarmHostRefused));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, HOST_ALARM_ADDRESS));
        Type(page, HOST_ALARM_ADDRESS, "10.0.0.5", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Said(ApplyAnswering(page), "Please enter a valid multicast address."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, HOST_MULTICAST));
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), stores);
    });
}

TEST_F(HostTabTest, CheckingFastLoadWarnsAndUncheckingSaysNothing) {
    FixtureBackend backend;
    OnHost([&](HWND page) {
        Check(page, HOST_FASTLOAD, false);  // no box: none is answered
        EXPECT_TRUE(Enabled(page, HOST_APPLY));
        std::vector<std::string> seen;
        // The answer has to be arranged before the switch is checked: checking it opens the hint,
        // which must be answered while that call is still running. The lambda writes to seen,
        // which is why seen is declared outside it.
        Inside([&] { seen = AnswerActiveBox(IDOK); });
        Check(page, HOST_FASTLOAD, true);
        EXPECT_TRUE(Said(seen, "Fast loading takes effect after the device restarts."));
    });
}

// A row the device does not offer is left out, and the rows under it take
// its place.
TEST_F(HostTabTest, RowsTheDeviceLacksCloseUp) {
    FixtureBackend backend;
    // Measured with every row present and kept outside the lambdas, as the later visits compare
    // their shorter layouts with these positions.
    int rtspTop = 0, fastLoadTop = 0, titleTop = 0;
    OnHost([&](HWND page) {
        rtspTop = Top(page, HOST_RTSP_PORT);
        fastLoadTop = Top(page, HOST_FASTLOAD);
        titleTop = Top(page, HOST_RTSP_PORT + HOST_TITLE);
        EXPECT_LT(rtspTop, fastLoadTop);
    });
    // Without this flag the RTSP row is not made. The flags change between visits, not during one,
    // so that the next OnHost lays the page out with them.
    g_device_ability->gui_flags &= ~0x20u;
    OnHost([&](HWND page) {
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, HOST_RTSP_PORT)));
        EXPECT_EQ(Top(page, HOST_FASTLOAD), rtspTop);
        // A title's id is its field's id plus HOST_TITLE. Titles are compared with titles, as a
        // title and its field need not have the same top.
        EXPECT_EQ(Top(page, HOST_FASTLOAD + HOST_TITLE), titleTop);
        EXPECT_EQ(Top(page, HOST_BANDWIDTH), fastLoadTop);
    });
    // The RTSP flag is still clear, so two rows are now gone and the bandwidth row moves up two
    // places, to where RTSP was.
    g_device_ability->net_flags &= ~0x200u;
    OnHost([&](HWND page) {
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, HOST_FASTLOAD)));
        EXPECT_EQ(Top(page, HOST_BANDWIDTH), rtspTop);
        EXPECT_EQ(Top(page, HOST_BANDWIDTH + HOST_TITLE), titleTop);
    });
}

// The simulated device converts no address: every Apply ends at the alarm host.
TEST_F(HostTabTest, SimulatedDeviceRefusesEveryAlarmHost) {
    // No FixtureBackend is created here, so the simulated device answers: its record shows an
    // empty address and port 0.
    OnHost([&](HWND page) {
        EXPECT_EQ(Text(page, HOST_ALARM_ADDRESS), "");
        EXPECT_EQ(Text(page, HOST_ALARM_PORT), "0");
        // 8000 is inside the service port's range, so that field cannot be the one Apply complains
        // about.
        Type(page, HOST_SERVICE_PORT, "8000", SLEDIT_N_UPDATE);
        for (const char* address : {"", "192.168.1.200"}) {
            Type(page, HOST_ALARM_ADDRESS, address, SLEDIT_N_UPDATE);
            // Moved away in each pass, so the second refusal has to bring the focus back by
            // itself.
            SetFocusChild(mg_GetDlgItem(page, HOST_APPLY));
            EXPECT_TRUE(Said(ApplyAnswering(page), kAlarmHostRefused));
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, HOST_ALARM_ADDRESS));
            EXPECT_TRUE(Enabled(page, HOST_APPLY));
        }
    });
}

}  // namespace
