// What the record and capture schedule pages share: the record type chosen
// for new segments, the delete pictures, the background with its frame and
// divider, the legend of record type colours, and the conversion between a
// stored day (all-day header and spans) and a row of the schedule tab. The
// schedule tab itself is the event pages' control: this header brings it to
// both pages.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/kit/sheet_key.h"
#include "app/widgets/schedule_tab.h"
#include "backend/records_storage.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "message_numbers.h"
#include "mg_types.h"
#include "outputs.h"
#include "property_sheet.h"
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
void gui_schedule_legend_paint(HWND page, HDC hdc, const ScheduleLegend* legend, const Rect* rects, int count);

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

// ---- the one schedule page, made for records or for captures -----------------------
// What tells the two pages apart: their controls, the cache that holds the
// channels (and where the holiday row lives), the timed legend a device may
// leave out, the advanced settings and how a week is copied.
struct ChannelSet;
struct SchedulePageVariant {
    SheetKey key;                 // the page's tab in the storage management page
    SheetTable<SheetCtrl> rows;   // in the order the page makes them
    int timedRowAfter;            // timedRow is made after this many rows
    const SheetCtrl* timedRow;    // the timed legend's caption, on a device that captures on a timer; or null
    const ScheduleLegend* legend;
    Rect* legendRects;
    int applyId, copyId, camselId, enableId, typeId, delAllId, delId, advanceId, tabSheetId;
    int32_t* curChan;
    bool sharedBitmaps;           // the delete pictures are the record page's, loaded when it was made
    bool paintFallsThrough;       // the legend's paint leaves MSG_PAINT to the default procedure too
    // The page's own data: every channel read (0, else a failure already said),
    // the current channel shown, stored, the enable box taken, a week copied,
    // every changed channel sent.
    int (*read)(int output, HWND page);
    void (*load_tab)(HWND page);
    void (*store_current)(HWND page);
    void (*set_enable)(HWND page);
    void (*copy_to)(HWND page, const ChannelSet& channels);
    int (*save)(HWND page, int output);
    void (*advance)(HWND page);   // the Advanced button's; null: none
    bool (*timed)(void);          // whether the timed legend shows; null: always
    SheetTable<SheetBinding> fields;  // the enable box, a field of the channel's record
    // The page's own names for its steps, where it has them: made (its
    // pictures, channel and legend), its controls made, shown (with the
    // show's second parameter). Null: the shared step.
    void (*init)(void) = nullptr;
    void (*create)(HWND page) = nullptr;
    void (*show)(int output, HWND page, LPARAM shown) = nullptr;
};

// When the page is made: no channel yet, the legend's rectangles.
void gui_schedule_page_init(const SchedulePageVariant& v);
void gui_schedule_page_create(const SchedulePageVariant& v, HWND page);
// The page made: its pictures unless shared, then gui_schedule_page_init.
void gui_schedule_page_make(const SchedulePageVariant& v, const SheetDef& def);
// The page's steps by its own names where it has them, else the shared ones.
void gui_schedule_page_init_step(const SchedulePageVariant& v, const SheetDef& def);
void gui_schedule_page_create_step(const SchedulePageVariant& v, HWND page);
void gui_schedule_page_show_step(const SchedulePageVariant& v, int output, HWND page);
void gui_schedule_page_show(const SchedulePageVariant& v, int output, HWND page);
void gui_schedule_page_command(const SchedulePageVariant& v, HWND page, int id);
// The page's paint: its legend's swatches.
void gui_schedule_page_paint(const SchedulePageVariant& v, HWND page, HDC hdc);
// The same as a whole MSG_PAINT that the default procedure sees after (paintFallsThrough).
LRESULT gui_schedule_page_paint_through(const SchedulePageVariant& v, HWND page, WPARAM wParam, LPARAM lParam);
// The page's keys: the storage management page's.
int gui_schedule_page_key(HWND page, int key);
// The delete pictures' keys, shared by both pages.
extern const SheetPicture g_schedule_del_picture_keys[SCHEDULE_DEL_BITMAPS];

// The page's definition: one for both, its steps bound to the variant v.
template <const SchedulePageVariant& v>
struct SchedulePage {
    // Its pictures (those of the record page, loaded when it was made, for a
    // page that shares them) and its start state.
    static void init(void) { gui_schedule_page_make(v, kSheet); }
    static void init_step(void) { gui_schedule_page_init_step(v, kSheet); }
    static void create(HWND page) { gui_schedule_page_create_step(v, page); }
    static void show(HWND page) { gui_schedule_page_show_step(v, g_MainOutput, page); }
    static void command(HWND page, int id) { gui_schedule_page_command(v, page, id); }
    static void erase(HWND page, HDC hdc, const Rect* rect) { gui_schedulewin_paint_bk(page, hdc, rect, v.tabSheetId); }
    static void paint(HWND page, HDC hdc) { gui_schedule_page_paint(v, page, hdc); }
    static LRESULT paint_through(HWND page, WPARAM wParam, LPARAM lParam) {
        return gui_schedule_page_paint_through(v, page, wParam, lParam);
    }
    static constexpr SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_schedule_page_key}};
    static constexpr SheetMessage kMessagesPaintThrough[] = {{MSG_PAINT, paint_through}};
    static constexpr SheetCommand kCommands[] = {
        {v.applyId, NOTIFY_ANY, command},
        {v.copyId, NOTIFY_ANY, command},
        {v.camselId, COMBOBOX_N_SELECTED, command},
        {v.enableId, BUTTON_N_CLICKED, command},
        {v.typeId, COMBOBOX_N_SELECTED, command},
        {v.delAllId, NOTIFY_ANY, command},
        {v.delId, NOTIFY_ANY, command},
        {v.advanceId, NOTIFY_ANY, command},  // last: left out without an Advanced button
    };
    static constexpr SheetTable<SheetCommand> Commands() {
        SheetTable<SheetCommand> t(kCommands);
        if (!v.advanceId) t.count--;
        return t;
    }
    static constexpr SheetDef Def() {
        const SheetDef d = SheetDef(v.key, SHEET_PAGE, SHEET_AT_LAYOUT)
                               .bitmaps(g_schedule_del_picture_keys, g_schedule_del_bitmaps)
                               .rows(v.rows)
                               .rows_by_step()
                               .apply_button(v.applyId)
                               .commands(Commands())
                               .bindings(v.fields)
                               .create_controls(create)
                               .on_show(show)
                               .on_erase(erase)
                               .keys(kKeys).showpage_answer(0);
        const SheetDef painted = v.paintFallsThrough ? d.messages(kMessagesPaintThrough) : d.on_paint(paint);
        return painted.load_bitmaps(init_step);
    }
    static constexpr SheetDef kSheet = Def();
};
