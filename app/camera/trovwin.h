// The LAN discovery window: the devices the LAN search found, listed over
// the IP camera list; ticked devices are added as IP cameras. The set-up
// wizard adds found devices and shows the add answers with it too.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    TROV_ONLINE = 13328,
    TROV_LOCK = 13329,
    TROV_UNLOCK = 13330,
    TROV_ADD = 13331,
    TROV_REFRESH = 13332,
    TROV_ACTIVE = 13333,
    TROV_SEARCH = 13334,
    TROV_LIST = 13335,
    TROV_TIMER = 8194,
    TROV_HEAD_VALUE = 61740,
};
// The list's columns.
enum {
    TROV_COL_CHECK, TROV_COL_NO, TROV_COL_STATUS, TROV_COL_SAFETY, TROV_COL_ADDRESS, TROV_COL_EDIT,
    TROV_COL_TYPE, TROV_COL_PROTOCOL, TROV_COL_PORT, TROV_COL_SERIAL, TROV_COL_FIRMWARE, TROV_COL_MAC,
    TROV_COLUMNS
};

extern HWND g_trov_hwnd;         // the window, HWND_INVALID when closed
extern HWND g_trov_owner_main;   // the main window of the page that opened it
extern HWND g_trov_opener;       // that page
extern int32_t g_trov_device_count;  // devices found
extern int32_t g_trov_row_count;     // rows added to the list
extern int32_t g_trov_search_done;   // set when a search has ended
extern Bitmap g_trov_back_bmp;       // the screen strip behind the window's top
// The page that takes the discovery notifications besides the window (the
// set-up wizard's camera page while shown), HWND_INVALID when none.
extern HWND g_trov_notify_page;
// What the last search found, and which of it is ticked.
extern TrovDeviceInfo g_trov_devices[TROV_DEVICE_MAX];
extern uint8_t g_trov_ticked[TROV_DEVICE_MAX];

// Opens the window over page with behind as its top strip.
HWND gui_trovwin_open(const Bitmap* behind, HWND page);
LRESULT gui_trovwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Closes the window when it is open.
void gui_trovwin_close(void);
// The window ends: the slot emptied, unpinned, the grid's scroll bars back.
void gui_trovwin_destroy(HWND hwnd);
// The discovery window when it is open, else owner: the owner of the
// camera dialogs.
HWND gui_trovwin_owner_or(HWND owner);
void gui_trovwin_pin(HWND hwnd, int id);
void gui_trovwin_unpin(HWND hwnd, int id);
void gui_trovwin_create(HWND hwnd);
void gui_trovwin_refresh(HWND hwnd);
void gui_trovwin_on_search(HWND hwnd, int id);
void gui_trovwin_on_device(const TrovDeviceInfo* device, HWND hwnd);
void gui_trovwin_add_row(const TrovDeviceInfo* device, HWND hwnd);
void gui_trovwin_list_notify(HWND list, int id, int code, DWORD_PTR data);
void gui_trovwin_on_add(int output, HWND hwnd);
// Adds the ticked devices as IP cameras: 0, or the back end's code.
int gui_trovwin_add_ipc(int output);
// The hint of an add code over owner; 0.
int gui_trovwin_show_add_error(int code, HWND owner);
// Empties the list (nothing while the window is closed).
void gui_trovwin_clear_list(HWND any);
void gui_trovwin_on_refresh(HWND hwnd, int id);
void gui_trovwin_on_timer(HWND hwnd, int id);
void gui_trovwin_on_activate(HWND hwnd, int id);
void gui_trovwin_paint_bk(HWND hwnd, HDC hdc, const Rect* rect);
// The searching component: runs the LAN search, keeps what it found and
// delivers each device (MSG_TROV_DEVICE) to the window and the notified
// page, then sets g_trov_search_done.
void gui_trov_search_run(void);
