// The smart analysis page as a user reaches it: the All Window opened, the
// top bar's smart analysis button pressed; a test's steps then run inside
// with the page, its tree and its three pages at hand.
#pragma once

#include <functional>
#include <string>

#include "app/events/smartanalysis_page.h"
#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

class SmartAnalysisSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        g_login_user[0] = 0;
        FrameGuiSuite::TearDown();
    }

    // Opens the All Window, presses the smart analysis button, runs check
    // with the page and closes the window.
    static void OnPage(std::function<void(HWND page)> check) {
        Inside([check] {
            const int id = TOPBAR_PAGE_BUTTON + 3;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            check(Frame());
            if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static HWND Frame() {
        const HWND container = mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID);
        return static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 3, 0));
    }
    static HWND Tree(HWND frame) { return mg_GetDlgItem(frame, SMARTANALYSIS_TREE); }
    static HWND Sheet(HWND frame) { return mg_GetDlgItem(frame, SMARTANALYSIS_TAB); }
    static HWND Page(HWND frame, int index) {
        return static_cast<HWND>(mg_SendMessage(Sheet(frame), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    }
    static int Shown(HWND frame) {
        return static_cast<int>(mg_SendMessage(Sheet(frame), PROPSHEET_GETACTIVEINDEX, 0, 0));
    }
    static std::string Text(HWND window, int id) {
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(window, id), text, sizeof text);
        return text;
    }
    // A control's command as the control sends it.
    static void Command(HWND page, int id, int code) {
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(page, id)));
        Pump();
    }

    DeviceAbility saved_{};
};
