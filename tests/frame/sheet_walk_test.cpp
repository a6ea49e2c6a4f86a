// The sheet walk: every sheet built so far is opened the way a user reaches
// it, pictured (into NVR_GALLERY_DIR when set; tools/gallery.sh), checked
// for layout keys it looked up in vain, and closed, leaving no window behind.
//
// A new sheet is one row of kSheets: its picture's name, how it is opened
// (a call that returns when the sheet has closed), the user's steps inside
// it to the view pictured, and the state it is opened in.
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
#include "app/liveview/preview_page.h"
#include "app_support/sheet_walk.h"
#include "dialog.h"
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

}  // namespace
