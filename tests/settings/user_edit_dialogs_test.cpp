// The user add and modify dialogs with the test back end: every refusal
// told with its hint, its field focused and nothing stored; an added and a
// modified user stored field by field (a new level bringing its default
// rights, an unchanged one keeping them); the 33rd user refused; the
// modify dialog's password rows shown only in change mode.
#include "settings/user_suite.h"

#include <memory>

#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_add_dialog.h"
#include "app/settings/user_auth_confirm.h"
#include "app/settings/user_checks.h"
#include "app/settings/user_modify_dialog.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "element_colors.h"
#include "gal.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

// Add and Modify work alike: read the user table, set the slot to edit, hand over the steps, then
// open the dialog. The call returns once the steps or the dialog itself have closed it, so results
// are checked after it.
class UserEditTest : public UserSuite {
protected:
    // Copies the back end's users into the table the dialogs work from. A test that prepares
    // records must do so before Add or Modify, or the dialog opens on the older state.
    static void ReadUsers() { sc_if_get_user_cfg(&g_user_table); }
    static int Add(std::function<void(HWND)> steps) {
        ReadUsers();
        // The free slot is searched in the table just read. With slots 0 to 2 taken in the
        // fixture, the new user goes to slot 3.
        g_user_edit_index = gui_user_free_slot(g_user_table);
        InDialog("win_useradd", steps);
        return gui_useradd_open(Owner());
    }
    // The user is given as a slot in the table; slot 0 is the administrator, whose dialog has
    // other controls.
    static int Modify(int user, std::function<void(HWND)> steps) {
        ReadUsers();
        g_user_edit_index = user;
        InDialog("win_usermodify", steps);
        return gui_usermodify_open(Owner());
    }
    // Types all three fields each time, so nothing is left over from the row before, such as a
    // confirmation emptied by a mismatch.
    static void Fill(HWND d, const char* name, const char* password, const char* confirm) {
        Type(d, USERADD_NAME, name);
        Type(d, USERADD_PASSWORD, password);
        Type(d, USERADD_CONFIRM, confirm);
    }
    static int Top(HWND d, int id) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(d, id), &r);
        return r.top;
    }
    // Compares the whole record byte by byte, including what follows a string's terminator. Two
    // records with equal names but different leftovers behind them count as different.
    static bool SameRecord(const UserRecord& a, const UserRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// The key names the hint's text in the dialog's resources, and focus is the id of the field that
// must have the focus after the refusal.
struct Refusal {
    const char *name, *password, *confirm, *key;
    int focus;
};
// The rows with a bad name carry a good, matching password, so the name alone can cause the
// refusal. Three spaces are not an empty name: they get "name_invalid", not "namenull". The last
// row's passwords differ in one character.
const Refusal kAddRefusals[] = {
    {"", "Viewer123", "Viewer123", "namenull", USERADD_NAME},
    {"operator", "Viewer123", "Viewer123", "invalidname", USERADD_NAME},  // the back end knows it
    {"oper", "Viewer123", "Viewer123", "nameused", USERADD_NAME},         // another's name begins so
    {"root", "Viewer123", "Viewer123", "name_invalid", USERADD_NAME},
    {"   ", "Viewer123", "Viewer123", "name_invalid", USERADD_NAME},
    {"viewer", "", "", "passwdnull", USERADD_PASSWORD},
    {"viewer", "abc", "abc", "passwdinvalid", USERADD_PASSWORD},
    {"viewer", "Viewer123", "Viewer124", "passwdmismatch", USERADD_CONFIRM},
};

TEST_F(UserEditTest, AnAddRefusesEachBadFieldThenStoresTheNewUserFieldByField) {
    FixtureBackend backend;
    // A copy by value, taken before the dialog opens, against which the other users' records are
    // compared after the save.
    const UserTable before = backend.records().users;
    Add([&](HWND d) {
        ASSERT_NE(d, HWND_INVALID);
        EXPECT_EQ(Ask(d, USERADD_LEVEL, COMBOBOX_GETSELECTED), 0) << "low";
        EXPECT_EQ(Ask(d, USERADD_LEVEL, COMBOBOX_GETCOUNT), 2) << "never high";
        for (const Refusal& r : kAddRefusals) {
            SCOPED_TRACE(r.key + std::string(" for '") + r.name + "'");
            Fill(d, r.name, r.password, r.confirm);
            // A refusal leaves the dialog open, so all rows run in the same one. PressAndAnswer
            // presses OK and answers the hint, which would otherwise stand in the way of the next
            // row.
            const auto told = PressAndAnswer(d, USERADD_OK);
            EXPECT_TRUE(Told(told, "useradd", r.key));
            EXPECT_EQ(Focused(d), mg_GetDlgItem(d, r.focus));
            if (r.focus == USERADD_CONFIRM) {
                EXPECT_EQ(Text(d, USERADD_CONFIRM), "");
            }
        }
        EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u) << "nothing stored";
        Fill(d, "viewer", "Viewer123", "Viewer123");
        Ask(d, USERADD_LEVEL, COMBOBOX_SETSELECTED, 1);
        Type(d, USERADD_MAC, "00:11:22:33:44:55");
        // No hint is expected now, so a plain command is enough. The accepted add closes the
        // dialog by itself, and no EndSheet follows.
        Command(d, USERADD_OK);
    });
    EXPECT_EQ(OpenSheet("win_useradd"), HWND_INVALID) << "closed";
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    const UserRecord& u = saved->user[3];
    EXPECT_STREQ(u.name, "viewer");
    // The whole 16-byte field is compared, not just the text: "Viewer123" takes 9 bytes and the
    // other 7 must be zero.
    EXPECT_EQ(std::string(u.password, sizeof u.password), std::string("Viewer123\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(u.level, 1);
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(std::memcmp(u.mac, mac, 6), 0);
    EXPECT_EQ(u.rights, 0x0000000Fu) << "the back end's defaults";
    EXPECT_EQ(u.pattern_unlock, 0);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(SameRecord(saved->user[i], before.user[i])) << i;
    EXPECT_STREQ(g_user_table.user[3].name, "viewer") << "read again at the close";
}

// A slot taken while the dialog was open moves the add to the next free
// one; with none left the 33rd user is refused.
TEST_F(UserEditTest, TheThirtyThirdUserIsRefused) {
    FixtureBackend backend;
    // Fills the slots from 3 up to the last but one, "user03" onwards, directly in the back end's
    // records. One free slot is left for the dialog to open on.
    for (int i = 3; i < USER_COUNT - 1; i++) std::snprintf(backend.records().users.user[i].name, 32, "user%02d", i);
    Add([&](HWND d) {
        EXPECT_EQ(g_useradd_index, USER_COUNT - 1);
        // The last slot is taken in the back end after the dialog has read its table. The refusal
        // can only come about if OK looks at the back end's users again.
        std::snprintf(backend.records().users.user[USER_COUNT - 1].name, 32, "late");
        Fill(d, "viewer", "Viewer123", "Viewer123");
        const auto told = PressAndAnswer(d, USERADD_OK);
        EXPECT_TRUE(Told(told, "useradd", "user_limit"));
        // The refused dialog is still open and has to be ended here for Add to return.
        EndSheet(d);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

// The password rows come and go with the change mode, the rows under them
// moving up by their steps; a renamed user with a new level gets that
// level's rights, his password as stored.
TEST_F(UserEditTest, AModifyStoresTheUserFieldByField) {
    FixtureBackend backend;
    const UserTable before = backend.records().users;
    Modify(1, [&](HWND d) {
        ASSERT_NE(d, HWND_INVALID);
        EXPECT_EQ(Text(d, USERMODIFY_NAME), "operator");
        EXPECT_FALSE(Enabled(d, USERMODIFY_PASSWORD));
        EXPECT_FALSE(Shown(d, USERMODIFY_CONFIRM));
        EXPECT_FALSE(Shown(d, USERMODIFY_PATTERN_ON)) << "the administrator's alone";
        int x, y, w, h;
        // The layout's rectangle gives the MAC row's place with all password rows shown. With the
        // confirmation hidden the row sits higher, so its top must be less than y.
        gui_res_rect("usermodify", "usermac", &x, &y, &w, &h);
        const int locked = Top(d, USERMODIFY_MAC);
        EXPECT_LT(locked, y);
        // The change link is a static control, so the command has to carry its click code along
        // with the id.
        Command(d, USERMODIFY_CHANGE, STATIC_N_CLICKED);
        EXPECT_TRUE(Shown(d, USERMODIFY_CONFIRM));
        EXPECT_TRUE(Enabled(d, USERMODIFY_PASSWORD));
        EXPECT_EQ(Top(d, USERMODIFY_MAC), y);
        // The second click must bring the row back to exactly its first place; steps that don't
        // cancel out would shift it with each change of mode. It also leaves change mode, so the
        // save below keeps the stored password.
        Command(d, USERMODIFY_CHANGE, STATIC_N_CLICKED);
        EXPECT_EQ(Top(d, USERMODIFY_MAC), locked);

        // "ad" is no user's full name, but "admin" in slot 0 begins with it, and that is enough
        // for a refusal.
        Type(d, USERMODIFY_NAME, "ad");
        const auto told = PressAndAnswer(d, USERMODIFY_OK);
        EXPECT_TRUE(Told(told, "usermodify", "nameused")) << "every beginning of admin";
        EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
        Type(d, USERMODIFY_NAME, "keeper");
        Ask(d, USERMODIFY_LEVEL, COMBOBOX_SETSELECTED, 0);
        Type(d, USERMODIFY_MAC, "00:00:00:00:00:07");
        Command(d, USERMODIFY_OK);
    });
    ASSERT_EQ(backend.Calls(sc_if_set_user_cfg), 1u);
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    const UserRecord& u = saved->user[1];
    EXPECT_STREQ(u.name, "keeper");
    // The password field holds 16 bytes and need not end in a zero, so its length is bounded by
    // strnlen.
    EXPECT_EQ(std::string(u.password, strnlen(u.password, 16)), FIXTURE_OPERATOR_PASSWORD);
    EXPECT_EQ(u.level, 0);
    EXPECT_EQ(u.rights, 0x0000000Fu) << "the new level's defaults";
    EXPECT_EQ(u.mac[5], 7);
    EXPECT_EQ(u.mac[0], 0);
    for (int i : {0, 2}) EXPECT_TRUE(SameRecord(saved->user[i], before.user[i])) << i;
}

TEST_F(UserEditTest, AModifyThatKeepsNameAndLevelKeepsTheRights) {
    FixtureBackend backend;
    const UserRecord guest = backend.records().users.user[2];
    Modify(2, [](HWND d) {
        Type(d, USERMODIFY_MAC, "00:00:00:00:00:09");
        Command(d, USERMODIFY_OK);
    });
    const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
    ASSERT_TRUE(saved);
    // The expected record is the stored one with a new MAC address. Comparing all of it covers
    // name, password, level and rights at once, so a save that reset the rights to the level's
    // defaults would fail here.
    UserRecord expected = guest;
    gui_text_to_mac("00:00:00:00:00:09", expected.mac);
    EXPECT_TRUE(SameRecord(saved->user[2], expected)) << "only the MAC address changed";
}

// The administrator keeps his name and has no level; a weak stored
// password is refused even when only the MAC address changes.
// The dialogs' controls as made: the captions right-aligned, the modify
// dialog's fields without tips, its MAC field a tab stop of its group, its
// change link in the system's black; the administrator's name plain text.
TEST_F(UserEditTest, TheDialogsControlsCarryTheirPrintedStylesAndColours) {
    FixtureBackend backend;
    Add([&](HWND d) {
        // Each row pairs a control's id with the style it must have when made; some rows add
        // further expectations. The caption ids run on from USERADD_NAME_TITLE, so an offset
        // reaches a later caption.
        ExpectPrintedStyles(d, {{USERADD_NAME_TITLE, 0x48000402, kExUnchecked, SS_NOTIFY},
                                {USERADD_NAME_TITLE + 4, 0x48000402, kExUnchecked, SS_NOTIFY},
                                {USERADD_TIP, 0x48014000, 0x00F00020, SS_NOTIFY},
                                {USERADD_NAME, 0x48008100},
                                {USERADD_MAC, 0x4800000A}});
        EndSheet(d);
    });
    Modify(1, [&](HWND d) {
        ExpectPrintedStyles(d, {{gui_caption_id(USERMODIFY_NAME), 0x48000402, kExUnchecked, SS_NOTIFY},
                                {gui_caption_id(USERMODIFY_PASSWORD), 0x48000402, kExUnchecked, SS_NOTIFY},
                                {USERMODIFY_NAME, 0x48000100},
                                {USERMODIFY_PASSWORD, 0x48000020},
                                {USERMODIFY_CONFIRM, 0x48000020},
                                {USERMODIFY_CHANGE, 0x48000100},
                                {USERMODIFY_STRENGTH, 0x44000401, 0x20},
                                {USERMODIFY_MAC, 0x4803000A}});
        // The colour is read from the control itself and compared with the pixel value of the
        // system palette, not with a fixed number, which would depend on the screen's format.
        EXPECT_EQ(GetWindowElementColorEx(mg_GetDlgItem(d, USERMODIFY_CHANGE), WEC_FC_CONTROL_NORMAL),
                  SysPixelIndex[16]);
        EndSheet(d);
    });
    Modify(0, [&](HWND d) {
        // The class tells a plain text from an edit field. The comparison ignores case, so the
        // spelling under which the class was registered doesn't matter.
        EXPECT_STRCASEEQ(mg_GetClassName(mg_GetDlgItem(d, USERMODIFY_NAME)), "static");
        EXPECT_EQ(Text(d, USERMODIFY_NAME), "admin");
        ExpectPrintedStyles(d, {{USERMODIFY_PATTERN_TIP, 0x48008402, kExUnchecked, SS_NOTIFY}});
        EndSheet(d);
    });
    // This dialog is opened directly, without the user table being read or a slot chosen.
    InDialog("win_userauthconfirm", [](HWND d) {
        ExpectPrintedStyles(d, {{USERAUTH_FIELD, 0x48000020}});
        EndSheet(d);
    });
    gui_userauth_confirm_open(Owner());
}

TEST_F(UserEditTest, TheAdministratorsModifyHasThePatternInsteadOfALevel) {
    FixtureBackend backend;
    // The literal gives 10 bytes, "abc" and 7 zeros, so the stored password now reads as "abc",
    // too weak to pass. It is written before Modify, whose ReadUsers takes it over into the
    // dialog's table.
    std::memcpy(backend.records().users.user[0].password, "abc\0\0\0\0\0\0\0", 10);
    Modify(0, [&](HWND d) {
        EXPECT_FALSE(Shown(d, USERMODIFY_LEVEL));
        EXPECT_TRUE(Shown(d, USERMODIFY_PATTERN_ON));
        EXPECT_FALSE(Enabled(d, USERMODIFY_PATTERN_SET)) << "no pattern unlock yet";
        // Only the MAC address is typed, so the refusal below must come from the stored password,
        // which OK checks even outside change mode.
        Type(d, USERMODIFY_MAC, "00:00:00:00:00:01");
        const auto told = PressAndAnswer(d, USERMODIFY_OK);
        EXPECT_TRUE(Told(told, "usermodify", "passwdinvalid"));
        EndSheet(d);
    });
    EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
}

}  // namespace
