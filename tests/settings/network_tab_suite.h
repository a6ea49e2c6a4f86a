// The network tabs' tests: a tab of a network frame opened as a user
// reaches it (the top bar, system management, the frame's page, the tab),
// its boxes typed into, and Apply pressed with the message it shows read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/preview_page.h"
#include "app/settings/network_frames.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "host_tools.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

class NetworkTabTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    // The frame page of item (SYSMANAGE_NETWORK or _ADVANCED) while open.
    static HWND Frame(int item) {
        const auto menu = static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(menu, SYSMANAGE_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(item), 0));
    }
    static HWND Tabs(HWND frame) { return mg_GetDlgItem(frame, NETSET_FRAME_SHEET); }
    static HWND ActiveTab(HWND frame) {
        return static_cast<HWND>(mg_SendMessage(Tabs(frame), PROPSHEET_GETACTIVEPAGE, 0, 0));
    }
    // Runs check on tab of the frame of item, the system management page open.
    static void OnTab(int item, int tab, std::function<void(HWND tab)> check) {
        Inside([item, tab, check] {
            const int id = TOPBAR_PAGE_BUTTON + 6;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const auto menu = static_cast<HWND>(
                mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
            mg_SendMessage(mg_GetDlgItem(menu, SYSMANAGE_SHEET), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
            Pump();
            const HWND frame = Frame(item);
            mg_SendMessage(Tabs(frame), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(tab), 0);
            Pump();
            check(ActiveTab(frame));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static std::string Text(HWND page, int id) {
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    // Types text into the box as a user does: its change notification follows.
    static void Type(HWND page, int id, const std::string& text, int code) {
        mg_SetWindowText(mg_GetDlgItem(page, id), text.c_str());
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
        Pump();
    }
    static void Check(HWND page, int id, bool on) {
        mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | BUTTON_N_CLICKED << 16), 0);
        Pump();
    }
    static void Choose(HWND page, int id, int value) {
        mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | COMBOBOX_N_SELECTED << 16), 0);
        Pump();
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static std::vector<std::string> Items(HWND page, int id) {
        std::vector<std::string> out;
        const int count = static_cast<int>(mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETCOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            char text[96] = "";
            mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Presses Apply (4098) when no message is to come.
    static void Apply(HWND page) {
        mg_SendMessage(page, MSG_COMMAND, 4098, 0);
        Pump();
    }
    // Presses the command's button, and answer to the box it shows; what the box said.
    static std::vector<std::string> PressAnswering(HWND page, int id, int answer = IDOK) {
        std::vector<std::string> seen;
        Inside([&] { seen = AnswerActiveBox(answer); });
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id), 0);
        Pump();
        return seen;
    }
    static std::vector<std::string> ApplyAnswering(HWND page, int answer = IDOK) {
        return PressAnswering(page, 4098, answer);
    }
    static bool Said(const std::vector<std::string>& seen, const std::string& text) {
        return std::find(seen.begin(), seen.end(), text) != seen.end();
    }

    // A user's hand: input scripts played on the host window as the PC's
    // mouse and keys (the GUI goes on meanwhile; the test waits on what they
    // change).
    // The middle of control id of page on the screen, as "X Y".
    static std::string At(HWND page, int id) {
        Rect r{};
        const HWND w = mg_GetDlgItem(page, id);
        mg_GetClientRect(w, &r);
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        mg_ClientToScreen(w, &x, &y);
        return std::to_string(x) + " " + std::to_string(y);
    }
    static std::string ClickOn(HWND page, int id) { return "click " + At(page, id) + "\n"; }
    // The keys that select all of the focused box's text and type text over
    // it; TypeInto clicks into the box first (the suite's GUI runs no
    // on-screen keyboard).
    static std::string TypeOver(const std::string& text) {
        std::string s = "key Ctrl+a\n";
        for (char c : text) s += std::string("key ") + (c == ' ' ? std::string("Space") : std::string(1, c)) + "\n";
        return s;
    }
    static std::string TypeInto(HWND page, int id, const std::string& text) {
        return ClickOn(page, id) + TypeOver(text);
    }
    static bool Play(const std::string& script) {
        EXPECT_TRUE(PumpUntil([] { return !HostInputScriptPlaying(); }, 60)) << "an earlier script still plays";
        return HostPlayInputScriptText(script.c_str(), "network tab");
    }
};
