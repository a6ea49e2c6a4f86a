// Dialogs and their controls.
//
// To be grown: modal dialogs. Until their loop exists, nobody else would
// free an ended dialog, so mg_EndDialog frees it itself.
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

int DestroyAllControls(HWND hwnd) {
    if (!IsLiveOrDyingHandle(hwnd)) return 0;
    for (HWND child = WinRecord(hwnd)->firstChild; child;) {
        HWND next = WinRecord(child)->nextSibling;  // the child is freed below
        mg_DestroyWindow(child);
        child = next;
    }
    return 0;
}

int mg_EndDialog(HWND hDlg, int endCode) {
    if (!IsMainWindow(hDlg)) return 0;
    if (!DestroyMainWindow(hDlg)) return 0;
    MainWindowThreadCleanup(hDlg);
    return 1;
}
