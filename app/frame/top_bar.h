// The top bar: the one page of property sheet 4096 of the full-screen window,
// with the logo, the eight page buttons (4096 + slot), the alarm button 4104,
// the download button 4105 and the power button 4106. A page button switches
// the page container after the page's entry check; the button of the shown
// page stays disabled and shows its selected picture.
#pragma once

#include "bitmap.h"
#include "mg_types.h"

enum {
    TOPBAR_SHEET_ID = 4096,      // the top bar's property sheet in the full-screen window
    PAGE_CONTAINER_ID = 4097,    // the page container beside it
    TOPBAR_PAGE_BUTTON = 4096,   // + slot 0..7
    TOPBAR_WARN_BUTTON = 4104,
    TOPBAR_DOWNLOAD_BUTTON = 4105,
    TOPBAR_POWER_BUTTON = 4106,
    TOPBAR_BUTTON_COUNT = 11,
    TOPBAR_BITMAP_COUNT = 32,
    TOPBAR_TIMER = 8218,         // every 2 s
};

// The top bar's page window, HWND_INVALID when none (the pages that hand
// the focus back to its buttons know it by their own names).
extern HWND g_topbar_hwnd;
inline HWND& g_topbar_page = g_topbar_hwnd;
inline HWND& g_topbar_page_hwnd = g_topbar_hwnd;
// Section "allwin_topbar": the logo, the background, then per page button
// its normal, highlighted and selected pictures, then alarm, download and
// power with their highlighted pictures.
extern Bitmap g_topbar_bitmaps[TOPBAR_BITMAP_COUNT];
// The count on the alarm button's badge; 0 shows none.
extern int g_topbar_warn_count;
// Set when a download has finished: the next tick of the top bar's timer
// takes the badge off the download button.
extern int g_topbar_download_done;

// Creates sheet 4096 with the top bar page in the full-screen window; nothing
// when the layout key "allwin_tab_topbar" is missing.
void gui_topbar_create(HWND allwin);
LRESULT gui_topbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Shows page 0 (the live view) again, after a login.
void gui_topbar_back_to_preview(void);
// Shows the alarm count (and the latest alarm) on the alarm button, or on the
// live view's own alarm button while the top bar is hidden.
void gui_topbar_warn_refresh(HWND page);

// The page's steps, run by the sheet kit: its buttons with page 0 shown; a
// click of button id (a page button switches pages after its entry check;
// warn, download and power open their windows); the download-finished
// check every 2 s; and the three buttons' own steps.
void gui_topbar_on_init(HWND page);
void gui_topbar_on_command(HWND page, int id);
void gui_topbar_on_timer(HWND page, int timer = TOPBAR_TIMER);
void gui_topbar_on_warn(HWND page);
void gui_topbar_on_download(HWND page);
void gui_topbar_on_power(HWND page);
