// The capture schedule page.
#include "app/storage/capture_schedule_page.h"

#include <cstring>

#include "app/kit/channel_lists.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/schedule_pages.h"
#include "app/storage/storemanage_page.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"
#include "window_show_move.h"

// Holds the capture schedules of all channels in memory and gives the common schedule page the
// functions it needs to edit them. ReadAll fills g_capsched_cache from the device, a channel's
// record is turned into the week's rows for the tab and back again, and the save sends the changed
// records. The common page reaches all of this through kVariant. Edits live in the controls until
// they are stored, so the current channel must be stored before another one is selected, copied or
// saved.
CaptureScheduleEntry g_capsched_cache[CAPSCHED_CACHE_ENTRIES];
// Counts from 1, while the cache counts from 0. It is 0 until a channel is set, which
// gui_schedulewin_capture_current allows for.
int32_t g_capsched_cur_chan;

namespace {

using K = layout::scheduleset;

// The type list is not a split row here, so its title is made by a row of its own with the id a
// split row's caption would have, the control's id + 256.
constexpr int kTypeTitle = CAPSCHED_TYPE + 256;

constexpr SheetFaces kDelFaces{SCHEDULE_DEL_BMP, SCHEDULE_DEL_HOV_BMP, SCHEDULE_DEL_BMP};
constexpr SheetFaces kDelAllFaces{SCHEDULE_DELALL_BMP, SCHEDULE_DELALL_HOV_BMP, SCHEDULE_DELALL_BMP};

// The last entry has id 0 and no row in kRows, so it has no text control like the others. The
// timed entry gets its control from kTimedLegend.
const ScheduleLegend kLegend[SCHEDULE_LEGENDS] = {
    {K::snaptype_time, 0, CAPSCHED_LEGEND + 0},
    {K::snaptype_event, 9, CAPSCHED_LEGEND + 1},
    {K::snaptype_motion, 1, CAPSCHED_LEGEND + 2},
    {K::snaptype_alarm, 2, CAPSCHED_LEGEND + 3},
    {K::snaptype_motion_or_alarm, 3, CAPSCHED_LEGEND + 4},
    {K::snaptype_motion_and_alarm, 4, CAPSCHED_LEGEND + 5},
    {K::snaptype_none, -1, 0},
};
Rect g_capsched_legend_rects[SCHEDULE_LEGENDS];

const SheetCtrl kRows[] = {
    {K::pic_copy, CAPSCHED_COPY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::pic_apply, CAPSCHED_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_split_row({K::pic_camsel, CAPSCHED_CAMSEL, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE}),
    gui_split_row({K::pic_enable, CAPSCHED_ENABLE, "button", ST_CHECK, EX_FRAME}),
    {K::pic_type_title, kTypeTitle, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::pic_type, CAPSCHED_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::pic_delall, CAPSCHED_DELALL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelAllFaces, {}, -1, true},
    {K::pic_del, CAPSCHED_DEL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelFaces, {}, -1, true},
    {K::snaptype_event, CAPSCHED_LEGEND + 1, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::snaptype_motion, CAPSCHED_LEGEND + 2, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::snaptype_alarm, CAPSCHED_LEGEND + 3, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::snaptype_motion_or_alarm, CAPSCHED_LEGEND + 4, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::snaptype_motion_and_alarm, CAPSCHED_LEGEND + 5, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::schedule_tab, CAPSCHED_TAB_SHEET, "propsheet", ST_TABS, EX_NONE},
};
// Only on a device that captures on a timer: made before the type's title.
const SheetCtrl kTimedLegend = {K::snaptype_time, CAPSCHED_LEGEND + 0, "static", ST_TEXT_VCENTER, EX_TRANSPARENT};
// The four rows before the title are copy, apply, channel and enable. A row added or removed among
// them has to change this number too.
constexpr int kTimedLegendAfter = 4;

bool ChannelInRange(int channel) { return channel >= 1 && channel <= CAPSCHED_CHANNELS; }

// Every channel's record, its holiday row within it.
int ReadAll(int output, HWND page) {
    // Clears the changed flags along with the records, so nothing counts as edited after a fresh
    // read.
    std::memset(g_capsched_cache, 0, sizeof g_capsched_cache);
    for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
        gui_output_ctx_select(output);
        if (sc_if_get_capture_cfg(channel, &g_capsched_cache[channel - 1].cfg) != 0) {
            // The first failure ends the reading. Channels before it keep what was read, and those
            // after it stay zeroed.
            gui_msgbox_key("getcapturehint", page, "commons", BOX_ERROR);
            return -1;
        }
    }
    return 0;
}

// The channel's enable flag is its record's bound field.
const SheetBinding kFields[] = {{CAPSCHED_ENABLE, SHEET_FIELD(CaptureScheduleConfig, enable), SHOW_CHECK}};

// Takes the check box into the current record at once and marks the record, so that the save sends
// it. The week's rows are not collected here.
void SetEnable(HWND page) {
    CaptureScheduleEntry& entry = gui_schedulewin_capture_current();
    gui_sheet_store(page, &entry.cfg);
    entry.changed = 1;
}

// The whole record, the all-day types of days that are not all day included.
void CopyTo(HWND page, const ChannelSet& channels) {
    // An empty set copies nothing, but Apply is enabled all the same.
    if (!big_bit_empty(&channels)) {
        // Stores the page first, so the copy contains edits that are still only in the controls.
        gui_schedulewin_capture_store_current(page);
        // Taken by value, so the source stays the same throughout the loop even if the current
        // channel is in the set itself.
        const CaptureScheduleConfig from = gui_schedulewin_capture_current().cfg;
        for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
            // Channels count from 1 and bits from 0: channel 3 is bit 2 and cache entry 2.
            if (!big_bit_check(&channels, static_cast<uint32_t>(channel - 1))) continue;
            g_capsched_cache[channel - 1].changed = 1;
            g_capsched_cache[channel - 1].cfg = from;
        }
    }
    gui_ctrl_enable(page, CAPSCHED_APPLY, true);
}

bool Timed(void) { return gui_ability_timed_snap() != 0; }

// Only puts the arguments in the order that the page's public function expects.
void Show(int output, HWND page, LPARAM shown) { gui_schedulewin_capture_handle_msg_showpage(shown, output, page); }

// The schedule page for captures: the holiday row inside the channel's
// record, the timed legend only where the device captures on a timer, no
// Advanced button, a copy of the whole record.
constexpr SchedulePageVariant kVariant = {
    layout::storemanagewin::store_captureplan,
    kRows,
    kTimedLegendAfter,
    &kTimedLegend,
    kLegend,
    g_capsched_legend_rects,
    CAPSCHED_APPLY, CAPSCHED_COPY, CAPSCHED_CAMSEL, CAPSCHED_ENABLE, CAPSCHED_TYPE, CAPSCHED_DELALL, CAPSCHED_DEL,
    0, CAPSCHED_TAB_SHEET,
    &g_capsched_cur_chan,
    true,
    true,
    ReadAll,
    gui_schedulewin_capture_load_tab,
    gui_schedulewin_capture_store_current,
    SetEnable,
    CopyTo,
    gui_schedulewin_capture_save,
    nullptr,
    Timed,
    kFields,
    nullptr,
    nullptr,
    Show,
};
using Page = SchedulePage<kVariant>;

}  // namespace

// Other values of shown, such as the page being hidden, are ignored.
void gui_schedulewin_capture_handle_msg_showpage(LPARAM shown, int output, HWND page) {
    if (shown == PAGE_SHOWN) gui_schedule_page_show(kVariant, output, page);
}

const SheetDef& gui_schedulewin_capture_sheet(void) { return Page::kSheet; }

LRESULT gui_sheet_scheduleset_capture_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(Page::kSheet, page, message, wParam, lParam);
}

// A channel out of range falls back to the first entry, so callers get a valid reference even
// before a channel is chosen.
CaptureScheduleEntry& gui_schedulewin_capture_current(void) {
    return g_capsched_cache[ChannelInRange(g_capsched_cur_chan) ? g_capsched_cur_chan - 1 : 0];
}

// Shows the current record: the bound fields go to their controls, and each day's all-day flag,
// type and time spans become one row of the week. The record keeps its holiday apart from the
// days, but the tab takes it as one more row.
void gui_schedulewin_capture_load_tab(HWND page) {
    const CaptureScheduleConfig& cfg = gui_schedulewin_capture_current().cfg;
    gui_sheet_load(page, &cfg);
    ScheduleWeek week{};
    for (int d = 0; d < RECORD_DAYS; d++)
        gui_schedule_row_from_day(cfg.day[d].all_day != 0, cfg.day[d].all_day_type, cfg.span[d], week.seg[d]);
    gui_schedule_row_from_day(cfg.holiday.all_day != 0, cfg.holiday.all_day_type, cfg.holiday_span,
                              week.seg[SCHEDULE_HOLIDAY_ROW]);
    gui_scheduletab_load(&week);
}

// The reverse of gui_schedulewin_capture_load_tab: fetches the week from the tab and writes each
// row back as flag, type and spans. It neither reads the check box nor marks the record as
// changed; gui_schedulewin_capture_store_current does both.
void gui_schedulewin_capture_collect(HWND) {
    CaptureScheduleConfig& cfg = gui_schedulewin_capture_current().cfg;
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    // The row function answers through a bool, while the record holds a number, so the flag goes
    // through this variable and is stored as 1 or 0.
    bool allDay = false;
    for (int d = 0; d < RECORD_DAYS; d++) {
        gui_schedule_row_to_day(week.seg[d], &allDay, &cfg.day[d].all_day_type, cfg.span[d]);
        cfg.day[d].all_day = allDay ? 1 : 0;
    }
    gui_schedule_row_to_day(week.seg[SCHEDULE_HOLIDAY_ROW], &allDay, &cfg.holiday.all_day_type, cfg.holiday_span);
    cfg.holiday.all_day = allDay ? 1 : 0;
}

// Writes to whichever channel is current at the time of the call. Called after g_capsched_cur_chan
// has moved on, it would put the old channel's edits into the new channel's record.
void gui_schedulewin_capture_store_current(HWND page) {
    gui_schedulewin_capture_collect(page);
    CaptureScheduleEntry& entry = gui_schedulewin_capture_current();
    // A box that is missing keeps the stored flag.
    gui_sheet_store(page, &entry.cfg);
    entry.changed = 1;
}

// Storing the page marks the current channel as changed, so that channel is sent even if nothing
// was edited. One failure does not stop the rest: if channels 2, 5 and 7 are changed and 5 fails,
// 7 is still sent and the result is 5's error. With several failures the last one is returned.
int gui_schedulewin_capture_save(HWND page, int output) {
    gui_schedulewin_capture_store_current(page);
    int result = 0;
    for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
        // The flags are not cleared here; reading all records again with ReadAll does that.
        if (!g_capsched_cache[channel - 1].changed) continue;
        gui_output_ctx_select(output);
        const int answer = sc_if_set_capture_cfg(channel, &g_capsched_cache[channel - 1].cfg);
        if (answer != 0) result = answer;  // a later success does not hide a failure
    }
    return result;
}
