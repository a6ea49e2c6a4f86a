// Input hooks, the mouse auto-repeat registration and the window under the
// pointer: what window procedures and the application use of input routing.
#pragma once

#include "mg_types.h"

// Called by the desktop for key or mouse input as hook(data, window, message,
// wParam, lParam); 1 means the hook consumed the event.
typedef int (*MSGHOOK)(uintptr_t data, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Install a hook through the desktop; the previously installed function.
MSGHOOK RegisterKeyMsgHook(uintptr_t data, MSGHOOK hook);
MSGHOOK RegisterMouseMsgHook(uintptr_t data, MSGHOOK hook);
int GetMouseState(void);  // 1

// The message MSG_AUTOREPEAT re-sends; window 0 clears the registration.
void SetAutoRepeatMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The deepest window under the pointer; 0 when no main window is there.
HWND GetWindowUnderCursor(void);
// The common default entry: main windows, dialogs and controls.
LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What Ctrl+Alt+Backspace asks of the application: the handler is called on
// the desktop thread and must only ask (post, set a flag), never tear the GUI
// down there. Without a handler the key is only logged.
typedef void (*QuitRequestHandler)(void);
void SetQuitRequestHandler(QuitRequestHandler handler);

// Hit-test codes of MSG_HITTEST and of the non-client mouse messages.
#define HT_OUT 1
#define HT_MENUBAR 2
#define HT_TRANSPARENT 3
#define HT_BORDER 4
#define HT_CLIENT 12
#define HT_ICON 20
#define HT_CLOSEBUTTON 21
#define HT_CAPBUTTON1 22
#define HT_CAPBUTTON2 23
#define HT_HSCROLL 24
#define HT_VSCROLL 25
#define HT_CAPTION 33
#define HT_NEEDCAPTURE 0x10  // a press on this part holds the mouse for its control
#define HT_SCROLLPART 0x20
