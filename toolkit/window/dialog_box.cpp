// Dialogs built from templates: the modal dialog with its own message loop,
// the modeless constructor, ending a dialog and destroying the controls.
#include <cstdlib>
#include <cstring>

#include "app_services.h"
#include "cursor.h"
#include "dialog.h"
#include "element_colors.h"
#include "keyboard_layout.h"
#include "message.h"
#include "outputs.h"
#include "window_show_move.h"
#include "toolkit/window/dialog_internal.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

// Show code of a dialog window.
#define SW_SHOWDIALOG 0x100

namespace {

// The main window that hosts a dialog of this owner: the owner's main
// window; from the mirrored auxiliary screen, the real full-screen window
// of the main output.
HWND FindHost(HWND owner) {
    if (owner == 0 || owner == HWND_INVALID || !mg_IsWindow(owner)) return 0;
    HWND host = GetMainWindowOf(owner);
    if (host && g_CurOutput == g_AuxOutput && (WinRecord(host)->exStyle & EXSTYLE_FULLSCREEN)) {
        HWND real = GetOtherOutputTopWindow(g_CurOutput);
        if (real && IsMainWindow(real)) host = real;
    }
    return host;
}

void FillCreateRecord(DialogCreateRecord* rec, const DialogTemplate* t, HWND host, WNDPROC proc, bool modal) {
    MainWindowCreateInfo& info = rec->info;
    info = MainWindowCreateInfo{};
    info.dwStyle = t->dwStyle & ~STYLE_VISIBLE;
    if (modal) info.dwStyle |= STYLE_NOSIZEFRAME;
    info.dwExStyle = t->dwExStyle;
    info.spCaption = t->caption;
    info.hMenu = t->hMenu;
    info.hCursor = GetSystemCursor(0);
    info.hIcon = t->hIcon;
    info.hHosting = host;
    // Without a procedure a modal dialog still has the dialog's default
    // behaviour; a modeless one is a plain main window.
    info.MainWindowProc = proc ? proc : __mg_def_proc[modal ? 1 : 0];
    info.lx = t->x;
    info.ty = t->y;
    info.rx = t->x + t->w;
    info.by = t->y + t->h;
    info.iBkColor = WinElementColors[WEC_BKC_DLG_NORMAL];
    info.dwAddData = t->dwAddData;
    rec->dlgTemplate = t;
}

// Drops the input waiting for the host in its posted ring: keys, then
// mouse messages, then commands, each while they head the ring.
void DropPendingInput(HWND host) {
    MessageRecord msg;
    while (PeekPostMessage(&msg, host, MSG_KEYDOWN, MSG_KEYUP, PM_REMOVE)) {
    }
    while (PeekPostMessage(&msg, host, MSG_LBUTTONDOWN, 19, PM_REMOVE)) {
    }
    while (PeekPostMessage(&msg, host, MSG_COMMAND, MSG_COMMAND, PM_REMOVE)) {
    }
}

// The first tab stop gets MSG_INITDIALOG; a non-zero answer focuses it.
void InitDialog(HWND hDlg, LPARAM param) {
    HWND first = mg_GetNextDlgTabItem(hDlg, 0, FALSE);
    if (mg_SendMessage(hDlg, MSG_INITDIALOG, first, param) && first) SetFocusChild(first);
}

// The result slot of a modal dialog: the address of the result word of the
// running mg_DialogBoxIndirectParam, kept in the second additional data word.
int* ResultSlot(HWND hDlg) { return reinterpret_cast<int*>(WinRecord(hDlg)->addData2); }

}  // namespace

thread_local const DialogTemplate* g_ModelessTemplate = nullptr;

bool CreateTemplateControls(HWND parent, const DialogTemplate* t, bool dialogCreate) {
    if (t->controlnr <= 0) return true;
    Rect client{0, 0, 0, 0};
    mg_GetClientRect(parent, &client);
    const int buttonY = dialogCreate ? client.bottom - gui_app_services().gui_btn_offset_height() : 0;
    for (int i = 0; i < t->controlnr; ++i) {
        const CtrlTemplate& c = t->controls[i];
        if (!c.class_name) {
            if (dialogCreate) break;
            DestroyAllControls(parent);
            return false;
        }
        // Every push button of a dialog sits on the common button row.
        const int y = dialogCreate && std::strcmp(c.class_name, "button") == 0 ? buttonY : c.y;
        HWND ctl = mg_CreateWindowEx(c.class_name, c.caption, c.dwStyle | STYLE_CHILD, c.dwExStyle, c.id, c.x, y, c.w, c.h,
                                     parent, c.dwAddData);
        if (ctl == HWND_INVALID) {
            DestroyAllControls(parent);
            return false;
        }
    }
    return true;
}

int DestroyAllControls(HWND hwnd) {
    if (!IsLiveOrDyingHandle(hwnd)) return 0;
    for (HWND child = WinRecord(hwnd)->firstChild; child;) {
        HWND next = WinRecord(child)->nextSibling;  // the child is freed below
        mg_DestroyWindow(child);
        child = next;
    }
    return 0;
}

int mg_DialogBoxIndirectParam(const DialogTemplate* t, HWND owner, WNDPROC proc, LPARAM param) {
    int result = 2;
    if (!t || (t->controlnr > 0 && !t->controls)) return -1;
    const HWND host = FindHost(owner);
    DialogCreateRecord rec;
    FillCreateRecord(&rec, t, host, proc, true);
    const HWND hDlg = CreateMainWindow(&rec.info);
    if (hDlg == HWND_INVALID) return -1;
    WinRecord(hDlg)->addData2 = reinterpret_cast<DWORD_PTR>(&result);

    const HWND realHost = WinRecord(hDlg)->hosting;
    if (realHost && realHost != __mg_hwnd_desktop && IsMainWindow(realHost)) {
        if (!(WinRecord(realHost)->style & STYLE_DISABLED)) {
            mg_EnableWindow(realHost, FALSE);
            WinRecord(realHost)->exStyle |= EXSTYLE_DLGOWNER_DISABLED;
        }
        DropPendingInput(realHost);
    }

    InitDialog(hDlg, param);
    mg_ShowWindow(hDlg, SW_SHOWDIALOG);

    MessageRecord msg;
    while (PeekMessageEx(&msg, hDlg, 0, 0, TRUE, PM_REMOVE)) {
        mg_TranslateMessage(&msg);
        mg_DispatchMessage(&msg);
    }
    // A quit message ended the loop while the dialog still lives: end it as
    // its closing would (its owner enabled again, nothing left behind) and
    // leave the quit for the loop outside.
    if (mg_IsWindow(hDlg)) {
        mg_EndDialog(hDlg, result);
        mg_PostQuitMessage(realHost && IsMainWindow(realHost) ? realHost : hDlg);
    }
    MainWindowThreadCleanup(hDlg);
    return result;
}

BOOL mg_EndDialog(HWND hDlg, int endCode) {
    if (!IsMainWindow(hDlg)) return 0;
    int* slot = ResultSlot(hDlg);
    if (!slot) return 0;
    *slot = endCode;
    WinRecord(hDlg)->addData2 = 0;  // the slot dies with the running call

    HWND host = WinRecord(hDlg)->hosting;
    if (!host) host = __mg_hwnd_desktop;
    const bool wasActive = mg_GetActiveWindow() == hDlg;
    if (endCode == DIALOG_END_NOEFFECT) WinRecord(hDlg)->effectFlags = 0;
    if (!DestroyMainWindow(hDlg)) {
        // Its procedure refused MSG_DESTROY: the dialog lives on and can be
        // ended again later.
        WinRecord(hDlg)->addData2 = reinterpret_cast<DWORD_PTR>(slot);
        return 0;
    }

    if (host != __mg_hwnd_desktop && IsMainWindow(host) && (WinRecord(host)->exStyle & EXSTYLE_DLGOWNER_DISABLED)) {
        mg_EnableWindow(host, TRUE);
        WinRecord(host)->exStyle &= ~EXSTYLE_DLGOWNER_DISABLED;
        if (wasActive && (WinRecord(host)->style & STYLE_VISIBLE)) {
            mg_ShowWindow(host, SW_SHOWDIALOG);
            mg_SetActiveWindow(host);
        }
    }
    return 1;
}

HWND CreateMainWindowIndirectParam(const DialogTemplate* t, HWND owner, WNDPROC proc, LPARAM param) {
    if (!t || (t->controlnr > 0 && !t->controls)) return HWND_INVALID;
    DialogCreateRecord rec;
    FillCreateRecord(&rec, t, FindHost(owner), proc, false);
    // The modeless constructor makes the controls itself, after creation.
    g_ModelessTemplate = t;
    const HWND hwnd = CreateMainWindow(&rec.info);
    g_ModelessTemplate = nullptr;
    if (hwnd == HWND_INVALID) return HWND_INVALID;
    if (!CreateTemplateControls(hwnd, t, false)) {
        DestroyMainWindowIndirect(hwnd);
        return HWND_INVALID;
    }
    InitDialog(hwnd, param);
    if (t->dwStyle & STYLE_VISIBLE) mg_ShowWindow(hwnd, SW_SHOWDIALOG);
    return hwnd;
}

BOOL DestroyMainWindowIndirect(HWND hwnd) {
    if (DestroyMainWindow(hwnd)) MainWindowThreadCleanup(hwnd);
    return 1;
}
