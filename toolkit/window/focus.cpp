// Focus, capture and soft-keyboard targeting.
//
// To be grown: the capture goes through the desktop; the soft-keyboard
// targeting does nothing until the input-method windows exist.
#include "toolkit/window/focus_internal.h"

HWND mg_SetCapture(HWND hwnd) {
    return static_cast<HWND>(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_CAPTURE, hwnd, 0));
}

void mg_ReleaseCapture(void) { mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_CAPTURE, 0, 0); }

HWND mg_GetCapture(void) {
    return static_cast<HWND>(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_CAPTURE, 0, 0));
}

void SoftKeyboardTargeting(HWND hwnd, int open) {
    (void)hwnd;
    (void)open;
}
