// The default procedures of property-sheet pages and containers: the
// dialog meaning of Esc, Enter, the arrow keys and the default push button
// for windows that hold controls but are not main windows.
#pragma once

#include "mg_types.h"

// What every page procedure passes its unhandled messages to.
LRESULT DefaultPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The same for the "container" class.
LRESULT DefaultContainerDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The main window that Esc on a page addresses: the sheet's main window,
// or the window hosting it when that one redirects (extended style
// 0x4000000); HWND_INVALID when the sheet is not in a main window.
HWND GetPageHostWindow(HWND page);
