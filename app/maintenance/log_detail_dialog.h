// The log detail dialog: one entry of the last log search field by field,
// stepping to the previous and next entries.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "backend/records_log.h"
#include "backend/records_maintenance.h"
#include "mg_types.h"

enum {
    LOGDETAIL_TIME = 20848,
    LOGDETAIL_TYPE = 20849,
    LOGDETAIL_USER = 20850,
    LOGDETAIL_HOST = 20851,
    LOGDETAIL_PARAM = 20852,
    LOGDETAIL_OBJECT = 20853,
    LOGDETAIL_CAPTION = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    LOGDETAIL_DESCRIPTION = 21110,
    LOGDETAIL_TEXT = 21111,
    LOGDETAIL_SMART = 21112,
    LOGDETAIL_NEXT = 4112,
    LOGDETAIL_PREV = 4113,
    LOGDETAIL_OK = 2,
};
enum { LOGDETAIL_TEXT_SIZE = 256 };

// The disk of a disk information entry (detail code 19 or 50): its
// attribute tables and identity as the entry carries them in its text.
struct LogDiskInfo {
    SmartData smart;
    char firmware[9];
    char model[41];
    char serial[21];
};
static_assert(sizeof(LogDiskInfo) == 1095, "LogDiskInfo is the tables and three texts, unpadded");
extern LogDiskInfo g_log_disk_info;
// The shown entry's place in the result, 1-based.
extern int32_t g_logdetail_pos;

int gui_logdetail_open(HWND owner);
LRESULT gui_logdetail_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The object row of entry: its value into out (LOGDETAIL_TEXT_SIZE) and the
// key of its caption.
void gui_logdetail_object_text(char* out, const LogDetail* entry, const char** key);
// How many rows of text the text box gives entry.
int gui_logdetail_text_factor(const LogDetail* entry);
bool gui_logdetail_is_disk_entry(const LogDetail* entry);
