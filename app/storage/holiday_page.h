// The holiday page: page 10 of the system management page. The device's 32
// holiday slots in a list (number, name, state, start and end), each opened
// in the holiday edit dialog. The slots are fixed: none is added or removed.
#pragma once

#include "mg_types.h"

enum {
    HOLIDAYSET_LIST = 18944,
    HOLIDAYSET_ADD = 18945,
    HOLIDAYSET_COLUMNS = 6,
    HOLIDAYSET_EDIT_COLUMN = 5,
};

struct SheetDef;
extern const SheetDef g_holidayset_sheet;
LRESULT gui_sheet_systemmanage_holidayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Reads the holidays and lists all 32.
void gui_sheet_systemmanage_holidayset_fill_list(HWND page);
// Rewrites the name, state, start and end cells of list row (0..31) from a
// fresh read of slot.
void gui_sheet_systemmanage_holidayset_update_row(int slot, HWND page, int row);
void gui_sheet_systemmanage_holidayset_list_notify(HWND list, int id, int code, DWORD_PTR data);
// The start and end texts of a holiday as the list shows them (128 bytes each).
void gui_holiday_span_texts(const struct HolidayRecord& h, char* start, char* end);
