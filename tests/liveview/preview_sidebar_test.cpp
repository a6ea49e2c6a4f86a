// The side bar's channel list (names, the search filter, the selected
// window's row) and the instant playback pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/app_messages.h"
#include "app/kit/value_formats.h"
#include "app/liveview/preview_instplay.h"
#include "app/liveview/preview_sidebar.h"
#include "app/playback/playback_state.h"
#include "dialog.h"
#include "edit.h"
#include "item_list.h"
#include "listview.h"
#include "liveview/live_view_support.h"
#include "message_numbers.h"
#include "support/backend_fixture.h"
#include "trackbar.h"

namespace {

class SideBarTest : public LiveViewSuite {
protected:
    static HWND ChannelPage() { return gui_preview_sheet_page(Live(), PREVIEW_SIDEBAR_SHEET); }
    static HWND List() { return mg_GetDlgItem(ChannelPage(), PREVSIDEBAR_LIST); }
    static HWND Search() { return mg_GetDlgItem(ChannelPage(), PREVSIDEBAR_SEARCH); }
    static std::vector<std::string> Rows() {
        std::vector<std::string> names;
        const int count = static_cast<int>(mg_SendMessage(List(), LISTVIEW_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            ListViewSubItemInfo cell{};
            cell.nItem = i;
            cell.subItem = 1;
            cell.pszText = text;
            mg_SendMessage(List(), LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
            names.push_back(text);
        }
        return names;
    }
    static void Type(const std::string& text) {
        for (char c : text) mg_SendMessage(Search(), MSG_KEYCHAR, static_cast<unsigned char>(c), 0);
        Pump();
    }
    // The names of channels 1..16 that contain filter, in order.
    static std::vector<std::string> Expected(const std::string& filter) {
        std::vector<std::string> names;
        for (int c = 1; c <= 16; c++) {
            char name[64];
            gui_chan_name_get(sizeof name, name, c);
            if (std::string(name).find(filter) != std::string::npos) names.push_back(name);
        }
        return names;
    }
};

// The device's names ("IPCamera 1".. here), filtered as the user types.
TEST_F(SideBarTest, ListsTheChannelsWhoseNamesHoldTheSearchText) {
    InAllWindow([] {
        ASSERT_NE(List(), HWND_INVALID);
        EXPECT_EQ(Rows(), Expected(""));
        EXPECT_EQ(Rows().size(), 16u);
        Type("3");
        EXPECT_EQ(Rows(), Expected("3"));
        EXPECT_EQ(Rows().size(), 2u);  // 3 and 13
        Type("x");
        EXPECT_TRUE(Rows().empty());
        mg_SetWindowText(Search(), "");
        mg_SendMessage(ChannelPage(), PREVSIDEBAR_REFILL, 0, 0);
        EXPECT_EQ(Rows().size(), 16u);
        // The search takes no more than the 16 bytes the filter reads, so
        // nothing typed is left out of the filter unseen.
        Type(std::string(40, 'a'));
        char text[64] = "";
        mg_GetWindowText(Search(), text, sizeof text);
        EXPECT_EQ(std::string(text), std::string(16, 'a'));
    });
}

TEST_F(SideBarTest, FirstFillFramesTheFirstListedChannelAndMarksTheSelectedWindow) {
    FixtureBackend backend;
    InAllWindow([&] {
        mg_SetWindowText(Search(), "Door");
        g_preview_frame_channel = -1;
        gui_preview_sidebar_fill(ChannelPage());
        EXPECT_EQ(g_preview_frame_channel, 1);
        g_preview_frame_channel = 7;
        gui_preview_sidebar_fill(ChannelPage());
        EXPECT_EQ(g_preview_frame_channel, 7);
        // Window 2 of the four-window layout shows channel 3: its row.
        g_preview_sel_window = 2;
        gui_preview_sidebar_fill(ChannelPage());
        EXPECT_EQ(mg_SendMessage(List(), ITEMVIEW_GETHILIGHTINDEX, 0, 0), 2);
        // Without the layouts the selected window's row is not known.
        backend.SetResult(sc_if_get_preview_cfg, -1);
        g_preview_sel_window = 3;
        gui_preview_sidebar_fill(ChannelPage());
        EXPECT_NE(mg_SendMessage(List(), ITEMVIEW_GETHILIGHTINDEX, 0, 0), 3);
    });
}

class InstantPaneTest : public LiveViewSuite {};

TEST_F(InstantPaneTest, ShowsPositionsAgainstAKnownLengthAndClosesWithZero) {
    int steps = 0;
    Inside([&] {
        const HWND pane = mg_GetActiveWindow();
        const HWND track = mg_GetDlgItem(pane, INSTPLAY_TRACKBAR);
        ASSERT_NE(track, HWND_INVALID);
        EXPECT_EQ(g_play_mode, 5);
        EXPECT_EQ(g_instplay_total, -1);
        // No length yet: positions are ignored.
        EXPECT_EQ(mg_SendMessage(pane, MSG_PLAY_PROGRESS, 30, 0), 0);
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), 0);
        g_instplay_total = 200;
        const struct {
            int seconds, percent;
        } rows[] = {{50, 25}, {199, 99}, {200, 100}, {250, 100}, {0, 0}};
        for (const auto& row : rows) {
            mg_SendMessage(pane, MSG_PLAY_PROGRESS, static_cast<WPARAM>(row.seconds), 0);
            EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0), row.percent) << row.seconds;
        }
        EXPECT_EQ(mg_SendMessage(pane, MSG_WHEELFORWARD, 0, 0), 0);
        testing::internal::CaptureStdout();
        mg_SendMessage(track, TRACKBAR_SETPOS, 40, 0);
        Command(pane, INSTPLAY_TRACKBAR, TRACKBAR_N_RELEASED);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "---PLAY_SKIP_BY_PERCENT_E sc_play_skip error!!!\n---percent = 40\n");
        steps++;
        Command(pane, INSTPLAY_EXIT);
    });
    EXPECT_EQ(gui_instplay_open(Owner(), 400, 500, 384, 48), 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(g_instplay_total, 0);
}

// Keys in the pane: the navigation keys change nothing; Esc ends it as its
// close does (end code 0, no length).
TEST_F(InstantPaneTest, NavigationKeysDoNothingAndEscClosesItAsItsClose) {
    bool stayed = false;
    Inside([&] {
        const HWND pane = mg_GetActiveWindow();
        // Return, Tab, the arrows, Page Up/Down, Home and End.
        for (int key : {28, 15, 103, 105, 106, 108, 104, 109, 102, 107}) mg_SendMessage(pane, MSG_KEYDOWN, key, 0);
        stayed = mg_GetActiveWindow() == pane && g_instplay_total == -1;
        mg_SendMessage(pane, MSG_KEYDOWN, 1, 0);
    });
    EXPECT_EQ(gui_instplay_open(Owner(), 400, 500, 384, 48), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(g_instplay_total, 0);
}

}  // namespace
