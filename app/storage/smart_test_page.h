// The S.M.A.R.T. test page: page 16 of the maintenance page, the first of
// its disk tools. A disk and a self-test type, the test started and followed
// every five seconds to its end, the disk's attributes and health figures,
// and whether a disk that fails its self-assessment stops being used.
#pragma once

#include "app/kit/sheet.h"
#include "backend/records_maintenance.h"
#include "mg_types.h"

enum SmartId {
    SMART_EXPLAIN = 21856,
    SMART_GUARD = 21857,        // the check box
    SMART_START = 21858,
    SMART_DISK = 21859,         // caption 22115
    SMART_TYPE = 21860,         // caption 22116
    SMART_TEMPERATURE = 21861,
    SMART_ASSESSMENT = 21862,
    SMART_SERVICE_TIME = 21863,
    SMART_OVERALL = 21864,
    SMART_LIST_TIPS = 21865,
    SMART_LIST = 21866,
    SMART_SAVE = 4098,
    SMART_STATE = 21868,
    SMART_POLL_TIMER = 8193,
};

extern const SheetDef g_hdddetect_smart_sheet;
LRESULT gui_sheet_systemmaintenance_hdddetect_smart_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Gives list view id of dialog the page's eight attribute columns.
void gui_hdddetect_smart_add_columns(HWND dialog, int id);
// Fills a list of the page's eight columns from a disk's tables: a row per
// attribute in use, "ILL" and the alert colour where the value has fallen
// to its threshold.
void gui_hdddetect_smart_fill_list(HWND list, SmartData data);
