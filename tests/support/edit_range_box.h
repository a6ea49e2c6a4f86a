// The out-of-range box of the digit edits runs a modal loop on the test's
// own thread. A main window made with EditRangeBoxOwnerProc ends the box
// from inside that loop when kEndRangeBox was posted to it before the paint.
#pragma once

#include "dialog.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"
#include "toolkit/window/window_internal.h"

constexpr UINT kEndRangeBox = 0x5200;
inline int g_rangeBoxesEnded = 0;

inline LRESULT EditRangeBoxOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kEndRangeBox) {
        for (HWND box = GetFirstHosted(hwnd); box && box != HWND_INVALID; box = GetNextHosted(hwnd, box)) {
            if (!IsDialog(box)) continue;
            ++g_rangeBoxesEnded;
            mg_EndDialog(box, IDOK);
        }
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

inline HWND NewRangeBoxOwner(const char* caption, int left, int top, int right, int bottom) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = caption;
    info.MainWindowProc = EditRangeBoxOwnerProc;
    info.lx = left;
    info.ty = top;
    info.rx = right;
    info.by = bottom;
    return CreateMainWindow(&info);
}

// Paints a window while a range box may come up, ending the box if it does.
inline void PaintEndingRangeBox(HWND owner, HWND hwnd) {
    mg_PostMessage(owner, kEndRangeBox, 0, 0);
    mg_UpdateWindow(hwnd, TRUE);
    MessageRecord msg;
    while (PeekPostMessage(&msg, owner, kEndRangeBox, kEndRangeBox, TRUE)) {
    }
}
