// The alarm input tab of the normal-event frame: a list of the device's
// alarm inputs, and the edit dialog a row opens. The dialog switches from
// input to input without closing; the edits of each input stay in a cache
// until apply, which stores the current input and every cached one.
#pragma once

#include <cstdint>

#include "backend/records_event.h"
#include "mg_types.h"

enum {
    ALARMIN_LIST = 20225,
    ALARMIN_APPLY = 4098,
    ALARMIN_COPY = 4100,
    ALARMIN_NUMBER = 20249,
    ALARMIN_NAME = 20250,
    ALARMIN_TYPE = 20251,
    ALARMIN_ARMED = 20252,
    ALARMIN_SHEET = 20253,
    ALARMIN_CACHE_ENTRIES = 448,
    ALARMIN_NAME_MAX = 32,
    ALARMIN_LIST_COLUMNS = 5,
    // Store results the apply answers itself.
    ALARMIN_ERR_NAME = 0x200005,
    ALARMIN_ERR_REBOOT = 0x2000fa,
};

// One input's unsaved edits: used, number - 1, its record and holiday row.
struct AlarmInCacheEntry {
    uint32_t used;
    uint32_t index;
    AlarmInRecord record;
    TimeSegment holiday[SCHEDULE_SPANS];
};

extern AlarmInRecord g_alarmin_cfg;
extern TimeSegment g_alarmin_holiday[SCHEDULE_SPANS];
extern int32_t g_alarmin_no;  // 1-based; 0 or less: none
// Pointers into one block while the dialog is open; all null otherwise (or
// when the block could not be had: then switching keeps nothing).
extern AlarmInCacheEntry* g_alarmin_cache[ALARMIN_CACHE_ENTRIES];

LRESULT gui_sheet_alarmin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the list for the output (one row an input).
void gui_alarmin_list_fill(HWND page);

// The edit dialog for list row (input row + 1); 0.
int gui_alarminedit_open(HWND owner, int row);
LRESULT gui_alarminedit_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The number of inputs the device offers (the local ones, and up to 32
// analog ones beyond them), and whether number is one of its analog inputs.
int gui_alarmin_count(void);
bool gui_alarmin_is_analog(int number);
// The dialog's save: with cache, the current input into its cache entry
// (0); without, the current input and every cached one to the back end
// (the first refusal's code, or 0).
int gui_alarminedit_save(HWND dialog, int cache);
// Switches the dialog to number, the current input's edits kept; 0, or the
// save's or the load's failure (reported, the old number selected again).
int gui_alarminedit_change(HWND dialog, int number);
