// What the record-file, face and plate result pages share: their keys, the
// commands of their grids' items and scroll window, and the refill of the
// result page of a search kind.
#pragma once

#include "app/kit/sheet.h"
#include "app/search/result_grid_view.h"
#include "mg_types.h"

// The keys of the three result pages: Left gives the focus back to the
// file management page's tree, Right is swallowed (0); others -1.
int gui_result_page_on_key(HWND page, int key);
// Refills the result page of kind (0 record files, 1 faces, 2 plates)
// shown in page after a search.
void gui_filemanage_result_refill(int kind, HWND page);
// An item of a result grid (control id, notification code, the part a
// click hit): a double click plays a record file (state 0x80) in the small
// player and opens any other item in the picture viewer; a click ticks the
// item, or plays it on its play icon, or locks or unlocks it on its lock
// icon.
void gui_filemanage_result_item_command(const ResultGridView& v, HWND page, int id, int code, LPARAM part);
// Any notice of a result grid's scroll window first closes an open
// download window.
void gui_filemanage_result_scroll_notice(void);
