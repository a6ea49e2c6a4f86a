// The alarm and exception list: a modal dialog (section "warnlistwin")
// opened from the top bar's alarm button and the live view's alarm button.
// Three tabs (exceptions, normal alarms, smart alarms) list their records,
// each with a "set" button that opens the event selection, which chooses
// the event types the lists leave out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mg_types.h"

enum {
    WARNLIST_SHEET = 4102,
    WARNLIST_LIST = 4096,      // + 2 * kind: the list of tab kind
    WARNLIST_SET = 4097,       // + 2 * kind: its set button
    WARNLIST_KINDS = 3,        // 0 exceptions, 1 normal alarms, 2 smart alarms
    WARNLIST_TEXT_SIZE = 256,  // the cells and the one-line text
};

// One alarm or exception as the list shows it.
struct AlarmRecord {
    int32_t kind;    // the tab it belongs to
    int32_t detail;  // by event type: a channel, disk, network mask, alarm input...
    int32_t type;    // the event type
    int32_t reserved;
    int64_t time;    // seconds since 1970
    char text[64];   // a short text of its own, may be empty
};
static_assert(offsetof(AlarmRecord, type) == 8, "the event type is read at +8");
static_assert(offsetof(AlarmRecord, time) == 16, "the time is read at +16");

// Runs the list modally over owner; returns when it closes.
int gui_warnlistwin_open(HWND owner);
LRESULT gui_warnlistwin_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page procedure of tab kind.
LRESULT gui_warnlist_page_proc(int kind, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The records of a tab kind, at most max into out; their count. The device
// has no read of its alarm records: none.
int gui_warnlist_records(int kind, AlarmRecord* out, int max);
// The latest alarm for the top bar's one-line text, null while there is none.
const AlarmRecord* gui_warnlist_latest(void);
// Refills list (a list view of three columns) of tab kind for the output,
// leaving out the event types switched off in the event selection.
void gui_warnlist_fill(int output, HWND list, int kind);
// Adds the rows of records that the event selection lets through.
void gui_warnlist_fill_rows(int output, HWND list, const AlarmRecord* records, int count);

// The texts of a record (WARNLIST_TEXT_SIZE bytes each): its time in the
// date order of g_date_format, its event's caption, its detail.
void gui_warnlist_time_text(int64_t time, char* out);
void gui_warnlist_event_caption(int type, char* out);
void gui_warnlist_detail_text(const AlarmRecord* record, char* out);
// The one-line text of a record for the top bar ("time event"); nothing for
// a null record or buffer.
void gui_warnlist_format_event(const AlarmRecord* record, char* out);
