// The channel number dialog: a grid of numbered channel boxes, six a row,
// and a select-all box; the ticked numbers come back as a 64-bit mask.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    CHANNO_SCROLL = 4178,
    CHANNO_ALL = 4176,
    CHANNO_FIRST = 4192,  // + i: box of channel i + 1
    CHANNO_OK = 4097,
    CHANNO_MAX = 64,
    CHANNO_PER_ROW = 6,
};

extern int32_t g_channo_mode;        // 0 the free channels, 1 the channels of a set
extern int32_t g_channo_value;       // the channel handed to the opener
extern int32_t g_channo_count;       // channel boxes, at most 64
extern uint64_t g_channo_used_mask;  // bit i: channel i + 1 in use (mode 0) or in the set (mode 1)
extern uint64_t g_channo_result;     // bit i: box i + 1 ticked at OK; 0 after a cancel

// Runs the dialog: always 0; the caller reads g_channo_result.
int gui_channoset_open(int mode, int channel, HWND owner);
LRESULT gui_channoset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
void gui_channo_create(HWND dlg);
void gui_channo_create_list(HWND dlg);
void gui_channo_init(HWND dlg);
uint64_t gui_channo_get_mask(HWND dlg);
void gui_channo_on_all(HWND dlg);
