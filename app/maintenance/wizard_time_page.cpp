// The set-up wizard's time page: the zone and date-format lists are the
// display page's; "next" stores the time and the display record and moves on.
#include "app/maintenance/wizard_time_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/setup_wizard.h"
#include "app/settings/displayset_page.h"
#include "app_services.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"

// Sets the device's zone, date format, date and time as the wizard's first step. Loading reads the
// time and display records into two globals, which then stand for what the device held when the
// page opened. Saving compares the controls with them, writes the time record first and the
// display record second, and skips a record that has not changed. Choosing a zone only redraws the
// date and time, while choosing a date format changes the shared g_date_format at once. Next moves
// to the network step only after a save that returns 0.
TimeCfg g_wizard_time_cfg;
VoutCfg g_wizard_vout_cfg;

// Indexed by the same zone number as g_timezone_table, so a row added or dropped in the middle
// would give later zones the wrong rule. Row 3 reads: start in month 3, week 2, weekday 0, hour 2;
// end in month 11, week 1, weekday 0, hour 2; bias 60 minutes.
const TimeZoneDstRow g_timezone_dst_table[TIMEZONE_ROWS] = {
    {},
    {},
    {},
    {3, 2, 0, 2, 11, 1, 0, 2, 60},  // 3
    {3, 2, 0, 2, 11, 1, 0, 2, 60},
    {3, 2, 0, 2, 11, 1, 0, 2, 60},
    {3, 2, 0, 2, 11, 1, 0, 2, 60},
    {3, 2, 0, 2, 11, 1, 0, 2, 60},
    {},
    {3, 2, 0, 2, 11, 1, 0, 2, 60},  // 9
    {3, 2, 0, 0, 11, 1, 0, 0, 60},  // 10
    {},
    {},
    {3, 5, 0, 0, 10, 5, 0, 1, 60},  // 13
    {3, 5, 0, 1, 10, 5, 0, 2, 60},  // 14
    {3, 5, 0, 2, 10, 5, 0, 3, 60},  // 15
    {3, 5, 0, 3, 10, 5, 0, 4, 60},  // 16
    {3, 5, 0, 2, 10, 5, 0, 3, 60},  // 17
    {3, 3, 0, 0, 9, 3, 2, 0, 60},   // 18
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {4, 1, 0, 3, 10, 1, 0, 2, 60},  // 29
    {4, 1, 0, 3, 10, 1, 0, 2, 60},  // 30
    {},
    {4, 1, 0, 3, 9, 5, 0, 2, 60},   // 32
    {},
};

namespace {

using K = layout::wizard_time;

enum : int { kGuide, kGuideHilite, kGuideDisabled, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::guide_main_bmp, K::guide_main_bmp_hi, K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

// Byte offsets into the display record's daylight_saving array. The eight from kStartMonth to
// kEndHour, offsets 2 to 9, are copied as one block when saving, so their order must match the
// parts array there.
enum : int { kDstOn, kDstAuto, kStartMonth, kStartWeek, kStartWeekday, kStartHour, kEndMonth, kEndWeek, kEndWeekday, kEndHour };

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::starttime_title, WIZARD_TIME_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    gui_field_row(K::starttime_zone_title, K::starttime_zone, WIZARD_TIME_ZONE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::starttime_dateformat_title, K::starttime_dateformat, WIZARD_TIME_DATEFORMAT, "combobox", ST_COMBO_LIST),
    gui_field_row(K::starttime_date_title, K::starttime_date, WIZARD_TIME_DATE, "combobox", ST_COMBO_DATE),
    gui_field_row(K::starttime_time_title, K::starttime_time, WIZARD_TIME_TIME, "combobox", ST_COMBO_TIME),
    {K::guide_prevstep, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::guide_nextstep, WIZARD_NEXT, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::guide_cancel, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};

// The two lists, by the values of their rows: the zone's index and the
// date format.
struct WizardTimeForm {
    int32_t zone;
    int32_t date_format;
};
WizardTimeForm g_wizard_time_form;

// The display page's own filler is reused on this page's combo box, so both pages offer the same
// zones under the same indices.
void FillZones(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_timezone(WIZARD_TIME_ZONE, page); }
void FillFormats(HWND page, HWND) { gui_sheet_systemmanage_displayset_fill_dateformat(WIZARD_TIME_DATEFORMAT, page); }

// Only the two lists are bound to the form. The date and time boxes are filled by ShowDate and
// ShowTime and read back by hand in gui_wizard_time_save.
const SheetBinding kFields[] = {
    {WIZARD_TIME_ZONE, SHEET_FIELD(WizardTimeForm, zone), SHOW_ITEM_VALUE, {}, {}, FillZones},
    {WIZARD_TIME_DATEFORMAT, SHEET_FIELD(WizardTimeForm, date_format), SHOW_ITEM_VALUE, {}, {}, FillFormats},
};

int ReadForm(WizardTimeForm* record) {
    // Must come first: it sets the two globals that the form is built from.
    gui_wizard_time_load(g_MainOutput);
    *record = WizardTimeForm{g_timezone_index, g_date_format};
    return 0;
}

void ShowDate(HWND page, int year, int month, int day) {
    char text[32] = "";
    gui_date_to_text(text, year, month, day);
    gui_ctrl_set_text(page, WIZARD_TIME_DATE, text);
}

// The time box counts its fields from 1: hour, minute, second. Field uses the same numbers to read
// them back.
void ShowTime(HWND page, int hour, int minute, int second) {
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD, 1, hour);
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD, 2, minute);
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD, 3, second);
}

// Gives -1, which lies outside each field's range, when the time box does not exist.
int Field(HWND page, int n) {
    if (!gui_window_valid(gui_sheet_ctrl(page, WIZARD_TIME_TIME))) return -1;
    return static_cast<int>(gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_GETFIELD, static_cast<WPARAM>(n), 0));
}

void gui_wizard_time_fill(HWND page) {
    // Shows the record as gui_wizard_time_load left it, so the load has to run before this.
    const TimeCfg& t = g_wizard_time_cfg;
    ShowDate(page, t.year, t.month, t.day);
    // The field count and the ranges are set before ShowTime puts values into the fields.
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELDCOUNT, 3, 0);
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD1RANGE, 0, 23);
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD2RANGE, 0, 59);
    gui_ctrl_send(page, WIZARD_TIME_TIME, COMBOBOX_SETFIELD3RANGE, 0, 59);
    ShowTime(page, t.hour, t.minute, t.second);
    // The first step has nowhere to go back to.
    gui_ctrl_enable(page, WIZARD_PREVIOUS, false);
    gui_ctrl_focus(page, WIZARD_NEXT);
}

void gui_wizard_time_create(HWND page) {
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_NEXT, WIZARD_CLOSE};
    gui_wizard_guide_text(page, buttons, 3, WIZARD_NEXT);
}

// The date and time of the chosen zone, shown at once; the zone itself
// changes only when the page is stored.
void gui_wizard_time_zone_changed(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const int zone = gui_ctrl_selected(page, WIZARD_TIME_ZONE);
    gui_output_ctx_select(g_MainOutput);
    TimeCfg now{};
    // Read afresh, because the device's clock has moved on since the page was loaded. Whatever was
    // typed into the date and time boxes is replaced.
    sc_if_get_time_cfg(&now);
    int32_t dt[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    // g_timezone_index keeps the device's zone until the save, so trying several zones in a row
    // converts from that zone each time and not from the previous choice. With nothing selected
    // the device's time is shown unconverted.
    if (zone >= 0) gui_timezone_convert(zone, g_timezone_index, dt);
    ShowDate(page, dt[0], dt[1], dt[2]);
    ShowTime(page, dt[3], dt[4], dt[5]);
}

void gui_wizard_time_dateformat_changed(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    // The date is taken from the box and not from the loaded record, so a date the user has
    // already changed survives the switch of format.
    const int year = static_cast<int>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETYEAR, 0, 0));
    const int month = static_cast<int>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETMONTH, 0, 0));
    const int day = static_cast<int>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETDAY, 0, 0));
    const int format = gui_ctrl_selected(page, WIZARD_TIME_DATEFORMAT);
    // ShowDate is given no format, so the new one goes into the shared global before the date is
    // shown again.
    if (format >= 0) g_date_format = static_cast<uint8_t>(format);
    ShowDate(page, year, month, day);
}

void gui_wizard_time_next(HWND page, int) {
    const int result = gui_wizard_time_save(g_MainOutput, page);
    // Any nonzero result is shown with its code and the page stays open, so the user can try
    // again.
    if (result != 0) {
        gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
        return;
    }
    gui_wizard_step(WIZARD_STEP_NETWORK);
}

void gui_wizard_time_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_GRID_LINE);
}

const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close},
    {WIZARD_NEXT, NOTIFY_ANY, gui_wizard_time_next},
    {WIZARD_TIME_ZONE, COMBOBOX_N_SELECTED, gui_wizard_time_zone_changed},
    {WIZARD_TIME_DATEFORMAT, COMBOBOX_N_SELECTED, gui_wizard_time_dateformat_changed},
};


}  // namespace

const SheetDef g_wizard_time_sheet = SheetDef(K::starttime_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .bitmaps(kPictureKeys, g_bitmaps)
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .bindings(kFields)
                                         .form_record<ReadForm>(&g_wizard_time_form)
                                         .create_controls(gui_wizard_time_create)
                                         .on_show(gui_wizard_time_fill)
                                         .on_erase(gui_wizard_time_paint_bk)
                                         .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_wizard_time_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_time_sheet, page, message, wParam, lParam);
}

void gui_wizard_time_load(int output) {
    gui_output_ctx_select(output);
    g_wizard_time_cfg = TimeCfg{};
    sc_if_get_time_cfg(&g_wizard_time_cfg);
    // Works out the zone index from the record just read, so it has to follow the read; ReadForm
    // then picks the index up.
    gui_timezone_set_index(g_wizard_time_cfg);
    // Selected again for the second read: here and in gui_wizard_time_save each back-end call has
    // its own selection just before it.
    gui_output_ctx_select(output);
    g_wizard_vout_cfg = VoutCfg{};
    sc_if_get_vout_cfg(&g_wizard_vout_cfg);
    g_date_format = g_wizard_vout_cfg.date_format;
}

int gui_wizard_time_save(int output, HWND page) {
    WizardTimeForm form = g_wizard_time_form;
    // Nothing has been written yet when the controls cannot be stored, so the caller can report -1
    // with the device unchanged.
    if (gui_sheet_store(page, &form) != 0) return -1;
    g_vout_cfg.date_format = static_cast<uint8_t>(form.date_format);
    // The zone indexes both zone tables below, so a value outside 0 to TIMEZONE_ROWS - 1, such as
    // -1 for no choice, falls back to the current zone.
    const int zone = form.zone >= 0 && form.zone < TIMEZONE_ROWS ? form.zone : g_timezone_index;
    const TimeZoneRow& offset = g_timezone_table[zone];

    // Starts from the loaded record so that fields the page does not show go back as they were
    // read.
    TimeCfg shown = g_wizard_time_cfg;
    shown.year = static_cast<int32_t>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETYEAR, 0, 0));
    shown.month = static_cast<int32_t>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETMONTH, 0, 0));
    shown.day = static_cast<int32_t>(gui_ctrl_send(page, WIZARD_TIME_DATE, COMBOBOX_GETDAY, 0, 0));
    shown.hour = Field(page, 1);
    shown.minute = Field(page, 2);
    shown.second = Field(page, 3);
    const TimeCfg& was = g_wizard_time_cfg;
    // Compared with the time as loaded, not with the running clock. If the boxes still show
    // 10:15:30 two minutes later and the zone is the same, nothing is sent and the clock is not
    // set back.
    const bool timeChanged = shown.year != was.year || shown.month != was.month || shown.day != was.day ||
                             shown.hour != was.hour || shown.minute != was.minute || shown.second != was.second;
    if (timeChanged || zone != g_timezone_index) {
        g_timezone_index = zone;
        uint8_t* dst = g_vout_cfg.daylight_saving;
        // The zone's rule replaces the daylight-saving settings only when the automatic flag is
        // set; otherwise they stay as they are.
        if (dst[kDstAuto]) {
            const TimeZoneDstRow& rule = g_timezone_dst_table[zone];
            const uint8_t parts[8] = {rule.start_month, rule.start_week, rule.start_weekday, rule.start_hour,
                                      rule.end_month,   rule.end_week,   rule.end_weekday,   rule.end_hour};
            bool any = false;
            for (uint8_t p : parts) any = any || p != 0;
            // An empty row, such as zone 8, only turns daylight saving off and leaves the old
            // start, end and bias in place. Zone 18 copies 3, 3, 0, 0, 9, 3, 2, 0, sets the bias
            // to 60 and turns it on.
            if (!any) {
                dst[kDstOn] = 0;
            } else {
                std::memcpy(&dst[kStartMonth], parts, sizeof parts);
                g_vout_cfg.dst_bias = rule.bias;
                dst[kDstOn] = 1;
            }
        }
        // The offset goes out in the same record as the local time, so that the two belong to the
        // same zone.
        shown.zone_code = offset.hours;
        shown.zone_value = static_cast<uint8_t>(offset.minutes);
        gui_output_ctx_select(output);
        sc_if_set_time_cfg(&shown);
        // Becomes the new basis for comparison, so pressing Next again without a change does not
        // set the clock a second time.
        g_wizard_time_cfg = shown;
    }
    // The display record goes to the back end whenever any of its fields
    // changed: the date format, or the daylight-saving rule of a new zone.
    if (std::memcmp(&g_vout_cfg, &g_wizard_vout_cfg, sizeof g_vout_cfg) == 0) return 0;
    gui_output_ctx_select(output);
    if (sc_if_set_vout_cfg(&g_vout_cfg) == 0) {
        // Kept in step with what was accepted, so the next save compares against the stored
        // record.
        g_wizard_vout_cfg = g_vout_cfg;
        return 0;
    }
    // After a refused write the shared display record is read back from the device, dropping the
    // values set above. A time record sent earlier in this call is not undone.
    gui_output_ctx_select(output);
    sc_if_get_vout_cfg(&g_vout_cfg);
    return -1;
}
