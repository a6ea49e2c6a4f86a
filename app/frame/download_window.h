// The download window of section "download": the running download (backup)
// tasks, one row each with its title, progress and delete button, the data
// still waiting and the time left. Modeless, over a picture of the screen
// under it; a press anywhere in the full-screen window closes it.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

enum {
    DOWNLOAD_TIMER = 8198,  // every second
    DOWNLOAD_ROWS_MAX = 30,
    DOWNLOAD_BITMAP_COUNT = 10,

    DOWNLOAD_CLEARUP = 18192,
    DOWNLOAD_SETTING = 18193,
    DOWNLOAD_WAIT_TITLE = 18194,
    DOWNLOAD_WAIT = 18195,
    DOWNLOAD_LEFT_TITLE = 18196,
    DOWNLOAD_LEFT = 18197,
    DOWNLOAD_LIST = 18198,        // the scroll window of the rows
    DOWNLOAD_ROW_TITLE = 20480,   // + slot
    DOWNLOAD_ROW_PROGRESS = 20544,
    DOWNLOAD_ROW_DELETE = 20608,
};

// The open window, HWND_INVALID when none.
extern HWND g_downloadwin_hwnd;
inline HWND& g_downloadwin = g_downloadwin_hwnd;

// The rows of the window: the slots made, those in use, the tasks, the
// first task shown (from 1), the scroll window's visible height, the height
// of all rows, and the task of each slot.
struct DownLoadScroll {
    int iMaxRow;
    int visible;
    int files;
    int first;
    int threshold;
    int iTotalHight;
    uint32_t task[DOWNLOAD_ROWS_MAX];
};
extern DownLoadScroll g_download_scroll;

// Opens the window over owner with the picture of the screen under it (the
// window keeps the record and its pixels); HWND_INVALID when it could not
// open, the pixels then still the caller's.
HWND gui_downloadwin_open(const Bitmap* snapshot, HWND owner);
LRESULT gui_download_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the row slots and starts the refresh timer.
void gui_download_refresh_param(HWND window);
// The totals, the scroll sizes and the rows, afresh from the back end.
void gui_download_refresh_scrollinfo(HWND window);

// Its steps, run by the sheet kit: the scroll record and the row geometry;
// the controls; the rows of the shown tasks; a step of the row window
// (code, pixel position; the first row's place in the whole list); the
// clear-up button; each second's refresh; the snapshot given back however
// the window ends.
void gui_download_on_init(HWND window);
void gui_download_create_controls(HWND window);
void gui_download_fill_rows(HWND window);
int gui_download_on_scroll(HWND window, int code, int position);
void gui_download_on_clearup(HWND window, int id = DOWNLOAD_CLEARUP);
void gui_download_on_timer(HWND window, int timer = DOWNLOAD_TIMER);
void gui_download_on_close(HWND window);
