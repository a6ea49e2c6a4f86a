// The PPPoE tab with the test back end: the account shown and stored, the
// reboot question before a change (declining stores nothing), the empty
// user name refused, the back end's answers turned into their messages.
#include <gtest/gtest.h>

#include <cstring>

#include "app/kit/sheet_widgets.h"
#include "app/settings/network_pppoe_tab.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"
#include "edit.h"

namespace {

// Position of the PPPoE tab in the sheet of the SYSMANAGE_NETWORK frame. OnTab sends it as the
// active index, so it must follow the tabs' order there.
constexpr int kPppoeTab = 2;

class PppoeTabTest : public NetworkTabTest {};

// Said compares whole strings, so this has to match the question's text to the letter.
const std::string kReboot = "The device restarts for the change to take effect. Go on?";

TEST_F(PppoeTabTest, ShowsTheAccountAndStoresItAfterTheQuestion) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, PPPOE_ENABLE), BUTTON_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(Text(page, PPPOE_USER), "dialer");
        EXPECT_FALSE(Enabled(page, PPPOE_USER)) << "off: the account is not edited";
        Check(page, PPPOE_ENABLE, true);
        EXPECT_TRUE(Enabled(page, PPPOE_USER));
        // The control at the box's id plus PPPOE_TITLE has to follow the switch together with the
        // box itself.
        EXPECT_TRUE(Enabled(page, PPPOE_PASSWORD + PPPOE_TITLE));
        Type(page, PPPOE_USER, "dialer2", SLEDIT_N_UPDATE);
        // Exactly 16 characters, enough to fill the field and leave no byte for a terminator. That
        // is why the check below builds its string with an explicit length: a C string comparison
        // would read past the field.
        Type(page, PPPOE_PASSWORD, "Sixteen-chars-16", SLEDIT_N_UPDATE);
        // Declined: nothing stored, nothing more said, Apply stays on.
        EXPECT_TRUE(Said(ApplyAnswering(page, IDNO), kReboot));
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
        EXPECT_TRUE(Enabled(page, PPPOE_APPLY));
        // The edits survived the refusal, so the same Apply asks again and this time goes on to
        // store.
        EXPECT_TRUE(Said(ApplyAnswering(page, IDYES), kReboot));
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->pppoe_enable, 1);
        EXPECT_STREQ(saved->pppoe_user, "dialer2");
        EXPECT_EQ(std::string(saved->pppoe_password, 16), "Sixteen-chars-16") << "all 16 bytes, no terminator";
        EXPECT_EQ(saved->nic[0].ipv4.ipv4, backend.records().net.nic[0].ipv4.ipv4) << "the rest goes back as read";
        // No step here sets work_mode, so the 2 can only come from the record that was read.
        EXPECT_EQ(saved->work_mode, 2);
        EXPECT_FALSE(Enabled(page, PPPOE_APPLY));
    });
}

// The account goes into the record as the device holds it when Apply is
// pressed: an address stored meanwhile (a lease, another sheet) stays.
TEST_F(PppoeTabTest, TheAccountIsStoredIntoTheRecordAsItStandsAtApply) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        Check(page, PPPOE_ENABLE, true);
        // Changed after the tab has been shown, so a copy taken at that time would be out of date
        // at Apply. The first octet is the lowest byte: C0, A8, 01, 42 give 192, 168, 1, 66.
        backend.records().net.nic[0].ipv4.ipv4 = 0x4201A8C0;  // 192.168.1.66
        backend.records().net.dhcp[0] = 1;
        EXPECT_TRUE(Said(ApplyAnswering(page, IDYES), kReboot));
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->pppoe_enable, 1);
        EXPECT_EQ(saved->nic[0].ipv4.ipv4, 0x4201A8C0u);
        EXPECT_EQ(saved->dhcp[0], 1);
    });
}

TEST_F(PppoeTabTest, NothingChangedStoresAtOnceAndOffKeepsTheAccount) {
    FixtureBackend backend;
    // Set before the tab opens, so that the page starts with PPPoE on and the first Apply changes
    // nothing.
    backend.records().net.pppoe_enable = 1;
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        Apply(page);  // no question
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 1u);
        Check(page, PPPOE_ENABLE, false);
        // With the switch already off, the empty name is neither refused nor stored. Type sets the
        // text directly, so a disabled box does not stop it.
        Type(page, PPPOE_USER, "", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Said(ApplyAnswering(page, IDYES), kReboot));
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->pppoe_enable, 0);
        EXPECT_STREQ(saved->pppoe_user, "dialer") << "turning PPPoE off keeps the stored account";
    });
}

TEST_F(PppoeTabTest, AnEmptyUserNameIsRefusedBeforeTheQuestion) {
    FixtureBackend backend;
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        Check(page, PPPOE_ENABLE, true);
        Type(page, PPPOE_USER, "", SLEDIT_N_UPDATE);
        // A single answer is queued, so the first box has to be the refusal. A reboot question
        // shown ahead of it would be read in its place and fail this check.
        EXPECT_TRUE(Said(ApplyAnswering(page), "Please enter a valid user name."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, PPPOE_USER));
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
    });
}

TEST_F(PppoeTabTest, TheBackEndsAnswersHaveTheirMessages) {
    struct Case {
        int code;
        const char* text;
    };
    // The first two codes have texts of their own; -7 takes the general text, which carries the
    // number.
    const Case cases[] = {
        {0x20000c, "The address is used by another device."},
        {0x200104, "The address is in the PoE cameras' network."},
        {-7, "Saving failed (error -7)."},
    };
    FixtureBackend backend;
    backend.records().net.pppoe_enable = 1;
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        for (const Case& c : cases) {
            backend.SetResult(sc_if_set_net_cfg, c.code);
            // Retyping the stored name sends the change notification but leaves the account equal
            // to the record. No reboot question comes first, and the one queued answer meets the
            // message for the result.
            Type(page, PPPOE_USER, "dialer", SLEDIT_N_UPDATE);
            EXPECT_TRUE(Said(ApplyAnswering(page), c.text)) << c.code;
            EXPECT_TRUE(Enabled(page, PPPOE_APPLY)) << "not stored: Apply stays on";
        }
    });
}

// The simulated device: nothing changed, so no question; the store fails.
TEST_F(PppoeTabTest, SimulatedDeviceReportsTheFailedSave) {
    // Without a FixtureBackend the store goes to the simulated device, whose -1 ends in the
    // general text.
    OnTab(SYSMANAGE_NETWORK, kPppoeTab, [&](HWND page) {
        EXPECT_TRUE(Said(ApplyAnswering(page), "Saving failed (error -1)."));
    });
}

}  // namespace
