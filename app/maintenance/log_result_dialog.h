// The log result dialog: the entries of the last log search, a hundred to
// a page, paged by the page skip tool; an entry opens in the detail dialog
// or plays in the small player.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_log.h"
#include "mg_types.h"

enum { LOGRESULT_LIST = 20848, LOGRESULT_EXPORT = 20849, LOGRESULT_CLOSE = 2 };
enum { LOG_PAGE_ROWS = 100 };
enum {
    LOGRESULT_COL_NO, LOGRESULT_COL_MAJOR, LOGRESULT_COL_TIME, LOGRESULT_COL_MINOR, LOGRESULT_COL_PARA,
    LOGRESULT_COL_PLAY, LOGRESULT_COL_DETAIL, LOGRESULT_COLUMNS,
};
enum { LOG_PLAY_BEFORE = 60, LOG_PLAY_AFTER = 600 };

// The found entries, the current page (1-based), the pages (at least 1) and
// the chosen entry (0-based; the page's first after a fill).
extern int32_t g_log_total;
extern int32_t g_log_page;
extern int32_t g_log_page_count;
extern int32_t& g_log_index;

int gui_logresult_open(HWND owner);
LRESULT gui_logresult_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the current page's entries into page (LOG_PAGE_ROWS of them at
// most); how many. One fetch per entry of the page, whichever page it is.
int gui_logresult_read_page(LogDetail* page);
// The entry's time as the list shows it (64 bytes).
void gui_logresult_time_text(uint32_t time, char* out);
// Asks for playback of entry's channel from a minute before to ten after.
int gui_logresult_play_request(int output, const LogDetail* entry);
