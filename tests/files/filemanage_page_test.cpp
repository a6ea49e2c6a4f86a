// The file management page reached from the top bar over the test back
// end: the tree, the saved-condition list and the result sheet; record
// files found in groups, the view choices rewriting the search, ticking,
// locking through the back end, playing with previous and next through the
// found files; a hundred thousand results under a fixed set of controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/search_conditions_window.h"
#include "app/frame/all_window.h"
#include "app/frame/download_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/tab_head.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/small_player.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "app_support/result_grid_hand.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "files/files_gui_support.h"
#include "host_tools.h"
#include "listview.h"
#include "memdc.h"
#include "message.h"
#include "message_box.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"
#include "support/screen_pixels.h"
#include "toolkit/window/window_frame_internal.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr WPARAM kPageDown = 109, kLeft = 105;  // the keys' scan codes

class FilemanagePage : public FilesGuiSuite {
protected:
    static HWND Grid(HWND files) { return mg_GetDlgItem(files, FILEWIN_GRID); }
    static HWND Item(HWND files, int row, int column) {
        return gui_result_grid_ctrl(Grid(files), FILEWIN_ITEM + row * g_result_list.items_per_row + column);
    }
    // A click on an item: its body (part 0), or its play or lock part.
    static void ClickItem(HWND files, int row, int column, LPARAM part, int code = 0) {
        const int id = FILEWIN_ITEM + row * g_result_list.items_per_row + column;
        mg_SendMessage(files, MSG_CONTAINER_COMMAND, static_cast<WPARAM>(id | code << 16), part);
        Pump();
    }
    static int GridControls(HWND files) {
        const HWND container = GetNextChild(Grid(files), 0);
        int n = 0;
        for (HWND c = GetNextChild(container, 0); c && c != HWND_INVALID; c = GetNextChild(container, c)) n++;
        return n;
    }
    // A hand on the PC's keys and mouse: a script played on the host window.
    static bool Play(const std::string& script) {
        if (!PumpUntil([] { return !HostInputScriptPlaying(); }, 60)) return false;
        return HostPlayInputScriptText(script.c_str(), "result grid");
    }
    static int32_t StashWord(int offset, int32_t* type = nullptr) {
        auto payload = std::make_unique<RecordSearchRequest>();
        SearchRequest r{0, payload.get()};
        gui_search_request_restore(&r);
        if (type) *type = r.type;
        return *gui_search_word(payload.get(), offset);
    }
};

TEST_F(FilemanagePage, TheTopBarShowsTheTreeTheSavedConditionsAndRecordFilesInGroups) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND files) {
        const HWND tree = mg_GetDlgItem(page, FILEMANAGE_TREE);
        const HWND list = mg_GetDlgItem(page, FILEMANAGE_COND_LIST);
        const HWND tab = mg_GetDlgItem(page, FILEMANAGE_TAB);
        ASSERT_NE(tree, HWND_INVALID);
        EXPECT_NE(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Record files")), 0);
        EXPECT_NE(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Plates")), 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        EXPECT_EQ(g_result_list.in_use, 1);
        // The fixture's two groups of 12 at five a row.
        EXPECT_EQ(g_result_list.group_count, 2);
        EXPECT_EQ(g_result_list.items_per_row, 5);
        EXPECT_EQ(Text(mg_GetDlgItem(files, FILEWIN_FILEINFO)), "Found: 24");
        EXPECT_EQ(Text(gui_result_grid_ctrl(Grid(files), FILEWIN_ROW_TEXT + 1)), "12 files");
        EXPECT_EQ(Text(Item(files, 0, 0)).rfind("D1 ", 0), 0u);
        EXPECT_EQ(Text(Item(files, 3, 0)).rfind("D2 ", 0), 0u);
        EXPECT_EQ(g_result_list.pinned_group, 1);
        // The default request searched record files of channels 1..16.
        auto asked = backend.LastInput<RecordSearchRequest>(sc_search_record_files);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->channels.word[0], 0xFFFFu);
        EXPECT_EQ(asked->record_type, 255);
        // The tree's faces item shows the (empty) face page; files again.
        const auto faces = static_cast<WPARAM>(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Faces")));
        gui_filemanage_tree_select_page(tree, static_cast<intptr_t>(faces));
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 1);
        EXPECT_EQ(g_result_list.page, static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 1, 0)));
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
        Pump();
        EXPECT_EQ(g_result_list.page, files);
        // Left on a result page gives the focus back to the tree; Up past the
        // tree's first item goes to the top bar's file management button.
        SetFocusChild(Grid(files));
        mg_SendMessage(files, MSG_KEYDOWN, kLeft, 0);
        Pump();
        EXPECT_EQ(GetFocusChild(page), tree);
        gui_filemanage_tree_notify(tree, FILEMANAGE_TREE, TREEVIEW_N_LEAVE, 1);
        EXPECT_EQ(GetFocusChild(g_topbar_hwnd), mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 2));
    });
}

// The page's and its record-file result page's controls carry the style
// words they are made with (a push button's caption mode and a tall label's lines are
// their class's own).
// The kind and grouping choices keep their choice tiles' words, whatever
// look they wear.
TEST_F(FilemanagePage, ControlsCarryTheirPrintedStyles) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND files) {
        ExpectPrintedStyles(page, {{16384, 0x480c0002, 0}, {16385, 0x48084001, 0, LVSTYLE_TIPS}, {16389, 0x8000040, 0}});
        ExpectPrintedStyles(files, {{8224, 0x48008000, 0, BS_CAPMASK},
                                    {8225, 0x48008000, 0, BS_CAPMASK},
                                    {8226, 0x4800000b, 0},
                                    {8227, 0x48000002, 0},
                                    {8228, 0x48000002, 0},
                                    {8229, 0x48000002, 0},
                                    {8230, 0x4800006a, 0},
                                    {8231, 0x48000400, 0, SS_NOTIFY},
                                    {8232, 0x48000002, 0},
                                    {8233, 0x48000002, 0},
                                    {12377, 0x4800400a, 0},
                                    {8234, 0x48000000, 0x20, SS_NOTIFY},
                                    {8235, 0x48000003, 0},
                                    {8236, 0x48008000, 0, BS_CAPMASK},
                                    {12378, 0x4000400a, 0},
                                    {12379, 0x40000020, 0x20, SS_NOTIFY | SS_MULTILINE},
                                    {12380, 0x40000022, 0x20, SS_NOTIFY | SS_MULTILINE},
                                    {8237, 0x48098004, 0}});
        // The choices are button containers drawn by the tab look.
        for (int id : {8227, 8228, 8229, 8232, 8233}) {
            EXPECT_STRCASEEQ(mg_GetClassName(gui_sheet_ctrl(files, id)), "containerbts") << id;
            EXPECT_TRUE(gui_tab_head_is(gui_sheet_ctrl(files, id))) << id;
        }
    });
}

TEST_F(FilemanagePage, GroupingAndViewChoicesRewriteTheSearchAndItemsAreTicked) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Command(files, FILEWIN_BY_TIME);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(files, FILEWIN_BY_TIME)));
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(files, FILEWIN_BY_CHANNEL)));
        int32_t type = -1;
        EXPECT_EQ(StashWord(REQ0_GROUPING, &type), 1);
        EXPECT_EQ(type, SEARCH_REQ_DEFAULT);
        EXPECT_EQ(StashWord(REQ0_BY_CHANNEL), 1);  // as the default request wrote it
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->grouping, 1);
        Command(files, FILEWIN_BY_CHANNEL);
        EXPECT_EQ(StashWord(REQ0_GROUPING), 0);
        Command(files, FILEWIN_VIDEO);
        EXPECT_EQ(StashWord(REQ0_MEDIA), 0);
        Command(files, FILEWIN_EFFECT_FILE);
        EXPECT_EQ(StashWord(REQ0_FILE_VIEW), 1);
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->default_condition, 1);
        // A tick goes into the item's check byte; an untick unticks "Select all".
        mg_SendMessage(Item(files, 1, 2), BUTTON_SETCHECK, 0x40, 0);
        ClickItem(files, 1, 2, 0);
        EXPECT_TRUE(g_result_checks.get(8));
        const HWND all = mg_GetDlgItem(files, FILEWIN_CHKALL);
        mg_SendMessage(all, BUTTON_SETCHECK, 1, 0);
        Command(files, FILEWIN_CHKALL);
        EXPECT_EQ(g_result_checks.ticked(), 24);
        EXPECT_EQ(mg_SendMessage(Item(files, 4, 1), BUTTON_GETCHECK, 0, 0), 0x40);
        mg_SendMessage(Item(files, 0, 0), BUTTON_SETCHECK, 0, 0);
        ClickItem(files, 0, 0, 0);
        EXPECT_FALSE(g_result_checks.get(1));
        EXPECT_EQ(mg_SendMessage(all, BUTTON_GETCHECK, 0, 0), 0);
        // Folding every group and back.
        Command(files, FILEWIN_FOLD_ALL);
        EXPECT_EQ(g_result_list.total_rows, 2);
        EXPECT_EQ(g_result_all_folded, 1);
        Command(files, FILEWIN_FOLD_ALL);
        EXPECT_EQ(g_result_list.total_rows, 6);
    });
}

TEST_F(FilemanagePage, LockingAsksGoesThroughTheBackEndAndARefusalShowsItsHint) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        g_search_show_lock_state = 1;
        gui_filemanage_filewin_refill(files);
        const HWND unlocked = Item(files, 0, 1), locked = Item(files, 0, 4);  // items 2 and 5
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
        EXPECT_EQ(mg_SendMessage(locked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x4000);
        // No keeps it unlocked and asks nothing of the back end.
        std::vector<std::string> asked;
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { asked = AnswerActiveBox(IDNO); });
        ClickItem(files, 0, 1, 0x2000);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), "A locked file is kept until it is unlocked. Lock the file?");
        EXPECT_EQ(backend.Calls(sc_search_lock_file), 0u);
        // A refusal: the hint, the icon as it was.
        backend.SetResult(sc_search_lock_file, -1);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDYES); });
        ClickItem(files, 0, 1, 0x2000);
        EXPECT_EQ(HintText(), "The file cannot be locked.");
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
        ClickItem(files, 0, 4, 0x4000);
        EXPECT_EQ(HintText(), "The file cannot be unlocked.");
        EXPECT_EQ(mg_SendMessage(locked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x4000);
        // Accepted: the record of the clicked item goes to the back end and the icon switches.
        backend.Restore(sc_search_lock_file);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDYES); });
        ClickItem(files, 0, 1, 0x2000);
        auto record = backend.LastInput<FileRecord>(sc_search_lock_file);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->start, FIXTURE_NOW - 86400 + 2 * 60);
        EXPECT_EQ(backend.LastArg(sc_search_lock_file, 1)->number, 1);
        EXPECT_EQ(mg_SendMessage(unlocked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x4000);
        ClickItem(files, 0, 4, 0x4000);
        EXPECT_EQ(backend.LastArg(sc_search_lock_file, 1)->number, 0);
        EXPECT_EQ(mg_SendMessage(locked, BUTTON_GETSTATE, 0, 0) & 0x6000, 0x2000);
    });
}

TEST_F(FilemanagePage, AFilePlaysAndPreviousAndNextStepThroughTheFoundFilesToTheEnds) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        std::vector<int> items;
        std::vector<std::string> ends;
        // Item 23 (row 5, column 0) plays; next twice: 24, then the end.
        InsideWhen([] { return g_play_small.kind == PLAY_SMALL_FILE && mg_GetActiveWindow() != g_allwin_hwnd; }, [&] {
            const HWND dlg = mg_GetActiveWindow();
            items.push_back(g_play_small.item);
            Command(dlg, PLAYSMALL_NEXT);
            items.push_back(g_play_small.item);
            InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { ends = AnswerActiveBox(IDOK); });
            Command(dlg, PLAYSMALL_NEXT);
            items.push_back(g_play_small.item);
            Command(dlg, PLAYSMALL_PREV);
            items.push_back(g_play_small.item);
            Command(dlg, PLAYSMALL_CLOSE);
        });
        ClickItem(files, 5, 0, 0, BUTTON_N_DOUBLECLICK);
        EXPECT_EQ(items, (std::vector<int>{23, 24, 24, 23}));
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(backend.LastArg(sc_search_get_file, 0)->number, 23);
        auto played = backend.LastInput<PlayStartRequest>(sc_play_start);
        ASSERT_TRUE(played);
        FileRecord record{};
        std::memcpy(&record, played->body.file_record, sizeof record);
        EXPECT_EQ(record.start, FIXTURE_NOW - 86400 + 23 * 60);
    });
}

TEST_F(FilemanagePage, AHundredThousandFilesScrollUnderTheSameControlsByPageDownAndTheWheel) {
    FixtureBackend backend;
    int few = 0;
    OnFilesPage([&](HWND, HWND files) { few = GridControls(files); });
    backend.Edit([](FixtureRecords& r) {
        r.search_groups = 1;
        r.search_group_items = 100000;
    });
    OnFilesPage([&](HWND, HWND files) {
        EXPECT_EQ(Text(mg_GetDlgItem(files, FILEWIN_FILEINFO)), "Found: 100000");
        EXPECT_EQ(GridControls(files), few);
        const HWND grid = Grid(files);
        SetFocusChild(grid);
        auto pos = [&] { return mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0); };
        const LRESULT top = pos();
        mg_SendMessage(files, MSG_KEYDOWN, kPageDown, 0);
        EXPECT_TRUE(PumpUntil([&] { return pos() > top; }));
        const LRESULT paged = pos();
        mg_SendMessage(grid, MSG_WHEELBACK, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return pos() > paged; }));
        // To the end: the last item is live, under the same controls.
        const int end = g_result_list.content_height - g_result_list.view_height;
        mg_SendMessage(grid, MSG_VSCROLL, SB_THUMBTRACK, end);
        EXPECT_TRUE(PumpUntil([&] { return pos() == end; }));
        Pump();
        const ResultLiveRow& last = g_result_list.rows[g_result_list.live_rows - 1];
        EXPECT_EQ(last.first_item + last.item_count - 1, 100000);
        EXPECT_EQ(GridControls(files), few);
        EXPECT_LE(g_result_list.live_rows, RESULT_LIVE_ROWS_MAX);
    });
}

// The pinned group header's fold button, clicked by hand once the wheel
// has moved the grid, folds and unfolds its group on each result page of
// the three kinds, at both screens.
TEST_F(FilemanagePage, ThePinnedFoldButtonFoldsItsGroupAfterTheWheelOnEveryResultPage) {
    struct Kind {
        const char* caption;
        ResultGridHandIds ids;
    };
    const Kind kinds[] = {
        {"Record files", {FILEWIN_GRID, FILEWIN_PIN_FOLD, FILEWIN_ITEM}},
        {"Faces", {FACEWIN_GRID, FACEWIN_PIN_FOLD, FACEWIN_ITEM}},
        {"Plates", {PLATEWIN_GRID, PLATEWIN_PIN_FOLD, PLATEWIN_ITEM}},
    };
    FixtureBackend backend;
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        OnFilesPage([&](HWND page, HWND) {
            const HWND tree = mg_GetDlgItem(page, FILEMANAGE_TREE);
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(std::string(output == g_AuxOutput ? "720x576, " : "1920x1080, ") + kind.caption);
                const auto item = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(kind.caption));
                gui_filemanage_tree_select_page(tree, static_cast<intptr_t>(item));
                Pump();
                ExpectPinnedFoldByHand(g_result_list.page, kind.ids);
            }
        });
    }
}

// The grid's scroll window, moved by the wheel, first closes an open
// download window.
TEST_F(FilemanagePage, AWheelOverTheGridClosesTheDownloadWindow) {
    OnFilesPage([&](HWND, HWND files) {
        ASSERT_NE(gui_downloadwin_open(nullptr, g_allwin_hwnd), HWND_INVALID);
        Pump();
        ASSERT_TRUE(gui_window_valid(g_downloadwin));
        mg_SendMessage(Grid(files), MSG_WHEELBACK, 0, 0);
        EXPECT_TRUE(PumpUntil([] { return !gui_window_valid(g_downloadwin); }));
    });
}

// Where the grid's scroll bar thumb stands on the screen: its middle, and
// the track's bottom.
void ThumbPlace(HWND grid, int* x, int* y, int* trackBottom) {
    Rect bar{};
    GetScrollBarRect(grid, SB_VERT, &bar);
    const HWND parent = mg_GetParent(grid);
    mg_ClientToScreen(parent, &bar.left, &bar.top);
    mg_ClientToScreen(parent, &bar.right, &bar.bottom);
    const ScrollBarInfo* sb = ScrollBarOf(grid, SB_VERT);
    const int arrow = GetMainWinMetric(WMM_CYVSCROLL);
    *x = (bar.left + bar.right) / 2;
    *y = bar.top + arrow + sb->barStart + sb->barLen / 2;
    *trackBottom = bar.bottom - arrow;
}

// The largest found sets the back end's 32-bit counts give, in one group
// or in eight: Page Down, the wheel and the thumb dragged to the bar's end
// carry the grid through them, under the controls of a small set.
TEST_F(FilemanagePage, TheLargestFoundSetsPageScrollAndEndByKeysWheelAndThumb) {
    struct Case {
        int32_t groups, items;
    };
    for (const Case& c : {Case{1, INT32_MAX}, Case{8, INT32_MAX / 8}}) {
        SCOPED_TRACE(testing::Message() << c.groups << " x " << c.items);
        FixtureBackend backend;
        int few = 0;
        OnFilesPage([&](HWND, HWND files) { few = GridControls(files); });
        backend.Edit([&](FixtureRecords& r) {
            r.search_groups = c.groups;
            r.search_group_items = c.items;
        });
        const int64_t total = int64_t{c.groups} * c.items;
        OnFilesPage([&](HWND, HWND files) {
            EXPECT_EQ(Text(mg_GetDlgItem(files, FILEWIN_FILEINFO)), "Found: " + std::to_string(total));
            const HWND grid = Grid(files);
            SetFocusChild(grid);
            Pump();
            auto pos = [&] { return mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0); };
            const auto lastShown = [] {
                const ResultLiveRow& last = g_result_list.rows[std::max(0, g_result_list.live_rows - 1)];
                return int64_t{last.first_item} + last.item_count - 1;
            };
            const LRESULT top = pos();
            ASSERT_TRUE(Play("key PageDown\n"));
            EXPECT_TRUE(PumpUntil([&] { return pos() > top; }, 30)) << "Page Down";
            const LRESULT paged = pos();
            Rect r{};
            mg_GetWindowRect(grid, &r);
            int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            mg_ClientToScreen(files, &x, &y);
            ASSERT_TRUE(Play("move " + std::to_string(x) + " " + std::to_string(y) + "\nwheel -3\n"));
            EXPECT_TRUE(PumpUntil([&] { return pos() > paged; }, 30)) << "the wheel";
            // The thumb taken to the track's end: the last item is live. A
            // busy GUI sees the pointer where it is when it looks: the hand
            // lets go once the thumb shows at the end.
            int bottom = 0;
            ThumbPlace(grid, &x, &y, &bottom);
            const std::vector<uint8_t> thumb = ScreenRgb(Rect{x, y, x + 1, y + 1});
            char colour[8];
            std::snprintf(colour, sizeof colour, "%02X%02X%02X", thumb[0], thumb[1], thumb[2]);
            const int endMiddle = bottom - ScrollBarOf(grid, SB_VERT)->barLen / 2;
            const std::string at = "move " + std::to_string(x) + " ";
            ASSERT_TRUE(Play(at + std::to_string(y) + "\ndown left\n" + at + std::to_string(y + 20) + "\n" + at +
                             std::to_string(bottom - 1) + "\nwait 60000 until pixel " + std::to_string(x) + " " +
                             std::to_string(endMiddle) + " " + colour + "\nup left\n"));
            EXPECT_TRUE(PumpUntil([&] { return !HostInputScriptPlaying() && lastShown() == total; }, 90))
                << "the end: " << lastShown();
            EXPECT_TRUE(Visible(Item(files, g_result_list.live_rows - 1, 0)));
            // A page back from the end is a page of rows back, not a jump.
            const LRESULT end = pos();
            ASSERT_TRUE(Play("key PageUp\n"));
            EXPECT_TRUE(PumpUntil([&] { return pos() < end; }, 30)) << "Page Up";
            EXPECT_TRUE(PumpUntil([&] { return lastShown() > total - 20 * g_result_list.items_per_row; }, 30))
                << lastShown();
            EXPECT_EQ(GridControls(files), few);
            EXPECT_LE(g_result_list.live_rows, RESULT_LIVE_ROWS_MAX);
        });
    }
}

// Loads of each result page (MSG_SHOWPAGE with the page shown), counted by
// a procedure put in front of the page's own.
std::map<HWND, WNDPROC> g_page_procs;
std::map<HWND, int> g_page_loads;

LRESULT CountLoads(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_SHOWPAGE && lParam == PAGE_SHOWN) g_page_loads[hwnd]++;
    return g_page_procs[hwnd](hwnd, message, wParam, lParam);
}

// The tree's selection queued by a visit lands on the result page the tab
// shows already: the page searches once, and a fold made after it stays.
TEST_F(FilemanagePage, AVisitAndATreeChoiceLoadTheirResultPageOnce) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND files) {
        const HWND tab = mg_GetDlgItem(page, FILEMANAGE_TAB);
        auto hosted = [tab](int i) { return static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, i, 0)); };
        g_page_loads.clear();
        for (int i = 0; i < 3; i++) g_page_procs[hosted(i)] = SetWindowCallbackProc(hosted(i), CountLoads);
        PressFilesTopBar(7);
        Pump();
        PressFilesTopBar(2);
        Pump();
        EXPECT_EQ(g_page_loads[files], 1) << "the visit";
        const HWND tree = mg_GetDlgItem(page, FILEMANAGE_TREE);
        EXPECT_EQ(g_filemanage_tree_item, mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0));
        mg_SendMessage(files, MSG_CONTAINER_COMMAND, FILEWIN_ROW_FOLD, 0);
        Pump();
        EXPECT_TRUE(gui_result_group_is_folded(1)) << "the fold after the visit";
        auto choose = [&](const char* caption) {
            const auto item = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption));
            mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
            Pump();
        };
        choose("Faces");
        EXPECT_EQ(g_page_loads[hosted(1)], 1);
        choose("Record files");
        EXPECT_EQ(g_page_loads[files], 2);
        for (auto& [hosted_page, proc] : g_page_procs) SetWindowCallbackProc(hosted_page, proc);
        g_page_procs.clear();
    });
}

// Erases and paints of the face and plate pages, and whole erases of the
// file page's grid, counted by a procedure put in front of each one's own.
int g_hidden_page_draws, g_grid_erases;
HWND g_grid_container;

LRESULT CountDraws(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == g_grid_container) {
        // Erases of all that shows of it, the scroll window's view; not the
        // small ones under the rows' fold buttons.
        const Rect* area = reinterpret_cast<const Rect*>(lParam);
        Rect view{};
        mg_GetClientRect(mg_GetParent(hwnd), &view);
        if (message == MSG_ERASEBKGND &&
            (!area || (area->right - area->left >= view.right && area->bottom - area->top >= view.bottom)))
            g_grid_erases++;
    } else if (message == MSG_ERASEBKGND || message == MSG_PAINT) {
        g_hidden_page_draws++;
    }
    return g_page_procs[hwnd](hwnd, message, wParam, lParam);
}

// Built hidden, the page searches nothing; its first visit opens on the
// record files without drawing the face or plate page first, and fills
// the grid's white once as its results come.
TEST_F(FilemanagePage, TheFirstVisitDrawsOnlyTheRecordFilePage) {
    FixtureBackend backend;
    bool ran = false;
    Inside([&] {
        const HWND page = g_filemanage_page;
        ASSERT_NE(page, HWND_INVALID);
        EXPECT_EQ(g_result_list.page, HWND_INVALID) << "no search while the page is hidden";
        const HWND tab = mg_GetDlgItem(page, FILEMANAGE_TAB);
        g_hidden_page_draws = g_grid_erases = 0;
        for (int i = 1; i < 3; i++) {
            const auto hosted = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, i, 0));
            g_page_procs[hosted] = SetWindowCallbackProc(hosted, CountDraws);
        }
        const auto filewin = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0));
        g_grid_container = GetNextChild(Grid(filewin), 0);
        g_page_procs[g_grid_container] = SetWindowCallbackProc(g_grid_container, CountDraws);
        PressFilesTopBar(2);
        Pump();
        EXPECT_EQ(g_hidden_page_draws, 0);
        EXPECT_EQ(g_grid_erases, 1);
        const HWND files = g_result_list.page;
        ASSERT_NE(files, HWND_INVALID);
        EXPECT_EQ(files, static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 0, 0)));
        EXPECT_TRUE(Visible(Item(files, 0, 0)));
        for (auto& [hosted, proc] : g_page_procs) SetWindowCallbackProc(hosted, proc);
        g_page_procs.clear();
        g_grid_container = HWND_INVALID;
        ran = true;
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    EXPECT_TRUE(ran);
}

// Left from the plate page, the page puts the record files in front while
// it is hidden: the next visit neither draws the plate page nor tells it
// it is shown, and the record files load once.
TEST_F(FilemanagePage, ARevisitAfterThePlatePageDrawsOnlyTheRecordFilePage) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND files) {
        const HWND tab = mg_GetDlgItem(page, FILEMANAGE_TAB);
        const HWND tree = mg_GetDlgItem(page, FILEMANAGE_TREE);
        const auto item = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Plates"));
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
        Pump();
        ASSERT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 2);
        PressFilesTopBar(7);
        Pump();
        EXPECT_EQ(mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0), 0) << "in front while hidden";
        const auto plates = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, 2, 0));
        g_hidden_page_draws = 0;
        g_page_loads.clear();
        g_page_procs[plates] = SetWindowCallbackProc(plates, CountDraws);
        g_page_procs[files] = SetWindowCallbackProc(files, CountLoads);
        PressFilesTopBar(2);
        Pump();
        EXPECT_EQ(g_hidden_page_draws, 0);
        EXPECT_EQ(g_page_loads[files], 1);
        EXPECT_TRUE(mg_IsWindowVisible(files));
        for (auto& [hosted, proc] : g_page_procs) SetWindowCallbackProc(hosted, proc);
        g_page_procs.clear();
    });
}

// The grid's own erase leaves the tiles shown in it to their paint, which
// fills their places: the white goes only between them, and erased and
// painted again the grid shows what it showed.
TEST_F(FilemanagePage, TheGridsEraseLeavesItsShownTilesToTheirPaint) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        const HWND container = GetNextChild(Grid(files), 0);
        Rect tile{};
        ASSERT_TRUE(mg_GetWindowRect(Item(files, 0, 0), &tile));
        const int y = tile.top + 20, inside = tile.left + 20, gap = tile.right + 4;
        const HDC dc = GetClientDC(container);
        auto row = [&] {
            std::vector<uint32_t> pixels;
            for (int x = 0; x < tile.right + 40; x++) pixels.push_back(mg_GetPixel(dc, x, y));
            return pixels;
        };
        const std::vector<uint32_t> shown = row();
        const uint32_t marker = gui_screen_pixel(217, 13, 176);
        SetBrushColor(dc, marker);
        FillBox(dc, 0, 0, tile.right + 40, tile.bottom);
        mg_SendMessage(container, MSG_ERASEBKGND, 0, 0);
        EXPECT_EQ(mg_GetPixel(dc, inside, y), marker) << "left to the tile";
        EXPECT_EQ(mg_GetPixel(dc, gap, y), shown[static_cast<size_t>(gap)]) << "the grid's white";
        mg_InvalidateRect(container, nullptr, TRUE);
        Pump();
        EXPECT_EQ(row(), shown);
        mg_ReleaseDC(dc);
    });
}

// Every result page and the playback search window lay their grids out in
// one shared model: the file page's tiles stand where they stood after the
// search window (of another width) was open.
TEST_F(FilemanagePage, TilesKeepTheirPlacesAfterThePlaybackSearchWindow) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        auto places = [&] {
            std::vector<int> lefts;
            for (int column = 0; column < g_result_list.items_per_row; column++) {
                Rect r{};
                mg_GetWindowRect(Item(files, 0, column), &r);
                lefts.push_back(r.left);
            }
            return lefts;
        };
        const std::vector<int> before = places();
        ASSERT_GT(before.size(), 1u);
        PressFilesTopBar(1);
        Pump();
        Command(gui_playback_bar(g_playback_page_hwnd, PLAYBACK_SIDEBAR), SIDEBAR_SEARCH);
        ASSERT_NE(g_playback_search_hwnd, HWND_INVALID);
        mg_SendMessage(g_playback_search_hwnd, MSG_CLOSE, 0, 0);
        Pump();
        PressFilesTopBar(2);
        Pump();
        EXPECT_EQ(places(), before);
    });
}

}  // namespace
