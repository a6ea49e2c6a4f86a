// The search conditions window opened from the record-file page's search
// button over the test back end: each condition kind reaching the request,
// the "time_err" question, saving up to eight conditions and applying and
// deleting them from the page's list, the window's rows by kind, and the
// option tables behind its choices.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/search_conditions_window.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/playback_search_request.h"
#include "app/search/result_list_model.h"
#include "app/search/search_option_tables.h"
#include "app/search/search_records.h"
#include "app_support/hand_walk.h"
#include "combobox.h"
#include "dialog.h"
#include "files/files_gui_support.h"
#include "host_tools.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Drives the search conditions window through its controls and checks what comes out at the other
// end. The window is opened from the record-file page or directly by kind, its controls are set by
// messages, and pressing Search closes it and leaves a request that Stashed reads back, while the
// fixture back end records what the page then asked for. The open window is held in the global
// g_searchwin, which the helpers work on. The last condition lives in g_search_cond; SetUp clears
// it because a reopened window shows its values again. Conditions saved by name go to the page's
// list.
class SearchConditionsWindow : public FilesGuiSuite {
protected:
    void SetUp() override {
        FilesGuiSuite::SetUp();
        g_search_cond = SearchCondition{};
        g_search_cond.kind = SEARCH_KIND_NONE;
    }
    static HWND Open(HWND files) {
        Command(files, FILEWIN_FILTRATE);
        // EXPECT rather than ASSERT, since a fatal GoogleTest assertion needs a function returning
        // void. After a failed open the caller therefore still goes on.
        EXPECT_NE(g_searchwin, HWND_INVALID);
        return g_searchwin;
    }
    // Looks the control up on each call, because a handle kept across a close and reopen would
    // belong to the old window.
    static HWND C(int id) { return gui_sheet_ctrl(g_searchwin, id); }
    // What an edit or a combobox shows.
    static std::string Shown(int id) {
        char text[128] = "";
        mg_GetWindowText(C(id), text, sizeof text);
        return text;
    }
    static void Choose(int id, int value) {
        // COMBOBOX_SETSELECTED takes the option's value, not its row, as with brand 1165. The
        // notification is then sent by hand so that the window reacts as it does to a user's
        // choice, for example by showing the start and end pickers for a custom time.
        mg_SendMessage(C(id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(g_searchwin, id, COMBOBOX_N_SELECTED);
    }
    static void Press(int id) { Command(g_searchwin, id, BUTTON_N_CLICKED); }
    static std::unique_ptr<RecordSearchRequest> Stashed(int32_t* type) {
        auto r = std::make_unique<RecordSearchRequest>();
        // The restore call fills storage that r owns, and q only borrows the pointer. The request
        // type comes back in q, apart from the data, so callers get it through their own pointer.
        SearchRequest q{0, r.get()};
        gui_search_request_restore(&q);
        *type = q.type;
        return r;
    }
    // Saves the window's conditions under name (two presses of Save).
    static void SaveAs(const char* name) {
        // The first press brings up the name edit and turns the button's caption to Finish, the
        // second stores the condition, so the name has to be set between them.
        Press(SEARCHWIN_SAVE);
        mg_SetWindowText(C(SEARCHWIN_SAVENAME), name);
        Press(SEARCHWIN_SAVE);
    }
    static std::string RowName(HWND list, int row) { return ListCellText(list, row); }
    static void ClickRow(HWND list, int number, int column) {
        // The number counts the conditions from 1 and is turned into a list row first. The
        // notification code carries the column: 0 is the name cell, which applies the condition,
        // and 1 is the cell that deletes it.
        const LRESULT row = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(number), 0);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
        gui_filemanage_condlist_notify(list, FILEMANAGE_COND_LIST, LISTVIEW_N_CELLCLICK + column, 0);
        Pump();
    }
};

TEST_F(SearchConditionsWindow, EveryConditionKindReachesTheRecordSearch) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Open(files);
        EXPECT_EQ(g_search_kind, SEARCH_KIND_FILES);
        EXPECT_TRUE(Visible(C(SEARCHWIN_CHANNEL_LIST)));
        EXPECT_FALSE(Visible(C(SEARCHWIN_START)));
        Choose(SEARCHWIN_STATUS_BOX, 1);
        Choose(SEARCHWIN_GENDER_BOX, 2);
        Choose(SEARCHWIN_COAT_BOX, 5);
        Choose(SEARCHWIN_BACKPACK_BOX, 2);
        // Sent without the notification that Choose adds, yet 3 is expected in value_word: the
        // box's selection has to count even when the window was not told of it.
        mg_SendMessage(C(SEARCHWIN_EVENT_BOX), COMBOBOX_SETSELECTED, 3, 0);
        Choose(SEARCHWIN_BRAND_BOX, 1165);
        mg_SetWindowText(C(SEARCHWIN_TAG_EDIT), "door");
        mg_SetWindowText(C(SEARCHWIN_PLATE_EDIT), "A123");
        // Channel 2 unchecked: "[All] Camera" goes too.
        const HWND list = C(SEARCHWIN_CHANNEL_LIST);
        // Row 0 is the entry for all cameras, so channel 2 is row 2. The changed check is followed
        // by its click notification, so that the window can take the check off row 0 and clear
        // g_searchwin_all_channels.
        mg_SendMessage(list, COMBOBOX_SETSELECTED, 2, 0);
        mg_SendMessage(list, COMBOBOX_SETCHECK, 2, 0);
        Command(g_searchwin, SEARCHWIN_CHANNEL_LIST, COMBOBOX_N_CLICKED);
        EXPECT_EQ(mg_SendMessage(list, COMBOBOX_GETCHECK, 0, 0), 0);
        EXPECT_EQ(g_searchwin_all_channels, 0);
        // Drops what opening the page and the window sent, so that the last recorded input further
        // down belongs to this search.
        backend.ClearCalls();
        Press(SEARCHWIN_SEARCH);
        EXPECT_EQ(g_searchwin, HWND_INVALID);
        int32_t type = 0;
        auto r = Stashed(&type);
        EXPECT_EQ(type, SEARCH_REQ_RECORD);
        // Channel n is bit n - 1, so sixteen channels without channel 2 are 0xFFFF - 0x2 = 0xFFFD.
        EXPECT_EQ(r->channels.word[0], 0xFFFDu);
        // The five bits add up to 0xEA. The whole word is compared, so a filter that was left
        // alone may not add a bit of its own.
        EXPECT_EQ(r->flags[0], 0x2u | 0x8u | 0x20u | 0x40u | 0x80u);
        EXPECT_EQ(r->record_type, 1);
        EXPECT_EQ(r->person[1], 2);
        EXPECT_EQ(r->person[3], 5);
        EXPECT_EQ(r->person[5], 2);
        EXPECT_EQ(r->person[0], 0);
        EXPECT_EQ(r->value_word, 3);
        EXPECT_EQ(r->vehicle_brand, 1165);
        EXPECT_STREQ(r->text, "door");
        EXPECT_STREQ(r->plate, "A123");
        EXPECT_EQ(r->grouping, 0);
        EXPECT_EQ(r->file_kind, 2);
        int64_t start = 0, end = 0;
        gui_search_time_preset_range(&start, &end, 1);
        EXPECT_EQ(r->start, static_cast<uint32_t>(start));
        EXPECT_EQ(g_search_show_lock_state, 0);
        // The page searched it and shows its results.
        auto asked = backend.LastInput<RecordSearchRequest>(sc_search_record_files);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->value_word, 3);
        EXPECT_EQ(Text(mg_GetDlgItem(files, FILEWIN_FILEINFO)), "Found: 24");
        // Reopened: the values of that search, but every channel.
        Open(files);
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_GENDER_BOX), COMBOBOX_GETSELECTED, 0, 0), 2);
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_BRAND_BOX), COMBOBOX_GETSELECTED, 0, 0), 1165);
        EXPECT_EQ(Shown(SEARCHWIN_TAG_EDIT), "door");
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_CHANNEL_LIST), COMBOBOX_GETCHECK, 2, 0), 1);
        // Clear all: every filter off again.
        Press(SEARCHWIN_CLEARALL);
        // Cleared boxes do not go back to value 0: without a filter the gender box stands at 127
        // and the file state box at 4.
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_GENDER_BOX), COMBOBOX_GETSELECTED, 0, 0), 127);
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_STATUS_BOX), COMBOBOX_GETSELECTED, 0, 0), 4);
        EXPECT_EQ(Shown(SEARCHWIN_TAG_EDIT), "");
        // A right click closes the window.
        mg_SendMessage(g_searchwin, MSG_RBUTTONDOWN, 0, 0);
        Pump();
        EXPECT_EQ(g_searchwin, HWND_INVALID);
    });
}

TEST_F(SearchConditionsWindow, AStartNotBeforeTheEndAsksAndNoKeepsTheWindowOpen) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Open(files);
        Choose(SEARCHWIN_TIME_BOX, SEARCH_PRESET_CUSTOM);
        EXPECT_TRUE(Visible(C(SEARCHWIN_START)));
        EXPECT_TRUE(Visible(C(SEARCHWIN_END)));
        // One time for both pickers is the edge of the rule: a span of zero length already counts
        // as a start not before the end.
        const uint32_t at = 1700000000;
        mg_SendMessage(C(SEARCHWIN_START), COMBOBOX_SETTIME, at, 0);
        mg_SendMessage(C(SEARCHWIN_END), COMBOBOX_SETTIME, at, 0);
        std::vector<std::string> asked;
        // The answer is set up before the press, because the message box is answered while Press
        // is still running; the lines after it read the result without pumping again.
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { asked = AnswerActiveBox(IDNO); });
        Press(SEARCHWIN_SEARCH);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), "The start time is not before the end time. Search this span anyway?");
        EXPECT_NE(g_searchwin, HWND_INVALID);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDYES); });
        Press(SEARCHWIN_SEARCH);
        EXPECT_EQ(g_searchwin, HWND_INVALID);
        int32_t type = 0;
        auto r = Stashed(&type);
        // Yes sends the span as it was entered: start and end are neither swapped nor widened.
        EXPECT_EQ(r->start, at);
        EXPECT_EQ(r->end, at);
        // A custom span hides the page's preset box.
        EXPECT_FALSE(Visible(mg_GetDlgItem(files, FILEWIN_RECTIME)));
    });
}

TEST_F(SearchConditionsWindow, EightConditionsAreSavedTheNinthIsRefusedAndTheListAppliesAndDeletes) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND files) {
        const HWND list = mg_GetDlgItem(page, FILEMANAGE_COND_LIST);
        Open(files);
        // An empty name asks; No keeps the name open, Yes ends the naming.
        Press(SEARCHWIN_SAVE);
        EXPECT_TRUE(Visible(C(SEARCHWIN_SAVENAME)));
        EXPECT_EQ(Text(C(SEARCHWIN_SAVE)), "Finish");
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDNO); });
        Press(SEARCHWIN_SAVE);
        EXPECT_EQ(g_searchwin_naming, 1);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [] { AnswerActiveBox(IDYES); });
        Press(SEARCHWIN_SAVE);
        EXPECT_EQ(g_searchwin_naming, 0);
        EXPECT_FALSE(Visible(C(SEARCHWIN_SAVENAME)));
        EXPECT_EQ(Text(C(SEARCHWIN_SAVE)), "Save");
        for (int i = 0; i < 8; i++) {
            // Alternating the gender lets the saved conditions be told apart: even numbers hold 2
            // and odd ones 1, so cond1 is recognised later by person[1] being 1.
            Choose(SEARCHWIN_GENDER_BOX, i % 2 ? 1 : 2);
            SaveAs(("cond" + std::to_string(i)).c_str());
        }
        EXPECT_EQ(g_filemanage_saved_conds.count, 8);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 8);
        std::vector<std::string> shown;
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { shown = AnswerActiveBox(IDOK); });
        // With eight stored, the press is refused before naming begins, which is why
        // g_searchwin_naming must still be 0 after the box.
        Press(SEARCHWIN_SAVE);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "At most 8 conditions can be saved.");
        EXPECT_EQ(g_filemanage_saved_conds.count, 8);
        EXPECT_EQ(g_searchwin_naming, 0);
        // A click on the list closes the window; the name cell applies its condition.
        backend.ClearCalls();
        ClickRow(list, 2, 0);
        EXPECT_EQ(g_searchwin, HWND_INVALID);
        int32_t type = 0;
        // Stashed fills type as a side effect, so this line has to stay ahead of the check on
        // type.
        EXPECT_EQ(Stashed(&type)->person[1], 1);  // cond1: male
        EXPECT_EQ(type, SEARCH_REQ_RECORD);
        EXPECT_EQ(backend.LastInput<RecordSearchRequest>(sc_search_record_files)->person[1], 1);
        // The delete cell of the second row: the third moves up.
        ClickRow(list, 2, 1);
        EXPECT_EQ(g_filemanage_saved_conds.count, 7);
        // List row 2 is index 1 in the store. With cond1 gone, cond2 stands there, and the count
        // has to drop to seven both in the store and in the list.
        EXPECT_STREQ(g_filemanage_saved_conds.conds[1].name, "cond2");
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 7);
    });
}

// Every control of the window carries the style words it is made with (a
// push button's caption mode is its class's own).
TEST_F(SearchConditionsWindow, ControlsCarryTheirPrintedStyles) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Open(files);
        constexpr DWORD kLabel = 0x40000000, kBox = 0x4000000b;
        // The rows go by the plain control numbers 8992 to 9029 instead of the SEARCHWIN_ names,
        // so a renumbered control has to be changed here as well.
        ExpectPrintedStyles(g_searchwin, {{9026, 0x40000000, 0x20},
                                          {9027, 0x48008000, 0, BS_CAPMASK},
                                          {9028, 0x48008000, 0, BS_CAPMASK},
                                          {9029, 0x48008000, 0, BS_CAPMASK},
                                          {8992, 0x48000000, 0x20, SS_NOTIFY},
                                          {8993, 0x4800000b, 0},
                                          {8994, 0x4000000f, 0},
                                          {8995, 0x4000000f, 0},
                                          {8996, kLabel, 0x20, SS_NOTIFY},
                                          {8997, 0x4000400b, 0x10000000},
                                          {8998, kLabel, 0x20, SS_NOTIFY},
                                          {8999, 0x40000000, 0},
                                          {9000, kLabel, 0x20, SS_NOTIFY},
                                          {9001, kBox, 0},
                                          {9002, kLabel, 0x20, SS_NOTIFY},
                                          {9003, kBox, 0},
                                          {9004, kLabel, 0x20, SS_NOTIFY},
                                          {9005, kBox, 0},
                                          {9006, kLabel, 0x20, SS_NOTIFY},
                                          {9007, kBox, 0},
                                          {9008, kLabel, 0x20, SS_NOTIFY},
                                          {9009, kBox, 0},
                                          {9010, kLabel, 0x20, SS_NOTIFY},
                                          {9011, kBox, 0},
                                          {9012, kLabel, 0x20, SS_NOTIFY},
                                          {9013, kBox, 0},
                                          {9014, kLabel, 0x20, SS_NOTIFY},
                                          {9015, kBox, 0},
                                          {9016, kLabel, 0x20, SS_NOTIFY},
                                          {9017, 0x40000000, 0},
                                          {9018, kLabel, 0x20, SS_NOTIFY},
                                          {9019, kBox, 0},
                                          {9020, kLabel, 0x20, SS_NOTIFY},
                                          {9021, 0x40000000, 0},
                                          {9022, kLabel, 0x20, SS_NOTIFY},
                                          {9023, kBox, 0},
                                          {9024, 0x4000400b, 0x10000000},
                                          {9025, 0x40008000, 0, BS_CAPMASK}});
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        Pump();
    });
}

TEST_F(SearchConditionsWindow, EachKindShowsItsRowsInAWindowGrownByThem) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        int base = 0, pitch = 0, y1 = 0;
        gui_res_rect("filemanage_searchwin", "win_search", nullptr, nullptr, nullptr, &base);
        gui_res_rect("filemanage_searchwin", "channelinfo", nullptr, &pitch, nullptr, nullptr);
        gui_res_rect("filemanage_searchwin", "timeinfo", nullptr, &y1, nullptr, nullptr);
        // One row's pitch is the vertical distance between the time row and the channel row in the
        // layout: pitch holds the channel row's y first and the difference from here on.
        pitch -= y1;
        const int rows[] = {8, 5, 3, 7};
        // The height is a fixed part plus one pitch for each row shown, with 8, 5, 3 and 7 rows
        // for kinds 0 to 3.
        for (int kind = 0; kind < 4; kind++) EXPECT_EQ(gui_searchwin_height(kind), base + rows[kind] * pitch) << kind;
        // Faces: the person rows closed up under the channel row.
        gui_filemanage_searchwin_open(SEARCH_KIND_FACES, files);
        Pump();
        EXPECT_TRUE(Visible(C(SEARCHWIN_GENDER_BOX)));
        EXPECT_FALSE(Visible(C(SEARCHWIN_STATUS_BOX)));
        EXPECT_FALSE(Visible(C(SEARCHWIN_TAG_EDIT)));
        int layoutY = 0;
        gui_res_rect("filemanage_searchwin", "coatcolorinfo", nullptr, &layoutY, nullptr, nullptr);
        Rect r{};
        mg_GetWindowRect(C(SEARCHWIN_COAT_BOX), &r);
        // The layout resource gives the coat row one fixed place. A face search leaves rows out
        // above it, so the box is expected two pitches higher than that.
        EXPECT_EQ(r.top, layoutY - 2 * pitch);
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        // Plates: the plate and brand rows of their own.
        gui_filemanage_searchwin_open(SEARCH_KIND_PLATES, files);
        Pump();
        EXPECT_TRUE(Visible(C(SEARCHWIN_PLATE_ONLY_EDIT)));
        EXPECT_TRUE(Visible(C(SEARCHWIN_PLATE_BRAND_BOX)));
        EXPECT_FALSE(Visible(C(SEARCHWIN_GENDER_BOX)));
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        Pump();
    });
}

// Every kind of the window at both screens, as opened, with the custom time
// picked by hand (the time list opened by a click, Down to its last row,
// Enter) and with a
// name being typed for a save: no shown control lies over another, and each
// lies inside the window. The playback search's rows take the missing
// channel row's place only while its end picker does not stand there.
TEST_F(SearchConditionsWindow, NoShownControlMeetsAnotherAtEitherScreenForEveryKind) {
    FixtureBackend backend;
    // An empty string means that nothing overlaps, so a failed check prints the text describing
    // what was found.
    const auto overlaps = [] { return hand::ShownOverlaps(g_searchwin); };
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        OnFilesPage([&](HWND, HWND files) {
            for (const int kind : {SEARCH_KIND_FILES, SEARCH_KIND_FACES, SEARCH_KIND_PLATES, SEARCH_KIND_PLAYBACK}) {
                SCOPED_TRACE(std::string(output == g_AuxOutput ? "720x576" : "1920x1080") + ", kind " +
                             std::to_string(kind));
                gui_filemanage_searchwin_open(kind, files);
                Pump();
                // A failure here leaves only the callback: the other kinds on this screen are
                // skipped, and the outer loop still goes on to the next screen.
                ASSERT_NE(g_searchwin, HWND_INVALID);
                EXPECT_EQ(overlaps(), "") << "as opened";
                const HWND box = C(SEARCHWIN_TIME_BOX);
                // The time box has 12 rows, as the option table test checks, so 11 presses of Down
                // lead from the first to the last, the custom time. Adding a time row means
                // raising this count too.
                ASSERT_TRUE(HostPlayInputScriptText(
                    (hand::Click(hand::Middle(hand::EditOf(box))) + hand::Key("Down", 11) + hand::Key("Return")).c_str(),
                    "custom time"));
                // Scripted input is played while messages are pumped, so the wait is for two
                // things: the script has run out and the end picker is showing.
                EXPECT_TRUE(PumpUntil([&] { return !HostInputScriptPlaying() && Visible(C(SEARCHWIN_END)); }))
                    << "the time box shows " << Shown(SEARCHWIN_TIME_BOX);
                EXPECT_EQ(overlaps(), "") << "with the custom time";
                // The playback search's rows are back in their own place, the
                // window as tall as a record-file search's.
                const Rect grown = hand::ScreenRect(g_searchwin);
                // With a custom time the playback window grows to the height of kind 0, the fixed
                // part plus eight rows, because the end picker now takes the place its rows had
                // moved into. The other kinds keep their own height.
                EXPECT_EQ(grown.bottom - grown.top, gui_searchwin_height(kind == SEARCH_KIND_PLAYBACK ? 0 : kind));
                Press(SEARCHWIN_SAVE);
                EXPECT_TRUE(Visible(C(SEARCHWIN_SAVENAME)));
                EXPECT_EQ(overlaps(), "") << "naming a save";
                // Back to a preset: the pickers go and the rows are whole again.
                Choose(SEARCHWIN_TIME_BOX, 1);
                EXPECT_FALSE(Visible(C(SEARCHWIN_END)));
                EXPECT_EQ(overlaps(), "") << "a preset again";
                mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
                Pump();
            }
        });
    }
    UseScreenOf(g_MainOutput);
}

// The plate search's own plate and brand rows make its condition, and the
// window opened again for plates shows them back.
TEST_F(SearchConditionsWindow, APlateSearchTakesItsOwnPlateAndBrandRows) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        gui_filemanage_searchwin_open(SEARCH_KIND_PLATES, files);
        Pump();
        // The plate search has controls apart from the record-file search's plate edit and brand
        // box, but their values land in the condition's plate and brand fields.
        Choose(SEARCHWIN_PLATE_BRAND_BOX, 1165);
        mg_SetWindowText(C(SEARCHWIN_PLATE_ONLY_EDIT), "B77");
        SearchCondition cond{};
        // Builds the condition straight from the controls without pressing Search, so the window
        // is still open afterwards and has to be closed by hand.
        ASSERT_EQ(gui_searchwin_build_condition(g_searchwin, &cond), 0);
        EXPECT_EQ(cond.kind, SEARCH_KIND_PLATES);
        EXPECT_STREQ(cond.plate, "B77");
        EXPECT_EQ(cond.brand, 1165);
        // Setting the global by hand takes the place of a finished search: the reopened window
        // fills its rows from it.
        g_search_cond = cond;
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        Pump();
        gui_filemanage_searchwin_open(SEARCH_KIND_PLATES, files);
        Pump();
        EXPECT_EQ(Shown(SEARCHWIN_PLATE_ONLY_EDIT), "B77");
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_PLATE_BRAND_BOX), COMBOBOX_GETSELECTED, 0, 0), 1165);
        mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        Pump();
    });
}

TEST_F(SearchConditionsWindow, TheOptionTablesOfferTheirRowsByValue) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Open(files);
        // The invalid file state is never offered.
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_STATUS_BOX), COMBOBOX_GETCOUNT, 0, 0), 4);
        // Brand "other" (0) shows "vbr_all"; Kaiyi is 1165 between 1092 and 1093.
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_BRAND_BOX), COMBOBOX_GETCOUNT, 0, 0), VEHICLE_BRAND_ROWS);
        mg_SendMessage(C(SEARCHWIN_BRAND_BOX), COMBOBOX_SETSELECTED, 0, 0);
        EXPECT_EQ(Shown(SEARCHWIN_BRAND_BOX), "All");
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_EVENT_BOX), COMBOBOX_GETCOUNT, 0, 0), 21);
        EXPECT_EQ(mg_SendMessage(C(SEARCHWIN_TIME_BOX), COMBOBOX_GETCOUNT, 0, 0), 12);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(files, FILEWIN_RECTIME), COMBOBOX_GETCOUNT, 0, 0), 11);
    });
    // Starting from -1 makes a missing key fail the checks below, as none of the expected values
    // is negative.
    int kaiyi = -1, before = -1, after = -1;
    for (int i = 0; i < VEHICLE_BRAND_ROWS; i++) {
        const std::string key = g_vehicle_brand_table[i].key;
        // The neighbours are read by table position, which does not follow the numbers: 1165
        // stands between 1092 and 1093. The row must therefore be neither the first nor the last,
        // a place held by 2642.
        if (key == "vbr_car_kaiyi") kaiyi = g_vehicle_brand_table[i].value, before = g_vehicle_brand_table[i - 1].value,
                                    after = g_vehicle_brand_table[i + 1].value;
    }
    EXPECT_EQ(kaiyi, 1165);
    EXPECT_EQ(before, 1092);
    EXPECT_EQ(after, 1093);
    EXPECT_EQ(g_vehicle_brand_table[VEHICLE_BRAND_ROWS - 1].value, 2642);
    EXPECT_EQ(g_bicycle_table[2].value, 2);  // yes is 2 for bicycles
}

}  // namespace
