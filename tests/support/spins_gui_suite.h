// The GUI started once per suite for the tests of the time spin, calendar,
// date-time picker and track bar controls: the shared controls suite.
#pragma once

#include "element_colors.h"
#include "message.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

using SpinsNotice = ControlNotice;

class SpinsGuiSuite : public ControlsGuiSuite {
protected:
    // A control of the class on the main window (or parent), recording its notifications.
    static HWND Make(const char* cls, DWORD style, int x, int y, int w, int h, int id = 7, HWND parent = 0) {
        HWND hwnd = mg_CreateWindowEx(cls, "", style, 0, id, x, y, w, h, parent ? parent : main_, 0);
        if (hwnd != HWND_INVALID) SetNotificationCallback(hwnd, Record);
        return hwnd;
    }
};
