// The picture grid of the IP camera list: which list positions the live
// rows of tiles show, and the camera pictures kept for them. The camera
// page clears it when it is built; the IP camera list owns it while shown.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

enum {
    IPC_GRID_ROWS = 10,       // live rows at most
    IPC_GRID_COLUMNS = 10,    // slots per row
    IPC_GRID_ITEMS = 16,      // list positions: the recorder's channels
    IPC_GRID_FROM_TOP = 17,   // gui_ipc_grid_layout codes
    IPC_GRID_FROM_BOTTOM = 18,
};

// Tile geometry from "cameramanage_ipc_pic": gap, picture width and height,
// text height.
struct IpcTileGeometry {
    int32_t gap, pic_width, pic_height, text_height;
};
extern IpcTileGeometry g_ipc_tile_geometry;
// The pitches the list derives from it.
inline int gui_ipc_row_pitch(void) {
    return g_ipc_tile_geometry.gap + g_ipc_tile_geometry.text_height + g_ipc_tile_geometry.pic_height;
}
inline int gui_ipc_column_pitch(void) { return g_ipc_tile_geometry.gap + g_ipc_tile_geometry.pic_width; }

struct IpcPicSlot {
    int32_t used;  // 1: holds a picture
    int32_t item;  // list position from 1
    Bitmap picture;  // its pixels the slot's own
};

struct IpcGridRow {
    int32_t first;  // first list position of the row (from 1)
    int32_t count;  // positions in the row
};

struct IpcPicGridModel {
    HWND owner;            // the IP camera list while shown, HWND_INVALID while hidden
    int32_t row_count;     // rows for all items
    int32_t item_count;    // 16
    int32_t rows_in_view;  // rows kept live, at most 10
    int32_t per_row;
    int32_t column_width;
    int32_t live_rows;     // min(rows in view, row count)
    int32_t content_height;
    int32_t top_margin;    // of the scrolled list
    IpcGridRow rows[IPC_GRID_ROWS];
    IpcPicSlot slots[IPC_GRID_ROWS][IPC_GRID_COLUMNS];
};
extern IpcPicGridModel g_ipc_pic_grid;

// Takes the pictures away from the rows whose first slot lies outside the
// live range (every row when all is non-zero).
void gui_ipc_grid_free_pictures(IpcPicGridModel* model, int all);
// The picture kept for item: 0 and its Bitmap into out (when not null), else -1.
int gui_ipc_grid_find_item(IpcPicGridModel* model, int item, Bitmap** out);
// Keeps a copy of bitmap for item: 1 when a slot took it, else 0.
int gui_ipc_grid_store_picture(IpcPicGridModel* model, int item, const Bitmap* bitmap);
// Lays the live rows out from the top (17), from the bottom (18) or for the
// scroll position (any other code); the skipped pixels (0 for 17 and 18).
int gui_ipc_grid_layout(IpcPicGridModel* model, int code, int position);
// Frees every picture and clears the model.
void gui_ipc_grid_clear(IpcPicGridModel* model);
