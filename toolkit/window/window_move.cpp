// Showing, hiding and moving windows.
//
// To be grown: a main window moves through the desktop; controls, repaint
// and the size messages come with showing and moving.
#include "toolkit/window/focus_internal.h"

int mg_MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint) {
    (void)repaint;
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop || WinRecord(hwnd)->kind != TYPE_MAINWIN) return 0;
    Rect rc{x, y, x + w, y + h};
    return mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_MOVE_WINDOW, hwnd, reinterpret_cast<LPARAM>(&rc)) >= 0;
}
