// The result page of the playback search window: a grid of thumbnails in
// groups, with the file-kind and grouping choices, the time preset, the
// conditions, check-all and export above it.
#pragma once

#include <cstdint>

#include "app/search/result_grid_view.h"
#include "bitmap.h"
#include "mg_types.h"

struct FileRecord;
struct PicRecvItem;

enum {
    RESULT_RECTIME = 8226,
    RESULT_ALL = 8227,
    RESULT_VIDEO = 8228,
    RESULT_PICTURE = 8229,
    RESULT_FILTRATE = 8230,
    RESULT_GROUPTYPE = 8231,
    RESULT_BY_CHANNEL = 8232,
    RESULT_BY_TIME = 8233,
    RESULT_FILEINFO = 8234,
    RESULT_CHKALL = 8235,
    RESULT_EXPORT = 8236,
    RESULT_GRID = 8237,
    RESULT_PIN_FOLD = 12378,   // the floating header, on the page
    RESULT_PIN_TEXT = 12379,
    RESULT_PIN_COUNT = 12380,
    RESULT_PUSH_FOLD = 12381,  // its pushed copy, in the grid
    RESULT_PUSH_TEXT = 12382,
    RESULT_PUSH_COUNT = 12383,
    RESULT_ITEM = 12384,       // + row x items per row + slot
    RESULT_ITEM_LAST = 12431,
    RESULT_ROW_FOLD = 12432,   // + live row
    RESULT_ROW_TEXT = 12448,   // + 2 x live row; its file count + 1
};

// The page bitmaps, in the order they are loaded.
enum {
    RBMP_ITEM_NORMAL,
    RBMP_ITEM_HOVER,
    RBMP_ITEM_SELECTED,
    RBMP_FILE_NORMAL,
    RBMP_MID_NORMAL,
    RBMP_MID_SELECTED,
    RBMP_FILTRATE_NORMAL,
    RBMP_FILTRATE_HOVER,
    RBMP_FILTRATE_SELECTED,
    RBMP_UNFOLD,
    RBMP_FOLD,
    RBMP_UNLOADED,
    RBMP_COUNT,
};

// What the page keeps besides the result list model.
struct SearchResultPage {
    HWND page;
    Bitmap bitmaps[RBMP_COUNT];
};
extern SearchResultPage g_searchresult;
// The page's grid: its ids, pictures and group captions.
extern const ResultGridView g_searchresult_grid;

// The page procedure.
LRESULT gui_playback_searchresult_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the page from the stashed request: the number of items found
// (0: nothing).
int gui_playback_searchresult_refill(HWND page);
// Plays the current result item: 0 when it plays.
int gui_playback_searchresult_play(void);
// The record of result item (1-based) taken from its 296-byte entry, where
// the entry's type word puts it; the entry's type.
int gui_playback_searchresult_get_file_record(int32_t item, FileRecord* out);
// The time preset box: every preset but the custom one whose caption exists.
void gui_playback_searchresult_fill_time_combo(HWND page);
// Hands every checked item to the export list in order (the export path
// chosen); the first refusal shows "export_addfail" and ends it. The checks
// are cleared, except while a disc export runs ("dvdadd").
void gui_playback_searchresult_export_checked(HWND page);
// Frees the check and fold arrays (the search window closes).
void gui_playback_searchresult_release(void);
// The page of a search window hidden to be shown again: it lets go of what
// its destruction would (the page is no longer the result page; its item
// faces go back) and answers nothing meant for a shown page.
void gui_playback_searchresult_put_away(HWND page);
// That page shown again: brought back to what a page made anew shows, then
// shown as the window's active page.
void gui_playback_searchresult_reopen(HWND page);

// The page's names for the steps of the shared result grid and list model
// (app/files): each forwards to the one implementation there.
// The picture receiver registered while the page is shown.
void gui_playback_searchresult_picture_callback(PicRecvItem* picture);
// Frees every stored thumbnail of the live rows.
void gui_result_release_pictures(void);
// Lays out the live rows (mode 17 top, 18 bottom, else around position).
int64_t gui_playback_searchresult_layout_rows(int mode, int64_t position);
// Lays out the rows after header row n again: 0, or -1 without groups.
int gui_playback_searchresult_layout_from_row(int n);
// Places every live row in the grid, or rows n onward.
void gui_playback_searchresult_place_rows(HWND grid);
void gui_playback_searchresult_place_rows_from(HWND grid, int n);
// A notification of the grid's scroll window: the layout result.
LRESULT gui_playback_searchresult_scroll_notify(WPARAM wParam, HWND page, LPARAM lParam);
// The pinned header's fold button: folds or unfolds its group.
void gui_playback_searchresult_toggle_pinned_group(HWND page, WPARAM wParam);
// Updates the pinned group header to the rows in view.
void gui_playback_searchresult_pin_header(HWND page, HWND grid);
