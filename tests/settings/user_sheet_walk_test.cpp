// The user sheets in the sheet walk, at both screens (the user management
// page itself is a row of the settings walk): the add and modify dialogs (the
// modify dialog of a user and of the administrator), the administrator's
// confirmation and the three tabs of the rights dialog, each pictured and
// compared with its reference.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/main_window.h"
#include "app/frame/all_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "app/settings/user_add_dialog.h"
#include "app/settings/user_auth_confirm.h"
#include "app/settings/user_manage_page.h"
#include "app/settings/user_modify_dialog.h"
#include "app/settings/user_rights_dialog.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// A dialog of the user the page would hand it.
std::function<int(HWND)> For(int user, int (*open)(HWND)) {
    return [user, open](HWND owner) {
        sc_if_get_user_cfg(&g_user_table);
        g_user_edit_index = user;
        return open(owner);
    };
}

std::function<void(HWND)> RightsTab(int tab) {
    return [tab](HWND dialog) {
        mg_SendMessage(mg_GetDlgItem(dialog, USERRIGHT_SHEET), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(tab), 0);
        Pumping::Pump();
    };
}

const SheetRow kSheets[] = {
    {"user_add", For(3, gui_useradd_open), nullptr, TestBackEnd},
    {"user_modify", For(1, gui_usermodify_open), nullptr, TestBackEnd},
    {"user_modify_admin", For(0, gui_usermodify_open), nullptr, TestBackEnd},
    {"user_auth_confirm", gui_userauth_confirm_open, nullptr, TestBackEnd},
    {"user_rights_local", For(1, gui_userright_open), nullptr, TestBackEnd},
    {"user_rights_remote", For(1, gui_userright_open), RightsTab(1), TestBackEnd},
    {"user_rights_camera", For(1, gui_userright_open), RightsTab(2), TestBackEnd},
};

class UserSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
    }
};

TEST_P(UserSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, UserSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class UserSweep : public SheetSweepTest {};

TEST_F(UserSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets, "", [] {
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
    });
}

}  // namespace
