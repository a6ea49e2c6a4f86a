// The playback search: requests built from conditions, the time presets,
// the thumbnail slots, and the search window with its result page reached
// from the side bar's search button over the test back end: saved
// conditions, grouped rows, folding, the pinned header, a live window of
// rows whatever the result count, and what playing, checking, locking and
// exporting hand to the back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/files/search_conditions_window.h"
#include "app/frame/all_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/kit/tab_head.h"
#include "app/playback/playback_search_request.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_searchresult_page.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/search/search_option_tables.h"
#include "app/search/search_records.h"
#include "app_support/result_grid_hand.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "crt_time.h"
#include "dialog.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "property_sheet.h"
#include "resource.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"
#include "window.h"
#include "window_attributes.h"

namespace {

int64_t Local(int y, int mo, int d, int h, int mi, int s) {
    struct tm t {};
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
    t.tm_isdst = -1;
    return _mktime64(&t);
}
int64_t Utc(int y, int mo, int d, int h) {
    // Days since 1970 of a civil date (proleptic Gregorian).
    const int a = mo <= 2 ? 1 : 0, yy = y - a, era = yy / 400, yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1, doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (static_cast<int64_t>(era) * 146097 + doe - 719468) * 86400 + h * 3600;
}

// ---- time presets ---------------------------------------------------------------

struct PresetCase {
    const char* name;
    int64_t now;
    int preset;
    int64_t start, end;
};

TEST(PlaybackSearchPresets, BoundsByWeekAndMonth) {
    const int64_t wednesday = Utc(2024, 5, 15, 12), june15 = Utc(2024, 6, 15, 12);
    const PresetCase cases[] = {
        {"today", wednesday, 1, Local(2024, 5, 15, 0, 0, 0), Local(2024, 5, 15, 23, 59, 59)},
        {"yesterday", wednesday, 12, Local(2024, 5, 14, 0, 0, 0), Local(2024, 5, 14, 23, 59, 59)},
        {"two days", wednesday, 2, Local(2024, 5, 13, 0, 0, 0), Local(2024, 5, 14, 23, 59, 59)},
        {"this week from Sunday", wednesday, 4, Local(2024, 5, 12, 0, 0, 0), Local(2024, 5, 15, 23, 59, 59)},
        {"three weeks to last Saturday", wednesday, 6, Local(2024, 4, 21, 0, 0, 0), Local(2024, 5, 11, 23, 59, 59)},
        {"this month", wednesday, 7, Local(2024, 5, 1, 0, 0, 0), Local(2024, 5, 15, 23, 59, 59)},
        {"two whole months", june15, 8, Local(2024, 4, 1, 0, 0, 0), Local(2024, 5, 31, 23, 59, 59)},
        {"three whole months", june15, 9, Local(2024, 3, 1, 0, 0, 0), Local(2024, 5, 31, 23, 59, 59)},
        {"all time", june15, 10, Local(1970, 1, 1, 0, 0, 0), Local(2024, 6, 15, 23, 59, 59)},
    };
    for (const PresetCase& c : cases) {
        int64_t start = -1, end = -1;
        gui_search_time_preset_range_at(c.now, &start, &end, c.preset);
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

// ---- requests from conditions ------------------------------------------------------

class PlaybackSearchRequests : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_playback_state;
        std::memset(g_playback_state.window_chans, 0, sizeof g_playback_state.window_chans);
        g_result_list.file_kind = 2;
        g_result_list.grouping = 0;
    }
    void TearDown() override { g_playback_state = saved_; }
    static bool Flag(const RecordSearchRequest& r, int bit) { return (r.flags[bit / 32] >> (bit % 32)) & 1u; }
    static SearchCondition Default() {
        SearchCondition c;
        gui_playback_search_default_condition(&c);
        return c;
    }
    static void Choose(SearchCondition* c, int type) {
        for (int i = 0; i < c->item_count; i++)
            if ((c->items[i] & ~SEARCH_ITEM_ACTIVE) == type) c->items[i] |= SEARCH_ITEM_ACTIVE;
    }
    PlaybackState saved_;
};

TEST_F(PlaybackSearchRequests, TheDefaultConditionSearchesThePlaybackWindowsChannelsWithNoFilter) {
    g_playback_state.window_chans[0] = 3;
    g_playback_state.window_chans[5] = 7;
    const SearchCondition c = Default();
    EXPECT_EQ(c.kind, SEARCH_KIND_PLAYBACK);
    EXPECT_EQ(c.item_count, 13);
    const int32_t items[13] = {0, 1, 13, 12, 2, 4, 6, 3, 9, 10, 5, 7, 8};
    EXPECT_EQ(0, std::memcmp(c.items, items, sizeof items));
    EXPECT_EQ(c.time_preset, 10);
    EXPECT_EQ(c.channels.word[0], (1u << 2) | (1u << 6));
    auto r = std::make_unique<RecordSearchRequest>();
    gui_playback_search_build_request(r.get(), &c);
    EXPECT_EQ(r->channels.word[0], (1u << 2) | (1u << 6));
    EXPECT_EQ(r->flags[0], 0u);
    EXPECT_EQ(r->record_type, 255);
    EXPECT_EQ(r->person[0], 0);
    EXPECT_EQ(r->vehicle_brand, 0);
    EXPECT_EQ(r->value_word, 1);
    EXPECT_EQ(r->start, 0u + static_cast<uint32_t>(Local(1970, 1, 1, 0, 0, 0)));
    EXPECT_EQ(r->by_channel, 1);
    EXPECT_EQ(r->file_kind, 2);
    // An empty set of windows gives an empty channel set; the set only grows.
    std::memset(g_playback_state.window_chans, 0, sizeof g_playback_state.window_chans);
    ChannelSet set{};
    set.word[1] = 5;
    gui_playback_chans_to_bitset(&set);
    EXPECT_EQ(set.word[0], 0u);
    EXPECT_EQ(set.word[1], 5u);
    EXPECT_EQ(gui_playback_chans_to_bitset(nullptr), nullptr);
}

TEST_F(PlaybackSearchRequests, ChosenItemsSetTheirFlagsAndOnlyARecordTypeAloneShowsLocks) {
    SearchCondition c = Default();
    auto r = std::make_unique<RecordSearchRequest>();
    Choose(&c, SEARCH_ITEM_FILE_STATUS);
    c.file_status = 1;
    gui_playback_search_build_request(r.get(), &c);
    EXPECT_TRUE(Flag(*r, SEARCH_FLAG_RECORD_TYPE));
    EXPECT_EQ(r->record_type, 1);
    EXPECT_EQ(g_result_lockable, 1);
    Choose(&c, SEARCH_ITEM_GENDER);
    Choose(&c, SEARCH_ITEM_PLATE);
    Choose(&c, SEARCH_ITEM_TAG);
    c.person[1] = 2;
    std::strcpy(c.plate, "AB123");
    std::strcpy(c.tag, "gate");
    c.carried = 77;
    gui_playback_search_build_request(r.get(), &c);
    EXPECT_EQ(g_result_lockable, 0);
    for (int bit : {SEARCH_FLAG_RECORD_TYPE, SEARCH_FLAG_PERSON, SEARCH_FLAG_VEHICLE, SEARCH_FLAG_TEXT})
        EXPECT_TRUE(Flag(*r, bit)) << bit;
    EXPECT_FALSE(Flag(*r, SEARCH_FLAG_VALUE));
    EXPECT_EQ(r->person[1], 2);
    EXPECT_STREQ(r->plate, "AB123");
    EXPECT_STREQ(r->text, "gate");
    EXPECT_EQ(r->condition_word, 77);
    // The items from the third on are read; the time and channel items set nothing.
    EXPECT_EQ(r->flags[1] | r->flags[2], 0u);
}

TEST_F(PlaybackSearchRequests, CustomTimesAreTheConditionsOwnAndUnknownPresetsSearchNothing) {
    SearchCondition c = Default();
    auto r = std::make_unique<RecordSearchRequest>();
    c.time_preset = SEARCH_PRESET_CUSTOM;
    c.start = 1000, c.end = 5000;
    gui_playback_search_build_request(r.get(), &c);
    EXPECT_EQ(r->start, 1000u);
    EXPECT_EQ(r->end, 5000u);
    for (int preset : {0, 13}) {
        c.time_preset = preset;
        gui_playback_search_build_request(r.get(), &c);
        EXPECT_EQ(r->start, 0u) << preset;
        EXPECT_EQ(r->end, 0u) << preset;
    }
    gui_playback_search_build_request(nullptr, &c);
    gui_playback_search_build_request(r.get(), nullptr);
}

TEST_F(PlaybackSearchRequests, ARequestBecomesACustomConditionAndTheEndOfTodayIsWrittenBack) {
    auto r = std::make_unique<RecordSearchRequest>();
    r->end = SEARCH_END_OF_TODAY;
    r->flags[0] = 1u << SEARCH_FLAG_RECORD_TYPE | 1u << SEARCH_FLAG_TEXT;
    r->record_type = 1;
    r->person[0] = 9;  // no person flag: not taken
    std::strcpy(r->text, "door");
    r->condition_word = 5;
    gui_playback_search_request_to_condition(r.get());
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, 1);
    EXPECT_EQ(r->start, static_cast<uint32_t>(start));
    EXPECT_EQ(r->end, static_cast<uint32_t>(end));
    const SearchCondition& c = g_search_cond;
    EXPECT_EQ(c.time_preset, SEARCH_PRESET_CUSTOM);
    EXPECT_EQ(c.start, static_cast<int32_t>(start));
    EXPECT_EQ(c.file_status, 1);
    EXPECT_EQ(g_result_lockable, 1);
    EXPECT_EQ(c.person[0], SEARCH_PERSON_ANY);
    EXPECT_EQ(c.brand, SEARCH_BRAND_ANY);
    EXPECT_STREQ(c.tag, "door");
    EXPECT_EQ(c.carried, 5);
    EXPECT_EQ(c.item_count, 13);
}

// ---- thumbnail slots ---------------------------------------------------------------------

TEST(PlaybackSearchPictures, TwoItemsOfOneRowShareAPictureRowAndBothAreFound) {
    ResultListModel m{};
    m.rows_in_view = 2;
    m.items_per_row = 5;
    m.rows[0] = ResultLiveRow{1, 1, 5, 1};
    m.rows[1] = ResultLiveRow{1, 6, 5, 0};
    uint8_t pixels[3 * 16] = {1, 2, 3};
    Bitmap picture{};
    picture.bmBitsPerPixel = 32, picture.bmBytesPerPixel = 4;
    picture.bmWidth = 4, picture.bmHeight = 3, picture.bmPitch = 16;
    picture.bmBits = pixels;
    EXPECT_EQ(gui_result_store_picture(&m, 7, &picture), 1);
    EXPECT_EQ(gui_result_store_picture(&m, 9, &picture), 1);
    EXPECT_EQ(m.slots[0][0].item, 7);
    EXPECT_EQ(m.slots[0][1].item, 9);
    EXPECT_EQ(gui_result_store_picture(&m, 3, &picture), 1);  // another row: the next free picture row
    EXPECT_EQ(m.slots[1][0].item, 3);
    EXPECT_EQ(gui_result_store_picture(&m, 42, &picture), 0);  // in no live row
    Bitmap* found = nullptr;
    EXPECT_EQ(gui_result_find_item(&m, 9, &found), 0);
    EXPECT_EQ(found, &m.slots[0][1].picture);
    EXPECT_NE(found->bmBits, picture.bmBits);  // a copy
    EXPECT_EQ(gui_result_find_item(&m, 7, nullptr), 0);
    EXPECT_EQ(gui_result_find_item(&m, 8, nullptr), -1);
    EXPECT_EQ(gui_result_find_item(nullptr, 7, nullptr), -1);
    gui_result_free_pictures(&m);
    gui_result_free_pictures(&m);
    EXPECT_EQ(gui_result_find_item(&m, 7, nullptr), -1);
    EXPECT_EQ(m.slots[0][0].picture.bmBits, nullptr);
}

// ---- the window and its result page over the test back end ---------------------------

class PlaybackSearchWindow : public PlaybackGuiSuite {
protected:
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        g_playback_search_cond_index = PLAYBACK_COND_DEFAULT;
    }
    // The condition last picked lives as long as the program: the suites
    // after this one start from the program's start, the default.
    void TearDown() override {
        g_playback_search_cond_index = PLAYBACK_COND_DEFAULT;
        PlaybackGuiSuite::TearDown();
    }
    // Opens the search window with the side bar's search button, runs body
    // on its result page and closes it.
    void OnSearchWindow(const std::function<void(HWND window, HWND page)>& body) {
        OnPlaybackPage([&](HWND page) {
            Command(gui_playback_bar(page, PLAYBACK_SIDEBAR), SIDEBAR_SEARCH);
            const HWND window = g_playback_search_hwnd;
            ASSERT_NE(window, HWND_INVALID);
            const HWND tab = mg_GetDlgItem(window, SEARCHWIN_RESULT_TAB);
            const HWND result = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0));
            ASSERT_EQ(result, g_result_list.page);
            body(window, result);
            Pump();
            if (g_playback_search_hwnd != HWND_INVALID) mg_SendMessage(g_playback_search_hwnd, MSG_CLOSE, 0, 0);
            EXPECT_EQ(g_playback_search_hwnd, HWND_INVALID);
        });
    }
    static HWND List(HWND window) { return mg_GetDlgItem(window, SEARCHWIN_COND_LIST); }
    // The conditions of the list's rows, top to bottom (8 the default, i
    // saved condition i; the rows are numbered 0 and i + 1), and their names.
    static int Number(int index) { return index >= PLAYBACK_COND_DEFAULT ? 0 : index + 1; }
    static std::vector<int> RowIds(HWND window) {
        std::vector<int> out;
        const HWND list = List(window);
        const int n = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            const int number = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMNUMBER, i, 0));
            out.push_back(number == 0 ? PLAYBACK_COND_DEFAULT : number - 1);
        }
        return out;
    }
    static std::string RowName(HWND window, int id) {
        const HWND list = List(window);
        return ListCellText(list, mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(Number(id)), 0));
    }
    // A click on a row's cell: the row is selected, then the list reports the cell.
    static void ClickCell(HWND window, int id, int column) {
        const HWND list = List(window);
        const LRESULT row = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(Number(id)), 0);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
        gui_playback_search_list_notify(list, SEARCHWIN_COND_LIST, LISTVIEW_N_CELLCLICK + column, 0);
        Pump();
    }
    static HWND Grid(HWND page) { return mg_GetDlgItem(page, RESULT_GRID); }
    static HWND Item(HWND page, int row, int slot) {
        return gui_result_grid_ctrl(Grid(page), RESULT_ITEM + row * g_result_list.items_per_row + slot);
    }
    static bool Visible(HWND w) { return w != HWND_INVALID && (GetWindowStyle(w) & STYLE_VISIBLE); }
    static std::string Text(HWND w) {
        const char* c = w != HWND_INVALID ? GetWindowCaption(w) : nullptr;
        return c ? c : "";
    }
    // The controls inside the grid.
    static int GridControls(HWND page) {
        const HWND container = GetNextChild(Grid(page), 0);
        int n = 0;
        for (HWND c = GetNextChild(container, 0); c && c != HWND_INVALID; c = GetNextChild(container, c)) n++;
        return n;
    }
    // The click of a result item: its body (part 0), or its play or lock part.
    static void ClickItem(HWND page, int row, int slot, LPARAM part, int code = 0) {
        const int id = RESULT_ITEM + row * g_result_list.items_per_row + slot;
        mg_SendMessage(page, MSG_CONTAINER_COMMAND, static_cast<WPARAM>(id | code << 16), part);
        Pump();
    }
    // Scrolls the grid's bar to pos and waits until its steps are done.
    static void ScrollTo(HWND page, int pos) {
        const HWND grid = Grid(page);
        mg_SendMessage(grid, MSG_VSCROLL, SB_THUMBTRACK, pos);
        EXPECT_TRUE(PumpUntil([&] { return mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0) == pos; }));
        Pump();
    }
    static int FirstItemShown(HWND page) { return g_result_list.rows[0].first_item; }
};

TEST_F(PlaybackSearchWindow, TheSearchButtonOpensTheDefaultConditionAndTheResultsInGroupedRows) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        EXPECT_EQ(RowIds(window), std::vector<int>{PLAYBACK_COND_DEFAULT});
        EXPECT_EQ(RowName(window, PLAYBACK_COND_DEFAULT), "    Default");
        EXPECT_GE(backend.Calls(sc_search_record_files), 1u);
        // Two groups of 12 (the fixture) at 5 a row: a header row each.
        EXPECT_EQ(g_result_list.group_count, 2);
        EXPECT_EQ(g_result_list.items_per_row, 5);
        EXPECT_EQ(g_result_list.total_rows, 6);
        EXPECT_EQ(Text(mg_GetDlgItem(page, RESULT_FILEINFO)), "Found: 24");
        const HWND grid = Grid(page);
        EXPECT_TRUE(Visible(gui_result_grid_ctrl(grid, RESULT_ROW_TEXT)));
        EXPECT_EQ(Text(gui_result_grid_ctrl(grid, RESULT_ROW_TEXT + 1)), "12 files");
        EXPECT_EQ(Text(gui_result_grid_ctrl(grid, RESULT_ROW_TEXT)).rfind("D1 ", 0), 0u);
        EXPECT_EQ(Text(Item(page, 0, 0)).rfind("D1 ", 0), 0u);
        // Row 2 holds the last two items of group 1; row 3 starts group 2 with its header.
        EXPECT_TRUE(Visible(Item(page, 2, 1)));
        EXPECT_FALSE(Visible(Item(page, 2, 2)));
        EXPECT_EQ(g_result_list.rows[3].group, 2);
        EXPECT_TRUE(Visible(gui_result_grid_ctrl(grid, RESULT_ROW_TEXT + 2 * 3)));
        EXPECT_EQ(Text(Item(page, 3, 0)).rfind("D2 ", 0), 0u);
        // The pinned header shows group 1 above the grid.
        EXPECT_EQ(g_result_list.pinned_group, 1);
        EXPECT_TRUE(Visible(mg_GetDlgItem(page, RESULT_PIN_FOLD)));
        EXPECT_EQ(Text(mg_GetDlgItem(page, RESULT_PIN_COUNT)), "12 files");
        // The side bar's host carries the open window's mark.
        EXPECT_TRUE(GetWindowExStyle(GetHosting(window)) & SEARCHWIN_HOSTS);
    });
}

// Esc in the search window, with the result grid focused, goes nowhere: not
// to the full-screen window behind it (whose close is the logout). The
// paging keys have no meaning there either.
TEST_F(PlaybackSearchWindow, EscAndThePagingKeysLeaveTheSearchAsItIs) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        const HWND all = g_allwin_hwnd;
        const HWND grid = Grid(page);
        SetFocusChild(grid);
        const LRESULT pos = mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0);
        for (int key : {109, 104, 108, 103, 15, 1}) {
            SCOPED_TRACE(key);
            mg_SendMessage(window, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
            Pump();
            EXPECT_EQ(g_playback_search_hwnd, window);
            EXPECT_EQ(g_allwin_hwnd, all);
            EXPECT_TRUE(mg_IsWindow(all));
            EXPECT_EQ(mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0), pos);
        }
    });
}

// The conditions window open over the search window goes with it, at once:
// its show-effect flags are off before its close. (A stand-in window takes
// the conditions window's place.)
DWORD g_conditions_flags_at_close;
LRESULT StandInConditionsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE) {
        g_conditions_flags_at_close = GetWindowEffectFlags(hwnd);
        g_searchwin = HWND_INVALID;
        DestroyMainWindowIndirect(hwnd);
        return 0;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(PlaybackSearchWindow, ClosingTakesTheConditionsWindowWithItWithoutItsEffects) {
    FixtureBackend backend;
    HWND conditions = HWND_INVALID;
    OnSearchWindow([&](HWND window, HWND) {
        DialogTemplate tmpl{};
        tmpl.dwStyle = STYLE_VISIBLE;
        tmpl.caption = "";
        tmpl.w = tmpl.h = 100;
        conditions = CreateMainWindowIndirectParam(&tmpl, window, StandInConditionsProc, 0);
        ASSERT_NE(conditions, HWND_INVALID);
        g_searchwin = conditions;
        SetWindowEffectFlags(conditions, 0x00230004u);
        g_conditions_flags_at_close = 0xFFu;
        mg_SendMessage(window, MSG_CLOSE, 0, 0);
        Pump();
    });
    EXPECT_FALSE(mg_IsWindow(conditions));
    EXPECT_EQ(g_searchwin, HWND_INVALID);
    EXPECT_EQ(g_conditions_flags_at_close, 0u);
}

TEST_F(PlaybackSearchWindow, SavingPastEightIsRefusedWithItsHintAndDeletingKeepsTheOthersInOrder) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        SearchCondition c;
        gui_playback_search_default_condition(&c);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(gui_playback_search_save_condition(window, &c, ("cond" + std::to_string(i)).c_str()), 0);
        EXPECT_EQ(RowIds(window), (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
        std::vector<std::string> shown;
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { shown = AnswerActiveBox(IDOK); });
        EXPECT_EQ(gui_playback_search_save_condition(window, &c, "ninth"), -1);
        EXPECT_EQ(shown.back(), "At most 8 conditions can be saved.");
        EXPECT_EQ(g_playback_saved_conds.count, 8);
        // Delete the second of them (identifier 1): the rest move up in order.
        ClickCell(window, 1, 2);
        EXPECT_EQ(RowIds(window), (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(RowName(window, 0), "    cond0");
        EXPECT_EQ(RowName(window, 1), "    cond2");
        EXPECT_EQ(RowName(window, 6), "    cond7");
        // The default row has no delete cell: a click there deletes nothing.
        ClickCell(window, PLAYBACK_COND_DEFAULT, 2);
        EXPECT_EQ(g_playback_saved_conds.count, 7);
    });
    // The next opening starts with the default row only.
    OnSearchWindow([&](HWND window, HWND) { EXPECT_EQ(RowIds(window), std::vector<int>{PLAYBACK_COND_DEFAULT}); });
}

TEST_F(PlaybackSearchWindow, ANameSearchesAndAPlayCellPlaysAndCloses) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        backend.ClearCalls();
        ClickCell(window, PLAYBACK_COND_DEFAULT, 0);
        auto asked = backend.LastInput<RecordSearchRequest>(sc_search_record_files);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->default_condition, 1);
        EXPECT_EQ(asked->record_type, 255);
        EXPECT_EQ(g_playback_state.search.default_condition, 1);
        EXPECT_NE(g_playback_search_hwnd, HWND_INVALID);
        // Nothing found: the play cell hints and the window stays.
        backend.Edit([](FixtureRecords& r) { r.search_groups = 0; });
        ClickCell(window, PLAYBACK_COND_DEFAULT, 1);
        EXPECT_EQ(HintText(), "No file found.");
        EXPECT_EQ(Text(mg_GetDlgItem(page, RESULT_FILEINFO)), "Found: 0");
        EXPECT_NE(g_playback_search_hwnd, HWND_INVALID);
        backend.Edit([](FixtureRecords& r) { r.search_groups = 2; });
        ClickCell(window, PLAYBACK_COND_DEFAULT, 1);
        EXPECT_EQ(g_playback_search_hwnd, HWND_INVALID);
    });
}

TEST_F(PlaybackSearchWindow, FoldingAGroupHidesItsRowsAndUnfoldingBringsThemBack) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND, HWND page) {
        const HWND grid = Grid(page);
        mg_SendMessage(page, MSG_CONTAINER_COMMAND, RESULT_ROW_FOLD, 0);
        Pump();
        EXPECT_EQ(g_result_list.total_rows, 4);
        EXPECT_EQ(g_result_list.rows[1].group, 2);
        EXPECT_EQ(g_result_list.rows[1].header, 1);
        EXPECT_TRUE(Visible(Item(page, 0, 4)));
        // Group 1's second and third rows are gone: row 1 is group 2's header row.
        EXPECT_EQ(Text(Item(page, 1, 0)).rfind("D2 ", 0), 0u);
        EXPECT_FALSE(Visible(Item(page, 4, 0)));
        EXPECT_EQ(GetWindowAdditionalData(gui_result_grid_ctrl(grid, RESULT_ROW_FOLD)),
                  reinterpret_cast<DWORD_PTR>(&g_searchresult.bitmaps[RBMP_FOLD]));
        // The pinned header's fold button unfolds the pinned group again.
        mg_SendMessage(page, MSG_COMMAND, RESULT_PIN_FOLD, 0);
        Pump();
        EXPECT_EQ(g_result_list.total_rows, 6);
        EXPECT_EQ(Text(Item(page, 1, 0)).rfind("D1 ", 0), 0u);
    });
}

// The pinned header's fold button, clicked by hand once the wheel has moved
// the grid, folds and unfolds its group, at both screens.
TEST_F(PlaybackSearchWindow, ThePinnedFoldButtonFoldsItsGroupAfterTheWheel) {
    FixtureBackend backend;
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        SCOPED_TRACE(output == g_AuxOutput ? "720x576" : "1920x1080");
        OnSearchWindow([](HWND, HWND page) { ExpectPinnedFoldByHand(page, {RESULT_GRID, RESULT_PIN_FOLD, RESULT_ITEM}); });
    }
}

TEST_F(PlaybackSearchWindow, ThousandsOfResultsScrollWithAFixedNumberOfLiveRowsAndThePinnedHeaderFollows) {
    FixtureBackend backend;
    int few = 0;
    OnSearchWindow([&](HWND, HWND page) { few = GridControls(page); });
    backend.Edit([](FixtureRecords& r) {
        r.search_groups = 4;
        r.search_group_items = 1000;
    });
    OnSearchWindow([&](HWND, HWND page) {
        EXPECT_EQ(g_result_checks_len, 4000);
        EXPECT_EQ(GridControls(page), few);
        const int rowH = g_result_item_gap + g_result_pic_height + 64;
        // Into the middle of group 2: its header is pinned.
        const int group2 = 30 + 200 * rowH;
        ScrollTo(page, group2 + 50 * rowH);
        EXPECT_EQ(g_result_list.pinned_group, 2);
        EXPECT_EQ(Text(mg_GetDlgItem(page, RESULT_PIN_TEXT)).rfind("D2 ", 0), 0u);
        EXPECT_GT(FirstItemShown(page), 1000);
        EXPECT_EQ(GridControls(page), few);
        // To the end: the last item is live, with the same controls.
        const int end = static_cast<int>(g_result_list.content_height - g_result_list.view_height);
        ScrollTo(page, end);
        const ResultLiveRow& last = g_result_list.rows[g_result_list.live_rows - 1];
        EXPECT_EQ(last.first_item + last.item_count - 1, 4000);
        EXPECT_EQ(g_result_list.pinned_group, 4);
        EXPECT_EQ(GridControls(page), few);
        // And back to the very top: group 1 pinned, no pushed copy.
        ScrollTo(page, 0);
        EXPECT_EQ(FirstItemShown(page), 1);
        EXPECT_EQ(g_result_list.pinned_group, 1);
        EXPECT_FALSE(Visible(gui_result_grid_ctrl(Grid(page), RESULT_PUSH_FOLD)));
        // Group 2's header 10 pixels below the top pushes group 1's away: its
        // copy stands above the incoming header; its fold button folds group 1
        // and brings its header to the top.
        ScrollTo(page, group2 - 10);
        const HWND pushed = gui_result_grid_ctrl(Grid(page), RESULT_PUSH_TEXT);
        EXPECT_EQ(g_result_list.pinned, 0);
        EXPECT_FALSE(Visible(mg_GetDlgItem(page, RESULT_PIN_TEXT)));
        EXPECT_TRUE(Visible(pushed));
        EXPECT_EQ(Text(pushed).rfind("D1 ", 0), 0u);
        mg_SendMessage(page, MSG_CONTAINER_COMMAND, RESULT_PUSH_FOLD, 0);
        Pump();
        EXPECT_EQ(g_result_list.total_rows, 601);
        EXPECT_EQ(mg_SendMessage(Grid(page), SCROLLED_GETVSCROLLPOS, 0, 0), 0);
        EXPECT_EQ(FirstItemShown(page), 1);
        EXPECT_EQ(g_result_list.rows[1].group, 2);
        EXPECT_EQ(g_result_list.pinned_group, 1);
        EXPECT_FALSE(Visible(pushed));
        EXPECT_EQ(GridControls(page), few);
    });
}

TEST_F(PlaybackSearchWindow, PlayingCheckingLockingAndExportingHandTheItemsToTheBackEnd) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        // Locks show for a search that asks for a record type only.
        g_result_lockable = 1;
        gui_playback_searchresult_refill(page);
        const HWND unlocked = Item(page, 0, 1), locked = Item(page, 0, 4);  // items 2 and 5
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
        EXPECT_EQ(mg_SendMessage(locked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x4000);
        // Locking asks first; No keeps the item unlocked and asks nothing of the back end.
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDNO); });
        ClickItem(page, 0, 1, 0x2000);
        EXPECT_EQ(backend.Calls(sc_search_lock_file), 0u);
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDYES); });
        ClickItem(page, 0, 1, 0x2000);
        auto record = backend.LastInput<FileRecord>(sc_search_lock_file);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->start, FIXTURE_NOW - 86400 + 2 * 60);
        EXPECT_EQ(backend.LastArg(sc_search_lock_file, 1)->number, 1);
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x4000);
        ClickItem(page, 0, 4, 0x4000);
        EXPECT_EQ(backend.LastInput<FileRecord>(sc_search_lock_file)->start, FIXTURE_NOW - 86400 + 5 * 60);
        EXPECT_EQ(backend.LastArg(sc_search_lock_file, 1)->number, 0);
        EXPECT_EQ(mg_SendMessage(locked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
        // Checking items 1 and 8, then exporting: both go to the export list, in order.
        mg_SendMessage(Item(page, 0, 0), BUTTON_SETCHECK, 0x40, 0);
        ClickItem(page, 0, 0, 0);
        mg_SendMessage(Item(page, 1, 2), BUTTON_SETCHECK, 0x40, 0);
        ClickItem(page, 1, 2, 0);
        backend.ClearCalls();
        gui_playback_searchresult_export_checked(page);
        std::vector<uint32_t> exported;
        for (const FixtureCall& call : backend.History())
            if (std::string(call.name) == "sc_export_add_file") {
                FileRecord r;
                std::memcpy(&r, call.args[0].bytes.data(), sizeof r);
                exported.push_back(r.start);
            }
        EXPECT_EQ(exported, (std::vector<uint32_t>{FIXTURE_NOW - 86400 + 60, FIXTURE_NOW - 86400 + 8 * 60}));
        EXPECT_EQ(mg_SendMessage(Item(page, 0, 0), BUTTON_GETCHECK, 0, 0), 0);
        // A refused export shows its message and still clears the checks.
        mg_SendMessage(Item(page, 0, 0), BUTTON_SETCHECK, 0x40, 0);
        ClickItem(page, 0, 0, 0);
        backend.SetResult(sc_export_add_file, -1);
        std::vector<std::string> shown;
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { shown = AnswerActiveBox(IDOK); });
        gui_playback_searchresult_export_checked(page);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "The file could not be added to the export list.");
        EXPECT_FALSE(g_result_checks.get(1));
        // Playing an item (a double click) fetches its record and closes the window.
        backend.ClearCalls();
        ClickItem(page, 1, 3, 0, BUTTON_N_DOUBLECLICK);
        EXPECT_EQ(backend.LastArg(sc_search_get_file, 0)->number, 9);
        EXPECT_EQ(g_playback_search_hwnd, HWND_INVALID);
        (void)window;
    });
}

TEST_F(PlaybackSearchWindow, ViewChoicesAndTimePresetsRewriteTheSearchAndThumbnailsReachTheirItems) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        const HWND box = mg_GetDlgItem(page, RESULT_RECTIME);
        EXPECT_FALSE(Visible(box));  // the current search has custom times
        // The kind and grouping choices are choice tiles by their words and
        // class, drawn by the tab look.
        for (int id : {RESULT_ALL, RESULT_VIDEO, RESULT_PICTURE, RESULT_BY_CHANNEL, RESULT_BY_TIME}) {
            const HWND choice = mg_GetDlgItem(page, id);
            EXPECT_STRCASEEQ(mg_GetClassName(choice), "containerbts") << id;
            EXPECT_EQ(GetWindowStyle(choice) & ~STYLE_DISABLED, 0x48000002u) << id;
            EXPECT_TRUE(gui_tab_head_is(choice)) << id;
        }
        // "Video": it is disabled, the other two enabled, and the search asks for video.
        mg_SendMessage(page, MSG_COMMAND, RESULT_VIDEO, 0);
        Pump();
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, RESULT_VIDEO)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, RESULT_ALL)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, RESULT_PICTURE)));
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->file_kind, 0);
        EXPECT_EQ(g_playback_state.search.file_kind, 0);
        mg_SendMessage(page, MSG_COMMAND, RESULT_BY_TIME, 0);
        Pump();
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->grouping, 1);
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->by_channel, 0);
        // A saved condition of this week: the preset box shows it after its search.
        SearchCondition c;
        gui_playback_search_default_condition(&c);
        c.time_preset = 4;
        gui_playback_search_save_condition(window, &c, "week");
        ClickCell(window, 0, 0);
        EXPECT_TRUE(Visible(box));
        EXPECT_EQ(g_result_time_preset, 4);
        EXPECT_EQ(mg_SendMessage(box, COMBOBOX_GETSELECTED, 0, 0), 4);  // Today, Yesterday, 2, 3 days, this week
        int64_t start = 0, end = 0;
        gui_search_time_preset_range(&start, &end, 4);
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->start, static_cast<uint32_t>(start));
        EXPECT_EQ(g_playback_search_cond_index, 0);
        // Thumbnail 2 of a batch is item 2; number 51 is dropped.
        uint8_t pixels[4 * 4] = {};
        PicRecvItem picture{};
        picture.picture.bmBitsPerPixel = 32, picture.picture.bmBytesPerPixel = 4;
        picture.picture.bmWidth = 2, picture.picture.bmHeight = 2, picture.picture.bmPitch = 8;
        picture.picture.bmBits = pixels;
        picture.number = 51;
        gui_result_picture_receiver(&picture);
        EXPECT_EQ(gui_result_find_item(&g_result_list, 51, nullptr), -1);
        picture.number = 2;
        gui_result_picture_receiver(&picture);
        Pump();
        Bitmap* stored = nullptr;
        ASSERT_EQ(gui_result_find_item(&g_result_list, 2, &stored), 0);
        EXPECT_EQ(stored->bmWidth, 2u);
    });
}

TEST_F(PlaybackSearchWindow, TheFiltrateButtonOpensTheConditionsWindowThatSavesAndSearchesForPlayback) {
    FixtureBackend backend;
    OnSearchWindow([&](HWND window, HWND page) {
        mg_SendMessage(page, MSG_COMMAND, RESULT_FILTRATE, 0);
        Pump();
        ASSERT_NE(g_searchwin, HWND_INVALID);
        EXPECT_EQ(g_search_kind, SEARCH_KIND_PLAYBACK);
        auto ctrl = [](int id) { return gui_sheet_ctrl(g_searchwin, id); };
        // No channel row: the playback windows' channels are searched.
        EXPECT_FALSE(Visible(ctrl(SEARCHWIN_CHANNEL_LIST)));
        EXPECT_TRUE(Visible(ctrl(SEARCHWIN_TAG_EDIT)));
        mg_SendMessage(ctrl(SEARCHWIN_GENDER_BOX), COMBOBOX_SETSELECTED, 1, 0);
        auto press = [](int id) {
            mg_SendMessage(g_searchwin, MSG_COMMAND, static_cast<WPARAM>(id), 0);
            Pump();
        };
        press(SEARCHWIN_SAVE);
        mg_SetWindowText(ctrl(SEARCHWIN_SAVENAME), "Men");
        press(SEARCHWIN_SAVE);
        EXPECT_EQ(g_playback_saved_conds.count, 1);
        EXPECT_EQ(RowName(window, 0), "    Men");
        EXPECT_EQ(g_playback_saved_conds.conds[0].person[1], 1);
        backend.ClearCalls();
        press(SEARCHWIN_SEARCH);
        EXPECT_EQ(g_searchwin, HWND_INVALID);
        auto asked = backend.LastInput<RecordSearchRequest>(sc_search_record_files);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->person[1], 1);
        EXPECT_EQ(g_playback_state.search.person[1], 1);
        EXPECT_EQ(Text(mg_GetDlgItem(page, RESULT_FILEINFO)), "Found: 24");
    });
}

// ---- the window kept between opens -------------------------------------------------------

// What a user meets in the search window: its pixels on the screen, where
// the keys go (the focus from the window down, by control id), whether it
// is the active window, and the values its controls hold.
struct SearchWindowLook {
    std::vector<uint32_t> pixels;
    std::vector<int> focus;
    bool active = false;
    std::vector<std::string> values;
};

void AddValues(HWND parent, std::vector<std::string>* out) {
    for (HWND c = GetNextChild(parent, 0); c && c != HWND_INVALID; c = GetNextChild(parent, c)) {
        const char* caption = GetWindowCaption(c);
        out->push_back(std::to_string(mg_GetDlgCtrlID(c)) + ":" + std::to_string(GetWindowStyle(c)) + ":" +
                       (caption ? caption : "") + ":" + std::to_string(GetWindowAdditionalData(c) != 0));
        AddValues(c, out);
    }
}

// The screen's pixels in r.
std::vector<uint32_t> ScreenPixels(const Rect& r) {
    std::vector<uint32_t> out;
    const GalSurface* s = g_ScreenSurface;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* pixels = main ? s->pixels : s->aux_pixels;
    const size_t pitch = main ? s->pitch : s->aux_pitch;
    const int w = main ? s->w : s->aux_w, h = main ? s->h : s->aux_h;
    const int bpp = s->format->BytesPerPixel;
    for (int y = std::max(0, r.top); y < r.bottom && y < h; y++)
        for (int x = std::max(0, r.left); x < r.right && x < w; x++) {
            uint32_t v = 0;
            std::memcpy(&v, pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp, bpp);
            out.push_back(v);
        }
    return out;
}

SearchWindowLook LookOf(HWND window) {
    SearchWindowLook look;
    Rect r{};
    mg_GetWindowRect(window, &r);
    look.pixels = ScreenPixels(r);
    for (HWND w = GetFocusChild(window); w && w != HWND_INVALID; w = GetFocusChild(w))
        look.focus.push_back(mg_GetDlgCtrlID(w));
    look.active = mg_GetActiveWindow() == window;
    AddValues(window, &look.values);
    return look;
}

// The pointer moved over control, as the window passes a move down to it.
void PointerOver(HWND window, HWND control) {
    Rect r{};
    mg_GetWindowRect(control, &r);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    mg_ClientToScreen(mg_GetParent(control), &x, &y);
    mg_ScreenToClient(window, &x, &y);
    mg_PostMessage(window, MSG_MOUSEMOVE, 0, static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
}

// The values of b that differ from a's, for the failure's message.
std::string Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); i++) {
        const std::string x = i < a.size() ? a[i] : "-", y = i < b.size() ? b[i] : "-";
        if (x != y) out += x + " / " + y + "\n";
    }
    return out;
}

struct KeptCase {
    const char* name;
    std::function<void(HWND window, HWND page)> change;
};

class PlaybackSearchKept : public PlaybackSearchWindow {
protected:
    // Saves a condition of this week, searches it and gives the result
    // page's time box.
    static HWND SearchThisWeek(HWND window, HWND page) {
        SearchCondition c;
        gui_playback_search_default_condition(&c);
        c.time_preset = 4;
        gui_playback_search_save_condition(window, &c, "week");
        ClickCell(window, 0, 0);
        return mg_GetDlgItem(page, RESULT_RECTIME);
    }
    static HWND PageOf(HWND window) {
        const HWND tab = mg_GetDlgItem(window, SEARCHWIN_RESULT_TAB);
        return static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0));
    }
    HWND Open(HWND sidebar) {
        Command(sidebar, SIDEBAR_SEARCH);
        Pump();
        return g_playback_search_hwnd;
    }
    void Close(HWND window) {
        if (g_playback_search_hwnd == window) mg_SendMessage(window, MSG_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(g_playback_search_hwnd, HWND_INVALID);
    }
    void Change(const KeptCase& c, HWND window) {
        c.change(window, PageOf(window));
        Pump();
    }
    // A window made anew and one shown again after the same change: the
    // same, and the same again after the change is made on each.
    void ExpectKeptAsNew(const KeptCase& c) {
        SCOPED_TRACE(c.name);
        OnPlaybackPage([&](HWND playback) {
            const HWND sidebar = gui_playback_bar(playback, PLAYBACK_SIDEBAR);
            // Once through, so that what the change leaves behind it (the
            // current search, the picked condition) holds for both.
            const HWND first = Open(sidebar);
            ASSERT_NE(first, HWND_INVALID);
            Change(c, first);
            Close(first);
            // Hidden, it leaves on the screen what its end leaves. What lies
            // beneath may be drawn late on a loaded machine: the screen is
            // read once it holds still, and compared until it matches.
            Rect place{};
            mg_GetWindowRect(first, &place);
            std::vector<uint32_t> hidden = ScreenPixels(place);
            EXPECT_TRUE(PumpUntil([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                std::vector<uint32_t> now = ScreenPixels(place);
                std::swap(now, hidden);
                return now == hidden;
            }));
            DestroyMainWindowIndirect(first);
            EXPECT_TRUE(PumpUntil([&] { return ScreenPixels(place) == hidden; }, 5));
            const HWND fresh = Open(sidebar);
            ASSERT_NE(fresh, HWND_INVALID);
            const SearchWindowLook newLook = LookOf(fresh);
            Change(c, fresh);
            const SearchWindowLook newChanged = LookOf(fresh);
            Close(fresh);
            const HWND again = Open(sidebar);
            ASSERT_EQ(again, fresh);  // kept, not made anew
            const SearchWindowLook keptLook = LookOf(again);
            Change(c, again);
            const SearchWindowLook keptChanged = LookOf(again);
            EXPECT_TRUE(keptLook.pixels == newLook.pixels);
            EXPECT_EQ(keptLook.focus, newLook.focus);
            EXPECT_EQ(keptLook.active, newLook.active);
            EXPECT_TRUE(newLook.active);
            EXPECT_EQ(Differences(newLook.values, keptLook.values), "");
            EXPECT_TRUE(keptChanged.pixels == newChanged.pixels);
            EXPECT_EQ(keptChanged.focus, newChanged.focus);
            EXPECT_EQ(Differences(newChanged.values, keptChanged.values), "");
            Close(again);
        });
    }
};

TEST_F(PlaybackSearchKept, AWindowShownAgainIsTheWindowMadeAnewWhateverWasDoneInIt) {
    FixtureBackend backend;
    backend.Edit([](FixtureRecords& r) {
        r.search_groups = 3;
        r.search_group_items = 40;
    });
    const KeptCase cases[] = {
        {"nothing", [](HWND, HWND) {}},
        {"the pointer over a tile", [](HWND window, HWND page) { PointerOver(window, Item(page, 0, 1)); }},
        {"the pointer over the close button",
         [](HWND window, HWND) { PointerOver(window, mg_GetDlgItem(window, SEARCHWIN_CLOSE)); }},
        {"the grid scrolled", [](HWND, HWND page) { ScrollTo(page, 700); }},
        {"a group folded", [](HWND, HWND page) { mg_SendMessage(page, MSG_CONTAINER_COMMAND, RESULT_ROW_FOLD, 0); }},
        {"an item checked, then all",
         [](HWND, HWND page) {
             mg_SendMessage(Item(page, 0, 0), BUTTON_SETCHECK, 0x40, 0);
             ClickItem(page, 0, 0, 0);
             mg_SendMessage(mg_GetDlgItem(page, RESULT_CHKALL), BUTTON_SETCHECK, 1, 0);
             mg_SendMessage(page, MSG_COMMAND, RESULT_CHKALL, 0);
         }},
        {"video only, by time",
         [](HWND, HWND page) {
             mg_SendMessage(page, MSG_COMMAND, RESULT_VIDEO, 0);
             mg_SendMessage(page, MSG_COMMAND, RESULT_BY_TIME, 0);
         }},
        {"the focus on the grid", [](HWND, HWND page) { SetFocusChild(Grid(page)); }},
        {"the focus on the condition list", [](HWND window, HWND) { SetFocusChild(List(window)); }},
        {"a condition of this week searched, its preset picked",
         [](HWND window, HWND page) {
             const HWND box = SearchThisWeek(window, page);
             mg_SendMessage(box, COMBOBOX_SETSELECTED, 2, 0);
             mg_SendMessage(page, MSG_COMMAND, RESULT_RECTIME | 1 << 16, 0);
         }},
        {"the time box's list dropped",
         [](HWND window, HWND page) {
             const HWND box = SearchThisWeek(window, page);
             PointerOver(window, box);
             Pump();
             Rect r{};
             mg_GetClientRect(box, &r);
             mg_SendMessage(box, MSG_LBUTTONDOWN, 1, static_cast<LPARAM>(r.bottom / 2 << 16 | r.right / 2));
             EXPECT_EQ(mg_SendMessage(box, COMBOBOX_ISLISTVISIBLE, 0, 0), 1);
         }},
        {"Tab pressed twice",
         [](HWND window, HWND) {
             for (int i = 0; i < 2; i++) mg_SendMessage(window, MSG_KEYDOWN, 15, 0);
         }},
        {"a tile held down as the window closes",
         [](HWND window, HWND page) {
             const HWND tile = Item(page, 0, 2);
             PointerOver(window, tile);
             Pump();
             mg_SendMessage(tile, MSG_LBUTTONDOWN, 1, 0x00100010);
         }},
        {"the conditions window open", [](HWND, HWND page) { mg_SendMessage(page, MSG_COMMAND, RESULT_FILTRATE, 0); }},
    };
    for (const KeptCase& c : cases) ExpectKeptAsNew(c);
    // And on the small screen.
    UseScreenOf(g_AuxOutput);
    for (const KeptCase& c : cases) ExpectKeptAsNew(c);
}

// Put away, the window answers nothing: a thumbnail arriving then is not
// drawn, and what the next open shows is what a new window shows.
TEST_F(PlaybackSearchKept, AHiddenWindowTakesNoThumbnailAndEndsWithItsHost) {
    FixtureBackend backend;
    HWND kept = HWND_INVALID;
    OnPlaybackPage([&](HWND playback) {
        const HWND sidebar = gui_playback_bar(playback, PLAYBACK_SIDEBAR);
        const HWND window = Open(sidebar);
        ASSERT_NE(window, HWND_INVALID);
        const HWND page = PageOf(window);
        const Bitmap* face = reinterpret_cast<const Bitmap*>(GetWindowAdditionalData(Item(page, 0, 1)));
        Close(window);
        EXPECT_FALSE(mg_IsWindowVisible(window));
        EXPECT_FALSE(GetWindowExStyle(GetHosting(window)) & SEARCHWIN_HOSTS);
        EXPECT_EQ(g_result_list.in_use, 0);
        EXPECT_EQ(g_result_list.page, HWND_INVALID);
        uint8_t pixels[4 * 4] = {};
        PicRecvItem picture{};
        picture.picture.bmBitsPerPixel = 32, picture.picture.bmBytesPerPixel = 4;
        picture.picture.bmWidth = 2, picture.picture.bmHeight = 2, picture.picture.bmPitch = 8;
        picture.picture.bmBits = pixels;
        picture.number = 2;
        gui_result_picture_receiver(&picture);
        mg_SendMessage(page, MSG_RESULT_PICTURE, 2, 0);
        Pump();
        EXPECT_EQ(reinterpret_cast<const Bitmap*>(GetWindowAdditionalData(Item(page, 0, 1))), face);
        gui_result_free_pictures(&g_result_list);
        // Another language: the window is made anew in it.
        mg_SetWindowText(mg_GetDlgItem(window, SEARCHWIN_TITLE), "kept");
        const int32_t language = SystemInfo.language;
        SystemInfo.language = language + 1;
        const HWND other = Open(sidebar);
        SystemInfo.language = language;
        ASSERT_NE(other, HWND_INVALID);
        EXPECT_NE(Text(mg_GetDlgItem(other, SEARCHWIN_TITLE)), "kept");
        Close(other);
        kept = other;
        EXPECT_TRUE(mg_IsWindow(kept));
    });
    // The full-screen window took the kept one with it.
    EXPECT_FALSE(mg_IsWindow(kept));
}

}  // namespace
