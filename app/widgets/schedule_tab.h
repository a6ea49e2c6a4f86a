// The schedule tab: one property-sheet page that every event page (and the
// record and capture schedule pages) adds to its inner property sheet. It
// shows a week as eight rows (Monday..Sunday, holidays) of at most eight
// segments each; segments are drawn with the pointer, moved and resized by
// their edges, edited in a dialog and copied to other days. One static cell
// table serves every host: a host loads its week when its page is shown and
// reads it back when it saves; only one host uses the tab at a time.
#pragma once

#include <cstdint>

#include "backend/records_event.h"
#include "mg_types.h"
#include "rect.h"

enum {
    SCHEDULE_ROWS = 8,       // Monday..Sunday, then holidays
    SCHEDULE_SEGMENTS = 8,   // segments a row holds
    SCHEDULE_DAY_MINUTES = 1440,
    SCHEDULE_HOLIDAY_ROW = 7,
    SCHEDULE_NEW_WIDTH = 4,  // pixels a new segment starts with; released within them it vanishes
};

enum {
    SCHEDULETAB_TIP = 18976,
    SCHEDULETAB_DAY_LABEL = 18977,  // + row
    SCHEDULETAB_HOLIDAY_LABEL = 18984,
    SCHEDULETAB_COPY = 18992,       // + row
    SCHEDULETAB_DELETE = 19008,
    SCHEDULETAB_DELETE_ALL = 19009,
};

// The exchange form of one segment. Empty when start is not before end;
// hosts write type 255 into empty segments.
struct ScheduleSegment {
    uint8_t start_hour, start_min, end_hour, end_min;
    uint8_t type;
    uint8_t reserved[3];
};
static_assert(sizeof(ScheduleSegment) == 8, "eight bytes a segment");

struct ScheduleWeek {
    ScheduleSegment seg[SCHEDULE_ROWS][SCHEDULE_SEGMENTS];
};
static_assert(sizeof(ScheduleWeek) == 512, "eight rows of eight segments");


// One cell of the editor; right and bottom exclusive, in the page's client
// coordinates.
struct ScheduleTabCell {
    int32_t type;      // -1 empty
    int32_t selected;  // 0 or 1
    int32_t left, top, right, bottom;
    uint8_t start_hour, start_min, end_hour, end_min;
};

enum ScheduleDrag : int32_t {
    SCHEDULE_IDLE = 0,
    SCHEDULE_DRAG_START = 1,
    SCHEDULE_DRAG_END = 2,
    SCHEDULE_PRESSED = 3,
    SCHEDULE_MOVING = 4,
    SCHEDULE_DRAWING = 5,
};

extern ScheduleTabCell g_scheduletab_cells[SCHEDULE_ROWS][SCHEDULE_SEGMENTS];
extern Rect g_scheduletab_rows[SCHEDULE_ROWS];
extern uint32_t g_scheduletab_sel_row, g_scheduletab_sel_seg;
extern int32_t g_scheduletab_drag;
extern int32_t g_scheduletab_anchor_x, g_scheduletab_anchor_y;
// 1: record or capture schedule (segments carry record types), 0: arming.
extern int32_t g_scheduletab_mode;
// The type of segments drawn with the pointer.
extern int32_t g_scheduletab_newtype;

LRESULT gui_scheduletab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The sheet the hosts add to their property sheets (gui_sheet_add_page).
struct SheetDef;
const SheetDef& gui_scheduletab_sheet(void);

void gui_scheduletab_load(const ScheduleWeek* week);
// Writes the non-empty cells into week; empty cells leave it untouched.
void gui_scheduletab_save(ScheduleWeek* week);
void gui_scheduletab_hide_holiday(HWND page);
// The deletes and the copy below are a person's changes: one that changes
// the week arms the Apply of the sheet around the tab (gui_sheet_edited), as
// a segment drawn, moved, resized or edited in its dialog does.
void gui_scheduletab_clear_all(HWND page);
void gui_scheduletab_clear_selected(HWND page);
// A copy button's command: asks for the target days and copies the row.
void gui_scheduletab_copyweek(WPARAM wParam, HWND page);
// Copies row source onto every row whose bit is set in mask.
void gui_scheduletab_copy_rows(HWND page, int source, uint64_t mask);
// 1 when [start, end) is a valid span of the day that overlaps no other
// segment of the row (skip: the segment not compared, -1 none); else 0.
int gui_scheduletab_check_segment(int start, int end, int row, int skip);

// The pointer steps of the tab (client coordinates).
void gui_scheduletab_on_press(HWND page, int x, int y);
void gui_scheduletab_on_move(HWND page, int x, int y);
void gui_scheduletab_on_release(HWND page, int x, int y);

// Minutes at pixel x of a row, and the pixel of a minute.
int gui_scheduletab_minutes_at(const Rect& row, int x);
int gui_scheduletab_pixel_of(const Rect& row, int minutes);

// Event hosts: the stored 7 x 8 spans and the holiday row into a week
// (type 0, empty spans 255) and back (types dropped).
void gui_schedule_week_from_spans(ScheduleWeek* week, const TimeSegment days[7][SCHEDULE_SEGMENTS],
                                  const TimeSegment holiday[SCHEDULE_SEGMENTS]);
void gui_schedule_week_to_spans(const ScheduleWeek* week, TimeSegment days[7][SCHEDULE_SEGMENTS],
                                TimeSegment holiday[SCHEDULE_SEGMENTS]);
