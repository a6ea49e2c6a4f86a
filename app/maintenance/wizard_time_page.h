// The set-up wizard's time page: time zone, date format, date and time.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/kit/value_formats.h"
#include "backend/records_device.h"
#include "mg_types.h"

enum WizardTimeId {
    WIZARD_TIME_TITLE = 16432,
    WIZARD_TIME_ZONE = 16433,
    WIZARD_TIME_DATEFORMAT = 16434,
    WIZARD_TIME_DATE = 16435,
    WIZARD_TIME_TIME = 16436,
    WIZARD_TIME_CAPTION = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

// The daylight-saving rule of a zone (a row of the time-zone table); all
// zero: the zone keeps no daylight saving.
struct TimeZoneDstRow {
    uint8_t start_month, start_week, start_weekday, start_hour;
    uint8_t end_month, end_week, end_weekday, end_hour;
    uint16_t bias;  // minutes
};
extern const TimeZoneDstRow g_timezone_dst_table[TIMEZONE_ROWS];

// What the page showed: the device's time and display record as read.
extern TimeCfg g_wizard_time_cfg;
extern VoutCfg g_wizard_vout_cfg;

extern const SheetDef g_wizard_time_sheet;
LRESULT gui_wizard_time_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the device's time and display record for output.
void gui_wizard_time_load(int output);
// Stores what the page shows: the time when it or the zone changed, the
// display record when any of its fields changed. 0, or the failed write's code.
int gui_wizard_time_save(int output, HWND page);
