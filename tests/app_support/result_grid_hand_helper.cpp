// The pinned header's fold by hand: see result_grid_hand.h.
#include "app_support/result_grid_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/search/result_grid_view.h"
#include "app_support/frame_gui_support.h"
#include "app_support/hand_walk.h"
#include "dialog.h"
#include "host_tools.h"
#include "paint.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "support/screen_pixels.h"
#include "window.h"

namespace {

struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
    using FrameGuiSuite::PumpUntil;
};

// A script played once the one before has ended.
bool Play(const std::string& script) {
    if (!Pumping::PumpUntil([] { return !HostInputScriptPlaying(); }, 60)) return false;
    return HostPlayInputScriptText(script.c_str(), "result grid");
}

// A click never taken for the second of a double click, so that two clicks
// on the fold button are two.
bool PlayClick(HWND button) { return hand::ForgetThePressBefore() && Play(hand::Click(hand::Middle(button))); }

int Position(HWND grid) { return static_cast<int>(mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0)); }

// The scroll bar's range: the virtual grid's height.
int Range(HWND grid) {
    int min = 0, max = 0;
    mg_GetScrollRange(grid, SB_VERT, &min, &max);
    return max + 1 - min;
}

// The tiles of group g shown, and the live rows it has.
int TilesOf(HWND grid, int item, int g, int* rows) {
    const ResultListModel& m = g_result_list;
    int tiles = 0;
    *rows = 0;
    for (int k = 0; k < m.live_rows; k++) {
        if (m.rows[k].group != g) continue;
        ++*rows;
        for (int i = 0; i < m.items_per_row; i++)
            tiles += hand::Visible(gui_result_grid_ctrl(grid, item + k * m.items_per_row + i)) ? 1 : 0;
    }
    return tiles;
}

// Whether the screen shows the grid as a repaint of the page and the grid
// from scratch draws it: no pixel of rows laid out before stays.
::testing::AssertionResult DrawnAsNew(HWND page, HWND grid) {
    const Rect area = hand::ScreenRect(grid);
    const std::vector<uint8_t> shown = ScreenRgb(area);
    mg_InvalidateRect(page, nullptr, TRUE);
    mg_InvalidateRect(grid, nullptr, TRUE);
    Pumping::Pump();
    const std::vector<uint8_t> anew = ScreenRgb(area);
    size_t differ = 0;
    for (size_t i = 0; i < std::min(shown.size(), anew.size()); i += 3)
        differ += shown[i] != anew[i] || shown[i + 1] != anew[i + 1] || shown[i + 2] != anew[i + 2];
    if (shown.size() == anew.size() && differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels of the grid differ from a repaint";
}

}  // namespace

void ExpectPinnedFoldByHand(HWND page, const ResultGridHandIds& ids) {
    const HWND grid = mg_GetDlgItem(page, ids.grid), pin = mg_GetDlgItem(page, ids.pin_fold);
    ASSERT_TRUE(hand::Visible(grid));
    ASSERT_GE(g_result_list.group_count, 1);
    const int perRow = g_result_list.items_per_row, items = g_result_list.groups[0].item_count;
    ASSERT_GT(items, perRow) << "the first group fills more than a row";
    const int rows = (items + perRow - 1) / perRow;
    const int unfolded = Range(grid);
    // Three notches of the wheel over the grid: the first group stays pinned.
    const int line = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETVSCROLLVAL, 0, 0));
    ASSERT_TRUE(Play(hand::Wheel(hand::Middle(grid), -3)));
    ASSERT_TRUE(Pumping::PumpUntil([&] { return !HostInputScriptPlaying() && Position(grid) == 3 * line; }, 30))
        << "the wheel left the grid at " << Position(grid);
    Pumping::Pump();
    ASSERT_EQ(g_result_list.pinned_group, 1);
    ASSERT_TRUE(hand::Visible(pin));
    // The pinned fold button folds the group: its first row stays, the rest
    // of its tiles go from the controls and from the screen, and the bar
    // spans the folded grid.
    ASSERT_TRUE(PlayClick(pin));
    EXPECT_TRUE(Pumping::PumpUntil([] { return !HostInputScriptPlaying() && gui_result_group_is_folded(1); }, 30))
        << "the click did not fold the pinned group";
    Pumping::Pump();
    int liveRows = 0;
    EXPECT_EQ(TilesOf(grid, ids.item, 1, &liveRows), perRow);
    EXPECT_EQ(liveRows, 1);
    EXPECT_EQ(Range(grid), unfolded - (rows - 1) * gui_result_row_height());
    EXPECT_TRUE(DrawnAsNew(page, grid)) << "folded";
    // A second click unfolds it.
    ASSERT_TRUE(PlayClick(pin));
    EXPECT_TRUE(Pumping::PumpUntil([] { return !HostInputScriptPlaying() && !gui_result_group_is_folded(1); }, 30))
        << "the second click did not unfold the group";
    Pumping::Pump();
    EXPECT_GT(TilesOf(grid, ids.item, 1, &liveRows), perRow);
    EXPECT_GT(liveRows, 1);
    EXPECT_EQ(Range(grid), unfolded);
    EXPECT_TRUE(DrawnAsNew(page, grid)) << "unfolded";
}
