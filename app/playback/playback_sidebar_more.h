// The playback side bar's more-conditions page (the page of its hidden
// "tab_more" sheet): a time range, a main search type and that type's
// sub-conditions. Choosing the space search turns the space-search mode on.
#pragma once

#include "mg_types.h"

enum {
    MORE_START = 16464,
    MORE_STOP = 16465,
    MORE_SPLIT = 16466,
    MORE_MAIN_TYPE = 16467,
    MORE_FILE_TYPE = 16468,
    MORE_FACE_SEX = 16469,
    MORE_FACE_AGE = 16470,
    MORE_FACE_GLASS = 16471,
    MORE_PLATE_NO = 16472,
    MORE_EVENT_TYPE = 16473,
    MORE_TAG_KEYWORD = 16474,
    MORE_SPACE_LINE = 16475,
    MORE_SPACE_FRAME = 16476,
    MORE_SPACE_FULLSCR = 16477,
    MORE_SEARCH = 16495,
    MORE_CLEAR = 16496,
};

// MORE_MAIN_TYPE's values.
enum {
    MORE_TYPE_FILE = 0,
    MORE_TYPE_FACE = 1,
    MORE_TYPE_VEHICLE = 2,
    MORE_TYPE_SPACE = 3,
    MORE_TYPE_EVENT = 4,
    MORE_TYPE_TAG = 5,
    MORE_TYPE_NONE = 255,
};

LRESULT gui_playback_sidebar_more_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_playback_sidebar_more_create(HWND page);
void gui_playback_sidebar_more_init(HWND page);
// Each list emptied, filled from its option table and set to its start value.
void gui_playback_sidebar_more_fill_main_type(HWND page);
void gui_playback_sidebar_more_fill_file_type(HWND page);
void gui_playback_sidebar_more_fill_face_sex(HWND page);
void gui_playback_sidebar_more_fill_face_age(HWND page);
void gui_playback_sidebar_more_fill_event_type(HWND page);
void gui_playback_sidebar_more_on_command(HWND page, WPARAM wParam);
// The main type chosen (code 1 of its combobox).
void gui_playback_sidebar_more_on_main_type(HWND page, int code);
// A space shape clicked: it is disabled, the other two enabled.
void gui_playback_sidebar_more_space_pick(HWND page, int id);
// Shows the sub-conditions of main type m (others change nothing).
void gui_playback_sidebar_more_show_subtype(HWND page, int m);
// The space-search mode for main type m and the space-search source; the
// playback page's video area repaints when the mode turns on or off.
void gui_playback_sidebar_more_space_mode(HWND page, int m, int source);
