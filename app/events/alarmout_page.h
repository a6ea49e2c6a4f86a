// The alarm output tab of the normal-event frame: a list of the device's
// alarm outputs, and the edit dialog a row opens (name, hold delay, arming
// schedule, a manual trigger). As the input dialog, it switches from output
// to output without closing, keeping each output's edits until apply.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "backend/records_event.h"
#include "mg_types.h"

enum {
    ALARMOUT_LIST = 20227,
    ALARMOUT_APPLY = 4098,
    ALARMOUT_COPY = 4100,
    ALARMOUT_NUMBER = 20249,
    ALARMOUT_NAME = 20250,
    ALARMOUT_DELAY = 20251,
    ALARMOUT_STATUS = 20252,
    ALARMOUT_SHEET = 20253,
    ALARMOUT_MANUAL = 20254,
    ALARMOUT_CACHE_ENTRIES = 96,
    ALARMOUT_NAME_MAX = 32,
    ALARMOUT_LIST_COLUMNS = 4,
    ALARMOUT_DELAYS = 8,
    // Store results the apply answers itself.
    ALARMOUT_ERR_NAME = 0x200005,
    ALARMOUT_ERR_REBOOT = 0x2000fe,
};

// One output's unsaved edits: used, number - 1, its record and holiday row.
struct AlarmOutCacheEntry {
    uint32_t used;
    uint32_t index;
    AlarmOutRecord record;
    TimeSegment holiday[SCHEDULE_SPANS];
};

extern AlarmOutRecord g_alarmout_cfg;
extern TimeSegment g_alarmout_holiday[SCHEDULE_SPANS];
extern int32_t g_alarmout_no;  // 1-based; 0 or less: none
// Pointers into one block while the dialog is open; all null otherwise.
extern AlarmOutCacheEntry* g_alarmout_cache[ALARMOUT_CACHE_ENTRIES];

LRESULT gui_sheet_alarmout_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the list for the output (one row an alarm output).
void gui_alarmout_list_fill(HWND page);
// The caption of a delay (an index into the delay table) into out.
void gui_alarmout_delay_text(uint32_t delay, char* out, int size);

// The edit dialog for list row (output row + 1); 0.
int gui_alarmoutedit_open(HWND owner, int row);
LRESULT gui_alarmoutedit_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog's save: with cache, the current output into its cache entry
// (0); without, the current output and every cached one to the back end
// (the first refusal's code, or 0).
int gui_alarmoutedit_save(HWND dialog, int cache);
// Switches the dialog to number, the current output's edits kept; 0, or the
// save's or the load's failure (reported, the old number selected again).
int gui_alarmoutedit_change(HWND dialog, int number);
