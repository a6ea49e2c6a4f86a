// The choices of the search conditions window: option tables (a caption
// key and the value a condition and a request carry) and the fillers of
// their comboboxes. Rows whose key ends in _any filter nothing.
#pragma once

#include "app/kit/value_formats.h"
#include "mg_types.h"

enum {
    SEARCHWIN_EVENT_BOX = 9001,
    SEARCHWIN_STATUS_BOX = 9003,
    SEARCHWIN_GENDER_BOX = 9005,
    SEARCHWIN_COAT_BOX = 9007,
    SEARCHWIN_AGE_BOX = 9009,
    SEARCHWIN_GLASSES_BOX = 9011,
    SEARCHWIN_BICYCLE_BOX = 9013,
    SEARCHWIN_BACKPACK_BOX = 9015,
    SEARCHWIN_BRAND_BOX = 9019,
    SEARCHWIN_PLATE_BRAND_BOX = 9023,
    VEHICLE_BRAND_ROWS = 243,
};

extern const OptionRow g_file_status_table[5];
extern const OptionRow g_gender_table[4];
extern const OptionRow g_age_table[11];
extern const OptionRow g_glasses_table[4];
extern const OptionRow g_coat_color_table[14];
extern const OptionRow g_bicycle_table[4];
extern const OptionRow g_backpack_table[4];
extern const OptionRow g_event_type_table[21];
extern const OptionRow g_filetime_table[12];
extern const OptionRow g_vehicle_brand_table[VEHICLE_BRAND_ROWS];

// Each fills its combobox of the search window (items carry the rows'
// values; a row whose caption is missing is left out).
void gui_searchwin_fill_file_status(HWND window);
void gui_searchwin_fill_gender(HWND window);
void gui_searchwin_fill_age(HWND window);
void gui_searchwin_fill_glasses(HWND window);
void gui_searchwin_fill_coat_color(HWND window);
void gui_searchwin_fill_bicycle(HWND window);
void gui_searchwin_fill_backpack(HWND window);
void gui_searchwin_fill_event(HWND window);
// The brand combobox id (9019 record files, 9023 plates); value 0 ("other")
// is captioned "vbr_all".
void gui_searchwin_fill_brand(int id, HWND window);
