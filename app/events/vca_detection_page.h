// The smart event page: item 5 of the system management page. A camera
// choice, sixteen detection type buttons in two rows, the save-picture
// option, Apply, and one property sheet whose sixteen pages (page type - 1)
// are the types' sub-pages (vca_sub_pages.h). It checks the camera against
// the chosen type, and its apply reads the shown sub-page into the type's
// record and hands it to the back end.
#pragma once

#include <cstdint>
#include <string>

#include "bitmap.h"
#include "mg_types.h"

enum {
    VCADET_APPLY = 4098,
    VCADET_CAMSEL = 19440,
    VCADET_SAVEPICTURE = 19441,
    VCADET_SHEET = 19442,
    VCADET_TYPE_BUTTON = 19536,  // + type 1..16
    VCADET_CAMSEL_TITLE = 19696,
    VCADET_SAVEPICTURE_TITLE = 19697,
    VCADET_TYPE_LIST = 19699,        // the small screen's list of types, in place of the buttons
    VCADET_TYPE_LIST_TITLE = 19700,
    VCADET_TYPES = 16,
    VCADET_PLATE_TYPE = 2,
    VCADET_NOT_SUPPORTED = -3,  // the type check's answer for a type the camera lacks
};

// Apply outcomes beside 0, -1 and the rule refusals 1..4.
enum : int {
    VCA_RESULT_MEMORY_BY_CHANNEL = 0x100008,
    VCA_RESULT_MEMORY_ANALOG = 0x100009,
    VCA_RESULT_PARAM = 0x200012,
    VCADET_READ_REFUSED = -1000,  // a page refused its own field and showed its hint
};

extern int32_t g_vca_camera;            // 1..16, -1 none chosen
extern HWND g_vcadetectionset_page;     // the page while shown, else HWND_INVALID
extern int32_t g_vca_savepicture;       // the save-picture choice of the last stored apply
// The channel report of the last store (VCA_STORE_REPORT_WORDS words).
extern int32_t g_vca_store_report[96];

struct SheetDef;
extern const SheetDef g_vcadetectionset_sheet;
LRESULT gui_sheet_systemmanage_vcadetectionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The ability word saying whether the current type links alarm outputs
// (1 for PIR, 0 outside 1..16); the linkage tab hides its trigger channels
// for smart events when it is 0.
int gui_vcadetectionset_type_enabled(void);
// "chan_not_sup" over the page, and Apply disabled.
void gui_vcadetectionset_chan_not_sup(HWND page);
// The type buttons' and the sliders' pictures (read with the page).
void gui_vcadetectionset_load_bitmaps(void);
// The sliders' faces in the slider group's order (SLIDER_FACES of them).
const Bitmap* gui_vcadetectionset_slider_faces(void);
// The enable box usable for type (its ability word non-zero; PIR always).
bool gui_vcadetectionset_enable_usable(int type);

// Show: no camera chosen yet (the camera list names none), type 1.
void gui_vcadetectionset_refresh(HWND page, int output);
// The buttons' checks for the current type and the ability records read:
// 1 when camera supports the current type, else 0.
int gui_vcadetectionset_check_type(HWND page, int camera);
// Apply on output: the outcome shown unless 0.
void gui_vcadetectionset_apply(int output, HWND page);
// Reads the current type's sub-page into its record and stores it: 0 or
// the outcome of the result table.
int gui_vcadetectionset_collect(HWND page, int output);
void gui_vcadetectionset_show_result(HWND page, int code);
// The memory-limit report's box text for code (VCA_RESULT_MEMORY_*) from
// words (96 by channel, or 32 analog cameras).
std::string gui_vcadetectionset_memory_text(int code, const int32_t* words);
