// The GUI started once per suite for the tests of the list box, scroll view
// and list view: the shared controls suite, with every control made by Make
// visible and destroyed after its test.
#pragma once

#include <vector>

#include "input_hook.h"
#include "message.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

using ListsNotice = ControlNotice;

class ListsGuiSuite : public ControlsGuiSuite {
protected:
    void TearDown() override {
        for (HWND hwnd : made()) mg_DestroyWindow(hwnd);
        made().clear();
        Pump();
    }

    // A control of the class on the main window, recording its notifications;
    // destroyed after the test.
    static HWND Make(const char* cls, DWORD style, int x, int y, int w, int h, int id = 7) {
        HWND hwnd = mg_CreateWindowEx(cls, "", style | STYLE_VISIBLE, 0, id, x, y, w, h, main_, 0);
        if (hwnd != HWND_INVALID) {
            SetNotificationCallback(hwnd, Record);
            made().push_back(hwnd);
        }
        return hwnd;
    }
    static std::vector<HWND>& made() {
        static std::vector<HWND> list;
        return list;
    }
};
