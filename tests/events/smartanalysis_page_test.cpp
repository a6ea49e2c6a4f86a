// The smart analysis page as a user reaches it: the tree's items by the
// device's record-analysis ability, the page it opens on, the entry checks
// of the top bar and of the tree with their hints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/kit/sheet_widgets.h"
#include "events/smartanalysis_suite.h"
#include "support/backend_fixture.h"

namespace {

class SmartAnalysisPageTest : public SmartAnalysisSuite {
protected:
    static std::vector<std::string> Items(HWND frame) {
        std::vector<std::string> out;
        const HWND tree = Tree(frame);
        const LRESULT root = mg_SendMessage(tree, TREEVIEW_GETROOT, 0, 0);
        for (LRESULT n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, root); n;
             n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, n)) {
            char text[128] = "";
            mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static std::string Selected(HWND frame) {
        char text[128] = "";
        const LRESULT node = mg_SendMessage(Tree(frame), TREEVIEW_GETSELECTED, 0, 0);
        mg_SendMessage(Tree(frame), TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void Choose(HWND frame, const char* text) {
        const LRESULT node = mg_SendMessage(Tree(frame), TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(text));
        mg_SendMessage(Tree(frame), TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pump();
    }
    static std::string Hint() {
        if (g_hintbox_hwnd == HWND_INVALID) return "";
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID), text, sizeof text);
        return text;
    }
};

// The records item and page come with the device's record-analysis word.
TEST_F(SmartAnalysisPageTest, TheTreeFollowsTheRecordAbilityAndOpensOnTheFirstPage) {
    const struct {
        uint32_t ability;
        std::vector<std::string> items;
        int shown;
    } cases[] = {
        {0, {"Counting", "Heat map"}, SMARTANALYSIS_PAGE_TRAFFIC},
        {1, {"Records", "Counting", "Heat map"}, SMARTANALYSIS_PAGE_RECORD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ability);
        g_device_ability->record_analysis = c.ability;
        bool ran = false;
        OnPage([&](HWND frame) {
            ran = true;
            ASSERT_TRUE(gui_window_valid(Tree(frame)));
            EXPECT_EQ(Items(frame), c.items);
            EXPECT_EQ(gui_sheet_smartanalysis_first_item(), c.shown);
            EXPECT_EQ(Shown(frame), c.shown);
            EXPECT_EQ(Selected(frame), c.items[0]);
            EXPECT_EQ(mg_SendMessage(Sheet(frame), PROPSHEET_GETPAGECOUNT, 0, 0), SMARTANALYSIS_PAGE_COUNT);
            Choose(frame, "Heat map");
            EXPECT_EQ(Shown(frame), SMARTANALYSIS_PAGE_HEATMAP);
            EXPECT_EQ(GetFocusChild(frame), Tree(frame)) << "the tree keeps the focus";
        });
        EXPECT_TRUE(ran);
    }
}

// A user other than the administrator needs a channel of 1..16: without
// one every page is refused, -130 when the device has no camera at all.
TEST_F(SmartAnalysisPageTest, AUserWithoutChannelsIsRefusedEveryPage) {
    const struct {
        int channelsAnswer;
        int code;
    } cases[] = {{0, -130}, {5, -131}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        FixtureBackend backend;
        backend.records().dev_channels = ChannelSet{};
        backend.Override(sc_get_dev_chan_set, [&c](ChannelSet* set) {
            if (set) *set = ChannelSet{};
            return c.channelsAnswer;
        });
        g_login_user[0] = 2;
        for (int i = 0; i < SMARTANALYSIS_PAGE_COUNT; i++)
            EXPECT_EQ(gui_smartanalysis_page_check(i), i == 0 ? -129 : c.code) << "page " << i;
        EXPECT_EQ(gui_sheet_smartanalysis_first_item(), -129) << "page 0's code";
        g_login_user[0] = 0;
    }
    EXPECT_EQ(gui_smartanalysis_page_check(3), -129);
    EXPECT_EQ(gui_smartanalysis_page_check(-1), -129);
}

// The channels go while the page is open: the tree's choice is refused with
// its hint and the selection goes back to the page shown.
TEST_F(SmartAnalysisPageTest, ARefusedTreeChoiceShowsItsHintAndGoesBack) {
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        ASSERT_EQ(Shown(frame), SMARTANALYSIS_PAGE_TRAFFIC);
        g_login_user[0] = 2;
        backend.Edit([](FixtureRecords& r) { r.dev_channels = ChannelSet{}; });
        Choose(frame, "Heat map");
        EXPECT_EQ(Shown(frame), SMARTANALYSIS_PAGE_TRAFFIC) << "a refused page is never shown";
        EXPECT_EQ(Selected(frame), "Counting");
        EXPECT_EQ(Hint(), gui_res_caption("commons", "noipcconnected"));
        g_login_user[0] = 0;
    });
}

// Left on a page gives the tree the focus back; Up past the first item
// gives it to the top bar's smart analysis button.
TEST_F(SmartAnalysisPageTest, KeysLeaveThePageForTheTreeAndTheTreeForTheTopBar) {
    OnPage([&](HWND frame) {
        const HWND traffic = Page(frame, SMARTANALYSIS_PAGE_TRAFFIC);
        ASSERT_TRUE(gui_window_valid(traffic));
        SetFocusChild(mg_GetDlgItem(traffic, 20302));
        mg_SendMessage(traffic, MSG_KEYDOWN, 105, 0);
        Pump();
        EXPECT_EQ(GetFocusChild(frame), Tree(frame));
        gui_smartanalysis_tree_notify(Tree(frame), SMARTANALYSIS_TREE, TREEVIEW_N_LEAVE, 1);
        Pump();
        EXPECT_EQ(GetFocusChild(g_topbar_hwnd), mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 3));
    });
}

}  // namespace
