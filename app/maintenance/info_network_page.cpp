// The network information page.
#include "app/maintenance/info_network_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_channel_page.h"
#include "app/maintenance/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "outputs.h"

namespace {

using K = layout::systemmaintenance_sysinfo_net;

// Shows the network settings as rows of a caption and a value. Each show reads the live status and
// the configuration, then walks the NetRow values in order: Skipped drops the rows that do not
// apply to the device, and Value writes the text of the others. A device with two or more NICs is
// shown through its bond, any other through NIC 0. The NIC count and feature flags come from
// g_device_ability, with fallbacks when there is none.
constexpr int kTextStride = 128;  // gui_listview_fill_rows' texts
// Bits of the ability's net_flags: without the matching bit, the IPv6 or the PPPoE rows are left
// out.
constexpr uint32_t kIpv6Bit = 0x4, kPppoeBit = 0x100;
constexpr uint8_t kLoadBalancing = 1;

// Each value is both the key into kRowCaptions and the row's index in the list. Skipped tests
// kIpv6 to kGatewayv6 and kPppoe to kPppoeGateway as ranges, so each group must stay together and
// in order.
enum NetRow {
    kIpv4, kMaskv4, kGatewayv4, kIpv6, kMaskv6, kGatewayv6, kMac, kPreDns, kAltDns, kDhcp,
    kPppoe, kPppoeIp, kPppoeMask, kPppoeGateway, kRoute, kMainNic, kNetRows
};
const OptionRow kRowCaptions[kNetRows] = {
    {"ipv4", 0},     {"maskv4", 1},       {"gatewayv4", 2},    {"ipv6", 3},     {"maskv6", 4},  {"gatewayv6", 5},
    {"macaddr", 6},  {"predns", 7},       {"altdns", 8},       {"nicdhcp", 9},  {"pppoeenable", 10},
    {"pppoeip", 11}, {"pppoenetmask", 12}, {"pppoegateway", 13}, {"route", 14}, {"nic_main", 15},
};
const OptionRow kOnOff[] = {{"unenabled", 0}, {"enabled", 1}};
const OptionRow kNics[] = {{"nic_lan1", 0}, {"nic_lan2", 1}, {"nic_lan3", 2}, {"nic_lan4", 3}};

const SheetCtrl kRows[] = {
    gui_field(K::net_status, SYSINFO_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

// Without an ability record the device counts as having one NIC and no optional features, so the
// page falls back to NIC 0 and drops the IPv6, PPPoE and NIC-choice rows.
int NicCount() { return g_device_ability ? g_device_ability->nic_count : 1; }
uint32_t NetFlags() { return g_device_ability ? g_device_ability->net_flags : 0; }

// The value column names the bond on a device of two or more NICs.
void CreateColumns(HWND page) {
    const ListColumnDef columns[] = {{"nic_title", 0, nullptr}, {"", 0, nullptr}};
    ListColumnDef table[2];
    // The heading depends on the device, so the constant definitions are copied into a table whose
    // second key can be written.
    std::memcpy(table, columns, sizeof table);
    std::snprintf(table[1].key, sizeof table[1].key, "%s", NicCount() >= 2 ? K::bond0.name : K::nic_lan1.name);
    gui_listview_add_columns(table, page, SYSINFO_LIST, K::SECTION, 2);
}

void Address(char* out, uint32_t ipv4) {
    gui_ipv4_to_text(out, kTextStride, ipv4);
}

bool Skipped(int r, bool bonded, const NetCfg& cfg) {
    // For one NIC and flags of 0x4, the IPv6 rows stay, the PPPoE rows go for want of 0x100, and
    // the last two rows go for want of a second NIC. That leaves rows 0 to 9.
    if (r >= kIpv6 && r <= kGatewayv6 && !(NetFlags() & kIpv6Bit)) return true;
    if (r >= kPppoe && r <= kPppoeGateway && !(NetFlags() & kPppoeBit)) return true;
    if ((r == kRoute || r == kMainNic) && NicCount() < 2) return true;
    if (r == kRoute && bonded) return true;
    // With load balancing the main NIC is not shown; in the other working modes it is.
    return r == kMainNic && cfg.work_mode == kLoadBalancing;
}

// The bonded view asks the device for the bond's IPv6 address, and when it
// has none for the further NICs' (the values beyond the shown column). The
// row shows none of them: no address of the interface is turned into text.
void AskIpv6Gateway() {
    char address[64] = {};
    // An answer of 0 means the bond has an address, which ends the search.
    if (sc_get_ipv6_addr("bond0", address) == 0) return;
    // Starts at 1, so eth0 is not asked: with three NICs the calls are for eth1 and eth2.
    for (int nic = 1; nic < NicCount(); nic++) {
        char name[16];
        std::snprintf(name, sizeof name, "eth%d", nic);
        std::memset(address, 0, sizeof address);
        sc_get_ipv6_addr(name, address);
    }
}

// The values of the column's interface: the bond's in the bonded view,
// whatever the NICs' working mode (the column is headed "bond0"), NIC 0's
// otherwise.
void Value(char* out, int r, bool bonded, const NetCfg& cfg, const NetStatus& status) {
    // The caller reuses one buffer for all rows, and some cases write nothing. Without this they
    // would show the value of the row before.
    out[0] = '\0';
    // For the bond the three words are address, mask and gateway in that order. For NIC 0 only the
    // address is taken from here; its mask and gateway come from the NetStatus helpers.
    const uint32_t* inUse = bonded ? status.bond : status.nic[0];
    switch (r) {
        case kIpv4: Address(out, inUse[0]); break;
        case kMaskv4: Address(out, bonded ? inUse[1] : NetStatusMask(status, 0)); break;
        case kGatewayv4: Address(out, bonded ? inUse[2] : NetStatusGateway(status, 0)); break;
        // The MAC address and the DHCP and PPPoE settings come from the configuration, while the
        // IPv4 and DNS values come from the live status.
        case kMac: gui_mac_to_text(out, bonded ? cfg.bond.mac : cfg.nic[0].mac, kTextStride); break;
        case kPreDns:
            std::snprintf(out, kTextStride, "%.*s", static_cast<int>(sizeof status.pre_dns), status.pre_dns);
            break;
        case kAltDns:
            std::snprintf(out, kTextStride, "%.*s", static_cast<int>(sizeof status.alt_dns), status.alt_dns);
            break;
        case kDhcp:
            // A non-zero setting is brought down to 1 first, as kOnOff knows only 0 and 1.
            gui_option_caption(kOnOff, 2, K::SECTION, (bonded ? cfg.bond_dhcp : cfg.dhcp[0]) ? 1 : 0, out, kTextStride);
            break;
        case kPppoe: gui_option_caption(kOnOff, 2, K::SECTION, cfg.pppoe_enable ? 1 : 0, out, kTextStride); break;
        case kPppoeIp:
        case kPppoeMask:
        case kPppoeGateway:
            if (cfg.pppoe_enable) std::snprintf(out, kTextStride, "0.0.0.0");
            break;
        // The stored number starts at 0 and the captions at 1: a value of 1 shows the caption of
        // nic_lan2.
        case kMainNic: gui_option_caption(kNics, 4, K::SECTION, cfg.bond_main_nic, out, kTextStride); break;
        case kGatewayv6:
            if (bonded) AskIpv6Gateway();
            break;
        default: break;  // the IPv6 address and prefix: no address of the interface is known here
    }
}

void Fill(HWND page) { gui_sysinfo_net_fill(page); }

}  // namespace

const SheetDef g_sysinfo_net_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_net, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .create_controls(CreateColumns)
        .on_show(Fill)
        .showpage_answer(0);

LRESULT gui_sysinfo_net_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_net_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_net_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_LIST);
    NetStatus status{};
    sc_if_get_net_status(&status);
    gui_output_ctx_select(g_CurOutput);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // The same test as in CreateColumns, so the values belong to the interface named in the
    // heading.
    const bool bonded = NicCount() >= 2;
    char texts[2][kTextStride];
    for (int r = 0; r < kNetRows; r++) {
        if (Skipped(r, bonded, cfg)) continue;
        gui_option_caption(kRowCaptions, kNetRows, K::SECTION, r, texts[0], kTextStride);
        Value(texts[1], r, bonded, cfg, status);
        gui_listview_fill_rows(list, r, 2, &texts[0][0]);
    }
}
