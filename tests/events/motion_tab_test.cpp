// The motion detection tab, reached by its opener in the test host with the
// cameras the test switches to (the frame's channel check refuses them on
// every device this system knows): each camera's edits kept in the cache
// until apply, apply storing the current camera only, the sensitivity.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/motionset_tab.h"
#include "app/kit/channel_set.h"
#include "app/kit/sheet.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/frame_gui_support.h"
#include "app_support/hand_walk.h"
#include "backend/device_ability.h"
#include "button.h"
#include "events/event_tab_host.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "host_tools.h"

namespace {

LPARAM At(int x, int y) { return EventTabPoint(x, y); }
std::string Text(HWND dlg, int id) { return EventTabText(dlg, id); }

class MotionTabTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        Grid();
        // Each camera answers with its own record: the calls carry no
        // channel, the tab's current camera says which.
        backend_->Override(sc_if_get_chan_cfg, [this](CameraChannelConfig* cfg) {
            if (!cfg || g_motion_chan < 1 || g_motion_chan > FIXTURE_CHANNELS) return -1;
            *cfg = backend_->records().camera[g_motion_chan - 1];
            return 0;
        });
    }
    void TearDown() override {
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    void Grid() {
        PrivacyMaskCaps& caps = backend_->records().motion_caps.caps;
        caps = PrivacyMaskCaps{};
        caps.mode = 1;
        caps.ref_size[0] = 704, caps.ref_size[1] = 576;
        caps.grid_size[0] = 18, caps.grid_size[1] = 22;
    }
    // Camera 3's linkage page shown in the tab: the page, and its trigger list.
    static HWND TriggerList(HWND tab, HWND* linkage) {
        gui_motionset_change_channel(tab, 3);
        mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_SETACTIVEINDEX, 2, 0);
        *linkage = static_cast<HWND>(mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_GETPAGE, 2, 0));
        return mg_GetDlgItem(*linkage, LINKAGE_TRIGGER_LIST);
    }
    // Runs step inside the open tab, then closes the host.
    static void WithTab(const std::function<void(HWND tab, HWND area)>& step) {
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       const HWND tab = EventTabHostPage();
                       step(tab, gui_motionset_area_page(tab));
                       EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_sheet_motionset_proc, layout::normalevent::normalset_tab_motionset);
    }
    static void DragOnPicture(HWND area, int c0, int r0, int c1, int r1) {
        const AreaEditorState& st = g_motion_area_state;
        const int cw = (st.picture.right - st.picture.left) / st.cols, ch = (st.picture.bottom - st.picture.top) / st.rows;
        auto x = [&](int c) { return st.picture.left + c * cw + cw / 2; };
        auto y = [&](int r) { return st.picture.top + r * ch + ch / 2; };
        mg_SendMessage(area, MSG_LBUTTONDOWN, 0, At(x(c0), y(r0)));
        mg_SendMessage(area, MSG_MOUSEMOVE, 0, At(x(c1), y(r1)));
        mg_SendMessage(area, MSG_LBUTTONUP, 0, At(x(c1), y(r1)));
    }
    std::unique_ptr<FixtureBackend> backend_;
};

TEST_F(MotionTabTest, EachCamerasEditsAreCachedAndApplyStoresTheCurrentCameraOnly) {
    const CameraChannelConfig stored5 = backend_->records().camera[4];
    WithTab([this](HWND tab, HWND area) {
        ASSERT_TRUE(gui_window_valid(area));
        EXPECT_EQ(g_motion_chan, 0) << "the channel list answers none";
        ASSERT_TRUE(gui_window_valid(gui_sheet_ctrl(tab, MOTION_COPY)));
        EXPECT_FALSE(mg_IsWindowVisible(gui_sheet_ctrl(tab, MOTION_COPY)));
        gui_motionset_change_channel(tab, 2);
        ASSERT_EQ(g_motion_chan, 2);
        EXPECT_STREQ(g_motion_cfg.name, backend_->records().camera[1].name);
        EXPECT_EQ(mg_SendDlgItemMessage(tab, MOTION_ENABLE, BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(mg_SendDlgItemMessage(area, MOTION_SENS, TRACKBAR_GETPOS, 0, 0), 3);

        // The range captions stand beside the slider, 40 wide and as high as it.
        {
            Rect bar{}, min{}, max{};
            mg_GetWindowRect(gui_sheet_ctrl(area, MOTION_SENS), &bar);
            mg_GetWindowRect(gui_sheet_ctrl(area, MOTION_SENS_MIN_LABEL), &min);
            mg_GetWindowRect(gui_sheet_ctrl(area, MOTION_SENS_MAX_LABEL), &max);
            EXPECT_TRUE(min.right == bar.left && min.right - min.left == 40 && min.top == bar.top &&
                        min.bottom == bar.bottom && max.left == bar.right && max.right - max.left == 40 &&
                        max.top == bar.top && max.bottom == bar.bottom)
                << min.left << ".." << min.right << " | " << bar.left << ".." << bar.right << " | " << max.left << ".."
                << max.right;
        }

        // Camera 2 edited: disarmed, most sensitive, a block of cells,
        // Tuesday 09:00-17:00 only, an e-mail.
        mg_SendDlgItemMessage(tab, MOTION_ENABLE, BUTTON_SETCHECK, 0, 0);
        mg_SendDlgItemMessage(area, MOTION_SENS, TRACKBAR_SETPOS, 6, 0);
        DragOnPicture(area, 2, 3, 5, 4);
        ScheduleWeek week{};
        for (auto& row : week.seg)
            for (auto& seg : row) seg.type = 255;
        week.seg[1][0] = ScheduleSegment{9, 0, 17, 0, 0, {}};
        gui_scheduletab_load(&week);
        g_linkage_work.flags = LINK_EMAIL;

        gui_motionset_change_channel(tab, 5);
        EXPECT_EQ(backend_->Calls(sc_if_set_chan_cfg), 0u) << "a switch stores nothing";
        ASSERT_TRUE(g_motion_cache[1] && g_motion_cache[1]->modified);
        EXPECT_EQ(mg_SendDlgItemMessage(tab, MOTION_ENABLE, BUTTON_GETCHECK, 0, 0), BST_CHECKED) << "camera 5's own";
        EXPECT_EQ(g_motion_area_state.grid.row[3].columns, 0u);

        // Back to camera 2 without applying: its edits again, from the cache.
        gui_motionset_change_channel(tab, 2);
        EXPECT_EQ(mg_SendDlgItemMessage(tab, MOTION_ENABLE, BUTTON_GETCHECK, 0, 0), 0);
        EXPECT_EQ(mg_SendDlgItemMessage(area, MOTION_SENS, TRACKBAR_GETPOS, 0, 0), 6);
        EXPECT_EQ(Text(area, MOTION_SENS_VALUE), "100");
        EXPECT_EQ(g_motion_area_state.grid.row[3].columns, 0x3Cu);
        EXPECT_EQ(g_motion_area_state.grid.row[4].columns, 0x3Cu);
        EXPECT_EQ(g_linkage_work.flags, LINK_EMAIL);
        EXPECT_EQ(g_scheduletab_cells[1][0].start_hour, 9);
        EXPECT_EQ(g_scheduletab_cells[0][0].type, -1) << "Monday cleared";

        mg_SendMessage(tab, MSG_COMMAND, MOTION_APPLY, 0);
        ASSERT_EQ(backend_->Calls(sc_if_set_chan_cfg), 1u) << "the current camera only";
        EXPECT_EQ(backend_->LastArg(sc_if_set_chan_cfg, 0)->number, 2);
        const auto saved = backend_->LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->motion_enable, 0);
        EXPECT_EQ(saved->motion_sensitivity, 6);
        EXPECT_EQ(saved->motion_area.row[2].columns, 0u);
        EXPECT_EQ(saved->motion_area.row[3].columns, 0x3Cu);
        EXPECT_EQ(saved->motion_area.row[4].columns, 0x3Cu);
        EXPECT_EQ(saved->motion_area.row[5].columns, 0u);
        EXPECT_EQ(saved->motion_linkage.flags, LINK_EMAIL);
        EXPECT_EQ(saved->motion_schedule[0][0].end_hour, 0) << "Monday cleared";
        EXPECT_EQ(saved->motion_schedule[1][0].start_hour, 9);
        EXPECT_EQ(saved->motion_schedule[1][0].end_hour, 17);
        EXPECT_TRUE(big_bit_get(&saved->motion_trigger, 1)) << "its own trigger channel, untouched";
        EXPECT_STREQ(saved->name, backend_->records().camera[1].name) << "the rest of the record as read";
        EXPECT_EQ(saved->vloss_enable, backend_->records().camera[1].vloss_enable);

        // Showing the tab again discards camera 5's cached record.
        mg_SendMessage(tab, MSG_SHOWPAGE, 0, 16);
        EXPECT_EQ(g_motion_chan, 0);
        EXPECT_FALSE(g_motion_cache[4] && g_motion_cache[4]->modified);
    });
    EXPECT_EQ(std::memcmp(&backend_->records().camera[4], &stored5, sizeof stored5), 0) << "camera 5 never stored";
    EXPECT_EQ(g_motion_cache[0], nullptr) << "the cache goes with the tab";
}

// Cells chosen by a hand through the host window's input: a press, moves
// and a release on the picture. A drag that starts and ends on a cell edge
// takes the cells on the edge's left (above it) only; the last column's
// left edge and the last row's top edge are edges like the others.
TEST_F(MotionTabTest, CellsDraggedByHandEndAtTheEdgeTheyReach) {
    struct Case {
        const char* what;
        int c0, r0, c1, r1;   // cell the press and the release are in
        double x0, y0, x1, y1;  // where in those cells (0: left or top edge, 0.5 the middle)
        int row;               // a row to look at
        uint32_t columns;      // what it holds after
    };
    const Case cases[] = {
        {"down the last column's left edge", 21, 2, 21, 4, 0, 0.5, 0, 0.5, 3, 0u},
        {"along the last row's top edge", 2, 17, 5, 17, 0.5, 0, 0.5, 0, 17, 0u},
        {"from column 19 to the last column's left edge", 19, 3, 21, 3, 0.5, 0.5, 0, 0.5, 3, 0x180000u},
        {"into the last column", 19, 3, 21, 3, 0.5, 0.5, 0.5, 0.5, 3, 0x380000u},
    };
    WithTab([&](HWND tab, HWND area) {
        ASSERT_TRUE(gui_window_valid(area));
        gui_motionset_change_channel(tab, 2);
        ASSERT_EQ(g_motion_chan, 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            gui_area_grid_clear(&g_motion_area_state, area);
            const AreaEditorState& st = g_motion_area_state;
            ASSERT_EQ(st.cols, 22);
            const int cw = (st.picture.right - st.picture.left) / st.cols;
            const int ch = (st.picture.bottom - st.picture.top) / st.rows;
            auto spot = [&](int col, int row, double fx, double fy) {
                int x = st.picture.left + col * cw + static_cast<int>(fx * cw);
                int y = st.picture.top + row * ch + static_cast<int>(fy * ch);
                mg_ClientToScreen(area, &x, &y);
                return hand::Spot{x, y};
            };
            const std::string script = hand::Drag(spot(c.c0, c.r0, c.x0, c.y0), spot(c.c1, c.r1, c.x1, c.y1));
            ASSERT_TRUE(HostPlayInputScriptText(script.c_str(), "area drag"));
            ASSERT_TRUE(PumpUntil([] { return !HostInputScriptPlaying() && !g_motion_area_state.pressed; }, 20));
            Pump();
            EXPECT_EQ(st.grid.row[c.row].columns, c.columns);
            EXPECT_EQ(st.area->row[c.row].columns, c.columns) << "the record's area follows";
        }
    });
}

TEST_F(MotionTabTest, SensitivityReadsZeroToHundredAndIsKeptWhereTheCameraHasNone) {
    WithTab([this](HWND tab, HWND area) {
        gui_motionset_change_channel(tab, 1);
        for (int v : {1, 6}) {
            mg_SendDlgItemMessage(area, MOTION_SENS, TRACKBAR_SETPOS, static_cast<WPARAM>(v), 0);
            mg_SendMessage(area, MSG_COMMAND, static_cast<WPARAM>(MOTION_SENS | TRACKBAR_N_RELEASED << 16), 0);
            EXPECT_EQ(Text(area, MOTION_SENS_VALUE), v == 1 ? "0" : "100");
        }
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(tab, MOTION_APPLY)));

        // A camera whose capability has mode 0: zones, no sensitivity.
        backend_->records().motion_caps.caps = PrivacyMaskCaps{};
        gui_motionset_change_channel(tab, 4);
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(area, MOTION_SENS)));
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(area, MOTION_FULL_SCREEN))) << "no grid buttons over zones";
        mg_SendDlgItemMessage(area, MOTION_SENS, TRACKBAR_SETPOS, 1, 0);
        ASSERT_EQ(gui_motionset_save(tab, 0), 0);
        const auto saved = backend_->LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->motion_sensitivity, 3) << "the stored sensitivity kept";
    });
}

// The trigger list's head box clicked by hand: every listed camera
// triggers, then none; "triggerout" follows.
TEST_F(MotionTabTest, TheTriggerListsHeadBoxChoosesEveryCameraThenNone) {
    WithTab([](HWND tab, HWND) {
        HWND linkage = HWND_INVALID;
        const HWND list = TriggerList(tab, &linkage);
        ASSERT_TRUE(gui_window_valid(list));
        const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
        ASSERT_EQ(rows, 16);
        ASSERT_FALSE(big_bit_get(&g_linkage_trigger, 0));
        // The box lies at the first column's left; the second click lands a
        // few pixels from the first, so that it is no double click.
        const hand::Spot head = hand::ListHead(list, 0, 0.0);
        for (const bool all : {true, false}) {
            SCOPED_TRACE(all ? "every camera" : "none");
            const std::string click = hand::Click(hand::Spot{head.x + (all ? 20 : 26), head.y});
            ASSERT_TRUE(HostPlayInputScriptText(click.c_str(), "head box"));
            ASSERT_TRUE(PumpUntil([&] {
                return !HostInputScriptPlaying() && (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, 0, 0) == 1) == all;
            }));
            Pump();
            for (int i = 0; i < rows; i++)
                EXPECT_EQ(big_bit_get(&g_linkage_trigger, i) != 0, all) << "camera " << i + 1;
            EXPECT_EQ(mg_SendDlgItemMessage(linkage, LINKAGE_TRIGGER, BUTTON_GETCHECK, 0, 0),
                      all ? BST_CHECKED : BST_UNCHECKED);
        }
    });
}

TEST_F(MotionTabTest, TheTriggerListsRowsAreReadBackIntoTheMotionRecord) {
    WithTab([](HWND tab, HWND) {
        HWND linkage = HWND_INVALID;
        const HWND list = TriggerList(tab, &linkage);
        ASSERT_TRUE(gui_window_valid(list));
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, 2, 0), 1) << "camera 3 triggers itself";
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_NE(notify, nullptr);
        // Rows ticked as a click ticks them: the list tells its callback.
        mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, 0, 0);
        notify(list, LINKAGE_TRIGGER_LIST, LISTVIEW_N_CHECKED, 0);
        EXPECT_TRUE(big_bit_get(&g_linkage_trigger, 0));
        EXPECT_TRUE(big_bit_get(&g_linkage_trigger, 2));
        EXPECT_EQ(mg_SendDlgItemMessage(linkage, LINKAGE_TRIGGER, BUTTON_GETCHECK, 0, 0), 0);
        for (int i = 0; i < 16; i++) mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(i), 0);
        notify(list, LINKAGE_TRIGGER_LIST, LISTVIEW_N_CHECKED, 0);
        EXPECT_EQ(mg_SendDlgItemMessage(linkage, LINKAGE_TRIGGER, BUTTON_GETCHECK, 0, 0), BST_CHECKED) << "all sixteen";
        mg_SendMessage(list, LISTVIEW_UNCHECKBYINDEX, 2, 0);
        notify(list, LINKAGE_TRIGGER_LIST, LISTVIEW_N_UNCHECKED, 0);
        EXPECT_FALSE(big_bit_get(&g_linkage_trigger, 2));

        ASSERT_EQ(gui_motionset_save(tab, 0), 0);
        const auto saved = FixtureBackend::Active()->LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(big_bit_get(&saved->motion_trigger, 0));
        EXPECT_FALSE(big_bit_get(&saved->motion_trigger, 2));
        EXPECT_TRUE(big_bit_get(&saved->motion_trigger, 15));
    });
}

// "alarmout" ticks the local outputs only: with analog alarms, the output
// count less the analog count plus one.
TEST_F(MotionTabTest, TheAlarmOutputBoxTicksTheLocalOutputs) {
    ASSERT_NE(g_device_ability, nullptr);
    const DeviceAbility was = *g_device_ability;
    g_device_ability->alarm_out_count = 6;
    g_device_ability->coax_alarm_count = 4;
    g_device_ability->coax_alarm_flags = 1;
    WithTab([](HWND tab, HWND) {
        gui_motionset_change_channel(tab, 3);
        mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_SETACTIVEINDEX, 2, 0);
        const auto linkage = static_cast<HWND>(mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_GETPAGE, 2, 0));
        mg_SendDlgItemMessage(linkage, LINKAGE_ALARMOUT, BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(linkage, MSG_COMMAND, static_cast<WPARAM>(LINKAGE_ALARMOUT | BUTTON_N_CLICKED << 16), 0);
        uint32_t mask = 0;
        std::memcpy(&mask, g_linkage_work.targets, sizeof mask);
        EXPECT_EQ(mask, 0x7u);
        EXPECT_TRUE(g_linkage_work.flags & LINK_ALARMOUT);
    });
    *g_device_ability = was;
}

// Key 155 on the focused alarm-output list toggles its head box and with it
// every row's; elsewhere it does nothing to the list.
TEST_F(MotionTabTest, Key155TogglesTheAlarmOutputListsHead) {
    WithTab([](HWND tab, HWND) {
        gui_motionset_change_channel(tab, 3);
        mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_SETACTIVEINDEX, 2, 0);
        const auto linkage = static_cast<HWND>(mg_SendDlgItemMessage(tab, MOTION_SHEET, PROPSHEET_GETPAGE, 2, 0));
        const HWND list = mg_GetDlgItem(linkage, LINKAGE_ALARMOUT_LIST);
        ASSERT_TRUE(gui_window_valid(list));
        const LRESULT was = mg_SendMessage(list, LISTVIEW_GETHEADVALUE, 0, 0);
        mg_SendMessage(linkage, MSG_KEYDOWN, 155, 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETHEADVALUE, 0, 0), was) << "the list has not the focus";
        SetFocusChild(list);
        mg_SendMessage(linkage, MSG_KEYDOWN, 155, 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETHEADVALUE, 0, 0), was == 1 ? 0 : 1);
        mg_SendMessage(linkage, MSG_KEYDOWN, 155, 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETHEADVALUE, 0, 0), was == 1 ? 1 : 0);
    });
}

}  // namespace
