// The control procedure the progress and segmented rate bars share.
#include "toolkit/controls/plain_control.h"

#include "paint.h"
#include "toolkit/window/window_internal.h"

namespace plain_control {

// Runs a bar's messages through one switch and takes what differs between classes from the
// PlainClass table. A case that returns ends the message there; one that breaks goes on to the
// default control procedure.
LRESULT PlainControlProc(const PlainClass& cls, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_CREATE:
            if (cls.create(hwnd) != 0) return -1;
            if (!cls.create_goes_on) return 0;
            break;
        case MSG_DESTROY:
            // The record goes before the default procedure sees the message, and its word is
            // zeroed, so a later lookup finds null.
            FreeRecord(hwnd);
            break;
        case MSG_ERASEBKGND:
            cls.erase(hwnd, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_PAINT:
            cls.paint(hwnd);
            return 0;
        case MSG_NCPAINT:
            return 0;
        case MSG_GETDLGCODE:
            return cls.dialog_code;
        case MSG_FONTCHANGED:
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            if (!cls.font_change_goes_on) return 0;
            break;
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
        case MSG_SETTEXT:
            return -1;
        default: {
            LRESULT result = 0;
            // own_message may be null. A handler that returns true without setting the result
            // answers 0.
            if (cls.own_message && cls.own_message(hwnd, message, wParam, lParam, &result)) return result;
            break;
        }
    }
    return __mg_def_proc[2](hwnd, message, wParam, lParam);
}

}  // namespace plain_control
