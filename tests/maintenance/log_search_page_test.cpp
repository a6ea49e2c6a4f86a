// The log search page: the minor types the device offers, ticked; the
// condition a search hands the back end; every refusal, the page's own and
// the back end's; and the results opened after a search that found entries.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_search_page.h"
#include "app/maintenance/log_types.h"
#include "app/search/format_dialog.h"
#include "backend/sc_call_table.h"
#include "button.h"
#include "combobox.h"
#include "crt_time.h"
#include "listview.h"
#include "maintenance/log_suite.h"
#include "message_box.h"
#include "support/backend_fixture.h"

namespace {

class LogSearchPage : public LogSuite {
protected:
    static HWND List(HWND page) { return mg_GetDlgItem(page, LOG_SUBTYPE); }
    static int Rows(HWND page) { return static_cast<int>(Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEMCOUNT)); }
    // Rows of each major type (alarm, exception, operation, information) and how many are ticked.
    static std::vector<int> RowsByMajor(HWND page, int* ticked) {
        std::vector<int> by(4, 0);
        *ticked = 0;
        for (int i = 0; i < Rows(page); i++) {
            const auto key = static_cast<uint32_t>(Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEMKEY, i));
            by[(key >> 16) - 1]++;
            *ticked += Ask(page, LOG_SUBTYPE, LISTVIEW_GETCHECK, i) == 1;
        }
        return by;
    }
    // The row of an operation code, -1 when none.
    static int RowOf(HWND page, uint32_t major, uint32_t minor) {
        for (int i = 0; i < Rows(page); i++)
            if (static_cast<uint32_t>(Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEMKEY, i)) == (major << 16 | minor)) return i;
        return -1;
    }
    static void Choose(HWND page, int major) {
        Ask(page, LOG_MAINTYPE, COMBOBOX_SETSELECTED, static_cast<WPARAM>(major));
        Command(page, LOG_MAINTYPE, COMBOBOX_N_SELECTED);
    }
    static void SetTimes(HWND page, int64_t start, int64_t end) {
        Ask(page, LOG_TIME_START, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)));
        Ask(page, LOG_TIME_END, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(end)));
    }
    // Today's midnight as the page starts from it.
    static int64_t Midnight() {
        const int64_t now = _time64(nullptr);
        struct tm d = *_gmtime64(&now);
        d.tm_hour = d.tm_min = d.tm_sec = 0;
        d.tm_isdst = -1;
        return _mktime64(&d);
    }
    static std::string HintText() {
        if (g_hintbox_hwnd == HWND_INVALID) return "";
        const char* caption = GetWindowCaption(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID));
        return caption ? caption : "";
    }
};

// With the simulated device's abilities: 40 alarm, 18 exception, 82
// operation and 17 information rows, every one ticked, the box set.
TEST_F(LogSearchPage, OffersTheDevicesMinorTypesAllTicked) {
    OnLogPage([](HWND page) {
        EXPECT_EQ(Ask(page, LOG_MAINTYPE, COMBOBOX_GETSELECTED), 65535);
        int ticked = 0;
        EXPECT_EQ(RowsByMajor(page, &ticked), (std::vector<int>{40, 18, 82, 17}));
        EXPECT_EQ(ticked, 157);
        EXPECT_EQ(Ask(page, LOG_SUBTYPE_ALL, BUTTON_GETCHECK), BST_CHECKED);
        EXPECT_EQ(RowOf(page, 1, 24), -1) << "video quality is never offered";
        EXPECT_EQ(RowOf(page, 3, 257), -1) << "nor are array operations";
        EXPECT_NE(RowOf(page, 3, 80), -1);
        Choose(page, 1);
        EXPECT_EQ(RowsByMajor(page, &ticked), (std::vector<int>{40, 0, 0, 0}));
        EXPECT_EQ(ticked, 40);
    });
}

// The condition: whole major types as 65535, a partly ticked one as its
// ticked codes in list order; today's times; at most 2000 entries.
TEST_F(LogSearchPage, TheConditionNamesWhatIsTicked) {
    FixtureBackend backend;
    backend.SetResult(sc_log_search, 0);  // nothing found: no dialog
    OnLogPage([&](HWND page) {
        InsideWhen(BoxOpen, [] { AnswerActiveBox(IDOK); });
        Command(page, LOG_SEARCH);
        auto cond = backend.LastInput<LogSearchCond>(sc_log_search);
        ASSERT_TRUE(cond);
        for (int g = 0; g < 4; g++) EXPECT_EQ(cond->minor[g][0], 65535u) << g;
        EXPECT_EQ(cond->start, Midnight());
        EXPECT_EQ(cond->end, Midnight() + 86399);
        EXPECT_EQ(cond->max_entries, 2000u);
        EXPECT_EQ(cond->word_4112, 0u);

        // One operation row unticked: the other 81 operation codes in list order.
        const int row = RowOf(page, 3, 80);
        std::vector<uint32_t> expected;
        for (int i = 0; i < Rows(page); i++) {
            const auto key = static_cast<uint32_t>(Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEMKEY, i));
            if (key >> 16 == 3 && i != row) expected.push_back(key & 0xFFFF);
        }
        Ask(page, LOG_SUBTYPE, LISTVIEW_UNCHECKITEM, 0, Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEM, row));
        InsideWhen(BoxOpen, [] { AnswerActiveBox(IDOK); });
        Command(page, LOG_SEARCH);
        cond = backend.LastInput<LogSearchCond>(sc_log_search);
        ASSERT_TRUE(cond);
        expected.push_back(0);  // the words after them stay 0
        EXPECT_EQ(std::vector<uint32_t>(cond->minor[2], cond->minor[2] + 82), expected);
        EXPECT_EQ(cond->minor[0][0], 65535u);
        EXPECT_EQ(cond->minor[1][0], 65535u);
        EXPECT_EQ(cond->minor[3][0], 65535u);

        // Alarm types only: nothing of the other three.
        Choose(page, 1);
        InsideWhen(BoxOpen, [] { AnswerActiveBox(IDOK); });
        Command(page, LOG_SEARCH);
        cond = backend.LastInput<LogSearchCond>(sc_log_search);
        ASSERT_TRUE(cond);
        EXPECT_EQ(cond->minor[0][0], 65535u);
        for (int g = 1; g < 4; g++) EXPECT_EQ(cond->minor[g][0], 0u) << g;
    });
}

// The search flag is cleared as the condition is made, and the output may
// be switched again by the time the back end searches.
TEST_F(LogSearchPage, TheSearchFlagIsClearedAndTheOutputSwitchGivenBackBeforeTheSearch) {
    FixtureBackend backend;
    int flag = -1, allowed = -1, enabled = -1;
    backend.Override(sc_log_search, [&](LogSearchCond*) {
        flag = g_log_search_flag;
        allowed = g_dispdev_switch_allowed;
        enabled = g_dispdev_switch_enabled;
        return 0;
    });
    g_log_search_flag = 1;
    g_dispdev_switch_allowed = g_dispdev_switch_enabled = 0;
    OnLogPage([&](HWND page) {
        InsideWhen(BoxOpen, [] { AnswerActiveBox(IDOK); });
        Command(page, LOG_SEARCH);
    });
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(enabled, 1);
}

// The box and the list follow each other: a row unticked clears the box,
// the box ticks or clears every row.
TEST_F(LogSearchPage, TheAllBoxAndTheListFollowEachOther) {
    OnLogPage([](HWND page) {
        const HWND list = List(page);
        const LRESULT row = Ask(page, LOG_SUBTYPE, LISTVIEW_GETITEM, 3);
        // A click on the row's box, as the list reports it.
        Ask(page, LOG_SUBTYPE, LISTVIEW_UNCHECKITEM, 0, row);
        Command(page, LOG_SUBTYPE, LISTVIEW_N_ROWUNCHECKED);
        EXPECT_EQ(Ask(page, LOG_SUBTYPE_ALL, BUTTON_GETCHECK), BST_UNCHECKED);
        Ask(page, LOG_SUBTYPE, LISTVIEW_CHECKITEM, 0, row);
        Command(page, LOG_SUBTYPE, LISTVIEW_N_ROWCHECKED);
        EXPECT_EQ(Ask(page, LOG_SUBTYPE_ALL, BUTTON_GETCHECK), BST_CHECKED) << "every row ticked again";
        // The box clicked off clears every row; on again ticks them all.
        Ask(page, LOG_SUBTYPE_ALL, BUTTON_SETCHECK, BST_UNCHECKED);
        Command(page, LOG_SUBTYPE_ALL, BUTTON_N_CLICKED);
        int ticked = -1;
        RowsByMajor(page, &ticked);
        EXPECT_EQ(ticked, 0);
        Ask(page, LOG_SUBTYPE_ALL, BUTTON_SETCHECK, BST_CHECKED);
        Command(page, LOG_SUBTYPE_ALL, BUTTON_N_CLICKED);
        RowsByMajor(page, &ticked);
        EXPECT_EQ(ticked, Rows(page));
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETHEADVALUE, 0, 0), 1);
    });
}

// Refusals: an end before the start is the page's own and asks nothing of
// the back end; an empty choice is the back end's (-3) and puts the focus
// on the list; the simulated device finds nothing.
TEST_F(LogSearchPage, RefusalsSayWhy) {
    std::vector<std::string> time, minor, none;
    {
        FixtureBackend backend;
        OnLogPage([&](HWND page) {
            SetTimes(page, 1000000, 999999);
            InsideWhen(BoxOpen, [&] { time = AnswerActiveBox(IDOK); });
            Command(page, LOG_SEARCH);
            EXPECT_EQ(backend.Calls(sc_log_search), 0u);

            SetTimes(page, 1000000, 1000000);
            Ask(page, LOG_SUBTYPE_ALL, BUTTON_SETCHECK, BST_UNCHECKED);
            Command(page, LOG_SUBTYPE_ALL, BUTTON_N_CLICKED);
            InsideWhen(BoxOpen, [&] { minor = AnswerActiveBox(IDOK); });
            Command(page, LOG_SEARCH);
            EXPECT_EQ(backend.Calls(sc_log_search), 1u) << "equal times are searched";
            auto cond = backend.LastInput<LogSearchCond>(sc_log_search);
            ASSERT_TRUE(cond);
            for (int g = 0; g < 4; g++) EXPECT_EQ(cond->minor[g][0], 0u);
            EXPECT_EQ(GetFocusChild(page), List(page));
            EXPECT_EQ(Ask(page, LOG_MAINTYPE, COMBOBOX_GETSELECTED), 65535) << "the choice stays";
        });
    }
    OnLogPage([&](HWND page) {
        InsideWhen(BoxOpen, [&] { none = AnswerActiveBox(IDOK); });
        Command(page, LOG_SEARCH);
        Command(page, LOG_EXPORT);
        EXPECT_EQ(HintText(), "A local export is running; please wait.");
        mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    });
    EXPECT_NE(Joined(time).find("The end time comes before the start time."), std::string::npos) << Joined(time);
    EXPECT_NE(Joined(minor).find("Choose at least one minor type."), std::string::npos) << Joined(minor);
    EXPECT_NE(Joined(none).find("No log entries were found."), std::string::npos) << Joined(none);
}

// More entries than the maximum: the overload text, then the results.
TEST_F(LogSearchPage, AnOverloadOpensTheResultsAfterSaying) {
    FixtureBackend backend;
    backend.records().log_count = 2500;
    std::vector<std::string> said;
    int rows = -1;
    bool menuHeld = false;
    OnLogPage([&](HWND page) {
        InsideWhen(BoxOpen, [&] { said = AnswerActiveBox(IDOK); });
        InsideWhen([] { return OpenSheet("win_logresult") != HWND_INVALID; }, [&] {
            const HWND dlg = OpenSheet("win_logresult");
            rows = static_cast<int>(Ask(dlg, LOGRESULT_LIST, LISTVIEW_GETITEMCOUNT));
            menuHeld = !mg_IsWindowEnabled(LogPageHost());
            EndSheet(dlg);
        });
        Command(page, LOG_SEARCH);
        EXPECT_TRUE(mg_IsWindowEnabled(LogPageHost())) << "the menu page is enabled again";
    });
    EXPECT_NE(Joined(said).find("More than 2000 entries match; the first 2000 are listed."), std::string::npos)
        << Joined(said);
    EXPECT_EQ(rows, 100);
    EXPECT_TRUE(menuHeld);
    EXPECT_EQ(g_log_total, 2500);
}

}  // namespace
