// What the log sheets' tests share: the running GUI, the log search page in
// a host standing in for the maintenance page (the page's menu), the open
// kit sheets found by their layout keys, and a command as a control sends it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_box.h"
#include "mg_types.h"
#include "window.h"
#include "window_attributes.h"

// Opens the host with the log search page, shown; returns when it has closed.
int LogPageHostOpen(HWND owner);
// The open host and its page (HWND_INVALID while closed).
HWND LogPageHost(void);
HWND LogPageHostPage(void);

class LogSuite : public FrameGuiSuite {
protected:
    // Runs check on the log search page, then closes the host.
    static void OnLogPage(std::function<void(HWND page)> check) {
        Inside([check] {
            Pump();
            check(LogPageHostPage());
            EndSheet(LogPageHost());
        });
        LogPageHostOpen(Owner());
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
    // A notification as the control sends it: to its callback when it has one.
    static void Command(HWND window, int id, int code = 0) {
        const HWND control = mg_GetDlgItem(window, id);
        if (NOTIFPROC notify = GetNotificationCallback(control)) {
            notify(control, id, code, 0);
            return;
        }
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), static_cast<LPARAM>(control));
    }
    static std::string Text(HWND window, int id) {
        char text[512] = "";
        mg_GetWindowText(mg_GetDlgItem(window, id), text, sizeof text);
        return text;
    }
    static bool Enabled(HWND window, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(window, id)); }
    static bool BoxOpen() { return GetMsgBoxState() != 0; }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "|";
        return all;
    }
};
