// The record-file result page: page 0 of the file management page's result
// sheet. The found record files and pictures in the grouped grid, with the
// view choices above it (all or "effect" files, time preset, media,
// grouping), the search button, the found count, fold-all, check-all and
// export. Every choice rewrites the stashed request and refills the page.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/search/result_grid_view.h"
#include "mg_types.h"

enum {
    FILEWIN_ALL_FILE = 8224,
    FILEWIN_EFFECT_FILE = 8225,
    FILEWIN_RECTIME = 8226,
    FILEWIN_ALL = 8227,
    FILEWIN_VIDEO = 8228,
    FILEWIN_PICTURE = 8229,
    FILEWIN_FILTRATE = 8230,
    FILEWIN_GROUPTYPE = 8231,
    FILEWIN_BY_CHANNEL = 8232,
    FILEWIN_BY_TIME = 8233,
    FILEWIN_FILEINFO = 8234,
    FILEWIN_CHKALL = 8235,
    FILEWIN_EXPORT = 8236,
    FILEWIN_GRID = 8237,
    FILEWIN_FOLD_ALL = 12377,
    FILEWIN_PIN_FOLD = 12378,   // the floating header: fold, caption, count
    FILEWIN_PUSH_FOLD = 12381,  // its pushed copy in the grid
    FILEWIN_ITEM = 12384,       // + row x items per row + column
    FILEWIN_ITEM_LAST = 12431,
    FILEWIN_ROW_FOLD = 12432,   // + live row
    FILEWIN_ROW_TEXT = 12448,   // + 2 x live row; its count + 1
};

// The page's grid.
extern const ResultGridView g_filewin_grid;

// The page as the file management page adds it.
const SheetDef& gui_filemanage_filewin_def(void);
LRESULT gui_filemanage_filewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the page from the stashed request: the found item count.
int gui_filemanage_filewin_refill(HWND page);
// The floating header's place, then the refill.
void gui_filemanage_filewin_show_results(HWND page);
// Stashes the page's default request (record files of channels 1..16 in
// the chosen preset's span).
void gui_filemanage_filewin_default_request(HWND page);
// The grid's steps under the page's names.
void gui_filemanage_filewin_fill_rows(HWND grid);
void gui_filemanage_filewin_fill_rows_from(int row, HWND grid);
void gui_filemanage_filewin_update_header(HWND page, HWND grid);
LRESULT gui_filemanage_filewin_on_scroll(WPARAM command, HWND page, LPARAM lParam);
void gui_filemanage_filewin_on_picture(int32_t item, HWND page);
void gui_filemanage_filewin_on_grid(HWND page, WPARAM command, LPARAM lParam);
void gui_filemanage_filewin_fold_all(HWND page, WPARAM command);
void gui_filemanage_filewin_fold_header(HWND page, WPARAM command);
void gui_filemanage_filewin_check_all(HWND page, WPARAM command);
// The export button: the path chooser, then every ticked item to the
// export list; the ticks are cleared after (a cancelled chooser keeps them).
void gui_filemanage_filewin_export(HWND page);
