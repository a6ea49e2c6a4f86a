// The sheet walk of the playback search window (support/sheet_walk.h): the
// window opened with the side bar's search button over the simulated back
// end and over the test back end, with saved conditions, a folded group,
// and thousands of results scrolled into a later group under its pinned
// header.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/all_window.h"
#include "app/playback/playback_search_request.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_searchresult_page.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "container.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

void OpenSearch(HWND) {
    PlaybackPageSettled();
    const HWND sidebar = gui_playback_bar(gui_playback_page_find(), PLAYBACK_SIDEBAR);
    mg_SendMessage(sidebar, MSG_COMMAND, SIDEBAR_SEARCH, static_cast<LPARAM>(gui_sheet_ctrl(sidebar, SIDEBAR_SEARCH)));
}

HWND ResultPage() { return g_result_list.page; }

void Saved(HWND owner) {
    OpenSearch(owner);
    SearchCondition c;
    gui_playback_search_default_condition(&c);
    for (const char* name : {"Front door", "Car park at night", "Loading bay"})
        gui_playback_search_save_condition(g_playback_search_hwnd, &c, name);
}

void Folded(HWND owner) {
    OpenSearch(owner);
    mg_SendMessage(ResultPage(), MSG_CONTAINER_COMMAND, RESULT_ROW_FOLD, 0);
}

void Scrolled(HWND owner) {
    OpenSearch(owner);
    const HWND grid = mg_GetDlgItem(ResultPage(), RESULT_GRID);
    const int rowH = g_result_item_gap + g_result_pic_height + 64;
    // A little past group 2's header: group 2 is pinned.
    mg_SendMessage(grid, MSG_VSCROLL, SB_THUMBTRACK, 30 + 200 * rowH + rowH / 2);
}

// A time range chosen (the conditions window's "Last 2 weeks"): the range box
// shows, last in its row of choices.
void Ranged(HWND owner) {
    OpenSearch(owner);
    g_result_time_preset = 5;
    gui_playback_searchresult_refill(ResultPage());
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }
std::shared_ptr<void> ManyResults() {
    auto backend = std::make_shared<FixtureBackend>();
    backend->Edit([](FixtureRecords& r) {
        r.search_groups = 4;
        r.search_group_items = 1000;
    });
    return backend;
}

const SheetRow kSheets[] = {
    {"window_playback_search", gui_allwin_open, OpenSearch, nullptr},
    {"window_playback_search_results", gui_allwin_open, OpenSearch, TestBackEnd},
    {"window_playback_search_saved", gui_allwin_open, Saved, TestBackEnd},
    {"window_playback_search_folded", gui_allwin_open, Folded, TestBackEnd},
    {"window_playback_search_ranged", gui_allwin_open, Ranged, TestBackEnd},
    {"window_playback_search_scrolled", gui_allwin_open, Scrolled, ManyResults},
};

class PlaybackSearchSheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        SkipLiveViewFullScreen();
    }
};

TEST_P(PlaybackSearchSheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) {
    Walk(GetParam());
    EXPECT_EQ(g_playback_search_hwnd, HWND_INVALID);
}

INSTANTIATE_TEST_SUITE_P(Sheets, PlaybackSearchSheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PlaybackSearchSweep : public SheetSweepTest {};

TEST_F(PlaybackSearchSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
