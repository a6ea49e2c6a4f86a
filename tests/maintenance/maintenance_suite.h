// What the maintenance sheets' tests share: the running GUI, the
// maintenance page reached from the top bar, its tree and its pages.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "app_support/frame_gui_support.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

// Drives the maintenance page in the running GUI for the tests built on it. A test passes a
// callback to OnMenu or OnPage; it is handed to Inside first, then the All Window opens, and the
// callback runs while that window is up. OnPage goes through OnMenu, chooses the page in the tree
// and checks that it is shown before passing it on. The lookups of menu, tree and pages start from
// g_allwin_hwnd, so they need the window open.
class MaintenanceSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        // These flags are global, so a value left by an earlier test would reach this one.
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    // Opens the All Window, shows the maintenance page from the top bar,
    // runs check inside and closes the window.
    static void OnMenu(std::function<void(HWND menu)> check) {
        // Handed over before the window opens, because gui_allwin_open runs the window until
        // EndSheet ends it; handed over afterwards, the callback would find no window.
        Inside([check] {
            // The 7 is also the index Menu asks the container for; the two must stay equal.
            const int id = TOPBAR_PAGE_BUTTON + 7;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            check(Menu());
            // check may leave a hint box up; it is closed before the window ends.
            if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    // The same at page index, chosen in the tree as a user chooses it.
    static void OnPage(int index, std::function<void(HWND page)> check) {
        OnMenu([index, check](HWND menu) {
            ChooseIndex(menu, index);
            // A failed ASSERT in ChooseIndex leaves that function alone, so this comparison keeps
            // check off a wrong page. When it fails, OnMenu still closes the window.
            ASSERT_EQ(Shown(menu), index);
            check(PageOf(menu, index));
        });
    }
    static HWND Menu() {
        const HWND container = mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID);
        return static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 7, 0));
    }
    static HWND Tree(HWND menu) { return mg_GetDlgItem(menu, SYSMAINT_TREE); }
    static HWND Sheet(HWND menu) { return mg_GetDlgItem(menu, SYSMAINT_SHEET); }
    static HWND PageOf(HWND menu, int index) {
        return static_cast<HWND>(mg_SendMessage(Sheet(menu), PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    }
    static int Shown(HWND menu) { return static_cast<int>(mg_SendMessage(Sheet(menu), PROPSHEET_GETACTIVEINDEX, 0, 0)); }
    // The tree's node standing for page index (the first found), or 0.
    static LRESULT NodeOf(HWND menu, int index, LRESULT parent = 0) {
        // Goes depth first, one row of siblings a call; parent 0 means the root.
        const HWND tree = Tree(menu);
        if (!parent) parent = mg_SendMessage(tree, TREEVIEW_GETROOT, 0, 0);
        for (LRESULT n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, parent); n;
             n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, n)) {
            TreeViewItemInfo info{};
            mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&info));
            const LRESULT child = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, n);
            // A node with children is not compared itself, even if its data fits; a branch without
            // a match lets the walk go on to the next sibling. A leaf with data SYSMAINT_NODE_DATA
            // + 3 stands for page 3.
            if (child) {
                if (const LRESULT found = NodeOf(menu, index, n)) return found;
            } else if (static_cast<int>(info.dwAddData) - SYSMAINT_NODE_DATA == index) {
                return n;
            }
        }
        return 0;
    }
    static void ChooseIndex(HWND menu, int index) {
        const LRESULT node = NodeOf(menu, index);
        ASSERT_NE(node, 0) << "no node for page " << index;
        mg_SendMessage(Tree(menu), TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pump();
    }
    static std::vector<std::string> Children(HWND menu, LRESULT parent) {
        // Direct children only, in the tree's order; parent 0 means the root.
        std::vector<std::string> out;
        const HWND tree = Tree(menu);
        if (!parent) parent = mg_SendMessage(tree, TREEVIEW_GETROOT, 0, 0);
        for (LRESULT n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, parent); n;
             n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, n)) {
            char text[128] = "";
            // The message carries no buffer size, so a node's text must fit 127 characters and the
            // null.
            mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static std::string HintText() {
        if (g_hintbox_hwnd == HWND_INVALID) return "";
        char text[256] = "";
        mg_GetWindowText(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID), text, sizeof text);
        return text;
    }
    // The text of a list view's cell.
    static std::string Cell(HWND list, int row, int column) {
        char text[256] = "";
        ListViewSubItemInfo info{};
        info.nItem = row;
        info.subItem = column;
        info.pszText = text;
        info.nTextMax = sizeof text;
        mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&info));
        return text;
    }
    // The open kit sheet whose layout key is name, or HWND_INVALID.
    static HWND OpenSheet(const char* name) {
        HWND open[256];
        const int n = gui_sheet_list_open(open, 256);
        // From the end of the list, so of two open sheets with the same key the one listed later
        // is returned.
        for (int i = n - 1; i >= 0; i--) {
            const SheetDef* def = gui_sheet_def_of(open[i]);
            if (def && def->key.name && std::strcmp(def->key.name, name) == 0) return open[i];
        }
        return HWND_INVALID;
    }
    // A command as the control sends it.
    static void Command(HWND window, int id, int code = 0) {
        // The id takes the low 16 bits and the code those above: id 5 with code 2 gives 131077. It
        // goes to the window even when the control has a notification callback.
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(window, id)));
    }
    static int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); }
    static std::string Text(HWND window, int id) {
        char text[256] = "";
        mg_GetWindowText(mg_GetDlgItem(window, id), text, sizeof text);
        return text;
    }
};
