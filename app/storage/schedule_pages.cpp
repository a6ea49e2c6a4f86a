// The record and capture schedule pages' shared background, legend and
// day conversion.
#include "app/storage/schedule_pages.h"

#include <algorithm>

#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/storemanage_page.h"
#include "dc.h"
#include "message_numbers.h"
#include "message.h"
#include "draw.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs the steps that the record and capture schedule pages have in common, with a
// SchedulePageVariant supplying the controls, the data and the functions that differ. Init works
// out the legend rectangles, create makes the controls and puts the captions into those
// rectangles, and show reads the data, picks a channel and loads its week; after that, commands
// change the cache through the variant. The order matters, as create and paint use the rectangles
// from init. The two row functions translate between a stored day and a tab row, and
// g_schedule_rectype carries the chosen type on to the tab.
int32_t g_schedule_rectype;
// Indexed by the SCHEDULE_DEL_ enum, so g_schedule_del_picture_keys must keep the same order.
// Create falls back to this table for a page without a sheet definition.
Bitmap g_schedule_del_bitmaps[SCHEDULE_DEL_BITMAPS];

namespace {

using K = layout::scheduleset;


// Type of a segment that holds no span; 0 would not do, as it is a record type of the legend.
constexpr uint8_t kEmptyType = 255;
// A full day ends at 24:00, not 23:59. AllDay and gui_schedule_row_from_day must agree on this, or
// an all-day row would be stored back as an ordinary span.
constexpr int kDayEnd = 24;

// An exact match that ignores the type: 00:00-23:59 is an ordinary span.
bool AllDay(const ScheduleSegment& s) {
    return s.start_hour == 0 && s.start_min == 0 && s.end_hour == kDayEnd && s.end_min == 0;
}

// With lineOnly the layout height is ignored and a single line is drawn along the top edge. A key
// missing from the layout draws nothing.
void Outline(HDC hdc, const SheetKey& key, bool lineOnly) {
    int x, y, w, h;
    if (!gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
    if (lineOnly) {
        MoveTo(hdc, x, y);
        mg_LineTo(hdc, x + w, y);
    } else {
        mg_Rectangle(hdc, x, y, x + w, y + h);
    }
}

}  // namespace

void gui_schedule_legend_rect(const SheetKey& key, Rect* rect) {
    int x, y, w, h;
    if (!rect || !gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
    // A row lower than the swatch makes the rectangle stick out evenly: y 100 and h 20 give top
    // 100 + (20 - 24) / 2 = 98 and bottom 98 + 24 = 122.
    const int top = y + (h - SCHEDULE_LEGEND_SWATCH) / 2;
    *rect = Rect{x, top, x + w, top + std::max(h, static_cast<int>(SCHEDULE_LEGEND_SWATCH))};
}

// Left edge and width come from the rectangles that init computed, y and height from the layout
// again, so init has to run first.
void gui_schedule_legend_place(HWND page, const ScheduleLegend* legend, const Rect* rects, int count) {
    for (int i = 0; i < count; i++) {
        if (!legend[i].id) continue;
        const HWND caption = gui_sheet_ctrl(page, legend[i].id);
        int y, h;
        if (!gui_window_valid(caption) || !gui_res_rect(legend[i].key.section, legend[i].key.name, nullptr, &y, nullptr, &h))
            continue;
        // Right of the swatch with the gap a check box keeps off its caption,
        // as high as the row so that the text fits.
        const Rect& r = rects[i];
        // 24 + 6 = 30: in a rectangle from 100 to 300 the caption starts at 130 and is 170 wide.
        const int left = SCHEDULE_LEGEND_SWATCH + SCHEDULE_LEGEND_GAP;
        mg_MoveWindow(caption, r.left + left, y, r.right - r.left - left,
                      std::max(h, static_cast<int>(SCHEDULE_LEGEND_SWATCH)), FALSE);
    }
}

void gui_schedule_legend_paint(HWND page, HDC hdc, const ScheduleLegend* legend, const Rect* rects, int count) {
    for (int i = 0; i < count; i++) {
        // The caption must exist as well, so a timed legend whose row was not made on this device
        // gets no swatch either.
        if (legend[i].type < 0 || !legend[i].id || !gui_window_valid(gui_sheet_ctrl(page, legend[i].id))) continue;
        SetBrushColor(hdc, gui_schedule_type_color(legend[i].type));
        FillBox(hdc, rects[i].left, rects[i].top, SCHEDULE_LEGEND_SWATCH, SCHEDULE_LEGEND_SWATCH);
    }
}

void gui_schedulewin_paint_bk(HWND window, HDC hdc, const Rect* rect, int tabSheetId) {
    // A DC fetched here is also released here; one passed in stays the caller's.
    const bool own = !hdc;
    if (own) hdc = GetClientDC(window);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    // Not where the week's tab shows: it covers its area at once as it is
    // erased next. (A DC given by the caller is painted whole: no erase of
    // the tab follows then.)
    Rect covered;
    if (own && tabSheetId && gui_shown_sheet_page_area(window, gui_sheet_ctrl(window, tabSheetId), 0, &covered))
        mg_ExcludeClipRect(hdc, &covered);
    gui_sheet_page_paint_bk(hdc, nullptr, window);
    SetPenColor(hdc, gui_look_dc_pixel(hdc, COLOR_GRID_LINE));
    Outline(hdc, K::rectpos, false);
    Outline(hdc, K::divline, true);
    if (own) mg_ReleaseDC(hdc);
}

void gui_schedule_row_from_day(bool allDay, uint8_t allDayType, const RecordSpan spans[RECORD_SPANS],
                               ScheduleSegment row[SCHEDULE_SEGMENTS]) {
    // Blanks the whole row first, so that the segments skipped below keep type 255.
    for (int s = 0; s < SCHEDULE_SEGMENTS; s++) row[s] = ScheduleSegment{0, 0, 0, 0, kEmptyType, {}};
    if (allDay) {
        row[0] = ScheduleSegment{0, 0, kDayEnd, 0, allDayType, {}};
        return;
    }
    // A span keeps its index, so gaps stay gaps. One counter indexes both arrays here and in
    // gui_schedule_row_to_day, so RECORD_SPANS and SCHEDULE_SEGMENTS have to be equal.
    for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
        const RecordSpan& span = spans[s];
        // Compared in minutes: 08:30-08:30 is 510 >= 510 and 22:00-06:00 is 1320 >= 360, so an
        // empty span and one that runs past midnight are both left blank.
        if (span.start_hour * 60 + span.start_min >= span.end_hour * 60 + span.end_min) continue;
        row[s] = ScheduleSegment{span.start_hour, span.start_min, span.end_hour, span.end_min, span.type, {}};
    }
}

void gui_schedule_row_to_day(const ScheduleSegment row[SCHEDULE_SEGMENTS], bool* allDay, uint8_t* allDayType,
                             RecordSpan spans[RECORD_SPANS]) {
    for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
        // The first full-day segment decides; the row's other segments are not stored.
        if (!AllDay(row[s])) continue;
        *allDay = true;
        *allDayType = row[s].type;
        return;
    }
    *allDay = false;
    // Blank segments are written too. That is how a deleted span leaves the stored day: its old
    // times are overwritten with those of the blank.
    for (int s = 0; s < RECORD_SPANS; s++) {
        RecordSpan& span = spans[s];
        span.start_hour = row[s].start_hour, span.start_min = row[s].start_min;
        span.end_hour = row[s].end_hour, span.end_min = row[s].end_min;
        span.type = row[s].type;
    }
}

HWND gui_schedule_inner_tab(HWND page, int sheetId) {
    const HWND sheet = gui_sheet_ctrl(page, sheetId);
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto tab = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(tab) ? tab : HWND_INVALID;
}

void gui_schedule_redraw_tab(HWND page, int sheetId) {
    const HWND sheet = gui_sheet_ctrl(page, sheetId);
    if (!gui_window_valid(sheet)) return;
    const HWND tab = gui_schedule_inner_tab(page, sheetId);
    // If just one of the two is waiting, the sheet is still invalidated, since the other could
    // keep showing the old week.
    if (gui_window_valid(tab) && IsWholeClientWaitingForPaint(sheet) && IsWholeClientWaitingForPaint(tab)) return;
    mg_InvalidateRect(sheet, nullptr, TRUE);
}

// ---- the one schedule page ----------------------------------------------------------
const SheetPicture g_schedule_del_picture_keys[SCHEDULE_DEL_BITMAPS] = {K::delete_bmp, K::delete_hov_bmp,
                                                                        K::deleteall_bmp, K::deleteall_hov_bmp};

void gui_schedule_page_init(const SchedulePageVariant& v) {
    *v.curChan = 0;
    // A variant without a timed function counts as timed.
    const bool timed = !v.timed || v.timed();
    // Index 0 has to be the timed legend in a variant's table; on a device without it the
    // rectangle is left alone.
    for (int i = 0; i < SCHEDULE_LEGENDS; i++)
        if (i != 0 || timed) gui_schedule_legend_rect(v.legend[i].key, &v.legendRects[i]);
}

void gui_schedule_page_make(const SchedulePageVariant& v, const SheetDef& def) {
    if (!v.sharedBitmaps) gui_sheet_load_pictures(def);
    gui_schedule_page_init(v);
}

void gui_schedule_page_init_step(const SchedulePageVariant& v, const SheetDef& def) {
    // The variant's own function replaces the shared step entirely, so it has to do the shared
    // work itself, as the record page's does by way of gui_schedule_page_make.
    if (v.init)
        v.init();
    else
        gui_schedule_page_make(v, def);
}

void gui_schedule_page_create_step(const SchedulePageVariant& v, HWND page) {
    if (v.create)
        v.create(page);
    else
        gui_schedule_page_create(v, page);
}

void gui_schedule_page_show_step(const SchedulePageVariant& v, int output, HWND page) {
    // PAGE_SHOWN is passed on because the page's own function may check it; the record page's does
    // nothing for other values.
    if (v.show)
        v.show(output, page, PAGE_SHOWN);
    else
        gui_schedule_page_show(v, output, page);
}

void gui_schedule_page_create(const SchedulePageVariant& v, HWND page) {
    const bool timed = !v.timed || v.timed();
    const SheetDef* def = gui_sheet_def_of(page);
    Bitmap* pictures = def ? def->pictures : g_schedule_del_bitmaps;
    for (int i = 0; i < v.rows.count; i++) {
        // Tested before row i is made, so 4 puts the timed row between rows 3 and 4. A value equal
        // to the row count is never reached.
        if (i == v.timedRowAfter && v.timedRow && timed) gui_sheet_create_row(page, *v.timedRow, pictures);
        gui_sheet_create_row(page, v.rows.rows[i], pictures);
    }
    // Needs the captions made above, as it finds them by id. The inner sheet is one of the rows as
    // well, hence its tab is added last.
    gui_schedule_legend_place(page, v.legend, v.legendRects, SCHEDULE_LEGENDS);
    const HWND sheet = gui_sheet_ctrl(page, v.tabSheetId);
    if (gui_window_valid(sheet))
        gui_sheet_add_page(sheet, gui_scheduletab_sheet(), gui_scheduletab_proc, reinterpret_cast<DWORD_PTR>(page));
}

void gui_schedule_page_show(const SchedulePageVariant& v, int output, HWND page) {
    g_schedule_rectype = 0;
    // On failure the current channel, the lists and Apply stay as they were; read has already told
    // the user.
    if (v.read(output, page) != 0) return;
    *v.curChan = gui_chan_combo_fill(page, v.camselId, CHAN_COMBO_MODE_ALL);
    gui_ctrl_select(page, v.camselId, *v.curChan);
    gui_schedulewin_fill_rectype_combo(v.typeId, page);
    gui_ctrl_select(page, v.typeId, g_schedule_rectype);
    // Comes after the current channel is set, since load_tab picks its entry by it.
    v.load_tab(page);
    // Matches the type list, which was just put back to g_schedule_rectype 0.
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 1;
    gui_scheduletab_hide_holiday(gui_schedule_inner_tab(page, v.tabSheetId));
    gui_schedule_redraw_tab(page, v.tabSheetId);
    // Apply waits for the user's first change.
    gui_ctrl_enable(page, v.applyId, false);
}

void gui_schedule_page_command(const SchedulePageVariant& v, HWND page, int id) {
    if (id == v.applyId) {
        // Saves to g_MainOutput, the output that SchedulePage's show reads from.
        if (v.save(page, g_MainOutput) != 0) gui_msgbox_key("savefailed", page, "commons", BOX_ERROR);
        return;
    }
    if (id == v.copyId) {
        gui_copychan_open(page, *v.curChan);
        // The result is read as soon as the open call returns, so the choice has to be complete by
        // then.
        v.copy_to(page, g_copychan_result);
        return;
    }
    if (id == v.advanceId) {
        if (v.advance) v.advance(page);
        return;
    }
    if (id == v.camselId) {
        // Must come before the channel number changes, or the old channel's week would be written
        // into the new channel's entry.
        v.store_current(page);
        *v.curChan = gui_ctrl_selected(page, v.camselId);
        v.load_tab(page);
        const HWND sheet = gui_sheet_ctrl(page, v.tabSheetId);
        if (gui_window_valid(sheet)) mg_InvalidateRect(sheet, nullptr, TRUE);
    } else if (id == v.enableId) {
        v.set_enable(page);
    } else if (id == v.typeId) {
        // Affects segments drawn from now on and no stored data, hence the return without enabling
        // Apply.
        g_schedule_rectype = gui_ctrl_selected(page, v.typeId);
        g_scheduletab_newtype = g_schedule_rectype;
        g_scheduletab_mode = 1;
        return;
    } else if (id == v.delAllId) {
        gui_scheduletab_clear_all(gui_schedule_inner_tab(page, v.tabSheetId));
    } else if (id == v.delId) {
        gui_scheduletab_clear_selected(gui_schedule_inner_tab(page, v.tabSheetId));
    }
    // Reached by a channel switch as well, which fits: store_current may have marked the channel
    // just left as changed.
    gui_ctrl_enable(page, v.applyId, true);
}

void gui_schedule_page_paint(const SchedulePageVariant& v, HWND page, HDC hdc) {
    gui_schedule_legend_paint(page, hdc, v.legend, v.legendRects, SCHEDULE_LEGENDS);
}

LRESULT gui_schedule_page_paint_through(const SchedulePageVariant& v, HWND page, WPARAM wParam, LPARAM lParam) {
    const HDC hdc = mg_BeginPaint(page);
    gui_schedule_page_paint(v, page, hdc);
    // The page's own paint is closed before the default procedure is handed the same message.
    EndPaint(page, hdc);
    return DefaultPageProc(page, MSG_PAINT, wParam, lParam);
}

int gui_schedule_page_key(HWND page, int key) { return gui_storemanage_page_key_proc(page, key); }
