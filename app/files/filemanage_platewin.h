// The plate result page: page 2 of the file management page's result
// sheet. The found plate pictures grouped by plate number or vehicle type,
// filtered by the plate number typed in its box.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/search/result_grid_view.h"
#include "mg_types.h"

enum {
    PLATEWIN_OBJECT = 8736,
    PLATEWIN_NORMAL = 8737,
    PLATEWIN_PLATE_TITLE = 8738,
    PLATEWIN_PLATE = 8739,
    PLATEWIN_RECTIME = 8740,
    PLATEWIN_ALL = 8741,
    PLATEWIN_VIDEO = 8742,
    PLATEWIN_PICTURE = 8743,
    PLATEWIN_FILTRATE = 8744,
    PLATEWIN_GROUPTYPE = 8745,
    PLATEWIN_BY_PLATE = 8746,
    PLATEWIN_BY_TYPE = 8747,
    PLATEWIN_PLATEINFO = 8748,
    PLATEWIN_CHKALL = 8749,
    PLATEWIN_EXPORT = 8750,
    PLATEWIN_GRID = 8751,
    PLATEWIN_FOLD_ALL = 8793,
    PLATEWIN_PIN_FOLD = 8794,
    PLATEWIN_PUSH_FOLD = 8797,
    PLATEWIN_ITEM = 8800,
    PLATEWIN_ITEM_LAST = 8847,
    PLATEWIN_ROW_FOLD = 8848,
    PLATEWIN_ROW_TEXT = 8864,
    PLATEWIN_PLATE_MAX = 32,  // bytes of the plate number
};

enum {
    PLATE_GROUP_NUMBER = 2,
    PLATE_GROUP_TYPE = 3,
};

extern const ResultGridView g_platewin_grid;

const SheetDef& gui_filemanage_platewin_def(void);
LRESULT gui_filemanage_platewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The plate group caption: the plate number, or the vehicle brand's caption.
void gui_result_plate_group_text(char* out, const ResultGroupInfo& info, bool pinned);
// Stashes the page's default request, with the typed plate number (UTF-8)
// when it converts.
void gui_filemanage_platewin_default_request(HWND page);
int gui_filemanage_platewin_refill(HWND page);
void gui_filemanage_platewin_show_results(HWND page);
void gui_filemanage_platewin_on_show(HWND page, bool shown);
void gui_filemanage_platewin_group_plate(HWND page);
void gui_filemanage_platewin_group_type(HWND page);
// The plate-number box changed: the stash takes the new number; refill.
void gui_filemanage_platewin_on_plate_text(HWND page);
void gui_filemanage_platewin_object_view(HWND page);
void gui_filemanage_platewin_normal_view(HWND page);
void gui_filemanage_platewin_export(HWND page);
// The page's steps on the record-file page's pattern (the grid's commands,
// its scrolling and folding; the time, media, search and check-all choices).
LRESULT gui_filemanage_platewin_on_grid(HWND page, const SheetCmd& cmd);
void gui_filemanage_platewin_load_layout(void);
void gui_filemanage_platewin_create(HWND page);
void gui_filemanage_platewin_create_grid(HWND page);
void gui_filemanage_platewin_erase_bk(HWND page, HDC hdc, const Rect* area);
void gui_filemanage_platewin_fill_rows(HWND grid);
void gui_filemanage_platewin_fill_rows_from(int row, HWND grid);
void gui_filemanage_platewin_update_header(HWND page, HWND grid);
LRESULT gui_filemanage_platewin_on_scroll(HWND page, const SheetCmd& cmd);
LRESULT gui_filemanage_platewin_on_picture(HWND page, WPARAM item, LPARAM lParam);
LRESULT gui_filemanage_platewin_on_time(HWND page, const SheetCmd& cmd);
void gui_filemanage_platewin_media_all(HWND page, int id);
void gui_filemanage_platewin_media_video(HWND page, int id);
void gui_filemanage_platewin_media_picture(HWND page, int id);
void gui_filemanage_platewin_open_search(HWND page, int id);
void gui_filemanage_platewin_check_all(HWND page, int id);
LRESULT gui_filemanage_platewin_fold_all(HWND page, const SheetCmd& cmd);
LRESULT gui_filemanage_platewin_fold_header(HWND page, const SheetCmd& cmd);
