// Device activation, the default password reset and the password restore:
// an empty, weak or unconfirmed password is refused with its message and
// nothing is handed over; a good one goes to the back end in user 0's
// record. Start-up gives the output its mode back however activation ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/activation_dialog.h"
#include "app/frame/default_passwd.h"
#include "app/frame/device_activation.h"
#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/frame/unlock_setup.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "app_support/frame_gui_support.h"
#include "gui.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class DeviceActivationTest : public FrameGuiSuite {
protected:
    static void Command(HWND sheet, int id, int code = 0) {
        mg_SendMessage(sheet, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
    }
    static std::string Text(HWND sheet, int id) {
        char text[128] = "";
        mg_GetDlgItemText(sheet, id, text, sizeof text);
        return text;
    }
    static bool Told(const std::vector<std::string>& texts, const char* section, const char* key) {
        return std::find(texts.begin(), texts.end(), gui_res_caption(section, key)) != texts.end();
    }
    static HWND Focused(HWND sheet) { return GetFocusChild(sheet); }
    // Answers every box that opens over sheet with OK or Yes, noting its
    // texts, until the sheet is gone.
    static void AnswerBoxesOver(HWND sheet, std::vector<std::string>* told) {
        InsideWhen([sheet] { return !mg_IsWindow(sheet) || mg_GetActiveWindow() != sheet; }, [sheet, told] {
            if (!mg_IsWindow(sheet)) return;
            const std::vector<std::string> texts = ActiveTexts();

            told->insert(told->end(), texts.begin(), texts.end());
            const bool question = std::find(texts.begin(), texts.end(), std::string("Yes")) != texts.end();
            AnswerActiveBox(question ? IDYES : IDOK);
            AnswerBoxesOver(sheet, told);
        }, 20, false);
    }
    // The user's password in the table the back end was handed.
    static std::string HandedPassword(const FixtureBackend& backend, int user = 0) {
        const auto table = backend.LastInput<UserTable>(sc_if_set_user_cfg);
        if (!table) return "<nothing>";
        return std::string(table->user[user].password, strnlen(table->user[user].password, 16));
    }
};

struct Refusal {
    const char* what;
    const char* password;
    const char* confirm;
    const char* key;       // of section "activation"
    bool focusOnConfirm;   // else on the new password
};
const Refusal kRefusals[] = {
    {"empty", "", "", "passwdnull", false},
    {"a risk by the back end's rating", "abc", "abc", "passwdinvalid", false},
    {"different", "Abcd1234", "Abcd1235", "passwdmismatch", true},
};

// Each refusal with its message and the focus where the user must type;
// nothing reaches the back end and the sheet stays open.
TEST_F(DeviceActivationTest, ActivationRefusesBadPasswordsAndHandsOverNothing) {
    FixtureBackend backend;
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> told;
        Inside([&] {
            const HWND sheet = g_activate_hwnd;
            ASSERT_NE(sheet, HWND_INVALID);
            mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, r.password);
            mg_SetDlgItemText(sheet, ACTIVATE_CONFIRM, r.confirm);
            Inside([&, sheet] {
                told = AnswerActiveBox(IDOK);
                Inside([&, sheet] {
                    EXPECT_EQ(g_activate_hwnd, sheet) << "the sheet stays open";
                    EXPECT_EQ(Focused(sheet), mg_GetDlgItem(sheet, r.focusOnConfirm ? ACTIVATE_CONFIRM : ACTIVATE_NEWPASSWD));
                    if (r.focusOnConfirm) {
                        EXPECT_EQ(Text(sheet, ACTIVATE_CONFIRM), "");
                    }
                    mg_SendMessage(sheet, MSG_CLOSE, 0, 10);
                });
            });
            Command(sheet, ACTIVATE_OK);
        });
        EXPECT_EQ(gui_activate_dev_open(Owner()), 10);
        EXPECT_TRUE(Told(told, "activation", r.key));
        EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
    }
}

// A good password goes to the back end as user 0's password, the rest of
// the table as it was; the sheet says so and ends activated.
TEST_F(DeviceActivationTest, ActivationHandsAGoodPasswordToTheBackEnd) {
    FixtureBackend backend;
    auto before = std::make_unique<UserTable>(backend.records().users);
    std::vector<std::string> told;
    Inside([&] {
        const HWND sheet = g_activate_hwnd;
        EXPECT_EQ(Text(sheet, ACTIVATE_USERNAME), "admin");
        mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, "Night1234!");
        mg_SetDlgItemText(sheet, ACTIVATE_CONFIRM, "Night1234!");
        AnswerBoxesOver(sheet, &told);
        Command(sheet, ACTIVATE_OK);
    });
    EXPECT_EQ(gui_activate_dev_open(Owner()), 1);
    EXPECT_TRUE(Told(told, "activate_dev", "activate_success"));
    const auto handed = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(handed);
    EXPECT_EQ(HandedPassword(backend), "Night1234!");
    for (size_t b = strlen("Night1234!"); b < sizeof handed->user[0].password; b++)
        EXPECT_EQ(handed->user[0].password[b], 0) << "byte " << b;
    EXPECT_STREQ(handed->user[0].name, "admin");
    EXPECT_EQ(handed->user[0].level, before->user[0].level);
    EXPECT_EQ(std::memcmp(&handed->user[1], &before->user[1], sizeof(UserRecord) * (USER_COUNT - 1)), 0);
    EXPECT_STREQ(g_user_table.user[0].password, "Night1234!") << "read back after the store";
}

// Activated on a device with cameras beyond its PoE ports: "password_syn_tip"
// is asked; Yes gives the cameras the typed password, No gives them nothing.
TEST_F(DeviceActivationTest, ActivationOffersTheCamerasThePassword) {
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        FixtureBackend backend;
        backend.Override(sc_get_dev_chan_set, [](ChannelSet* set) {
            if (set) *set = ChannelSet{};
            return 16;  // sixteen cameras
        });
        std::vector<std::string> asked;
        Inside([&] {
            const HWND sheet = g_activate_hwnd;
            mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, "Night1234!");
            mg_SetDlgItemText(sheet, ACTIVATE_CONFIRM, "Night1234!");
            InsideWhen([] { return ActiveTexts().size() > 1 && Told(ActiveTexts(), "activate_dev", "activate_success"); },
                       [&] {
                           AnswerActiveBox(IDOK);
                           InsideWhen([] { return Told(ActiveTexts(), "commons", "password_syn_tip"); },
                                      [&] { asked = AnswerActiveBox(answer); });
                       });
            Command(sheet, ACTIVATE_OK);
        });
        EXPECT_EQ(gui_activate_dev_open(Owner()), 1);
        EXPECT_TRUE(Told(asked, "commons", "password_syn_tip"));
        EXPECT_EQ(backend.Calls(sc_ipc_update_passwd), answer == IDYES ? 1u : 0u);
        EXPECT_STREQ(backend.records().camera_password, answer == IDYES ? "Night1234!" : "");
    }
}

// A store the back end refuses is told and leaves the device as it was.
TEST_F(DeviceActivationTest, ActivationThatTheBackEndRefusesIsTold) {
    FixtureBackend backend;
    backend.Override(sc_if_set_user_cfg, [](const UserTable*) { return -1; });
    std::vector<std::string> told;
    Inside([&] {
        const HWND sheet = g_activate_hwnd;
        mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, "Night1234!");
        mg_SetDlgItemText(sheet, ACTIVATE_CONFIRM, "Night1234!");
        AnswerBoxesOver(sheet, &told);
        Command(sheet, ACTIVATE_OK);
    });
    EXPECT_EQ(gui_activate_dev_open(Owner()), 0);
    EXPECT_TRUE(Told(told, "activation", "activate_failed"));
    EXPECT_FALSE(Told(told, "activate_dev", "activate_success"));
}

// The restore's mode ends with its dialog however it closes, so that an
// activation refused later is told as activation, not as the restore.
TEST_F(DeviceActivationTest, TheRestoreModeEndsWithItsDialog) {
    FixtureBackend backend;
    const struct {
        const char* what;
        void (*end)(HWND dialog);
    } roads[] = {
        {"Cancel", [](HWND dialog) { Command(dialog, ACTIVATION_CANCEL); }},
        {"closed by the desktop", [](HWND dialog) { mg_SendMessage(dialog, MSG_CLOSE, 0, 10); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        g_activation_mode = 4;
        Inside([&] { road.end(g_activate_hwnd); });
        gui_activation_open(Owner());
        EXPECT_EQ(g_activation_mode, 0);
        EXPECT_EQ(g_activate_hwnd, HWND_INVALID);
    }
}

// The strength bar follows the typing with the back end's rating; a risk
// shows an empty bar as a failed rating does.
TEST_F(DeviceActivationTest, StrengthFollowsTheBackEndsRating) {
    FixtureBackend backend;
    const struct {
        const char* password;
        int position;
        const char* caption;  // key of "commons", or null for none
    } cases[] = {{"abc", 0, nullptr}, {"abcdefgh", 1, "weak"}, {"abcd1234", 2, "fair"}, {"Abcd1234", 3, "strong"}};
    Inside([&] {
        const HWND sheet = g_activate_hwnd;
        for (const auto& c : cases) {
            mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, c.password);
            Command(sheet, ACTIVATE_NEWPASSWD, SLEDIT_N_UPDATE);
            EXPECT_EQ(mg_SendDlgItemMessage(sheet, ACTIVATE_STRENGTH, TRACKBAR_GETPOS, 0, 0), c.position) << c.password;
            EXPECT_STREQ(GetWindowCaption(mg_GetDlgItem(sheet, ACTIVATE_STRENGTH)),
                         c.caption ? gui_res_caption("commons", c.caption) : "")
                << c.password;
        }
        backend.SetResult(sc_get_passwd_level, -1);
        Command(sheet, ACTIVATE_NEWPASSWD, SLEDIT_N_UPDATE);
        EXPECT_EQ(mg_SendDlgItemMessage(sheet, ACTIVATE_STRENGTH, TRACKBAR_GETPOS, 0, 0), 0);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(sheet, ACTIVATE_CANCEL))) << "activation cannot be put off";
        EXPECT_EQ(mg_SendMessage(sheet, MSG_KEYDOWN, 1, 0), 0) << "Esc does nothing";
        EXPECT_EQ(g_activate_hwnd, sheet);
        mg_SendMessage(sheet, MSG_CLOSE, 0, 10);
    });
    gui_activate_dev_open(Owner());
}

// Start-up marks the output busy with activation while its sheets run and
// gives it its mode back however they end: closed by the desktop, or
// activated and followed by the pattern set-up.
TEST_F(DeviceActivationTest, StartUpGivesTheOutputItsModeBackAfterActivation) {
    FixtureBackend backend;
    const struct {
        const char* what;
        std::function<void(HWND)> end;
        bool setUp;
    } roads[] = {
        {"closed by the desktop", [](HWND sheet) { mg_SendMessage(sheet, MSG_CLOSE, 0, 10); }, false},
        {"activated",
         [](HWND sheet) {
             mg_SetDlgItemText(sheet, ACTIVATE_NEWPASSWD, "Night1234!");
             mg_SetDlgItemText(sheet, ACTIVATE_CONFIRM, "Night1234!");
             Command(sheet, ACTIVATE_OK);
         },
         true},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        gui_output_mode_set(g_CurOutput, 5);
        int modeDuring = -1;
        bool setUp = false;
        std::vector<std::string> told;
        Inside([&] {
            modeDuring = gui_output_mode_get(g_CurOutput);
            const HWND sheet = g_activate_hwnd;
            AnswerBoxesOver(sheet, &told);
            if (road.setUp)
                InsideWhen([] { return g_activate_hwnd == HWND_INVALID && mg_GetActiveWindow() != Owner(); }, [&] {
                    setUp = true;  // the pattern set-up, closed unfinished
                    mg_SendMessage(mg_GetActiveWindow(), MSG_CLOSE, 0, 10);
                });
            road.end(sheet);
        });
        gui_startup_activate(Owner());
        EXPECT_EQ(modeDuring, 20);
        EXPECT_EQ(gui_output_mode_get(g_CurOutput), 5);
        EXPECT_EQ(g_modal_level[0], 0);
        EXPECT_EQ(setUp, road.setUp);
        gui_output_mode_set(g_CurOutput, 0);
    }
}

// The reset sheet: a wrong code is refused and cleared; a right one opens
// the restore, which refuses bad passwords as activation does and stores a
// good one, asks about the cameras, and ends both sheets.
TEST_F(DeviceActivationTest, ResetCodeThenRestoreStoresTheNewPassword) {
    FixtureBackend backend;
    std::vector<std::string> told, restoreTold, refused;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_EQ(Text(sheet, DEFAULTPASSWD_SERIAL), backend.records().device.serial);
        backend.SetResult(sc_check_reset_code, 1);
        mg_SetDlgItemText(sheet, DEFAULTPASSWD_CODE, "WRONGCODE");
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Command(sheet, DEFAULTPASSWD_OK);
        EXPECT_EQ(Text(sheet, DEFAULTPASSWD_CODE), "");
        EXPECT_EQ(Focused(sheet), mg_GetDlgItem(sheet, DEFAULTPASSWD_CODE));
        backend.Restore(sc_check_reset_code);
        mg_SetDlgItemText(sheet, DEFAULTPASSWD_CODE, "A1B2C3D4");
        InsideWhen([] { return g_activate_hwnd != HWND_INVALID; }, [&] {
            const HWND dialog = g_activate_hwnd;
            EXPECT_EQ(g_activation_mode, 4);
            EXPECT_STREQ(GetWindowCaption(dialog), gui_res_caption("activation", "passwd_restore"));
            for (const Refusal& r : kRefusals) {
                mg_SetDlgItemText(dialog, ACTIVATION_NEWPASSWD, r.password);
                mg_SetDlgItemText(dialog, ACTIVATION_CONFIRM, r.confirm);
                Inside([&] {
                    const std::vector<std::string> texts = AnswerActiveBox(IDOK);
                    if (!Told(texts, "activation", r.key)) refused.push_back(r.what);
                });
                Command(dialog, ACTIVATION_OK);
            }
            EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
            mg_SetDlgItemText(dialog, ACTIVATION_NEWPASSWD, "Night1234!");
            mg_SetDlgItemText(dialog, ACTIVATION_CONFIRM, "Night1234!");
            AnswerBoxesOver(dialog, &restoreTold);
            Command(dialog, ACTIVATION_OK);
        });
        Command(sheet, DEFAULTPASSWD_OK);
    });
    EXPECT_EQ(gui_defaultpasswd_open(Owner()), 0);
    EXPECT_TRUE(Told(told, "defaultpasswd", "err_hint"));
    EXPECT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
    EXPECT_TRUE(Told(restoreTold, "activation", "passwd_restore_ok"));
    EXPECT_TRUE(Told(restoreTold, "commons", "password_syn_tip")) << "the device has cameras";
    EXPECT_EQ(HandedPassword(backend), "Night1234!");
    EXPECT_STREQ(backend.records().camera_password, "Night1234!") << "Yes gave the cameras the password";
    EXPECT_EQ(g_activation_mode, 0) << "the restore's mode ended with its dialog";
    EXPECT_EQ(backend.LastText(sc_check_reset_code, 0), "A1B2C3D4");
    EXPECT_EQ(g_activate_hwnd, HWND_INVALID);
    EXPECT_EQ(GetFirstHosted(Owner()), 0u) << "both sheets are closed";
}

// A device that rates no password (its strength check fails, as the
// simulated one's does) and stores no user table: the printed rule's own
// example is not called weak but handed to the store, whose refusal is what
// the user hears; the dialog stays for another try.
TEST_F(DeviceActivationTest, ARestoreTheDeviceCannotRateGoesToItsStoreAndItsRefusalIsTold) {
    FixtureBackend backend;
    backend.Override(sc_get_passwd_level, [](const char*, const char*, int32_t* level) {
        *level = 1;
        return 1;
    });
    backend.Override(sc_if_set_user_cfg, [](const UserTable*) { return -1; });
    std::vector<std::string> told;
    bool stayed = false;
    g_activation_mode = 4;
    Inside([&] {
        const HWND dialog = g_activate_hwnd;
        mg_SetDlgItemText(dialog, ACTIVATION_NEWPASSWD, "abc12345!");
        mg_SetDlgItemText(dialog, ACTIVATION_CONFIRM, "abc12345!");
        Inside([&, dialog] {
            told = AnswerActiveBox(IDOK);
            Inside([&, dialog] {
                stayed = g_activate_hwnd == dialog;
                mg_SendMessage(dialog, MSG_CLOSE, 0, 10);
            });
        });
        Command(dialog, ACTIVATION_OK);
    });
    EXPECT_EQ(gui_activation_open(Owner()), 10);
    EXPECT_TRUE(stayed) << "the dialog stays open after the refusal";
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u) << "the store was asked";
    EXPECT_TRUE(Told(told, "activation", "passwd_restore_err")) << ::testing::PrintToString(told);
    EXPECT_FALSE(Told(told, "activation", "passwdinvalid"));
    EXPECT_STREQ(gui_res_caption("activation", "passwd_restore_err"), "The device did not store the new password.");
}

// The shutdown question of the activation sheet: No clears the power-off
// flag again.
TEST_F(DeviceActivationTest, ShutdownQuestionAnsweredNoClearsThePowerFlag) {
    int flagDuring = -1;
    Inside([&] {
        const HWND sheet = g_activate_hwnd;
        Inside([&] {
            flagDuring = g_power_key_down;
            AnswerActiveBox(IDNO);
        });
        mg_SendMessage(sheet, MSG_SHUTDOWN_QUERY, 0, 0);
        mg_SendMessage(sheet, MSG_CLOSE, 0, 10);
    });
    gui_activate_dev_open(Owner());
    EXPECT_EQ(flagDuring, 1);
    EXPECT_EQ(g_power_key_down, 0);
}

}  // namespace
