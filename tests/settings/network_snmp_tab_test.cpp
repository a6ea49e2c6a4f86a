// The SNMP tab with the test back end: the record shown and stored field by
// field; switching on asks first; the two ports refused at their range's
// edges, the agent's before the trap's; off stores the switch alone; the
// device's refusals shown with their field.
#include <gtest/gtest.h>

#include "app/settings/network_snmp_tab.h"
#include "combobox.h"
#include "edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

constexpr int kSnmpTab = 0;
// Both hints are expected from two sources: the page's own range check before a store, and the
// device's SNMP_BAD_PORT and SNMP_BAD_TRAP_PORT answers after one.
const char* const kPortHint = "SNMP port: enter a value from 1 to 65535.";
const char* const kTrapHint = "Trap port: enter a value from 1 to 65535.";

class SnmpTabTest : public NetworkTabTest {
protected:
    static void OnSnmp(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK_ADVANCED, kSnmpTab, check); }
    static bool Checked(HWND page, int id) {
        return mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Checks the switch as a user does, answering the question it asks.
    static std::vector<std::string> SwitchOn(HWND page, int answer) {
        // The answer is queued before the click, because the question opens while Check is still
        // running and must be closed for it to go on. The result holds what the box said; it is
        // empty when no question was seen.
        std::vector<std::string> seen;
        Inside([&] { seen = AnswerActiveBox(answer); });
        Check(page, SNMP_ENABLE, true);
        return seen;
    }
};

TEST_F(SnmpTabTest, ShowsTheRecordAndStoresItFieldByField) {
    FixtureBackend backend;
    // Set before the tab opens, since the page fills its boxes from the record when it is shown.
    backend.records().snmp.version = 2;
    OnSnmp([&](HWND page) {
        EXPECT_TRUE(Checked(page, SNMP_ENABLE));
        EXPECT_EQ(Items(page, SNMP_VERSION), std::vector<std::string>{"V2"}) << "version 2 alone is offered";
        EXPECT_EQ(Text(page, SNMP_PORT), "161");
        EXPECT_EQ(Text(page, SNMP_READ), "public");
        EXPECT_EQ(Text(page, SNMP_WRITE), "private");
        EXPECT_EQ(Text(page, SNMP_TRAP_ADDRESS), "192.168.1.10");
        EXPECT_EQ(Text(page, SNMP_TRAP_PORT), "162");
        EXPECT_TRUE(Enabled(page, SNMP_TRAP_PORT));
        EXPECT_FALSE(Enabled(page, SNMP_APPLY));
        // One edit is enough to arm Apply; the other boxes are typed into afterwards, so that the
        // stored record differs from the one read in every text field.
        Type(page, SNMP_PORT, "1161", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(page, SNMP_APPLY));
        Type(page, SNMP_READ, "monitor", SLEDIT_N_UPDATE);
        Type(page, SNMP_WRITE, "admin", SLEDIT_N_UPDATE);
        Type(page, SNMP_TRAP_ADDRESS, "10.0.0.9", SLEDIT_N_UPDATE);
        Type(page, SNMP_TRAP_PORT, "1162", SLEDIT_N_UPDATE);
        Apply(page);
        const auto saved = backend.LastInput<SnmpCfg>(sc_if_set_snmp_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->enable, 1);
        EXPECT_EQ(saved->version, 2);
        EXPECT_EQ(saved->port, 1161);
        EXPECT_STREQ(saved->read_community, "monitor");
        EXPECT_STREQ(saved->write_community, "admin");
        EXPECT_STREQ(saved->trap_address, "10.0.0.9");
        EXPECT_EQ(saved->trap_port, 1162);
        EXPECT_FALSE(Enabled(page, SNMP_APPLY));
    });
}

TEST_F(SnmpTabTest, PortsAreCheckedAtTheirRangeEdgesAgentFirst) {
    struct Case {
        const char* port;
        const char* trap;
        const char* hint;  // null: stored
        int focus;
    };
    // The range is tried on both sides of each edge: 0 and 65536 are refused, 1 and 65535 are
    // stored. An empty box is refused like 0. The row with both ports at 0 fixes the order: only
    // the agent port's hint and focus are expected, so the trap port is not looked at first.
    const Case cases[] = {
        {"0", "162", kPortHint, SNMP_PORT},         {"65536", "162", kPortHint, SNMP_PORT},
        {"", "162", kPortHint, SNMP_PORT},          {"161", "0", kTrapHint, SNMP_TRAP_PORT},
        {"161", "65536", kTrapHint, SNMP_TRAP_PORT}, {"0", "0", kPortHint, SNMP_PORT},
        {"1", "65535", nullptr, 0},                 {"65535", "1", nullptr, 0},
    };
    FixtureBackend backend;
    OnSnmp([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.port) + " / " + c.trap);
            // The back end lives through all rows and its call count grows with each stored one,
            // so every row is measured against its own starting count.
            const size_t before = backend.Calls(sc_if_set_snmp_cfg);
            Type(page, SNMP_PORT, c.port, SLEDIT_N_UPDATE);
            Type(page, SNMP_TRAP_PORT, c.trap, SLEDIT_N_UPDATE);
            // Every row goes through the answering form, because a refused one needs its box
            // closed. For a stored row the texts seen are not looked at.
            const auto seen = ApplyAnswering(page);
            if (!c.hint) {
                // This has to be an ASSERT: the new call guarantees that LastInput holds a record,
                // and the lines below read it without a further check.
                ASSERT_EQ(backend.Calls(sc_if_set_snmp_cfg), before + 1);
                const auto saved = backend.LastInput<SnmpCfg>(sc_if_set_snmp_cfg);
                EXPECT_EQ(saved->port, std::atoi(c.port));
                EXPECT_EQ(saved->trap_port, std::atoi(c.trap));
                continue;
            }
            EXPECT_TRUE(Said(seen, c.hint)) << (seen.empty() ? "no box" : seen.front());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            // A refused port must be caught before the device is asked, so the count has not
            // moved.
            EXPECT_EQ(backend.Calls(sc_if_set_snmp_cfg), before);
        }
    });
}

TEST_F(SnmpTabTest, SwitchingOnAsksAndOffStoresTheSwitchAlone) {
    FixtureBackend backend;
    // Starts off, so that the first click is a real switching on, the only direction that asks.
    backend.records().snmp.enable = 0;
    OnSnmp([&](HWND page) {
        EXPECT_FALSE(Enabled(page, SNMP_PORT));
        // SwitchOn sets the check mark itself before the page hears of the click. After a No the
        // page therefore has to take the mark away again, which the next line checks.
        EXPECT_FALSE(SwitchOn(page, IDNO).empty()) << "the question is asked";
        EXPECT_FALSE(Checked(page, SNMP_ENABLE));
        EXPECT_FALSE(Enabled(page, SNMP_PORT));
        EXPECT_FALSE(Enabled(page, SNMP_APPLY)) << "declined: Apply as it was";
        SwitchOn(page, IDYES);
        EXPECT_TRUE(Checked(page, SNMP_ENABLE));
        EXPECT_TRUE(Enabled(page, SNMP_PORT));
        // The control at the box's id plus SNMP_TITLE is enabled along with the trap port box.
        EXPECT_TRUE(Enabled(page, SNMP_TRAP_PORT + SNMP_TITLE));
        EXPECT_TRUE(Enabled(page, SNMP_APPLY));

        // An invalid port is left in the box on purpose. If switching off still ran the range
        // check, Apply would show the hint and store nothing; instead the record goes out with the
        // stored 161.
        Type(page, SNMP_PORT, "0", SLEDIT_N_UPDATE);
        Check(page, SNMP_ENABLE, false);
        EXPECT_FALSE(Enabled(page, SNMP_PORT));
        Apply(page);
        const auto saved = backend.LastInput<SnmpCfg>(sc_if_set_snmp_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->enable, 0);
        EXPECT_EQ(saved->port, 161) << "off: nothing else read";
    });
}

TEST_F(SnmpTabTest, DeviceRefusalsAreShown) {
    struct Case {
        int code;
        const char* said;
        int focus;
    };
    // The boxes hold the valid values of the record, so each message comes from the device's
    // answer and not from the page's check. A focus of 0 marks an answer that belongs to no single
    // box, and the focus is then not compared.
    const Case cases[] = {
        {SNMP_BAD_PORT, kPortHint, SNMP_PORT},
        {SNMP_BAD_TRAP_PORT, kTrapHint, SNMP_TRAP_PORT},
        {SNMP_PORT_CONFLICT, "The port is already in use.", 0},
        {-1, "Saving failed (error -1).", 0},
    };
    FixtureBackend backend;
    OnSnmp([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.said);
            backend.SetResult(sc_if_set_snmp_cfg, c.code);
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.front());
            if (c.focus) {
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            }
        }
    });
}

// A save the device refused leaves nothing behind: the next Apply starts
// from the stored record, so SNMP switched off keeps the stored communities.
TEST_F(SnmpTabTest, ARefusedEditIsNotStoredByTheNextApply) {
    FixtureBackend backend;
    OnSnmp([&](HWND page) {
        Type(page, SNMP_READ, "refused-community", SLEDIT_N_UPDATE);
        Type(page, SNMP_PORT, "1161", SLEDIT_N_UPDATE);
        // The replacement ignores its input and only returns the conflict, so the back end's
        // record stays at public and 161. It must be restored before the second Apply, or that one
        // would be refused too.
        backend.Override(sc_if_set_snmp_cfg, [](const SnmpCfg*) { return SNMP_PORT_CONFLICT; });  // nothing kept
        ApplyAnswering(page);
        backend.Restore(sc_if_set_snmp_cfg);
        // Switched off, the page reads no other box, so the remaining fields show which record the
        // store started from: public and 161 if read afresh, refused-community and 1161 if the
        // failed edit was kept.
        Check(page, SNMP_ENABLE, false);
        Apply(page);
        const auto saved = backend.LastInput<SnmpCfg>(sc_if_set_snmp_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->enable, 0);
        EXPECT_STREQ(saved->read_community, "public") << "the stored community, not the refused one";
        EXPECT_EQ(saved->port, 161) << "the stored port, not the refused one";
    });
}

}  // namespace
