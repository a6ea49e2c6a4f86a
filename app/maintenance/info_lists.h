// What the information pages' lists share: a cell in a colour of the look
// (their rows are the kit's, gui_listview_add_row).
#pragma once

#include "app/kit/sheet_looks.h"
#include "app/kit/value_formats.h"
#include "listview.h"
#include "mg_types.h"

// Fills cell column of row (the row's number) with text in color.
void gui_sysinfo_cell(HWND list, LRESULT row, int number, int column, const char* text, LookColor color = COLOR_TEXT);
// The caption of value in an option table of section (the table's unknown
// text when it has none) into a cell.
void gui_sysinfo_caption_cell(HWND list, LRESULT row, int number, int column, const OptionRow* table, int count,
                              const char* section, int value, LookColor color = COLOR_TEXT);
