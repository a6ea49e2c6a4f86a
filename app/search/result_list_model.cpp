// The result list model: its geometry, the found set's groups with their
// fold state, the layout of the live rows over the virtual grid, the
// thumbnail slots and the picture receiver.
#include "app/search/result_list_model.h"

#include <algorithm>
#include <cstring>

#include "app/kit/app_messages.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"

// Value-initialising leaves every field zero, but zero does not mean "none" for the page or the
// pinned group, so both get their marks here. gui_result_clear restores the same two values.
ResultListModel g_result_list = [] {
    ResultListModel m{};
    m.page = HWND_INVALID;
    m.pinned_group = -1;
    return m;
}();

int32_t g_result_item_gap;
int32_t g_result_item_width = 288;
int32_t g_result_pic_width = 268;
int32_t g_result_pic_height = 200;
// These flags live outside the model and gui_result_group_is_folded takes no model, so they
// describe the found set taken last, group g at g - 1.
std::vector<int32_t> g_result_group_folded;
int32_t g_result_all_folded;
ResultTicks g_result_checks;
int32_t g_result_checks_len;

namespace {

constexpr int kHeader = RESULT_HEADER_H;

// The rows stand in display order, not by value: yesterday carries 12 yet comes second. The value,
// not the position, identifies a preset.
constexpr OptionRow kTimePresets[] = {
    {"filetime_curday", 1},       {"filetime_yesterday", 12},   {"filetime_recent2day", 2},
    {"filetime_recent3day", 3},   {"filetime_recentweek", 4},   {"filetime_recent2week", 5},
    {"filetime_recent3week", 6},  {"filetime_recentmonth", 7},  {"filetime_recent2month", 8},
    {"filetime_recent3month", 9}, {"filetime_alltime", 10},     {"filetime_custom", 11},
};

// Serves as a divisor throughout, so it stays at least 1 even for a cleared model whose
// items_per_row is still 0.
int P(const ResultListModel* m) { return std::max(1, m->items_per_row); }
// Clamped to the array size, so a loop up to this limit cannot run past rows[] or slots[].
int Limit(const ResultListModel* m) { return std::clamp(m->rows_in_view, 0, static_cast<int>(RESULT_LIVE_ROWS_MAX)); }
int Groups(const ResultListModel* m) { return static_cast<int>(m->groups.size()); }
// Does not check g: callers must pass 1 to Groups(m).
const ResultGroupInfo& Group(const ResultListModel* m, int g) { return m->groups[static_cast<size_t>(g - 1)]; }
int64_t First(const ResultListModel* m, int g) { return Group(m, g).first_item; }
int64_t Count(const ResultListModel* m, int g) { return Group(m, g).item_count; }
// One past the group's last item.
int64_t End(const ResultListModel* m, int g) { return First(m, g) + Count(m, g); }

// A row of group g from item first on: at most a row's items. Item numbers
// stay within 32 bits (gui_result_set_groups cuts the counts).
ResultLiveRow Row(const ResultListModel* m, int g, int64_t first, bool header) {
    // The last row of a group may be short: with items 1..10 and 4 per row, the row from item 9
    // gets 11 - 9 = 2. An empty group yields 0, which still makes a valid header row.
    const int64_t count = std::clamp<int64_t>(End(m, g) - first, 0, P(m));
    return ResultLiveRow{g, static_cast<int32_t>(first), static_cast<int32_t>(count), header ? 1 : 0};
}

ResultLiveRow FirstRow(const ResultListModel* m, int g) { return Row(m, g, First(m, g), true); }

ResultLiveRow LastRow(const ResultListModel* m, int g) {
    if (gui_result_group_is_folded(g) || Count(m, g) < 1) return FirstRow(m, g);
    // Rounds down to the start of the last row. With first item 5, 10 items and 4 per row, 9 / 4 *
    // 4 = 8, so the row starts at item 13 and holds 13 and 14. It equals the group's first item
    // when the group has one row, which then carries the header.
    const int64_t start = First(m, g) + (Count(m, g) - 1) / P(m) * P(m);
    return Row(m, g, start, start == First(m, g));
}

// Row j (from 0) of group g.
ResultLiveRow RowOfGroup(const ResultListModel* m, int g, int64_t j) {
    if (j == 0) return FirstRow(m, g);
    return Row(m, g, First(m, g) + j * P(m), false);
}

// Steps to the row below. A folded group is left after its first row, and an unfolded one when the
// next start reaches End. The step is a full row's width and not item_count, which is sound
// because a short row is the last of its group.
bool Next(const ResultListModel* m, const ResultLiveRow& row, ResultLiveRow* out) {
    const int g = row.group;
    // Added in 64 bits, as an item number near 2^31 - 1 would overflow with a row's width on top.
    const int64_t next = static_cast<int64_t>(row.first_item) + P(m);
    if (!gui_result_group_is_folded(g) && next < End(m, g)) {
        *out = Row(m, g, next, false);
        return true;
    }
    if (g >= Groups(m)) return false;
    *out = FirstRow(m, g + 1);
    return true;
}

// Steps to the row above. It trusts the header flag to mark a group's first row; a row without it
// has a full row of its own group above. From a header row it goes to the previous group's last
// row, which is the first one when that group is folded.
bool Prev(const ResultListModel* m, const ResultLiveRow& row, ResultLiveRow* out) {
    const int g = row.group;
    if (!row.header) {
        const int64_t first = static_cast<int64_t>(row.first_item) - P(m);
        *out = ResultLiveRow{g, static_cast<int32_t>(first), P(m), first == First(m, g) ? 1 : 0};
        return true;
    }
    if (g <= 1) return false;
    *out = LastRow(m, g - 1);
    return true;
}

// The group (from 1) holding overall row i, by the groups' first rows.
int GroupOfRow(const ResultListModel* m, int64_t i) {
    const auto& starts = m->group_row;
    // Each group has at least one row, so the starts strictly increase and the number of starts
    // not above i is the group itself. With starts 0, 3, 4, row 3 gives group 2.
    const auto it = std::upper_bound(starts.begin(), starts.end(), i);
    return static_cast<int>(it - starts.begin());
}

// The first overall row whose top lies at or below virtual y. The scan the
// layout describes (row after row from the top) finds the same row; the
// groups' tops find it without visiting the rows above it.
int64_t FirstRowAtOrBelow(const ResultListModel* m, int64_t y) {
    // A worked case: rows 264 high and a first group of 3 rows, whose tops are 0, 294 and 558, the
    // next group starting at 822. For y = 300, j = (300 - 30 + 263) / 264 = 2, the row at 558. For
    // y = 600, j = 3 is past the group, so the answer is the next group's first row.
    if (y <= 0 || Groups(m) == 0) return 0;
    const auto& tops = m->group_top;
    // The last group whose top lies above y.
    const int g = static_cast<int>(std::lower_bound(tops.begin(), tops.end(), y) - tops.begin());
    if (g < 1) return 0;
    const int64_t rowH = gui_result_row_height();
    const int64_t top = tops[static_cast<size_t>(g - 1)];
    const int64_t rows = gui_result_group_rows(m, g);
    // Row j >= 1 of the group stands at top + 30 + j * rowH.
    const int64_t j = std::max<int64_t>(1, (y - top - kHeader + rowH - 1) / rowH);
    if (j < rows) return m->group_row[static_cast<size_t>(g - 1)] + j;
    // Past the last group the answer is total_rows, one beyond the last valid row;
    // gui_result_layout bounds it before use.
    return g < Groups(m) ? m->group_row[static_cast<size_t>(g)] : m->total_rows;
}

// The virtual top of overall row i.
int64_t RowTopOf(const ResultListModel* m, int64_t i, ResultLiveRow* row) {
    // i must be below total_rows and there must be a group, or the index g - 1 falls outside the
    // tables.
    const int g = GroupOfRow(m, i);
    const int64_t j = i - m->group_row[static_cast<size_t>(g - 1)];
    *row = RowOfGroup(m, g, j);
    const int64_t top = m->group_top[static_cast<size_t>(g - 1)];
    // Row 0's top is that of its header band, so the later rows stand 30 pixels lower than their
    // number alone would give.
    return j == 0 ? top : top + kHeader + j * gui_result_row_height();
}

}  // namespace

void gui_result_geometry_load(void) {
    int x = 0, w = 0, h = 0;
    gui_res_rect("filemanagewin", "filemanage_frm_btn", &x, nullptr, &w, nullptr);
    g_result_item_gap = x;
    g_result_item_width = w ? w : 288;
    // Cleared between the two reads, so that the item's width cannot pass for the thumbnail's if
    // the second key sets nothing.
    w = h = 0;
    gui_res_rect("filemanagewin", "filemanage_frm_pic", nullptr, nullptr, &w, &h);
    g_result_pic_width = w ? w : 268;
    g_result_pic_height = h ? h : 200;
}

// Rows per group depend on items_per_row, and this does not recount them: set the geometry before
// taking the groups, or call gui_result_recount afterwards.
void gui_result_set_geometry(ResultListModel* model, int width, int height, int max_items) {
    if (!model) return;
    // With width 1200, gap 10 and item width 288 this gives 1170 / 298 = 3 items per row; the
    // pitch below becomes 1170 / 3 = 390, so the spare width is spread over the columns.
    model->items_per_row = std::max(1, (width - 30) / std::max(1, g_result_item_gap + g_result_item_width));
    // About three views' worth of rows, so there are some above and below the visible ones: height
    // 800 with 200-pixel thumbnails gives 3 * 3 = 9. A height below one row gives 0, and then
    // nothing is laid out.
    model->rows_in_view = std::min(10, 3 * (height / std::max(1, g_result_pic_height + 64)));
    // The item controls' ids end where the fold buttons' begin.
    if (max_items > 0) model->rows_in_view = std::min(model->rows_in_view, max_items / model->items_per_row);
    model->rows_in_view = std::max(0, model->rows_in_view);
    model->item_pitch = (width - 30) / model->items_per_row;
}

int gui_result_row_height(void) { return g_result_item_gap + g_result_pic_height + 64; }

void gui_result_clear(ResultListModel* model) {
    if (!model) return;
    // Must come before the assignment, which would overwrite the bitmaps the slots own. The fold
    // flags and ticks are not touched here; gui_result_release_arrays drops those.
    gui_result_free_pictures(model);
    *model = ResultListModel{};
    model->page = HWND_INVALID;
    model->pinned_group = -1;
}

bool gui_result_group_is_folded(int g) {
    // A group without a flag counts as unfolded.
    return g >= 1 && static_cast<size_t>(g) <= g_result_group_folded.size() && g_result_group_folded[static_cast<size_t>(g - 1)];
}

int64_t gui_result_group_full_rows(const ResultListModel* model, int g) {
    if (!model || g < 1 || g > Groups(model)) return 0;
    // Rounds up, so 10 items at 4 per row take 3 rows. An empty group still takes one, which holds
    // its header.
    return std::max<int64_t>(1, (Count(model, g) + P(model) - 1) / P(model));
}

int64_t gui_result_group_rows(const ResultListModel* model, int g) {
    return gui_result_group_is_folded(g) ? 1 : gui_result_group_full_rows(model, g);
}

int64_t gui_result_group_height(const ResultListModel* model, int g) {
    return kHeader + gui_result_group_rows(model, g) * gui_result_row_height();
}

// Builds running sums of heights and rows, the sorted tables that the position lookups search. It
// must run after any change to the groups, the fold flags or the items per row, before the next
// layout.
void gui_result_recount(ResultListModel* model) {
    if (!model) return;
    const int n = Groups(model);
    model->group_top.resize(static_cast<size_t>(n));
    model->group_row.resize(static_cast<size_t>(n));
    int64_t y = 0, rows = 0;
    for (int g = 1; g <= n; g++) {
        model->group_top[static_cast<size_t>(g - 1)] = y;
        model->group_row[static_cast<size_t>(g - 1)] = rows;
        y += gui_result_group_height(model, g);
        rows += gui_result_group_rows(model, g);
    }
    model->group_count = n;
    model->total_rows = rows;
    model->content_height = y;
}

int32_t gui_result_set_groups(ResultListModel* model, const ResultGroupInfo* groups, int32_t count) {
    if (!model) return 0;
    count = std::max(0, count);
    // A null array with a positive count yields that many zeroed groups through the resize below.
    model->groups.assign(groups, groups + (groups ? count : 0));
    model->groups.resize(static_cast<size_t>(count));
    int64_t total = 0;
    for (ResultGroupInfo& g : model->groups) {
        // The numbers left up to 2^31 - 1, the first item included: a group starting at 2147483000
        // has room for 648.
        const int64_t room = g.first_item >= 1 ? int64_t{INT32_MAX} - g.first_item + 1 : int64_t{INT32_MAX};
        g.item_count = static_cast<int32_t>(std::clamp<int64_t>(g.item_count, 0, room));
        total += g.item_count;
    }
    const int32_t found = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    // Has to precede the recount, which reads the flags; those of the previous set would give
    // wrong heights.
    g_result_group_folded.assign(static_cast<size_t>(count), 0);
    if (count == 0) g_result_group_folded.shrink_to_fit();
    g_result_checks.reset(found);
    g_result_checks_len = found;
    // The thumbnails are keyed by item number, and the same numbers now mean other items.
    gui_result_free_pictures(model);
    gui_result_recount(model);
    return found;
}

// A group the back end fails to give becomes an empty one instead of being skipped, so the groups
// after it keep their numbers.
int32_t gui_result_load_groups(ResultListModel* model, int32_t count) {
    std::vector<ResultGroupInfo> groups(static_cast<size_t>(std::max(0, count)));
    for (int32_t g = 1; g <= count; g++)
        if (sc_search_get_group(g, &groups[static_cast<size_t>(g - 1)]) != 0) groups[static_cast<size_t>(g - 1)] = {};
    return gui_result_set_groups(model, groups.data(), count);
}

// Updates the flag and the totals but not the live rows: the caller lays those out again, with
// gui_result_relayout_from or gui_result_layout.
void gui_result_toggle_group(ResultListModel* model, int g) {
    if (!model || g < 1 || g > Groups(model) || static_cast<size_t>(g) > g_result_group_folded.size()) return;
    int32_t& flag = g_result_group_folded[static_cast<size_t>(g - 1)];
    flag = !flag;
    // One unfolded group is enough to end the all-folded state; folding the last open group does
    // not set it.
    if (!flag) g_result_all_folded = 0;
    gui_result_recount(model);
    gui_result_free_pictures(model);
}

void gui_result_release_arrays(void) {
    g_result_group_folded.clear();
    g_result_group_folded.shrink_to_fit();
    g_result_checks.reset(0);
    g_result_checks_len = 0;
}

int64_t gui_result_layout(ResultListModel* m, int mode, int64_t position) {
    if (!m) return 0;
    m->live_rows = static_cast<int32_t>(std::min<int64_t>(Limit(m), m->total_rows));
    // Rows left unused keep an item count of 0, so the thumbnail lookups match no item in them.
    std::memset(m->rows, 0, sizeof m->rows);
    if (Groups(m) == 0 || m->live_rows <= 0) return 0;
    const int L = m->live_rows;
    // Fills upwards from the last row of the last group. L never exceeds total_rows, so the rows
    // above suffice to reach live row 0.
    if (mode == RESULT_LAYOUT_BOTTOM) {
        m->rows[L - 1] = LastRow(m, Groups(m));
        for (int k = L - 2; k >= 0; k--)
            if (!Prev(m, m->rows[k + 1], &m->rows[k])) break;
        return 0;
    }
    int64_t y = 0;
    if (mode == RESULT_LAYOUT_TOP) {
        m->rows[0] = FirstRow(m, 1);
    } else {
        // Live row 0 starts about a view above the position, but never so
        // low that fewer rows than the limit remain below it.
        const int64_t last = std::max<int64_t>(0, m->total_rows - Limit(m));
        const int64_t i = std::min(last, FirstRowAtOrBelow(m, position - m->view_height));
        y = RowTopOf(m, i, &m->rows[0]);
    }
    int filled = 1;
    while (filled < L && Next(m, m->rows[filled - 1], &m->rows[filled])) filled++;
    m->live_rows = filled;
    return y;
}

// Rows above n stay as they are, since folding a group moves only what follows its header. Row n
// must be that group's first row, and total_rows must already be recounted, as
// gui_result_toggle_group does.
int gui_result_relayout_from(ResultListModel* m, int n) {
    if (!m || Groups(m) == 0) return -1;
    // Raised to the limit again, because an earlier fold near the end may have left fewer rows
    // than an unfold now needs.
    m->live_rows = static_cast<int32_t>(std::min<int64_t>(Limit(m), m->total_rows));
    if (n < 0 || n >= m->live_rows) return 0;
    const int g = m->rows[n].group;
    if (g < 1 || g > Groups(m)) return 0;
    m->rows[n] = Row(m, g, m->rows[n].first_item, true);
    int k = n + 1;
    for (; k < m->live_rows; k++)
        if (!Next(m, m->rows[k - 1], &m->rows[k])) break;
    // Clears what the shorter layout no longer reaches, so that no lookup finds an item in a stale
    // row.
    for (int i = k; i < RESULT_LIVE_ROWS_MAX; i++) m->rows[i] = ResultLiveRow{};
    m->live_rows = k;
    return 0;
}

// Counts the headers above row k but not its own, so the result is the top of row k's band when it
// has one. With 264-pixel rows and a header on row 0 alone, row 2 is at 528 + 30 = 558.
int gui_result_live_top(const ResultListModel* m, int k) {
    int h = 0;
    for (int i = 0; i < k && i < m->live_rows; i++) h += m->rows[i].header ? kHeader : 0;
    return gui_result_row_height() * k + h;
}

int gui_result_live_headers(const ResultListModel* m) {
    int n = 0;
    for (int k = 0; k < m->live_rows; k++) n += m->rows[k].header ? 1 : 0;
    return n;
}

// ---- ticks ---------------------------------------------------------------------------

void ResultTicks::reset(int32_t count) {
    count_ = std::max(0, count);
    all_ = false;
    except_.clear();
    except_.shrink_to_fit();
}

// Costs nothing per item: the common state flips and the exceptions go. After fill(true), set(5,
// false) lists item 5 alone.
void ResultTicks::fill(bool on) {
    all_ = on;
    except_.clear();
    except_.shrink_to_fit();
}

bool ResultTicks::get(int32_t item) const {
    if (item < 1 || item > count_) return false;
    // A listed item has the opposite of the common state: with all ticked and 5 listed, 5 reads
    // unticked and 6 ticked.
    return std::binary_search(except_.begin(), except_.end(), item) != all_;
}

void ResultTicks::set(int32_t item, bool on) {
    if (item < 1 || item > count_) return;
    const auto at = std::lower_bound(except_.begin(), except_.end(), item);
    const bool listed = at != except_.end() && *at == item;
    // Keeps the list sorted and free of duplicates, holding just the items that differ from all_;
    // setting a state an item already has changes nothing. The two conditions exclude each other,
    // so the iterator is not used again after the insert invalidates it.
    if (on != all_ && !listed) except_.insert(at, item);
    if (on == all_ && listed) except_.erase(at);
}

int64_t ResultTicks::ticked() const {
    const int64_t listed = static_cast<int64_t>(except_.size());
    return all_ ? count_ - listed : listed;
}

// ---- thumbnails ----------------------------------------------------------------------
// A picture row belongs to the live row whose item range holds the item of
// its slot 0; within it a thumbnail is found by its item number, not by its
// column.

namespace {

bool InRange(const ResultLiveRow& row, int32_t item) {
    return item >= row.first_item && item < int64_t{row.first_item} + row.item_count;
}

const ResultLiveRow* LiveRowOf(const ResultListModel* m, int32_t item) {
    for (int r = 0; r < Limit(m); r++)
        if (InRange(m->rows[r], item)) return &m->rows[r];
    return nullptr;
}

}  // namespace

// Finds the live row of the item, then searches the picture rows whose slot 0 belongs to it; there
// may be several, so a miss in one goes on to the next. *out points into the model and holds until
// the thumbnails are freed.
int gui_result_find_item(ResultListModel* model, int32_t item, Bitmap** out) {
    if (!model || Limit(model) == 0) return -1;
    const ResultLiveRow* row = LiveRowOf(model, item);
    if (!row) return -1;
    for (int p = 0; p < Limit(model); p++) {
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

// Thumbnails may arrive in any order. For a live row of items 5..8, item 6 arriving first claims
// slot 0 of a free picture row, and item 5 then takes slot 1 there. Once such a row is full,
// another free one is claimed.
int gui_result_store_picture(ResultListModel* model, int32_t item, const Bitmap* picture) {
    if (!model) return 0;
    const ResultLiveRow* row = LiveRowOf(model, item);
    if (!row) return 0;
    auto take = [&](ResultItemSlot& slot) {
        // The slot's item and state are set after the copy succeeds, so a failed copy leaves the
        // slot free.
        slot.picture = Bitmap{};
        // A picture without pixels keeps its place; it draws nothing.
        if (picture && picture->bmBits && !CopyBitmap(&slot.picture, picture)) return false;
        slot.item = item;
        slot.state = 1;
        return true;
    };
    for (int p = 0; p < Limit(model); p++) {
        ResultItemSlot* slots = model->slots[p];
        if (!InRange(*row, slots[0].item)) continue;
        for (int s = 1; s < RESULT_SLOTS_PER_ROW; s++)
            if (slots[s].state == 0 && slots[s].item == 0) return take(slots[s]) ? 1 : 0;
    }
    for (int p = 0; p < Limit(model); p++) {
        ResultItemSlot& first = model->slots[p][0];
        if (first.state == 0 && first.item == 0) return take(first) ? 1 : 0;
    }
    return 0;
}

void gui_result_free_pictures(ResultListModel* model) {
    if (!model) return;
    for (auto& row : model->slots)
        for (ResultItemSlot& slot : row)
            if (slot.state == 1 || slot.item > 0) {
                UnloadBitmap(&slot.picture);
                // State 0 with item 0 is what gui_result_store_picture takes for a free slot.
                slot = ResultItemSlot{};
            }
}

void gui_result_picture_receiver(PicRecvItem* picture) {
    ResultListModel& m = g_result_list;
    if (!picture || picture->number < 1 || picture->number > RESULT_PICTURES_MAX) return;
    const int n = picture->number - 1;
    const int row = n / P(&m);
    // The row test comes first to guard rows[]: with one item per row, picture 50 would be row 49.
    // A position beyond a short row's items is dropped.
    if (row >= RESULT_LIVE_ROWS_MAX || n % P(&m) >= m.rows[row].item_count) return;
    // With 4 items per row, picture 6 has n = 5: live row 1, column 1, its first item + 1. The
    // position is resolved against the rows laid out when the picture arrives.
    const int32_t item = m.rows[row].first_item + n % P(&m);
    if (gui_result_store_picture(&m, item, &picture->picture) == 1 && gui_window_valid(m.page))
        mg_SendNotifyMessage(m.page, MSG_RESULT_PICTURE, static_cast<WPARAM>(item), 0);
}

void gui_result_fill_time_combo(int id, HWND dialog, int with_custom) {
    const HWND box = gui_sheet_ctrl(dialog, id);
    if (!gui_window_valid(box)) return;
    // Emptied first, so the box can be filled again without doubling its entries.
    mg_SendMessage(box, COMBOBOX_REMOVEALL, 0, 0);
    for (const OptionRow& row : kTimePresets) {
        if (row.value == 11 && !with_custom) continue;
        const char* caption = gui_res_caption_found("filemanagewin", row.key);
        // A preset without a caption is left out, so an entry's index in the box does not tell its
        // preset.
        if (!caption) continue;
        mg_SendMessage(box, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
    }
}
