// The plate recognition pages reached through their openers with the test
// back end: the plate record's scenes and per-class arming, the scene page,
// the overlay text page and the black and white list page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/linkage_tab.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/search/export_window.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "events/event_tab_host.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Runs the plate recognition pages against fixture records and follows settings from the record to
// the controls and back. gui_ruleset_fetch_cfg fills g_vca_vlpr_cfg and g_vca_plate_scenes;
// g_vlpr_list_class (0 black list, 1 white list, 2 other plates) picks whose schedule and linkage
// sit in g_vca_work, and the store and read functions write back to the record. These globals
// outlive a test, so SetUp resets the choices and the working copy and fetches the record anew.
// Page tests go through OnPage, whose step runs inside the open page; its effects on the globals
// can still be checked after the page has closed.
class VlprPagesTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        // The fixture has to stand before the fetch at the end of SetUp, which reads the plate
        // record through it.
        backend_ = std::make_unique<FixtureBackend>();
        std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
        g_vca_detect_type = 2;
        g_vca_plate_scene = 0;
        g_vlpr_list_class = 2;
        std::memset(&g_vca_work, 0, sizeof g_vca_work);
        ASSERT_EQ(gui_ruleset_fetch_cfg(g_MainOutput, 1), 0);
    }
    void TearDown() override {
        // A test may have dropped the back end already; resetting an empty pointer does nothing.
        // It goes before the base class's teardown, the reverse of the order in SetUp.
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // Opens page index (0..5) in the test host, runs step with it, closes.
    static void OnPage(int index, std::function<void(HWND)> step) {
        // The queued closure holds its own copy of step, but the steps capture test locals by
        // reference, so they must have run by the time OnPage returns.
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       step(EventTabHostPage());
                       EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_vlpr_page_proc(index), gui_vlpr_page_def(index)->key);
    }
    static std::string Text(HWND page, int id) {
        char text[128] = "";
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    static void SetText(HWND page, int id, const char* text) { mg_SetWindowText(mg_GetDlgItem(page, id), text); }
    static void Command(HWND page, int id, int code) {
        // Packed as a control's own notification: the id in the low 16 bits, the code above them,
        // the control's handle in the second parameter. Setting a check or a selection by message
        // is followed by this call where the page has to react.
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                       static_cast<LPARAM>(mg_GetDlgItem(page, id)));
        Pump();
    }
    static int Rows(HWND page) {
        return static_cast<int>(mg_SendDlgItemMessage(page, VLPR_BW_LIST, LISTVIEW_GETITEMCOUNT, 0, 0));
    }
    std::unique_ptr<FixtureBackend> backend_;
};

TEST_F(VlprPagesTest, TheRecordGivesTheScenesAndEachPlateClassItsOwnArming) {
    // SetUp's fetch has already filled the scenes, so the test reads them without a call of its
    // own.
    const VcaPlateScene& scene = g_vca_plate_scenes[0];
    EXPECT_EQ(scene.lanes, 2);
    EXPECT_EQ(scene.main_a.x, 100);
    EXPECT_EQ(scene.main_a.y, 700);
    EXPECT_EQ(scene.main_b.x, 900);
    EXPECT_EQ(scene.lane[0].count, 4u);
    EXPECT_EQ(scene.lane[0].vertices[2].x, 300);
    EXPECT_EQ(scene.lane[0].vertices[2].y, 900);
    EXPECT_EQ(g_vca_plate_scenes[1].lanes, 0);

    // Each class loads its own set; other plates keep the spans' flag byte.
    const struct {
        int plateClass, day;
        VcaTimeSegment span;
        uint32_t linkage;
    } cases[] = {{2, 0, {8, 0, 18, 0, 1}, 0}, {0, 0, {0, 0, 0, 0, 0}, 1}, {1, 6, {20, 0, 22, 0, 0}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plateClass);
        // Emptied before each load, so that what is found afterwards came from this class. Without
        // it the 8 to 18 span of class 2 could still stand when class 0, which has no span on day
        // 0, is checked.
        std::memset(&g_vca_work, 0, sizeof g_vca_work);
        gui_ruleset_load_type(1, c.plateClass);
        const VcaTimeSegment& got = g_vca_work.schedule[c.day][0];
        // The comparison takes in all five fields, the flag too: class 2 must give 1 there and
        // class 1 must give 0.
        EXPECT_EQ(std::memcmp(&got, &c.span, sizeof got), 0);
        EXPECT_EQ(g_vca_work.linkage.flags, c.linkage);
    }

    // The store writes the class the pages chose, and no other.
    std::memset(&g_vca_work, 0, sizeof g_vca_work);
    // Five different numbers, 1:02 to 3:04 with flag 5, so that a field copied to the wrong place
    // shows. The holiday row is part of the working schedule but goes to a separate holidays array
    // in the record.
    g_vca_work.schedule[2][1] = VcaTimeSegment{1, 2, 3, 4, 5};
    g_vca_work.schedule[VCA_HOLIDAY_ROW][0] = VcaTimeSegment{9, 0, 10, 0, 7};
    g_vca_work.linkage.flags = 6;
    g_vca_work.ptz.arrays[1][15] = 4;
    g_vlpr_list_class = 1;
    // The load takes the class as an argument, but the store takes it from g_vlpr_list_class,
    // which therefore has to be set first. Day 6 of the white list was 20 to 22 in the record and
    // is empty in the working copy, so it must come out as 0.
    gui_ruleset_store_type();
    const VlprArmingList& white = g_vca_vlpr_cfg.lists[1];
    EXPECT_EQ(white.schedule[2][1].start_hour, 1);
    EXPECT_EQ(white.schedule[2][1].end_minute, 4);
    EXPECT_EQ(white.schedule[6][0].start_hour, 0) << "the class's own set is replaced";
    EXPECT_EQ(white.holidays[0].start_hour, 9);
    EXPECT_EQ(white.linkage.flags, 6u);
    EXPECT_EQ(white.ptz[1][15], 4);
    EXPECT_EQ(g_vca_vlpr_cfg.lists[0].linkage.flags, 1u);
    EXPECT_EQ(g_vca_vlpr_cfg.other.schedule[0][0].end_hour, 18);
    // The same working copy now goes to the other plates, whose set is kept apart from lists[];
    // their flag bytes 5 and 7 must arrive as well.
    g_vlpr_list_class = 2;
    gui_ruleset_store_type();
    EXPECT_EQ(g_vca_vlpr_cfg.other.schedule[2][1].flag, 5);
    EXPECT_EQ(g_vca_vlpr_cfg.other.holidays[0].flag, 7);
}

TEST_F(VlprPagesTest, TheOverlayTextsAreShownAndStoredAtApply) {
    OnPage(4, [](HWND page) {
        EXPECT_EQ(Text(page, VLPR_DEVICE_NO), "D7");
        EXPECT_EQ(Text(page, VLPR_MONITOR_NO), "M01");
        EXPECT_EQ(Text(page, VLPR_MONITOR_NAME), "North gate");
        EXPECT_EQ(Text(page, VLPR_MONITOR_NAME_TITLE), "Monitor name");
        SetText(page, VLPR_DEVICE_NO, "D8");
        // An emptied field has to be stored as an empty text, not taken as unchanged.
        SetText(page, VLPR_MONITOR_NO, "");
        SetText(page, VLPR_MONITOR_NAME, "South gate");
        EXPECT_EQ(std::string(g_vca_vlpr_cfg.device_no), "D7") << "nothing before apply";
        // Called while the page is still open, because the texts are taken from its controls.
        EXPECT_EQ(gui_vlpr_overlay_read(page), 0);
    });
    EXPECT_STREQ(g_vca_vlpr_cfg.device_no, "D8");
    EXPECT_STREQ(g_vca_vlpr_cfg.monitor_no, "");
    EXPECT_STREQ(g_vca_vlpr_cfg.monitor_name, "South gate");
    EXPECT_STREQ(g_vca_vlpr_cfg.scenes[0].name, "Gate A") << "the rest of the record is left alone";
}

TEST_F(VlprPagesTest, TheListFillsFromTheBackEndAndARefusedQueryKeepsTheRows) {
    OnPage(5, [this](HWND page) {
        ASSERT_EQ(Rows(page), 3);
        // A full list of 512 entries.
        backend_->Edit([](FixtureRecords& r) {
            // Plates run from P00000 to P00511 and the types cycle through 0, 1 and 2.
            for (int i = 0; i < VLPR_LIST_ENTRIES; ++i) {
                std::snprintf(r.vlpr_list.entries[i].plate, sizeof r.vlpr_list.entries[i].plate, "P%05d", i);
                r.vlpr_list.entries[i].type = i % 3;
            }
            r.vlpr_count = 600;  // more than the list holds: the list's 512
        });
        gui_vlpr_bwlist_fill(g_CurOutput, page);
        // Exactly 512, not 515: a fill replaces the three rows shown before and does not add to
        // them.
        EXPECT_EQ(Rows(page), VLPR_LIST_ENTRIES);
        // From here the query fails, so the fill must know the answer before it gives up the old
        // rows.
        backend_->SetResult(sc_vlpr_query_list, -1);
        gui_vlpr_bwlist_fill(g_CurOutput, page);
        EXPECT_EQ(Rows(page), VLPR_LIST_ENTRIES) << "a refused query leaves the rows";
    });
}

TEST_F(VlprPagesTest, TheListRowsShowNumberPlateAndListType) {
    OnPage(5, [](HWND page) {
        ASSERT_EQ(Rows(page), 3);
        const char* kTypes[] = {"Black list", "White list", "Other"};
        const char* kPlates[] = {"A12345", "B67890", "C24680"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const HWND list = mg_GetDlgItem(page, VLPR_BW_LIST);
            // The message turns the row's index into the row's own handle, which the cell reader
            // needs. Column 0 counts from 1, so index 0 reads "1".
            const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(i), 0);
            EXPECT_EQ(ListCellText(list, row, 0), std::to_string(i + 1));
            EXPECT_EQ(ListCellText(list, row, 1), kPlates[i]);
            EXPECT_EQ(ListCellText(list, row, 2), kTypes[i]);
        }
    });
}

TEST_F(VlprPagesTest, ImportAndExportOpenTheExportWindowInTheirModes) {
    const struct {
        int button, mode;
    } cases[] = {{VLPR_BW_IMPORT, EXPORTWIN_MODE_LIST_IMPORT}, {VLPR_BW_EXPORT, EXPORTWIN_MODE_LIST_EXPORT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        OnPage(5, [&c](HWND page) {
            // Stays at -1 if no window comes up, which matches neither mode.
            int mode = -1;
            // Queued before the click, since the mode is checked as soon as Command returns. The
            // step waits for a valid active window other than the host, notes its mode and closes
            // it.
            InsideWhen([] { return mg_GetActiveWindow() != EventTabHost() && gui_window_valid(mg_GetActiveWindow()); },
                       [&mode] {
                           mode = g_export_win_mode;
                           EndSheet(mg_GetActiveWindow());
                       });
            Command(page, c.button, BUTTON_N_CLICKED);
            EXPECT_EQ(mode, c.mode);
            EXPECT_EQ(Rows(page), 3) << "the list is read again after the window";
        });
    }
}

TEST_F(VlprPagesTest, OnTheSimulatedDeviceTheListStaysEmpty) {
    // SetUp has fetched the record by now; dropping the fixture before the page opens makes the
    // list query go without it.
    backend_.reset();
    OnPage(5, [](HWND page) {
        EXPECT_EQ(Rows(page), 0);
        int mode = -1;
        InsideWhen([] { return mg_GetActiveWindow() != EventTabHost() && gui_window_valid(mg_GetActiveWindow()); },
                   [&mode] {
                       mode = g_export_win_mode;
                       EndSheet(mg_GetActiveWindow());
                   });
        Command(page, VLPR_BW_IMPORT, BUTTON_N_CLICKED);
        EXPECT_EQ(mode, EXPORTWIN_MODE_LIST_IMPORT);
        EXPECT_EQ(Rows(page), 0);
    });
}

TEST_F(VlprPagesTest, TheScenePageShowsTheSceneAndStoresItAtApply) {
    int32_t* w = g_smd_event_ability.word;
    // Word 0 offers the scene names. With words 3 and 4 at 1 and 4 the box holds four lane counts,
    // and selection 2 stands for two lanes.
    w[0] = 1, w[3] = 1, w[4] = 4;
    OnPage(0, [](HWND page) {
        EXPECT_EQ(mg_SendDlgItemMessage(page, VLPR_LANENUM, COMBOBOX_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(mg_SendDlgItemMessage(page, VLPR_LANENUM, COMBOBOX_GETSELECTED, 0, 0), 2);
        EXPECT_EQ(Text(page, VLPR_LANENUM), "2");
        EXPECT_EQ(g_vlpr_lanes_shown, 2);
        EXPECT_EQ(Text(page, VLPR_SCENE_NO), "Scene 1");
        EXPECT_EQ(Text(page, VLPR_SCENE_NAME), "Gate A");
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, VLPR_SCENE_NAME)));
        // A new lane count lays the scene out afresh.
        mg_SendDlgItemMessage(page, VLPR_LANENUM, COMBOBOX_SETSELECTED, 3, 0);
        // The page acts on the notification: the shown count and the working scene both become 3
        // here, before the scene is read into the record.
        Command(page, VLPR_LANENUM, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_vlpr_lanes_shown, 3);
        EXPECT_EQ(g_vca_plate_scenes[0].lanes, 3);
        SetText(page, VLPR_SCENE_NAME, "Gate B");
        EXPECT_EQ(gui_vlpr_scene_read(page), 0);
    });
    EXPECT_EQ(g_vca_vlpr_cfg.scenes[0].lanes, 3);
    EXPECT_STREQ(g_vca_vlpr_cfg.scenes[0].name, "Gate B");
    EXPECT_EQ(g_vca_vlpr_cfg.scenes[0].province, 2) << "no provinces here: the byte is kept";
    // Scene index 4 with no page window must be refused with -1. SetUp puts the index back to 0
    // for the next test.
    g_vca_plate_scene = 4;
    EXPECT_EQ(gui_vlpr_scene_read(HWND_INVALID), -1);
}

TEST_F(VlprPagesTest, TheScenePageFollowsTheAbility) {
    const struct {
        int words[5];
        bool lanes, named;
        const char* laneText;
    } cases[] = {
        {{0, 0, 0, 1, 4}, true, false, "2"},   // no scene names offered
        {{1, 1, 0, 1, 4}, false, false, "2"},  // the simple set-up
        {{1, 0, 0, 3, 4}, true, true, ""},     // a lane count not offered: nothing chosen
    };
    for (const auto& c : cases) {
        // Only the first five ability words change from case to case; the others stay zero from
        // SetUp. The record holds two lanes throughout.
        std::memcpy(g_smd_event_ability.word, c.words, sizeof c.words);
        OnPage(0, [&c](HWND page) {
            EXPECT_EQ(mg_IsWindowVisible(mg_GetDlgItem(page, VLPR_LANENUM)), c.lanes);
            EXPECT_EQ(mg_IsWindowVisible(mg_GetDlgItem(page, VLPR_LANENUM_TITLE)), c.lanes);
            EXPECT_EQ(mg_IsWindowVisible(mg_GetDlgItem(page, VLPR_SCENE_NAME)), c.named);
            EXPECT_EQ(mg_IsWindowVisible(mg_GetDlgItem(page, VLPR_SCENE_NO_TITLE)), c.named);
            // The text is read from a hidden box as well: the simple set-up hides the lane count
            // but still holds "2". With word 3 at 3, two lanes are not on offer and the text is
            // empty.
            EXPECT_EQ(Text(page, VLPR_LANENUM), c.laneText);
            // Without provinces the scene number stands where the province would.
            EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(page, VLPR_PROVINCE)));
            Rect r{};
            mg_GetWindowRect(mg_GetDlgItem(page, VLPR_SCENE_NO), &r);
            EXPECT_EQ(r.top, 16 + 44 + 44 - 36);
        });
    }
}

TEST_F(VlprPagesTest, TheScheduleAndLinkagePagesShareThePlateClass) {
    int loads = 0;
    // The hook is a lambda without captures, so it reaches the local count through a static
    // pointer, which is aimed at this run's variable before the hook is set.
    static int* counter = nullptr;
    counter = &loads;
    g_vlpr_schedule_loader = [] { ++*counter; };
    OnPage(1, [](HWND page) {
        // The buttons' ids follow the class numbers from the black list on, so + 2 is the other
        // plates, the class SetUp chose.
        EXPECT_TRUE(mg_SendDlgItemMessage(page, VLPR_SCHEDULE_BLACK + 2, BUTTON_GETCHECK, 0, 0) == BST_CHECKED);
        EXPECT_EQ(g_vca_work.schedule[0][0].flag, 1) << "other plates at first";
        mg_SendDlgItemMessage(page, VLPR_SCHEDULE_BLACK + 1, BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(page, VLPR_SCHEDULE_BLACK + 1, BUTTON_N_CLICKED);
        EXPECT_EQ(g_vlpr_list_class, 1);
        EXPECT_FALSE(mg_SendDlgItemMessage(page, VLPR_SCHEDULE_BLACK + 2, BUTTON_GETCHECK, 0, 0) == BST_CHECKED);
        // The white list's 20 o'clock start on day 6 has come in, and the other plates' 18 o'clock
        // end on day 0 is gone: the choice replaces the whole working schedule.
        EXPECT_EQ(g_vca_work.schedule[6][0].start_hour, 20);
        EXPECT_EQ(g_vca_work.schedule[0][0].end_hour, 0);
    });
    EXPECT_GE(loads, 2) << "the tab loads the class's schedule at the show and at the choice";
    // A new page, yet the white list is still chosen: the class lives in g_vlpr_list_class and not
    // in the schedule page.
    OnPage(2, [](HWND page) {
        EXPECT_TRUE(mg_SendDlgItemMessage(page, VLPR_LINKAGE_BLACK + 1, BUTTON_GETCHECK, 0, 0) == BST_CHECKED);
        EXPECT_EQ(g_vca_work.linkage.flags, 0u);
        mg_SendDlgItemMessage(page, VLPR_LINKAGE_BLACK, BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(page, VLPR_LINKAGE_BLACK, BUTTON_N_CLICKED);
        EXPECT_EQ(g_vlpr_list_class, 0);
        EXPECT_EQ(g_vca_work.linkage.flags, 1u) << "the black list's linkage";
    });
    // The hook must not outlive the test, because the counter points at a local variable.
    g_vlpr_schedule_loader = nullptr;
}

// The plate linkage tab is the smart events' (kind 6: the plate classes'
// linkage is loaded into their working copy), whatever linkage tab was
// shown before it: no alarm input's PTZ actions, and the trigger channels
// as the plate type's ability word gives them.
TEST_F(VlprPagesTest, ThePlateLinkageTabIsTheSmartEventsWhateverTabCameBefore) {
    g_smd_event_ability.word[29] = 1;  // plates link trigger channels
    for (const int before : {int(LINK_KIND_ALARMIN), int(LINK_KIND_VLOSS), int(LINK_KIND_NONE)}) {
        SCOPED_TRACE(before);
        // Leaves the kind as an earlier linkage tab would have, so the page has to set its own and
        // cannot rely on what it finds.
        g_linkage_event_kind = before;
        OnPage(2, [](HWND page) {
            EXPECT_EQ(g_linkage_event_kind, LINK_KIND_VCA);
            // The linkage controls belong to a page inside the nested property sheet, so that
            // page's handle is fetched first and the ids are looked up in it.
            const auto tab = static_cast<HWND>(mg_SendDlgItemMessage(page, VLPR_LINKAGE_SHEET, PROPSHEET_GETPAGE, 0, 0));
            ASSERT_TRUE(gui_window_valid(tab));
            EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(tab, LINKAGE_TRIGGER_LIST)));
            EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(tab, LINKAGE_PTZ_TITLE)));
        });
    }
}

}  // namespace
