// Dialogs: main windows built from a template that lists their controls,
// run modally (mg_DialogBoxIndirectParam: the owner is disabled, the dialog
// runs its own message loop and the call returns the code given to
// mg_EndDialog) or modelessly. DefaultDialogProc gives dialogs their keys
// (Esc, the arrows), the cancel item and the default push button; the
// dialog item functions reach controls by id.
#pragma once

#include "mg_types.h"
#include "window.h"

// One control of a template.
struct CtrlTemplate {
    const char* class_name;  // a registered class; null ends the list early
    DWORD dwStyle;           // 0x40000000 is added at creation
    int x, y, w, h;          // in the dialog's client area
    int id;
    const char* caption;
    DWORD_PTR dwAddData;  // handed to the control's MSG_CREATE
    DWORD dwExStyle;
};

// A dialog, message box, property-sheet page or container.
struct DialogTemplate {
    DWORD dwStyle;  // STYLE_VISIBLE: a modeless dialog is shown at once
    DWORD dwExStyle;
    int x, y, w, h;  // screen coordinates
    const char* caption;  // a page's tab title
    HICON hIcon;          // a page: the index of a system bitmap drawn on its tab
    HMENU hMenu;
    int controlnr;
    CtrlTemplate* controls;  // may be null only while controlnr is below 1
    DWORD_PTR dwAddData;     // the window's additional data; a page's MSG_INITPAGE parameter
};

// What CreateMainWindow receives from the dialog constructors and what the
// dialog's MSG_CREATE finds in its second parameter.
struct DialogCreateRecord {
    MainWindowCreateInfo info;
    const DialogTemplate* dlgTemplate;
};

// ---- answers to MSG_GETDLGCODE --------------------------------------------
#define DLGCODE_TYPING 0x0004
#define DLGCODE_DEFPUSHBUTTON 0x0100
#define DLGCODE_PUSHBUTTON 0x0200
#define DLGCODE_CHECKBOX 0x0800
#define DLGCODE_STATIC 0x1000
#define DLGCODE_RADIO 0x2000
#define DLGCODE_ACTIVE 0x4000

// The check state every check box and radio button reads and sets; the
// dialog item functions send them (the rest of the button's messages:
// button.h).
#define BUTTON_GETCHECK 0xF0F0
#define BUTTON_SETCHECK 0xF0F1

// 1 while a message box is up; Esc in any dialog clears it.
int GetMsgBoxState(void);
int SetMsgBoxState(int value);

// Extended-style mark of an owner disabled by a modal dialog.
#define EXSTYLE_DLGOWNER_DISABLED 0x01000000u
// Control style bits that dialogs read.
#define WS_TABSTOP 0x00010000u
#define WS_DEFPUSHBUTTON 0x00000001u

// The end code of a dialog that closes without its closing effect.
#define DIALOG_END_NOEFFECT 10

// ---- dialogs ----------------------------------------------------------------------
// The code given to mg_EndDialog, 2 when the loop ended without one, -1
// when the template counts controls without an array or the window cannot
// be made.
int mg_DialogBoxIndirectParam(const DialogTemplate* dlgTemplate, HWND owner, WNDPROC proc, LPARAM param);
// 1, or 0 for a handle that is not a window with a result slot (a modeless dialog).
BOOL mg_EndDialog(HWND hDlg, int endCode);
// A modeless dialog with its controls, or HWND_INVALID; a null procedure
// gives the default main-window procedure.
HWND CreateMainWindowIndirectParam(const DialogTemplate* dlgTemplate, HWND owner, WNDPROC proc, LPARAM param);
// Destroys a window made by CreateMainWindowIndirectParam and frees its
// record; 1.
BOOL DestroyMainWindowIndirect(HWND hwnd);
// Destroys every child control in sibling order; 0.
int DestroyAllControls(HWND hwnd);
LRESULT DefaultDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- dialog items -------------------------------------------------------------------
int mg_GetDlgCtrlID(HWND hwndCtl);  // -1 for a null handle
HWND mg_GetDlgItem(HWND hDlg, int id);  // 0 when missing
LRESULT mg_SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);  // -1 missing
int mg_GetDlgItemText(HWND hDlg, int id, char* buffer, int size);
// A heap copy of the item's text (free() it), null when empty or missing.
char* GetDlgItemText2(HWND hDlg, int id, int* lenPtr);
BOOL mg_SetDlgItemText(HWND hDlg, int id, const char* text);
// Base from the prefix ("0x", "0"); strtoul when isSigned is non-zero.
UINT mg_GetDlgItemInt(HWND hDlg, int id, BOOL* lpTranslated, BOOL isSigned);
BOOL mg_SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned);
LRESULT mg_CheckDlgButton(HWND hDlg, int id, int checkCode);
LRESULT mg_CheckRadioButton(HWND hDlg, int idFirst, int idLast, int idCheck);
int mg_IsDlgButtonChecked(HWND hDlg, int id);  // -1 missing
HWND GetDlgDefPushButton(HWND hDlg);
HWND GetFirstPushButton(HWND hDlg);
HWND mg_GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous);
HWND mg_GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous);
