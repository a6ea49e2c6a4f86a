// The capture schedule page.
#include "app/storage/capture_schedule_page.h"

#include <cstring>

#include "app/kit/channel_lists.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet.h"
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

CaptureScheduleEntry g_capsched_cache[CAPSCHED_CACHE_ENTRIES];
int32_t g_capsched_cur_chan;

namespace {

using K = layout::scheduleset;

constexpr DWORD kErrorBox = 0x10;
constexpr int kTypeTitle = CAPSCHED_TYPE + 256;

const SheetPicture kPictureKeys[SCHEDULE_DEL_BITMAPS] = {K::delete_bmp, K::delete_hov_bmp, K::deleteall_bmp,
                                                         K::deleteall_hov_bmp};
constexpr SheetFaces kDelFaces{SCHEDULE_DEL_BMP, SCHEDULE_DEL_HOV_BMP, SCHEDULE_DEL_BMP};
constexpr SheetFaces kDelAllFaces{SCHEDULE_DELALL_BMP, SCHEDULE_DELALL_HOV_BMP, SCHEDULE_DELALL_BMP};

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
constexpr int kPushButtons = 2;
// Only on a device that captures on a timer.
const SheetCtrl kTimedLegend = {K::snaptype_time, CAPSCHED_LEGEND + 0, "static", ST_TEXT_VCENTER, EX_TRANSPARENT};

bool ChannelInRange(int channel) { return channel >= 1 && channel <= CAPSCHED_CHANNELS; }

void ArmApply(HWND page) { mg_SendDlgItemMessage(page, CAPSCHED_APPLY, MSG_ENABLE, 1, 0); }

void InvalidateTab(HWND page) {
    const HWND sheet = gui_sheet_ctrl(page, CAPSCHED_TAB_SHEET);
    if (gui_window_valid(sheet)) mg_InvalidateRect(sheet, nullptr, TRUE);
}

// The delete pictures are the record page's, loaded when it was made.
void gui_schedulewin_capture_keep_bitmaps(void) {}

void gui_schedulewin_capture_create(HWND page) {
    g_capsched_cur_chan = 0;
    const bool timed = gui_ability_timed_snap() != 0;
    for (int i = 0; i < SCHEDULE_LEGENDS; i++)
        if (i != 0 || timed) gui_schedule_legend_rect(kLegend[i].key, &g_capsched_legend_rects[i]);
    const SheetDef& def = gui_schedulewin_capture_sheet();
    int i = 0;
    for (; i < kPushButtons; i++) gui_sheet_create_row(page, kRows[i], def.pictures);
    gui_schedule_create_labelled(page, K::pic_camsel, CAPSCHED_CAMSEL, K::pic_enable, CAPSCHED_ENABLE);
    if (timed) gui_sheet_create_row(page, kTimedLegend, def.pictures);
    for (; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); i++) gui_sheet_create_row(page, kRows[i], def.pictures);
    gui_schedule_legend_place(page, kLegend, g_capsched_legend_rects, SCHEDULE_LEGENDS);
    const HWND sheet = gui_sheet_ctrl(page, CAPSCHED_TAB_SHEET);
    if (gui_window_valid(sheet))
        gui_sheet_add_page(sheet, gui_scheduletab_sheet(), gui_scheduletab_proc, reinterpret_cast<DWORD_PTR>(page));
}

void gui_schedulewin_capture_handle_msg_showpage(int output, HWND page) {
    std::memset(g_capsched_cache, 0, sizeof g_capsched_cache);
    g_schedule_rectype = 0;
    for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
        gui_output_ctx_select(output);
        if (sc_if_get_capture_cfg(channel, &g_capsched_cache[channel - 1].cfg) != 0) {
            gui_msgbox_key("getcapturehint", page, "commons", kErrorBox);
            return;
        }
    }
    g_capsched_cur_chan = gui_chan_combo_fill(page, CAPSCHED_CAMSEL, CHAN_COMBO_MODE_ALL);
    mg_SendDlgItemMessage(page, CAPSCHED_CAMSEL, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_capsched_cur_chan), 0);
    gui_schedulewin_fill_rectype_combo(CAPSCHED_TYPE, page);
    mg_SendDlgItemMessage(page, CAPSCHED_TYPE, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_schedule_rectype), 0);
    gui_schedulewin_capture_load_tab(page);
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 1;
    gui_scheduletab_hide_holiday(gui_schedule_inner_tab(page, CAPSCHED_TAB_SHEET));
    gui_schedule_redraw_tab(page, CAPSCHED_TAB_SHEET);
    // Apply waits for the user's first change.
    mg_SendDlgItemMessage(page, CAPSCHED_APPLY, MSG_ENABLE, 0, 0);
}

void OnShow(HWND page) { gui_schedulewin_capture_handle_msg_showpage(g_MainOutput, page); }

void OnApply(HWND page, int) {
    if (gui_schedulewin_capture_save(page, g_MainOutput) != 0) gui_msgbox_key("savefailed", page, "commons", kErrorBox);
}

// The whole record, the all-day types of days that are not all day included.
void OnCopy(HWND page, int) {
    gui_copychan_open(page, g_capsched_cur_chan);
    if (!big_bit_empty(&g_copychan_result)) {
        gui_schedulewin_capture_store_current(page);
        const CaptureScheduleConfig from = gui_schedulewin_capture_current().cfg;
        for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
            if (!big_bit_check(&g_copychan_result, static_cast<uint32_t>(channel - 1))) continue;
            g_capsched_cache[channel - 1].changed = 1;
            g_capsched_cache[channel - 1].cfg = from;
        }
    }
    ArmApply(page);
}

void OnChannel(HWND page, int) {
    gui_schedulewin_capture_store_current(page);
    g_capsched_cur_chan = static_cast<int32_t>(mg_SendDlgItemMessage(page, CAPSCHED_CAMSEL, COMBOBOX_GETSELECTED, 0, 0));
    gui_schedulewin_capture_load_tab(page);
    InvalidateTab(page);
    ArmApply(page);
}

void OnEnable(HWND page, int) {
    CaptureScheduleEntry& entry = gui_schedulewin_capture_current();
    entry.cfg.enable = mg_SendDlgItemMessage(page, CAPSCHED_ENABLE, BUTTON_GETCHECK, 0, 0) == 1 ? 1 : 0;
    entry.changed = 1;
    ArmApply(page);
}

void OnType(HWND page, int) {
    g_schedule_rectype = static_cast<int32_t>(mg_SendDlgItemMessage(page, CAPSCHED_TYPE, COMBOBOX_GETSELECTED, 0, 0));
    g_scheduletab_newtype = g_schedule_rectype;
    g_scheduletab_mode = 1;
}

void OnDeleteAll(HWND page, int) {
    gui_scheduletab_clear_all(gui_schedule_inner_tab(page, CAPSCHED_TAB_SHEET));
    ArmApply(page);
}

void OnDelete(HWND page, int) {
    gui_scheduletab_clear_selected(gui_schedule_inner_tab(page, CAPSCHED_TAB_SHEET));
    ArmApply(page);
}

const SheetCommand kCommands[] = {
    {CAPSCHED_APPLY, NOTIFY_ANY, OnApply},
    {CAPSCHED_COPY, NOTIFY_ANY, OnCopy},
    {CAPSCHED_CAMSEL, COMBOBOX_N_SELECTED, OnChannel},
    {CAPSCHED_ENABLE, BUTTON_N_CLICKED, OnEnable},
    {CAPSCHED_TYPE, COMBOBOX_N_SELECTED, OnType},
    {CAPSCHED_DELALL, NOTIFY_ANY, OnDeleteAll},
    {CAPSCHED_DEL, NOTIFY_ANY, OnDelete},
};

void EraseBackground(HWND page, HDC hdc, const Rect* rect) {
    gui_schedulewin_paint_bk(page, hdc, rect, CAPSCHED_TAB_SHEET);
}

LRESULT OnMessage(HWND page, UINT message, WPARAM wParam, LPARAM, bool* handled) {
    switch (message) {
    case MSG_KEYDOWN:
        if (gui_storemanage_page_key_proc(page, static_cast<int>(wParam)) == 0) {
            *handled = true;
            return 0;
        }
        break;
    case MSG_PAINT:
        gui_schedule_legend_paint(page, kLegend, g_capsched_legend_rects, SCHEDULE_LEGENDS);
        break;
    case MSG_PAGE_COMMAND:
        *handled = true;
        return 0;
    default: break;
    }
    return 0;
}

const SheetDef kSheet = SheetDef(layout::storemanagewin::store_captureplan, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_schedule_del_bitmaps)
                            .load_bitmaps(gui_schedulewin_capture_keep_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_schedulewin_capture_create)
                            .on_show(OnShow)
                            .on_erase(EraseBackground)
                            .on_message(OnMessage);

}  // namespace

const SheetDef& gui_schedulewin_capture_sheet(void) { return kSheet; }

LRESULT gui_sheet_scheduleset_capture_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

CaptureScheduleEntry& gui_schedulewin_capture_current(void) {
    return g_capsched_cache[ChannelInRange(g_capsched_cur_chan) ? g_capsched_cur_chan - 1 : 0];
}

void gui_schedulewin_capture_load_tab(HWND page) {
    const CaptureScheduleConfig& cfg = gui_schedulewin_capture_current().cfg;
    mg_SendDlgItemMessage(page, CAPSCHED_ENABLE, BUTTON_SETCHECK, cfg.enable ? BST_CHECKED : 0, 0);
    ScheduleWeek week{};
    for (int d = 0; d < RECORD_DAYS; d++)
        gui_schedule_row_from_day(cfg.day[d].all_day != 0, cfg.day[d].all_day_type, cfg.span[d], week.seg[d]);
    gui_schedule_row_from_day(cfg.holiday.all_day != 0, cfg.holiday.all_day_type, cfg.holiday_span,
                              week.seg[SCHEDULE_HOLIDAY_ROW]);
    gui_scheduletab_load(&week);
}

void gui_schedulewin_capture_collect(HWND) {
    CaptureScheduleConfig& cfg = gui_schedulewin_capture_current().cfg;
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    bool allDay = false;
    for (int d = 0; d < RECORD_DAYS; d++) {
        gui_schedule_row_to_day(week.seg[d], &allDay, &cfg.day[d].all_day_type, cfg.span[d]);
        cfg.day[d].all_day = allDay ? 1 : 0;
    }
    gui_schedule_row_to_day(week.seg[SCHEDULE_HOLIDAY_ROW], &allDay, &cfg.holiday.all_day_type, cfg.holiday_span);
    cfg.holiday.all_day = allDay ? 1 : 0;
}

void gui_schedulewin_capture_store_current(HWND page) {
    gui_schedulewin_capture_collect(page);
    CaptureScheduleEntry& entry = gui_schedulewin_capture_current();
    const LRESULT check = mg_SendDlgItemMessage(page, CAPSCHED_ENABLE, BUTTON_GETCHECK, 0, 0);
    if (check == 0 || check == 1) entry.cfg.enable = static_cast<uint8_t>(check);
    entry.changed = 1;
}

int gui_schedulewin_capture_save(HWND page, int output) {
    gui_schedulewin_capture_store_current(page);
    int result = 0;
    for (int channel = 1; channel <= CAPSCHED_CHANNELS; channel++) {
        if (!g_capsched_cache[channel - 1].changed) continue;
        gui_output_ctx_select(output);
        const int answer = sc_if_set_capture_cfg(channel, &g_capsched_cache[channel - 1].cfg);
        if (answer != 0) result = answer;  // a later success does not hide a failure
    }
    return result;
}
