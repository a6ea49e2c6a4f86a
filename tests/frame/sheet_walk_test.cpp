// The sheet walk of the frame's sheets (support/sheet_walk.h): a new sheet is
// one row of kSheets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/hint_box.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/top_bar.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "support/sheet_walk.h"
#include "window_attributes.h"

namespace {

std::function<void(HWND)> Page(int slot) { return TopBarPage(slot); }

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
    {"msgbox_information", [](HWND o) { return gui_msgbox_key("noavaliabledisk", o, "commons", 64); }, nullptr,
     nullptr},
    {"msgbox_shutdown", [](HWND o) { return gui_msgbox_shutdown_confirm(o); }, nullptr, nullptr},
    {"msgbox_raid", [](HWND o) { return gui_raid_err_msgbox(o, 124); }, nullptr, nullptr},
};

class SheetWalkGallery : public SheetWalkSuite, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(SheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, SheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

}  // namespace
