// What the record and capture schedule pages share: the record type chosen
// for new segments, the delete pictures, the background with its frame and
// divider, the legend of record type colours, and the conversion between a
// stored day (all-day header and spans) and a row of the schedule tab. The
// schedule tab itself is the event pages' control: this header brings it to
// both pages.
#pragma once

#include <cstdint>

#include "app/events/schedule_tab.h"
#include "app/kit/sheet_key.h"
#include "backend/records_storage.h"
#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum { SCHEDULE_LEGENDS = 7, SCHEDULE_LEGEND_SWATCH = 24, SCHEDULE_LEGEND_GAP = 6 };
enum { SCHEDULE_DEL_BMP, SCHEDULE_DEL_HOV_BMP, SCHEDULE_DELALL_BMP, SCHEDULE_DELALL_HOV_BMP, SCHEDULE_DEL_BITMAPS };

static_assert(sizeof(RecordSpan) == sizeof(ScheduleSegment), "a stored span is a segment of the tab");

// The record type the type list shows; both pages reset it at each show.
extern int32_t g_schedule_rectype;
// Loaded by the record page when it is made; the capture page uses them too.
extern Bitmap g_schedule_del_bitmaps[SCHEDULE_DEL_BITMAPS];

// One legend entry: its key, the record type whose colour its swatch shows
// (-1: none) and its caption's control id (0: none).
struct ScheduleLegend {
    SheetKey key;
    int type;
    int id;
};

// The legend rectangle of a layout key: the swatch height centred on the
// key's row. rect is left as it was when the key is missing.
void gui_schedule_legend_rect(const SheetKey& key, Rect* rect);
// Moves each legend caption right of its swatch.
void gui_schedule_legend_place(HWND page, const ScheduleLegend* legend, const Rect* rects, int count);
// MSG_PAINT of the pages: the swatches of the legends that have a type.
void gui_schedule_legend_paint(HWND page, const ScheduleLegend* legend, const Rect* rects, int count);

// MSG_ERASEBKGND of the pages: white, the frame round the week and the
// divider above it; not where the tab of the page's sheet tabSheetId
// shows, which its own erase covers next.
void gui_schedulewin_paint_bk(HWND window, HDC hdc, const Rect* rect, int tabSheetId);

// The tab's row of a stored day: all day as one segment 00:00-24:00 of the
// day's type, else every span (empty ones of type 255).
void gui_schedule_row_from_day(bool allDay, uint8_t allDayType, const RecordSpan spans[RECORD_SPANS],
                               ScheduleSegment row[SCHEDULE_SEGMENTS]);
// A row back into a stored day: a segment 00:00-24:00 makes the day all day
// of its type and leaves the spans; else the day is not all day (its type
// byte kept) and every span takes the row's segment (times and type).
void gui_schedule_row_to_day(const ScheduleSegment row[SCHEDULE_SEGMENTS], bool* allDay, uint8_t* allDayType,
                             RecordSpan spans[RECORD_SPANS]);

// The page's inner schedule tab (page 0 of its inner property sheet).
HWND gui_schedule_inner_tab(HWND page, int sheetId);
// Redraws the inner sheet and its tab after a new week was loaded; not when
// both were just shown and wait, erased, for their whole paint, which draws
// the week as it is now.
void gui_schedule_redraw_tab(HWND page, int sheetId);
// The labelled channel list and enable box of a page, made at their keys.
void gui_schedule_create_labelled(HWND page, const SheetKey& camsel, int comboId, const SheetKey& enable,
                                  int enableId);
