// The default procedure of dialogs.
//
// To be grown: dialog keys and commands; everything goes on to the default
// main-window procedure so far.
#include "toolkit/window/window_internal.h"

LRESULT DefaultDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}
