// The resolution confirmation: 15 seconds counted down, then (or on
// cancel) the previous resolution written back; OK keeps the new one.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/frame/resolution_confirm.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "timer.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr uint32_t kOld = 7, kNew = 9;  // resolution codes

class ResolutionConfirmTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        ability_ = g_device_ability ? *g_device_ability : DeviceAbility{};
        for (uint32_t& code : g_prev_resolution) code = kOld;
    }
    void TearDown() override {
        if (g_device_ability) *g_device_ability = ability_;
        FrameGuiSuite::TearDown();
    }
    // The new resolution is in force: the display settings stored it.
    static void NewResolutionSaved(FixtureBackend& backend) {
        for (VoutResolutionRecord& r : backend.records().vout.resolution) r.code = kNew;
        VoutCfg cfg{};
        sc_if_get_vout_cfg(&cfg);
        VoutCfgStore(cfg);
    }
    static std::string Countdown(HWND sheet) {
        char text[256] = "";
        mg_GetDlgItemText(sheet, RESOLUTION_COUNTDOWN, text, sizeof text);
        return text;
    }
    DeviceAbility ability_{};
};

// No answer: the text shows 15 down to 1, then the previous code comes back
// to the back end and the sheet ends with 0; meanwhile the output is busy.
TEST_F(ResolutionConfirmTest, WithoutAnAnswerThePreviousResolutionComesBack) {
    FixtureBackend backend;
    NewResolutionSaved(backend);
    std::vector<std::string> shown;
    int modeDuring = -1, levelDuring = 0;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        modeDuring = gui_output_mode_get(g_MainOutput);
        levelDuring = g_modal_level[0];
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(sheet, RESOLUTION_COUNTDOWN))) << "hidden until the first second";
        EXPECT_EQ(GetFocusChild(sheet), mg_GetDlgItem(sheet, IDCANCEL));
        for (int second = 0; second < RESOLUTION_SECONDS; second++) {
            mg_SendMessage(sheet, MSG_TIMER, RESOLUTION_TIMER, 0);
            shown.push_back(Countdown(sheet));
        }
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(sheet, RESOLUTION_COUNTDOWN)));
        EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), 0u) << "not before the 16th second";
        mg_SendMessage(sheet, MSG_TIMER, RESOLUTION_TIMER, 0);
    });
    EXPECT_EQ(gui_resolution_open(Owner()), 0);
    ASSERT_EQ(shown.size(), 15u);
    const char* format = gui_res_caption("resolution", "resolution_restore");
    EXPECT_EQ(shown.front(), gui_caption_format(format, {"15"}, 1024));
    EXPECT_EQ(shown.back(), gui_caption_format(format, {"1"}, 1024));
    const auto saved = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->resolution[g_MainOutput - 1].code, kOld);
    EXPECT_EQ(g_vout_cfg.resolution[g_MainOutput - 1].code, kOld) << "read back";
    EXPECT_EQ(modeDuring, 1);
    EXPECT_EQ(levelDuring, -1);
    EXPECT_EQ(gui_output_mode_get(g_MainOutput), 0);
    EXPECT_EQ(g_modal_level[0], 0);
    EXPECT_EQ(g_disp_switch_ok, 1);
    EXPECT_EQ(g_DispSwitchEnabled, 1);
}

// OK in the last second keeps the new codes (both shared outputs' with the
// shared-resolution bit); cancel writes the previous ones back (both again).
TEST_F(ResolutionConfirmTest, OkKeepsAndCancelRestoresBothSharedOutputs) {
    ASSERT_NE(g_device_ability, nullptr);
    g_device_ability->display_flags |= 1;
    FixtureBackend backend;
    NewResolutionSaved(backend);
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        for (int second = 0; second < RESOLUTION_SECONDS; second++) mg_SendMessage(sheet, MSG_TIMER, RESOLUTION_TIMER, 0);
        mg_SendMessage(sheet, MSG_COMMAND, RESOLUTION_OK, 0);
    });
    EXPECT_EQ(gui_resolution_open(Owner()), 1);
    EXPECT_EQ(g_prev_resolution[0], kNew);
    EXPECT_EQ(g_prev_resolution[1], kNew);
    EXPECT_EQ(backend.Calls(sc_if_set_vout_cfg), 0u);

    for (uint32_t& code : g_prev_resolution) code = kOld;
    Inside([&] { mg_SendMessage(mg_GetActiveWindow(), MSG_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(gui_resolution_open(Owner()), 0);
    const auto saved = backend.LastInput<VoutCfg>(sc_if_set_vout_cfg);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->resolution[1].code, kOld);  // output 2
    EXPECT_EQ(saved->resolution[2].code, kOld);  // output 3
    EXPECT_EQ(saved->resolution[3].code, kNew) << "output 4 is not the main output";
}

// The sheet centres on the screen with its own size.
TEST_F(ResolutionConfirmTest, CentredOnTheScreen) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        Rect r{};
        mg_GetWindowRect(sheet, &r);
        int w = 0, h = 0;
        gui_res_rect("resolution", "resolutionmenu_rect", nullptr, nullptr, &w, &h);
        EXPECT_EQ(r.left, (1920 - w) / 2);
        EXPECT_EQ(r.top, (1080 - h) / 2);
        mg_SendMessage(sheet, MSG_CLOSE, 0, 1);
    });
    EXPECT_EQ(gui_resolution_open(Owner()), 1);
}

}  // namespace
