// The result grid view: the live rows of g_result_list as controls inside
// a scroll window in stepped mode. The scroll bar spans the whole virtual
// grid while controls exist for the live rows only; the page lays them out
// again when the view leaves them. Each group's first row carries a header
// band (fold button, group caption, item count); the header of the group at
// the top floats above the grid, and the next group's header pushes a copy
// of it away. Every result page (record files, faces, plates, the playback
// search) runs its grid through these functions with its own ids, bitmaps
// and group captions.
#pragma once

#include <cstdint>

#include "app/search/result_list_model.h"
#include "bitmap.h"
#include "mg_types.h"
#include "paint.h"

// 1 while the pinned group header shows: the static and container controls
// then leave its band (g_list_header_rect) out of their painting.
inline int& g_list_header_excl = g_list_header_rect_on;
// The pixel copy of a scroll still pending: a regrouping clears it, as the
// rows it moved are laid out anew (its flags are the toolkit's own).
inline Rect& g_fastscroll_state = g_scrolled_fast_scroll;

// The controls of one page's grid.
struct ResultGridIds {
    int scroll;     // the scroll window, on the page
    int fold_all;   // the fold-all button, on the page (0: none)
    int pin_fold;   // the floating header's fold button, caption (+1) and count (+2), on the page
    int push_fold;  // the pushed copy's fold button, caption (+1) and count (+2), in the grid
    int item;       // the first item control, in the grid
    int row_fold;   // + live row: a row header's fold button
    int row_text;   // + 2 x live row: its caption; + 1 its count
    int check_all;  // the check-all box, on the page (0: none)
};

// The pictures a grid draws with.
struct ResultGridPictures {
    Bitmap* item_normal;
    Bitmap* item_hover;
    Bitmap* item_selected;
    Bitmap* fold;
    Bitmap* unfold;
    Bitmap* unloaded;
};

struct ResultGridView {
    const char* section;  // of the page: "scroll_info", "filenum"
    ResultGridIds ids;
    ResultGridPictures pictures;
    // The group caption (128 bytes); pinned: the floating header's.
    void (*group_text)(char* out, const ResultGroupInfo& info, bool pinned);
    // The flag that makes record-file items show their locks (null: never).
    const int32_t* show_locks;
};

// The record-file group caption: "D%d %s~%s" for a record-file span, the
// day for a day; pinned, a group of another kind has none.
void gui_result_file_group_text(char* out, const ResultGroupInfo& info, bool pinned);

// The grid control of id, HWND_INVALID when missing.
HWND gui_result_grid_ctrl(HWND grid, int id);
// Adds the grid's controls (hidden) to the scroll window and makes the
// floating header's on the page at "scroll_info".
void gui_result_grid_create(const ResultGridView& view, HWND page, HWND grid);
// The floating header's screen rectangle from the key title of the page's
// section.
void gui_result_grid_header_rect(const ResultGridView& view, HWND page, const char* title);
// Fills every live row (from row n on).
void gui_result_grid_fill_rows(const ResultGridView& view, HWND grid);
void gui_result_grid_fill_rows_from(const ResultGridView& view, HWND grid, int n);
// Fills item control k of live row n (or hides it); y the row's top.
void gui_result_grid_fill_item(const ResultGridView& view, HWND grid, int n, int k, int y);
// The floating and the pushed header.
void gui_result_grid_update_header(const ResultGridView& view, HWND page, HWND grid);
// A notification of the scroll window: the layout's answer.
LRESULT gui_result_grid_on_scroll(const ResultGridView& view, WPARAM wParam, HWND page, LPARAM lParam);
// A stored thumbnail for item: its control shows it.
void gui_result_grid_on_picture(const ResultGridView& view, int32_t item, HWND page);
// The fold button of live row n.
void gui_result_grid_fold_row(const ResultGridView& view, HWND page, int n);
// The fold button of the floating header (or of its pushed copy).
void gui_result_grid_fold_header(const ResultGridView& view, HWND page, WPARAM wParam);
// The fold-all button: every group folds, or unfolds again.
void gui_result_grid_fold_all(const ResultGridView& view, HWND page);
// Ticks (or unticks) every item.
void gui_result_grid_check_all(const ResultGridView& view, HWND page, bool on);
// The item number of item control id (0 when outside the live rows).
int32_t gui_result_grid_item_of(const ResultGridView& view, int id);
// Copies the tick of item control id into its check byte; an untick also
// unticks the check-all box.
void gui_result_grid_take_tick(const ResultGridView& view, HWND page, int id);
// After a refill: rows from the top, sizes, the view at the top and the
// floating header redrawn.
void gui_result_grid_reset_view(const ResultGridView& view, HWND page, HWND grid);
// Leaves the grid's area out of hdc (a DC of page, the grid's parent) when
// the grid shows and its container fills its area with the page's colour.
void gui_result_grid_exclude(HWND page, HWND grid, HDC hdc);
// The grid's container procedure (SCROLLWND_SETCALLBACK): its erase leaves
// out the item tiles shown in it, which fill all of their places as they
// paint right after it (face, margins and caption); the rest as the kit's.
LRESULT gui_result_grid_container_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The page hides: the floating header goes and the model is let go.
void gui_result_grid_hide(const ResultGridView& view, HWND page);
