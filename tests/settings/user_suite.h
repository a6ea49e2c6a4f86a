// What the user sheets' tests share: the running GUI with the test back end,
// the user management page reached from the top bar, the open kit sheet of a
// dialog found by its layout key, and the boxes a step answers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/settings/systemmanage_page.h"
#include "app/settings/user_manage_page.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

class UserSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        g_login_user[0] = 0;
    }
    void TearDown() override {
        g_login_user[0] = 0;
        FrameGuiSuite::TearDown();
    }
    // Runs check on the user management page, reached from the top bar.
    static void OnUsersPage(std::function<void(HWND page)> check) {
        Inside([check] {
            const int id = TOPBAR_PAGE_BUTTON + 6;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const auto menu = static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
            const HWND sheet = mg_GetDlgItem(menu, SYSMANAGE_SHEET);
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, SYSMANAGE_USERS, 0);
            Pump();
            check(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, SYSMANAGE_USERS, 0)));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    // The open kit sheet whose layout key is name, or HWND_INVALID.
    static HWND OpenSheet(const char* name) {
        HWND open[256];
        const int n = gui_sheet_list_open(open, 256);
        for (int i = n - 1; i >= 0; i--) {
            const SheetDef* def = gui_sheet_def_of(open[i]);
            if (def && def->key.name && std::strcmp(def->key.name, name) == 0) return open[i];
        }
        return HWND_INVALID;
    }
    // Runs steps in the dialog of layout key name once it is open.
    static void InDialog(const char* name, std::function<void(HWND)> steps) {
        InsideWhen([name] { return OpenSheet(name) != HWND_INVALID; }, [name, steps] { steps(OpenSheet(name)); });
    }
    static LRESULT Ask(HWND window, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
        return mg_SendMessage(mg_GetDlgItem(window, id), message, w, l);
    }
    // A command as the control sends it.
    static void Command(HWND window, int id, int code = 0) {
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(window, id)));
    }
    // Presses id of window, answering the one box it opens with button; the
    // box's texts.
    static std::vector<std::string> PressAndAnswer(HWND window, int id, int button = IDOK) {
        std::vector<std::string> told;
        Inside([&told, button] { told = AnswerActiveBox(button); });
        Command(window, id);
        return told;
    }
    static bool Told(const std::vector<std::string>& texts, const char* section, const char* key) {
        return std::find(texts.begin(), texts.end(), gui_res_caption(section, key)) != texts.end();
    }
    static void Type(HWND window, int id, const char* text) { mg_SetDlgItemText(window, id, text); }
    static std::string Text(HWND window, int id) {
        char text[128] = "";
        mg_GetDlgItemText(window, id, text, sizeof text);
        return text;
    }
    static bool Shown(HWND window, int id) { return mg_IsWindowVisible(mg_GetDlgItem(window, id)); }
    static bool Enabled(HWND window, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(window, id)); }
    static HWND Focused(HWND window) { return GetFocusChild(window); }
};
