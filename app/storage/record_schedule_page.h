// The record schedule page: page 0 of the storage management page. For each
// channel 1..16, whether it records and its week of record spans (seven days
// and the holiday row), edited in the schedule tab; the advanced record
// settings of a channel; copying a channel's schedule to others. Every show
// reads all sixteen channels again; Apply sends every channel changed since.
#pragma once

#include <cstdint>

#include "app/kit/channel_set.h"
#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    RECSCHED_APPLY = 4098,
    RECSCHED_COPY = 4100,
    RECSCHED_CAMSEL = 18960,
    RECSCHED_ENABLE = 18961,
    RECSCHED_TYPE = 18962,
    RECSCHED_DELALL = 18963,
    RECSCHED_DEL = 18964,
    RECSCHED_ADVANCE = 18965,
    RECSCHED_LEGEND = 18966,  // ..18971
    RECSCHED_TAB_SHEET = 18975,
    RECSCHED_CACHE_ENTRIES = 96,
    RECSCHED_CHANNELS = 16,
};

// One channel's entry of the page's cache.
struct RecordScheduleEntry {
    int32_t changed;
    RecordScheduleConfig cfg;
    RecordHolidaySchedule holiday;
};

// Entry n - 1 for channel n; the channel being edited (0 before the first show).
extern RecordScheduleEntry g_recsched_cache[RECSCHED_CACHE_ENTRIES];
extern int32_t g_recsched_cur_chan;

struct SheetDef;
const SheetDef& gui_schedulewin_record_sheet(void);
// The page's steps: made (its pictures, no channel yet, the legend's
// rectangles), its controls made, shown (the show's second parameter 16:
// every channel read, the first one loaded).
void gui_schedulewin_record_init(void);
void gui_schedulewin_record_create(HWND page);
void gui_schedulewin_record_handle_msg_showpage(int output, HWND page, LPARAM shown);
LRESULT gui_sheet_scheduleset_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The entry of the channel being edited.
RecordScheduleEntry& gui_schedulewin_record_current(void);
// Shows the current channel's entry in the tab and the enable box.
void gui_schedulewin_record_load_tab(HWND page);
// Reads the tab back into the current channel's entry.
void gui_schedulewin_record_collect(HWND page);
// Collect, the enable box, and the current channel marked changed.
void gui_schedulewin_record_store_current(HWND page);
// Copies the current channel's week, holiday row and enable to channels
// (their advanced parameters stay), marking them changed.
void gui_schedulewin_record_copy_to(HWND page, const ChannelSet& channels);
// Sends every changed channel: 0 when none was sent, else 0 or the last
// failure of a set call.
int gui_schedulewin_record_save(HWND page, int output);
