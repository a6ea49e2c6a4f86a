// Windows: main windows (each owned by the thread that created it, which
// gets a message queue with its first main window) and controls (children of
// a main window or of another control, made from a registered class). A
// handle is the address of the window's record; creation returns
// HWND_INVALID on failure. The desktop thread keeps the stacking order and the
// child lists; creation and destruction ask it for every change.
#pragma once

#include "control_class.h"
#include "message.h"
#include "mg_types.h"

// ---- style bits (the low 16 bits belong to the control class) -----------
#define STYLE_VISIBLE 0x08000000u
#define STYLE_DISABLED 0x04000000u
#define STYLE_CHILD 0x40000000u
#define STYLE_CAPTION 0x20000000u
#define STYLE_EXTRACAPTION 0x10000000u
#define STYLE_BORDER 0x00400000u
#define STYLE_THICKFRAME 0x00200000u
#define STYLE_THINFRAME 0x00100000u
#define STYLE_NOSIZEFRAME 0x00800000u
#define STYLE_VSCROLL 0x00080000u
#define STYLE_HSCROLL 0x00040000u
#define STYLE_CAPBUTTON1 0x00010000u
#define STYLE_CAPBUTTON2 0x00020000u
#define STYLE_CAPBUTTON1_ALT 0x01000000u
#define STYLE_NOHILITEFRAME 0x00008000u

// ---- extended style bits -------------------------------------------------
#define EXSTYLE_OWNDC 0x00000002u
#define EXSTYLE_TOPMOST 0x00000008u
#define EXSTYLE_TRANSPARENT 0x00000020u
#define EXSTYLE_FULLSCREEN 0x00000040u  // sized to the output, mirrored on the auxiliary one
#define EXSTYLE_NOACTIVATE 0x00000080u
#define EXSTYLE_USEPARENTFONT 0x00000100u
#define EXSTYLE_USEFONT13 0x00000200u
#define EXSTYLE_HOSTREDIRECT 0x04000000u
#define EXSTYLE_NOCLOSEBOX 0x20000000u
#define EXSTYLE_TOPLEVEL 0x40000000u  // a control with its own clip record and z-order node
#define EXSTYLE_CLIPCHILDREN 0x80000000u

// What the caller of CreateMainWindow fills; the final rectangle is written
// back into left, top, right and bottom.
struct MainWindowCreateInfo {
    DWORD dwStyle;
    DWORD dwExStyle;
    const char* spCaption;  // may be null
    HMENU hMenu;
    HCURSOR hCursor;
    HICON hIcon;
    HWND hHosting;  // a main window, or 0 / the desktop
    WNDPROC MainWindowProc;
    int lx, ty, rx, by;  // screen coordinates of the current output
    DWORD iBkColor;      // pixel value
    DWORD_PTR dwAddData;
};

// The new window, or HWND_INVALID (null record, no memory, or its procedure
// refused MSG_PRECREATE or MSG_CREATE).
HWND CreateMainWindow(MainWindowCreateInfo* info);
// 1 when torn down (the record then waits for MainWindowThreadCleanup); a
// full-screen window takes its copy on the auxiliary output along. 0 for a
// handle that is not a live main window, for that copy itself, or a refusal
// of MSG_DESTROY by its procedure.
int DestroyMainWindow(HWND hwnd);
// Frees what DestroyMainWindow left, and the thread's message queue when this
// window created it (the thread's message loop must have ended). Any other
// handle is ignored.
void MainWindowThreadCleanup(HWND hwnd);
// The topmost full-screen main window of the output, else the desktop.
HWND GetTopFullScreenWindow(int output);
// Joins the window's owner thread; its result in *result. 0, -1 for a bad
// handle or a failed join.
int WaitMainWindowClose(HWND hwnd, void** result);

// A control of the registered class, child of parent (a main window or a
// control); HWND_INVALID on failure.
HWND mg_CreateWindowEx(const char* className, const char* caption, DWORD style, DWORD exStyle,
                       int id, int x, int y, int w, int h, HWND parent, DWORD_PTR addData);
// 1, or 0 when the handle is not a live control or its procedure refused
// MSG_DESTROY (or the desktop refused to unlink it).
int mg_DestroyWindow(HWND hwnd);

// Valid: a live window that is not the desktop.
BOOL mg_IsWindow(HWND hwnd);
BOOL IsMainWindow(HWND hwnd);
BOOL IsControl(HWND hwnd);
// The window procedure's answer to MSG_ISDIALOG; -1 for a bad handle or a
// window without procedure (the desktop is allowed).
int IsDialog(HWND hwnd);
// "ROOTWINDOW", "MAINWINDOW" or the control's class name; null otherwise.
const char* mg_GetClassName(HWND hwnd);

// Desktop requests about control classes: 1 when the desktop answered 0,
// else 0; 0 without a request for a null argument or a null class name.
BOOL RegisterWindowClass(WindowClassInfo* info);
BOOL UnregisterWindowClass(const char* className);
BOOL GetWindowClassInfo(WindowClassInfo* info);
BOOL SetWindowClassInfo(const WindowClassInfo* info);

// The desktop window.
extern HWND __mg_hwnd_desktop;
