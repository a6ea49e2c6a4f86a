// The e-mail tab with the test back end: the record shown and stored field
// by field with the receivers edited one at a time; the port refused at its
// range's edges; the default SMTP host switching port and SSL; the test mail
// refused, sent and failed.
#include <gtest/gtest.h>

#include <memory>

#include "app/settings/network_email_tab.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"

namespace {

// Opens the e-mail page, works its controls and checks the EmailCfg handed to sc_if_set_email_cfg.
// Apply stores the page's contents, while the Test button sends a mail through sc_email_send_test
// and stores nothing. Refusals come up as message boxes, so a step that expects one uses
// ApplyAnswering or PressAnswering, or queues its answer before the action that opens the box. The
// test of the simulated device declares no FixtureBackend and plays mouse and key scripts, which
// it has to wait for.
constexpr int kEmailTab = 1;
// Shared by the page's own range check and the device's EMAIL_BAD_PORT answer, so both ways of
// refusing a port are held to the same words.
const char* const kPortHint = "SMTP port: enter a value from 1 to 65535.";

class EmailTabTest : public NetworkTabTest {
protected:
    // The device is copied before the flag is set, so that TearDown gives back the unchanged one.
    void SetUp() override {
        NetworkTabTest::SetUp();
        saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        // Set with an OR, which leaves the device's other network flags as they were.
        g_device_ability->net_flags |= 0x1;  // pictures may be attached
    }
    void TearDown() override {
        *g_device_ability = *saved_;
        NetworkTabTest::TearDown();
    }
    // The tab index counts within the advanced network settings; the DDNS tab has the same index
    // under SYSMANAGE_NETWORK.
    static void OnEmail(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK_ADVANCED, kEmailTab, check); }
    static bool Checked(HWND page, int id) {
        return mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }

private:
    std::unique_ptr<DeviceAbility> saved_;
};

// The page has one pair of receiver boxes for three receivers, so it has to put away the texts of
// the one being left before it shows the next. The test fills the third, goes back to the second
// and saves, then looks at all three.
TEST_F(EmailTabTest, ShowsTheRecordAndStoresItWithTheEditedReceivers) {
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        EXPECT_TRUE(Checked(page, EMAIL_AUTH));
        EXPECT_EQ(Text(page, EMAIL_USER), "nvr-alerts");
        EXPECT_TRUE(Enabled(page, EMAIL_USER));
        EXPECT_EQ(Text(page, EMAIL_SERVER), "smtp.example.com");
        EXPECT_EQ(Text(page, EMAIL_PORT), "465");
        EXPECT_TRUE(Checked(page, EMAIL_SSL));
        EXPECT_EQ(Text(page, EMAIL_SENDADDR), "nvr@example.com");
        EXPECT_EQ(Items(page, EMAIL_RECSELECT), (std::vector<std::string>{"Receiver 1", "Receiver 2", "Receiver 3"}));
        EXPECT_EQ(Text(page, EMAIL_RECUSER), "Security");
        EXPECT_EQ(Text(page, EMAIL_RECADDR), "security@example.com");
        EXPECT_EQ(Items(page, EMAIL_INTERVAL).size(), 4u);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, EMAIL_SERVER), SLEDIT_GETMAXLEN, 0, 0), 63);

        // Switching authentication off closes the account boxes but must not empty the stored user
        // name, which is checked after the save.
        Check(page, EMAIL_AUTH, false);
        EXPECT_FALSE(Enabled(page, EMAIL_USER));
        EXPECT_FALSE(Enabled(page, EMAIL_PASSWD + 256));
        // The list's values start at 0, so 2 is "Receiver 3" and its texts end up in receiver[2].
        Choose(page, EMAIL_RECSELECT, 2);
        EXPECT_EQ(Text(page, EMAIL_RECUSER), "");
        Type(page, EMAIL_RECUSER, "Night guard", SLEDIT_N_UPDATE);
        Type(page, EMAIL_RECADDR, "guard@example.com", SLEDIT_N_UPDATE);
        // Leaving the third receiver is what keeps its texts: at the time of the save the boxes
        // already show the second one.
        Choose(page, EMAIL_RECSELECT, 1);
        EXPECT_EQ(Text(page, EMAIL_RECUSER), "Facilities");
        Type(page, EMAIL_PORT, "2525", SLEDIT_N_UPDATE);
        Check(page, EMAIL_SSL, false);
        Choose(page, EMAIL_INTERVAL, 3);
        Type(page, EMAIL_SENDUSER, "Gate NVR", SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(page, EMAIL_APPLY));
        Apply(page);
        const auto saved = backend.LastInput<EmailCfg>(sc_if_set_email_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->authentication, 0);
        EXPECT_STREQ(saved->user, "nvr-alerts") << "kept while authentication is off";
        EXPECT_EQ(saved->port, 2525);
        EXPECT_EQ(saved->ssl, 0);
        EXPECT_EQ(saved->capture_interval, 3);
        EXPECT_EQ(saved->attach_picture, 1);
        EXPECT_STREQ(saved->sender_name, "Gate NVR");
        EXPECT_STREQ(saved->receiver[0].address, "security@example.com");
        EXPECT_STREQ(saved->receiver[1].name, "Facilities");
        EXPECT_STREQ(saved->receiver[2].name, "Night guard");
        EXPECT_STREQ(saved->receiver[2].address, "guard@example.com");
        EXPECT_FALSE(Enabled(page, EMAIL_APPLY));
    });
}

// Takes the last value inside and the first one outside at each end: 1 and 65535 are stored, 0 and
// 65536 are refused. An empty box is refused like 0.
TEST_F(EmailTabTest, PortIsCheckedAtItsRangeEdges) {
    struct Case {
        const char* port;
        bool stored;
    };
    const Case cases[] = {{"0", false}, {"", false}, {"65536", false}, {"1", true}, {"65535", true}};
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.port);
            // Counted anew for each row: a refused port must leave the count where it was, and an
            // accepted one raises it by exactly one.
            const size_t before = backend.Calls(sc_if_set_email_cfg);
            Type(page, EMAIL_PORT, c.port, SLEDIT_N_UPDATE);
            const auto seen = ApplyAnswering(page);
            if (c.stored) {
                // An ASSERT because the next line dereferences the recorded input without a check
                // of its own. A failure returns from the lambda and so ends the remaining rows
                // too.
                ASSERT_EQ(backend.Calls(sc_if_set_email_cfg), before + 1);
                EXPECT_EQ(backend.LastInput<EmailCfg>(sc_if_set_email_cfg)->port, std::atoi(c.port));
                continue;
            }
            EXPECT_TRUE(Said(seen, kPortHint)) << (seen.empty() ? "no box" : seen.front());
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, EMAIL_PORT));
            EXPECT_EQ(backend.Calls(sc_if_set_email_cfg), before);
        }
    });
}

// The device's own refusals, each with its message and focus.
TEST_F(EmailTabTest, DeviceRefusalsShowTheirField) {
    struct Case {
        int code;
        const char* said;
        int focus;
    };
    const Case cases[] = {
        {EMAIL_BAD_SENDER, "Please enter a valid Sender address.", EMAIL_SENDADDR},
        {EMAIL_BAD_RECEIVER, "Please enter a valid Receiver address.", EMAIL_RECADDR},
        {EMAIL_BAD_PORT, kPortHint, EMAIL_PORT},
        {-5, "Saving failed (error -5).", 0},
    };
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        // The page's own checks pass in these rows; the code comes back from the save call, and
        // the page turns it into a message and a focus.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.said);
            backend.SetResult(sc_if_set_email_cfg, c.code);
            // Gives the page an unsaved change. A refused save has not stored it, so Apply must
            // still be enabled afterwards, where a successful save disables it.
            Type(page, EMAIL_SENDUSER, "x", SLEDIT_N_UPDATE);
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.front());
            // The general failure names no box, so a focus of 0 leaves the focus unchecked.
            if (c.focus) {
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
            }
            EXPECT_TRUE(Enabled(page, EMAIL_APPLY));
        }
    });
}

// Port and SSL switch when the host changes, not at each save. The default host brings 465 with
// SSL; a port of 587 typed later is kept because the host is the same; moving to another host then
// gives 25 without SSL, and the 587 is gone.
TEST_F(EmailTabTest, DefaultHostSwitchesPortAndSslAndIsStoredLowerCased) {
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        // The stored record already has port 465 with SSL on, so both are moved away first;
        // otherwise the values expected below would prove nothing about the switch.
        Type(page, EMAIL_PORT, "25", SLEDIT_N_UPDATE);
        Check(page, EMAIL_SSL, false);
        Type(page, EMAIL_SERVER, "SMTP.Gmail.COM", SLEDIT_N_UPDATE);
        EXPECT_FALSE(ApplyAnswering(page).empty()) << "the switch is told";
        auto saved = backend.LastInput<EmailCfg>(sc_if_set_email_cfg);
        ASSERT_TRUE(saved);
        EXPECT_STREQ(saved->server, "smtp.gmail.com");
        EXPECT_EQ(saved->port, 465);
        EXPECT_EQ(saved->ssl, 1);
        // The boxes have to follow the stored values, or the next save could send the old port and
        // SSL setting again.
        EXPECT_EQ(Text(page, EMAIL_PORT), "465");
        EXPECT_TRUE(Checked(page, EMAIL_SSL));

        Type(page, EMAIL_PORT, "587", SLEDIT_N_UPDATE);
        Apply(page);  // only the port changed: quiet
        EXPECT_EQ(backend.LastInput<EmailCfg>(sc_if_set_email_cfg)->port, 587);

        Type(page, EMAIL_SERVER, "mail.example.org", SLEDIT_N_UPDATE);
        EXPECT_FALSE(ApplyAnswering(page).empty());
        saved = backend.LastInput<EmailCfg>(sc_if_set_email_cfg);
        EXPECT_EQ(saved->port, 25);
        EXPECT_EQ(saved->ssl, 0);
    });
}

TEST_F(EmailTabTest, LeavingAReceiverWithABadAddressKeepsIt) {
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        Type(page, EMAIL_RECADDR, "not-an-address", SLEDIT_N_UPDATE);
        std::vector<std::string> seen;
        // Queued before the choice, because the message box opens while Choose is still running
        // and a later step would come too late to answer it.
        Inside([&] { seen = AnswerActiveBox(IDOK); });
        Choose(page, EMAIL_RECSELECT, 1);
        EXPECT_TRUE(Said(seen, "Please enter a valid Receiver address."));
        // The choice had already moved the list to 1, so the page has to set it back. Otherwise
        // the list would name the second receiver while the boxes still held the first one's
        // texts.
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, EMAIL_RECSELECT), COMBOBOX_GETSELECTED, 0, 0), 0);
        EXPECT_EQ(Text(page, EMAIL_RECADDR), "not-an-address");
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, EMAIL_RECADDR));
    });
}

// Each row spoils one box, presses Test and puts the old text back. The refusals come from the
// page itself, which is why the back end must not have been called by the end of the loop.
TEST_F(EmailTabTest, TestMailRefusesChecksSendsAndStoresNothing) {
    struct Case {
        int field;
        const char* text;
        const char* said;
    };
    const Case refusals[] = {
        {EMAIL_USER, "", "Please enter a valid User name."},
        {EMAIL_SERVER, "", "Please enter a valid SMTP server."},
        {EMAIL_PORT, "0", kPortHint},
        {EMAIL_PORT, "65536", kPortHint},
        {EMAIL_SENDADDR, "", "Please enter a valid Sender address."},
        {EMAIL_SENDADDR, "nvr-at-example", "Please enter a valid Sender address."},
        {EMAIL_RECADDR, "bad", "Please enter a valid Receiver address."},
    };
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        for (const Case& c : refusals) {
            SCOPED_TRACE(c.said);
            // Read before the bad text goes in. Without putting it back, the fault of one row
            // would still be there in the next and could be reported in place of that row's own.
            const std::string was = Text(page, c.field);
            Type(page, c.field, c.text, SLEDIT_N_UPDATE);
            EXPECT_TRUE(Said(PressAnswering(page, EMAIL_TEST), c.said));
            EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.field));
            Type(page, c.field, was, SLEDIT_N_UPDATE);
        }
        EXPECT_EQ(backend.Calls(sc_email_send_test), 0u);
        EXPECT_TRUE(Said(PressAnswering(page, EMAIL_TEST), "The test mail was sent."));
        // A result other than 0 counts as a failed mail.
        backend.SetResult(sc_email_send_test, 3);
        EXPECT_TRUE(Said(PressAnswering(page, EMAIL_TEST), "Sending the test mail failed."));
        // One mail sent and one failed; the seven refused attempts did not get this far.
        EXPECT_EQ(backend.Calls(sc_email_send_test), 2u);
        EXPECT_EQ(backend.Calls(sc_if_set_email_cfg), 0u);
        EXPECT_EQ(g_power_key_down, 0);
    });
}

// The simulated device, by the user's hand: its record reads back as zeros,
// so the port shows "0", which Test and Apply refuse until a port is typed;
// then its test mail and its store both fail and say so.
TEST_F(EmailTabTest, SimulatedDeviceFailsTheTestMailAndTheSave) {
    OnEmail([&](HWND page) {
        EXPECT_EQ(Text(page, EMAIL_PORT), "0");
        // A click into a box, and once it has the keys, its text typed over
        // (at the host's own pace: the keys wait on nothing but one another).
        auto type = [&](int id, const std::string& text) {
            const HWND box = mg_GetDlgItem(page, id);
            EXPECT_TRUE(Play(ClickOn(page, id)));
            // Both conditions are needed: keys go to whichever box has the focus, so typing before
            // the click has taken effect would change the wrong one.
            EXPECT_TRUE(PumpUntil([&] { return !HostInputScriptPlaying() && GetFocusChild(page) == box; }, 60));
            EXPECT_TRUE(Play("pace 0\n" + TypeOver(text)));
            // Play only starts the script, so the wait is for the script to end and for the box to
            // hold the whole text.
            EXPECT_TRUE(PumpUntil([&] { return !HostInputScriptPlaying() && Text(page, id) == text; }, 60))
                << Text(page, id);
        };
        // A click on a button that opens a box: what the box said.
        // (The answer is kept by the step too: a box that never came leaves
        // the step waiting after this returns.)
        auto press = [&](int id) {
            auto seen = std::make_shared<std::vector<std::string>>();
            // Set up before the click, and held back until a message box is up, so it cannot run
            // against the page itself.
            InsideWhen([] { return GetMsgBoxState() != 0; }, [seen] { *seen = AnswerActiveBox(IDOK); }, 60);
            EXPECT_TRUE(Play(ClickOn(page, id)));
            // If the wait runs out, this check fails and press returns an empty list.
            EXPECT_TRUE(PumpUntil([&] { return !seen->empty() && !HostInputScriptPlaying(); }, 60));
            return *seen;
        };
        // The zeroed record leaves the server and both addresses empty, which Test refuses as
        // well. Filling them first leaves the port as the one thing to complain about.
        type(EMAIL_SERVER, "mail.example.org");
        type(EMAIL_SENDADDR, "nvr@example.org");
        type(EMAIL_RECADDR, "guard@example.org");
        EXPECT_TRUE(Said(press(EMAIL_TEST), kPortHint));
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, EMAIL_PORT));
        EXPECT_TRUE(Said(press(EMAIL_APPLY), kPortHint));
        type(EMAIL_PORT, "25");
        EXPECT_TRUE(Said(press(EMAIL_TEST), "Sending the test mail failed."));
        EXPECT_TRUE(Said(press(EMAIL_APPLY), "Saving failed (error -1)."));
        EXPECT_TRUE(Enabled(page, EMAIL_APPLY)) << "nothing was kept";
    });
}

// The account is the stored one while authentication is off: a name and
// password typed before switching it off (or refused by the device) stay out.
TEST_F(EmailTabTest, AnAccountTypedBeforeAuthenticationIsSwitchedOffIsNotStored) {
    // The save is refused once with the typed account in it, then repeated with authentication
    // off. That second save has to take the name and password from the stored record, neither from
    // the boxes nor from the refused attempt.
    FixtureBackend backend;
    OnEmail([&](HWND page) {
        Type(page, EMAIL_USER, "refused-user", SLEDIT_N_UPDATE);
        Type(page, EMAIL_PASSWD, "Refused123", SLEDIT_N_UPDATE);
        backend.Override(sc_if_set_email_cfg, [](const EmailCfg*) { return -1; });  // nothing kept
        ApplyAnswering(page);
        // Lets the second Apply through; with the override still in place it would be refused too.
        backend.Restore(sc_if_set_email_cfg);
        Check(page, EMAIL_AUTH, false);
        Apply(page);
        const auto saved = backend.LastInput<EmailCfg>(sc_if_set_email_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->authentication, 0);
        EXPECT_STREQ(saved->user, "nvr-alerts") << "the stored name, not the typed one";
        EXPECT_STREQ(saved->password, "Mail12345") << "the stored password, not the typed one";
    });
}

}  // namespace
