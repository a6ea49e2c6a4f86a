// The log result dialog and its page skip tool: a hundred entries to a
// page, the tool's buttons and focus for the page shown, jumps to a typed
// page and their refusals, the chosen entry's index, and playback around
// an entry's time.
#include <gtest/gtest.h>

#include <string>

#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "app/maintenance/page_skip_tool.h"
#include "app/playback/small_player.h"
#include "button.h"
#include "edit.h"
#include "listview.h"
#include "maintenance/log_suite.h"
#include "message_box.h"
#include "support/backend_fixture.h"

namespace {

class LogResult : public LogSuite {
protected:
    // Opens the dialog on a search result of total entries and runs check in it.
    static void OnResult(int total, std::function<void(HWND dlg)> check) {
        g_log_result = LogSearchResult{{0, 0, total}};
        Inside([check] {
            const HWND dlg = OpenSheet("win_logresult");
            check(dlg);
            EndSheet(dlg);
        });
        gui_logresult_open(Owner());
    }
    static int Rows(HWND dlg) { return static_cast<int>(Ask(dlg, LOGRESULT_LIST, LISTVIEW_GETITEMCOUNT)); }
    static std::string Cell(HWND dlg, int row, int column) {
        char text[128] = "";
        ListViewSubItemInfo info{};
        info.nItem = row;
        info.subItem = column;
        info.pszText = text;
        info.nTextMax = sizeof text;
        Ask(dlg, LOGRESULT_LIST, LISTVIEW_GETSUBITEMTEXT, Ask(dlg, LOGRESULT_LIST, LISTVIEW_GETITEM, row),
            reinterpret_cast<LPARAM>(&info));
        return text;
    }
    static void Click(HWND dlg, int id) { Command(dlg, id, BUTTON_N_CLICKED); }
    // first, previous, next, last enabled, as a string "1100".
    static std::string Buttons(HWND dlg) {
        std::string s;
        for (int id : {PAGESKIP_FIRST, PAGESKIP_PREV, PAGESKIP_NEXT, PAGESKIP_LAST}) s += Enabled(dlg, id) ? '1' : '0';
        return s;
    }
    static int FocusId(HWND dlg) {
        const HWND f = GetFocusChild(dlg);
        return f && f != HWND_INVALID ? mg_GetDlgCtrlID(f) : -1;
    }
};

// 250 entries: three pages, the last of 50 (entries 201 to 250); next on
// the last page and previous on the first do nothing; the tool shows where.
TEST_F(LogResult, PagesOfAHundredWithTheToolFollowing) {
    FixtureBackend backend;
    backend.records().log_count = 250;
    OnResult(250, [&](HWND dlg) {
        EXPECT_EQ(g_log_page_count, 3);
        EXPECT_EQ(Rows(dlg), 100);
        EXPECT_EQ(Cell(dlg, 0, LOGRESULT_COL_NO), "1");
        EXPECT_EQ(Text(dlg, PAGESKIP_RESULT), "Total 250, page 1 of 3");
        EXPECT_EQ(Buttons(dlg), "0011");
        EXPECT_EQ(FocusId(dlg), LOGRESULT_CLOSE) << "a new result starts on Close";
        Click(dlg, PAGESKIP_PREV);
        EXPECT_EQ(g_log_page, 1);
        EXPECT_EQ(backend.Calls(sc_log_get_detail), 100u) << "one fetch per row; no refill";

        Click(dlg, PAGESKIP_NEXT);
        EXPECT_EQ(Buttons(dlg), "1111");
        EXPECT_EQ(g_log_index, 100);
        Click(dlg, PAGESKIP_LAST);
        EXPECT_EQ(Rows(dlg), 50);
        EXPECT_EQ(Cell(dlg, 0, LOGRESULT_COL_NO), "201");
        EXPECT_EQ(Cell(dlg, 49, LOGRESULT_COL_NO), "250");
        EXPECT_EQ(Text(dlg, PAGESKIP_RESULT), "Total 250, page 3 of 3");
        EXPECT_EQ(Buttons(dlg), "1100");
        EXPECT_EQ(FocusId(dlg), PAGESKIP_PREV);
        const size_t fetched = backend.Calls(sc_log_get_detail);
        Click(dlg, PAGESKIP_NEXT);
        EXPECT_EQ(g_log_page, 3);
        EXPECT_EQ(backend.Calls(sc_log_get_detail), fetched);
        Click(dlg, PAGESKIP_FIRST);
        EXPECT_EQ(g_log_page, 1);
        EXPECT_EQ(FocusId(dlg), PAGESKIP_NEXT);
    });
}

// The entries shown are the back end's by position: the time column is the
// fixture's time of each entry, the major type's icon and caption beside.
TEST_F(LogResult, RowsShowTheirEntries) {
    FixtureBackend backend;
    backend.records().log_count = 3;
    OnResult(3, [](HWND dlg) {
        for (int i = 0; i < 3; i++) {
            LogDetail e;
            gui_log_fetch(i, &e);
            char time[64];
            gui_logresult_time_text(e.time, time);
            EXPECT_EQ(Cell(dlg, i, LOGRESULT_COL_TIME), time) << i;
            char major[LOG_CAPTION_SIZE] = "";
            gui_log_major_caption(&e, major);
            EXPECT_EQ(Cell(dlg, i, LOGRESULT_COL_MAJOR), major) << i;
        }
        EXPECT_NE(Cell(dlg, 0, LOGRESULT_COL_MAJOR), Cell(dlg, 1, LOGRESULT_COL_MAJOR));
    });
}

// A typed page: the current one does nothing, 0, one past the last and an
// empty field are refused with the focus back in the field; the field
// takes four digits and nothing else.
TEST_F(LogResult, JumpsToATypedPage) {
    FixtureBackend backend;
    backend.records().log_count = 250;
    std::vector<std::string> refusals;
    OnResult(250, [&](HWND dlg) {
        const HWND field = mg_GetDlgItem(dlg, PAGESKIP_PAGE);
        for (char c : std::string("12a345")) mg_SendMessage(field, MSG_KEYCHAR, static_cast<unsigned char>(c), 0);
        EXPECT_EQ(Text(dlg, PAGESKIP_PAGE), "1234");
        for (const char* typed : {"0", "4", ""}) {
            mg_SetWindowText(field, typed);
            InsideWhen(BoxOpen, [&] { refusals.push_back(Joined(AnswerActiveBox(IDOK))); });
            Click(dlg, PAGESKIP_GO);
            EXPECT_EQ(g_log_page, 1) << typed;
            EXPECT_EQ(FocusId(dlg), PAGESKIP_PAGE) << typed;
        }
        mg_SetWindowText(field, "1");
        const size_t fetched = backend.Calls(sc_log_get_detail);
        Click(dlg, PAGESKIP_GO);
        EXPECT_EQ(backend.Calls(sc_log_get_detail), fetched) << "the current page is not filled again";
        mg_SetWindowText(field, "3");
        Click(dlg, PAGESKIP_GO);
        EXPECT_EQ(g_log_page, 3);
        EXPECT_EQ(Rows(dlg), 50);
    });
    ASSERT_EQ(refusals.size(), 3u);
    for (const std::string& r : refusals) EXPECT_NE(r.find("That page does not exist."), std::string::npos) << r;
}

// No entries: one page without rows, the tool all disabled, the focus on Close.
TEST_F(LogResult, NoEntriesShowOneEmptyPage) {
    OnResult(0, [](HWND dlg) {
        EXPECT_EQ(g_log_page_count, 1);
        EXPECT_EQ(Rows(dlg), 0);
        EXPECT_EQ(Buttons(dlg), "0000");
        EXPECT_FALSE(Enabled(dlg, PAGESKIP_PAGE));
        EXPECT_FALSE(Enabled(dlg, PAGESKIP_GO));
        EXPECT_EQ(FocusId(dlg), LOGRESULT_CLOSE);
    });
}

TEST_F(LogResult, ThePageFieldNarrowsOnANarrowList) {
    EXPECT_EQ(gui_pageskip_field_width(280, 160, 60), 46);
    EXPECT_EQ(gui_pageskip_field_width(300, 160, 60), 60);
    EXPECT_EQ(gui_pageskip_set_index(-5, PAGESKIP_LOG_SLOT), 0);
    EXPECT_EQ(g_log_index, 0);
    EXPECT_EQ(gui_pageskip_set_index(-5, PAGESKIP_SLOTS), -5) << "no such slot: nothing stored";
}

// Row 17 of page 2 opens entry 118 in the detail dialog; back from it the
// page and the choice are as they were.
TEST_F(LogResult, ARowOpensItsEntryInTheDetailDialog) {
    FixtureBackend backend;
    backend.records().log_count = 250;
    int shown = 0;
    OnResult(250, [&](HWND dlg) {
        Click(dlg, PAGESKIP_NEXT);
        Ask(dlg, LOGRESULT_LIST, LISTVIEW_SELECTITEM, 17);
        InsideWhen([] { return OpenSheet("win_logdetail") != HWND_INVALID; }, [&] {
            shown = g_logdetail_pos;
            const HWND detail = OpenSheet("win_logdetail");
            Command(detail, LOGDETAIL_NEXT);
            EndSheet(detail);
        });
        Command(dlg, LOGRESULT_LIST, LISTVIEW_N_DBLCLK);
        EXPECT_EQ(g_log_page, 2);
        EXPECT_EQ(g_log_index, 117);
    });
    EXPECT_EQ(shown, 118);
}

// The largest total the back end can give: its pages counted and its last
// page shown, its last row opening the last entry, with no sum or product
// past what an int holds (the sanitized build stops at one).
TEST_F(LogResult, TheLargestTotalHasItsPagesAndItsLastPage) {
    constexpr int kTotal = 2147483647;
    FixtureBackend backend;
    backend.records().log_count = kTotal;
    int shown = 0;
    OnResult(kTotal, [&](HWND dlg) {
        EXPECT_EQ(g_log_page_count, 21474837);
        Click(dlg, PAGESKIP_LAST);
        EXPECT_EQ(g_log_page, 21474837);
        ASSERT_EQ(Rows(dlg), 47);
        EXPECT_EQ(Cell(dlg, 0, LOGRESULT_COL_NO), "2147483601");
        EXPECT_EQ(Cell(dlg, 46, LOGRESULT_COL_NO), "2147483647");
        EXPECT_EQ(Text(dlg, PAGESKIP_RESULT), "Total 2147483647, page 21474837 of 21474837");
        EXPECT_EQ(Buttons(dlg), "1100");
        Ask(dlg, LOGRESULT_LIST, LISTVIEW_SELECTITEM, 46);
        InsideWhen([] { return OpenSheet("win_logdetail") != HWND_INVALID; }, [&] {
            shown = g_logdetail_pos;
            const HWND detail = OpenSheet("win_logdetail");
            EXPECT_FALSE(Enabled(detail, LOGDETAIL_NEXT)) << "the last entry";
            EndSheet(detail);
        });
        Command(dlg, LOGRESULT_LIST, LISTVIEW_N_DBLCLK);
    });
    EXPECT_EQ(shown, kTotal);
}

// Playback asks for the entry's channel from a minute before to ten
// minutes after; the simulated device has no recording to play.
TEST_F(LogResult, PlaybackAroundAnEntry) {
    LogDetail e{};
    e.time = 1000000;
    e.channel = 5;
    gui_logresult_play_request(g_MainOutput, &e);
    EXPECT_EQ(g_play_small_req.channel, 5);
    EXPECT_EQ(g_play_small_req.start, 999940);
    EXPECT_EQ(g_play_small_req.end, 1000600);

    // Row 17 of page 2 is entry 117; the simulated device plays nothing.
    std::vector<std::string> said;
    {
        FixtureBackend backend;
        backend.records().log_count = 250;
        OnResult(250, [&](HWND dlg) {
            Click(dlg, PAGESKIP_NEXT);
            Ask(dlg, LOGRESULT_LIST, LISTVIEW_SELECTITEM, 17);
            backend.Override(sc_log_get_detail, [](const LogItem* item, LogDetail* d) {
                *d = LogDetail{};
                d->channel = item->index == 117 ? 3 : 0;
                d->time = 2000000;
                return 0;
            });
            InsideWhen(BoxOpen, [&] { said = AnswerActiveBox(IDOK); });
            Command(dlg, LOGRESULT_LIST, LISTVIEW_N_CELLCLICK + LOGRESULT_COL_PLAY);
            EXPECT_EQ(g_log_index, 117);
            EXPECT_EQ(g_play_small_req.channel, 3);
        });
    }
    EXPECT_NE(Joined(said).find("No recording was found for this entry."), std::string::npos) << Joined(said);
}

}  // namespace
