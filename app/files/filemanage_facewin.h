// The face result page: page 1 of the file management page's result sheet.
// The found face pictures grouped by a person attribute (age, gender, or
// one of the further groupings of its "sort" box), with the choices of the
// record-file page above the grid.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/kit/value_formats.h"
#include "app/search/result_grid_view.h"
#include "mg_types.h"

enum {
    FACEWIN_OBJECT = 8480,
    FACEWIN_NORMAL = 8481,
    FACEWIN_RECTIME = 8482,
    FACEWIN_ALL = 8483,
    FACEWIN_VIDEO = 8484,
    FACEWIN_PICTURE = 8485,
    FACEWIN_FILTRATE = 8486,
    FACEWIN_GROUPTYPE = 8487,
    FACEWIN_BY_AGE = 8488,
    FACEWIN_BY_GENDER = 8489,
    FACEWIN_SORT = 8490,
    FACEWIN_FACEINFO = 8491,
    FACEWIN_CHKALL = 8492,
    FACEWIN_EXPORT = 8493,
    FACEWIN_GRID = 8494,
    FACEWIN_FOLD_ALL = 8537,
    FACEWIN_PIN_FOLD = 8538,
    FACEWIN_PUSH_FOLD = 8541,
    FACEWIN_ITEM = 8544,
    FACEWIN_ITEM_LAST = 8591,
    FACEWIN_ROW_FOLD = 8592,
    FACEWIN_ROW_TEXT = 8608,
};

// The groupings.
enum {
    FACE_GROUP_GENDER = 4,
    FACE_GROUP_AGE = 5,
    FACE_GROUP_GLASSES = 6,
    FACE_GROUP_COAT = 7,
    FACE_GROUP_BICYCLE = 8,
    FACE_GROUP_BACKPACK = 9,
};

// The captions of the attribute values of a face group (section "typecfg").
extern const OptionRow g_face_gender_captions[4];
extern const OptionRow g_face_age_captions[11];
extern const OptionRow g_face_glasses_captions[4];
extern const OptionRow g_face_coat_captions[14];
extern const OptionRow g_face_bicycle_captions[4];
extern const OptionRow g_face_backpack_captions[4];

extern const ResultGridView g_facewin_grid;

const SheetDef& gui_filemanage_facewin_def(void);
LRESULT gui_filemanage_facewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The face group caption: the caption of the group's attribute value.
void gui_result_face_group_text(char* out, const ResultGroupInfo& info, bool pinned);
// Stashes the page's default request (faces of channels 1..16 in the
// chosen preset's span, grouped and filtered as chosen).
void gui_filemanage_facewin_default_request(HWND page);
int gui_filemanage_facewin_refill(HWND page);
void gui_filemanage_facewin_show_results(HWND page);
void gui_filemanage_facewin_on_show(HWND page, bool shown);
// The groupings: age and gender buttons, the "sort" box and its filling.
void gui_filemanage_facewin_group_age(HWND page);
void gui_filemanage_facewin_group_gender(HWND page);
void gui_filemanage_facewin_on_sort(HWND page, int code);
void gui_filemanage_facewin_fill_sort_combo(HWND page);
// The view buttons.
void gui_filemanage_facewin_object_view(HWND page);
void gui_filemanage_facewin_normal_view(HWND page);
void gui_filemanage_facewin_export(HWND page);
// The page's steps on the record-file page's pattern (the grid's commands,
// its scrolling and folding; the time, media, search and check-all choices).
LRESULT gui_filemanage_facewin_on_grid(HWND page, const SheetCmd& cmd);
void gui_filemanage_facewin_load_layout(void);
void gui_filemanage_facewin_create(HWND page);
void gui_filemanage_facewin_create_grid(HWND page);
void gui_filemanage_facewin_erase_bk(HWND page, HDC hdc, const Rect* area);
void gui_filemanage_facewin_fill_rows(HWND grid);
void gui_filemanage_facewin_fill_rows_from(int row, HWND grid);
void gui_filemanage_facewin_update_header(HWND page, HWND grid);
LRESULT gui_filemanage_facewin_on_scroll(HWND page, const SheetCmd& cmd);
LRESULT gui_filemanage_facewin_on_picture(HWND page, WPARAM item, LPARAM lParam);
LRESULT gui_filemanage_facewin_on_time(HWND page, const SheetCmd& cmd);
void gui_filemanage_facewin_media_all(HWND page, int id);
void gui_filemanage_facewin_media_video(HWND page, int id);
void gui_filemanage_facewin_media_picture(HWND page, int id);
void gui_filemanage_facewin_open_search(HWND page, int id);
void gui_filemanage_facewin_check_all(HWND page, int id);
LRESULT gui_filemanage_facewin_fold_all(HWND page, const SheetCmd& cmd);
LRESULT gui_filemanage_facewin_fold_header(HWND page, const SheetCmd& cmd);
