// The NTP tab with the test back end: the record's values shown and stored
// field by field; the interval and port refused out of range with the focus
// back and nothing stored; off stores the switch alone.
#include <gtest/gtest.h>

#include "app/kit/sheet_widgets.h"
#include "app/settings/network_ntp_tab.h"
#include "edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

// Fourth in the network frame, after Basic, DDNS and PPPoE.
constexpr int kNtpTab = 3;

// Adds no saved copy of the device ability, because no case here changes it.
class NtpTabTest : public NetworkTabTest {};

TEST_F(NtpTabTest, ShowsTheRecordAndStoresItFieldByField) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kNtpTab, [&](HWND page) {
        EXPECT_TRUE(mg_SendMessage(mg_GetDlgItem(page, NTP_ENABLE), BUTTON_GETCHECK, 0, 0) == BST_CHECKED);
        EXPECT_EQ(Text(page, NTP_INTERVAL), "60");
        EXPECT_EQ(Text(page, NTP_SERVER), "pool.ntp.org");
        EXPECT_EQ(Text(page, NTP_PORT), "123");
        // The fields are usable because the record has NTP switched on; compare the simulated
        // device below, where it is off.
        EXPECT_TRUE(Enabled(page, NTP_PORT));
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NTP_SERVER), SLEDIT_GETMAXLEN, 0, 0), 64);
        EXPECT_FALSE(Enabled(page, NTP_APPLY));
        // 10080 here and 65535 below are the tops of their ranges, so this test also proves that
        // the upper edges are accepted.
        Type(page, NTP_INTERVAL, "10080", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(page, NTP_APPLY)) << "an edit arms Apply";
        Type(page, NTP_SERVER, "time.example.org", SLEDIT_N_UPDATE);
        Type(page, NTP_PORT, "65535", SLEDIT_N_UPDATE);
        Apply(page);
        // NTP and DDNS share one record, so saving this tab writes the DDNS half too. It must go
        // back as it was read, or an NTP save would wipe the DDNS settings.
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ntp_enable, 1);
        EXPECT_EQ(saved->ntp_interval, 10080);
        EXPECT_STREQ(saved->ntp_server, "time.example.org");
        EXPECT_EQ(saved->ntp_port, 65535);
        EXPECT_EQ(saved->ddns_type, 1) << "the DDNS part goes back as read";
        EXPECT_STREQ(saved->ddns[1].domain, "nvr.dyndns.example");
        EXPECT_FALSE(Enabled(page, NTP_APPLY)) << "stored: Apply off";
    });
}

TEST_F(NtpTabTest, OutOfRangeValuesAreRefusedWithTheirRangeAndNothingIsStored) {
    struct Case {
        const char* interval;
        const char* port;
        int focus;
        const char* hint;
    };
    // Covers just below and just above each range, an empty interval, which is refused like 0, and
    // finally both fields wrong, where only the interval is reported.
    const Case cases[] = {
        {"0", "123", NTP_INTERVAL, "Interval: enter a value from 1 to 10080."},
        {"", "123", NTP_INTERVAL, "Interval: enter a value from 1 to 10080."},
        {"10081", "123", NTP_INTERVAL, "Interval: enter a value from 1 to 10080."},
        {"60", "0", NTP_PORT, "Server port: enter a value from 1 to 65535."},
        {"60", "65536", NTP_PORT, "Server port: enter a value from 1 to 65535."},
        {"0", "0", NTP_INTERVAL, "Interval: enter a value from 1 to 10080."},  // the interval first
    };
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kNtpTab, [&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.interval) + " / " + c.port);
            // Both fields are typed in every row, so a bad value never carries over: the fourth
            // row puts 60 back after 10081 before it tests the port.
            Type(page, NTP_INTERVAL, c.interval, SLEDIT_N_UPDATE);
            Type(page, NTP_PORT, c.port, SLEDIT_N_UPDATE);
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.hint)) << (seen.empty() ? "no box" : seen.front());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            // The total can be compared with 0 because no row in this test is ever stored.
            EXPECT_EQ(backend.Calls(sc_if_set_ntp_ddns_cfg), 0u);
            EXPECT_TRUE(Enabled(page, NTP_APPLY));
        }
    });
}

TEST_F(NtpTabTest, OffStoresTheSwitchAloneWithoutCheckingTheFields) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kNtpTab, [&](HWND page) {
        // 0 would be refused with NTP on. Here it must neither stop the save nor reach the record.
        Type(page, NTP_INTERVAL, "0", SLEDIT_N_UPDATE);
        Check(page, NTP_ENABLE, false);
        EXPECT_FALSE(Enabled(page, NTP_INTERVAL));
        // Switching off greys the title along with its field; the title's id is the field's id
        // plus NTP_TITLE.
        EXPECT_FALSE(Enabled(page, NTP_INTERVAL + NTP_TITLE));
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ntp_enable, 0);
        EXPECT_EQ(saved->ntp_interval, 60) << "the stored interval stays";
    });
}

// A save the device refused leaves nothing behind: the next Apply starts
// from the stored record, so NTP switched off keeps the stored server.
TEST_F(NtpTabTest, ARefusedEditIsNotStoredByTheNextApply) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kNtpTab, [&](HWND page) {
        Type(page, NTP_SERVER, "refused-server", SLEDIT_N_UPDATE);
        Type(page, NTP_INTERVAL, "30", SLEDIT_N_UPDATE);
        // Fails the store after both edits passed the tab's own checks, so the values got as far
        // as the device call.
        backend.Override(sc_if_set_ntp_ddns_cfg, [](const NtpDdnsCfg*) { return -1; });  // nothing kept
        // The failure opens a box that has to be answered; its text is not the point here.
        ApplyAnswering(page);
        backend.Restore(sc_if_set_ntp_ddns_cfg);
        // With NTP off the boxes are not copied into the record, so the server and interval sent
        // next reveal which record the tab started from. Had the failed save altered a copy the
        // tab keeps, "refused-server" and 30 would go out now.
        Check(page, NTP_ENABLE, false);
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ntp_enable, 0);
        EXPECT_STREQ(saved->ntp_server, "pool.ntp.org") << "the stored server, not the refused one";
        EXPECT_EQ(saved->ntp_interval, 60) << "the stored interval, not the refused one";
    });
}

// Made and not yet shown (the frame opens on its first tab), the three
// fields are disabled; their titles are not.
TEST_F(NtpTabTest, TheFieldsAreMadeDisabled) {
    FixtureBackend backend;
    // Opening tab 0 leaves the NTP page made but never shown, so its state is the one it was
    // created with. It is then fetched by index, without being made active.
    OnTab(SYSMANAGE_NETWORK, 0, [&](HWND) {
        const auto ntp = static_cast<HWND>(
            mg_SendMessage(Tabs(Frame(SYSMANAGE_NETWORK)), PROPSHEET_GETPAGE, static_cast<WPARAM>(kNtpTab), 0));
        ASSERT_TRUE(gui_window_valid(ntp));
        for (int id : {NTP_INTERVAL, NTP_SERVER, NTP_PORT}) {
            EXPECT_FALSE(Enabled(ntp, id)) << id;
            EXPECT_TRUE(Enabled(ntp, id + NTP_TITLE)) << id;
        }
    });
}

// The simulated device: an empty record, NTP off; its store fails and says so.
TEST_F(NtpTabTest, SimulatedDeviceReportsTheFailedSave) {
    OnTab(SYSMANAGE_NETWORK, kNtpTab, [&](HWND page) {
        EXPECT_FALSE(Enabled(page, NTP_SERVER));
        // NTP is already off, so this leaves the setting as it is but arms Apply. With the switch
        // off no range is checked, and Apply goes straight to the store, whose -1 ends up in the
        // message.
        Check(page, NTP_ENABLE, false);
        EXPECT_TRUE(Said(ApplyAnswering(page), "Saving failed (error -1)."));
        EXPECT_TRUE(Enabled(page, NTP_APPLY)) << "not stored: Apply stays on";
    });
}

}  // namespace
