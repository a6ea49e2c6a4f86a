// The login sheet: wrong passwords count towards a lock-out that outlives
// the sheet on the main window's timer, the back end's other refusals show
// their own tips, and a right password logs the user in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame/login_sheet.h"
#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_box.h"
#include "app/kit/message_hints.h"
#include "message_numbers.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr int kAdmin = 0, kOperator = 1;  // list places and user indexes of the test back end
int64_t g_now = 1000000;
int64_t TestClock() { return g_now; }

class LoginSheetTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        ResetLocks();
        g_login_clock = TestClock;
        g_last_login_user[g_CurOutput] = 0;
    }
    void TearDown() override {
        ResetLocks();
        // The last user logged in is the main window's for its life: the
        // suites after this one start from the administrator, as it does.
        for (int& user : g_last_login_user) user = 0;
        g_login_user[0] = 0;
        g_login_handle[0] = -1;
        g_logged_in[0] = 0;
        g_logged_out[0] = 0;
        FrameGuiSuite::TearDown();
    }
    static void ResetLocks() {
        for (int user = 0; user < LOGIN_USERS; user++) {
            const HWND owner = GetTopFullScreenWindow(g_CurOutput);
            if (IsTimerInstalled(owner, LOGIN_LOCK_TIMER_FIRST + user)) mg_KillTimer(owner, LOGIN_LOCK_TIMER_FIRST + user);
            g_login_fail_count[user] = 0;
            g_login_fail_time[user] = 0;
            g_login_locked[user] = 0;
            g_login_lock_ticks[user] = 0;
        }
    }
    static HWND Sheet() { return g_login_hwnd[0]; }
    static void Command(int id, int code) {
        mg_SendMessage(Sheet(), MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(Sheet(), id)));
    }
    static void Choose(int item) {
        mg_SendDlgItemMessage(Sheet(), LOGIN_USERNAME, COMBOBOX_SETSELECTED, static_cast<WPARAM>(item), 0);
        Command(LOGIN_USERNAME, COMBOBOX_N_SELECTED);
    }
    static void Try(const char* password) {
        mg_SetDlgItemText(Sheet(), LOGIN_PASSWORD, password);
        Command(LOGIN_OK, BUTTON_N_CLICKED);
    }
    static std::string Text(int id) {
        char text[256] = "";
        mg_GetDlgItemText(Sheet(), id, text, sizeof text);
        return text;
    }
    static bool TipShown() { return mg_IsWindowVisible(mg_GetDlgItem(Sheet(), LOGIN_TIP)); }
    static bool InputEnabled() {
        return mg_IsWindowEnabled(mg_GetDlgItem(Sheet(), LOGIN_PASSWORD)) && mg_IsWindowEnabled(mg_GetDlgItem(Sheet(), LOGIN_OK));
    }
    static std::string Caption(const char* key, std::vector<std::string> values = {}) {
        return gui_caption_format(gui_res_caption("login", key), values, 1024);
    }
    static bool LockTimerRunning(int user) {
        return IsTimerInstalled(GetTopFullScreenWindow(g_CurOutput), LOGIN_LOCK_TIMER_FIRST + user) != 0;
    }
    static void CloseSheet() { mg_SendMessage(Sheet(), MSG_CLOSE, 0, 0); }
};

// 7 wrong passwords lock the administrator out and 5 any other user, when
// they fall within 180 seconds of the first one.
TEST_F(LoginSheetTest, WrongPasswordsLockTheUserOutAtTheLimit) {
    FixtureBackend backend;
    const struct {
        const char* what;
        int user;
        int wrong;
        int64_t lastAfter;  // seconds between the first and the last wrong password
        bool locked;
        int left;  // attempts the tip offers when not locked
    } cases[] = {
        {"administrator, six", kAdmin, 6, 0, false, 1},
        {"administrator, seven", kAdmin, 7, 0, true, 0},
        {"operator, four", kOperator, 4, 0, false, 1},
        {"operator, five", kOperator, 5, 0, true, 0},
        {"the seventh at 180 s still counts", kAdmin, 7, 180, true, 0},
        {"the seventh at 181 s starts a new count", kAdmin, 7, 181, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetLocks();
        Inside([&] {
            Choose(c.user);
            for (int i = 1; i <= c.wrong; i++) {
                if (i == c.wrong) g_now += c.lastAfter;
                Try("Wrong1234");
            }
            EXPECT_EQ(g_login_locked[c.user] != 0, c.locked);
            EXPECT_EQ(LockTimerRunning(c.user), c.locked);
            EXPECT_TRUE(TipShown());
            EXPECT_EQ(Text(LOGIN_PASSWORD), "") << "the password is cleared";
            if (c.locked) {
                EXPECT_EQ(Text(LOGIN_TIP), Caption("userlocked"));
                EXPECT_FALSE(InputEnabled());
                EXPECT_EQ(g_login_fail_count[c.user], 0);
            } else {
                EXPECT_EQ(Text(LOGIN_TIP), Caption("login_err_passwd_chance", {std::to_string(c.left)}));
                EXPECT_TRUE(InputEnabled());
            }
            CloseSheet();
        });
        gui_login_open(0, Owner());
    }
    EXPECT_EQ(g_modal_level[0], 0);
}

// The lock counts down once a second from 60 to 1, on the main window's
// timer: it goes on while no sheet is open, and a sheet opened meanwhile
// shows what is left at once. The 61st step ends it.
TEST_F(LoginSheetTest, LockCountsDownOnTheMainWindowAndOutlivesTheSheet) {
    FixtureBackend backend;
    const int timer = LOGIN_LOCK_TIMER_FIRST + kOperator;
    Inside([&] {
        Choose(kOperator);
        for (int i = 0; i < LOGIN_USER_ATTEMPTS; i++) Try("Wrong1234");
        ASSERT_TRUE(g_login_locked[kOperator]);
        for (int step = 0; step < 12; step++) {
            gui_login_lock_timer(timer, Sheet());
            EXPECT_EQ(Text(LOGIN_TIP), Caption("lock_tipinfo", {"5", std::to_string(60 - step)})) << step;
        }
        // Another user may log in meanwhile; back on the locked one, its lock.
        Choose(kAdmin);
        EXPECT_TRUE(InputEnabled());
        EXPECT_FALSE(TipShown());
        Choose(kOperator);
        EXPECT_FALSE(InputEnabled());
        CloseSheet();
    });
    gui_login_open(0, Owner());
    // No sheet: the main window's procedure steps the lock on.
    for (int step = 12; step < 24; step++) gui_mainwin_proc(Owner(), MSG_TIMER, timer, 0);
    EXPECT_EQ(g_login_lock_ticks[kOperator], 24);
    g_last_login_user[g_CurOutput] = kOperator;
    Inside([&] {
        EXPECT_EQ(Text(LOGIN_TIP), Caption("lock_tipinfo", {"5", "36"}));
        EXPECT_TRUE(TipShown());
        EXPECT_FALSE(InputEnabled());
        for (int step = 24; step < LOGIN_LOCK_STEPS; step++) gui_login_lock_timer(timer, Sheet());
        EXPECT_EQ(Text(LOGIN_TIP), Caption("lock_tipinfo", {"5", "1"}));
        EXPECT_TRUE(g_login_locked[kOperator]);
        gui_login_lock_timer(timer, Sheet());
        EXPECT_FALSE(g_login_locked[kOperator]);
        EXPECT_FALSE(TipShown());
        EXPECT_TRUE(InputEnabled());
        EXPECT_FALSE(LockTimerRunning(kOperator));
        CloseSheet();
    });
    gui_login_open(0, Owner());
}

// The back end's other refusals: their own tip, the password kept or
// cleared, and nothing counted towards a lock.
TEST_F(LoginSheetTest, OtherRefusalsShowTheirTipAndCountNothing) {
    FixtureBackend backend;
    const struct {
        int result;
        const char* key;
        bool kept;
    } cases[] = {
        {31, "login_err_maxuser", true},
        {34, "login_err_netpasswd", false},
        {36, "login_err_mac", true},
        {-1, "login_err_passwd", false},
    };
    Inside([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.result);
            backend.SetResult(sc_user_login, c.result);
            Try("Admin1234");
            EXPECT_EQ(Text(LOGIN_TIP), Caption(c.key));
            EXPECT_EQ(Text(LOGIN_PASSWORD), c.kept ? "Admin1234" : "");
            EXPECT_EQ(g_login_fail_count[kAdmin], 0);
            EXPECT_FALSE(g_logged_in[0]);
        }
        CloseSheet();
    });
    gui_login_open(0, Owner());
}

// A right password logs the user in for the output and closes the sheet; a
// changed start-up wizard box is stored.
TEST_F(LoginSheetTest, RightPasswordLogsInAndStoresTheWizardBox) {
    FixtureBackend backend;
    ASSERT_EQ(backend.records().gui.startup_wizard, 0u);
    bool shown = false;
    Inside([&] {
        shown = true;
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(Sheet(), LOGIN_GUIDE))) << "mode 1 shows the box";
        Choose(kOperator);
        Try(FIXTURE_OPERATOR_PASSWORD);
    });
    gui_login_open(1, Owner());
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_login_hwnd[0], HWND_INVALID);
    EXPECT_EQ(g_login_user[0], kOperator);
    EXPECT_EQ(g_login_handle[0], 100 + kOperator);
    EXPECT_EQ(g_logged_in[0], 1);
    EXPECT_EQ(g_logged_out[0], 0);
    EXPECT_EQ(g_last_login_user[g_CurOutput], kOperator);
    EXPECT_EQ(g_modal_level[0], 0);
    EXPECT_EQ(backend.LastText(sc_user_login, 1), "operator");
    EXPECT_EQ(backend.LastText(sc_user_login, 2), FIXTURE_OPERATOR_PASSWORD);
    const auto gui = backend.LastInput<GuiCfg>(sc_if_set_gui_cfg);
    ASSERT_TRUE(gui) << "the checked box differed from the stored switch";
    EXPECT_EQ(gui->startup_wizard, 1u);
}

// A password the back end rates a risk still logs in: the sheet tells the
// user and closes, where it would otherwise stay open for good.
TEST_F(LoginSheetTest, RiskyPasswordLogsInWithAWarning) {
    FixtureBackend backend;
    std::snprintf(backend.records().users.user[0].password, 16, "%s", "abc");
    std::vector<std::string> told;
    Inside([&] {
        InsideWhen([] { return mg_GetActiveWindow() != Sheet(); }, [&] { told = AnswerActiveBox(IDOK); });
        Try("abc");
    });
    gui_login_open(0, Owner());
    EXPECT_EQ(g_logged_in[0], 1);
    EXPECT_EQ(g_login_hwnd[0], HWND_INVALID);
    EXPECT_NE(std::find(told.begin(), told.end(), gui_res_caption("login", "login_passwd_risk")), told.end());
}

// The hidden corner closes the sheet while nobody has logged in on it.
TEST_F(LoginSheetTest, DoubleClickInTheBottomLeftCornerCloses) {
    Inside([&] {
        Rect client{};
        mg_GetClientRect(Sheet(), &client);
        mg_SendMessage(Sheet(), MSG_LBUTTONDBLCLK, 0, (client.bottom - 20) << 16 | 60);  // beside it
        ASSERT_NE(g_login_hwnd[0], HWND_INVALID);
        mg_SendMessage(Sheet(), MSG_LBUTTONDBLCLK, 0, (client.bottom - 20) << 16 | 20);
    });
    gui_login_open(0, Owner());
    EXPECT_EQ(g_login_hwnd[0], HWND_INVALID);
    EXPECT_EQ(g_logged_in[0], 0);
}

}  // namespace
