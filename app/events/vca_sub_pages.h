// The smart event page's sixteen sub-pages, one per detection type (page
// type - 1 of the page's sheet). Each holds the type's enable box (all but
// audio exception), a sensitivity slider for face detection, defocus and
// scene change, and an inner sheet of the type's rule page, the shared
// schedule tab and the shared linkage tab. Showing one loads the type's
// arming and linkage into the working copy g_vca_work.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Control ids by type: title, enable box, inner sheet; sliders with their
// value field (+ 1) and title.
enum {
    VCASUB_FACE_TITLE = 20544, VCASUB_FACE_ENABLE = 20545, VCASUB_FACE_SHEET = 20549,
    VCASUB_FACE_SENS = 20547, VCASUB_FACE_SENS_VALUE = 20548, VCASUB_FACE_SENS_TITLE = 20803,
    VCASUB_VLPR_TITLE = 20720, VCASUB_VLPR_ENABLE = 20721, VCASUB_VLPR_SHEET = 20722,
    VCASUB_CROSSLINE_TITLE = 20576, VCASUB_CROSSLINE_ENABLE = 20577, VCASUB_CROSSLINE_SHEET = 20578,
    VCASUB_INTRUSION_TITLE = 20560, VCASUB_INTRUSION_ENABLE = 20561, VCASUB_INTRUSION_SHEET = 20562,
    VCASUB_ENTER_TITLE = 20592, VCASUB_ENTER_ENABLE = 20593, VCASUB_ENTER_SHEET = 20594,
    VCASUB_EXIT_TITLE = 20608, VCASUB_EXIT_ENABLE = 20609, VCASUB_EXIT_SHEET = 20610,
    VCASUB_LOITER_TITLE = 20624, VCASUB_LOITER_ENABLE = 20625, VCASUB_LOITER_SHEET = 20626,
    VCASUB_DENSITY_TITLE = 20640, VCASUB_DENSITY_ENABLE = 20641, VCASUB_DENSITY_SHEET = 20642,
    VCASUB_RUN_TITLE = 20656, VCASUB_RUN_ENABLE = 20657, VCASUB_RUN_SHEET = 20658,
    VCASUB_PARKING_TITLE = 20672, VCASUB_PARKING_ENABLE = 20673, VCASUB_PARKING_SHEET = 20674,
    VCASUB_LEFT_TITLE = 20688, VCASUB_LEFT_ENABLE = 20689, VCASUB_LEFT_SHEET = 20690,
    VCASUB_TAKE_TITLE = 20688, VCASUB_TAKE_ENABLE = 20705, VCASUB_TAKE_SHEET = 20706,
    VCASUB_AUDIO_SHEET = 20496,
    VCASUB_DEFOCUS_TITLE = 20512, VCASUB_DEFOCUS_ENABLE = 20513, VCASUB_DEFOCUS_SHEET = 20517,
    VCASUB_DEFOCUS_SENS = 20515, VCASUB_DEFOCUS_SENS_VALUE = 20516, VCASUB_DEFOCUS_SENS_TITLE = 20771,
    VCASUB_SCENE_TITLE = 20528, VCASUB_SCENE_ENABLE = 20529, VCASUB_SCENE_SHEET = 20533,
    VCASUB_SCENE_SENS = 20531, VCASUB_SCENE_SENS_VALUE = 20532, VCASUB_SCENE_SENS_TITLE = 20787,
    VCASUB_PIR_TITLE = 20720, VCASUB_PIR_ENABLE = 20721, VCASUB_PIR_SHEET = 20722,
};

struct SheetDef;
// The sub-page of type 1..16 (out of range: type 1's) and its procedure.
const SheetDef& gui_vcasub_sheet(int type);
WNDPROC gui_vcasub_proc(int type);
// The enable box, inner sheet and slider (0 none) of type.
int gui_vcasub_enable_id(int type);
int gui_vcasub_sheet_id(int type);
int gui_vcasub_slider_id(int type);
// The type's record and its size (null for an unknown type).
void* gui_vcasub_record(int type, uint32_t* size);
// The rule page of a sub-page of types 3..12 (its inner page 0), or HWND_INVALID.
HWND gui_vcasub_rule_page(HWND subpage);
// Inner page index of a sub-page, HWND_INVALID when it has none.
HWND gui_vcasub_inner_page(HWND subpage, int index);

// The create steps and page procedures, type 1 first.
void gui_vcasub_face_create(HWND page);
void gui_vcasub_vlpr_create(HWND page);
void gui_vcasub_crossline_create(HWND page);
void gui_vcasub_intrusion_create(HWND page);
void gui_vcasub_enter_create(HWND page);
void gui_vcasub_exit_create(HWND page);
void gui_vcasub_loiter_create(HWND page);
void gui_vcasub_density_create(HWND page);
void gui_vcasub_run_create(HWND page);
void gui_vcasub_parking_create(HWND page);
void gui_vcasub_left_create(HWND page);
void gui_vcasub_take_create(HWND page);
void gui_vcasub_audio_create(HWND page);
void gui_vcasub_defocus_create(HWND page);
void gui_vcasub_scene_create(HWND page);
void gui_vcasub_pir_create(HWND page);
LRESULT gui_vcasub_face_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_vlpr_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_crossline_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_intrusion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_enter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_exit_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_loiter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_density_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_run_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_parking_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_left_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_take_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_audio_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_defocus_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_scene_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_vcasub_pir_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Enable box operations for the current type: the box's check from the
// type's record, usable by its ability word; a click stores it at once.
void gui_vcadetectionset_show_enable(int checkId, HWND subpage);
void gui_vcadetectionset_on_enable_click(HWND subpage, int id);
// value (0 or 1) into the current type's enable byte, when its box is usable.
void gui_vcadetectionset_store_enable(int value);

// g_vca_work's schedule to the schedule tab and back (flags stored as 0,
// empty spans as zeros).
void gui_vcadetectionset_schedule_load(void);
void gui_vcadetectionset_schedule_save(void);

// Apply's reading of the sub-page of type into its record (the enable box
// and slider of face detection, defocus, scene change and PIR).
void gui_vcasub_read(int type, HWND subpage);
void gui_vcasub_face_read(HWND subpage);
void gui_vcasub_defocus_read(HWND subpage);
void gui_vcasub_scene_read(HWND subpage);
void gui_vcasub_pir_read(HWND subpage);
