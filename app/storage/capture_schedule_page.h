// The capture schedule page: page 1 of the storage management page, offered
// when the device captures pictures on a schedule. For each channel 1..16,
// whether it captures and its week of capture spans, edited in the schedule
// tab as on the record schedule page; one back-end record per channel holds
// the week and the holiday row.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    CAPSCHED_APPLY = 4098,
    CAPSCHED_COPY = 4100,
    CAPSCHED_CAMSEL = 19008,
    CAPSCHED_ENABLE = 19009,
    CAPSCHED_TYPE = 19010,
    CAPSCHED_DELALL = 19011,
    CAPSCHED_DEL = 19012,
    CAPSCHED_LEGEND = 19013,  // ..19018
    CAPSCHED_TAB_SHEET = 19023,
    CAPSCHED_CACHE_ENTRIES = 96,
    CAPSCHED_CHANNELS = 16,
};

struct CaptureScheduleEntry {
    int32_t changed;
    CaptureScheduleConfig cfg;
};

extern CaptureScheduleEntry g_capsched_cache[CAPSCHED_CACHE_ENTRIES];
extern int32_t g_capsched_cur_chan;

struct SheetDef;
const SheetDef& gui_schedulewin_capture_sheet(void);
// The page's show (second parameter 16: every channel read, the first one loaded).
void gui_schedulewin_capture_handle_msg_showpage(LPARAM shown, int output, HWND page);
LRESULT gui_sheet_scheduleset_capture_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

CaptureScheduleEntry& gui_schedulewin_capture_current(void);
void gui_schedulewin_capture_load_tab(HWND page);
void gui_schedulewin_capture_collect(HWND page);
void gui_schedulewin_capture_store_current(HWND page);
// Sends every changed channel: 0 when none was sent, else 0 or the last
// failure of a set call.
int gui_schedulewin_capture_save(HWND page, int output);
