// A full-screen modal host for one tab of the normal-event frame: the tab
// as the one page of a property sheet, opened the way the frame adds it.
// The frame refuses its camera tabs on every device this system knows, so
// tests reach these tabs through this host, with the camera they set.
#pragma once

#include <string>

#include "app/kit/sheet_key.h"
#include "mg_types.h"

// Opens the host with the tab (its procedure, its caption key) and returns
// when it closes; the end code.
int EventTabHostOpen(HWND owner, WNDPROC tab, SheetKey caption);
// The same host with its sheet where the system management page shows the
// normal-event frame's (beside the tree's room, under the top bar's), so
// that a tab's picture is laid out as the program shows it.
int EventFrameHostOpen(HWND owner, WNDPROC tab, SheetKey caption);
// The same host for a page of the system management page (the smart event
// page): its sheet stands where that page's sheet stands on the screen,
// beside the tree's room and under the top bar's, without a tab row, so
// that the page is laid out as the program shows it.
int SystemPageHostOpen(HWND owner, WNDPROC page, SheetKey caption);
// The open host (HWND_INVALID when none) and its tab page.
HWND EventTabHost(void);
HWND EventTabHostPage(void);

// A point of the tabs' pointer messages (y << 16 | x), and a control's text.
LPARAM EventTabPoint(int x, int y);
std::string EventTabText(HWND dlg, int id);
