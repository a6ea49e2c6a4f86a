// The one model behind the grouped result grids (record files, faces,
// plates and the playback search): the live window of at most 10 rows that
// have controls, the geometry of the grid and a small cache of thumbnails
// keyed by item number. One result page uses it at a time.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    RESULT_LIVE_ROWS_MAX = 10,
    RESULT_SLOTS_PER_ROW = 10,
    RESULT_HEADER_H = 30,  // a group's header band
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
    HWND page;              // the shown result page, HWND_INVALID none
    int32_t in_use;
    int32_t grouping;       // record files: 0 by channel, 1 by time
    int32_t file_kind;      // 0 video, 1 pictures, 2 all
    int32_t group_count;
    int32_t total_rows;     // a folded group counts 1
    int32_t rows_in_view;   // the live-row limit, at most 10
    int32_t items_per_row;
    int32_t item_pitch;
    int32_t live_rows;
    int32_t live_height;
    int32_t content_height; // of the whole virtual grid
    int32_t view_height;
    int32_t pinned_group;   // -1 none
    int32_t pinned;         // 1 while the pinned header shows
    Rect header_rect;       // the pinned header band, screen coordinates
    ResultLiveRow rows[RESULT_LIVE_ROWS_MAX];
    ResultItemSlot slots[RESULT_LIVE_ROWS_MAX][RESULT_SLOTS_PER_ROW];
};

extern ResultListModel g_result_list;

// The item geometry of every result page: the gap between items and rows,
// an item's width, and the thumbnail's size (section "filemanagewin").
extern int32_t g_result_item_gap;
extern int32_t g_result_item_width;
extern int32_t g_result_pic_width;
extern int32_t g_result_pic_height;
// Reads the geometry from the layout (288, 268 x 200 and no gap when the
// keys are missing).
void gui_result_geometry_load(void);
