// The IP camera list's picture grid: live rows over the sixteen list
// positions and the pictures the rows keep.
#include "app/camera/ipc_pic_grid.h"
#include "window_attributes.h"
#include "window_show_move.h"

#include <algorithm>
#include <cstring>

// Works out which list positions the live rows of tiles show and keeps copies of the camera
// pictures for them. A layout call rewrites the row ranges and then frees the pictures that fell
// outside; storing and finding go through the same ranges. A slot row is not tied to a live row by
// index: the item in its first slot decides which range it belongs to. A layout therefore has to
// run before pictures are stored.
IpcTileGeometry g_ipc_tile_geometry{20, 284, 212, 54};
IpcPicGridModel g_ipc_pic_grid{HWND_INVALID, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}};

namespace {

// The mask goes first and its flag is dropped, so UnloadBitmap meets a bitmap that no longer
// claims one.
void FreeSlot(IpcPicSlot& slot) {
    if (slot.picture.bmType & BMP_TYPE_ALPHA_MASK) {
        DeleteBitmapAlphaPixel(&slot.picture);
        slot.picture.bmType &= static_cast<uint8_t>(~BMP_TYPE_ALPHA_MASK);
    }
    UnloadBitmap(&slot.picture);
    slot.picture = Bitmap{};
    slot.used = 0;
    slot.item = 0;
}

bool Holds(const IpcGridRow& row, int item) { return item >= row.first && item < row.first + row.count; }

// The row record whose range holds item; the last one examined when none does.
const IpcGridRow* RowOf(const IpcPicGridModel& m, int item, bool* found) {
    const int n = std::clamp(m.live_rows, 0, static_cast<int>(IPC_GRID_ROWS));
    *found = false;
    const IpcGridRow* last = &m.rows[0];
    for (int r = 0; r < n; r++) {
        last = &m.rows[r];
        if (Holds(m.rows[r], item)) {
            *found = true;
            return last;
        }
    }
    return last;
}

// A copy of bitmap into slot: the record and its own pixels; a bitmap
// without pixels leaves the slot's picture empty.
void Keep(IpcPicSlot& slot, const Bitmap* bitmap, int item) {
    if (slot.picture.bmBits) UnloadBitmap(&slot.picture);
    slot.picture = Bitmap{};
    if (bitmap && bitmap->bmBits && !CopyBitmap(&slot.picture, bitmap)) slot.picture = Bitmap{};
    // The slot counts as used even when nothing was copied, so a later find can return 0 with an
    // empty Bitmap.
    slot.used = 1;
    slot.item = item;
}

int Min(int a, int b) { return a < b ? a : b; }

}  // namespace

// The range kept runs from the start of row 0 to the end of the last live row: rows {5, 4} and {9,
// 4} keep slot rows whose first item is 5 to 12. With no live rows the range is empty and all slot
// rows are cleared.
void gui_ipc_grid_free_pictures(IpcPicGridModel* model, int all) {
    if (!model) return;
    const int live = std::clamp(model->live_rows, 0, static_cast<int>(IPC_GRID_ROWS));
    const int low = model->rows[0].first;
    const int high = live > 0 ? model->rows[live - 1].first + model->rows[live - 1].count : low;
    for (auto& row : model->slots) {
        const int first = row[0].item;
        if (!all && first >= low && first < high) continue;
        for (IpcPicSlot& slot : row)
            if (slot.used && slot.item > 0) FreeSlot(slot);
    }
}

int gui_ipc_grid_find_item(IpcPicGridModel* model, int item, Bitmap** out) {
    if (!model) return -1;
    bool found = false;
    const IpcGridRow* range = RowOf(*model, item, &found);
    for (auto& row : model->slots) {
        if (!Holds(*range, row[0].item)) continue;
        for (IpcPicSlot& slot : row) {
            if (slot.used && slot.item == item) {
                if (out) *out = &slot.picture;
                return 0;
            }
        }
    }
    return -1;
}

int gui_ipc_grid_store_picture(IpcPicGridModel* model, int item, const Bitmap* bitmap) {
    if (!model) return 0;
    // A picture already kept for the item is replaced wherever it lies.
    if (item != 0)
        for (auto& row : model->slots)
            for (IpcPicSlot& slot : row)
                if (slot.item == item) Keep(slot, bitmap, item);
    bool found = false;
    const IpcGridRow* range = RowOf(*model, item, &found);
    if (!found) return 0;
    // The slot is not the tile's column. With a live row of 5 to 8, item 6 arriving first takes
    // slot 0 of a free slot row, and item 5 then goes to slot 1 of it.
    for (auto& row : model->slots) {
        if (!Holds(*range, row[0].item)) continue;
        for (int c = 1; c < IPC_GRID_COLUMNS; c++) {
            if (row[c].used == 0 && row[c].item == 0) {
                Keep(row[c], bitmap, item);
                return 1;
            }
        }
    }
    // Reached when no slot row belongs to the range yet, or those that do are full.
    for (auto& row : model->slots) {
        if (row[0].used == 0 && row[0].item == 0) {
            Keep(row[0], bitmap, item);
            return 1;
        }
    }
    return 0;
}

int gui_ipc_grid_layout(IpcPicGridModel* model, int code, int position) {
    if (!model) return 0;
    IpcPicGridModel& m = *model;
    const int per = m.per_row > 0 ? m.per_row : 1;
    const int items = m.item_count;
    m.live_rows = std::clamp(Min(m.rows_in_view, m.row_count), 0, static_cast<int>(IPC_GRID_ROWS));
    std::memset(m.rows, 0, sizeof m.rows);
    int offset = 0;
    if (code == IPC_GRID_FROM_TOP) {
        for (int k = 0; k < m.live_rows; k++) m.rows[k] = IpcGridRow{1 + k * per, Min(per, items - k * per)};
    } else if (code == IPC_GRID_FROM_BOTTOM) {
        if (m.live_rows > 0) {
            const int last = m.live_rows - 1;
            // Only the last row may be short: 16 items at 5 per row in 4 rows give it position 16
            // alone, and the rows above start at 11, 6 and 1.
            m.rows[last] = IpcGridRow{(m.row_count - 1) * per + 1, Min(per, items - per * (m.row_count - 1))};
            for (int k = last - 1; k >= 0; k--) m.rows[k] = IpcGridRow{m.rows[k + 1].first - per, per};
        }
    } else {
        int skipped = 0;
        const int pitch = gui_ipc_row_pitch();
        if (m.content_height > 0) {
            // Skips whole rows until the offset reaches the position or the remaining rows just
            // fill the view. With a pitch of 286, margin 0, position 300 and 2 of 4 rows in view,
            // two rows are skipped and 572 is returned; at 4 per row the first live row starts at
            // 9.
            while (m.rows_in_view < m.row_count - skipped && m.top_margin + offset < position) {
                offset += pitch;
                skipped++;
                if (offset >= m.content_height) break;
            }
        }
        for (int k = 0; k < m.live_rows; k++) {
            const int number = skipped + k;
            m.rows[k] = IpcGridRow{k == 0 ? 1 + skipped * per : m.rows[k - 1].first + m.rows[k - 1].count,
                                   Min(per, items - number * per)};
        }
    }
    gui_ipc_grid_free_pictures(&m, 0);
    return offset;
}

void gui_ipc_grid_clear(IpcPicGridModel* model) {
    if (!model) return;
    // The pixels have to go before the reset below drops the pointers to them.
    gui_ipc_grid_free_pictures(model, 1);
    *model = IpcPicGridModel{};
    model->owner = HWND_INVALID;
}
