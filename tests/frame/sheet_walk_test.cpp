// The sheet walk: every sheet built so far is opened the way a user reaches
// it, pictured (into NVR_GALLERY_DIR when set; tools/gallery.sh), checked
// for layout keys it looked up in vain, and closed, leaving no window behind.
//
// A new sheet is one row of kSheets: its picture's name, how it is opened
// (a call that returns when the sheet has closed), the user's steps inside
// it to the view pictured, and the state it is opened in.
#include <gtest/gtest.h>

#include <cstdio>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app_support/sheet_survey.h"
#include "app/kit/hint_box.h"
#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/frame/top_bar.h"
#include "app/frame/activation_dialog.h"
#include "app/frame/default_passwd.h"
#include "app/frame/device_activation.h"
#include "app/frame/login_sheet.h"
#include "app/frame/pattern_engine.h"
#include "app/frame/power_menu.h"
#include "app/frame/resolution_confirm.h"
#include "app/frame/shutdown_progress.h"
#include "app/frame/unlock_pattern.h"
#include "app/frame/unlock_setup.h"
#include "app/liveview/preview_page.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "dialog.h"
#include "edit.h"
#include "outputs.h"
#include "video_layer.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "support/resource_misses.h"
#include "window_attributes.h"

namespace {

// The full-screen window's top bar button of slot, clicked.
void PressPage(int slot) {
    const int id = TOPBAR_PAGE_BUTTON + slot;
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
}

std::function<void(HWND)> Page(int slot) {
    return [slot](HWND) { PressPage(slot); };
}

// A user without rights on a device without cameras: the smart analysis
// page refuses its entry.
std::shared_ptr<void> UserWithoutRights() {
    struct State {
        FixtureBackend backend;
        State() {
            backend.records().dev_channels = ChannelSet{};
            g_login_user[0] = 2;
        }
        ~State() { g_login_user[0] = 0; }
    };
    return std::make_shared<State>();
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// The administrator, the last to log in, is 12 seconds into a lock.
std::shared_ptr<void> AdministratorLockedOut() {
    struct State {
        FixtureBackend backend;
        State() {
            g_login_locked[0] = 1;
            g_login_lock_ticks[0] = 12;
        }
        ~State() {
            g_login_locked[0] = 0;
            g_login_lock_ticks[0] = 0;
        }
    };
    return std::make_shared<State>();
}

// The shutdown progress leaves the outputs busy: the device goes down.
std::shared_ptr<void> DeviceBackAfterShutdown() {
    struct State {
        ~State() {
            g_modal_level[0] = g_modal_level[1] = 0;
            gui_output_mode_set(g_MainOutput, 0);
            gui_output_mode_set(g_AuxOutput, 0);
            g_disp_switch_ok = 1;
            EnableSwitchDispDev(1);
        }
    };
    return std::make_shared<State>();
}

// A hand drawing the nodes, still on the last one.
std::function<void(HWND)> Drawing(std::vector<int> nodes) {
    return [nodes](HWND sheet) {
        const PatternNode& first = g_pattern_nodes[nodes[0] - 1];
        mg_SendMessage(sheet, MSG_LBUTTONDOWN, 0, first.cy << 16 | first.cx);
        for (size_t i = 1; i < nodes.size(); i++) {
            const PatternNode& n = g_pattern_nodes[nodes[i] - 1];
            for (int move = 0; move < PATTERN_MOVE_STEP; move++)
                mg_SendMessage(sheet, MSG_MOUSEMOVE, 0, n.cy << 16 | (n.cx + 6 + move));
        }
    };
}

// A strong password typed into the new-password field.
std::function<void(HWND)> TypedPassword(int field, int bar) {
    return [field, bar](HWND sheet) {
        mg_SetDlgItemText(sheet, field, "Night1234!");
        mg_SendMessage(sheet, MSG_COMMAND, static_cast<WPARAM>(field | SLEDIT_N_UPDATE << 16), 0);
        (void)bar;
    };
}

const SheetRow kSheets[] = {
    {"all_window", gui_allwin_open, nullptr, nullptr},
    {"page_filemanage", gui_allwin_open, Page(2), nullptr},
    {"page_smartanalysis", gui_allwin_open, Page(3), nullptr},
    {"page_cameramanage", gui_allwin_open, Page(4), nullptr},
    {"page_storemanage", gui_allwin_open, Page(5), nullptr},
    {"page_sysmanage", gui_allwin_open, Page(6), nullptr},
    {"page_sysmaintenance", gui_allwin_open, Page(7), nullptr},
    {"hint_access_refused", gui_allwin_open, Page(3), UserWithoutRights},
    {"msgbox_error", [](HWND o) { return gui_msgbox_key("permission", o, "commons", 16); }, nullptr, nullptr},
    {"msgbox_question", [](HWND o) { return gui_msgbox_ask_key("shutdownhint", o, "commons"); }, nullptr, nullptr},
    {"msgbox_question_zh", [](HWND o) { return gui_msgbox_ask_key("shutdownhint", o, "commons"); }, nullptr, nullptr},
    {"msgbox_information", [](HWND o) { return gui_msgbox_key("noavaliabledisk", o, "commons", 64); }, nullptr,
     nullptr},
    {"msgbox_shutdown", [](HWND o) { return gui_msgbox_shutdown_confirm(o); }, nullptr, nullptr},
    {"msgbox_raid", [](HWND o) { return gui_raid_err_msgbox(o, 124); }, nullptr, nullptr},
    {"login", [](HWND o) { return gui_login_open(1, o); }, nullptr, TestBackEnd},
    {"login_zh", [](HWND o) { return gui_login_open(1, o); }, nullptr, TestBackEnd},
    {"login_locked", [](HWND o) { return gui_login_open(0, o); }, nullptr, AdministratorLockedOut},
    {"unlock", gui_unlock_open, Drawing({1, 2, 3, 6, 9}), TestBackEnd},
    {"unlock_set", [](HWND o) { return gui_unlockset_open(o, 0); }, Drawing({7, 5, 3, 6}), nullptr},
    {"activate_dev", gui_activate_dev_open, TypedPassword(ACTIVATE_NEWPASSWD, ACTIVATE_STRENGTH), TestBackEnd},
    {"defaultpasswd", gui_defaultpasswd_open, nullptr, TestBackEnd},
    {"passwd_restore", [](HWND o) { g_activation_mode = 4; return gui_activation_open(o); },
     TypedPassword(ACTIVATION_NEWPASSWD, ACTIVATION_STRENGTH), TestBackEnd},
    {"resolution", gui_resolution_open,
     [](HWND sheet) { mg_SendMessage(sheet, MSG_TIMER, RESOLUTION_TIMER, 0); }, nullptr},
    {"power_menu", gui_shutdownwin_open, nullptr, nullptr},
    {"power_menu_zh", gui_shutdownwin_open, nullptr, nullptr},
    {"shutdown_progress", [](HWND o) { return gui_shutdownhint_open(o, SHUTDOWN_MODE_POWEROFF); }, nullptr,
     DeviceBackAfterShutdown},
    {"download_window", gui_allwin_open,
     [](HWND) {
         const HWND button = mg_GetDlgItem(g_topbar_hwnd, TOPBAR_DOWNLOAD_BUTTON);
         mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, TOPBAR_DOWNLOAD_BUTTON, static_cast<LPARAM>(button));
     },
     TestBackEnd},
};

class SheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        // The full-screen first showing is pictured by the live view's walk.
        g_preview_first_show = 0;
    }
};

TEST_P(SheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, SheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// The survey of every kit sheet the walk opens at the 1920x1080 screen and
// again at the 720x576 screen's sections: the same sheets at both, every key
// present and every bound field sound at both. (The sections are laid over
// the main output here, whose sheets take the big screen's ways: captions
// and places are measured by the walk, at the small screen itself.)
class SheetWalkBothScreens : public SheetWalkTest {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        g_preview_first_show = 0;
    }
};

TEST_F(SheetWalkBothScreens, SurveysTheSameSheetsAtBothScreens) {
    std::vector<const SheetDef*> big, small;
    const SurveyCount start = SurveyCounted();
    for (const SheetRow& row : kSheets) {
        SCOPED_TRACE(row.name);
        const std::vector<const SheetDef*> at = Survey(row);
        big.insert(big.end(), at.begin(), at.end());
    }
    const SurveyCount atBig = SurveyCounted();
    {
        const SmallScreenSections sections;
        for (const SheetRow& row : kSheets) {
            SCOPED_TRACE(std::string(row.name) + " at 720x576");
            const std::vector<const SheetDef*> at = Survey(row, false);
            small.insert(small.end(), at.begin(), at.end());
        }
    }
    EXPECT_FALSE(big.empty());
    EXPECT_EQ(small.size(), big.size());
    EXPECT_EQ(small, big);
    // The same bound fields round-tripped and refused at both screens; the
    // counts are printed for the record.
    const SurveyCount end = SurveyCounted();
    const int forms = atBig.forms - start.forms, trips = atBig.roundTrips - start.roundTrips;
    const int refusals = atBig.refusals - start.refusals, absent = atBig.absent - start.absent;
    EXPECT_GT(trips, 0);
    EXPECT_EQ(end.forms - atBig.forms, forms);
    EXPECT_EQ(end.roundTrips - atBig.roundTrips, trips);
    EXPECT_EQ(end.refusals - atBig.refusals, refusals);
    std::printf("survey at each screen: %d forms, %d bound fields round-tripped, %d refused bad input, "
                "%d without their control on this output\n",
                forms, trips, refusals, absent);
    RecordProperty("bound_fields_round_tripped", trips);
}

// Every control of these views used by pointer and keys (control_sweep.h).
class FrameSweep : public SheetSweepTest {};

TEST_F(FrameSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
