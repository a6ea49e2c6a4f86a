// The one model behind the grouped result grids (record files, faces,
// plates and the playback search): the live window of at most 10 rows that
// have controls, the geometry of the grid and a small cache of thumbnails
// keyed by item number. One result page uses it at a time.
//
// Found items are numbered from 1 and fall into groups; each group's first
// row carries a 30-pixel header band. The virtual grid may hold any number
// of items the back end's 32-bit counts can give: only the live rows are
// laid out, rows and heights are counted in 64 bits (2^31 items make some
// 10^11 pixels), and finding the rows around a position costs the same
// whatever the count (the model keeps the top and the first row of every
// group, recounted when a group folds).
#pragma once

#include <cstdint>
#include <vector>

#include "backend/records_search.h"
#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

struct PicRecvItem;

enum {
    RESULT_LIVE_ROWS_MAX = 10,
    RESULT_SLOTS_PER_ROW = 10,
    RESULT_HEADER_H = 30,  // a group's header band
    RESULT_LAYOUT_TOP = 17,
    RESULT_LAYOUT_BOTTOM = 18,
    RESULT_LAYOUT_AT = 19,
    RESULT_PICTURES_MAX = 50,  // thumbnails of one batch
};

// A laid-out row: its group (from 1), its first item (from 1), its item
// count and whether it carries its group's header.
struct ResultLiveRow {
    int32_t group;
    int32_t first_item;
    int32_t item_count;
    int32_t header;
};

// A thumbnail: state 1 while it holds one; the slot owns the pixels.
struct ResultItemSlot {
    int32_t state;
    int32_t item;
    Bitmap picture;
};

struct ResultListModel {
    HWND page;              // the shown result page (notified of thumbnails), HWND_INVALID none
    int32_t in_use;         // 1 while the file management page is shown
    int32_t grouping;       // record files 0 channel, 1 time; plates 2, 3; faces 4..9
    int32_t file_kind;      // media: 0 video, 1 pictures, 2 all
    int32_t group_count;
    int64_t total_rows;     // a folded group counts 1
    int32_t rows_in_view;   // the live-row limit, at most 10
    int32_t items_per_row;
    int32_t item_pitch;     // the column pitch
    int32_t live_rows;
    int32_t live_height;
    int64_t content_height; // of the whole virtual grid
    int32_t view_height;
    int32_t pinned_group;   // the floating header's group, -1 to redraw
    int32_t pinned;         // 1 while the floating header shows
    Rect header_rect;       // the floating header band, screen coordinates
    ResultLiveRow rows[RESULT_LIVE_ROWS_MAX];
    ResultItemSlot slots[RESULT_LIVE_ROWS_MAX][RESULT_SLOTS_PER_ROW];
    // The found set: group g at g - 1, as the back end answered it.
    std::vector<ResultGroupInfo> groups;
    // Where each group starts: its virtual top and its first row's number
    // among all rows (both follow the fold flags; gui_result_recount).
    std::vector<int64_t> group_top;
    std::vector<int64_t> group_row;
    // The grid's scroll bar where the virtual grid is taller than a bar can
    // count (gui_result_grid_*): the virtual top at bar position
    // scroll_anchor, and the bar position last seen.
    int64_t scroll_anchor_top;
    int32_t scroll_anchor;
    int32_t scroll_last;
};

// The ticks of the found items: one state for every item and the items
// that differ from it, so that ticking all of two billion items, or any of
// them, costs the exceptions only.
class ResultTicks {
public:
    // count items (1..count), none ticked.
    void reset(int32_t count);
    // Every item ticked, or none.
    void fill(bool on);
    bool get(int32_t item) const;
    void set(int32_t item, bool on);
    int32_t size() const { return count_; }
    // The ticked items in order, while visit answers true.
    template <typename Visit>
    void each_ticked(Visit visit) const {
        if (!all_) {
            for (int32_t item : except_)
                if (!visit(item)) return;
            return;
        }
        auto skip = except_.begin();
        for (int64_t item = 1; item <= count_; item++) {
            if (skip != except_.end() && *skip == item) {
                ++skip;
                continue;
            }
            if (!visit(static_cast<int32_t>(item))) return;
        }
    }
    int64_t ticked() const;

private:
    int32_t count_ = 0;
    bool all_ = false;
    std::vector<int32_t> except_;  // sorted
};

extern ResultListModel g_result_list;

// The item geometry of every result page: the gap between items and rows,
// an item's width, and the thumbnail's size (section "filemanagewin").
extern int32_t g_result_item_gap;
extern int32_t g_result_item_width;
extern int32_t g_result_pic_width;
extern int32_t g_result_pic_height;
// Per group: 1 folded to its first row. Per found item: its tick. Both are
// sized by each refill and dropped when the file management page hides.
extern std::vector<int32_t> g_result_group_folded;
extern int32_t g_result_all_folded;
extern ResultTicks g_result_checks;
extern int32_t g_result_checks_len;

// Reads the item geometry from the layout (288, 268 x 200 and no gap when
// the keys are missing).
void gui_result_geometry_load(void);
// The grid of a page whose "scroll_info" is width x height: items per row,
// live-row limit and column pitch. The limit also keeps the live items
// within max_items controls.
void gui_result_set_geometry(ResultListModel* model, int width, int height, int max_items);
// A grid row's height without and with its header band.
int gui_result_row_height(void);

// Empties the model (no page, no groups, no thumbnails).
void gui_result_clear(ResultListModel* model);
// Takes a found set: the groups, every group unfolded, every item
// unticked; total rows and content height counted. The found item count.
// A group's items are numbered within 32 bits: a count that would number
// past 2^31 - 1 is cut there.
int32_t gui_result_set_groups(ResultListModel* model, const ResultGroupInfo* groups, int32_t count);
// Reads the found set of the last search from the back end (count groups
// from sc_search_get_group) into the model: the found item count.
int32_t gui_result_load_groups(ResultListModel* model, int32_t count);
// Counts total rows, content height and each group's top again from the
// fold flags.
void gui_result_recount(ResultListModel* model);
// The rows of group g (from 1) as it stands (1 when folded) and unfolded.
int64_t gui_result_group_rows(const ResultListModel* model, int g);
int64_t gui_result_group_full_rows(const ResultListModel* model, int g);
// Whether group g is folded.
bool gui_result_group_is_folded(int g);
// The height of group g from its top, folded or not.
int64_t gui_result_group_height(const ResultListModel* model, int g);
// Folds or unfolds group g; the thumbnails are freed.
void gui_result_toggle_group(ResultListModel* model, int g);
// Drops the fold flags and the ticks (the page hides, or nothing is found).
void gui_result_release_arrays(void);

// Lays out the live rows: mode 17 from the top, 18 to the bottom, any other
// around virtual position `position`; returns the virtual position of live
// row 0 for the latter, else 0 (also for a null model).
int64_t gui_result_layout(ResultListModel* model, int mode, int64_t position);
// Lays out the rows after header row `row` again (its group was folded or
// unfolded): 0, or -1 without a model or groups.
int gui_result_relayout_from(ResultListModel* model, int row);
// The virtual top of live row k relative to live row 0 and the header rows
// among the live rows.
int gui_result_live_top(const ResultListModel* model, int k);
int gui_result_live_headers(const ResultListModel* model);

// Thumbnails. The stored picture of an item into *out (when given): 0, or
// -1. Stores a copy: 1, or 0 when the item lies in no live row or no slot is
// free. Frees every stored one.
int gui_result_find_item(ResultListModel* model, int32_t item, Bitmap** out);
int gui_result_store_picture(ResultListModel* model, int32_t item, const Bitmap* picture);
void gui_result_free_pictures(ResultListModel* model);
// The receiver registered while a result page is shown: picture n (1..50)
// is live-grid position n - 1; a stored one is announced to the page with
// MSG_RESULT_PICTURE (wParam the item).
void gui_result_picture_receiver(PicRecvItem* picture);

// Fills a time-preset combobox of dialog with the presets of section
// "filemanagewin" (the custom one only when asked), each item carrying its
// preset.
void gui_result_fill_time_combo(int id, HWND dialog, int with_custom);
