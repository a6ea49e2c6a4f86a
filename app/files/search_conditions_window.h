// The search conditions window of the result pages: a modeless window in
// which the user sets a search's conditions (time, channels, file status,
// event, tag, person and vehicle attributes), starts it, saves the
// conditions under a name (eight at most) or clears them.
#pragma once

#include <cstdint>

#include "app/search/search_records.h"
#include "mg_types.h"

enum {
    SEARCHWIN_TIME = 8992,
    SEARCHWIN_TIME_BOX = 8993,
    SEARCHWIN_START = 8994,
    SEARCHWIN_END = 8995,
    SEARCHWIN_CHANNEL = 8996,
    SEARCHWIN_CHANNEL_LIST = 8997,
    SEARCHWIN_TAG = 8998,
    SEARCHWIN_TAG_EDIT = 8999,
    SEARCHWIN_PLATE_EDIT = 9017,
    SEARCHWIN_PLATE_ONLY_EDIT = 9021,
    SEARCHWIN_SPACE_CAMERA = 9024,
    SEARCHWIN_SPACE_DRAW = 9025,
    SEARCHWIN_SAVENAME = 9026,
    SEARCHWIN_SEARCH = 9027,
    SEARCHWIN_SAVE = 9028,
    SEARCHWIN_CLEARALL = 9029,
};

// What the window's controls start from and keep up to date. The plate
// search has a plate and a brand field of its own (plate_only, plate_brand).
struct SearchWinState {
    int32_t time_preset;  // 1..12, 11 custom
    int64_t start, end;   // seconds since 1970
    ChannelSet channels;
    int32_t file_status, age, gender, glasses, coat_color, bicycle, backpack, brand;
    char plate[32];
    int32_t event_type;
    char tag[40];
    int32_t plate_brand;
    char plate_only[32];
};

// The open conditions window, HWND_INVALID while none; 1 while the save
// button waits for a name; 1 while "[All] Camera" is checked; the state.
extern HWND g_searchwin;
// The same window under the name the pages that watch for it use.
inline HWND& g_searchwin_hwnd = g_searchwin;
extern int32_t g_searchwin_naming;
extern int32_t g_searchwin_all_channels;
extern SearchWinState g_searchwin_state;

// Opens the window for a kind (0 record files, 1 faces, 2 plates, 3 the
// playback search) over owner; the window, or HWND_INVALID.
HWND gui_filemanage_searchwin_open(int kind, HWND owner);
LRESULT gui_searchwin_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the controls into cond: 0, or -1 when the user declined a start
// that is not before the end.
int gui_searchwin_build_condition(HWND window, SearchCondition* cond);
// The window's three buttons.
void gui_searchwin_do_search(HWND window);
void gui_searchwin_save_condition(HWND window);
void gui_searchwin_clear_all(HWND window);
// The window's height for a kind: "win_search" grown by one row pitch per
// row of the kind.
int gui_searchwin_height(int kind);
