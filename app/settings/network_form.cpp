// The network form's operations, acting on a sheet's controls by id.
#include "app/settings/network_form.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Carries the network form between the device's stored record and a sheet's controls, in both
// directions. Loading copies a NetCfg into g_netset_state, fills the lists and shows the card or
// the bond that the working mode calls for. Reading back starts from a newly read record, lays the
// boxes over it, checks the result and then either keeps one card's row or stores the whole
// record. The showing functions decide from this one shared state, so gui_wizard_netset_load_state
// has to run before them.
NetsetState g_netset_state;

namespace {

using KW = layout::wizard_netset;
// The option captions' section, shared by every page.
constexpr const char* kTypes = "typecfg";

// Each value is also the mode's bit number in the mask from sc_get_net_workmode_abi: NETSET_ALONE
// is 2, so it is offered when bit 2 (0x4) is set.
const OptionRow kWorkModes[] = {{"mode_failover", NETSET_FAILOVER}, {"mode_balance", NETSET_BALANCE},
                                {"mode_alone", NETSET_ALONE}};
// The numbers are what sc_check_nic_type_abi is asked about. The list items do not carry them:
// gui_wizard_netset_fill_linktype numbers the supported rows in this order, so reordering the
// table changes what a stored link_type selects.
const OptionRow kLinkTypes[] = {{"nettype10MB", 1},    {"nettype10MBALL", 2},  {"nettype100MT", 3},
                                {"nettype100MALL", 4}, {"nettype1000MALL", 5}, {"nettypeadapt", 6}};
constexpr int kAutoType = 6, kGigabitType = 5;
constexpr int kMaxListedNics = 3;

NetsetState& S() { return g_netset_state; }
// True for failover and balance alike. With a single card both Bonded and Alone are false whatever
// work_mode holds, and the row at shown_nic is used.
bool Bonded() { return gui_netset_nic_count() > 1 && S().work_mode != NETSET_ALONE; }
bool Alone() { return gui_netset_nic_count() > 1 && S().work_mode == NETSET_ALONE; }

// A null text adds nothing, so callers can pass a caption lookup straight in and an option without
// a caption drops out of the list.
void Add(HWND sheet, int id, int value, const char* text) {
    if (text) gui_ctrl_send(sheet, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}
void Empty(HWND sheet, int id) { gui_ctrl_send(sheet, id, COMBOBOX_REMOVEALL, 0, 0); }
void Enable(HWND sheet, int id, bool on) { gui_enable_labeled_ctrl(sheet, on ? 1 : 0, id); }

void SetAddr(HWND sheet, int id, uint32_t address) {
    char text[16] = "";
    gui_netset_addr_text(address, text, sizeof text);
    gui_ctrl_set_text(sheet, id, text);
}
// A DNS server's text; "0.0.0.0" and "::" show as an empty box.
void SetDnsText(HWND sheet, int id, const char* text) {
    const bool none = !text || !*text || std::strcmp(text, "0.0.0.0") == 0 || std::strcmp(text, "::") == 0;
    gui_ctrl_set_text(sheet, id, none ? "" : text);
}

// Shows what comes from the row alone: DHCP, MAC and MTU. The addresses are left to
// ShowAddressGroup and ShowGatewayGroup, which may need the live status.
void ShowCardDetails(HWND sheet, const NetsetNicRow& row) {
    gui_ctrl_set_check(sheet, NETSET_DHCP, row.dhcp != 0);
    char mac[32] = "";
    gui_mac_to_text(mac, row.entry.mac, sizeof mac);
    gui_ctrl_set_text(sheet, NETSET_MAC, mac);
    char mtu[16];
    std::snprintf(mtu, sizeof mtu, "%d", row.entry.mtu);
    gui_ctrl_set_text(sheet, NETSET_MTU, mtu);
    // PPPoE dials over the card: the address boxes stay editable, DHCP does not.
    if (S().pppoe_on) {
        // During a load this runs after gui_wizard_netset_fill_addrs, so it has the last word on
        // whether the address and mask boxes can be edited.
        Enable(sheet, NETSET_IPV4, true);
        Enable(sheet, NETSET_MASK, true);
        Enable(sheet, NETSET_DHCP, false);
    }
}

// The live values of the card shown (or the bond).
struct Live {
    // An address of 0 means there is no live address; the mask and gateway are then shown as empty
    // too.
    uint32_t address, mask, gateway;
};
// Off the bond, shown_nic indexes the status unchecked. Callers therefore call ShownRow first and
// stop when it returns null.
Live LiveOf(const NetStatus& st) {
    if (Bonded()) return {st.bond[0], st.bond[1], st.bond[2]};
    const int nic = S().shown_nic;
    return {st.nic[nic][0], NetStatusMask(st, nic), NetStatusGateway(st, nic)};
}

// Null for a list position outside 0..1. Without that test position 2 (LAN3) would land on the
// bond's row.
const NetsetNicRow* ShownRow() {
    if (Bonded()) return &S().rows[NETSET_BOND_ROW];
    return S().shown_nic >= 0 && S().shown_nic < 2 ? &S().rows[S().shown_nic] : nullptr;
}

// The address and mask boxes, from the live status or from the row.
void ShowAddressGroup(HWND sheet, const NetsetNicRow& row, const Live& live, bool fromStatus) {
    // Both boxes start enabled and the two read-only cases disable them again, so a box locked by
    // an earlier call opens up when the card is now manual. A card with DHCP on but fromStatus
    // false gets empty, locked boxes.
    Enable(sheet, NETSET_IPV4, true);
    Enable(sheet, NETSET_MASK, true);
    if (fromStatus) {
        SetAddr(sheet, NETSET_IPV4, live.address ? live.address : 0);
        SetAddr(sheet, NETSET_MASK, live.address ? live.mask : 0);
        Enable(sheet, NETSET_IPV4, false);
        Enable(sheet, NETSET_MASK, false);
    } else if (row.dhcp) {
        SetAddr(sheet, NETSET_IPV4, 0);
        SetAddr(sheet, NETSET_MASK, 0);
        Enable(sheet, NETSET_IPV4, false);
        Enable(sheet, NETSET_MASK, false);
    } else {
        SetAddr(sheet, NETSET_IPV4, row.entry.ipv4.ipv4);
        SetAddr(sheet, NETSET_MASK, row.entry.mask.ipv4);
    }
}

// Kept apart from the address group because PPPoE makes the gateway live while the address may
// still be manual: callers pass a wider fromStatus here.
void ShowGatewayGroup(HWND sheet, const NetsetNicRow& row, const Live& live, bool fromStatus) {
    Enable(sheet, NETSET_GATEWAY, true);
    if (fromStatus) {
        SetAddr(sheet, NETSET_GATEWAY, live.address ? live.gateway : 0);
        Enable(sheet, NETSET_GATEWAY, false);
    } else if (row.dhcp) {
        SetAddr(sheet, NETSET_GATEWAY, 0);
        Enable(sheet, NETSET_GATEWAY, false);
    } else {
        SetAddr(sheet, NETSET_GATEWAY, row.gateway.ipv4);
    }
}

// The card values read back from the boxes: the lists by their values, the
// DHCP box; a list with nothing chosen keeps what the record held.
struct CardForm {
    uint32_t link_type;
    uint8_t dhcp;
    // The default-route card or the bond's main card, depending on the working mode;
    // gui_wizard_netset_read_check decides which record field it goes to.
    int32_t route;
};
// The constant kCardSheet is bound to this one object, so it is filled again from the record
// before each read of the controls; otherwise a list with nothing chosen would keep the previous
// card's value.
CardForm g_card_form;
const SheetBinding kCardFields[] = {
    {NETSET_TYPE, SHEET_FIELD(CardForm, link_type), SHOW_ITEM_VALUE, {}, KW::nictype},
    {NETSET_DHCP, SHEET_FIELD(CardForm, dhcp), SHOW_CHECK, {}, KW::nicdhcp},
    {NETSET_ROUTE, SHEET_FIELD(CardForm, route), SHOW_ITEM_VALUE, {}, KW::route},
};
const SheetDef kCardSheet = SheetDef(KW::startnetset_title, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kCardFields, &g_card_form);

std::string BoxText(HWND sheet, int id) {
    char text[NETSET_DNS_MAX + 1] = "";
    gui_netset_box_text(sheet, id, text, sizeof text);
    return text;
}

bool BeginsWithZero(const std::string& text) { return !gui_netset_addr_empty(text.c_str()) && text[0] == '0'; }

// The box's address into *word; a text that is not an address leaves the
// word as the record held it (a DNS box filled from the live status may
// show what the record cannot hold).
void TakeAddress(const std::string& text, uint32_t* word) {
    uint32_t address = 0;
    // An empty text counts as an address here and sets the word to 0; a text such as "abc" leaves
    // it alone.
    if (gui_netset_text_addr(text.c_str(), &address)) *word = address;
}

}  // namespace

// Without an ability record the count is 0, which takes the same path as a single card wherever
// the code tests for two.
int gui_netset_nic_count(void) { return g_device_ability ? g_device_ability->nic_count : 0; }

bool gui_netset_has_poe(void) { return g_device_ability && (g_device_ability->ipc_flags & 0x2) != 0; }

void gui_netset_addr_text(uint32_t address, char* out, size_t size) {
    if (!out || !size) return;
    if (address == 0) {
        out[0] = '\0';
        return;
    }
    gui_ipv4_to_text(out, size, address);
}

bool gui_netset_addr_empty(const char* text) {
    return !text || !*text || std::strcmp(text, "...") == 0 || std::strcmp(text, "0.0.0.0") == 0;
}

void gui_netset_box_text(HWND sheet, int id, char* out, size_t size) { gui_ctrl_get_text(sheet, id, out, size); }

bool gui_netset_text_addr(const char* text, uint32_t* address) {
    if (!address) return false;
    *address = 0;
    if (gui_netset_addr_empty(text)) return true;
    // Four numbers of one to three digits, 0..255, between three dots and
    // nothing else: no sign, no space, no name.
    uint32_t value = 0;
    const char* p = text;
    for (int i = 0; i < 4; i++) {
        // A text that is too short, such as "1.2", stops here: its terminator is not a dot, so the
        // scan never runs past the end.
        if (i > 0 && *p++ != '.') return false;
        unsigned part = 0;
        int digits = 0;
        // Up to four digits are taken so that a fourth is seen and refused below; "0001" fails
        // although its value would fit. The limit also keeps part at 9999 or less, so it cannot
        // overflow.
        for (; *p >= '0' && *p <= '9' && digits < 4; p++, digits++) part = part * 10 + static_cast<unsigned>(*p - '0');
        if (digits == 0 || digits > 3 || part > 255) return false;
        value |= part << (8 * i);
    }
    // Anything after the fourth number refuses the text, even one trailing space.
    if (*p) return false;
    *address = value;
    return true;
}

void gui_wizard_netset_load_state(const NetCfg& cfg) {
    // Clearing first also drops the edited and visited marks, so a later save cannot merge card
    // values left from an earlier load.
    g_netset_state = NetsetState{};
    for (int n = 0; n < 2; n++) S().rows[n] = NetsetNicRow{cfg.nic[n], cfg.dhcp[n], cfg.gateway[n], 0};
    S().rows[NETSET_BOND_ROW] = NetsetNicRow{cfg.bond, cfg.bond_dhcp, cfg.bond_gateway, 0};
    S().work_mode = cfg.work_mode;
    S().default_route = cfg.default_route;
    S().main_nic = cfg.bond_main_nic;
    S().pppoe_on = cfg.pppoe_enable;
    S().shown_nic = 0;
}

// Codes come from gui_wizard_netset_read_check and from the back end; the negative ones from -2
// down to -5 concern the PoE box. A code found nowhere, such as -1, ends in the general
// save-failed message with its number.
int gui_wizard_netset_show_error(int code, HWND sheet) {
    struct Row {
        int code;
        const char* key;
        // When true, key names the field in a "valid value wanted" message and style goes unused;
        // when false, key is the message itself.
        bool validWanted;
        DWORD style;
        int focus;  // 0: none
    };
    // Several codes share one message and differ only in the box that gets the focus: "ip_err_127"
    // leads to the address, the gateway or the PoE box.
    static const Row kRows[] = {
        {0x20000C, "deviceip_conflict", false, 0x40, NETSET_IPV4},
        {0x2000D0, "ipv4", true, 0, NETSET_IPV4},
        {0x2000D1, "ip_err_127", false, 0x30, NETSET_IPV4},
        {0x2000D2, "host_err_0", false, 0x30, NETSET_IPV4},
        {0x2000D3, "host_err_255", false, 0x30, NETSET_IPV4},
        {0x2000D4, "maskv4", true, 0, NETSET_MASK},
        {0x2000D5, "err_value_mask", false, 0x40, NETSET_MASK},
        {0x2000D6, "gatewayv4", true, 0, NETSET_GATEWAY},
        {0x2000D7, "ip_err_127", false, 0x30, NETSET_GATEWAY},
        {0x2000E4, "predns", true, 0, NETSET_PREDNS},
        {0x2000E5, "altdns", true, 0, NETSET_ALTDNS},
        {0x2000E6, "ethx_ip_conflict", false, 0x40, NETSET_IPV4},
        {0x2000F3, "same_network_seg", false, 0x40, NETSET_IPV4},
        {0x2000F4, "not_same_network_seg", false, 0x40, NETSET_IPV4},
        {0x200104, "eth0_poe_ip_conflict", false, 0x40, NETSET_IPV4},
        {-2, "poe_ipv4", true, 0, NETSET_POE},
        {-3, "ip_err_127", false, 0x30, NETSET_POE},
        {-4, "eth0_poe_ip_conflict", false, 0x40, NETSET_POE},
        {-5, "poe_ipc_ip_conflict", false, 0x40, NETSET_POE},
    };
    if (code == 0x200001) return 0;
    // The MTU's refusal is shown as a range, which neither kind of message in the table offers,
    // and no focus is set.
    if (code == 0x2000DE) {
        gui_msgbox_range_hint(9676, KW::SECTION, KW::mtu.name, sheet, 500);
        return 0;
    }
    for (const Row& row : kRows) {
        if (row.code != code) continue;
        if (row.validWanted)
            gui_msgbox_valid_wanted(KW::SECTION, row.key, sheet);
        else
            gui_msgbox_key(row.key, sheet, KW::SECTION, row.style);
        // The box is modal: the sheet may be gone when it returns.
        if (gui_window_valid(sheet) && mg_IsWindow(sheet)) gui_ctrl_focus(sheet, row.focus);
        return 0;
    }
    gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, sheet, code);
    return 0;
}

void gui_wizard_netset_fill_workmode(HWND sheet) {
    Empty(sheet, NETSET_MODE);
    // Starts at 0 so that the list stays empty if the call writes nothing.
    uint8_t offered = 0;
    sc_get_net_workmode_abi(&offered);
    for (const OptionRow& row : kWorkModes) {
        // The shift binds before the mask: with offered at 5 (binary 101), failover and alone are
        // listed and balance is skipped.
        if (!(offered & 1u << row.value)) continue;
        if (gui_netset_nic_count() < 2 && row.value != NETSET_ALONE) continue;
        Add(sheet, NETSET_MODE, row.value, gui_res_caption_found(kTypes, row.key));
    }
}

// The item values count from 0 and the names from 1, so LAN1 has value 0. The values can thus be
// compared directly with shown_nic, default_route and main_nic.
void gui_wizard_netset_fill_lan(HWND sheet, int listId) {
    Empty(sheet, listId);
    const int count = gui_netset_nic_count() < kMaxListedNics ? gui_netset_nic_count() : kMaxListedNics;
    for (int i = 0; i < count; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "LAN%d", i + 1);
        Add(sheet, listId, i, name);
    }
}

void gui_wizard_netset_fill_linktype(HWND sheet, int nic) {
    Empty(sheet, NETSET_TYPE);
    // Items get their place among the supported types as value, and the record's link_type holds
    // that place. A card supporting types 1, 3 and 6 lists them as 0, 1 and 2, so link_type 2
    // selects the automatic entry.
    int position = 0;
    for (const OptionRow& row : kLinkTypes) {
        if (!sc_check_nic_type_abi(row.value, nic)) continue;
        // The automatic type has a second caption for a card that does not support type 5.
        const char* key = row.value == kAutoType && !sc_check_nic_type_abi(kGigabitType, nic) ? "nettypeadapt_no_1000m"
                                                                                              : row.key;
        const char* caption = gui_res_caption_found(kTypes, key);
        // Skipped before position is counted up, so the values stay without gaps.
        if (!caption) continue;
        Add(sheet, NETSET_TYPE, position++, caption);
    }
}

// Shows a card's row but does not change shown_nic, which stays the caller's to set. The type list
// is rebuilt before the selection because the supported types can differ from card to card.
void gui_wizard_netset_show_nic(HWND sheet, int nic) {
    if (nic < 0 || nic > 1) return;
    const NetsetNicRow& row = S().rows[nic];
    gui_wizard_netset_fill_linktype(sheet, nic);
    Enable(sheet, NETSET_TYPE, true);
    gui_ctrl_select(sheet, NETSET_TYPE, static_cast<int>(row.entry.link_type));
    ShowCardDetails(sheet, row);
}

void gui_wizard_netset_show_bond(HWND sheet) {
    const NetsetNicRow& row = S().rows[NETSET_BOND_ROW];
    // Has to come before ShowCardDetails, which disables the box again under PPPoE.
    Enable(sheet, NETSET_DHCP, true);
    // The bond borrows the first card's type list only to display its link type; the list is
    // locked just below.
    gui_wizard_netset_fill_linktype(sheet, 0);
    gui_ctrl_select(sheet, NETSET_TYPE, static_cast<int>(row.entry.link_type));
    Enable(sheet, NETSET_TYPE, false);
    ShowCardDetails(sheet, row);
}

// Expects g_netset_state to be loaded from the same record: cfg decides whether the values are
// live, while the manual addresses come from the row.
void gui_wizard_netset_fill_addrs(const NetCfg* cfg, HWND sheet) {
    if (!cfg) return;
    NetStatus status{};
    if (sc_if_get_net_status(&status) != 0) return;  // nothing known: the boxes stay
    const NetsetNicRow* row = ShownRow();
    if (!row) return;
    const int nic = S().shown_nic;
    // Bonded is asked first, so nic is used as an index only after ShownRow has held it to 0 or 1.
    const bool addrLive = Bonded() ? cfg->bond_dhcp != 0 : cfg->dhcp[nic] != 0;
    bool dnsLive;
    if (Alone()) {
        const int route = cfg->default_route;
        // With separate cards the DNS servers follow the default-route card, not the one shown.
        // With LAN1 shown and the route on LAN2, LAN2's DHCP decides.
        dnsLive = route < 2 && S().rows[route].dhcp != 0;
    } else {
        dnsLive = Bonded() ? cfg->bond_dhcp != 0 : cfg->dhcp[0] != 0;
    }
    const bool pppoe = S().pppoe_on != 0;
    const Live live = LiveOf(status);
    ShowAddressGroup(sheet, *row, live, addrLive);
    ShowGatewayGroup(sheet, *row, live, addrLive || pppoe);
    Enable(sheet, NETSET_PREDNS, true);
    Enable(sheet, NETSET_ALTDNS, true);
    if (dnsLive || pppoe) {
        // The first server decides for both boxes: without it the second is shown empty too,
        // whatever the status holds for it.
        SetDnsText(sheet, NETSET_PREDNS, status.pre_dns[0] ? status.pre_dns : "");
        SetDnsText(sheet, NETSET_ALTDNS, status.pre_dns[0] ? status.alt_dns : "");
        Enable(sheet, NETSET_PREDNS, false);
        Enable(sheet, NETSET_ALTDNS, false);
    } else {
        char text[16];
        gui_netset_addr_text(cfg->pre_dns.ipv4, text, sizeof text);
        SetDnsText(sheet, NETSET_PREDNS, text);
        gui_netset_addr_text(cfg->alt_dns.ipv4, text, sizeof text);
        SetDnsText(sheet, NETSET_ALTDNS, text);
    }
}

// Unlike gui_wizard_netset_fill_addrs, this goes by the row's DHCP in the working copy, not by the
// stored record. A card marked as edited gets its row's values instead of the live ones.
void gui_wizard_netset_refresh_addrs(HWND sheet, int output) {
    gui_output_ctx_select(output);
    NetStatus status{};
    if (sc_if_get_net_status(&status) != 0) return;
    const NetsetNicRow* row = ShownRow();
    if (!row) return;
    const int nic = S().shown_nic;
    const bool edited = nic >= 0 && nic < 2 && S().edited[nic];
    const bool addrLive = !edited && row->dhcp;
    const Live live = LiveOf(status);
    ShowAddressGroup(sheet, *row, live, addrLive);
    ShowGatewayGroup(sheet, *row, live, addrLive || S().pppoe_on);
    gui_wizard_netset_update_dns(sheet, output);
}

// Changes only whether the DNS boxes can be edited, never their text. It combines the stored PPPoE
// setting with the DHCP of the card that carries the default route.
void gui_wizard_netset_update_dns(HWND sheet, int output) {
    gui_output_ctx_select(output);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);  // a failed read decides with what it left
    const bool pppoe = cfg.pppoe_enable != 0;
    const bool box = gui_ctrl_checked(sheet, NETSET_DHCP);
    bool on;
    // The check box speaks for the shown card only, so it counts when that card carries the
    // default route or when the cards are not separate.
    if (!Alone() || S().shown_nic == S().default_route) {
        on = !box && !pppoe;
    } else {
        const int route = S().default_route;
        // A route outside 0..1 has no row to ask, and the boxes stay locked.
        on = route >= 0 && route < 2 && !S().rows[route].dhcp && !pppoe;
    }
    Enable(sheet, NETSET_PREDNS, on);
    Enable(sheet, NETSET_ALTDNS, on);
}

// mode must already be in g_netset_state.work_mode: gui_wizard_netset_update_dns at the end takes
// the mode from there, not from this argument.
void gui_wizard_netset_set_workmode(int mode, HWND sheet, int output) {
    if (gui_netset_nic_count() > 1) {
        gui_wizard_netset_fill_lan(sheet, NETSET_ROUTE);
        if (mode == NETSET_ALONE) {
            gui_wizard_netset_fill_lan(sheet, NETSET_NIC);
            gui_ctrl_select(sheet, NETSET_NIC, 0);
            Enable(sheet, NETSET_NIC, true);
            // Enabled before the card is shown, because ShowCardDetails locks the box again under
            // PPPoE.
            Enable(sheet, NETSET_DHCP, true);
            if (S().shown_nic >= 0 && S().shown_nic < 2) gui_wizard_netset_show_nic(sheet, S().shown_nic);
            gui_show_labeled_ctrl(MG_SW_SHOW, sheet, NETSET_ROUTE);
            // The route row serves two purposes, so its caption is set on each switch; otherwise
            // failover's "nic_main" would remain here.
            gui_ctrl_set_text(sheet, NETSET_ROUTE + NETSET_TITLE, gui_res_caption(KW::SECTION, KW::route.name));
            gui_ctrl_select(sheet, NETSET_ROUTE, S().default_route);
        } else {
            Empty(sheet, NETSET_NIC);
            // The bond is the card list's only entry, with value 0, and the list is locked since
            // there is nothing to choose.
            Add(sheet, NETSET_NIC, 0, gui_res_caption_found(kTypes, "nic_bond0"));
            gui_ctrl_select(sheet, NETSET_NIC, 0);
            Enable(sheet, NETSET_NIC, false);
            gui_wizard_netset_show_bond(sheet);
            const bool failover = mode == NETSET_FAILOVER;
            // Failover uses the route row for the bond's main card; balance has no such choice and
            // hides the row.
            gui_show_labeled_ctrl(failover ? MG_SW_SHOW : MG_SW_HIDE, sheet, NETSET_ROUTE);
            if (failover) {
                gui_ctrl_set_text(sheet, NETSET_ROUTE + NETSET_TITLE, gui_res_caption(kTypes, "nic_main"));
                gui_ctrl_select(sheet, NETSET_ROUTE, S().main_nic);
            }
        }
    } else {
        Enable(sheet, NETSET_DHCP, true);
        if (S().shown_nic >= 0 && S().shown_nic < 2) gui_wizard_netset_show_nic(sheet, S().shown_nic);
    }
    // Comes last because it reads the DHCP box that the steps above have just set.
    gui_wizard_netset_update_dns(sheet, output);
}

// Works on the controls only; the row's dhcp changes when gui_wizard_netset_read_check keeps the
// card. Under PPPoE the tick is taken back after a message.
void gui_wizard_netset_dhcp_changed(int id, HWND sheet) {
    if (S().pppoe_on) {
        gui_msgbox_key(KW::pppoe_dhcp_dis.name, sheet, KW::SECTION, 0x30);
        gui_ctrl_set_check(sheet, id, false);
        return;
    }
    // In mode 2 the DNS servers belong to the default-route card.
    const bool dnsElsewhere = Alone() && S().shown_nic != S().default_route;
    const bool on = gui_ctrl_checked(sheet, id);
    // Ticking empties and locks the boxes. Unticking only unlocks them and does not bring the
    // earlier addresses back.
    for (int box : {NETSET_IPV4, NETSET_MASK, NETSET_GATEWAY}) {
        if (on) gui_ctrl_set_text(sheet, box, "");
        Enable(sheet, box, !on);
    }
    if (dnsElsewhere) return;
    for (int box : {NETSET_PREDNS, NETSET_ALTDNS}) {
        if (on) gui_ctrl_set_text(sheet, box, "");
        Enable(sheet, box, !on);
    }
}

void gui_wizard_netset_load_form(int output, HWND sheet) {
    gui_output_ctx_select(output);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);  // a failed read leaves the zero record
    // Comes before the fill and show steps, which read the state it sets.
    gui_wizard_netset_load_state(cfg);
    if (gui_netset_nic_count() >= 2) {
        gui_wizard_netset_fill_workmode(sheet);
        gui_ctrl_select(sheet, NETSET_MODE, g_netset_state.work_mode);
        gui_enable_labeled_ctrl(sheet, 1, NETSET_MODE);
        gui_wizard_netset_fill_lan(sheet, NETSET_ROUTE);
    }
    gui_wizard_netset_fill_linktype(sheet, 0);
    // Runs before gui_wizard_netset_set_workmode, whose later steps settle which boxes can be
    // edited under PPPoE and for the DNS servers.
    gui_wizard_netset_fill_addrs(&cfg, sheet);
    gui_wizard_netset_set_workmode(g_netset_state.work_mode, sheet, output);
    gui_netset_show_poe(output, sheet);
}

void gui_netset_show_poe(int output, HWND sheet) {
    if (!gui_netset_has_poe()) return;
    gui_output_ctx_select(output);
    char text[NETSET_POE_TEXT + 1] = "";
    if (sc_get_poe_addr(text, sizeof text) != 0) return;  // the box stays as it was
    gui_ctrl_set_text(sheet, NETSET_POE, std::strcmp(text, "0.0.0.0") == 0 ? "" : text);
}

// Works on a record newly read from the back end, so settings the form has no box for go back as
// they were stored. The checks run on that copy, and a refusal leaves both the rows and the stored
// record unchanged.
int gui_wizard_netset_read_check(int output, HWND sheet, int cache, NetCfg* stored) {
    NetsetState& st = g_netset_state;
    if (st.shown_nic >= 2) return -1;
    gui_output_ctx_select(output);
    NetCfg work{};
    sc_if_get_net_cfg(&work);
    const bool twoNics = gui_netset_nic_count() >= 2;
    const bool alone = twoNics && st.work_mode == NETSET_ALONE;
    // Separate cards use the shown one, two bonded cards use row 2, and a single card uses row 0
    // whatever its work_mode.
    const int rowIndex = alone ? st.shown_nic : twoNics ? NETSET_BOND_ROW : 0;
    // These pointers lead into work, so writing through them changes the record that is saved
    // further down.
    NicBlock* card = rowIndex == NETSET_BOND_ROW ? &work.bond : &work.nic[rowIndex];
    uint8_t* dhcp = rowIndex == NETSET_BOND_ROW ? &work.bond_dhcp : &work.dhcp[rowIndex];
    NetAddr* gateway = rowIndex == NETSET_BOND_ROW ? &work.bond_gateway : &work.gateway[rowIndex];

    g_card_form = CardForm{card->link_type, *dhcp,
                           st.work_mode == NETSET_FAILOVER ? work.bond_main_nic : work.default_route};
    gui_sheet_store(kCardSheet, sheet, &g_card_form);  // lists and a check box: nothing to refuse
    work.work_mode = static_cast<uint8_t>(st.work_mode);
    card->link_type = g_card_form.link_type;
    *dhcp = g_card_form.dhcp;
    // The MTU's range is the back end's (its answer names it): a bound
    // number would refuse an empty box here. The address boxes have no
    // binding of their own kind: their texts are turned into words.
    if (gui_window_valid(gui_sheet_ctrl(sheet, NETSET_MTU)))
        card->mtu = static_cast<int32_t>(std::strtol(BoxText(sheet, NETSET_MTU).c_str(), nullptr, 10));
    // Only the field belonging to the mode takes the list's value; balance and single-card devices
    // keep both stored values.
    if (twoNics && st.work_mode == NETSET_ALONE) work.default_route = static_cast<uint8_t>(g_card_form.route);
    if (twoNics && st.work_mode == NETSET_FAILOVER) work.bond_main_nic = static_cast<uint8_t>(g_card_form.route);
    const std::string address = BoxText(sheet, NETSET_IPV4), gate = BoxText(sheet, NETSET_GATEWAY);
    const std::string preDns = BoxText(sheet, NETSET_PREDNS), altDns = BoxText(sheet, NETSET_ALTDNS);
    // Cleared first so that a text that is not an address counts as none for the card. The DNS
    // words are not cleared and keep their stored value in that case.
    card->ipv4.ipv4 = card->mask.ipv4 = gateway->ipv4 = 0;
    TakeAddress(address, &card->ipv4.ipv4);
    TakeAddress(BoxText(sheet, NETSET_MASK), &card->mask.ipv4);
    TakeAddress(gate, &gateway->ipv4);
    TakeAddress(preDns, &work.pre_dns.ipv4);
    TakeAddress(altDns, &work.alt_dns.ipv4);

    const bool boxDhcp = g_card_form.dhcp != 0;
    const bool pppoe = work.pppoe_enable != 0;
    const bool gatewayRefused = !pppoe && BeginsWithZero(gate) && gate != "0.0.0.0";
    if (!boxDhcp) {
        // Only a leading zero is refused here; an empty address box passes this test.
        if (BeginsWithZero(address)) return 0x2000d0;
        if (gatewayRefused) return 0x2000d6;
    }
    // The DNS servers follow the DHCP of the card that carries the default route.
    bool dnsDhcp = boxDhcp;
    const int route = g_card_form.route;
    // If another card carries the default route, its DHCP setting counts: from its row when this
    // sheet has kept it, otherwise from the stored record.
    if (alone && route != st.shown_nic && route >= 0 && route < 2)
        dnsDhcp = st.rows[route].visited ? st.rows[route].dhcp != 0 : work.dhcp[route] != 0;
    if (!dnsDhcp && !pppoe) {
        if (preDns.empty() || preDns.compare(0, 7, "0.0.0.0") == 0) return 0x2000e4;
        // The record holds an address word: a text that is not an address
        // would be stored as none while the save says it went through.
        uint32_t unused = 0;
        if (!gui_netset_text_addr(preDns.c_str(), &unused)) return 0x2000e4;
        // The second server is optional, since an empty text passes as address 0.
        if (!gui_netset_text_addr(altDns.c_str(), &unused)) return 0x2000e5;
    }
    // Tested before anything is handed to the back end, so an empty PoE box stops both keeping a
    // card and saving.
    if (gui_netset_has_poe() && gui_netset_addr_empty(BoxText(sheet, NETSET_POE).c_str())) return -2;

    if (cache) {
        // Reached with such a gateway only when DHCP is ticked; the manual case has returned
        // already.
        if (gatewayRefused) return 0x2000d6;
        const int rc = sc_if_set_cfg(card, gateway);
        if (rc) return rc;
        // The row is written only after the back end accepted the card, so a refusal keeps the
        // earlier values. The DNS servers and the route have no place in the row and are not kept.
        NetsetNicRow& row = st.rows[rowIndex];
        row.visited = 1;
        row.dhcp = *dhcp;
        row.gateway = *gateway;
        row.entry = *card;
        return 0;
    }
    // The other card's values kept from an earlier visit go with this one:
    // its entry, and its DHCP and gateway, which the row keeps with it.
    if (alone) {
        for (int n = 0; n < 2; n++) {
            // The shown card is skipped because work already has its boxes, and an unvisited card
            // keeps what the record held.
            if (n == st.shown_nic || !st.rows[n].visited) continue;
            work.nic[n] = st.rows[n].entry;
            work.dhcp[n] = st.rows[n].dhcp;
            work.gateway[n] = st.rows[n].gateway;
        }
    }
    gui_output_ctx_select(output);
    std::printf("\n ==== sc_if_set_net_cfg start  === \n");
    int rc = sc_if_set_net_cfg(&work);
    std::printf("\n ==== sc_if_set_net_cfg end  === \n");
    // Copied before the PoE step, so *stored is filled even if the PoE address is then refused.
    if (rc == 0 && stored) *stored = work;
    // The PoE cameras' network goes with the cards it must not clash with.
    if (rc == 0 && gui_netset_has_poe()) {
        gui_output_ctx_select(output);
        std::printf("\n ==== sc_set_poe_addr start  === \n");
        // Its result replaces the first one: a nonzero return can therefore mean that the cards
        // were saved and only the PoE address was not.
        rc = sc_set_poe_addr(BoxText(sheet, NETSET_POE).c_str());
        std::printf("\n ==== sc_set_poe_addr end  === \n");
    }
    return rc;
}

namespace {

enum RowNeeds : uint8_t { ALWAYS, TWO_NICS, POE };
// An id not named here counts as ALWAYS, so a new row that depends on the device needs its own
// case.
RowNeeds NeedsOf(int id) {
    switch (id) {
        case NETSET_MODE: case NETSET_NIC: case NETSET_ROUTE: return TWO_NICS;
        case NETSET_POE: return POE;
        default: return ALWAYS;
    }
}

int Top(SheetKey key) {
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(key.section, key.name, &x, &y, &w, &h);
    return y;
}

// A row and its caption moved up by dy.
void MoveUp(HWND page, int id, int dy) {
    for (int c : {id, gui_caption_id(id)}) gui_ctrl_move_by(page, c, 0, -dy, false);
}

}  // namespace

// Rows the device lacks are never created, so code that uses them has to test the card count or
// the PoE flag first.
void gui_netset_create_rows(HWND page, const SheetCtrl* rows, size_t count, Bitmap* bitmaps,
                            const NetsetRowPlaces& places) {
    const bool twoNics = gui_netset_nic_count() >= 2;
    const bool poe = gui_netset_has_poe();
    for (size_t i = 0; i < count; i++) {
        const RowNeeds needs = NeedsOf(rows[i].id);
        if ((needs == TWO_NICS && !twoNics) || (needs == POE && !poe)) continue;
        gui_sheet_create_row(page, rows[i], bitmaps);
    }
    if (!twoNics) {
        // The gap left by the mode and card rows: with the mode row at 40 and the type row at 100,
        // dy is 60.
        const int dy = Top(places.nictype) - Top(places.nicmode);
        // Relies on the ids from NETSET_TYPE to NETSET_ALTDNS being consecutive; a row given an id
        // outside that range would stay behind.
        for (int id = NETSET_TYPE; id <= NETSET_ALTDNS; id++) MoveUp(page, id, dy);
        // Lands where the route row would have moved. With dy 60, route at 300 and PoE at 330, it
        // moves up 90 to 240, which is 300 less 60.
        MoveUp(page, NETSET_POE, dy + Top(places.poe) - Top(places.route));
    }
}
