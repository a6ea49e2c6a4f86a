// The people counting page: page 1 of the smart analysis page. The entering
// and leaving counts of one camera as a bar chart, per hour of a day, per
// day of a week or month, or per month of a year.
#pragma once

#include <cstdint>

#include "app/kit/sheet_looks.h"
#include "backend/records_storage.h"
#include "mg_types.h"

struct SheetDef;

enum {
    TRAFFIC_CHAN_TITLE = 20301,
    TRAFFIC_CHAN = 20302,
    TRAFFIC_CHART_TITLE = 20303,
    TRAFFIC_TYPE_DAY = 20304,
    TRAFFIC_TYPE_WEEK = 20305,
    TRAFFIC_TYPE_MONTH = 20306,
    TRAFFIC_TYPE_YEAR = 20307,
    TRAFFIC_DATE_TITLE = 20308,
    TRAFFIC_DATE = 20309,
    TRAFFIC_EXPORT = 20310,
    TRAFFIC_ENTER_COLOR = 20352,
    TRAFFIC_ENTER_TITLE = 20353,
    TRAFFIC_EXIT_COLOR = 20354,
    TRAFFIC_EXIT_TITLE = 20355,
    TRAFFIC_VALUE_LABEL = 20384,   // + 0..10, from the chart's bottom up
    TRAFFIC_PERIOD_LABEL = 20416,  // + 0..30, left to right
};
// Report types: 1 year (months), 2 month (days), 3 week (days from
// Monday), 4 day (hours).
enum { TRAFFIC_YEAR = 1, TRAFFIC_MONTH, TRAFFIC_WEEK, TRAFFIC_DAY };
// The bars' colours: entering and leaving (their legend swatches too).
constexpr LookColor TRAFFIC_ENTER_COLOUR = COLOR_TRAFFIC_ENTER;
constexpr LookColor TRAFFIC_EXIT_COLOUR = COLOR_TRAFFIC_EXIT;
constexpr int TRAFFIC_PERIODS_MAX = TRAFFIC_INFO_MAX / static_cast<int>(sizeof(TrafficEntry));  // 31

extern int32_t g_traffic_report_type;
extern int32_t g_traffic_channel;
extern TrafficEntry g_traffic_entries[TRAFFIC_PERIODS_MAX];
extern int32_t g_traffic_count;
extern uint32_t g_traffic_present_mask;
extern uint32_t g_traffic_scale_max;

const SheetDef& gui_traffic_page_def(void);
LRESULT gui_sheet_smartanalysis_traffic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Periods of a report type: 12, the days of the date's month (31 when that
// is unknown), 7, else 24.
int gui_traffic_bar_count(int type, HWND page);
// Asks the counts of the camera, type and date, sorts them into periods,
// labels the axes and repaints the chart.
void gui_traffic_refresh(HWND page, int type);
