// Invalidation and painting.
//
// Least form until painting is built: invalidation records the area in the
// window's invalid region; nothing is painted at once.
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

int mg_UpdateWindow(HWND hwnd, BOOL erase) { return 0; }

BOOL mg_InvalidateRect(HWND hwnd, const Rect* rc, BOOL erase) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return FALSE;
    WindowRecord* w = WinRecord(hwnd);
    Rect r{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
    if (rc && !mg_IntersectRect(&r, &r, rc)) return TRUE;
    pthread_mutex_lock(&w->invalidRgn.lock);
    AddClipRect(&w->invalidRgn.rgn, &r);
    pthread_mutex_unlock(&w->invalidRgn.lock);
    return TRUE;
}
