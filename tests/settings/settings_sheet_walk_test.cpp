// The system management page's sheets in the sheet walk, at both screens
// (the walk opens each row on the 720 x 576 screen too, with its sections):
// each of its eleven pages opened from the top bar, pictured and compared
// with its reference, checked for layout keys it looked up in vain and
// surveyed, then closed without a window left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/events/normal_event_frame.h"
#include "app/frame/all_window.h"
#include "app/frame/hint_box.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/preview_page.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/systemmanage_page.h"
#include "backend/device_ability.h"
#include "app_support/sheet_walk.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The shared GUI's pump, for the rows' steps.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

// The system management page from the top bar, at the page of item.
std::function<void(HWND)> Item(int item) {
    return [item](HWND) {
        const int id = TOPBAR_PAGE_BUTTON + 6;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        // The tree's own selection first (it is queued), then the item's page.
        Pumping::Pump();
        const auto page = static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
        mg_SendMessage(mg_GetDlgItem(page, SYSMANAGE_SHEET), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
        // The tree keeps the focus, as after a choice in it.
        SetFocusChild(mg_GetDlgItem(page, SYSMANAGE_TREE));
        Pumping::Pump();
    };
}

// The normal-event frame refuses its video loss tab on this device (no
// channel offers it) with the access hint, and stays on its first tab.
void VideoLossRefused(HWND owner) {
    Item(SYSMANAGE_NORMAL_EVENTS)(owner);
    const auto sysPage = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
    const auto frame = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(sysPage, SYSMANAGE_SHEET), PROPSHEET_GETPAGE, SYSMANAGE_NORMAL_EVENTS, 0));
    mg_SendMessage(mg_GetDlgItem(frame, NORMALEVENT_SHEET), PROPSHEET_SETACTIVEINDEX, 2, 0);
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// A device with every row of the display page: output mode, separate VGA,
// HDMI and second HDMI resolutions, brightness, transparency, the two output
// switches and the encoding mode, over the daylight-saving rows. On the
// small screen its two columns and the daylight-saving rows under them fill
// the page.
std::shared_ptr<void> EveryDisplayRow() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() {
            g_device_ability->display_flags |= 1u << 2 | 1u << 4 | 1u << 6;
            g_device_ability->display_flags &= ~(1u << 0 | 1u << 3);
            g_device_ability->gui_flags |= 1u << 6;
            g_device_ability->main_vout_count = 2;
            g_device_ability->hdmi2_count = 1;
        }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

const char* const kNames[SYSMANAGE_ITEMS] = {"display", "users", "network", "network_advanced", "normal_events",
                                             "smart_events", "preview_base", "preview_view", "preview_zero",
                                             "rs232", "holidays"};

std::vector<SheetRow> Rows() {
    std::vector<SheetRow> rows;
    for (int item = 0; item < SYSMANAGE_ITEMS; item++)
        rows.push_back({kNames[item], gui_allwin_open, Item(item), TestBackEnd});
    rows.push_back({"display_simulated", gui_allwin_open, Item(SYSMANAGE_DISPLAY), nullptr});
    rows.push_back({"display_every_row", gui_allwin_open, Item(SYSMANAGE_DISPLAY), EveryDisplayRow});
    rows.push_back({"normal_events_refused", gui_allwin_open, VideoLossRefused, TestBackEnd});
    return rows;
}
const std::vector<SheetRow> kSheets = Rows();

class SettingsSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        g_preview_first_show = 0;
    }
};

TEST_P(SettingsSheetGallery, OpensWithEveryKeyAndClosesCleanly) {
    SheetRow row = GetParam();
    row.name = nullptr;
    static std::string name;
    name = std::string("sysmanage_") + GetParam().name;
    row.name = name.c_str();
    Walk(row);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SettingsSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);


}  // namespace
