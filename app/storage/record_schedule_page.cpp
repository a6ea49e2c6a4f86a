// The record schedule page.
#include "app/storage/record_schedule_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/channel_lists.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/record_advance_dialog.h"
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

// Keeps the record schedules of channels 1 to 16 in a cache and edits one of them at a time
// through the schedule tab. The shared schedule page drives it through the functions in kVariant:
// a show reads the backend into the cache and loads one entry into the controls, a channel switch
// stores the controls back before it loads the next entry, and Apply stores once more and sends
// the entries marked changed. g_recsched_cur_chan picks the entry that loading, storing and
// copying work on, so a store has to run before that number moves.
RecordScheduleEntry g_recsched_cache[RECSCHED_CACHE_ENTRIES];
// Counts from 1 while the cache counts from 0: channel 5 is entry 4. Init sets it to 0, which
// EntryOf turns into entry 0.
int32_t g_recsched_cur_chan;

namespace {

using K = layout::scheduleset;

// The title has no id in the header's enum, so it takes one clear of that block: 18962 + 256 =
// 19218, above the highest there, 18975.
constexpr int kTypeTitle = RECSCHED_TYPE + 256;

constexpr SheetFaces kDelFaces{SCHEDULE_DEL_BMP, SCHEDULE_DEL_HOV_BMP, SCHEDULE_DEL_BMP};
constexpr SheetFaces kDelAllFaces{SCHEDULE_DELALL_BMP, SCHEDULE_DELALL_HOV_BMP, SCHEDULE_DELALL_BMP};

// Entries share their index with g_recsched_legend_rects. The ids must be those of the static rows
// in kRows, since placing and painting look the captions up by id; both pass over the last entry,
// with type -1 and id 0.
const ScheduleLegend kLegend[SCHEDULE_LEGENDS] = {
    {K::rectype_time, 0, RECSCHED_LEGEND + 0},
    {K::rectype_event, 9, RECSCHED_LEGEND + 1},
    {K::rectype_motion, 1, RECSCHED_LEGEND + 2},
    {K::rectype_alarm, 2, RECSCHED_LEGEND + 3},
    {K::rectype_motion_or_alarm, 3, RECSCHED_LEGEND + 4},
    {K::rectype_motion_and_alarm, 4, RECSCHED_LEGEND + 5},
    {K::rectype_none, -1, 0},
};
Rect g_recsched_legend_rects[SCHEDULE_LEGENDS];

// In the order the page makes them.
const SheetCtrl kRows[] = {
    {K::rec_copy, RECSCHED_COPY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::rec_apply, RECSCHED_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_split_row({K::rec_camsel, RECSCHED_CAMSEL, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE}),
    gui_split_row({K::rec_enable, RECSCHED_ENABLE, "button", ST_CHECK, EX_FRAME}),
    {K::rec_type_title, kTypeTitle, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::rec_type, RECSCHED_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::rec_delall, RECSCHED_DELALL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelAllFaces, {}, -1, true},
    {K::rec_del, RECSCHED_DEL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelFaces, {}, -1, true},
    {K::rec_advance, RECSCHED_ADVANCE, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::rectype_time, RECSCHED_LEGEND + 0, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::rectype_event, RECSCHED_LEGEND + 1, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::rectype_motion, RECSCHED_LEGEND + 2, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::rectype_alarm, RECSCHED_LEGEND + 3, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::rectype_motion_or_alarm, RECSCHED_LEGEND + 4, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::rectype_motion_and_alarm, RECSCHED_LEGEND + 5, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::schedule_tab, RECSCHED_TAB_SHEET, "propsheet", ST_TABS, EX_NONE},
};

bool ChannelInRange(int channel) { return channel >= 1 && channel <= RECSCHED_CHANNELS; }
// A channel out of range falls back to entry 0, so the reference is valid in any case: 0 (no
// channel yet) and 17 both give channel 1's entry.
RecordScheduleEntry& EntryOf(int channel) { return g_recsched_cache[ChannelInRange(channel) ? channel - 1 : 0]; }

// The shared command handler returns right after copy_to without enabling Apply, so the copy does
// it through here.
void ArmApply(HWND page) { gui_ctrl_enable(page, RECSCHED_APPLY, true); }

// Every channel's week and holiday row; a week that cannot be read stops the show.
int gui_schedulewin_record_read(int output, HWND page) {
    // Wipes all 96 entries and their changed flags, so a new show drops edits that were not
    // applied, and a read that stops midway leaves the later channels zeroed.
    std::memset(g_recsched_cache, 0, sizeof g_recsched_cache);
    std::printf("\n gui_schedulewin_record_handle_msg_showpage sc_if_get_record_cfg start \n");
    for (int channel = 1; channel <= RECSCHED_CHANNELS; channel++) {
        RecordScheduleEntry& entry = g_recsched_cache[channel - 1];
        gui_output_ctx_select(output);
        if (sc_if_get_record_cfg(channel, &entry.cfg) != 0) {
            // The failure is told here because the shared show step just returns on a non-zero
            // result.
            gui_msgbox_key("getrecordhint", page, "commons", BOX_ERROR);
            return -1;
        }
        gui_output_ctx_select(output);
        sc_if_get_record_extra_cfg(channel, &entry.holiday);
    }
    std::printf("\n gui_schedulewin_record_handle_msg_showpage sc_if_get_record_cfg end \n");
    return 0;
}

// The channel's enable flag is its record's bound field.
const SheetBinding kFields[] = {{RECSCHED_ENABLE, SHEET_FIELD(RecordScheduleConfig, enable), SHOW_CHECK}};

void SetEnable(HWND page) {
    RecordScheduleEntry& entry = gui_schedulewin_record_current();
    // kFields holds offsets into RecordScheduleConfig, so the base passed must be entry.cfg and
    // not the entry itself.
    gui_sheet_store(page, &entry.cfg);
    entry.changed = 1;
}

// The dialog gets the cache entry's own config, not a copy, so what it writes there is what a
// later save sends. The entry need not be marked here: a channel switch and a save both store the
// current channel first, which marks it.
void OnAdvance(HWND page) {
    int32_t confirmed = 0;
    gui_sechduleadvance_open(&confirmed, &gui_schedulewin_record_current().cfg, page);
}

// The schedule page for records: the holiday row its own record, the
// Advanced button, a copy that leaves the advanced parameters.
constexpr SchedulePageVariant kVariant = {
    layout::storemanagewin::store_recordplan,
    kRows,
    0,
    nullptr,
    kLegend,
    g_recsched_legend_rects,
    RECSCHED_APPLY, RECSCHED_COPY, RECSCHED_CAMSEL, RECSCHED_ENABLE, RECSCHED_TYPE, RECSCHED_DELALL, RECSCHED_DEL,
    RECSCHED_ADVANCE, RECSCHED_TAB_SHEET,
    &g_recsched_cur_chan,
    false,
    false,
    gui_schedulewin_record_read,
    gui_schedulewin_record_load_tab,
    gui_schedulewin_record_store_current,
    SetEnable,
    gui_schedulewin_record_copy_to,
    gui_schedulewin_record_save,
    OnAdvance,
    nullptr,
    kFields,
    gui_schedulewin_record_init,
    gui_schedulewin_record_create,
    gui_schedulewin_record_handle_msg_showpage,
};
using Page = SchedulePage<kVariant>;

}  // namespace

// Must call the shared work directly and not Page::init_step: kVariant.init points here, so
// init_step would call straight back without end. The same holds for create and show below.
void gui_schedulewin_record_init(void) { Page::init(); }

void gui_schedulewin_record_create(HWND page) { gui_schedule_page_create(kVariant, page); }

void gui_schedulewin_record_handle_msg_showpage(int output, HWND page, LPARAM shown) {
    if (shown == PAGE_SHOWN) gui_schedule_page_show(kVariant, output, page);
}

const SheetDef& gui_schedulewin_record_sheet(void) { return Page::kSheet; }

LRESULT gui_sheet_scheduleset_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(Page::kSheet, page, message, wParam, lParam);
}

RecordScheduleEntry& gui_schedulewin_record_current(void) { return EntryOf(g_recsched_cur_chan); }

void gui_schedulewin_record_load_tab(HWND page) {
    const RecordScheduleEntry& entry = gui_schedulewin_record_current();
    gui_sheet_load(page, &entry.cfg);
    // gui_schedule_row_from_day fills a whole row, blank segments included, so nothing of the
    // channel shown before survives in the rows loaded.
    ScheduleWeek week{};
    for (int d = 0; d < RECORD_DAYS; d++)
        gui_schedule_row_from_day(entry.cfg.day[d].all_day != 0, entry.cfg.day[d].all_day_type, entry.cfg.span[d],
                                  week.seg[d]);
    gui_schedule_row_from_day(entry.holiday.header.all_day != 0, entry.holiday.header.all_day_type, entry.holiday.span,
                              week.seg[SCHEDULE_HOLIDAY_ROW]);
    gui_scheduletab_load(&week);
}

// The week comes from the tab's own save call, not through the page handle. An all-day row leaves
// the stored spans alone and any other row leaves all_day_type alone, so a day can hold both while
// all_day tells which one counts.
void gui_schedulewin_record_collect(HWND) {
    RecordScheduleEntry& entry = gui_schedulewin_record_current();
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    for (int d = 0; d < RECORD_DAYS; d++) {
        bool allDay = false;
        gui_schedule_row_to_day(week.seg[d], &allDay, &entry.cfg.day[d].all_day_type, entry.cfg.span[d]);
        entry.cfg.day[d].all_day = allDay ? 1 : 0;
    }
    bool allDay = false;
    gui_schedule_row_to_day(week.seg[SCHEDULE_HOLIDAY_ROW], &allDay, &entry.holiday.header.all_day_type,
                            entry.holiday.span);
    entry.holiday.header.all_day = allDay ? 1 : 0;
}

void gui_schedulewin_record_store_current(HWND page) {
    gui_schedulewin_record_collect(page);
    RecordScheduleEntry& entry = gui_schedulewin_record_current();
    // A box that is missing keeps the stored flag.
    gui_sheet_store(page, &entry.cfg);
    // Marked even if nothing was edited. Going from channel 1 to 2 to 3 and pressing Apply sends
    // all three: 1 and 2 were marked as they were left, 3 by the save itself.
    entry.changed = 1;
}

void gui_schedulewin_record_copy_to(HWND page, const ChannelSet& channels) {
    if (big_bit_empty(&channels)) {
        // With no channel chosen the tab is not stored here; the next save or channel switch does
        // that.
        ArmApply(page);
        return;
    }
    // Stored first, so that the copies take what the tab shows now and not what was last loaded.
    gui_schedulewin_record_store_current(page);
    const RecordScheduleEntry& from = gui_schedulewin_record_current();
    for (int channel = 1; channel <= RECSCHED_CHANNELS; channel++) {
        // Bit 0 is channel 1: a set with bits 0 and 4 means channels 1 and 5.
        if (!big_bit_check(&channels, static_cast<uint32_t>(channel - 1))) continue;
        RecordScheduleEntry& to = g_recsched_cache[channel - 1];
        to.changed = 1;
        // The source channel may be in the set too. It is skipped because memcpy must not get the
        // same memory as source and target.
        if (&to == &from) continue;
        // The week and the holiday row; the advanced parameters stay the channel's own.
        to.cfg.enable = from.cfg.enable;
        std::memcpy(to.cfg.day, from.cfg.day, sizeof to.cfg.day);
        // Span by span, 5 bytes of each; any bytes after them stay the target's own, unlike the
        // holiday row, which is assigned whole.
        for (int d = 0; d < RECORD_DAYS; d++)
            for (int s = 0; s < RECORD_SPANS; s++) std::memcpy(&to.cfg.span[d][s], &from.cfg.span[d][s], 5);
        to.holiday = from.holiday;
    }
    ArmApply(page);
}

int gui_schedulewin_record_save(HWND page, int output) {
    // Brings edits still in the tab into the cache before the loop looks at the flags.
    gui_schedulewin_record_store_current(page);
    int result = 0;
    for (int channel = 1; channel <= RECSCHED_CHANNELS; channel++) {
        const RecordScheduleEntry& entry = g_recsched_cache[channel - 1];
        // The flag is not cleared after sending, so a second Apply in the same show sends these
        // channels again; the next show's read resets it.
        if (!entry.changed) continue;
        // A failure of either store is kept, so that a later success does
        // not hide it.
        gui_output_ctx_select(output);
        const int week = sc_if_set_record_cfg(channel, &entry.cfg);
        gui_output_ctx_select(output);
        const int holiday = sc_if_set_record_extra_cfg(channel, &entry.holiday);
        // Both stores are tried whatever the first returns, and the last failure wins: week -1 and
        // holiday -2 give -2, and channels that succeed later leave it at -2.
        if (week != 0) result = week;
        if (holiday != 0) result = holiday;
    }
    return result;
}
