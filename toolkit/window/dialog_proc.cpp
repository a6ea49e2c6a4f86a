// The default procedure of dialogs: it creates the template's controls,
// gives Esc and the arrow keys their dialog meaning, ends the dialog on the
// cancel item and keeps the default push button.
#include "dialog.h"
#include "element_colors.h"
#include "paint.h"
#include "toolkit/window/dialog_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Whether a message box is up; nested boxes share it. Used on the GUI
// threads only.
int g_MsgBoxState = 0;

constexpr int kIdCancel = 2;

bool UsableChild(HWND child) {
    if (!child || !IsValidHandle(child)) return false;
    const DWORD style = WinRecord(child)->style;
    return (style & STYLE_VISIBLE) && !(style & STYLE_DISABLED);
}

// Esc, MSG_CLOSE and command 2 end the dialog only while its cancel item is
// there, enabled and visible.
void EndOnCancelItem(HWND hDlg) {
    if (UsableChild(mg_GetDlgItem(hDlg, kIdCancel))) mg_EndDialog(hDlg, kIdCancel);
}

LRESULT DialogKeyDown(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    const HWND focus = GetFocusChild(hDlg);
    if (focus && (IsControlOfClass(focus, "propsheet") || KeysBelongToChild(focus, wParam)))
        return DefaultMainWinProc(hDlg, MSG_KEYDOWN, wParam, lParam);
    const int key = static_cast<int>(wParam & 0xFFFF);
    switch (key) {
        case kScanEsc:
            SetMsgBoxState(0);
            if (mg_GetDlgItem(hDlg, kIdCancel))
                mg_SendMessage(hDlg, MSG_COMMAND, kIdCancel, 0);
            else
                mg_SendMessage(hDlg, MSG_CLOSE, 0, 0);
            return 0;
        case kScanTab:
            return 0;
        default:
            break;
    }
    const int dir = ArrowDirection(key, true);
    if (dir == 0) return DefaultMainWinProc(hDlg, MSG_KEYDOWN, wParam, lParam);
    MoveDialogFocus(hDlg, dir < 0, true);
    return 0;
}

}  // namespace

int GetMsgBoxState(void) { return g_MsgBoxState; }

int SetMsgBoxState(int value) {
    g_MsgBoxState = value;
    return value;
}

bool KeysBelongToChild(HWND child, WPARAM key) {
    const LRESULT code = mg_SendMessage(child, MSG_GETDLGCODE, key & 0xFFFF, 0);
    return code != -1 && (code & (DLGCODE_TYPING | DLGCODE_ACTIVE));
}

int ArrowDirection(int key, bool dialogKeys) {
    switch (key) {
        case kScanUp:
        case kScanLeft:
            return -1;
        case kScanDown:
        case kScanRight:
            return 1;
        case kScanBackward:
            return dialogKeys ? -1 : 0;
        case kScanForward:
            return dialogKeys ? 1 : 0;
        default:
            return 0;
    }
}

void MoveDialogFocus(HWND parent, bool backward, bool focusRedraw) {
    const HWND focus = GetFocusChild(parent);
    // Without a focus child nothing moves, as from a static.
    if (!focus || (mg_SendMessage(focus, MSG_GETDLGCODE, 0, 0) & DLGCODE_STATIC)) return;
    const HWND next = mg_GetNextDlgGroupItem(parent, focus, backward);
    if (!next || next == focus) return;
    // A dialog's own edits are stand-alone ones; they redraw their focus frame first.
    if (focusRedraw && IsControlOfClass(next, "sledit")) mg_SendMessage(next, MSG_FOCUSREDRAW, 1, 0);
    SetFocusChild(next);
}

LRESULT SetDefPushButton(HWND parent, WPARAM id) {
    const HWND next = mg_GetDlgItem(parent, static_cast<int>(id));
    if (!next || !(mg_SendMessage(next, MSG_GETDLGCODE, 0, 0) & DLGCODE_PUSHBUTTON)) return -1;
    const HWND old = GetDlgDefPushButton(parent);
    if (old) {
        ExcludeWindowStyle(old, WS_DEFPUSHBUTTON);
        mg_InvalidateRect(old, nullptr, TRUE);
    }
    IncludeWindowStyle(next, WS_DEFPUSHBUTTON);
    mg_InvalidateRect(next, nullptr, TRUE);
    return static_cast<LRESULT>(old);
}

LRESULT DefaultDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_CREATE: {
            const auto* rec = reinterpret_cast<const DialogCreateRecord*>(lParam);
            if (!rec || !rec->dlgTemplate || rec->dlgTemplate == g_ModelessTemplate) return 0;
            return CreateTemplateControls(hDlg, rec->dlgTemplate, true) ? 0 : -1;
        }
        case MSG_KEYDOWN:
            return DialogKeyDown(hDlg, wParam, lParam);
        case MSG_CLOSE:
            EndOnCancelItem(hDlg);
            return 0;
        case MSG_COMMAND:
            if (wParam == kIdCancel) EndOnCancelItem(hDlg);
            break;
        case MSG_GETDEFPUSHBUTTON: {
            const HWND def = GetDlgDefPushButton(hDlg);
            return def ? WinRecord(def)->id : 0;
        }
        case MSG_SETDEFPUSHBUTTON: {
            const LRESULT old = SetDefPushButton(hDlg, wParam);
            if (old != -1) return old;
            break;
        }
        case MSG_ISDIALOG:
            return 1;
        default:
            break;
    }
    return __mg_def_proc[0](hDlg, message, wParam, lParam);
}
