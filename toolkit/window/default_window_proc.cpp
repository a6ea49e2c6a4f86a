// The default procedures of main windows and controls, and the table of
// default procedures that every window procedure ends with.
//
// To be grown: only the size messages of creation are handled; frames,
// captions, scroll bars and client rectangles inside them, input and
// painting come with the non-client areas and the default procedures.
#include "toolkit/window/window_internal.h"

LRESULT DefaultDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

WNDPROC __mg_def_proc[3] = {DefaultMainWinProc, DefaultDialogProc, DefaultControlProc};

namespace {

LRESULT DefaultSizeMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_SIZECHANGING: {
            // The proposal is accepted as it is.
            const auto* proposal = reinterpret_cast<const Rect*>(wParam);
            auto* result = reinterpret_cast<Rect*>(lParam);
            if (proposal && result) *result = *proposal;
            return 0;
        }
        case MSG_SIZECHANGED:
            if (IsValidHandle(hwnd)) WinRecord(hwnd)->rcClient = WinRecord(hwnd)->rcWindow;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

LRESULT DefaultMainWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultSizeMessages(hwnd, message, wParam, lParam);
}

LRESULT DefaultControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultSizeMessages(hwnd, message, wParam, lParam);
}

void ForgetMouseTargets(HWND hwnd) {}
