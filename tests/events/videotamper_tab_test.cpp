// The video tampering tab, reached by its opener in the test host with the
// camera the test switches to (the frame refuses the tab on every device
// this system knows): the area, sensitivity and linkage stored for that
// camera on apply; without the area-editing ability the area stays as read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/videotamper_tab.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "button.h"
#include "element_colors.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

LPARAM At(int x, int y) { return EventTabPoint(x, y); }
std::string Text(HWND dlg, int id) { return EventTabText(dlg, id); }

class VideoTamperTabTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
        // One zone in steps of 16 on a 704x576 reference.
        PrivacyMaskCaps& caps = backend_->records().privacy_caps;
        caps = PrivacyMaskCaps{};
        caps.zone_count = 1;
        caps.ref_size[0] = 704, caps.ref_size[1] = 576;
        caps.max_coord[0] = 704, caps.max_coord[1] = 576;
        caps.step[0] = caps.step[1] = 16;
        for (auto& cam : backend_->records().camera) {
            cam.tamper_enable = 1;
            cam.tamper_sensitivity = 1;
            cam.tamper_area.zone[0] = AreaZone{64, 48, 320, 272, {}};
        }
        // The calls carry no channel: the tab's current camera says which.
        backend_->Override(sc_if_get_chan_cfg, [this](CameraChannelConfig* cfg) {
            if (!cfg || g_tamper_chan < 1 || g_tamper_chan > FIXTURE_CHANNELS) return -1;
            *cfg = backend_->records().camera[g_tamper_chan - 1];
            return 0;
        });
        flags_ = g_device_ability ? g_device_ability->gui_flags : 0;
    }
    void TearDown() override {
        if (g_device_ability) g_device_ability->gui_flags = flags_;
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    static void AreaEditing(bool on) {
        ASSERT_NE(g_device_ability, nullptr);
        g_device_ability->gui_flags = on ? (g_device_ability->gui_flags | 1u) : (g_device_ability->gui_flags & ~1u);
    }
    // Runs step inside the open tab, then closes the host.
    static void WithTab(const std::function<void(HWND tab, HWND area)>& step) {
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
                   [step] {
                       const HWND tab = EventTabHostPage();
                       step(tab, gui_videotamperset_area_page(tab));
                       EndSheet(EventTabHost());
                   });
        EventTabHostOpen(Owner(), gui_sheet_videotamperset_proc, layout::normalevent::normalset_tab_videotamperset);
    }
    std::unique_ptr<FixtureBackend> backend_;
    uint32_t flags_ = 0;
};

TEST_F(VideoTamperTabTest, ApplyStoresTheCamerasAreaSensitivityAndLinkageOnly) {
    AreaEditing(true);
    const CameraChannelConfig read = backend_->records().camera[2];
    WithTab([this, &read](HWND tab, HWND area) {
        ASSERT_TRUE(gui_window_valid(area));
        EXPECT_EQ(g_tamper_chan, 0) << "the channel list answers none";
        gui_videotamperset_change_channel(tab, 3);
        ASSERT_EQ(g_tamper_chan, 3);
        EXPECT_EQ(mg_SendDlgItemMessage(tab, TAMPER_ENABLE, BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        // Sensitivity 1 on a slider of 0..2.
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0), 0) << "the lowest step";
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETMAX, 0, 0), 2);

        // The range captions stand beside the slider, 40 wide and as high as it.
        {
            Rect bar{}, min{}, max{};
            mg_GetWindowRect(gui_sheet_ctrl(area, TAMPER_SENS), &bar);
            mg_GetWindowRect(gui_sheet_ctrl(area, TAMPER_SENS_MIN_LABEL), &min);
            mg_GetWindowRect(gui_sheet_ctrl(area, TAMPER_SENS_MAX_LABEL), &max);
            EXPECT_TRUE(min.right == bar.left && min.right - min.left == 40 && min.top == bar.top &&
                        min.bottom == bar.bottom && max.left == bar.right && max.right - max.left == 40 &&
                        max.top == bar.top && max.bottom == bar.bottom)
                << min.left << ".." << min.right << " | " << bar.left << ".." << bar.right << " | " << max.left << ".."
                << max.right;
        }
        EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), "0");
        EXPECT_TRUE(g_tamper_area_state.zones[0].shown);
        ASSERT_TRUE(gui_window_valid(mg_GetDlgItem(area, TAMPER_AREA)));
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(area, TAMPER_AREA)));

        // The highest sensitivity, the area taken away and put back (the
        // default zone), disarmed, an e-mail.
        // The value follows a drag (6) and a step (7); the release (5) is
        // not this page's: the drag before it has shown the value.
        const struct {
            int position, code;
            const char* shown;
        } moves[] = {{1, TRACKBAR_N_RELEASED, "0"}, {1, TRACKBAR_N_DRAGGED, "1"}, {2, TRACKBAR_N_STEPPED, "2"}};
        for (const auto& m : moves) {
            mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_SETPOS, static_cast<WPARAM>(m.position), 0);
            mg_SendMessage(area, MSG_COMMAND, static_cast<WPARAM>(TAMPER_SENS | m.code << 16), 0);
            EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), m.shown) << "code " << m.code;
        }
        mg_SendMessage(area, MSG_COMMAND, TAMPER_AREA, 0);
        EXPECT_FALSE(g_tamper_area_state.zones[0].shown);
        EXPECT_EQ(Text(area, TAMPER_AREA), "Add area");
        mg_SendMessage(area, MSG_COMMAND, TAMPER_AREA, 0);
        EXPECT_TRUE(g_tamper_area_state.zones[0].shown);
        EXPECT_EQ(Text(area, TAMPER_AREA), "Clear area");
        mg_SendDlgItemMessage(tab, TAMPER_ENABLE, BUTTON_SETCHECK, 0, 0);
        g_linkage_work.flags = LINK_EMAIL;

        mg_SendMessage(tab, MSG_COMMAND, TAMPER_APPLY, 0);
        ASSERT_EQ(backend_->Calls(sc_if_set_chan_cfg), 1u) << "that camera only";
        EXPECT_EQ(backend_->LastArg(sc_if_set_chan_cfg, 0)->number, 3);
        const auto saved = backend_->LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->tamper_enable, 0);
        EXPECT_EQ(saved->tamper_sensitivity, 3);
        // The default zone: from the grid origin an eighth of the frame on the step.
        EXPECT_EQ(saved->tamper_area.zone[0].x1, 0);
        EXPECT_EQ(saved->tamper_area.zone[0].y1, 0);
        EXPECT_EQ(saved->tamper_area.zone[0].x2, 80);
        EXPECT_EQ(saved->tamper_area.zone[0].y2, 64);
        EXPECT_EQ(saved->tamper_linkage.flags, LINK_EMAIL);
        EXPECT_EQ(std::memcmp(saved->tamper_schedule, read.tamper_schedule, sizeof read.tamper_schedule), 0)
            << "the schedule as read";
        EXPECT_EQ(saved->motion_enable, read.motion_enable) << "the rest of the record as read";
        EXPECT_EQ(saved->vloss_enable, read.vloss_enable);
        EXPECT_STREQ(saved->name, read.name);
        EXPECT_EQ(std::memcmp(&saved->motion_linkage, &read.motion_linkage, sizeof read.motion_linkage), 0);
    });
}

TEST_F(VideoTamperTabTest, EditsOfAnotherCameraAreCachedAndStoredWithApply) {
    AreaEditing(true);
    WithTab([this](HWND tab, HWND area) {
        gui_videotamperset_change_channel(tab, 2);
        mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_SETPOS, 1, 0);
        gui_videotamperset_change_channel(tab, 5);
        EXPECT_EQ(backend_->Calls(sc_if_set_chan_cfg), 0u) << "a switch stores nothing";
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0), 0) << "camera 5's own";
        EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), "0") << "the value label follows the camera";
        gui_videotamperset_change_channel(tab, 2);
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0), 1) << "camera 2's edit, from the cache";
        EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), "1");
        ASSERT_EQ(gui_videotamperset_save(tab, 0), 0);
        ASSERT_EQ(backend_->Calls(sc_if_set_chan_cfg), 2u) << "the current camera and the cached one";
        EXPECT_EQ(backend_->records().camera[1].tamper_sensitivity, 2);
        EXPECT_EQ(backend_->records().camera[4].tamper_sensitivity, 1);
    });
}

// The value label shows the stored sensitivity less one, also one the
// slider cannot stand at; a save without a touch keeps a good one and
// takes the slider's end for a bad one.
TEST_F(VideoTamperTabTest, TheValueLabelShowsTheStoredSensitivity) {
    AreaEditing(true);
    backend_->records().camera[3].tamper_sensitivity = 2;
    backend_->records().camera[5].tamper_sensitivity = 9;
    WithTab([this](HWND tab, HWND area) {
        gui_videotamperset_change_channel(tab, 4);
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0), 1);
        EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), "1");
        ASSERT_EQ(gui_videotamperset_save(tab, 0), 0);
        EXPECT_EQ(backend_->records().camera[3].tamper_sensitivity, 2) << "kept as stored";
        gui_videotamperset_change_channel(tab, 6);
        EXPECT_EQ(mg_SendDlgItemMessage(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0), 2) << "at the slider's end";
        EXPECT_EQ(Text(area, TAMPER_SENS_VALUE), "8") << "the number stored";
        ASSERT_EQ(gui_videotamperset_save(tab, 0), 0);
        EXPECT_EQ(backend_->records().camera[5].tamper_sensitivity, 3) << "the slider's position + 1";
    });
}

// A camera whose settings cannot be read is told so in words: the common
// text, where the box came up empty.
TEST_F(VideoTamperTabTest, AnUnreadableCameraIsToldWithTheCommonText) {
    WithTab([this](HWND tab, HWND) {
        backend_->Override(sc_if_get_chan_cfg, [](CameraChannelConfig*) { return -1; });
        std::string shown;
        InsideWhen([] { return mg_GetActiveWindow() != EventTabHost(); },
                   [&shown] {
                       for (const std::string& t : AnswerActiveBox(IDOK))
                           if (t.size() > shown.size()) shown = t;
                   });
        gui_videotamperset_change_channel(tab, 3);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, gui_res_caption("commons", "getcamerahint"));
    });
}

TEST_F(VideoTamperTabTest, WithoutAreaEditingThereAreNoButtonsAndTheAreaIsKept) {
    AreaEditing(false);
    WithTab([this](HWND tab, HWND area) {
        gui_videotamperset_change_channel(tab, 4);
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(area, TAMPER_AREA)));
        EXPECT_FALSE(gui_window_valid(mg_GetDlgItem(area, TAMPER_FULL_SCREEN)));
        const ZoneView before = g_tamper_area_state.zones[0];
        const Rect& p = g_tamper_area_state.picture;
        mg_SendMessage(area, MSG_LBUTTONDOWN, 0, At(p.left + 5, p.bottom - 5));
        mg_SendMessage(area, MSG_MOUSEMOVE, 0, At(p.right - 5, p.bottom - 50));
        mg_SendMessage(area, MSG_LBUTTONUP, 0, At(p.right - 5, p.bottom - 50));
        EXPECT_EQ(std::memcmp(&before, &g_tamper_area_state.zones[0], sizeof before), 0) << "the pointer edits nothing";
        g_tamper_area_state.zones[0].shown = 0;  // whatever the editor holds
        ASSERT_EQ(gui_videotamperset_save(tab, 0), 0);
        const auto saved = backend_->LastInput<CameraChannelConfig>(sc_if_set_chan_cfg, 1);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->tamper_area.zone[0].x2, 320) << "the stored area untouched";
        EXPECT_EQ(saved->tamper_sensitivity, 1) << "an untouched sensitivity kept";
    });
}

// The area's picture frame is filled with a control's face colour, not the
// side panels' grey.
TEST_F(VideoTamperTabTest, TheAreasPictureFrameHasAControlsFace) {
    AreaEditing(true);
    WithTab([](HWND, HWND area) {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(gui_res_rect(layout::videotamperset::viewbg.section, layout::videotamperset::viewbg.name, &x, &y, &w, &h));
        mg_InvalidateRect(area, nullptr, TRUE);
        mg_UpdateWindow(area, TRUE);
        mg_ClientToScreen(area, &x, &y);
        EXPECT_EQ(ScreenAt(x + 2, y + 2), WinElementColors[WEC_BKC_CONTROL_NORMAL]);
        EXPECT_NE(WinElementColors[WEC_BKC_CONTROL_NORMAL], WinElementColors[WEC_BKC_WIN_NORMAL]);
    });
}

}  // namespace
