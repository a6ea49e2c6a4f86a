// The power menu and the shutdown progress: a press beside the buttons
// closes the menu, No to a question changes nothing, Yes takes both
// outputs over with the progress window, whose text follows its mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/kit/output_context.h"
#include "app/frame/power_menu.h"
#include "app/frame/resolution_confirm.h"
#include "app/kit/sheet_widgets.h"
#include "app/frame/shutdown_progress.h"
#include "backend/device_ability.h"
#include "button.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "app_support/device_back_up.h"
#include "gui.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class PowerMenuTest : public FrameGuiSuite {
protected:
    void TearDown() override {
        BringTheDeviceBackUp();
        FrameGuiSuite::TearDown();
    }
    static std::string ProgressText(HWND window) {
        char text[256] = "";
        mg_GetDlgItemText(window, SHUTDOWN_TEXT, text, sizeof text);
        return text;
    }
};

TEST_F(PowerMenuTest, PressBesideTheButtonsClosesTheMenu) {
    Inside([&] {
        const HWND menu = mg_GetActiveWindow();
        ASSERT_TRUE(mg_GetDlgItem(menu, POWER_LOGOUT) && mg_GetDlgItem(menu, POWER_SHUTDOWN) && mg_GetDlgItem(menu, POWER_REBOOT));
        Rect button{};
        mg_GetWindowRect(mg_GetDlgItem(menu, POWER_SHUTDOWN), &button);
        // Beside a button but in their band: nothing.
        mg_SendMessage(menu, MSG_LBUTTONDOWN, 0, (button.top + 10) << 16 | (button.left - 5));
        EXPECT_TRUE(mg_IsWindow(menu));
        mg_SendMessage(menu, MSG_LBUTTONDOWN, 0, (button.bottom + 5) << 16 | button.left);
    });
    EXPECT_EQ(gui_shutdownwin_open(Owner()), 0);
}

// No to the shutdown or restart question clears the power-off flag; the
// menu stays. Both buttons ask whatever notification code they send. Every
// question (logging out too) stands alone: the menu is hidden while it is
// asked and shown again, with the keys, after No.
TEST_F(PowerMenuTest, NoToTheQuestionChangesNothing) {
    const struct {
        int button, code;
        int flag;  // the power-off flag while asking
    } cases[] = {{POWER_SHUTDOWN, BUTTON_N_CLICKED, 1}, {POWER_SHUTDOWN, 5, 1}, {POWER_REBOOT, BUTTON_N_CLICKED, 1},
                 {POWER_REBOOT, 5, 1}, {POWER_LOGOUT, BUTTON_N_CLICKED, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " code " << c.code);
        int flagDuring = -1;
        bool menuShownDuring = true, stayed = false;
        Inside([&] {
            const HWND menu = mg_GetActiveWindow();
            Inside([&] {
                flagDuring = g_power_key_down;
                menuShownDuring = mg_IsWindowVisible(menu);
                AnswerActiveBox(IDNO);
            });
            mg_SendMessage(menu, MSG_COMMAND, static_cast<WPARAM>(c.button | c.code << 16), 0);
            stayed = mg_IsWindow(menu) && mg_IsWindowVisible(menu) && mg_GetActiveWindow() == menu;
            mg_SendMessage(menu, MSG_CLOSE, 0, 0);
        });
        gui_shutdownwin_open(Owner());
        EXPECT_EQ(flagDuring, c.flag);
        EXPECT_FALSE(menuShownDuring);
        EXPECT_EQ(g_power_key_down, 0);
        EXPECT_TRUE(stayed);
    }
}

// Yes opens the progress window: both outputs busy (mode 12, no idle
// logout), its text by mode; after 5 seconds a shutdown tells that the
// power may go off (unless the device shows that itself), a restart never.
TEST_F(PowerMenuTest, ProgressTakesBothOutputsAndTellsThePowerOffForAShutdownOnly) {
    ASSERT_NE(g_device_ability, nullptr);
    const uint32_t features = g_device_ability->feature_flags;
    const struct {
        int button;
        const char* question;
        const char* text;
        uint32_t textBit;
        const char* after;
    } cases[] = {
        // This device shows a power-off state of its own: no text ...
        {POWER_SHUTDOWN, "shutdownhint", "shutdowning", 0, "shutdowning"},
        // ... unless its ability asks for the text.
        {POWER_SHUTDOWN, "shutdownhint", "shutdowning", 0x100000, "poweroff"},
        {POWER_REBOOT, "reboothint", "rebooting", 0x100000, "rebooting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        g_device_ability->feature_flags = features | c.textBit;
        std::string before, after;
        std::vector<std::string> asked;
        int modes[2] = {-1, -1}, levels[2] = {0, 0};
        Inside([&] {
            const HWND menu = mg_GetActiveWindow();
            InsideWhen([menu] { return mg_GetActiveWindow() != menu; }, [&, menu] {
                asked = AnswerActiveBox(IDYES);
                InsideWhen([menu] { return mg_GetActiveWindow() != menu; }, [&, menu] {
                    const HWND progress = mg_GetActiveWindow();
                    EXPECT_FALSE(mg_IsWindowVisible(menu)) << "nothing of the menu shows round the progress";
                    before = ProgressText(progress);
                    modes[0] = gui_output_mode_get(g_MainOutput);
                    modes[1] = gui_output_mode_get(g_AuxOutput);
                    levels[0] = g_modal_level[0];
                    levels[1] = g_modal_level[1];
                    EXPECT_EQ(mg_SendMessage(progress, MSG_KEYDOWN, 28, 0), 0) << "keys do nothing";
                    EXPECT_EQ(mg_SendMessage(progress, MSG_NCLBUTTONDBLCLK, 0, 0), 0);
                    mg_SendMessage(progress, MSG_TIMER, SHUTDOWN_TIMER, 0);
                    after = ProgressText(progress);
                    EXPECT_EQ(g_pending_vout.flag, 0);
                    mg_SendMessage(progress, MSG_CLOSE, 0, 10);
                    mg_SendMessage(menu, MSG_CLOSE, 0, 0);
                });
            });
            mg_SendMessage(menu, MSG_COMMAND, static_cast<WPARAM>(c.button), 0);
        });
        g_pending_vout.flag = 1;
        gui_shutdownwin_open(Owner());
        EXPECT_NE(std::find(asked.begin(), asked.end(), gui_res_caption("allwin_topbar", c.question)), asked.end());
        EXPECT_EQ(before, gui_res_caption("shutdownhint", c.text));
        EXPECT_EQ(after, gui_res_caption("shutdownhint", c.after));
        EXPECT_EQ(modes[0], SHUTDOWN_OUTPUT_MODE);
        EXPECT_EQ(modes[1], SHUTDOWN_OUTPUT_MODE);
        EXPECT_EQ(levels[0], -1);
        EXPECT_EQ(levels[1], -1);
        EXPECT_EQ(g_power_key_down, 1) << "the device is going down";
        BringTheDeviceBackUp();
    }
    g_device_ability->feature_flags = features;
}

}  // namespace
