// The result list model: its geometry, the layout of the live rows from the
// top, to the bottom and around a position (checked against a row-by-row
// scan of the virtual grid), folding, groups larger than the live window, an
// empty result, and the thumbnail slots and receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/picture_receiver.h"
#include "app/search/result_list_model.h"
#include "window.h"

namespace {

// Feeds group sizes to the result list model, asks it for the rows that should be live, and
// compares them with fixed expectations or with a plain scan of the grid. The fixture pins the
// item frame globals, so that kRowH fits the grid, and holds the model in model_. Found numbers
// the groups and hands them over, Fold changes them, a layout call picks the live rows, and Rows
// turns those into a short string. That order matters, because a layout works on what Found and
// Fold left behind. Check marks and fold states are globals that outlive a test, so TearDown
// releases them.
constexpr int kRowH = 12 + 200 + 64;  // gap, picture, caption band

class ResultListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_[0] = g_result_item_gap, saved_[1] = g_result_item_width, saved_[2] = g_result_pic_height;
        // These values and kRowH belong together: 12 + 200 is the first part of kRowH, and 288 +
        // 12 gives the 300 a column takes in the geometry test. Changing one here shifts the
        // expected pixel positions below.
        g_result_item_gap = 12, g_result_item_width = 288, g_result_pic_height = 200;
        model_.page = HWND_INVALID;
    }
    void TearDown() override {
        gui_result_free_pictures(&model_);
        gui_result_release_arrays();
        g_result_item_gap = saved_[0], g_result_item_width = saved_[1], g_result_pic_height = saved_[2];
    }
    // Groups of the given item counts, numbered on from item 1.
    void Found(const std::vector<int>& counts, int perRow, int limit, int view = 800) {
        std::vector<ResultGroupInfo> groups;
        int first = 1;
        for (int c : counts) {
            ResultGroupInfo g{};
            g.first_item = first;
            g.item_count = c;
            groups.push_back(g);
            first += c;
        }
        // The grid shape is set before the groups go in, because total_rows is worked out from it:
        // tests read total_rows straight after Found. Writing the fields directly also lets a test
        // pick a limit that has nothing to do with the view height.
        model_.items_per_row = perRow;
        model_.rows_in_view = limit;
        model_.view_height = view;
        gui_result_set_groups(&model_, groups.data(), static_cast<int32_t>(groups.size()));
    }
    void Fold(int g) { gui_result_toggle_group(&model_, g); }
    // The live rows as "first+count" with "H" for a header row.
    std::string Rows() const {
        std::string out;
        for (int k = 0; k < model_.live_rows; k++) {
            const ResultLiveRow& r = model_.rows[k];
            if (!out.empty()) out += ' ';
            out += (r.header ? "H" : "") + std::to_string(r.first_item) + "+" + std::to_string(r.item_count);
        }
        return out;
    }
    // The layout around a position as a reader of the grid would do it: row
    // after row from the top while more rows than the limit remain and the
    // row ends above a view's height before the position.
    int ScanTop(int position) const {
        std::vector<int> tops;
        int y = 0;
        for (int g = 1; g <= model_.group_count; g++) {
            // Asking the model for a group's rows makes the scan follow folding, so it checks how
            // a position is found but not the row count itself.
            const int rows = gui_result_group_rows(&model_, g);
            for (int j = 0; j < rows; j++) {
                tops.push_back(y);
                y += kRowH + (j == 0 ? RESULT_HEADER_H : 0);
            }
        }
        // With 98 items at 5 a row, limit 4 and position 2210, row 4 gives 1134 + 800, which is
        // below 2210, and the scan moves on; row 5 gives 1410 + 800 = 2210 and it stops at item
        // 26. The first half of the condition keeps a full limit of rows at the end: of 20 rows, i
        // gets no further than 16.
        int i = 0;
        const int total = static_cast<int>(tops.size());
        while (total - i > model_.rows_in_view && tops[static_cast<size_t>(i)] + model_.view_height < position) i++;
        return tops.empty() ? 0 : tops[static_cast<size_t>(i)];
    }
    ResultListModel model_{};
    int saved_[3]{};
};

TEST_F(ResultListModelTest, GeometryFromTheScrollAreaAndTheItemFrame) {
    // Width 1200 less 30 leaves 1170, which three columns share, hence the pitch of 390 rather
    // than the bare 300. The 264 is picture plus caption band, 200 + 64, without the gap.
    gui_result_set_geometry(&model_, 1200, 800, 48);
    EXPECT_EQ(model_.items_per_row, 3);     // (1200 - 30) / 300
    EXPECT_EQ(model_.item_pitch, 390);
    EXPECT_EQ(model_.rows_in_view, 9);      // 3 x (800 / 264)
    g_result_pic_height = 60;
    gui_result_set_geometry(&model_, 1200, 800, 48);
    EXPECT_EQ(model_.rows_in_view, 10);     // 3 x 6 capped
    gui_result_set_geometry(&model_, 1920, 800, 48);
    EXPECT_EQ(model_.items_per_row, 6);
    EXPECT_EQ(model_.rows_in_view, 8);      // 48 item controls at 6 a row
}

// One row of the layout table. Folded groups are numbered from 1, rows uses the notation of Rows,
// and returned is the y the layout call hands back: the top of the first live row for
// RESULT_LAYOUT_AT, 0 in the cases listed for the other modes.
struct LayoutCase {
    const char* name;
    std::vector<int> groups;
    int perRow, limit;
    std::vector<int> folded;
    int mode, position;
    const char* rows;
    int returned;
};

TEST_F(ResultListModelTest, LayoutTable) {
    const LayoutCase cases[] = {
        {"98 at 5 a row from the top", {98}, 5, 4, {}, RESULT_LAYOUT_TOP, 0, "H1+5 6+5 11+5 16+5", 0},
        {"98 at 5 a row to the bottom: the last row holds 96..98", {98}, 5, 3, {}, RESULT_LAYOUT_BOTTOM, 0,
         "86+5 91+5 96+3", 0},
        {"98 at 7 a row to the bottom: a full last row", {98}, 7, 2, {}, RESULT_LAYOUT_BOTTOM, 0, "85+7 92+7", 0},
        {"a multiple of the row ends with a full row", {10, 10}, 5, 3, {}, RESULT_LAYOUT_BOTTOM, 0, "6+5 H11+5 16+5",
         0},
        {"groups run out before the limit", {3, 2}, 5, 10, {}, RESULT_LAYOUT_TOP, 0, "H1+3 H4+2", 0},
        {"a folded group keeps its header and first row", {12, 7}, 5, 10, {1}, RESULT_LAYOUT_TOP, 0, "H1+5 H13+5 18+2",
         0},
        {"to the bottom over a folded group", {12, 7}, 5, 3, {2}, RESULT_LAYOUT_BOTTOM, 0, "6+5 11+2 H13+5", 0},
        {"every group folded", {12, 7, 30}, 5, 10, {1, 2, 3}, RESULT_LAYOUT_TOP, 0, "H1+5 H13+5 H20+5", 0},
        {"a position near the top starts at the top", {98}, 5, 4, {}, RESULT_LAYOUT_AT, 700, "H1+5 6+5 11+5 16+5", 0},
        {"around a position a view above it", {98}, 5, 4, {}, RESULT_LAYOUT_AT, 800 + 30 + 5 * kRowH,
         "26+5 31+5 36+5 41+5", 30 + 5 * kRowH},
        {"around a position past the end: the last rows", {98}, 5, 4, {}, RESULT_LAYOUT_AT, 100000,
         "81+5 86+5 91+5 96+3", 30 + 16 * kRowH},
        {"around the second group's header", {12, 1000}, 5, 4, {}, RESULT_LAYOUT_AT, 800 + 30 + 3 * kRowH,
         "H13+5 18+5 23+5 28+5", 30 + 3 * kRowH},
        {"a group larger than the live rows, in its middle", {12, 1000, 12}, 5, 3, {}, RESULT_LAYOUT_AT,
         800 + 2 * 30 + 103 * kRowH, "513+5 518+5 523+5", 2 * 30 + 103 * kRowH},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Found(c.groups, c.perRow, c.limit);
        // Fold toggles, so the table relies on Found starting with unfolded groups. The case that
        // folds group 1 of {12, 7} is followed by one that folds group 2 and expects group 1's
        // rows 6+5 and 11+2 to be there.
        for (int g : c.folded) Fold(g);
        const int y = gui_result_layout(&model_, c.mode, c.position);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(y, c.returned);
        if (c.mode == RESULT_LAYOUT_AT) {
            EXPECT_EQ(y, ScanTop(c.position));
        }
    }
}

TEST_F(ResultListModelTest, EveryPositionFindsTheRowTheRowByRowScanFinds) {
    Found({7, 1, 23, 5, 40, 2}, 5, 4, 600);
    Fold(4);
    // The groups make 18 rows and 5148 pixels, and the loop runs 1000 past that to cover the stop
    // at the last four rows. The step of 37 shares no factor with 276, so positions fall at
    // changing offsets within the rows.
    for (int p = 0; p < model_.content_height + 1000; p += 37) {
        const int y = gui_result_layout(&model_, RESULT_LAYOUT_AT, p);
        ASSERT_EQ(y, ScanTop(p)) << "position " << p;
    }
}

TEST_F(ResultListModelTest, FoldingCountsRowsAndHeightsAndUnfoldingBringsThemBack) {
    Found({98, 12}, 5, 4);
    EXPECT_EQ(model_.total_rows, 20 + 3);
    EXPECT_EQ(model_.content_height, 23 * kRowH + 2 * 30);
    EXPECT_EQ(g_result_checks_len, 110);
    Fold(1);
    EXPECT_EQ(model_.total_rows, 1 + 3);
    EXPECT_EQ(model_.content_height, 4 * kRowH + 2 * 30);
    EXPECT_EQ(gui_result_group_height(&model_, 1), kRowH + 30);
    gui_result_layout(&model_, RESULT_LAYOUT_TOP, 0);
    EXPECT_EQ(Rows(), "H1+5 H99+5 104+5 109+2");
    g_result_all_folded = 1;
    Fold(1);
    EXPECT_EQ(g_result_all_folded, 0);  // unfolding any group ends "all folded"
    EXPECT_EQ(model_.total_rows, 23);
    // Re-laying from a header row after its group folded.
    gui_result_layout(&model_, RESULT_LAYOUT_TOP, 0);
    Fold(1);
    EXPECT_EQ(gui_result_relayout_from(&model_, 0), 0);
    EXPECT_EQ(Rows(), "H1+5 H99+5 104+5 109+2");
}

// The back end's counts are 32-bit: its largest found sets, in one group or
// in eight, are counted and laid out to their last item; a group numbered
// past 2^31 - 1 is cut there; ticks of any of them cost their exceptions.
TEST_F(ResultListModelTest, TheLargestFoundSetsAreCountedAndLaidOutToTheirLastItem) {
    constexpr int64_t kMax = INT32_MAX;
    const struct {
        std::vector<int> groups;
        int64_t rows;
    } cases[] = {
        {{INT32_MAX}, (kMax + 5) / 6},
        {std::vector<int>(8, INT32_MAX / 8), 8 * ((kMax / 8 + 5) / 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups.size());
        Found(c.groups, 6, 10);
        EXPECT_EQ(model_.total_rows, c.rows);
        // At 6 a row, 2147483647 items make 357913942 rows, and those times 276 go far beyond 32
        // bits, so heights and positions have to be 64-bit values.
        EXPECT_EQ(model_.content_height, c.rows * kRowH + 30 * static_cast<int64_t>(c.groups.size()));
        const int64_t found = int64_t{c.groups[0]} * static_cast<int64_t>(c.groups.size());
        EXPECT_EQ(g_result_checks_len, found);
        gui_result_layout(&model_, RESULT_LAYOUT_BOTTOM, 0);
        const ResultLiveRow& last = model_.rows[model_.live_rows - 1];
        // The single huge group ends in a row holding one item, number 2147483647. Adding its
        // count of 1 in 32 bits would overflow, so the sum is widened before the 1 is taken off.
        EXPECT_EQ(int64_t{last.first_item} + last.item_count - 1, found);
        const int64_t y = gui_result_layout(&model_, RESULT_LAYOUT_AT, model_.content_height / 2);
        EXPECT_GT(y, int64_t{INT32_MAX});
        EXPECT_EQ(model_.live_rows, 10);
    }
    ResultGroupInfo past{};
    past.first_item = INT32_MAX - 9;
    past.item_count = 100;
    EXPECT_EQ(gui_result_set_groups(&model_, &past, 1), 10);
    EXPECT_EQ(model_.groups[0].item_count, 10);

    g_result_checks.reset(INT32_MAX);
    g_result_checks.fill(true);
    g_result_checks.set(2, false);
    g_result_checks.set(INT32_MAX, false);
    EXPECT_EQ(g_result_checks.ticked(), kMax - 2);
    EXPECT_TRUE(g_result_checks.get(1));
    EXPECT_FALSE(g_result_checks.get(INT32_MAX));
    std::vector<int32_t> first;
    // The callback returns false at the third item to end the walk, which would otherwise go on
    // through some two billion ticks. Item 2 was unticked, so 1, 3 and 4 come first.
    g_result_checks.each_ticked([&](int32_t item) {
        first.push_back(item);
        return first.size() < 3;
    });
    EXPECT_EQ(first, (std::vector<int32_t>{1, 3, 4}));
    g_result_checks.fill(false);
    g_result_checks.set(7, true);
    EXPECT_EQ(g_result_checks.ticked(), 1);
}

TEST_F(ResultListModelTest, AnEmptyResultOrNoModelLaysNothingOut) {
    Found({}, 5, 4);
    EXPECT_EQ(model_.total_rows, 0);
    EXPECT_EQ(model_.content_height, 0);
    // An empty result and a null model give the same answers: 0 from a layout and -1 from a
    // relayout, which keeps "nothing there" apart from a valid y of 0.
    for (int mode : {RESULT_LAYOUT_TOP, RESULT_LAYOUT_BOTTOM, RESULT_LAYOUT_AT}) {
        EXPECT_EQ(gui_result_layout(&model_, mode, 500), 0);
        EXPECT_EQ(model_.live_rows, 0);
    }
    EXPECT_EQ(gui_result_relayout_from(&model_, 0), -1);
    EXPECT_EQ(gui_result_layout(nullptr, RESULT_LAYOUT_AT, 5), 0);
    EXPECT_EQ(gui_result_relayout_from(nullptr, 0), -1);
    EXPECT_TRUE(g_result_group_folded.empty());
}

TEST_F(ResultListModelTest, ThumbnailsGoToTheirLiveGridPositionAndAreFreedOnce) {
    Found({98}, 5, 4);
    gui_result_layout(&model_, RESULT_LAYOUT_AT, 800 + 30 + 5 * kRowH);  // live row 0 starts at item 26
    ResultListModel saved = g_result_list;
    // The receiver is given only the picture and files it into g_result_list, so the laid-out rows
    // and the grid shape are copied there first and the old contents are put back at the end.
    g_result_list.items_per_row = model_.items_per_row;
    g_result_list.rows_in_view = model_.rows_in_view;
    g_result_list.live_rows = model_.live_rows;
    std::copy(std::begin(model_.rows), std::end(model_.rows), std::begin(g_result_list.rows));
    g_result_list.page = HWND_INVALID;
    uint8_t pixels[16] = {1, 2, 3};
    PicRecvItem picture{};
    picture.picture.bmBitsPerPixel = 32, picture.picture.bmBytesPerPixel = 4;
    picture.picture.bmWidth = 2, picture.picture.bmHeight = 2, picture.picture.bmPitch = 8;
    picture.picture.bmBits = pixels;
    // Picture numbers count from 1 through the live grid, here 4 rows of 5. Neither 0 nor 51 has a
    // place in it, so the first slot must stay empty.
    for (int n : {0, 51}) {
        picture.number = n;
        gui_result_picture_receiver(&picture);
    }
    EXPECT_EQ(g_result_list.slots[0][0].state, 0);
    picture.number = 1;
    gui_result_picture_receiver(&picture);
    // Counted from 0 this is picture 6, and 6 / 5 is row 1 with 1 left over as the column. Live
    // row 1 starts at item 31, so the picture belongs to 32.
    picture.number = 7;  // row 1, column 1: item 32
    gui_result_picture_receiver(&picture);
    Bitmap* found = nullptr;
    EXPECT_EQ(gui_result_find_item(&g_result_list, 26, &found), 0);
    // The slot keeps pixel memory of its own instead of pointing at the sender's buffer, which is
    // a local array here and must not be freed with the slots.
    EXPECT_NE(found->bmBits, pixels);
    EXPECT_EQ(gui_result_find_item(&g_result_list, 32, nullptr), 0);
    EXPECT_EQ(gui_result_find_item(&g_result_list, 27, nullptr), -1);
    gui_result_free_pictures(&g_result_list);
    gui_result_free_pictures(&g_result_list);
    for (auto& row : g_result_list.slots)
        for (ResultItemSlot& slot : row) EXPECT_TRUE(slot.state == 0 && slot.item == 0 && !slot.picture.bmBits);
    g_result_list = saved;
}

}  // namespace
