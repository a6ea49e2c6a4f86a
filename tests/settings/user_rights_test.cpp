// The user rights dialog with the test back end: local and remote rights
// applied and stored field by field, a later Cancel storing nothing more;
// per-camera rights (local backup carried into local playback) stored as
// the tab shows them; a refused write told and the shared table left as
// it was.
#include "settings/user_suite.h"

#include "app/kit/channel_lists.h"
#include "app/kit/channel_set.h"
#include "app/kit/sheet_looks.h"
#include "app/settings/user_rights_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

class UserRightsTest : public UserSuite {
protected:
    static int Rights(int user, std::function<void(HWND)> steps) {
        sc_if_get_user_cfg(&g_user_table);
        g_user_edit_index = user;
        InDialog("win_userright", steps);
        return gui_userright_open(Owner());
    }
    static HWND Tab(HWND dialog, int index) {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(dialog, USERRIGHT_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    }
    static void Tick(HWND tab, int id, bool on = true) {
        Ask(tab, id, BUTTON_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
        Command(tab, id);
    }
    static ChannelSet Cameras(std::initializer_list<int> channels) {
        ChannelSet set{};
        for (int c : channels) big_bit_set(&set, static_cast<uint32_t>(c - 1));
        return set;
    }
    static void ChooseKind(HWND tab, int kind) {
        Ask(tab, USERRIGHT_KIND, COMBOBOX_SETSELECTED, static_cast<WPARAM>(kind));
        Command(tab, USERRIGHT_KIND, COMBOBOX_N_SELECTED);
    }
    static bool SameSet(const ChannelSet& a, const ChannelSet& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(UserRightsTest, LocalAndRemoteRightsAreStoredAndALaterCancelStoresNothing) {
    FixtureBackend backend;
    const UserRecord before = backend.records().users.user[2];
    ASSERT_EQ(before.rights, 0x3u);
    Rights(2, [&](HWND d) {
        const HWND local = Tab(d, 0);
        EXPECT_FALSE(Enabled(local, USERRIGHT_APPLY));
        Tick(local, USERRIGHT_LOCAL_PARAM);
        Tick(local, USERRIGHT_LOCAL_SHUTDOWN);
        EXPECT_TRUE(Enabled(local, USERRIGHT_APPLY));
        Command(local, USERRIGHT_APPLY);
        EXPECT_FALSE(Enabled(local, USERRIGHT_APPLY));
        const HWND remote = Tab(d, 1);
        Tick(remote, USERRIGHT_REMOTE_AUDIO);
        Tick(remote, USERRIGHT_REMOTE_SHUTDOWN);
        Command(remote, USERRIGHT_OK);
    });
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 2u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    UserRecord expected = before;
    expected.rights = 0x3u | RIGHT_LOCAL_PARAM | RIGHT_LOCAL_SHUTDOWN | RIGHT_REMOTE_AUDIO | RIGHT_REMOTE_SHUTDOWN;
    EXPECT_EQ(saved->user[2].rights, expected.rights);
    EXPECT_EQ(std::memcmp(&saved->user[2], &expected, sizeof expected), 0) << "the rights word alone changed";
    EXPECT_EQ(g_user_table.user[2].rights, expected.rights);

    // Ticked, then cancelled: nothing more reaches the back end.
    Rights(2, [](HWND d) {
        const HWND local = Tab(d, 0);
        EXPECT_TRUE(Ask(local, USERRIGHT_LOCAL_PARAM, BUTTON_GETCHECK) & BST_CHECKED) << "as stored";
        Tick(local, USERRIGHT_LOCAL_LOG);
        Command(Tab(d, 1), USERRIGHT_CANCEL);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 2u);
    EXPECT_EQ(g_user_table.user[2].rights, expected.rights);
}

// The cameras of a kind are stored in its set; local playback takes the
// local backup cameras with it. A kind changed after the last Apply and
// then cancelled is dropped.
TEST_F(UserRightsTest, PerCameraRightsAreStoredByKind) {
    FixtureBackend backend;
    const UserRecord before = backend.records().users.user[1];
    Rights(1, [&](HWND d) {
        const HWND cameras = Tab(d, 2);
        EXPECT_EQ(Ask(cameras, USERRIGHT_KIND, COMBOBOX_GETSELECTED), CAMKIND_REMOTE_LIVE);
        ChooseKind(cameras, CAMKIND_LOCAL_BACKUP);
        gui_chanchk_set(cameras, Cameras({5, 16}));
        ChooseKind(cameras, CAMKIND_REMOTE_RECORD);
        gui_chanchk_set(cameras, Cameras({2}));
        EXPECT_TRUE(Enabled(cameras, USERRIGHT_APPLY));
        Command(cameras, USERRIGHT_APPLY);
        EXPECT_FALSE(Enabled(cameras, USERRIGHT_APPLY));
        ChooseKind(cameras, CAMKIND_LOCAL_LIVE);
        gui_chanchk_set(cameras, Cameras({}));
        ChooseKind(cameras, CAMKIND_REMOTE_LIVE);
        Command(cameras, USERRIGHT_CANCEL);
    });
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    const UserRecord& u = saved->user[1];
    EXPECT_TRUE(SameSet(u.camera_rights[gui_userright_kind_set(CAMKIND_LOCAL_BACKUP)], Cameras({5, 16})));
    EXPECT_TRUE(SameSet(u.camera_rights[gui_userright_kind_set(CAMKIND_REMOTE_RECORD)], Cameras({2})));
    ChannelSet playback = before.camera_rights[gui_userright_kind_set(CAMKIND_LOCAL_PLAYBACK)];
    big_bit_set(&playback, 4);
    big_bit_set(&playback, 15);
    EXPECT_TRUE(SameSet(u.camera_rights[gui_userright_kind_set(CAMKIND_LOCAL_PLAYBACK)], playback));
    for (int kind : {CAMKIND_LOCAL_LIVE, CAMKIND_REMOTE_LIVE, CAMKIND_LOCAL_RECORD, CAMKIND_REMOTE_PLAYBACK,
                     CAMKIND_LOCAL_PTZ, CAMKIND_REMOTE_PTZ}) {
        const int set = gui_userright_kind_set(kind);
        EXPECT_TRUE(SameSet(u.camera_rights[set], before.camera_rights[set])) << kind;
    }
    EXPECT_EQ(u.rights, before.rights);
    EXPECT_TRUE(SameSet(g_user_table.user[1].camera_rights[0], before.camera_rights[0])) << "the cancelled kind dropped";
}

// The dialog's window word, the right boxes with their captions as text,
// the camera tab's captions and box, and every tab's rule in its grey.
TEST_F(UserRightsTest, TheDialogsControlsCarryTheirPrintedStylesAndColours) {
    FixtureBackend backend;
    Rights(1, [&](HWND d) {
        EXPECT_EQ(GetWindowExStyle(d) & 0xFFF00000u, 0x00F00000u) << "a close box and the frame";
        ExpectPrintedStyles(Tab(d, 0), {{USERRIGHT_LOCAL_LOG, 0x48004073, 0x00F00000}});
        ExpectPrintedStyles(Tab(d, 1), {{USERRIGHT_REMOTE_SHUTDOWN, 0x48004073, 0x00F00000}});
        ExpectPrintedStyles(Tab(d, 2), {{USERRIGHT_CAMERA_TITLE, 0x48000000, 0x00500000, SS_NOTIFY},
                                        {USERRIGHT_ALL_TITLE, 0x48000002, 0x00500000, SS_NOTIFY},
                                        {USERRIGHT_CAMERA_ALL, 0x48000003, 0x00500000}});
        for (int t = 0; t < 3; t++)
            EXPECT_EQ(GetWindowBkColor(mg_GetDlgItem(Tab(d, t), USERRIGHT_DIVLINE)), gui_look_pixel(COLOR_RIGHTS_RULE)) << t;
        EndSheet(d);
    });
}

TEST_F(UserRightsTest, ARefusedWriteIsToldAndLeavesTheSharedTableAsItWas) {
    FixtureBackend backend;
    backend.SetResult(sc_if_set_user_cfg, -1);
    Rights(2, [](HWND d) {
        const HWND local = Tab(d, 0);
        Tick(local, USERRIGHT_LOCAL_LOG);
        const auto told = PressAndAnswer(local, USERRIGHT_OK);
        EXPECT_FALSE(told.empty()) << "the failure is told";
        EXPECT_NE(OpenSheet("win_userright"), HWND_INVALID) << "the dialog stays";
        EXPECT_TRUE(Enabled(local, USERRIGHT_APPLY));
        Command(local, USERRIGHT_CANCEL);
    });
    EXPECT_EQ(g_user_table.user[2].rights, 0x3u);
}

// Without any of the cameras 1 to 16 the camera tab cannot be chosen;
// Left on the first tab stays there.
TEST_F(UserRightsTest, WithoutCamerasTheCameraTabIsOff) {
    FixtureBackend backend;
    backend.records().dev_channels = ChannelSet{};
    Rights(1, [](HWND d) {
        const HWND sheet = mg_GetDlgItem(d, USERRIGHT_SHEET);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 2, 0), -1);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        mg_SendMessage(d, MSG_KEYDOWN, 105, 0);
        EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        Command(Tab(d, 0), USERRIGHT_CANCEL);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

// The dialog opens with the keys on the local tab's Cancel, wherever the
// pointer rests as it opens (it came from the user page's Rights button and
// has not moved since): Space, played through the host window, cancels,
// and no box was turned over on the way.
TEST_F(UserRightsTest, ItOpensWithTheKeysOnTheFirstTabsCancel) {
    FixtureBackend backend;
    const UserRightBits before = backend.records().users.user[2].rights;
    auto play = [](const std::string& script) {
        for (int tries = 0; tries < 200 && !HostPlayInputScriptText(script.c_str(), "user rights"); tries++)
            PumpUntil([] { return !HostInputScriptPlaying(); }, 10);
        PumpUntil([] { return !HostInputScriptPlaying(); }, 10);
    };
    // First away from the dialog, then on the Parameters box, as found
    // the first time.
    std::string resting = "move 3 3\n";
    for (const char* where : {"away from the dialog", "on the Parameters box"}) {
        SCOPED_TRACE(where);
        play(resting);
        bool answered = false;
        Rights(2, [&](HWND d) {
            const HWND local = Tab(d, 0);
            HWND keys = d;
            for (HWND next = GetFocusChild(keys); gui_window_valid(next); next = GetFocusChild(keys)) keys = next;
            EXPECT_EQ(keys, mg_GetDlgItem(local, USERRIGHT_CANCEL)) << "the keys on #" << mg_GetDlgCtrlID(keys);
            Rect rc{};
            mg_GetWindowRect(mg_GetDlgItem(local, USERRIGHT_LOCAL_PARAM), &rc);
            int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
            mg_ClientToScreen(local, &x, &y);
            resting = "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
            // Played as the dialog's loop runs on: Space reaches the keys' control.
            answered = HostPlayInputScriptText("key space\n", "user rights");
            GuardActiveSheet(20);
        });
        EXPECT_TRUE(answered);
        EXPECT_EQ(g_user_table.user[2].rights, before) << "Space on Cancel turned no box over";
    }
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

}  // namespace
