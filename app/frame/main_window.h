// The program's main function and its main window "TAG-Main Window", whose
// create message runs the whole start-up: configuration read, pop-up
// threads, common bitmaps, the start-up sheets, then the full-screen window.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "backend/records_device.h"
#include "backend/records_user.h"
#include "mg_types.h"
#include "window.h"

enum { MAIN_MENU_PAGES = 8 };

// The procedures of the eight top-level pages; slot i is page i of the page
// container and belongs to top-bar button 4096 + i. A null slot is skipped.
struct MainMenuPageTable {
    WNDPROC page[MAIN_MENU_PAGES];
};
extern MainMenuPageTable g_mainmenu_pages;

// The main window, HWND_INVALID before its creation and after its close.
extern HWND g_main_hwnd;
extern DeviceInfo g_device_info;
extern UserTable g_user_table;
// Guards the object-detection pane's picture slots; exists while the main
// window does.
extern pthread_mutex_t g_objdetect_mutex;

// The whole program: 0 after a normal end and when the device has no local
// display, 1 when InitGUI fails, 3 when the main window cannot be created.
int gui_program_main(void);

// Fills g_mainmenu_pages: live view, playback, file management, smart
// analysis, camera, storage, system management, system maintenance.
void gui_mainmenu_pages_init(void);
void gui_mainwin_fill_create_info(MainWindowCreateInfo* info);
LRESULT gui_mainwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The start-up sequence; returns what gui_allwin_open returns.
int gui_mainwin_on_create(HWND hwnd);
void gui_mainwin_on_close(HWND hwnd);
// Reads the device information, display settings, users and time zone at
// start and logs user 0 in when no operation password is asked; returns 1.
int gui_startup_load_cfg(void);

// The start-up sheets, each run modally over owner.
void gui_resolution_remind(HWND owner);
void gui_startup_activate(HWND owner);
void gui_startup_wizard(HWND owner);

// Converts the UTF-8 character at text into the charset of the configured
// language: its byte length, the bytes terminated in the calling thread's
// conversion buffer (GetCharsetConvBuffer); -1 when it cannot be converted.
int gui_lang_convert_char(const char* text);
