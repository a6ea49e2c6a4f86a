// The system management page's sheets in the sheet walk, at both screens
// (the walk opens each row on the 720 x 576 screen too, with its sections):
// each of its eleven pages opened from the top bar, pictured and compared
// with its reference, checked for layout keys it looked up in vain and
// surveyed, then closed without a window left behind.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/events/normal_event_frame.h"
#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "app/settings/network_portmap_dialog.h"
#include "app/settings/network_upnp_tab.h"
#include "app/settings/systemmanage_page.h"
#include "backend/device_ability.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The shared GUI's pump, for the rows' steps.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

// The tree's item of key chosen as a user chooses it. Twice: the first
// choice of a folded group's item unfolds the group onto its first item, as
// a user's click on the group does.
void ChooseInTree(HWND tree, const SheetKey& key) {
    const LRESULT node =
        mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name)));
    ASSERT_NE(node, 0) << key.name;
    for (int i = 0; i < 2; i++) {
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pumping::Pump();
    }
}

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
        // The tree marks the item shown, as when a user chooses it there:
        // a picture of the holiday page with "Display" selected is never seen.
        using K = layout::systemmanagewin;
        const SheetKey kTreeKeys[SYSMANAGE_ITEMS] = {
            K::systemmanage_tab_displayset,       K::systemmanage_tab_userset,
            K::systemmanage_tab_netset,           K::systemmanage_tab_netset_advance,
            K::systemmanage_tab_normal,           K::systemmanage_tab_vca_bh,
            K::systemmanage_tab_previewset_base,  K::systemmanage_tab_previewset_view,
            K::systemmanage_tab_previewset_zerochan, K::systemmanage_tab_rs232set,
            K::systemmanage_tab_holidayset};
        const HWND tree = mg_GetDlgItem(page, SYSMANAGE_TREE);
        const SheetKey key = kTreeKeys[item];
        ASSERT_NO_FATAL_FAILURE(ChooseInTree(tree, key));
        const HWND sheet = mg_GetDlgItem(page, SYSMANAGE_SHEET);
        // The device refuses the smart event page: it is forced open, and
        // its row marks its node itself.
        if (item == SYSMANAGE_SMART_EVENTS)
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(item), 0);
        // The tree keeps the focus, as after a choice in it.
        SetFocusChild(tree);
        Pumping::Pump();
        if (item == SYSMANAGE_SMART_EVENTS) return;
        ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), item);
        EXPECT_TRUE(TreeNamesShownPage(tree, sheet, SYSMANAGE_NODE_DATA));
    };
}

// The window's rectangle on the screen.
Rect ScreenRect(HWND window) {
    Rect r{};
    mg_GetWindowRect(window, &r);
    const HWND parent = mg_GetParent(window);
    int x = r.left, y = r.top;
    if (gui_window_valid(parent)) mg_ClientToScreen(parent, &x, &y);
    return Rect{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

// Every control the page shows lies inside it: a control past its edge is
// cut off, which the caption check does not see. Inner property sheets are
// followed into their active page.
void ExpectControlsInside(HWND window, const Rect& page, const std::string& path) {
    for (HWND c = GetNextChild(window, 0); gui_window_valid(c); c = GetNextChild(window, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        const Rect r = ScreenRect(c);
        const std::string name = path + "/" + std::to_string(mg_GetDlgCtrlID(c));
        EXPECT_TRUE(r.left >= page.left && r.top >= page.top && r.right <= page.right && r.bottom <= page.bottom)
            << "control " << name << " (" << mg_GetClassName(c) << ") at " << r.left - page.left << ","
            << r.top - page.top << " to " << r.right - page.left << "," << r.bottom - page.top
            << " leaves the page of " << page.right - page.left << "x" << page.bottom - page.top;
        if (strcasecmp(mg_GetClassName(c), "propsheet") == 0) {
            const auto inner = static_cast<HWND>(mg_SendMessage(c, PROPSHEET_GETACTIVEPAGE, 0, 0));
            if (gui_window_valid(inner)) ExpectControlsInside(inner, page, name);
        }
    }
}

// The system management page's page of item, as the property sheet shows it.
HWND ItemPage(int item) {
    const auto sysPage = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
    return static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(sysPage, SYSMANAGE_SHEET), PROPSHEET_GETPAGE, static_cast<WPARAM>(item), 0));
}

// Opens the page of item and checks its controls lie inside it.
std::function<void(HWND)> ItemInside(int item) {
    return [item](HWND owner) {
        Item(item)(owner);
        const HWND page = ItemPage(item);
        ASSERT_TRUE(gui_window_valid(page));
        ExpectControlsInside(page, ScreenRect(page), "");
    };
}

// The tree's node of key chosen as a user chooses it, which unfolds its
// group: its items' captions show under the group's.
std::function<void(HWND)> TreeNode(SheetKey key) {
    return [key](HWND owner) {
        Item(SYSMANAGE_DISPLAY)(owner);
        const auto sysPage = static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
        const HWND tree = mg_GetDlgItem(sysPage, SYSMANAGE_TREE);
        ASSERT_NO_FATAL_FAILURE(ChooseInTree(tree, key));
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

// A tab of the network frame, chosen with the right arrow as a user moves
// along the tabs.
std::function<void(HWND)> NetworkTab(int tab, int item = SYSMANAGE_NETWORK) {
    return [tab, item](HWND owner) {
        ItemInside(item)(owner);
        const HWND frame = ItemPage(item);
        for (int i = 0; i < tab; i++) {
            mg_SendMessage(frame, MSG_KEYDOWN, 106, 0);
            Pumping::Pump();
        }
        const HWND sheet = mg_GetDlgItem(frame, NETSET_FRAME_SHEET);
        ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), tab);
        ExpectControlsInside(frame, ScreenRect(frame), "");
    };
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// The test back end on a device whose mails may carry pictures.
std::shared_ptr<void> MailWithPictures() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() { g_device_ability->net_flags |= 0x1; }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

// A device that offers every DDNS type.
std::shared_ptr<void> EveryDdnsType() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() { g_device_ability->ddns_type_mask = 0x1F; }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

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

// A device whose VGA and HDMI outputs share one resolution: the display
// page's one resolution row for both.
std::shared_ptr<void> SharedResolution() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() { g_device_ability->display_flags |= 1u << 0; }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

// A device with PoE camera ports: the basic network tab's PoE address row.
std::shared_ptr<void> PoePorts() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() { g_device_ability->ipc_flags |= 0x2; }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

// The test back end on a device with every row of the host tab (five
// bandwidth modes) and every platform type, whose platform tab comes third.
std::shared_ptr<void> EveryHostRowAndPlatform() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() {
            g_device_ability->net_flags |= 0x400 | 0x1000 | 0x2000;
            g_device_ability->bandwidth = 1;
            for (uint32_t i = 0; i < 5; i++) {
                const uint32_t pair = (i + 1) * 2 | (i + 1) * 10 << 16;
                std::memcpy(g_device_ability->band_mode + 4 * i, &pair, 4);
            }
        }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

// The port mapping dialog over the UPnP tab's copy of the test back end's
// configuration, for the RTSP port.
int OpenPortMap(HWND owner) {
    sc_if_get_upnp_cfg(&g_upnp_cfg);
    return gui_upnpportset_open(owner, UPNP_PORT_RTSP);
}

const char* const kNames[SYSMANAGE_ITEMS] = {"display", "users", "network", "network_advanced", "normal_events",
                                             "smart_events", "preview_base", "preview_view", "preview_zero",
                                             "rs232", "holidays"};

// Answers the hint box the smart event page opens over itself as it shows
// (the camera list names no camera for smart events), once it is up. The
// wait is long: on a loaded machine the box can take more than ten seconds
// to come, and a box nobody answers holds the walk for ever. Only a box
// with an OK button is answered, not another window that is briefly active.
struct HintAnswer : FrameGuiSuite {
    static void WhenUp() {
        InsideWhen(
            [] {
                const HWND active = mg_GetActiveWindow();
                return gui_window_valid(active) && active != g_allwin_hwnd && !gui_sheet_def_of(active) &&
                       gui_window_valid(mg_GetDlgItem(active, IDOK));
            },
            [] { mg_SendMessage(mg_GetActiveWindow(), MSG_COMMAND, IDOK, 0); }, 60, false);
    }
};

// The device refuses the smart event page (no channel offers it): the walk
// forces it open, then marks its node as the one shown without asking the
// page again, so that the tree names the page the picture shows.
std::function<void(HWND)> SmartEventsInside() {
    return [](HWND owner) {
        HintAnswer::WhenUp();
        ItemInside(SYSMANAGE_SMART_EVENTS)(owner);
        const auto page = static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 6, 0));
        const HWND tree = mg_GetDlgItem(page, SYSMANAGE_TREE);
        const char* caption = gui_res_caption(layout::systemmanagewin::systemmanage_tab_vca_bh.section,
                                              layout::systemmanagewin::systemmanage_tab_vca_bh.name);
        const LRESULT node = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption));
        ASSERT_NE(node, 0);
        const NOTIFPROC keep = SetNotificationCallback(tree, nullptr);
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pumping::Pump();
        SetNotificationCallback(tree, keep);
        char shown[64] = {};
        const auto selected = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
        mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(shown));
        EXPECT_STREQ(shown, caption) << "the tree names the page shown";
    };
}

std::vector<SheetRow> Rows() {
    std::vector<SheetRow> rows;
    for (int item = 0; item < SYSMANAGE_ITEMS; item++)
        rows.push_back({kNames[item], gui_allwin_open, item == SYSMANAGE_SMART_EVENTS ? SmartEventsInside() : ItemInside(item),
                        TestBackEnd});
    rows.push_back({"display_simulated", gui_allwin_open, ItemInside(SYSMANAGE_DISPLAY), nullptr});
    rows.push_back({"display_zh", gui_allwin_open, ItemInside(SYSMANAGE_DISPLAY), TestBackEnd});
    rows.push_back({"display_every_row", gui_allwin_open, ItemInside(SYSMANAGE_DISPLAY), EveryDisplayRow});
    rows.push_back({"display_shared_resolution", gui_allwin_open, ItemInside(SYSMANAGE_DISPLAY), SharedResolution});
    rows.push_back({"network_poe", gui_allwin_open, ItemInside(SYSMANAGE_NETWORK), PoePorts});
    rows.push_back({"network_ddns", gui_allwin_open, NetworkTab(1), EveryDdnsType});
    rows.push_back({"network_pppoe", gui_allwin_open, NetworkTab(2), TestBackEnd});
    rows.push_back({"network_ntp", gui_allwin_open, NetworkTab(3), TestBackEnd});
    rows.push_back({"network_simulated", gui_allwin_open, ItemInside(SYSMANAGE_NETWORK), nullptr});
    rows.push_back({"network_email", gui_allwin_open, NetworkTab(1, SYSMANAGE_NETWORK_ADVANCED), MailWithPictures});
    rows.push_back({"network_upnp", gui_allwin_open, NetworkTab(4), TestBackEnd});
    rows.push_back({"network_upnp_simulated", gui_allwin_open, NetworkTab(4), nullptr});
    rows.push_back({"upnp_portmap", OpenPortMap, nullptr, TestBackEnd});
    rows.push_back({"network_platform", gui_allwin_open, NetworkTab(2, SYSMANAGE_NETWORK_ADVANCED), EveryHostRowAndPlatform});
    rows.push_back({"network_host", gui_allwin_open, NetworkTab(3, SYSMANAGE_NETWORK_ADVANCED), EveryHostRowAndPlatform});
    rows.push_back({"network_host_simulated", gui_allwin_open, NetworkTab(2, SYSMANAGE_NETWORK_ADVANCED), nullptr});
    rows.push_back({"normal_events_refused", gui_allwin_open, VideoLossRefused, TestBackEnd});
    using K = layout::systemmanagewin;
    rows.push_back({"tree_network", gui_allwin_open, TreeNode(K::systemmanage_tab_netset_advance), TestBackEnd});
    rows.push_back({"tree_event", gui_allwin_open, TreeNode(K::systemmanage_tab_normal), TestBackEnd});
    rows.push_back({"tree_liveview", gui_allwin_open, TreeNode(K::systemmanage_tab_previewset_view), TestBackEnd});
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

// Every control of these views used by pointer and keys (control_sweep.h).
class SettingsSweep : public SheetSweepTest {};

TEST_F(SettingsSweep, EveryControlAnswersItsGestures) { Sweep(kSheets, "sysmanage_"); }


}  // namespace
