// What the upgrade and configuration file pages share: their file list and
// the dotted rules above and below it.
#pragma once

#include "app/kit/list_columns.h"
#include "app/kit/sheet_key.h"
#include "mg_types.h"

// Adds the file list's columns and its notification callback.
void gui_file_page_create_list(HWND page, const ListColumnDef* columns, int count, const char* section);
// Draws a dotted rule along each key's rectangle.
void gui_file_page_paint_rules(HWND page, HDC hdc, const SheetKey& upper, const SheetKey& lower);
