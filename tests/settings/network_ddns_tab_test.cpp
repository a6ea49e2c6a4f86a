// The DDNS tab with the test back end on a device that offers every type:
// the shown type's block stored field by field, the edits of a type kept
// while switching types, the region and country of type 4, DDNS off, and
// the back end's answers turned into their messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/network_ddns_tab.h"
#include "backend/device_ability.h"
#include "edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

// Works the DDNS page through its controls and compares the record handed to
// sc_if_set_ntp_ddns_cfg with what was typed. The usual path is to declare a FixtureBackend, open
// the page with OnDdns, edit with Type, Choose or Check, press Apply and read the stored record
// with LastInput. Anything the page is to find when it opens, such as the status or the type mask,
// has to be set before OnDdns. The device ability is a global that outlives a test, so the fixture
// lends out a changed one and puts the old one back.
constexpr int kDdnsTab = 1;

class DdnsTabTest : public NetworkTabTest {
protected:
    // The copy is taken before the mask is changed; taken afterwards, it would hand the widened
    // mask on to later tests.
    void SetUp() override {
        NetworkTabTest::SetUp();
        saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        // 0x1F has bits 0 to 4 set, which matches the five types the first test finds in the list.
        // A mask of 0 leaves the list empty.
        g_device_ability->ddns_type_mask = 0x1F;
    }
    // Goes in the reverse order of SetUp: the device first, then the base fixture.
    void TearDown() override {
        *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    static void OnDdns(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK, kDdnsTab, check); }
    // Gives the value carried by the selected item, not its position: the region test expects
    // country 248 from a list of 50 items.
    static int Selected(HWND page, int id) {
        return static_cast<int>(mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETSELECTED, 0, 0));
    }
    std::unique_ptr<DeviceAbility> saved_;
};

using Texts = std::vector<std::string>;

// Only the domain and the password are edited. The checks on the server, the user, block 0 and the
// NTP interval then show that a save starts from the stored record and replaces just what was
// changed.
TEST_F(DdnsTabTest, ShowsTheStoredTypeAndStoresItsBlockFieldByField) {
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        EXPECT_EQ(Items(page, DDNS_TYPE), (Texts{"IP Server", "DynDNS", "Peanut Hull", "No-IP", "EasyDDNS"}));
        EXPECT_EQ(Selected(page, DDNS_TYPE), 1);
        EXPECT_EQ(Text(page, DDNS_SERVER), "members.dyndns.example");
        EXPECT_EQ(Text(page, DDNS_DOMAIN), "nvr.dyndns.example");
        EXPECT_EQ(Text(page, DDNS_USER), "dyn-user");
        EXPECT_EQ(Text(page, DDNS_STATUS), "Registered");
        EXPECT_TRUE(Enabled(page, DDNS_USER));
        EXPECT_FALSE(Enabled(page, DDNS_REGION)) << "type 1 has no region";
        // Apply is disabled on opening, enabled by an edit and disabled again once the save has
        // succeeded; the later checks in this test follow that cycle.
        EXPECT_FALSE(Enabled(page, DDNS_APPLY));
        Type(page, DDNS_DOMAIN, "warehouse.dyndns.example", SLEDIT_N_UPDATE);
        Type(page, DDNS_PASSWORD, "Sixteen-chars-16", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(page, DDNS_APPLY));
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        // A failed ASSERT returns from the lambda, so saved is not dereferenced when no save was
        // recorded.
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ddns_enable, 1);
        EXPECT_EQ(saved->ddns_type, 1);
        EXPECT_STREQ(saved->ddns[1].domain, "warehouse.dyndns.example");
        EXPECT_STREQ(saved->ddns[1].server, "members.dyndns.example");
        EXPECT_STREQ(saved->ddns[1].user, "dyn-user");
        // The string is built with an explicit length because the password fills the field;
        // EXPECT_STREQ would read on past its end in search of a terminator.
        EXPECT_EQ(std::string(saved->ddns[1].password, 16), "Sixteen-chars-16") << "all 16 bytes, no terminator";
        EXPECT_STREQ(saved->ddns[0].user, "warehouse") << "other types' blocks as stored";
        EXPECT_EQ(saved->ntp_interval, 60) << "the NTP part as stored";
        EXPECT_FALSE(Enabled(page, DDNS_APPLY));
    });
}

// Goes from type 1 to 2, back to 1 and then to 0. Unsaved edits have to survive each switch in the
// page, yet the save may take only the block of the type on show.
TEST_F(DdnsTabTest, EditsOfATypeAreKeptWhileSwitchingTypesAndOnlyTheShownTypeIsStored) {
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        Type(page, DDNS_USER, "typed-user", SLEDIT_N_UPDATE);
        Choose(page, DDNS_TYPE, 2);
        // Checks the page's own state as well as the list, since the list alone would not show
        // that the page had followed the choice.
        EXPECT_EQ(g_iDdnsTypeSelected, 2);
        EXPECT_EQ(Text(page, DDNS_SERVER), "") << "type 2 has no server: emptied";
        EXPECT_FALSE(Enabled(page, DDNS_SERVER));
        EXPECT_FALSE(Enabled(page, DDNS_DOMAIN));
        EXPECT_TRUE(Enabled(page, DDNS_USER));
        // A different name goes into the same box, so a text shared between the types would show
        // up as "peanut" on the return to type 1.
        Type(page, DDNS_USER, "peanut", SLEDIT_N_UPDATE);
        Choose(page, DDNS_TYPE, 1);
        EXPECT_EQ(Text(page, DDNS_USER), "typed-user") << "the type 1 edit, though nothing was stored";
        EXPECT_EQ(Text(page, DDNS_DOMAIN), "nvr.dyndns.example");
        // Switching types is not a save, so nothing has been sent up to this point.
        EXPECT_EQ(backend.Calls(sc_if_set_ntp_ddns_cfg), 0u);
        Choose(page, DDNS_TYPE, 0);
        EXPECT_TRUE(Enabled(page, DDNS_SERVER));
        EXPECT_FALSE(Enabled(page, DDNS_USER));
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ddns_type, 0);
        EXPECT_STREQ(saved->ddns[0].server, "ddns.example.net");
        EXPECT_STREQ(saved->ddns[0].user, "warehouse") << "type 0 stores its server alone";
        EXPECT_STREQ(saved->ddns[1].user, "dyn-user") << "the cached edits of other types are not stored";
        EXPECT_STREQ(saved->ddns[2].user, "");
    });
}

// Region 200 has countries: its list is filled and the server box is closed. Region 255 is the
// reverse: the country list is emptied and disabled and the server box opens.
TEST_F(DdnsTabTest, TheRegionDecidesTheCountryAndTheServer) {
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        Choose(page, DDNS_TYPE, 4);
        EXPECT_EQ(Selected(page, DDNS_REGION), 200) << "type 4's stored region: Asia";
        EXPECT_EQ(Selected(page, DDNS_COUNTRY), 248) << "China";
        EXPECT_EQ(Items(page, DDNS_COUNTRY).size(), 50u);
        EXPECT_TRUE(Enabled(page, DDNS_COUNTRY));
        EXPECT_FALSE(Enabled(page, DDNS_SERVER));
        EXPECT_FALSE(Enabled(page, DDNS_USER));
        Choose(page, DDNS_REGION, 255);
        EXPECT_EQ(Items(page, DDNS_COUNTRY).size(), 0u);
        EXPECT_FALSE(Enabled(page, DDNS_COUNTRY));
        EXPECT_TRUE(Enabled(page, DDNS_SERVER));
        // Chosen straight after 255, so it also shows that an emptied country list is filled again
        // and gets a selection.
        Choose(page, DDNS_REGION, 100);
        EXPECT_EQ(Selected(page, DDNS_COUNTRY), 101) << "the region's first country: Andorra";
        Choose(page, DDNS_REGION, 300);
        EXPECT_EQ(Items(page, DDNS_COUNTRY).back(), "Other (America)");
        Choose(page, DDNS_COUNTRY, 340);
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ddns_type, 4);
        EXPECT_EQ(saved->ddns[4].region, 300);
        EXPECT_EQ(saved->ddns[4].country, 340);
        EXPECT_STREQ(saved->ddns[4].domain, "nvr.easyddns.example");
    });
}

// Type 3 and a user name are entered before the switch goes off. The save has to drop both, which
// leaves type 1 and an empty user in block 3.
TEST_F(DdnsTabTest, OffStoresTheSwitchAndLeavesTheTypeAndBlocks) {
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        Choose(page, DDNS_TYPE, 3);
        Type(page, DDNS_USER, "noip-user", SLEDIT_N_UPDATE);
        Check(page, DDNS_ENABLE, false);
        for (int id : {DDNS_TYPE, DDNS_REGION, DDNS_SERVER, DDNS_DOMAIN, DDNS_USER, DDNS_PASSWORD})
            EXPECT_FALSE(Enabled(page, id)) << id;
        // Adding DDNS_TITLE to a control's id gives the id of its caption, which is disabled
        // together with the control.
        EXPECT_FALSE(Enabled(page, DDNS_TYPE + DDNS_TITLE));
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ddns_enable, 0);
        EXPECT_EQ(saved->ddns_type, 1) << "the stored type";
        EXPECT_STREQ(saved->ddns[3].user, "");
    });
}

// A refused save leaves nothing behind: the next Apply starts from the
// stored record, so DDNS switched off keeps the stored server.
TEST_F(DdnsTabTest, ARefusedEditIsNotStoredByTheNextApply) {
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        Type(page, DDNS_SERVER, "refused-server", SLEDIT_N_UPDATE);
        backend.Override(sc_if_set_ntp_ddns_cfg, [](const NtpDdnsCfg*) { return 0x2000ee; });  // nothing kept
        ApplyAnswering(page);
        // Has to come before the second Apply, which the override would otherwise refuse as well.
        backend.Restore(sc_if_set_ntp_ddns_cfg);
        // With DDNS off the save takes the blocks from the page's copy of the record, not from the
        // boxes, so a refused server left in that copy would be stored here.
        Check(page, DDNS_ENABLE, false);
        Apply(page);
        const auto saved = backend.LastInput<NtpDdnsCfg>(sc_if_set_ntp_ddns_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ddns_enable, 0);
        EXPECT_STREQ(saved->ddns[1].server, "members.dyndns.example") << "the stored server, not the refused one";
    });
}

TEST_F(DdnsTabTest, TheBackEndsAnswersHaveTheirMessages) {
    struct Case {
        int code;
        const char* text;  // null: nothing shown
        int focus;
    };
    const Case cases[] = {
        {0x200004, "The password does not match.", DDNS_PASSWORD},
        {0x2000ec, "The domain name is not valid.", DDNS_DOMAIN},
        {0x2000ed, "The domain name is already used.", DDNS_DOMAIN},
        {0x2000ee, "The server address is not valid.", 0},
        {0x2000ef, "Cannot connect to the DDNS server.", 0},
        {0x2000f0, "Please enter a valid server address.", DDNS_SERVER},
        {0x2000f1, "Please enter a valid domain name.", DDNS_DOMAIN},
        {-3, "Saving failed (error -3).", 0},
    };
    FixtureBackend backend;
    OnDdns([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            backend.SetResult(sc_if_set_ntp_ddns_cfg, c.code);
            // No row names the user box as its target, so starting there makes a move of the focus
            // visible; a row with focus 0 expects it to stay.
            SetFocusChild(mg_GetDlgItem(page, DDNS_USER));
            const Texts seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.text)) << (seen.empty() ? "no box" : seen.back());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus ? c.focus : DDNS_USER));
        }
        EXPECT_EQ(Text(page, DDNS_PASSWORD), "") << "a password mismatch empties the box";
        backend.SetResult(sc_if_set_ntp_ddns_cfg, 0x200001);
        Apply(page);  // nothing to report: no box
        // Eight rows of the table and the quiet save make nine calls.
        EXPECT_EQ(backend.Calls(sc_if_set_ntp_ddns_cfg), 9u);
    });
}

// The status the device reports, each with its text; one it cannot tell,
// or a failed read, shows the unknown-value text.
TEST_F(DdnsTabTest, TheStatusTextIsTheDevicesRegistrationStatus) {
    const struct {
        int32_t status;
        int result;
        const char* text;
    } cases[] = {
        {1, 0, "Cannot reach the server"},
        {9, 0, "Registered"},
        {15, 0, "Registration failed"},
        {16, 0, "Unknown Type Value: 16"},
        {9, -1, "Unknown Type Value: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A new back end for each row, with the status set before the page opens and reads it.
        FixtureBackend backend;
        backend.records().ddns_status = c.status;
        // Only a row with a failing result replaces the reader. For {9, -1} it writes 0 and
        // returns -1, so the text names 0 although the record holds 9.
        if (c.result) backend.Override(sc_get_ddns_status, [&](int32_t* status) { *status = 0; return c.result; });
        OnDdns([&](HWND page) { EXPECT_EQ(Text(page, DDNS_STATUS), c.text); });
    }
}

// The simulated device offers no type and keeps nothing.
TEST_F(DdnsTabTest, SimulatedDeviceOffersNoTypeAndReportsTheFailedSave) {
    // Overrides the mask from SetUp; TearDown still puts the first copy back. With no
    // FixtureBackend declared, the save goes to the simulated device.
    g_device_ability->ddns_type_mask = 0;
    OnDdns([&](HWND page) {
        EXPECT_TRUE(Items(page, DDNS_TYPE).empty());
        EXPECT_TRUE(Said(ApplyAnswering(page), "Saving failed (error -1)."));
    });
}

}  // namespace
