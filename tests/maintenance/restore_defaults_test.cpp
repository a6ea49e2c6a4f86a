// The restore defaults page: each restore asks first, a Yes asks the back
// end for that restore and restarts through the rebooting window, the
// display configuration is kept for the restart; the inactive state needs
// a readable user table; only the administrator enters.
#include "maintenance_suite.h"

#include <algorithm>
#include <cstring>

#include "app/frame/resolution_confirm.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/restore_defaults.h"
#include "gui.h"
#include "message_box.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "video_layer.h"

namespace {

class RestoreDefaults : public MaintenanceSuite {
protected:
    void TearDown() override {
        // Nothing brings the device back after a restart: the test does.
        g_modal_level[0] = g_modal_level[1] = 0;
        gui_output_mode_set(g_MainOutput, 0);
        gui_output_mode_set(g_AuxOutput, 0);
        SetPowerKeyDownFlag(0);
        g_disp_switch_ok = 1;
        EnableSwitchDispDev(1);
        ClearDefaultsRestore();
        MaintenanceSuite::TearDown();
    }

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
                if (answer != IDYES) return;
                InsideWhen([] { return OpenSheet("win_shutdownhint") != HWND_INVALID; },
                           [&] {
                               out.rebooting = true;
                               out.keptFlag = gui_defaults_restore_pending(&out.keptWhileRebooting);
                               EndSheet(OpenSheet("win_shutdownhint"));
                           },
                           3, false);
            });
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
        FixtureBackend backend;
        backend.records().vout.device_number = 77;
        backend.records().vout.menu_transparency = 9;
        std::strcpy(backend.records().vout.device_name, "Gate house");
        const std::string question = gui_res_caption("systemmaintenance_default", c.question);

        const Outcome no = Press(c.button, IDNO);
        EXPECT_NE(std::find(no.asked.begin(), no.asked.end(), question), no.asked.end());
        EXPECT_FALSE(no.rebooting);
        EXPECT_EQ(backend.Calls(sc_restore_config), 0u) << "No changes nothing";
        EXPECT_EQ(g_power_key_down, 0);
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
        SetPowerKeyDownFlag(0);
        g_modal_level[0] = g_modal_level[1] = 0;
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
    EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_DEFAULTS), -129);
    g_login_user[slot] = 0;
    EXPECT_EQ(gui_sheet_systemmaintenance_item_check(SYSMAINT_DEFAULTS), 0);
    g_login_user[slot] = saved;
}

}  // namespace
