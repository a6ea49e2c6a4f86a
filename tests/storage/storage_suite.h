// What the storage sheets' tests share: the running GUI, the storage page
// reached from the top bar at one of its pages, and the open kit sheet of a
// dialog found by its layout key.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "app/storage/storemanage_page.h"
#include "app_support/frame_gui_support.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

class StorageSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
    // On the GUI thread: shows page index of the storage page, reached from
    // the top bar, and answers it.
    static HWND ShowStoragePage(int index) {
        const int id = TOPBAR_PAGE_BUTTON + 5;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pump();
        const HWND sheet = mg_GetDlgItem(StoragePage(), STOREMANAGE_SHEET);
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
        Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    }
    // Runs check on page index of the storage page, reached from the top bar.
    static void OnStoragePage(int index, std::function<void(HWND page)> check) {
        Inside([index, check] {
            check(ShowStoragePage(index));
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static HWND StoragePage() {
        return static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 5, 0));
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
    static LRESULT Ask(HWND window, int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
        return mg_SendMessage(mg_GetDlgItem(window, id), message, w, l);
    }
    // A command as the control sends it.
    static void Command(HWND window, int id, int code = 0) {
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(window, id)));
    }
    // Whether the value-keyed list offers value (left selected when it does).
    static bool Offers(HWND window, int id, int value) {
        Ask(window, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value));
        return Ask(window, id, COMBOBOX_GETSELECTED) == value;
    }
};
