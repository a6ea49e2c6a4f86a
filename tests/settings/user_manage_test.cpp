// The user management page with the test back end: the administrator's list
// (32 users listed whole, the limit told), the administrator's confirmation
// asked once a visit and a wrong password refused, a delete stored field by
// field and a refused one leaving the shared table as it was, and another
// user changing only his own password.
#include "settings/user_suite.h"
#include "app_support/list_redraw.h"

#include <memory>

#include "app/kit/value_formats.h"
#include "app/settings/user_add_dialog.h"
#include "app/settings/user_auth_confirm.h"
#include "backend/sc_interface.h"
#include "host_tools.h"
#include "listview.h"
#include "soft_keyboard.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"

namespace {

class UserManageTest : public UserSuite {
protected:
    static std::vector<std::string> Row(HWND list, int number) {
        std::vector<std::string> cells;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(number), 0);
        for (int c = 0; c < USERSET_RIGHTS_COLUMN; c++) cells.push_back(ListCellText(list, row, c));
        return cells;
    }
    static void Select(HWND page, int user) {
        Ask(page, USERSET_LIST, LISTVIEW_SELECTITEM, static_cast<WPARAM>(user));
    }
    // The confirmation answered with password; then, once it has closed,
    // the next step queued for the box or dialog that follows.
    static void ConfirmWith(const char* password, std::function<void()> then = nullptr) {
        InDialog("win_userauthconfirm", [password, then](HWND d) {
            Type(d, USERAUTH_FIELD, password);
            Command(d, USERAUTH_OK);
            if (then) then();
        });
    }
};

void FillUsers(FixtureBackend& backend, int count) {
    for (int i = 3; i < count; i++) {
        UserRecord& u = backend.records().users.user[i];
        std::snprintf(u.name, sizeof u.name, "user%02d", i);
        std::memcpy(u.password, "Passw0rd", 8);
        u.level = 0;
    }
}

TEST_F(UserManageTest, TheAdministratorSeesEveryUserAndNoFormOfHisOwn) {
    FixtureBackend backend;
    backend.records().users.user[1].mac[5] = 0xAB;
    char macs[2][32];
    for (int i = 0; i < 2; i++) gui_mac_to_text(macs[i], backend.records().users.user[i].mac, sizeof macs[i]);
    OnUsersPage([&macs](HWND page) {
        for (int id : {USERSET_ADD, USERSET_MODIFY, USERSET_DELETE, USERSET_LIST}) EXPECT_TRUE(Shown(page, id)) << id;
        for (int id : {USERSET_OLD, USERSET_NEW, USERSET_SAVE, USERSET_STRENGTH}) EXPECT_FALSE(Shown(page, id)) << id;
        const HWND list = mg_GetDlgItem(page, USERSET_LIST);
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 3);
        EXPECT_TRUE(OtherListRedrawsHighlight(page));
        const char* section = "systemmanagewin_userset";
        EXPECT_EQ(Row(list, 0), (std::vector<std::string>{"1", "admin", gui_res_caption("commons", "passwd_strong"),
                                                            gui_res_caption(section, "high"), macs[0]}));
        EXPECT_EQ(Row(list, 1), (std::vector<std::string>{"2", "operator", gui_res_caption("commons", "passwd_strong"),
                                                            gui_res_caption(section, "middle"), macs[1]}));
        EXPECT_EQ(Row(list, 2)[3], gui_res_caption(section, "low"));
        EXPECT_EQ(g_user_auth_pending, 1) << "every show asks again";
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, 0) != 0, !Enabled(page, USERSET_DELETE))
            << "the administrator's row, when selected, cannot be deleted";
    });
}

// With 32 users every one is listed, numbered 1 to 32, and an add tells the
// limit without opening the dialog.
TEST_F(UserManageTest, ThirtyTwoUsersAreListedWholeAndAThirtyThirdIsRefused) {
    FixtureBackend backend;
    FillUsers(backend, USER_COUNT);
    OnUsersPage([](HWND page) {
        const HWND list = mg_GetDlgItem(page, USERSET_LIST);
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 32);
        EXPECT_EQ(Row(list, 31)[0], "32");
        EXPECT_EQ(Row(list, 31)[1], "user31");
        g_user_auth_pending = 0;
        const auto told = PressAndAnswer(page, USERSET_ADD);
        EXPECT_TRUE(Told(told, "systemmanagewin_userset", "user_limit"));
        EXPECT_EQ(OpenSheet("win_useradd"), HWND_INVALID);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

// A wrong password is refused with its hint, emptied and focused; giving
// up ends the action and the next one asks again; once confirmed, the
// visit asks no more.
TEST_F(UserManageTest, TheFirstActionOfAVisitAsksForTheAdministratorsPassword) {
    FixtureBackend backend;
    OnUsersPage([&](HWND page) {
        std::vector<std::string> told;
        InDialog("win_userauthconfirm", [&told](HWND d) {
            Type(d, USERAUTH_FIELD, "wrong-one");
            told = PressAndAnswer(d, USERAUTH_OK);
            EXPECT_EQ(Text(d, USERAUTH_FIELD), "");
            EXPECT_EQ(Focused(d), mg_GetDlgItem(d, USERAUTH_FIELD));
            Command(d, USERAUTH_CANCEL);
        });
        Command(page, USERSET_ADD);
        EXPECT_TRUE(Told(told, "userauth_confirm", "passwderror"));
        EXPECT_EQ(backend.LastText(sc_user_login, 1), "admin");
        EXPECT_EQ(g_user_auth_pending, 1);

        ConfirmWith(FIXTURE_ADMIN_PASSWORD);
        bool added = false;
        InDialog("win_useradd", [&added](HWND d) {
            added = true;
            EndSheet(d);
        });
        Command(page, USERSET_ADD);
        EXPECT_TRUE(added);
        EXPECT_EQ(g_user_auth_pending, 0);
        const size_t logins = backend.Calls(sc_user_login);
        added = false;
        InDialog("win_useradd", [&added](HWND d) {
            added = true;
            EndSheet(d);
        });
        Command(page, USERSET_ADD);
        EXPECT_TRUE(added);
        EXPECT_EQ(backend.Calls(sc_user_login), logins) << "asked once a visit";
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

// The simulated device judges the administrator's password by a login it
// refuses with -1: the confirmation says saving failed with that code,
// keeps what was typed and can only be cancelled, so no add, modify,
// delete or rights dialog ever opens on it.
TEST_F(UserManageTest, OnTheSimulatedDeviceTheConfirmationOnlyEndsByCancel) {
    OnUsersPage([&](HWND page) {
        for (int action : {USERSET_ADD, USERSET_MODIFY, USERSET_DELETE}) {
            SCOPED_TRACE(action);
            std::vector<std::string> told;
            std::string kept;
            InDialog("win_userauthconfirm", [&](HWND d) {
                Type(d, USERAUTH_FIELD, "abc12345");
                told = PressAndAnswer(d, USERAUTH_OK);
                kept = Text(d, USERAUTH_FIELD);
                Command(d, USERAUTH_CANCEL);
            });
            bool opened = false;
            for (const char* other : {"win_useradd", "win_usermodify"})
                InsideWhen([other] { return OpenSheet(other) != HWND_INVALID; },
                           [&opened, other] {
                               opened = true;
                               EndSheet(OpenSheet(other));
                           },
                           2, false);
            Command(page, action);
            EXPECT_NE(std::find(told.begin(), told.end(), "Saving failed (error -1)."), told.end());
            EXPECT_EQ(kept, "abc12345");
            EXPECT_FALSE(opened);
            EXPECT_EQ(g_user_auth_pending, 1) << "the next action asks again";
        }
    });
}

// By hand, with the soft keyboard running: Add, confirmed; a click into the
// new user's password field opens the keyboard and a right click on the
// field closes the dialog. The keyboard's target goes with the dialog: the
// next Escape is the page's at once (it hands the focus to the live view).
TEST_F(UserManageTest, ADialogClosedOverTheSoftKeyboardLeavesThePageItsKeys) {
    FixtureBackend backend;
    ASSERT_NE(StartSoftKeyboardThread(), HWND_INVALID);
    auto play = [](const std::string& script) {
        for (int tries = 0; tries < 200 && !HostPlayInputScriptText(script.c_str(), "user add"); tries++)
            PumpUntil([] { return !HostInputScriptPlaying(); }, 10);
    };
    OnUsersPage([&](HWND page) {
        ConfirmWith(FIXTURE_ADMIN_PASSWORD);
        InDialog("win_useradd", [&](HWND d) {
            const HWND field = mg_GetDlgItem(d, USERADD_PASSWORD);
            Rect r{};
            mg_GetWindowRect(field, &r);
            int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            mg_ClientToScreen(d, &x, &y);
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            play("click " + at + "\nwait 30000 until window Soft Key Window\nmove " + at +
                 "\ndown right\nup right\n");
            GuardActiveSheet();
        });
        Command(page, USERSET_ADD);
        ASSERT_EQ(OpenSheet("win_useradd"), HWND_INVALID);
        ASSERT_TRUE(PumpUntil([] { return !HostInputScriptPlaying(); }, 30));
        const HWND container = mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID);
        const auto live = static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 0, 0));
        ASSERT_NE(GetFocusChild(container), live);
        play("key Escape\n");
        EXPECT_TRUE(PumpUntil([container, live] { return GetFocusChild(container) == live; }, 20));
    });
    StopSoftKeyboardThread();
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

// Modify, once the administrator is confirmed, rewrites the selected row
// from the table as the dialog left it: the row is passed on whole (a
// handle cut to an int would name no row, and the cell lookup would fail).
TEST_F(UserManageTest, ModifyRewritesTheSelectedRowFromTheTable) {
    FixtureBackend backend;
    OnUsersPage([&](HWND page) {
        Select(page, 2);
        bool modified = false;
        ConfirmWith(FIXTURE_ADMIN_PASSWORD, [&] {
            InDialog("win_usermodify", [&](HWND d) {
                modified = true;
                std::snprintf(backend.records().users.user[2].name, sizeof(UserRecord::name), "%s", "renamed");
                EndSheet(d);
            });
        });
        Command(page, USERSET_MODIFY);
        EXPECT_TRUE(modified);
        EXPECT_EQ(Row(mg_GetDlgItem(page, USERSET_LIST), 2)[1], "renamed");
    });
}

// The administrator's row is neither deleted nor given rights; another
// user's delete, once asked, hands the back end the table without him.
TEST_F(UserManageTest, ADeleteAfterTheConfirmationStoresTheTableWithoutTheUser) {
    FixtureBackend backend;
    const UserTable before = backend.records().users;
    OnUsersPage([&](HWND page) {
        Select(page, 0);
        gui_userset_list_notify(mg_GetDlgItem(page, USERSET_LIST), USERSET_LIST, LISTVIEW_N_RELEASE, 0);
        EXPECT_FALSE(Enabled(page, USERSET_DELETE));
        Select(page, 2);
        gui_userset_list_notify(mg_GetDlgItem(page, USERSET_LIST), USERSET_LIST, LISTVIEW_N_RELEASE, 0);
        EXPECT_TRUE(Enabled(page, USERSET_DELETE));
        std::vector<std::string> asked;
        ConfirmWith(FIXTURE_ADMIN_PASSWORD, [&asked] { Inside([&asked] { asked = AnswerActiveBox(IDYES); }); });
        Command(page, USERSET_DELETE);
        EXPECT_TRUE(Told(asked, "systemmanagewin_userset", "deleteuser"));
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, USERSET_LIST), LISTVIEW_GETITEMCOUNT, 0, 0), 2);
    });
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    const UserRecord empty{};
    EXPECT_EQ(std::memcmp(&saved->user[2], &empty, sizeof empty), 0) << "the whole record cleared";
    EXPECT_EQ(std::memcmp(&saved->user[0], &before.user[0], sizeof(UserRecord)), 0);
    EXPECT_EQ(std::memcmp(&saved->user[1], &before.user[1], sizeof(UserRecord)), 0);
    EXPECT_EQ(g_user_table.user[2].name[0], '\0');
}

TEST_F(UserManageTest, ARefusedDeleteLeavesTheSharedTableAsItWas) {
    FixtureBackend backend;
    backend.SetResult(sc_if_set_user_cfg, -1);
    OnUsersPage([&](HWND page) {
        g_user_auth_pending = 0;
        Select(page, 1);
        std::vector<std::string> failed;
        Inside([&failed] {
            AnswerActiveBox(IDYES);
            Inside([&failed] { failed = AnswerActiveBox(IDOK); });
        });
        Command(page, USERSET_DELETE);
        EXPECT_FALSE(failed.empty()) << "the failure is told";
        EXPECT_STREQ(g_user_table.user[1].name, "operator");
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, USERSET_LIST), LISTVIEW_GETITEMCOUNT, 0, 0), 3);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
}

// Any other user sees his own name and the password form only; a wrong old
// password, a weak or mismatched new one are refused; a good one is stored
// for him alone.
TEST_F(UserManageTest, AnotherUserChangesOnlyHisOwnPassword) {
    FixtureBackend backend;
    const UserTable before = backend.records().users;
    g_login_user[0] = 1;
    OnUsersPage([&](HWND page) {
        for (int id : {USERSET_ADD, USERSET_LIST}) EXPECT_FALSE(Shown(page, id)) << id;
        for (int id : {USERSET_OLD, USERSET_NEW, USERSET_CONFIRM, USERSET_SAVE}) EXPECT_TRUE(Shown(page, id)) << id;
        EXPECT_EQ(Text(page, USERSET_NAME), "operator");
        // The form as made: the name framed, the password fields without a
        // tip, the row captions and the strength caption as their own.
        // (A label adds its notify bit itself.)
        ExpectPrintedStyles(page, {{USERSET_NAME, 0x4800000D, kExUnchecked, SS_NOTIFY},
                                   {USERSET_OLD, 0x48000020},
                                   {USERSET_NEW, 0x48000020},
                                   {USERSET_CONFIRM, 0x48000020},
                                   {gui_caption_id(USERSET_NAME), 0x48000400, kExUnchecked, SS_NOTIFY},
                                   {gui_caption_id(USERSET_OLD), 0x48000400, kExUnchecked, SS_NOTIFY},
                                   {gui_caption_id(USERSET_NEW), 0x48000400, kExUnchecked, SS_NOTIFY},
                                   {gui_caption_id(USERSET_CONFIRM), 0x48000400, kExUnchecked, SS_NOTIFY},
                                   {USERSET_TIP, 0x48010000, 0x00F00020, SS_NOTIFY},
                                   {USERSET_LEVEL, 0x48000402, kExUnchecked, SS_NOTIFY},
                                   {USERSET_STRENGTH, 0x44000401, 0x20}});
        const struct {
            const char *old, *fresh, *confirm, *key;
            int focus;
        } refusals[] = {
            {"nope", "Better123", "Better123", "oldpasswderror", USERSET_OLD},
            {FIXTURE_OPERATOR_PASSWORD, "", "", "passwdnull", USERSET_OLD},
            {FIXTURE_OPERATOR_PASSWORD, "abc", "abc", "passwdinvalid", USERSET_NEW},
            {FIXTURE_OPERATOR_PASSWORD, "Better123", "Better124", "passwdmismatch", USERSET_CONFIRM},
        };
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.key);
            Type(page, USERSET_OLD, r.old);
            Type(page, USERSET_NEW, r.fresh);
            Type(page, USERSET_CONFIRM, r.confirm);
            const auto told = PressAndAnswer(page, USERSET_SAVE);
            EXPECT_TRUE(Told(told, "systemmanagewin_userset", r.key));
            EXPECT_EQ(Focused(page), mg_GetDlgItem(page, r.focus));
        }
        EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
        Type(page, USERSET_OLD, FIXTURE_OPERATOR_PASSWORD);
        Type(page, USERSET_NEW, "Better123");
        Type(page, USERSET_CONFIRM, "Better123");
        Command(page, USERSET_SAVE);
        EXPECT_FALSE(Enabled(page, USERSET_SAVE)) << "saved without a word";
    });
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    UserRecord expected = before.user[1];
    std::memset(expected.password, 0, sizeof expected.password);
    std::memcpy(expected.password, "Better123", 9);
    EXPECT_EQ(std::memcmp(&saved->user[1], &expected, sizeof expected), 0) << "only the password changed";
    for (int i : {0, 2}) EXPECT_EQ(std::memcmp(&saved->user[i], &before.user[i], sizeof(UserRecord)), 0) << i;
}

}  // namespace
