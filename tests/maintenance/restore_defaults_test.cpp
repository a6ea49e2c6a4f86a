// The restore defaults page: each restore asks first, a Yes asks the back
// end for that restore and restarts through the rebooting window, the
// display configuration is kept for the restart; the simulated device puts
// what it keeps back to its defaults; the inactive state needs a readable
// user table; only the administrator enters.
#include "maintenance_suite.h"

#include <algorithm>
#include <cstring>

#include "app/frame/resolution_confirm.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/restore_defaults.h"
#include "app_support/device_back_up.h"
#include "app_support/hand_walk.h"
#include "gui.h"
#include "host_tools.h"
#include "message_box.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "video_layer.h"

namespace {

// Presses the restore buttons and follows what comes after: the question, the request to the back
// end and the rebooting window. Some tests use a recording back end and answer boxes directly, one
// plays real clicks against the simulated device. These windows are modal, so the steps for a
// window are queued before the action that opens it. A confirmed restore leaves global state
// behind, such as the power key flag and a device on its way down, which has to be undone before
// the next case or test.
class RestoreDefaults : public MaintenanceSuite {
protected:
    void TearDown() override {
        BringTheDeviceBackUp();
        MaintenanceSuite::TearDown();
    }

    // What a press led to. The kept display record is copied while the rebooting window is up,
    // because closing that window clears it.
    struct Outcome {
        std::vector<std::string> asked;
        bool rebooting = false;
        VoutCfg keptWhileRebooting{};
        int keptFlag = 0;
    };
    // Presses button on the page and answers its question with answer.
    static Outcome Press(int button, int answer) {
        Outcome out;
        OnPage(SYSMAINT_DEFAULTS, [&](HWND page) {
            Inside([&] {
                out.asked = AnswerActiveBox(answer);
                // After a No there is no further window, so nothing may be left waiting for one.
                if (answer != IDYES) return;
                InsideWhen([] { return OpenSheet("win_shutdownhint") != HWND_INVALID; },
                           [&] {
                               out.rebooting = true;
                               // The one moment at which the pending flag and record can be seen:
                               // after the restore was accepted and before the window ends.
                               out.keptFlag = gui_defaults_restore_pending(&out.keptWhileRebooting);
                               EndSheet(OpenSheet("win_shutdownhint"));
                           },
                           3, false);
            });
            // Comes after the queued steps because it does not return until the question, and
            // after a Yes the rebooting window too, has been closed.
            Command(page, button);
        });
        return out;
    }
};

TEST_F(RestoreDefaults, EachRestoreAsksAndYesRequestsItAndRestarts) {
    const struct {
        int button;
        const char* question;
        int32_t kind;
        bool keepsDisplay;
    } cases[] = {
        {SYSDEFAULT_PARAMS, "continue_def", RESTORE_DEFAULT_PARAMS, true},
        {SYSDEFAULT_FACTORY, "continue_fac", RESTORE_FACTORY, true},
        {SYSDEFAULT_INACTIVE, "continue_act", RESTORE_INACTIVE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // Call counts start from zero with each back end, so the 0 after No and the 1 after Yes
        // belong to this case alone.
        FixtureBackend backend;
        // Values that differ from an empty record, so a kept record that was never filled in
        // cannot match.
        backend.records().vout.device_number = 77;
        backend.records().vout.menu_transparency = 9;
        std::strcpy(backend.records().vout.device_name, "Gate house");
        const std::string question = gui_res_caption("systemmaintenance_default", c.question);

        const Outcome no = Press(c.button, IDNO);
        EXPECT_NE(std::find(no.asked.begin(), no.asked.end(), question), no.asked.end());
        EXPECT_FALSE(no.rebooting);
        EXPECT_EQ(backend.Calls(sc_restore_config), 0u) << "No changes nothing";
        EXPECT_EQ(g_power_key_down, 0);
        // A null pointer asks for the flag without fetching the record.
        EXPECT_EQ(gui_defaults_restore_pending(nullptr), 0);

        const Outcome yes = Press(c.button, IDYES);
        EXPECT_TRUE(yes.rebooting);
        ASSERT_EQ(backend.Calls(sc_restore_config), 1u);
        EXPECT_EQ(backend.LastArg(sc_restore_config, 0)->number, c.kind);
        EXPECT_EQ(g_power_key_down, 1);
        EXPECT_EQ(g_shutdownhint_mode, SHUTDOWN_MODE_REBOOT);
        EXPECT_EQ(yes.keptFlag, c.keepsDisplay ? 1 : 0);
        if (c.keepsDisplay) {
            const VoutCfg& want = backend.records().vout;
            EXPECT_EQ(yes.keptWhileRebooting.device_number, 77);
            EXPECT_EQ(yes.keptWhileRebooting.menu_transparency, 9);
            EXPECT_STREQ(yes.keptWhileRebooting.device_name, "Gate house");
            EXPECT_EQ(yes.keptWhileRebooting.language, want.language);
            EXPECT_EQ(std::memcmp(&yes.keptWhileRebooting, &want, sizeof want), 0) << "the whole record is kept";
        }
        // The rebooting window's end of its wait clears what the restore kept.
        EXPECT_EQ(gui_defaults_restore_pending(nullptr), 0) << "cleared by the rebooting window";
        // No restart follows in a test, so the flag and the modal levels are put back by hand. The
        // next case begins with a No and expects the power key flag to be 0.
        SetPowerKeyDownFlag(0);
        g_modal_level[0] = g_modal_level[1] = 0;
    }
}

// On the simulated device, by the user's hand: the button clicked and Yes
// clicked in its question end in the rebooting window, and the display, GUI
// and time settings the device kept are its defaults again (the default
// parameters keep the clock as it was set).
TEST_F(RestoreDefaults, ClickedAndConfirmedOnTheSimulatedDeviceTheRestoreRestarts) {
    const struct {
        int button;
        const char* question;
        bool keepsClock;
    } cases[] = {
        {SYSDEFAULT_PARAMS, "continue_def", true},
        {SYSDEFAULT_FACTORY, "continue_fac", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // The settings are moved away from the defaults first: a device number, a name, a wizard
        // flag of 0 and the year 2030. Otherwise a restore that did nothing would pass.
        VoutCfg vout{};
        vout.language = 1;
        vout.device_number = 77;
        std::strcpy(vout.device_name, "Gate house");
        GuiCfg gui{};
        const TimeCfg time{2030, 1, 2, 3, 4, 5, 8, 3, 0};
        ASSERT_EQ(sc_if_set_vout_cfg(&vout), 0);
        ASSERT_EQ(sc_if_set_gui_cfg(&gui), 0);
        ASSERT_EQ(sc_if_set_time_cfg(&time), 0);

        std::vector<std::string> asked, after;
        std::string rebooting;
        bool done = false;
        OnPage(SYSMAINT_DEFAULTS, [&](HWND page) {
            // Looks the button up in whichever window is active at the time of the call, since the
            // question does not exist yet when the wait is set up.
            const auto yesOf = [] { return mg_GetDlgItem(mg_GetActiveWindow(), IDYES); };
            // Yes is clicked once the click that asked has played out: a
            // script still playing refuses the next one.
            InsideWhen([yesOf] { return hand::Visible(yesOf()) && !HostInputScriptPlaying(); },
                       [&, yesOf] {
                           // The texts are taken before the click, which closes the question.
                           asked = ActiveTexts();
                           ASSERT_TRUE(HostPlayInputScriptText(hand::Click(hand::Middle(yesOf())).c_str(), "Yes"));
                           // The rebooting window, or whatever else the answer opened.
                           const HWND box = mg_GetActiveWindow();
                           InsideWhen(
                               [box] {
                                   const HWND now = mg_GetActiveWindow();
                                   // The question's own window must be gone and something other
                                   // than the main window active. Without both checks the step
                                   // could run on the old question or in the gap before the next
                                   // window.
                                   return !HostInputScriptPlaying() && !mg_IsWindow(box) && now != g_allwin_hwnd;
                               },
                               [&] {
                                   const HWND shown = OpenSheet("win_shutdownhint");
                                   if (shown != HWND_INVALID) {
                                       rebooting = Text(shown, SHUTDOWN_TEXT);
                                       EndSheet(shown);
                                   } else {
                                       // Another box is answered too, so the test ends with its
                                       // texts in the failure message and does not hang.
                                       after = AnswerActiveBox(IDOK);
                                   }
                                   // Set on both branches, as the pump below waits for it.
                                   done = true;
                               });
                       });
            // This starts the click and returns, unlike Command in the other tests, so messages
            // have to be pumped until the last step has run.
            ASSERT_TRUE(HostPlayInputScriptText(hand::Click(hand::Middle(mg_GetDlgItem(page, c.button))).c_str(),
                                                c.question));
            EXPECT_TRUE(PumpUntil([&] { return done; }, 60));
        });
        EXPECT_NE(std::find(asked.begin(), asked.end(), gui_res_caption("systemmaintenance_default", c.question)),
                  asked.end());
        EXPECT_EQ(rebooting, gui_res_caption("shutdownhint", "rebooting"));
        std::string instead;
        for (const std::string& t : after) instead += t + "|";
        EXPECT_TRUE(after.empty()) << "instead of the rebooting window: " << instead;
        EXPECT_EQ(g_shutdownhint_mode, SHUTDOWN_MODE_REBOOT);

        VoutCfg readVout{};
        GuiCfg readGui{};
        TimeCfg readTime{};
        sc_if_get_vout_cfg(&readVout);
        sc_if_get_gui_cfg(&readGui);
        sc_if_get_time_cfg(&readTime);
        // The expected record is empty apart from language 1, so the number 77 and the name set
        // above must both be gone.
        VoutCfg defaults{};
        defaults.language = 1;
        EXPECT_EQ(std::memcmp(&readVout, &defaults, sizeof defaults), 0) << readVout.device_name;
        EXPECT_EQ(readGui.startup_wizard, 1u) << "the set-up wizard runs at the next start";
        EXPECT_EQ(readTime.zone_code, 0);
        // Two truth values are compared: default parameters must leave the year at 2030, the
        // factory restore must change it. The zone code is 0 after either, so it is reset even
        // where the clock is kept.
        EXPECT_EQ(readTime.year == 2030, c.keepsClock);
        // Done inside the loop as well as in the tear-down, because the second case stores
        // settings on the same device.
        BringTheDeviceBackUp();
    }
}

TEST_F(RestoreDefaults, AFailedReadOrARefusedRestoreRestartsNothing) {
    {
        // The simulated device: no user table, so no question and nothing
        // done (a question would hold the page: the guard ends it and fails).
        bool returned = false;
        OnPage(SYSMAINT_DEFAULTS, [&](HWND page) {
            GuardActiveSheet(5);
            Command(page, SYSDEFAULT_INACTIVE);
            // Reached only if the command came back by itself or the guard ended a sheet.
            returned = true;
        });
        EXPECT_TRUE(returned);
        EXPECT_EQ(g_power_key_down, 0);
    }
    {
        FixtureBackend backend;
        backend.SetResult(sc_restore_config, -1);
        std::vector<std::string> refusal;
        OnPage(SYSMAINT_DEFAULTS, [&](HWND page) {
            Inside([&] {
                AnswerActiveBox(IDYES);
                // The second step is queued from within the first, after the Yes, so that it meets
                // the refusal box and not the question.
                Inside([&] { refusal = AnswerActiveBox(IDOK); });
            });
            Command(page, SYSDEFAULT_FACTORY);
        });
        EXPECT_NE(std::find(refusal.begin(), refusal.end(),
                            gui_res_caption("systemmaintenance_default", "restorefailed")),
                  refusal.end());
        EXPECT_EQ(OpenSheet("win_shutdownhint"), HWND_INVALID);
        EXPECT_EQ(g_power_key_down, 0);
        EXPECT_EQ(gui_defaults_restore_pending(nullptr), 0) << "nothing kept for a restart that does not come";
    }
}

TEST_F(RestoreDefaults, OnlyTheAdministratorEnters) {
    const int slot = gui_output_cur_slot();
    const int saved = g_login_user[slot];
    g_login_user[slot] = 1;
    // The login is kept per output slot, and the page looks at the current one. User 1 gets -129,
    // user 0 gets 0.
    EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_DEFAULTS), -129);
    g_login_user[slot] = 0;
    EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_DEFAULTS), 0);
    // The checks above are EXPECTs, so a failure still reaches this line and the login does not
    // leak into other tests.
    g_login_user[slot] = saved;
}

}  // namespace
