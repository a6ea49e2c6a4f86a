// Window frame layout, hit testing and frame drawing.
//
// To be grown: windows have no frame yet, so the client rectangle is the
// window rectangle, every point outside it is plain frame, and nothing is
// drawn.
#include "toolkit/window/focus_internal.h"

int FrameHitTest(HWND hwnd, int x, int y) {
    (void)hwnd;
    (void)x;
    (void)y;
    return 4;
}

void ApplyWindowRect(HWND hwnd, const Rect* rc) {
    if (!IsValidHandle(hwnd)) return;
    WindowRecord* w = WinRecord(hwnd);
    if (rc) w->rcWindow = *rc;
    w->rcClient = w->rcWindow;
}

void DrawWindowFrame(HWND hwnd, const Rect* rc) {
    (void)hwnd;
    (void)rc;
}
