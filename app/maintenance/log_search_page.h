// The log search page of the system maintenance page: a major type, the
// minor types ticked in a list and a time range; a search that finds
// entries opens the log result dialog.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum {
    LOG_TIME_TITLE = 20301,
    LOG_TIME_START = 20302,
    LOG_TIME_LINE = 20303,
    LOG_TIME_END = 20304,
    LOG_EXPORT = 20305,
    LOG_SEARCH = 20306,
    LOG_MAINTYPE_TITLE = 20307,
    LOG_MAINTYPE = 20308,
    LOG_SUBTYPE_TITLE = 20309,
    LOG_SUBTYPE_ALL = 20310,
    LOG_SUBTYPE = 20311,
};
// The page's refusal of an end before the start.
enum { LOG_SEARCH_BAD_TIME = 101, LOG_SEARCH_MAX_ENTRIES = 2000 };

// Cleared as each search's condition is made.
extern int32_t g_log_search_flag;

// The page as its menu adds it: gui_sheet_add_page(sheet, g_sysinfo_log_sheet,
// gui_sysinfo_log_proc, menu page).
extern const SheetDef g_sysinfo_log_sheet;
LRESULT gui_sysinfo_log_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The minor list's rows for a major type (65535: all four), every row ticked.
void gui_log_minorlist_fill(HWND list, int major);
// Builds the condition from the page and searches: LOG_SEARCH_BAD_TIME, or
// the back end's answer.
int gui_sysinfo_log_search(HWND page);
// Says why a search found nothing to show; 0 for -2 (the results open), else -1.
int gui_sysinfo_log_show_error(HWND page, int output, int code);
// The search button: search, report, open the results.
void gui_sysinfo_log_on_search(HWND page, int output);
