// The log's vocabulary: its major, minor and parameter types with their
// captions, and the records the log windows share with the back end.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"
#include "backend/records_log.h"
#include "mg_types.h"

enum {
    LOGTYPE_ALARM_ROWS = 42,
    LOGTYPE_EXCEPTION_ROWS = 23,
    LOGTYPE_OPERATION_ROWS = 134,
    LOGTYPE_INFORM_ROWS = 19,
    LOGTYPE_PARAM_ROWS = 47,
};
enum : uint32_t { LOG_MAJOR_ALARM = 1, LOG_MAJOR_EXCEPTION = 2, LOG_MAJOR_OPERATION = 3, LOG_MAJOR_INFORM = 4 };
// What the caption operations write: at most 127 characters and the end.
enum { LOG_CAPTION_SIZE = 128 };

// The five major types, "logtype_all" (65535) first: the kit's table.
extern const OptionRow (&g_logtype_main_table)[LOGTYPE_ROWS];
extern const OptionRow g_logtype_all_table[1];
extern const OptionRow g_logtype_alarm_table[LOGTYPE_ALARM_ROWS];
extern const OptionRow g_logtype_exception_table[LOGTYPE_EXCEPTION_ROWS];
extern const OptionRow g_logtype_operation_table[LOGTYPE_OPERATION_ROWS];
extern const OptionRow g_logtype_inform_table[LOGTYPE_INFORM_ROWS];
extern const OptionRow g_logtype_param_table[LOGTYPE_PARAM_ROWS];

// Combobox 20308 of dialog: the five major types, each with its code as the
// item's value; 0xffff (all types).
int gui_logtype_combo_fill(HWND dialog);

// The captions of an entry's codes into out (LOG_CAPTION_SIZE bytes); 0, or
// -1 with the unknown-value text for a code no table has.
int gui_log_major_caption(const LogDetail* entry, char* out);
// Leaves out as it was for a major type of none of the tables.
int gui_log_minor_caption(const LogDetail* entry, char* out);
int gui_log_exception_caption(uint32_t minor, char* out);
// A parameter type of no row: the detail code names the record plan or the
// disk overwrite, else "N/A".
int gui_log_param_caption(const LogDetail* entry, char* out);

// The last search's result words and the fetches' cursor.
extern LogSearchResult g_log_result;
extern LogItem g_log_item;
// Fetches entry index (0-based) of the last search into entry, zeroed
// first; the back end's answer.
int gui_log_fetch(int index, LogDetail* entry);
