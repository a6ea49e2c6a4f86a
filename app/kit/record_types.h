// The record types of the record and capture schedules, and the choice list
// that offers those a schedule segment may carry.
#pragma once

#include "app/kit/value_formats.h"
#include "mg_types.h"

enum { RECORD_TYPE_ROWS = 9 };
// Captions in section "typecfg" by each row's key.
extern const OptionRow g_record_type_table[RECORD_TYPE_ROWS];

// Empties combobox id of window and adds every record type a segment may
// carry (all but command, manual and "all"), each item's value its type; a
// type whose key has no caption is left out.
void gui_schedulewin_fill_rectype_combo(int id, HWND window);
