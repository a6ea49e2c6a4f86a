// The network form, on the basic network tab with the test back end (two
// cards on their own, LAN2 by DHCP): its lists, a card's addresses, DHCP and
// the working mode enabling the fields, the rows of a single-card device,
// and every result of the back end turned into its message and focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/network_base_tab.h"
#include "app/settings/network_form.h"
#include "backend/device_ability.h"
#include "edit.h"
#include "ip_edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

// Works the network form and follows its two ways to the back end: leaving a card or changing the
// working mode goes through sc_if_set_cfg, while Apply goes through sc_if_set_net_cfg. A test
// scripts or inspects whichever of them it is about. The form's shared state, g_netset_state, is
// read directly where the lists alone would not show that the form has followed. Changes to the
// device or to the back end's records have to be made before OnBase opens the page.
constexpr int kBaseTab = 0;

class NetworkFormTest : public NetworkTabTest {
protected:
    // There is a copy only if the test asked for Device(); otherwise the device was not changed
    // through it and nothing is put back.
    void TearDown() override {
        if (saved_) *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    // The device changed for one test, given back after it.
    DeviceAbility& Device() {
        // Copied on the first call only. A second copy would hold the device as already changed,
        // and TearDown would then give that back.
        if (!saved_) saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        return *g_device_ability;
    }
    static void OnBase(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK, kBaseTab, check); }
    std::unique_ptr<DeviceAbility> saved_;
};

using Texts = std::vector<std::string>;

TEST_F(NetworkFormTest, ListsOfferTheDevicesModesCardsAndLinkTypes) {
    FixtureBackend backend;
    // Index 1 is LAN2, so the two cards now differ and the link types can be seen to follow the
    // card chosen.
    Device().nic_link_kind[1] = 2;  // LAN2 without gigabit
    OnBase([&](HWND page) {
        EXPECT_EQ(Items(page, NETSET_MODE), (Texts{"Fault tolerance", "Multi-address"})) << "the modes offered: 0 and 2";
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_MODE), COMBOBOX_GETSELECTED, 0, 0), NETSET_ALONE)
            << "selected by its value, though it is the second item";
        EXPECT_EQ(Items(page, NETSET_NIC), (Texts{"LAN1", "LAN2"}));
        EXPECT_EQ(Items(page, NETSET_ROUTE), (Texts{"LAN1", "LAN2"}));
        // LAN1 offers six link types. LAN2, chosen below, loses the 1000M entry and its Auto entry
        // ends at 100, which leaves five.
        EXPECT_EQ(Items(page, NETSET_TYPE),
                  (Texts{"10M half duplex", "10M full duplex", "100M half duplex", "100M full duplex",
                         "1000M full duplex", "Auto (10/100/1000M)"}));
        // The caption is checked because it depends on the working mode; for the bond the same row
        // reads "Main card".
        EXPECT_EQ(Text(page, NETSET_ROUTE + NETSET_TITLE), "Default route");
        Choose(page, NETSET_NIC, 1);
        EXPECT_EQ(Items(page, NETSET_TYPE),
                  (Texts{"10M half duplex", "10M full duplex", "100M half duplex", "100M full duplex", "Auto (10/100M)"}));
    });
}

TEST_F(NetworkFormTest, ACardShowsItsOwnAddressesOrTheLiveOnesByDhcp) {
    FixtureBackend backend;
    // Gives the recorder the size of the block passed to sc_if_set_cfg, whose last input is read
    // back below as a NicBlock.
    backend.RecordSize(sc_if_set_cfg, 0, sizeof(NicBlock));
    OnBase([&](HWND page) {
        EXPECT_EQ(Text(page, NETSET_IPV4), "192.168.1.64");
        EXPECT_EQ(Text(page, NETSET_MASK), "255.255.255.0");
        EXPECT_EQ(Text(page, NETSET_GATEWAY), "192.168.1.1");
        EXPECT_EQ(Text(page, NETSET_MAC), "00:1b:2c:3d:4e:01");
        EXPECT_EQ(Text(page, NETSET_MTU), "1500");
        EXPECT_EQ(Text(page, NETSET_PREDNS), "8.8.8.8");
        EXPECT_TRUE(Enabled(page, NETSET_IPV4));
        EXPECT_TRUE(Enabled(page, NETSET_PREDNS));
        // LAN2 is by DHCP: its leased addresses, not to be edited.
        Choose(page, NETSET_NIC, 1);
        const auto kept = backend.LastInput<NicBlock>(sc_if_set_cfg);
        ASSERT_TRUE(kept) << "leaving LAN1 hands its card to the address call";
        // The address handed over is that of LAN1, the card being left, not that of the card just
        // chosen.
        EXPECT_EQ(kept->ipv4.ipv4, backend.records().net.nic[0].ipv4.ipv4);
        EXPECT_TRUE(g_netset_state.rows[0].visited);
        EXPECT_EQ(g_netset_state.shown_nic, 1);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_DHCP), BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(Text(page, NETSET_IPV4), "10.0.0.23");
        EXPECT_EQ(Text(page, NETSET_MASK), "255.0.0.0");
        EXPECT_EQ(Text(page, NETSET_GATEWAY), "10.0.0.1");
        EXPECT_EQ(Text(page, NETSET_MAC), "00:1b:2c:3d:4e:02");
        EXPECT_FALSE(Enabled(page, NETSET_IPV4));
        EXPECT_FALSE(Enabled(page, NETSET_GATEWAY + NETSET_TITLE));
        EXPECT_TRUE(Enabled(page, NETSET_PREDNS)) << "the DNS servers are the default route's: LAN1, by hand";
    });
}

// The DNS boxes belong to the default-route card: ticking DHCP on LAN1 closes them, on LAN2 it
// leaves them open. In the PPPoE row the tick is refused, so the address stays open, while the
// gateway and DNS boxes are closed by PPPoE alone.
TEST_F(NetworkFormTest, DhcpAndTheWorkingModeEnableTheFields) {
    struct Case {
        const char* name;
        int nic;           // the card shown
        bool pppoe;
        bool address, gateway, dns;  // enabled after DHCP is ticked
        bool refused;       // "pppoe_dhcp_dis", the box cleared again
    };
    const Case cases[] = {
        {"default-route card", 0, false, false, false, false, false},
        {"other card: its DNS boxes stay", 1, false, false, false, true, false},
        // PPPoE: the gateway and DNS servers are the dial-up's, shown live.
        {"PPPoE on", 0, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        // The records start with LAN2 on DHCP. It is taken off here, so that ticking the box is a
        // real change on either card.
        backend.records().net.dhcp[1] = 0;
        backend.records().net.pppoe_enable = c.pppoe ? 1 : 0;
        OnBase([&](HWND page) {
            if (c.nic) Choose(page, NETSET_NIC, c.nic);
            // A failure leaves the lambda and so skips the rest of this row; the loop goes on with
            // the next.
            ASSERT_EQ(g_netset_state.shown_nic, c.nic);
            Texts seen;
            // The refusal opens its box while Check is still running, so the answer is queued
            // first, and only in the row that expects one.
            if (c.refused) Inside([&] { seen = AnswerActiveBox(IDOK); });
            Check(page, NETSET_DHCP, true);
            if (c.refused) {
                EXPECT_TRUE(Said(seen, "DHCP cannot be used while PPPoE is on."));
                EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_DHCP), BUTTON_GETCHECK, 0, 0), BST_UNCHECKED);
            } else {
                EXPECT_EQ(Text(page, NETSET_IPV4), "0.0.0.0") << "cleared: the empty box's text";
            }
            EXPECT_EQ(Enabled(page, NETSET_IPV4), c.address);
            // The mask and the alternate DNS are checked by their captions and the others by their
            // boxes, so both kinds of control are seen to follow the setting.
            EXPECT_EQ(Enabled(page, NETSET_MASK + NETSET_TITLE), c.address);
            EXPECT_EQ(Enabled(page, NETSET_GATEWAY), c.gateway);
            EXPECT_EQ(Enabled(page, NETSET_PREDNS), c.dns);
            EXPECT_EQ(Enabled(page, NETSET_ALTDNS + NETSET_TITLE), c.dns);
        });
    }
}

// The two cards collapse into the single entry bond0, which leaves nothing to choose, so the list
// is disabled. The route row stays on screen under another caption and now picks the main card.
TEST_F(NetworkFormTest, TheFaultTolerantBondShowsOneCardAndItsMainCard) {
    FixtureBackend backend;
    OnBase([&](HWND page) {
        Choose(page, NETSET_MODE, NETSET_FAILOVER);
        EXPECT_EQ(g_netset_state.work_mode, NETSET_FAILOVER);
        EXPECT_EQ(Items(page, NETSET_NIC), (Texts{"bond0"}));
        EXPECT_FALSE(Enabled(page, NETSET_NIC));
        EXPECT_FALSE(Enabled(page, NETSET_TYPE)) << "the bond's link type follows its cards";
        EXPECT_TRUE(Enabled(page, NETSET_DHCP));
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, NETSET_ROUTE)));
        EXPECT_EQ(Text(page, NETSET_ROUTE + NETSET_TITLE), "Main card");
        EXPECT_EQ(Text(page, NETSET_IPV4), "192.168.1.64") << "the bond's address";
    });
}

// The simulated device: every change of mode or card is the address call's
// -1, shown, and the list goes back.
TEST_F(NetworkFormTest, ARefusedChangeOfModeOrCardGoesBack) {
    FixtureBackend backend;
    // Makes the address call fail, the one used on a change of card or mode; Apply is not pressed
    // in this test.
    backend.SetResult(sc_if_set_cfg, -1);
    OnBase([&](HWND page) {
        // Queued ahead of Choose, because the message box opens and has to be answered while the
        // choice is being handled.
        Inside([&] { EXPECT_TRUE(Said(AnswerActiveBox(IDOK), "Saving failed (error -1).")); });
        Choose(page, NETSET_NIC, 1);
        // The list and the form's state are checked separately: if only one of them went back, the
        // list would name one card and the boxes show another.
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_NIC), COMBOBOX_GETSELECTED, 0, 0), 0);
        EXPECT_EQ(g_netset_state.shown_nic, 0);
        // The first answer was used up by the refused change of card, so the change of mode needs
        // its own.
        Inside([&] { AnswerActiveBox(IDOK); });
        Choose(page, NETSET_MODE, NETSET_FAILOVER);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, NETSET_MODE), COMBOBOX_GETSELECTED, 0, 0), NETSET_ALONE);
    });
}

TEST_F(NetworkFormTest, ASingleCardHasNoModeCardOrRouteRowsAndTheRowsMoveUp) {
    FixtureBackend backend;
    Device().nic_count = 1;
    OnBase([&](HWND page) {
        // The rows of a single card are not just hidden: their windows do not exist, captions
        // included.
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, NETSET_MODE)));
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, NETSET_NIC + NETSET_TITLE)));
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, NETSET_ROUTE)));
        int x = 0, y = 0, w = 0, h = 0;
        // The row's position is read from the layout resource, so the check compares with the
        // layout in use and not with a fixed number.
        gui_res_rect("systemmanagewin_netset_base", "nicmode", &x, &y, &w, &h);
        Rect type{};
        mg_GetWindowRect(mg_GetDlgItem(page, NETSET_TYPE), &type);
        EXPECT_EQ(type.top, y) << "the link type takes the mode's row";
        EXPECT_TRUE(Enabled(page, NETSET_DHCP));
        EXPECT_EQ(Text(page, NETSET_IPV4), "192.168.1.64");
    });
}

TEST_F(NetworkFormTest, EveryResultOfTheBackEndHasItsMessageAndFocus) {
    struct Case {
        int code;
        const char* text;
        int focus;  // 0: the focus stays on Apply's side
    };
    const Case cases[] = {
        {0x20000C, "The address is used by another device.", NETSET_IPV4},
        {0x2000D0, "Please enter a valid IPv4 address.", NETSET_IPV4},
        {0x2000D1, "Addresses beginning with 127 are kept for the device itself.", NETSET_IPV4},
        {0x2000D2, "The host part of the address cannot be all zeros.", NETSET_IPV4},
        {0x2000D3, "The host part of the address cannot be all ones.", NETSET_IPV4},
        {0x2000D4, "Please enter a valid subnet mask.", NETSET_MASK},
        {0x2000D5, "The subnet mask is not valid.", NETSET_MASK},
        {0x2000D6, "Please enter a valid default gateway.", NETSET_GATEWAY},
        {0x2000D7, "Addresses beginning with 127 are kept for the device itself.", NETSET_GATEWAY},
        {0x2000DE, "MTU: enter a value from 500 to 9676.", 0},
        {0x2000E4, "Please enter a valid preferred DNS server.", NETSET_PREDNS},
        {0x2000E5, "Please enter a valid alternate DNS server.", NETSET_ALTDNS},
        {0x2000E6, "The two network cards have the same address.", NETSET_IPV4},
        {0x2000F3, "The network cards cannot share a network segment.", NETSET_IPV4},
        {0x2000F4, "The gateway is not in the address's network segment.", NETSET_IPV4},
        {0x200104, "The address is in the PoE cameras' network.", NETSET_IPV4},
        {-2, "Please enter a valid PoE address.", NETSET_POE},
        {-3, "Addresses beginning with 127 are kept for the device itself.", NETSET_POE},
        {-4, "The address is in the PoE cameras' network.", NETSET_POE},
        {-5, "The PoE address is used by a camera.", NETSET_POE},
        {-9, "Saving failed (error -9).", 0},
    };
    FixtureBackend backend;
    Device().ipc_flags |= 0x2;  // PoE ports: the PoE row
    OnBase([&](HWND page) {
        // Address boxes report an edit with IPEDIT_N_CHANGE, unlike the plain text boxes of the
        // other tabs, which use SLEDIT_N_UPDATE.
        Type(page, NETSET_POE, "192.168.254.1", IPEDIT_N_CHANGE);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            backend.SetResult(sc_if_set_net_cfg, c.code);
            // No row names the MTU box as its target. Starting there shows each move of the focus,
            // and a row with focus 0 expects it to be there still.
            SetFocusChild(mg_GetDlgItem(page, NETSET_MTU));
            const Texts seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.text)) << (seen.empty() ? "no box" : seen.back());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus ? c.focus : NETSET_MTU));
            // A refused save stores nothing, so Apply has to stay enabled; the next row also needs
            // it to be pressed again.
            EXPECT_TRUE(Enabled(page, NETSET_BASE_APPLY));
        }
        // Nothing to report: no box at all.
        backend.SetResult(sc_if_set_net_cfg, 0x200001);
        // Counted here, after the table, so that the check below does not depend on the number of
        // rows.
        const size_t calls = backend.Calls(sc_if_set_net_cfg);
        // Plain Apply has no answer ready for a message box, which fits a result that must not
        // open one. The call count shows that the save was still made.
        Apply(page);
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), calls + 1);
    });
}

}  // namespace
