// The wizard's network page: the network form's rules run on the page by
// "next" (the hint, the focus back, nothing stored), and an unchanged page
// moving on without a store.
#include "app/maintenance/wizard_network_page.h"
#include "app/settings/network_form.h"
#include "backend/records_network.h"
#include "edit.h"
#include "ip_edit.h"
#include "maintenance/wizard_suite.h"
#include "settings/network_check_cases.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

using WizardNetworkTest = WizardTest;

// The address boxes correct a first field of 0 themselves (1..223) when
// they paint: the rules are checked on the typed texts before any paint.
void Send(HWND window, int id, int code = 0) {
    // The id goes in the low word and the notice code in the high one. Nothing is pumped
    // afterwards, so the typed texts are still unpainted when the page reads them.
    mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
}

// Ties the code expected by a shared check case to what the user sees: the hint's text and the
// field that gets the focus.
struct Refusal {
    int code;
    const char* text;
    int focus;
};
// One row for each refusal code in the shared cases. Code 0 has no row because it means the page
// is accepted and stored.
const Refusal kRefusals[] = {
    {0x2000d0, "Please enter a valid IPv4 address.", NETSET_IPV4},
    {0x2000d6, "Please enter a valid default gateway.", NETSET_GATEWAY},
    {0x2000e4, "Please enter a valid preferred DNS server.", NETSET_PREDNS},
    {0x2000e5, "Please enter a valid alternate DNS server.", NETSET_ALTDNS},
};

TEST_F(WizardNetworkTest, TheFormsRulesRunOnNextWithTheirHintsAndStoreNothing) {
    // The cases come from the settings tests, so the wizard's page is held to the same rules as
    // the network form there.
    for (const NetworkCheckCase& c : kNetworkCheckCases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        // Set before the wizard runs, so that the page finds it when it loads.
        backend.records().net.pppoe_enable = c.pppoe;
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_NETWORK);
            if (c.dhcp) {
                // The box is ticked first and the click notice sent after it, so a handler that
                // looks at the box finds it ticked.
                mg_SendMessage(mg_GetDlgItem(page, NETSET_DHCP), BUTTON_SETCHECK, BST_CHECKED, 0);
                Command(page, NETSET_DHCP, BUTTON_N_CLICKED);
            }
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_IPV4), c.address);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_GATEWAY), c.gateway);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_PREDNS), c.dns);
            mg_SetWindowText(mg_GetDlgItem(page, NETSET_ALTDNS), c.altdns);
            // The notices are sent by hand after the texts are set, to mark the page as changed.
            Send(page, NETSET_IPV4, IPEDIT_N_CHANGE);
            Send(page, NETSET_PREDNS, SLEDIT_N_UPDATE);
            // Without the mark Next would move on without a store, and the refusals below would
            // not be reached.
            ASSERT_EQ(g_wizard_netset_changed, 1);
            if (c.code == 0) {
                Send(page, WIZARD_NEXT);
                EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 1u);
                EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_DISK);
                // Leaves only the lambda; the loop goes on with the next case.
                return;
            }
            const Refusal* r = nullptr;
            for (const Refusal& x : kRefusals)
                if (x.code == c.code) r = &x;
            // A shared case with a code that has no row in the table fails here, and its null
            // pointer is never read.
            ASSERT_TRUE(r);
            // Puts the focus away from the fields, so finding it on the refused one afterwards
            // proves that the page moved it.
            SetFocusChild(mg_GetDlgItem(page, WIZARD_NEXT));
            std::vector<std::string> seen;
            // Queued before Next is sent, because the hint has to be answered while it is open.
            Inside([&seen] { seen = AnswerActiveBox(IDOK); });
            Send(page, WIZARD_NEXT);
            EXPECT_TRUE(Said(seen, r->text)) << (seen.empty() ? "no box" : seen.back());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, r->focus));
            EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
            EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_NETWORK);
        });
    }
}

TEST_F(WizardNetworkTest, AnUnchangedPageMovesOnWithoutAStoreAndAChangedOneStoresTheCard) {
    FixtureBackend backend;
    Run([&](HWND wizard) {
        // Not const: the page is shown a second time below and its handle taken again.
        HWND page = Show(wizard, WIZARD_STEP_NETWORK);
        EXPECT_EQ(Text(page, NETSET_IPV4), "192.168.1.64");
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(page, NETSET_MTU))) << "the wizard's form has no MTU";
        Command(page, WIZARD_NEXT);
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_DISK);
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
        // Shown again: loaded anew, unchanged; then an address typed.
        page = Show(wizard, WIZARD_STEP_NETWORK);
        mg_SetWindowText(mg_GetDlgItem(page, NETSET_IPV4), "192.168.1.77");
        // The new text alone is not relied on; the change notice tells the page that it was
        // edited.
        Command(page, NETSET_IPV4, IPEDIT_N_CHANGE);
        Command(page, WIZARD_NEXT);
        const auto saved = backend.LastInput<NetCfg>(sc_if_set_net_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->nic[0].ipv4.ipv4, 192u | 168u << 8 | 1u << 16 | 77u << 24);
        EXPECT_EQ(saved->nic[0].mtu, backend.records().net.nic[0].mtu) << "no MTU box: the stored one kept";
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_DISK);
    });
}

// The page shows the stored PoE address and stores a typed one with the
// cards on Next; an empty box is refused.
TEST_F(WizardNetworkTest, OnAPoeDeviceTheStoredAddressIsShownAndNextStoresTheTypedOne) {
    FixtureBackend backend;
    // This bit makes the device one with PoE. It is set before the wizard opens so that the page
    // has the address box.
    Device().ipc_flags |= 0x2;
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_NETWORK);
        EXPECT_EQ(Text(page, NETSET_POE), "192.168.254.1");
        mg_SetWindowText(mg_GetDlgItem(page, NETSET_POE), "10.254.0.1");
        Command(page, NETSET_POE, IPEDIT_N_CHANGE);
        Command(page, WIZARD_NEXT);
        // One press makes two separate stores, the cards and the PoE address, and both are
        // checked.
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 1u);
        EXPECT_EQ(backend.LastText(sc_set_poe_addr, 0), "10.254.0.1");
        EXPECT_STREQ(backend.records().poe_addr, "10.254.0.1");
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_DISK);
    });
}

TEST_F(WizardNetworkTest, AnEmptyPoeAddressIsRefusedOnAPoeDevice) {
    FixtureBackend backend;
    // Emptied in the back end, so the box is empty from loading and nothing has to be deleted in
    // it.
    backend.records().poe_addr[0] = '\0';
    Device().ipc_flags |= 0x2;
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_NETWORK);
        // A selection notice stands in for an edit, since an unchanged page would just move on.
        Command(page, NETSET_TYPE, COMBOBOX_N_SELECTED);
        const auto seen = PressAnswering(page, WIZARD_NEXT);
        EXPECT_TRUE(Said(seen, "Please enter a valid PoE address."));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, NETSET_POE));
        // The refusal comes before the cards are written, so a bad PoE address leaves no
        // half-stored page.
        EXPECT_EQ(backend.Calls(sc_if_set_net_cfg), 0u);
    });
}

}  // namespace
