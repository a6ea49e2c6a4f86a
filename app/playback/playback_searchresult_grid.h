// The grid of the playback search result page: a scroll window in stepped
// mode whose bar spans every row of every group while controls exist for a
// live window of at most 10 rows. Each group's first row carries a header
// band (fold button, group text, file count); a group folds to its first
// row; the header of the group at the top stays pinned above the grid.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/records_search.h"
#include "bitmap.h"
#include "mg_types.h"

enum {
    RESULT_PIN_FOLD = 12378,   // the pinned header, on the page
    RESULT_PIN_TEXT = 12379,
    RESULT_PIN_COUNT = 12380,
    RESULT_PUSH_FOLD = 12381,  // the pushed copy of the pinned header, in the grid
    RESULT_PUSH_TEXT = 12382,
    RESULT_PUSH_COUNT = 12383,
    RESULT_ITEM = 12384,       // + row x items per row + slot
    RESULT_ITEM_LAST = 12431,
    RESULT_ROW_FOLD = 12432,   // + live row
    RESULT_ROW_TEXT = 12448,   // + 2 x live row; its file count + 1
    RESULT_LAYOUT_TOP = 17,
    RESULT_LAYOUT_BOTTOM = 18,
    RESULT_LAYOUT_AT = 19,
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

// What the page keeps besides the model.
struct SearchResultPage {
    HWND page;
    std::vector<ResultGroupInfo> groups;  // group g at g - 1, read at each refill
    std::vector<int32_t> folded;          // the group array: 1 folded
    std::vector<uint8_t> checks;          // the check array: item n at n - 1
    int32_t total_items;
    Bitmap bitmaps[RBMP_COUNT];
};
extern SearchResultPage g_searchresult;

// Creates the grid's controls (hidden) and the pinned header's on the page.
void gui_playback_searchresult_create_grid(HWND page, HWND grid);
// Lays out the live rows: mode 17 from the top, 18 to the bottom, any other
// around the virtual position; the virtual y of live row 0 for the latter.
int gui_playback_searchresult_layout_rows(int mode, int position);
// Lays out rows n on after row n's group was folded or unfolded; -1 without
// groups.
int gui_playback_searchresult_layout_from_row(int n);
// Gives the live rows their controls (from row n on).
void gui_playback_searchresult_place_rows(HWND grid);
void gui_playback_searchresult_place_rows_from(HWND grid, int n);
// A notice of the grid (code in wParam's high word): the layout's answer.
LRESULT gui_playback_searchresult_scroll_notify(WPARAM wParam, HWND page, LPARAM lParam);
// The fold button of the pinned header (or of its pushed copy).
void gui_playback_searchresult_toggle_pinned_group(HWND page, WPARAM wParam);
// The fold button of live row n.
void gui_playback_searchresult_toggle_row(HWND page, int n);
// Shows the header of the group at the top above the grid, or the copy
// that the next group's header pushes away.
void gui_playback_searchresult_pin_header(HWND page, HWND grid);
// Resets the rows, sizes and pinned header after a refill (view at the top).
void gui_playback_searchresult_reset_view(HWND page, HWND grid);
// The grid control of id, HWND_INVALID when missing.
HWND gui_playback_searchresult_grid_ctrl(HWND grid, int id);
// Fills item button of slot i in live row k (or hides it).
void gui_playback_searchresult_fill_item(HWND grid, int k, int i, int y);
// The group header text of group g (128 bytes); pinned: an unknown kind gives "".
void gui_playback_searchresult_group_text(char* out, int g, bool pinned);
// The group's file count text (64 bytes); false when "filenum" is missing.
bool gui_playback_searchresult_count_text(char* out, int g);
