// Patrols: the patrol set dialog from the side bar's patrol page, key
// points added, edited, moved and deleted, the table kept packed and in
// order, and the bounds of the camera's patrols and key points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/message_hints.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/patrol_store.h"
#include "app/liveview/ptz_keypoint.h"
#include "app/liveview/ptz_patrolset.h"
#include "combobox.h"
#include "listview.h"
#include "liveview/ptz_support.h"
#include "message_box.h"
#include "outputs.h"
#include "support/backend_fixture.h"

namespace {

class PtzPatrolsTest : public PtzSuite {
protected:
    void SetUp() override {
        PtzSuite::SetUp();
        gui_patrol_tables_alloc();
    }

    static HWND PatrolPage() { return SubPage(1); }
    // The patrol set dialog: the active window while it runs.
    static HWND Dialog() { return mg_GetActiveWindow(); }
    static HWND List() { return mg_GetDlgItem(Dialog(), PATROLSET_LIST); }

    // The presets of patrol's key points, in table order, up to the first unused.
    static std::vector<int> Presets(int camera, int patrol) {
        std::vector<int> out;
        for (int k = 0; k < PATROL_KEY_POINTS; k++) {
            const PatrolKeyPoint& p = g_patrol_tables[camera - 1]->point[(patrol - 1) * PATROL_KEY_POINTS + k];
            if (!p.in_use) break;
            out.push_back(p.preset);
        }
        return out;
    }
    static std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        const int rows = static_cast<int>(mg_SendMessage(List(), LISTVIEW_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < rows; r++) {
            char text[128] = "";
            ListViewSubItemInfo cell{};
            cell.nItem = r;
            cell.subItem = 1;
            cell.pszText = text;
            cell.nTextMax = sizeof text;
            mg_SendMessage(List(), LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
            out.push_back(text);
        }
        return out;
    }
    static void SelectRow(int r) { mg_SendMessage(List(), LISTVIEW_SELECTITEM, static_cast<WPARAM>(r), 0); }

    // The key point dialog opened next: preset chosen, then apply (or cancel).
    // shown, when given, gets what the preset, speed and duration lists show.
    static void NextKeyPoint(int preset, bool apply = true, LRESULT* shown = nullptr) {
        WhenUp([=](HWND dialog) {
            const HWND list = mg_GetDlgItem(dialog, KEYPOINT_PRESET);
            if (shown)
                for (int i : {0, 1, 2})
                    shown[i] = mg_SendMessage(mg_GetDlgItem(dialog, i == 0 ? KEYPOINT_PRESET
                                                                   : i == 1 ? KEYPOINT_SPEED : KEYPOINT_DURATION),
                                              COMBOBOX_GETSELECTED, 0, 0);
            EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dialog, KEYPOINT_SPEED)));
            EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(dialog, KEYPOINT_DURATION)));
            mg_SendMessage(list, COMBOBOX_SETSELECTED, static_cast<WPARAM>(preset), 0);
            Command(dialog, apply ? KEYPOINT_APPLY : KEYPOINT_CANCEL);
        });
    }
    static void AddPoint(int preset) {
        NextKeyPoint(preset);
        Command(Dialog(), PATROLSET_ADD);
    }
    // Opens the patrol set for patrol of the page's list; body runs inside.
    static void InPatrolSet(int patrol, const std::function<void()>& body) {
        Command(SideBar(), PTZBAR_TAB_PATROL);
        mg_SendMessage(mg_GetDlgItem(PatrolPage(), PTZPATROL_LIST), COMBOBOX_SETSELECTED, static_cast<WPARAM>(patrol), 0);
        bool ran = false;
        WhenUp([&](HWND) {
            ran = true;
            body();
            Command(Dialog(), PATROLSET_CANCEL);
        });
        Command(PatrolPage(), PTZPATROL_SET);
        EXPECT_TRUE(ran);
    }
};

// Centred on the output, it ends with the code a close from outside
// carries as its second parameter (the desktop's close of every window).
TEST_F(PtzPatrolsTest, StandsCentredAndEndsWithTheCodeItIsClosedWith) {
    FixtureBackend backend;
    InPtzWindow(3, [] {
        Command(SideBar(), PTZBAR_TAB_PATROL);
        Rect placed{};
        WhenUp([&placed](HWND dialog) {
            mg_GetWindowRect(dialog, &placed);
            mg_SendMessage(dialog, MSG_CLOSE, 0, 10);
        });
        EXPECT_EQ(gui_patrolset_open(1, PatrolPage()), 10);
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        EXPECT_EQ(placed.left, (screen.cx - (placed.right - placed.left)) / 2);
        EXPECT_EQ(placed.top, (screen.cy - (placed.bottom - placed.top)) / 2);
    });
}

TEST_F(PtzPatrolsTest, KeyPointsAddedEditedMovedAndDeletedInOrder) {
    FixtureBackend backend;
    InPtzWindow(3, [] {
        // The camera's eight patrols in the page's list.
        const HWND patrols = mg_GetDlgItem(PatrolPage(), PTZPATROL_LIST);
        Command(SideBar(), PTZBAR_TAB_PATROL);
        EXPECT_EQ(mg_SendMessage(patrols, COMBOBOX_GETCOUNT, 0, 0), 8);
        InPatrolSet(2, [] {
            EXPECT_EQ(std::string(GetWindowCaption(Dialog())), gui_res_caption("patrolset", "win_patrolset") + std::string(" 2"));
            EXPECT_STREQ(GetWindowCaption(List()), "List View");
            AddPoint(5);
            AddPoint(7);
            AddPoint(9);
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{5, 7, 9}));
            EXPECT_EQ(RowNames(), (std::vector<std::string>{"Camera3Preset5", "Camera3Preset7", "Camera3Preset9"}));
            const PatrolKeyPoint& first = g_patrol_tables[2]->point[PATROL_KEY_POINTS];
            EXPECT_EQ(first.speed, 1);
            EXPECT_EQ(first.duration, 5);
            EXPECT_EQ(g_keypoint_count, 3);
            EXPECT_TRUE(Presets(3, 1).empty()) << "only patrol 2 changes";

            SelectRow(0);
            Command(Dialog(), PATROLSET_SORTFRONT);  // the first row stays first
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{5, 7, 9}));
            Command(Dialog(), PATROLSET_SORTBEHIND);
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{7, 5, 9}));
            SelectRow(2);
            Command(Dialog(), PATROLSET_SORTBEHIND);  // the last row stays last
            Command(Dialog(), PATROLSET_SORTFRONT);
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{7, 9, 5}));

            // A double click edits the row in place: the dialog picks the
            // point's preset only, and the point keeps its speed and duration.
            static LRESULT shown[3];
            SelectRow(1);
            NextKeyPoint(11, true, shown);
            gui_patrol_list_callback(List(), PATROLSET_LIST, LISTVIEW_N_DBLCLK, 0);
            EXPECT_EQ(shown[0], 9);
            EXPECT_LT(shown[1], 0) << "no speed picked";
            EXPECT_LT(shown[2], 0) << "no duration picked";
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{7, 11, 5}));
            EXPECT_EQ(g_patrol_tables[2]->point[PATROL_KEY_POINTS + 1].speed, 1);
            EXPECT_EQ(g_patrol_tables[2]->point[PATROL_KEY_POINTS + 1].duration, 5);
            // A cancelled add adds nothing, and an add after an edit adds.
            NextKeyPoint(4, false);
            Command(Dialog(), PATROLSET_ADD);
            EXPECT_EQ(g_keypoint_cancelled, 1);
            AddPoint(4);
            EXPECT_EQ(Presets(3, 2), (std::vector<int>{7, 11, 5, 4}));

            // Delete empties the point where it stands; the others keep
            // their places and rows. Emptied points at the end leave.
            SelectRow(0);
            Command(Dialog(), PATROLSET_DELETE);
            const PatrolKeyPoint* points = &g_patrol_tables[2]->point[PATROL_KEY_POINTS];
            EXPECT_EQ(points[0].in_use, 0);
            EXPECT_EQ(points[0].preset, 0);
            EXPECT_EQ(points[1].preset, 11);
            EXPECT_EQ(points[3].preset, 4);
            EXPECT_EQ(RowNames(), (std::vector<std::string>{"", "Camera3Preset11", "Camera3Preset5", "Camera3Preset4"}));
            SelectRow(3);
            Command(Dialog(), PATROLSET_DELETE);
            EXPECT_EQ(g_keypoint_count, 3);
            EXPECT_EQ(RowNames(), (std::vector<std::string>{"", "Camera3Preset11", "Camera3Preset5"}));
            // "apply" keeps the dialog: the device takes no patrol.
            Command(Dialog(), PATROLSET_APPLY);
            EXPECT_EQ(List(), mg_GetDlgItem(Dialog(), PATROLSET_LIST));
        });
        // A new dialog starts from empty patrols.
        InPatrolSet(2, [] {
            for (int p = 1; p <= PATROL_COUNT; p++) EXPECT_TRUE(Presets(3, p).empty()) << p;
            EXPECT_EQ(mg_SendMessage(List(), LISTVIEW_GETITEMCOUNT, 0, 0), 0);
        });
    });
}

TEST_F(PtzPatrolsTest, BoundsOfKeyPointsAndPresets) {
    FixtureBackend backend;
    backend.records().ptz.keypoint_max = 2;
    InPtzWindow(4, [] {
        InPatrolSet(8, [] {
            AddPoint(16);
            AddPoint(1);
            Seen seen;
            AnswerBox(&seen, IDOK);
            Command(Dialog(), PATROLSET_ADD);
            EXPECT_TRUE(seen.Has(gui_res_caption("patrolset", "keypoint_limit")));
            EXPECT_EQ(Presets(4, 8), (std::vector<int>{16, 1}));

            // A preset past the camera's 16: the range hint, the dialog stays.
            SelectRow(0);
            WhenUp([](HWND dialog) {
                const HWND list = mg_GetDlgItem(dialog, KEYPOINT_PRESET);
                EXPECT_EQ(mg_SendMessage(list, COMBOBOX_GETCOUNT, 0, 0), 16);
                mg_SendMessage(list, COMBOBOX_ADDITEM, 17, reinterpret_cast<LPARAM>("17"));
                mg_SendMessage(list, COMBOBOX_SETSELECTED, 17, 0);
                Seen hint;
                AnswerBox(&hint, IDOK);
                Command(dialog, KEYPOINT_APPLY);
                const std::string expected = gui_caption_format(
                    gui_res_caption("commons", "exceedrange_hint"), {gui_res_caption("patrolkeypoint", "preset"), "1", "16"}, 256);
                EXPECT_TRUE(hint.Has(expected));
                EXPECT_EQ(mg_GetActiveWindow(), dialog);
                Command(dialog, KEYPOINT_CANCEL);
            });
            gui_patrol_list_callback(List(), PATROLSET_LIST, LISTVIEW_N_CELLCLICK + 4, 0);
            EXPECT_EQ(Presets(4, 8), (std::vector<int>{16, 1}));
        });
    });
    // Patrol 9 is past the camera's eight: nothing of it can be touched.
    EXPECT_EQ(gui_patrol_keypoint_get(9, 4, 0), nullptr);
    EXPECT_NE(gui_patrol_keypoint_get(8, 4, 1), nullptr);
    EXPECT_EQ(gui_patrol_keypoint_get(8, 4, 2), nullptr);
}

// The simulated device says no patrol or key point exists: every add meets
// the limit and every key point apply hears that the device offers no preset.
TEST_F(PtzPatrolsTest, WithoutTheDevicesCountsEveryEditEndsInAHint) {
    InPtzWindow(2, [] {
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(PatrolPage(), PTZPATROL_LIST), COMBOBOX_GETCOUNT, 0, 0), 0);
        InPatrolSet(1, [] {
            Seen seen;
            AnswerBox(&seen, IDOK);
            Command(Dialog(), PATROLSET_ADD);
            EXPECT_TRUE(seen.Has(gui_res_caption("patrolset", "keypoint_limit")));
            // Nothing selected: sorts do nothing, delete asks for a row.
            Command(Dialog(), PATROLSET_SORTFRONT);
            Command(Dialog(), PATROLSET_SORTBEHIND);
            Seen none;
            AnswerBox(&none, IDOK);
            Command(Dialog(), PATROLSET_DELETE);
            EXPECT_TRUE(none.Has(gui_res_caption("commons", "itemselect")));
            WhenUp([](HWND dialog) {
                Seen hint;
                AnswerBox(&hint, IDOK);
                Command(dialog, KEYPOINT_APPLY);
                const std::string expected =
                    std::string(gui_res_caption("patrolkeypoint", "preset")) + ": the device offers none.";
                EXPECT_TRUE(hint.Has(expected)) << ::testing::PrintToString(hint.texts);
                Command(dialog, KEYPOINT_CANCEL);
            });
            gui_keypoint_open(Dialog());
        });
        for (int p = 1; p <= PATROL_COUNT; p++) EXPECT_TRUE(Presets(2, p).empty());
    });
}

TEST_F(PtzPatrolsTest, KeyPointPlaces) {
    const PtzAbility saved = g_ptz_ability;
    g_ptz_ability = PtzAbility{255, PATROL_COUNT, PATROL_KEY_POINTS};
    const auto* base = reinterpret_cast<const uint8_t*>(g_patrol_tables[0]);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(gui_patrol_keypoint_get(1, 1, 0)), base);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(gui_patrol_keypoint_get(32, 1, 255)), base + 49146);
    for (auto bad : {std::vector<int>{0, 1, 0}, {33, 1, 0}, {1, 0, 0}, {1, 17, 0}, {1, 1, -1}, {1, 1, 256}})
        EXPECT_EQ(gui_patrol_keypoint_get(bad[0], bad[1], bad[2]), nullptr) << bad[0] << " " << bad[1] << " " << bad[2];
    g_ptz_ability = saved;
}

}  // namespace
