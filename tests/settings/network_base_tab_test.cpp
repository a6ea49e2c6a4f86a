// The basic network tab with the test back end: the record stored field by
// field (the other card's visited values with it), the tab's own refusals
// with their hint, the focus back and nothing stored, and the simulated
// device's failed save.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/settings/network_base_tab.h"
#include "app/settings/network_form.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "edit.h"
#include "ip_edit.h"
#include "outputs.h"
#include "settings/network_check_cases.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

constexpr int kBaseTab = 0;

// Packs the address with its first number in the lowest byte, as the record's ipv4 fields are
// compared: Ip(192, 168, 1, 70) gives 0x4601A8C0. Each part is made unsigned before the shift,
// since a last number of 128 or more shifted by 24 would not fit a signed int.
uint32_t Ip(int a, int b, int c, int d) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16 |
           static_cast<uint32_t>(d) << 24;
}

class BaseTabTest : public NetworkTabTest {
protected:
    // Records and ability flags that a test needs must be set before this call, because the tab is
    // already open when the check runs.
    static void OnBase(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK, kBaseTab, check); }
};

TEST_F(BaseTabTest, StoresTheCardsFieldByFieldWithTheOtherCardsVisitedValues) {
    FixtureBackend backend;
    OnBase([&](HWND page) {
        Type(page, NETSET_IPV4, "192.168.1.70", IPEDIT_N_CHANGE);
        Type(page, NETSET_GATEWAY, "192.168.1.254", IPEDIT_N_CHANGE);
        Type(page, NETSET_MTU, "9000", SLEDIT_N_UPDATE);
        Type(page, NETSET_PREDNS, "1.1.1.1", SLEDIT_N_UPDATE);
        // Typing marks the row of the card shown as edited; index 0 is LAN1.
        EXPECT_EQ(g_netset_state.edited[0], 1);
        // From here the boxes show the second card. The nic[0] and gateway[0] values expected
        // below can therefore come only from what was kept for LAN1 at this switch, not from the
        // boxes.
        Choose(page, NETSET_NIC, 1);  // LAN1 kept in its row
        Check(page, NETSET_DHCP, false);
        Type(page, NETSET_IPV4, "172.16.0.9", IPEDIT_N_CHANGE);
        Type(page, NETSET_MASK, "255.255.0.0", IPEDIT_N_CHANGE);
        // An emptied gateway is accepted on this card and is stored as 0, see gateway[1] below.
        Type(page, NETSET_GATEWAY, "", IPEDIT_N_CHANGE);
        Choose(page, NETSET_TYPE, 3);
        Apply(page);
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        // Guards the dereferences below. A failed ASSERT leaves only this lambda, not the whole
        // test.
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->work_mode, NETSET_ALONE);
        EXPECT_EQ(saved->default_route, 0);
        EXPECT_EQ(saved->nic[0].ipv4.ipv4, Ip(192, 168, 1, 70));
        EXPECT_EQ(saved->nic[0].mtu, 9000);
        EXPECT_EQ(saved->gateway[0].ipv4, Ip(192, 168, 1, 254)) << "the visited card's gateway goes with its entry";
        EXPECT_EQ(saved->dhcp[0], 0);
        EXPECT_EQ(saved->pre_dns.ipv4, Ip(1, 1, 1, 1)) << "the DNS servers typed on LAN1 stay in their boxes";
        // Never typed in this test, so it shows that an untouched field is carried over from the
        // record.
        EXPECT_EQ(saved->alt_dns.ipv4, Ip(8, 8, 4, 4));
        EXPECT_EQ(saved->dhcp[1], 0);
        EXPECT_EQ(saved->nic[1].ipv4.ipv4, Ip(172, 16, 0, 9));
        EXPECT_EQ(saved->nic[1].mask.ipv4, Ip(255, 255, 0, 0));
        EXPECT_EQ(saved->nic[1].link_type, 3u);
        EXPECT_EQ(saved->gateway[1].ipv4, 0u);
        EXPECT_EQ(std::string(saved->pppoe_user), "dialer") << "the rest goes back as read";
        EXPECT_FALSE(Enabled(page, NETSET_BASE_APPLY));
        EXPECT_EQ(g_netset_state.edited[0], 0) << "stored: the live values may show again";
        EXPECT_EQ(g_netset_state.edited[1], 0);
    });
}

// The address boxes correct a first field of 0 themselves (1..223) when
// they paint; the tab's rules are checked on the texts before any paint.
TEST_F(BaseTabTest, TheTabsOwnRulesGiveTheirCodesAndStoreNothing) {
    for (const NetworkCheckCase& c : kNetworkCheckCases) {
        SCOPED_TRACE(c.name);
        // A new back end for each case keeps the call count below at 0 or 1, whatever the cases
        // before it stored.
        FixtureBackend backend;
        backend.records().net.pppoe_enable = c.pppoe;
        OnBase([&](HWND page) {
            if (c.dhcp) Check(page, NETSET_DHCP, true);
            // The texts are set directly and the check function is called without the Apply
            // button, so no event has to be handled between the two.
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_IPV4), c.address);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_GATEWAY), c.gateway);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_PREDNS), c.dns);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_ALTDNS), c.altdns);
            // The function does more than check: with code 0 it goes on to store the record, which
            // is why an accepted case expects one call and a refused one none.
            EXPECT_EQ(gui_systemmanagewin_netset_base_check(g_CurOutput, page, 0), c.code);
            EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), c.code ? 0u : 1u);
            // Valid addresses go back in before the page is left, so no refused text stays in the
            // boxes.
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_IPV4), "192.168.1.64");
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_GATEWAY), "192.168.1.1");
        });
    }
}

TEST_F(BaseTabTest, ARefusalShowsItsHintPutsTheFocusBackAndStoresNothing) {
    FixtureBackend backend;
    OnBase([&](HWND page) {
        Type(page, NETSET_PREDNS, "", SLEDIT_N_UPDATE);
        const auto seen = ApplyAnswering(page);
        EXPECT_TRUE(Said(seen, "Please enter a valid preferred DNS server."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, NETSET_PREDNS));
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
        // Apply stays on after a refusal, so the corrected value can be applied without another
        // change.
        EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
    });
}

// A DNS server typed by hand that is not an address, and Apply pressed:
// the field's hint, the focus back on it, nothing stored.
TEST_F(BaseTabTest, ADnsServerTypedThatIsNotAnAddressIsRefusedAndNothingStored) {
    // One text has the shape of an address but a number above 255, the other is a host name; both
    // must end in the same hint.
    for (const char* typed : {"999.1.1.1", "dns.example"}) {
        SCOPED_TRACE(typed);
        FixtureBackend backend;
        OnBase([&](HWND page) {
            std::vector<std::string> seen;
            // Set up before the click, because the message appears while the click is being
            // handled. The answer fills seen by reference, so seen has to outlive the wait below.
            InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { seen = AnswerActiveBox(IDOK); }, 60);
            ASSERT_TRUE(Play(TypeInto(page, NETSET_PREDNS, typed) + ClickOn(page, NETSET_BASE_APPLY)));
            // Waits until the box has been answered; it also makes seen.back() below valid.
            ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }, 60));
            EXPECT_EQ(Text(page, NETSET_PREDNS), typed);
            EXPECT_TRUE(Said(seen, "Please enter a valid preferred DNS server.")) << seen.back();
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, NETSET_PREDNS));
            EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
            EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
        });
    }
}

// A stored "0.0.0.0" is shown as an empty box, which Apply refuses.
TEST_F(BaseTabTest, AnEmptyPoeAddressIsRefused) {
    FixtureBackend backend;
    std::snprintf(backend.records().poe_addr, sizeof backend.records().poe_addr, "0.0.0.0");
    // The ability record is global and shared with other tests, so it is copied here and written
    // back at the end. A failed ASSERT inside the lambda returns from the lambda alone, so the
    // restore still runs.
    auto saved = std::make_unique<DeviceAbility>(*g_device_ability);
    g_device_ability->ipc_flags |= 0x2;
    OnBase([&](HWND page) {
        EXPECT_TRUE(gui_netset_addr_empty(Text(page, NETSET_POE).c_str())) << Text(page, NETSET_POE);
        const auto seen = ApplyAnswering(page);
        EXPECT_TRUE(Said(seen, "Please enter a valid PoE address."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, NETSET_POE));
        // The PoE address is checked before anything is stored: a refusal holds back the cards as
        // well.
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
    });
    *g_device_ability = *saved;
}

// On a PoE board the tab shows the stored address of the PoE cameras'
// network; Apply stores the cards, then the typed address; an address the
// device refuses is told, focused, and kept out of the store.
TEST_F(BaseTabTest, OnAPoeBoardTheStoredPoeAddressIsShownAndApplyStoresTheTypedOne) {
    FixtureBackend backend;
    auto saved = std::make_unique<DeviceAbility>(*g_device_ability);
    g_device_ability->ipc_flags |= 0x2;
    OnBase([&](HWND page) {
        EXPECT_EQ(Text(page, NETSET_POE), "192.168.254.1");
        // Filling the box with the stored address must not count as a change.
        EXPECT_FALSE(Enabled(page, NETSET_BASE_APPLY));
        Type(page, NETSET_POE, "192.168.200.1", IPEDIT_N_CHANGE);
        EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
        Apply(page);
        ASSERT_EQ(backend.Calls(sc_if_set_net_cfg), 1u);
        ASSERT_EQ(backend.Calls(sc_set_poe_addr), 1u);
        EXPECT_EQ(backend.LastText(sc_set_poe_addr, 0), "192.168.200.1");
        EXPECT_STREQ(backend.records().poe_addr, "192.168.200.1");
        const auto cards = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(cards);
        EXPECT_EQ(cards->nic[0].ipv4.ipv4, backend.records().net.nic[0].ipv4.ipv4) << "the cards as shown";
        EXPECT_FALSE(Enabled(page, NETSET_BASE_APPLY));

        // Unlike an empty address, this one has a valid form, so the refusal comes from the device
        // and not from the tab's own rules.
        Type(page, NETSET_POE, "192.168.254.5", IPEDIT_N_CHANGE);  // a camera's
        const auto seen = ApplyAnswering(page);
        EXPECT_TRUE(Said(seen, "The PoE address is used by a camera."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, NETSET_POE));
        EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
        // Still the address stored by the first Apply.
        EXPECT_STREQ(backend.records().poe_addr, "192.168.200.1");
    });
    *g_device_ability = *saved;
}

TEST_F(BaseTabTest, TheMtuBoxTakesFourDigitsAndItsRangeIsTheBackEnds) {
    FixtureBackend backend;
    OnBase([&](HWND page) {
        // Four characters allow an MTU up to 9999; the DNS box takes 64, far more than the 15 of a
        // dotted address, so longer wrong text can be typed and must be refused at Apply.
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_MTU), SLEDIT_GETMAXLEN, 0, 0), 4);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_PREDNS), SLEDIT_GETMAXLEN, 0, 0), 64);
        Type(page, NETSET_MTU, "100", SLEDIT_N_UPDATE);
        Apply(page);
        ASSERT_EQ(backend.Calls(sc_if_set_net_cfg), 1u) << "the tab applies no range of its own";
        EXPECT_EQ(backend.LastInput<NetCfg>(sc_if_set_net_cfg)->nic[0].mtu, 100);
    });
}

// The simulated device: zero records, mode 0 on two cards; the store fails.
TEST_F(BaseTabTest, SimulatedDeviceReportsTheFailedSave) {
    // No FixtureBackend is created here, so the calls reach the simulated device.
    OnBase([&](HWND page) {
        EXPECT_EQ(g_netset_state.work_mode, NETSET_FAILOVER);
        // A valid server is needed to get as far as the store, since the tab refuses an empty one
        // by itself; typing it also turns Apply on.
        Type(page, NETSET_PREDNS, "8.8.8.8", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Said(ApplyAnswering(page), "Saving failed (error -1)."));
        // A failed save leaves Apply on, unlike a successful one, so the save can be tried again.
        EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
    });
}

}  // namespace
