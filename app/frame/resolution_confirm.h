// The confirmation of a changed main-output resolution (section
// "resolution"): kept on OK, or the previous resolution comes back after 15
// seconds without an answer or on cancel.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    RESOLUTION_TIMER = 8195,  // every second
    RESOLUTION_SECONDS = 15,
    RESOLUTION_OK = 4097,
    RESOLUTION_COUNTDOWN = 20272,
};

// The last confirmed resolution codes of outputs 2, 3 and 4 (index output -
// 2): the display settings store the old codes before a change, OK stores
// the new ones, cancel and the time-out write them back.
extern uint32_t g_prev_resolution[3];
// The display settings' name of the same codes.
inline uint32_t (&g_resolution_restore)[3] = g_prev_resolution;
// Seconds counted so far.
extern int g_resolution_countdown;
// The application's display-switch flag: 0 while the confirmation or the
// shutdown progress is open.
extern int g_disp_switch_ok;

// Runs the confirmation over owner: 1 the new resolution stays, 0 the
// previous one came back.
int gui_resolution_open(HWND owner);
LRESULT gui_resolution_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);

// Its steps, run by the sheet kit: the main output marked busy and the
// display switching stopped; the controls; the focus on cancel with the
// countdown hidden; each second of the countdown; OK (the codes in force
// become the previous ones); cancel or the time-out (the previous codes
// written back); the main output given back however the sheet ends.
void gui_resolution_on_init(HWND sheet);
void gui_resolution_create_controls(HWND sheet);
void gui_resolution_init_focus(HWND sheet);
void gui_resolution_on_timer(HWND sheet, int timer = RESOLUTION_TIMER);
void gui_resolution_keep(HWND sheet, int id = RESOLUTION_OK);
void gui_resolution_restore(HWND sheet, int id = 2);
void gui_resolution_on_close(HWND sheet);
