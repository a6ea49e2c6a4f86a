// The full-screen window: its top bar and page container, page switching,
// the full-screen toggle with Esc, the idle notice, and the logout road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/login_sheet.h"
#include "app/frame/power_menu.h"
#include "app/frame/download_window.h"
#include "app/kit/hint_box.h"
#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/frame/top_bar.h"
#include "app/liveview/preview_page.h"
#include "button.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "idle_timeout.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "support/resource_misses.h"
#include "window_attributes.h"

namespace {

struct PageMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<PageMessage> g_filePage;  // what the recording page 2 received

LRESULT RecordingPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE || message == MSG_SHOWPAGE || message == MSG_IDLE_NOTICE)
        g_filePage.push_back({message, wParam, lParam});
    return DefaultPageProc(page, message, wParam, lParam);
}

class AllWindowTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_filePage.clear();
        g_allwin_reopen_pending = 0;
        g_pattern_setup_pending = 0;
        // The live view's full screen at its first showing is its own test's.
        g_preview_first_show = 0;
    }
    void TearDown() override {
        gui_mainmenu_pages_init();
        g_vout_cfg.operation_passwd = 0;
        g_login_user[0] = 0;
        g_login_handle[0] = -1;
        g_logged_out[0] = 0;
        FrameGuiSuite::TearDown();
    }
    static HWND Container() { return mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID); }
    static HWND Button(int id) { return mg_GetDlgItem(g_topbar_hwnd, id); }
    static int ActivePage() {
        return static_cast<int>(mg_SendMessage(Container(), PROPSHEET_GETACTIVEINDEX, 0, 0));
    }
    // A click on a top-bar button as the button reports it; enabling and
    // disabling arrive through the queue.
    static void Press(int id) {
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(Button(id)));
        Pump();
    }
    static std::vector<int> DisabledPageButtons() {
        std::vector<int> out;
        for (int slot = 0; slot < 8; slot++)
            if (!mg_IsWindowEnabled(Button(TOPBAR_PAGE_BUTTON + slot))) out.push_back(slot);
        return out;
    }
};

TEST_F(AllWindowTest, OpensWithTheTopBarOverTheEightPages) {
    g_mainmenu_pages.page[2] = RecordingPage;
    bool ran = false;
    Inside([&] {
        ran = true;
        ASSERT_NE(g_allwin_hwnd, HWND_INVALID);
        ASSERT_NE(g_topbar_hwnd, HWND_INVALID);
        EXPECT_STREQ(GetWindowCaption(g_allwin_hwnd), "TAG-All Window");
        EXPECT_EQ(mg_SendMessage(Container(), PROPSHEET_GETPAGECOUNT, 0, 0), 8);
        EXPECT_EQ(ActivePage(), 0);
        for (int id = TOPBAR_PAGE_BUTTON; id <= TOPBAR_POWER_BUTTON; id++)
            EXPECT_TRUE(Button(id)) << id;
        EXPECT_EQ(DisabledPageButtons(), std::vector<int>{0});
        // Top bar above, pages below it, across the screen.
        Rect bar{}, pages{};
        mg_GetWindowRect(mg_GetDlgItem(g_allwin_hwnd, TOPBAR_SHEET_ID), &bar);
        mg_GetWindowRect(Container(), &pages);
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(pages.top, bar.bottom);
        EXPECT_EQ(pages.right - pages.left, bar.right - bar.left);
        EndSheet(g_allwin_hwnd, 5);
    });
    EXPECT_EQ(gui_allwin_open(Owner()), 5);
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_allwin_hwnd, HWND_INVALID);
    EXPECT_EQ(g_topbar_hwnd, HWND_INVALID);
    // Every page is made when the window opens: the page of slot 2 heard
    // its creation with the container's parameter 1.
    ASSERT_FALSE(g_filePage.empty());
    EXPECT_EQ(g_filePage[0].message, static_cast<UINT>(MSG_INITPAGE));
    EXPECT_EQ(g_filePage[0].lParam, 1);
}

TEST_F(AllWindowTest, EachPageButtonShowsItsPageAndStaysDisabled) {
    g_mainmenu_pages.page[2] = RecordingPage;
    Inside([&] {
        for (int slot : {1, 2, 3, 4, 5, 6, 7, 0, 2}) {
            Press(TOPBAR_PAGE_BUTTON + slot);
            EXPECT_EQ(ActivePage(), slot);
            EXPECT_EQ(DisabledPageButtons(), std::vector<int>{slot}) << "after slot " << slot;
        }
        // The other buttons keep the page; the alarm list and the power
        // menu they open are closed again.
        for (int id : {TOPBAR_WARN_BUTTON, TOPBAR_DOWNLOAD_BUTTON, TOPBAR_POWER_BUTTON}) {
            if (id != TOPBAR_DOWNLOAD_BUTTON) Inside([] { EndSheet(mg_GetActiveWindow()); });
            Press(id);
            EXPECT_EQ(ActivePage(), 2) << id;
        }
        if (g_downloadwin_hwnd != HWND_INVALID) mg_SendMessage(g_downloadwin_hwnd, MSG_CLOSE, 0, 0);
        // A notification other than a click changes nothing.
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, (BUTTON_N_FOCUSIN << 16) | (TOPBAR_PAGE_BUTTON + 5), 0);
        EXPECT_EQ(ActivePage(), 2);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    // Page 2 was shown twice and hidden once in between.
    std::vector<LPARAM> shows;
    for (const PageMessage& m : g_filePage)
        if (m.message == MSG_SHOWPAGE) shows.push_back(m.lParam);
    EXPECT_EQ(shows, (std::vector<LPARAM>{PAGE_SHOWN, PAGE_HIDDEN, PAGE_SHOWN}));
}

TEST_F(AllWindowTest, EscBringsTheTopBarBackOverAFullScreenPage) {
    Inside([&] {
        const HWND bar = mg_GetDlgItem(g_allwin_hwnd, TOPBAR_SHEET_ID);
        Rect pages{};
        gui_allwin_topbar_hide(g_allwin_hwnd);
        EXPECT_FALSE(mg_IsWindowVisible(bar));
        mg_GetWindowRect(Container(), &pages);
        EXPECT_EQ(pages.top, 0);
        // Another key leaves it full screen.
        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, 28, 0);
        EXPECT_FALSE(mg_IsWindowVisible(bar));
        EXPECT_EQ(mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, 1, 0), 0);
        EXPECT_TRUE(mg_IsWindowVisible(bar));
        mg_GetWindowRect(Container(), &pages);
        Rect barRect{};
        mg_GetWindowRect(bar, &barRect);
        EXPECT_EQ(pages.top, barRect.bottom);
        // Esc with the top bar shown does not close the window.
        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, 1, 0);
        EXPECT_NE(g_allwin_hwnd, HWND_INVALID);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

TEST_F(AllWindowTest, IdleNoticeReachesTheShownPage) {
    g_mainmenu_pages.page[2] = RecordingPage;
    Inside([&] {
        Press(TOPBAR_PAGE_BUTTON + 2);
        g_filePage.clear();
        mg_SendMessage(g_allwin_hwnd, MSG_IDLE_NOTICE, 2, 77);
        Pump();
        ASSERT_EQ(g_filePage.size(), 1u);
        EXPECT_EQ(g_filePage[0].message, static_cast<UINT>(MSG_IDLE_NOTICE));
        EXPECT_EQ(g_filePage[0].wParam, 2u);
        EXPECT_EQ(g_filePage[0].lParam, 77);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

// The smart analysis page refuses a user without rights on a device without
// cameras: the access hint says so and the shown page stays.
TEST_F(AllWindowTest, RefusedEntryShowsTheAccessHintAndKeepsThePage) {
    FixtureBackend backend;
    backend.records().dev_channels = ChannelSet{};
    g_login_user[0] = 2;
    ClearResourceMisses();
    Inside([&] {
        Press(TOPBAR_PAGE_BUTTON + 1);
        Press(TOPBAR_PAGE_BUTTON + 3);
        EXPECT_EQ(ActivePage(), 1);
        EXPECT_EQ(DisabledPageButtons(), std::vector<int>{1});
        ASSERT_NE(g_hintbox_hwnd, HWND_INVALID);
        char text[128] = "";
        mg_GetDlgItemText(g_hintbox_hwnd, HINTBOX_TEXT_ID, text, sizeof text);
        EXPECT_STREQ(text, gui_res_caption("commons", "permission"));
        EXPECT_EQ(g_hintbox_ticks, ACCESS_HINT_TICKS);
        // A press in the window closes the hint.
        mg_SendMessage(g_allwin_hwnd, MSG_LBUTTONDOWN, 0, (500 << 16) | 900);
        EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
        // The administrator may enter: the first page allowed is traffic.
        g_login_user[0] = 0;
        Press(TOPBAR_PAGE_BUTTON + 3);
        EXPECT_EQ(ActivePage(), 3);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    EXPECT_TRUE(NoMissingResourceKeys());
}

// A close (the desktop's close-all of a logout) leaves nobody logged in,
// asks for a login and opens a new full-screen window at the live view, with
// the operation password off as well as on; closing the login sheet without
// logging in still reopens it.
TEST_F(AllWindowTest, LogoutReopensTheWindowWithNobodyLoggedIn) {
    for (int password : {0, 1}) {
        SCOPED_TRACE(password);
        g_vout_cfg.operation_passwd = password;
        g_login_user[0] = 0;
        g_login_handle[0] = 7;
        g_logged_out[0] = 0;
        g_output_mode[0] = 20;
        int reopened = 0, loginShown = 0;
        Inside([&] {
            Press(TOPBAR_PAGE_BUTTON + 3);
            Inside([&] {
                loginShown++;
                ASSERT_NE(g_login_hwnd[0], HWND_INVALID);
                EXPECT_EQ(g_allwin_hwnd, HWND_INVALID);
                mg_SendMessage(g_login_hwnd[0], MSG_CLOSE, 0, 0);
            });
            Inside([&] {
                reopened++;
                EXPECT_NE(g_allwin_hwnd, HWND_INVALID);
                EXPECT_EQ(ActivePage(), 0);
                EXPECT_EQ(g_login_user[0], LOGIN_NOBODY);
                EXPECT_EQ(g_login_handle[0], LOGIN_NOBODY);
                EXPECT_EQ(g_logged_out[0], 1);
                EXPECT_EQ(g_output_mode[0], 0);
                EndSheet(g_allwin_hwnd);
            });
            mg_SendMessage(g_allwin_hwnd, MSG_CLOSE, 0, 10);
        });
        gui_allwin_open(Owner());
        EXPECT_EQ(loginShown, 1);
        EXPECT_EQ(reopened, 1);
        EXPECT_EQ(g_modal_level[0], 0);
    }
}

// The shown page's button keeps the focus: no other page button lights up
// as if under the pointer, when the window opens or after a switch.
TEST_F(AllWindowTest, OnlyTheShownPagesButtonHasTheFocus) {
    Inside([&] {
        Pump();
        auto focused = [](int id) { return (mg_SendMessage(Button(id), BUTTON_GETSTATE, 0, 0) & BST_FOCUS) != 0; };
        for (int id = TOPBAR_PAGE_BUTTON; id <= TOPBAR_POWER_BUTTON; id++) EXPECT_FALSE(focused(id)) << id;
        EXPECT_EQ(GetFocusChild(g_topbar_hwnd), Button(TOPBAR_PAGE_BUTTON));
        Press(TOPBAR_PAGE_BUTTON + 2);
        gui_topbar_back_to_preview();
        Pump();
        for (int id = TOPBAR_PAGE_BUTTON; id <= TOPBAR_POWER_BUTTON; id++) EXPECT_FALSE(focused(id)) << id;
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

// The user's road with the test back end: the power button's menu logs out
// (after its question), the login sheet takes the administrator's password,
// and the full-screen window comes back at the live view.
TEST_F(AllWindowTest, PowerMenuLogoutAndLoginReturnToTheLiveView) {
    FixtureBackend backend;
    g_vout_cfg.operation_passwd = 1;
    int steps = 0;
    Inside([&] {
        Press(TOPBAR_PAGE_BUTTON + 3);
        ASSERT_EQ(ActivePage(), 3);
        const HWND first = g_allwin_hwnd;
        // In the power menu: log out.
        InsideWhen([&] { return mg_GetActiveWindow() != first; }, [&] {
            steps++;
            const HWND menu = mg_GetActiveWindow();
            EXPECT_STREQ(GetWindowCaption(menu), gui_res_caption("shutdownwin", "win_shutdownwin"));
            // Yes to the question.
            InsideWhen([menu] { return mg_GetActiveWindow() != menu; }, [&] {
                steps++;
                const std::vector<std::string> texts = AnswerActiveBox(IDYES);
                EXPECT_NE(std::find(texts.begin(), texts.end(), gui_res_caption("allwin_topbar", "continue_logout")),
                          texts.end());
                // The logout road's login sheet: the administrator's password.
                InsideWhen([] { return g_login_hwnd[0] != HWND_INVALID; }, [&] {
                    steps++;
                    EXPECT_EQ(g_allwin_hwnd, HWND_INVALID);
                    EXPECT_EQ(g_login_user[0], LOGIN_NOBODY);
                    mg_SetDlgItemText(g_login_hwnd[0], LOGIN_PASSWORD, FIXTURE_ADMIN_PASSWORD);
                    mg_SendMessage(g_login_hwnd[0], MSG_COMMAND, LOGIN_OK, 0);
                    // The new full-screen window, at the live view.
                    InsideWhen([] { return g_allwin_hwnd != HWND_INVALID; }, [&] {
                        steps++;
                        Pump();
                        EXPECT_EQ(ActivePage(), 0);
                        EXPECT_EQ(DisabledPageButtons(), std::vector<int>{0});
                        EXPECT_EQ(g_login_user[0], 0);
                        EXPECT_EQ(g_logged_in[0], 1);
                        EndSheet(g_allwin_hwnd);
                    });
                });
            });
            mg_SendMessage(menu, MSG_COMMAND, POWER_LOGOUT, 0);
        });
        Press(TOPBAR_POWER_BUTTON);
    });
    gui_allwin_open(Owner());
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(g_modal_level[0], 0);
    EXPECT_EQ(backend.LastText(sc_user_login, 1), "admin");
}

}  // namespace
