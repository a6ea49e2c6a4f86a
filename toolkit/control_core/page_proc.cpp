// The default procedures of property-sheet pages and containers. Both give
// keys the meaning they have in dialogs; the difference is whom Esc
// addresses: a page asks the main window that hosts its sheet, a container
// commands itself.
#include "page_proc.h"

#include "dialog.h"
#include "paint.h"
#include "toolkit/window/dialog_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

constexpr int kIdCancel = 2;

enum class Holder { Page, Container };

LRESULT Default(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return __mg_def_proc[2](hwnd, message, wParam, lParam);
}

LRESULT HolderKeyDown(Holder kind, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const HWND focus = GetFocusChild(hwnd);
    // The focused child is asked first; a key it claims skips all the dialog meanings below.
    if (focus && KeysBelongToChild(focus, wParam)) return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
    const int key = static_cast<int>(wParam & 0xFFFF);
    switch (key) {
        case kScanEsc:
            if (kind == Holder::Page) {
                const HWND host = GetPageHostWindow(hwnd);
                // Without a host there is nobody to ask, and Esc is swallowed.
                if (host == HWND_INVALID) return 0;
                // A host with a Cancel control is sent that control's command; one without is
                // asked to close.
                if (mg_GetDlgItem(host, kIdCancel))
                    mg_SendMessage(host, MSG_COMMAND, kIdCancel, 0);
                else
                    mg_SendMessage(host, MSG_CLOSE, 0, 0);
                return 0;
            }
            if (!focus) return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
            if (!(mg_SendMessage(focus, MSG_GETDLGCODE, 0, 0) & DLGCODE_TYPING)) {
                mg_SendMessage(hwnd, MSG_COMMAND, kIdCancel, 0);
                return 0;
            }
            // A typing child keeps its Esc.
            return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
        case kScanTab:
            // Tab is swallowed here and moves no focus.
            return 0;
        case kScanEnter: {
            // A focused push button handles Enter itself.
            if (!focus || (mg_SendMessage(focus, MSG_GETDLGCODE, 0, 0) & DLGCODE_PUSHBUTTON))
                return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
            const HWND def = GetDlgDefPushButton(hwnd);
            if (!def) return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
            // Sends the button's id with code 0, the low 16 bits being all that MSG_COMMAND holds
            // for it.
            mg_SendMessage(hwnd, MSG_COMMAND, static_cast<WPARAM>(WinRecord(def)->id & 0xFFFF), 0);
            return 0;
        }
        default:
            break;
    }
    // Zero means the key is no arrow; a negative direction moves the focus backwards.
    const int dir = ArrowDirection(key, false);
    if (dir == 0) return Default(hwnd, MSG_KEYDOWN, wParam, lParam);
    MoveDialogFocus(hwnd, dir < 0, false);
    return 0;
}

LRESULT HolderProc(Holder kind, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_KEYDOWN:
            return HolderKeyDown(kind, hwnd, wParam, lParam);
        case MSG_DESTROY:
            // The children go first, and the default procedure then still gets the message.
            DestroyAllControls(hwnd);
            break;
        case MSG_PAINT:
            if (kind != Holder::Page) break;
            // A page shows only its controls over its erased background.
            EndPaint(hwnd, mg_BeginPaint(hwnd));
            return 0;
        case MSG_GETDEFPUSHBUTTON: {
            const HWND def = GetDlgDefPushButton(hwnd);
            return def ? WinRecord(def)->id : 0;
        }
        case MSG_SETDEFPUSHBUTTON: {
            const LRESULT old = SetDefPushButton(hwnd, wParam);
            // An answer of -1 is not returned; the message goes on to the default procedure
            // instead.
            if (old != -1) return old;
            break;
        }
        default:
            break;
    }
    return Default(hwnd, message, wParam, lParam);
}

}  // namespace

// Climbs from the page to its sheet and on to the main window. Any broken link gives HWND_INVALID,
// never 0, so callers test for that value alone.
HWND GetPageHostWindow(HWND page) {
    if (!IsValidHandle(page) || WinRecord(page)->kind != TYPE_CONTROL) return HWND_INVALID;
    const HWND sheet = WinRecord(page)->parent;
    if (!sheet || !IsValidHandle(sheet)) return HWND_INVALID;
    const HWND main = WinRecord(sheet)->parent;
    if (!main || !IsMainWindow(main)) return HWND_INVALID;
    const HWND hosting = WinRecord(main)->hosting;
    // A hosting window marked EXSTYLE_HOSTREDIRECT is preferred, so Esc then addresses it instead
    // of the sheet's own main window.
    if (hosting && IsMainWindow(hosting) && (WinRecord(hosting)->exStyle & EXSTYLE_HOSTREDIRECT)) return hosting;
    return main;
}

LRESULT DefaultPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HolderProc(Holder::Page, hwnd, message, wParam, lParam);
}

LRESULT DefaultContainerDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return HolderProc(Holder::Container, hwnd, message, wParam, lParam);
}
