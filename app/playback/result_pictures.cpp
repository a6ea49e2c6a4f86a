// The thumbnail slots of the result-list model. A picture row belongs to
// the live row whose item range holds the item of its slot 0; within it a
// thumbnail is found by its item number, not by its column.
#include <cstring>

#include "app/playback/playback_search_request.h"

namespace {

int RowsInUse(const ResultListModel* m) {
    const int n = m->rows_in_view;
    return n < 0 ? 0 : n > RESULT_LIVE_ROWS_MAX ? RESULT_LIVE_ROWS_MAX : n;
}

bool InRange(const ResultLiveRow& row, int32_t item) {
    return item >= row.first_item && item < row.first_item + row.item_count;
}

// The live row that holds the item; null when none does.
const ResultLiveRow* RowOf(const ResultListModel* m, int32_t item) {
    for (int r = 0; r < RowsInUse(m); r++)
        if (InRange(m->rows[r], item)) return &m->rows[r];
    return nullptr;
}

void Release(ResultItemSlot& slot) {
    UnloadBitmap(&slot.picture);
    slot = ResultItemSlot{};
}

}  // namespace

int gui_result_find_item(ResultListModel* model, int32_t item, Bitmap** out) {
    if (!model || RowsInUse(model) == 0) return -1;
    const ResultLiveRow* row = RowOf(model, item);
    if (!row) row = &model->rows[RowsInUse(model) - 1];
    for (int p = 0; p < RowsInUse(model); p++) {
        ResultItemSlot* slots = model->slots[p];
        if (!InRange(*row, slots[0].item)) continue;
        for (int s = 0; s < RESULT_SLOTS_PER_ROW; s++) {
            if (slots[s].state == 1 && slots[s].item == item) {
                if (out) *out = &slots[s].picture;
                return 0;
            }
        }
    }
    return -1;
}

int gui_result_store_picture(ResultListModel* model, int32_t item, const Bitmap* picture) {
    if (!model) return 0;
    const ResultLiveRow* row = RowOf(model, item);
    if (!row) return 0;
    auto take = [&](ResultItemSlot& slot) {
        slot.picture = Bitmap{};
        // A picture without pixels keeps its place; it draws nothing.
        if (picture && picture->bmBits && !CopyBitmap(&slot.picture, picture)) return false;
        slot.item = item;
        slot.state = 1;
        return true;
    };
    for (int p = 0; p < RowsInUse(model); p++) {
        ResultItemSlot* slots = model->slots[p];
        if (!InRange(*row, slots[0].item)) continue;
        for (int s = 1; s < RESULT_SLOTS_PER_ROW; s++)
            if (slots[s].state == 0 && slots[s].item == 0) return take(slots[s]) ? 1 : 0;
    }
    for (int p = 0; p < RowsInUse(model); p++) {
        ResultItemSlot& first = model->slots[p][0];
        if (first.state == 0 && first.item == 0) return take(first) ? 1 : 0;
    }
    return 0;
}

void gui_result_release_pictures(ResultListModel* model) {
    if (!model) return;
    for (auto& row : model->slots)
        for (ResultItemSlot& slot : row)
            if (slot.state == 1 || slot.item > 0) Release(slot);
}
