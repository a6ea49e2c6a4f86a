// The two network frames and the device's platform-access rule.
#include "app/settings/network_frames.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_base_tab.h"
#include "app/settings/network_ddns_tab.h"
#include "app/settings/network_email_tab.h"
#include "app/settings/network_host_tab.h"
#include "app/settings/network_ntp_tab.h"
#include "app/settings/network_platform_tab.h"
#include "app/settings/network_pppoe_tab.h"
#include "app/settings/network_snmp_tab.h"
#include "app/settings/network_upnp_tab.h"
#include "app/settings/systemmanage_page.h"
#include "backend/device_ability.h"
#include "message.h"
#include "property_sheet.h"
#include "window_attributes.h"

namespace {

using KN = layout::systemmanagewin_netset;
using KA = layout::systemmanagewin_netset_advance;
// The two keys gui_systemmanagewin_netset_key_proc acts on; it answers -1 to the others.
constexpr int kKeyPrev = 105, kKeyNext = 106;

constexpr int kPlatformType = 2;  // the type whose tab the advanced frame offers

// A tab's sheet definition and the window procedure that goes with it; AddTabs hands both to the
// property sheet.
struct Tab {
    const SheetDef* def;
    WNDPROC proc;
};
// The order here is the order of the tabs, and the first entry is the one ShowFirstTab returns to.
const Tab kNetworkTabs[] = {
    {&g_netset_base_sheet, gui_systemmanagewin_netset_base_proc},
    {&g_netset_ddns_sheet, gui_systemmanagewin_netset_ddns_proc},
    {&g_netset_pppoe_sheet, gui_systemmanagewin_netset_pppoe_proc},
    {&g_netset_ntp_sheet, gui_systemmanagewin_netset_ntp_proc},
    {&g_netset_upnp_sheet, gui_systemmanagewin_netset_upnp_proc},
};
// The platform entry's index in kAdvancedTabs; it has to change when that table is reordered, or
// the access rule would fall on another tab.
constexpr int kPlatformTab = 2;
const Tab kAdvancedTabs[] = {
    {&g_netset_snmp_sheet, gui_systemmanagewin_netset_snmp_proc},
    {&g_netset_email_sheet, gui_systemmanagewin_netset_email_proc},
    {&g_netset_platform_sheet, gui_systemmanagewin_netset_platform_proc},
    {&g_netset_host_sheet, gui_systemmanagewin_netset_host_proc},
};

// Each added tab is given the frame's page as its extra value. A tab left out moves the later ones
// up: without the platform tab, the host tab sits at index 2.
void AddTabs(HWND page, const Tab* tabs, int count, bool platform) {
    const HWND sheet = gui_sheet_ctrl(page, NETSET_FRAME_SHEET);
    if (!gui_window_valid(sheet)) return;  // no sheet key: no tabs
    for (int i = 0; i < count; i++) {
        // The platform argument limits this test to the advanced frame; in the other table index 2
        // is the PPPoE tab.
        if (platform && i == kPlatformTab && !gui_systemmanagewin_netset_platform_allowed(kPlatformType)) continue;
        gui_sheet_add_page(sheet, *tabs[i].def, tabs[i].proc, static_cast<DWORD_PTR>(page));
    }
}

// Each show of a frame starts on its first tab, which loads anew.
void ShowFirstTab(HWND page) { gui_ctrl_send(page, NETSET_FRAME_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0); }

// Fits the shared key function to the key table, whose single row takes any key, so both frames
// handle keys alike.
int AskKey(HWND page, int key) { return gui_systemmanagewin_netset_key_proc(page, key); }
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

const SheetCtrl kNetworkRows[] = {
    {KN::systemmanagewin_netset_tab, NETSET_FRAME_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};
const SheetCtrl kAdvancedRows[] = {
    {KA::systemmanagewin_netset_advance_tab, NETSET_FRAME_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};

}  // namespace

// The rows describe the property sheet that the create function looks up by id to add its tabs;
// without that control no tabs are added.
const SheetDef g_netset_frame_sheet = SheetDef(layout::systemmanagewin::systemmanage_tab_netset, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .painted(BACK_PAGE)
                                          .rows(kNetworkRows)
                                          .create_controls(gui_systemmanagewin_netset_create)
                                          .on_show(ShowFirstTab)
                                          .keys(kKeys).showpage_answer(0);

// Differs from the other frame only in its title key, rows and create function; the keys and the
// first-tab rule are shared.
const SheetDef g_netset_advance_frame_sheet =
    SheetDef(layout::systemmanagewin::systemmanage_tab_netset_advance, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .rows(kAdvancedRows)
        .create_controls(gui_systemmanagewin_netset_advance_create)
        .on_show(ShowFirstTab)
        .keys(kKeys).showpage_answer(0);

void gui_systemmanagewin_netset_create(HWND page) {
    AddTabs(page, kNetworkTabs, static_cast<int>(sizeof kNetworkTabs / sizeof *kNetworkTabs), false);
}

void gui_systemmanagewin_netset_advance_create(HWND page) {
    AddTabs(page, kAdvancedTabs, static_cast<int>(sizeof kAdvancedTabs / sizeof *kAdvancedTabs), true);
}

LRESULT gui_systemmanagewin_netset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_frame_sheet, page, message, wParam, lParam);
}

LRESULT gui_systemmanagewin_netset_advance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_advance_frame_sheet, page, message, wParam, lParam);
}

// Going back also needs the menu window, which is taken from the page's additional data; going
// forward needs only the frame itself.
int gui_systemmanagewin_netset_key_proc(HWND page, int key) {
    if (key == kKeyPrev) {
        const auto menu = static_cast<HWND>(GetWindowAdditionalData(page));
        return gui_propsheet_prev_page(menu, NETSET_FRAME_SHEET, page, SYSMANAGE_TREE);
    }
    if (key == kKeyNext) return gui_propsheet_next_page(page, NETSET_FRAME_SHEET);
    return -1;
}

// Each type has its own bit in net_flags: with 0x1400, types 2 and 3 are allowed and type 1 is
// not. Without an ability record the flags count as 0, so each type is refused, as is an unknown
// one.
int gui_systemmanagewin_netset_platform_allowed(int type) {
    const uint32_t flags = g_device_ability ? g_device_ability->net_flags : 0;
    switch (type) {
        case 1: return flags & 0x2000 ? 1 : 0;
        case 2: return flags & 0x1000 ? 1 : 0;
        case 3: return flags & 0x400 ? 1 : 0;
        default: return 0;
    }
}
