// The smart event rule pages, each the first inner page of its detection
// type's sub-page: the picture with the rules drawn over it and the chosen
// rule's parameters (types 3 to 12), and the audio exception page (type 13).
// A sub-page adds one with gui_sheet_add_page (its def, its procedure).
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

// Type 3, line crossing.
extern const SheetDef g_rule_crossline_sheet;
void gui_rule_crossline_create(HWND page);
LRESULT gui_rule_crossline_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 4, intrusion.
extern const SheetDef g_rule_intrusion_sheet;
void gui_rule_intrusion_create(HWND page);
LRESULT gui_rule_intrusion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 5, region entrance.
extern const SheetDef g_rule_enter_sheet;
void gui_rule_enter_create(HWND page);
LRESULT gui_rule_enter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 6, region exiting.
extern const SheetDef g_rule_exit_sheet;
void gui_rule_exit_create(HWND page);
LRESULT gui_rule_exit_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 7, loitering.
extern const SheetDef g_rule_loiter_sheet;
void gui_rule_loiter_create(HWND page);
LRESULT gui_rule_loiter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 8, people gathering.
extern const SheetDef g_rule_density_sheet;
void gui_rule_density_create(HWND page);
LRESULT gui_rule_density_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 9, fast moving.
extern const SheetDef g_rule_run_sheet;
void gui_rule_run_create(HWND page);
LRESULT gui_rule_run_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 10, parking.
extern const SheetDef g_rule_park_sheet;
void gui_rule_park_create(HWND page);
LRESULT gui_rule_park_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 11, unattended baggage.
extern const SheetDef g_rule_left_sheet;
void gui_rule_left_create(HWND page);
LRESULT gui_rule_left_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 12, object removal.
extern const SheetDef g_rule_take_sheet;
void gui_rule_take_create(HWND page);
LRESULT gui_rule_take_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Type 13, audio exception.
extern const SheetDef g_audioexp_sheet;
void gui_audioexp_create(HWND page);
LRESULT gui_audioexp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The rule page of a type 3..13, or null.
const SheetDef* gui_vca_rule_page_def(int type);
WNDPROC gui_vca_rule_page_proc(int type);
