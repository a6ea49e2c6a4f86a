// The "propsheet" control: holds pages made from dialog templates and shows
// one at a time, optionally under (or over) a row of tabs that it draws and
// the user clicks. Page procedures pass what they do not handle to
// DefaultPageProc (page_proc.h).
#pragma once

#include "mg_types.h"

struct Bitmap;

// ---- styles -----------------------------------------------------------------
#define PSS_TABMODEMASK 0x0000000Fu
#define PSS_COMPACTTAB 0x00000001u  // fixed row: tabs sized by their titles
#define PSS_SCROLLABLE 0x00000002u  // tab mode 2: a scrolling row
#define PSS_KINDMASK 0x000000F0u
#define PSS_BOTTOM 0x00000010u      // kind: the tab row along the bottom edge
#define PSS_NOTABBITMAP 0x00000020u // no tab bitmaps (for every sheet)
#define PSS_NOTAB 0x00000040u       // kind: no tab row, the pages fill the sheet

// ---- messages ---------------------------------------------------------------
#define PROPSHEET_GETACTIVEPAGE 0xF1C0
#define PROPSHEET_SETACTIVEINDEX 0xF1C2
// PROPSHEET_SETACTIVEINDEX's lParam: the page is put in front without
// MSG_SHOWPAGE to the pages, as the next-page key does (a page that puts its
// sheet's page in front while it is hidden, so that its next show draws that
// page alone).
#define PROPSHEET_QUIETLY 1
#define PROPSHEET_GETPAGE 0xF1C3
#define PROPSHEET_GETACTIVEINDEX 0xF1C4
#define PROPSHEET_GETPAGEINDEX 0xF1C5
#define PROPSHEET_GETPAGECOUNT 0xF1C6
#define PROPSHEET_GETTITLELEN 0xF1C7
#define PROPSHEET_GETTITLE 0xF1C8
#define PROPSHEET_SETTITLE 0xF1C9
#define PROPSHEET_SHOWTAB 0xF1CA
// lParam a Rect*: the tab head of page wParam as the row shows it, in the
// sheet's client coordinates (a disabled page's greyed head too); 0, or -1
// (the rect untouched) for a page whose head the row does not show.
#define PROPSHEET_GETTABRECT 0xF1CB
// A disabled page cannot be activated; disabling the active page activates the next.
#define PROPSHEET_ENABLEPAGE PROPSHEET_SHOWTAB
// lParam 0 hides page wParam's tab (the active page gives way to the next), 1 shows it again.
#define PROPSHEET_HIDEPAGE PROPSHEET_SHOWTAB
#define PROPSHEET_ADDPAGE 0xF1D0     // wParam a DialogTemplate, lParam the page procedure
#define PROPSHEET_REMOVEPAGE 0xF1D1
#define PROPSHEET_BROADCAST 0xF1D2
#define PROPSHEET_SETTABBITMAP 0xF1E1  // wParam the bitmap, lParam the index

// Notification code.
#define PROPSHEET_N_ACTIVECHANGED 1

// MSG_SHOWPAGE's second parameter.
#define PAGE_SHOWN 16
#define PAGE_HIDDEN 0

// One page of a sheet.
struct PropSheetPage {
    char* title;  // fixed string: the tab text
    int iconIndex;  // a SystemBitmap drawn before the title; 0 none
    int width;      // of the tab, pixels
    HWND hwnd;      // the "static" page control
    WNDPROC proc;
    WNDPROC staticProc;  // the page window's own procedure before proc replaced it
    DWORD flags;    // PSP_TABHIDDEN
    const Bitmap* tabBitmap;  // drawn before the title instead of the icon
    PropSheetPage* next;
};
#define PSP_TABHIDDEN 0x1u

// The sheet's record, in its second additional data word.
struct PropSheetData {
    int rowLeft, rowTop, rowRight, rowBottom;  // the tab row
    int totalWidth;  // of the tabs (fixed row) or of the room between the arrows
    int pageCount;
    PropSheetPage* active;
    PropSheetPage* firstShown;  // scrolling row: the leftmost visible tab
    PropSheetPage* head;
    int overflow;  // scrolling row: the tabs do not all fit
};

LRESULT PropSheetCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RegisterPropSheetControl(void);
