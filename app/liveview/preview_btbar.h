// The live view's bottom tool bar: the one page of the live view's sheet
// 4097. Object detection, previous and next page, the screen-layout menu,
// video turn, full screen and its exit, manual recording of all channels
// and the page number. It lays itself out for the normal and the full-screen
// view, and owns the table of screen layouts that its menu offers.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

enum {
    BTBAR_OBJDETECT = 16384,
    BTBAR_PREPAGE = 16385,
    BTBAR_NEXTPAGE = 16386,
    BTBAR_SCREENS = 16387,      // shows the current layout's picture; opens the layout menu
    BTBAR_VIDEOTURN = 16388,
    BTBAR_FULLSCR = 16389,
    BTBAR_EXITFULLSCR = 16390,  // hidden outside full screen
    BTBAR_STARTRECORD = 16391,
    BTBAR_CURPAGE = 16392,      // the page number
    BTBAR_BUTTON_COUNT = 8,
    BTBAR_LAYOUT_ITEM = 20480,  // menu id of ScreenLayoutTable row 0; + index
    BTBAR_SET_PAGE = 2084,      // private message: wParam the page number to show
    SCREEN_LAYOUT_ROWS = 9,
};

// A row of the screen-layout table: the caption key of its menu item (in
// section "preview_btbar"), its index (menu id BTBAR_LAYOUT_ITEM + index)
// and its window count.
struct ScreenLayoutRow {
    char key[32];
    int32_t index;
    int32_t windows;
};
// The layouts of 1, 2, 4, 6, 8, 9, 16, 32 and 64 windows.
extern const ScreenLayoutRow ScreenLayoutTable[SCREEN_LAYOUT_ROWS];

// The layout menu, made once when the bar is created; 0 when none.
extern HMENU g_btbar_screens_menu;
// Set once the buttons have moved aside for the side bar.
extern int32_t g_btbar_buttons_shifted;

LRESULT gui_preview_btbar_proc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
// The steps of the procedure (bar: the bar's page).
// MSG_INITPAGE: the bitmaps, the controls and the layout menu.
void gui_preview_btbar_create(HWND bar);
// Message 2084: the page number shown becomes page.
void gui_preview_btbar_set_page(HWND bar, int page);
// Previous and next page: page "1" and the frame on window 0.
void gui_preview_btbar_page(HWND bar);
// The layout menu at the layout button.
void gui_preview_btbar_screens_popup(HWND bar);
// Enter and leave full screen.
void gui_preview_btbar_fullscreen(HWND bar);
void gui_preview_btbar_exitfullscreen(HWND bar);
// Manual recording: code BUTTON_N_FOCUSIN sets the caption, a click asks
// and walks the channels.
void gui_preview_btbar_record(HWND bar, int code);
// Page "1" and the four-window layout's picture again.
void gui_preview_btbar_refresh(HWND bar);
// The bar's two layouts beside the side bar (live: the live view page; bar:
// the bar's page): full screen (exit button shown) and normal.
void gui_preview_btbar_fullscreen_layout(HWND live, HWND bar);
void gui_preview_btbar_exit_fullscreen(HWND live, HWND bar);
// Beside a side bar that full screen brings back for object detection.
void gui_preview_btbar_beside_sidebar(HWND live, HWND bar);
// 1 when every channel of the device records by hand on the output.
int gui_preview_btbar_all_recording(int output);
