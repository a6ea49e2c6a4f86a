// The basic network tab: the network form's rows (the mode, card and route
// rows only with two or more cards, the PoE row only with PoE ports; the
// rows under missing ones move up), its load, its check and Apply.
#include "app/settings/network_base_tab.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_form.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "ip_edit.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::systemmanagewin_netset_base;

// The class bits 0x20 and 0x200 travel with the shared IPS_ flags; kMask differs from this style
// just by carrying 0x40 where this one has 0x20. The address, gateway and PoE rows share this
// style.
constexpr DWORD kAddress = ST_CHILD | IPS_IPV4 | IPS_NOTIFY | 0x20u | 0x200u;  // first field 1..223
constexpr DWORD kMask = ST_CHILD | IPS_IPV4 | IPS_NOTIFY | 0x40u | 0x200u;
constexpr DWORD kDns = ST_EDIT | ES_NUMBERIME;
constexpr DWORD kDigits = ST_EDIT | ES_DIGITSONLY;
// Pins the combined values, so a changed bit in a control header stops the build here instead of
// quietly altering how the address boxes behave.
static_assert(kAddress == 0x48000229u && kMask == 0x48000249u && kDns == 0x48000004u, "the form's styles");

// Used twice: the sheet definition takes the table as its rows, and the create step passes it on
// to build the controls. A new row therefore goes in here alone, but its notifications need their
// own entry in kCommands.
const SheetCtrl kRows[] = {
    {K::base_apply, NETSET_BASE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::nicdhcp_title, K::nicdhcp, NETSET_DHCP, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::nicmode_title, K::nicmode, NETSET_MODE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::nicselect_title, K::nicselect, NETSET_NIC, "combobox", ST_COMBO_LIST),
    gui_field_row(K::nictype_title, K::nictype, NETSET_TYPE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::ipv4_title, K::ipv4, NETSET_IPV4, "ipedit", kAddress),
    gui_field_row(K::maskv4_title, K::maskv4, NETSET_MASK, "ipedit", kMask),
    gui_field_row(K::gatewayv4_title, K::gatewayv4, NETSET_GATEWAY, "ipedit", kAddress),
    gui_field_row(K::macaddr_title, K::macaddr, NETSET_MAC, "static", ST_TEXT, EX_FRAMED),
    gui_limited(gui_field_row(K::mtu_title, K::mtu, NETSET_MTU, "sledit", kDigits), 4),
    gui_limited(gui_field_row(K::predns_title, K::predns, NETSET_PREDNS, "sledit", kDns), NETSET_DNS_MAX),
    gui_limited(gui_field_row(K::altdns_title, K::altdns, NETSET_ALTDNS, "sledit", kDns), NETSET_DNS_MAX),
    gui_field_row(K::route_title, K::route, NETSET_ROUTE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::poe_ipv4_title, K::poe_ipv4, NETSET_POE, "ipedit", kAddress),
};
// Handed to the form's read and check on both paths, the check before a change of mode or card as
// well as Apply, so its content is not proof of a completed store.
NetCfg g_base_cfg;  // the record Apply stores

// The rows the device has, at their places.
void gui_systemmanagewin_netset_base_create(HWND page) {
    // The count comes from the array itself, so adding a row needs no second edit here.
    gui_netset_create_rows(page, kRows, sizeof kRows / sizeof kRows[0], nullptr,
                           {K::nicmode, K::nictype, K::route, K::poe_ipv4});
}

// The current output is read at each show, not kept from an earlier one.
void Load(HWND page) { gui_systemmanagewin_netset_base_load(g_CurOutput, page); }

// The control id is ignored; the parameter is there so that this can stand directly in kCommands
// as a handler.
void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_base_sheet, page, 1); }

// The person's own values for the card shown: the live DHCP values no
// longer show over them.
void Edited(HWND page, int id) {
    // edited is indexed by card and has places for cards 0 and 1; any other shown_nic sets no flag
    // but still arms Apply.
    const int nic = g_netset_state.shown_nic;
    if (nic >= 0 && nic < 2) g_netset_state.edited[nic] = 1;
    ArmApply(page, id);
}

// The form follows the DHCP switch first, then the card counts as edited. Mind that the wizard
// call takes the id before the page.
void OnDhcp(HWND page, int id) {
    gui_wizard_netset_dhcp_changed(id, page);
    Edited(page, id);
}

// The form is checked while g_netset_state still holds the old mode. A refused form shows its
// message and the list goes back: with mode 0 in force and 1 picked over a bad address, the box
// returns to 0. An accepted one moves on to the new mode with card 0 shown.
void OnMode(HWND page, int id) {
    const int output = g_CurOutput;
    const int code = gui_systemmanagewin_netset_base_check(output, page, 1);
    if (code) {
        gui_wizard_netset_show_error(code, page);
        gui_ctrl_select(page, NETSET_MODE, g_netset_state.work_mode);
    } else {
        // Mode and card are set before the calls below, which rebuild the form for the new mode.
        g_netset_state.work_mode = gui_ctrl_selected(page, NETSET_MODE);
        g_netset_state.shown_nic = 0;
        gui_wizard_netset_set_workmode(g_netset_state.work_mode, page, output);
        gui_wizard_netset_refresh_addrs(page, output);
    }
    ArmApply(page, id);
}

// Works like OnMode: the check must run before shown_nic changes, because it keeps the boxes'
// values for the card that shown_nic names. Changing it first would file the old card's addresses
// under the new one.
void OnNic(HWND page, int id) {
    const int output = g_CurOutput;
    const int code = gui_systemmanagewin_netset_base_check(output, page, 1);
    if (code) {
        gui_wizard_netset_show_error(code, page);
        gui_ctrl_select(page, NETSET_NIC, g_netset_state.shown_nic);
    } else {
        g_netset_state.shown_nic = gui_ctrl_selected(page, NETSET_NIC);
        gui_enable_labeled_ctrl(page, 1, NETSET_DHCP);
        // Selections 0 and 1 have their values loaded into the form; from 2 up this is skipped,
        // while the addresses are still refreshed.
        if (g_netset_state.shown_nic < 2) gui_wizard_netset_show_nic(page, g_netset_state.shown_nic);
        gui_wizard_netset_refresh_addrs(page, output);
    }
    ArmApply(page, id);
}

// One list serves two settings: the default route when the cards work alone, the main card in
// failover. In another mode the choice is kept in neither, but the DNS boxes are still updated,
// after the state is written, and Apply is armed.
void OnRoute(HWND page, int id) {
    const int chosen = gui_ctrl_selected(page, NETSET_ROUTE);
    if (g_netset_state.work_mode == NETSET_ALONE) g_netset_state.default_route = chosen;
    if (g_netset_state.work_mode == NETSET_FAILOVER) g_netset_state.main_nic = chosen;
    gui_wizard_netset_update_dns(page, g_CurOutput);
    ArmApply(page, id);
}

// Folds each failure code into -1 for the kit; the save has already shown the message that belongs
// to the code.
int Store(HWND page) { return gui_systemmanagewin_netset_base_save(page, g_CurOutput) ? -1 : 0; }

// Address and DNS edits go to Edited because they belong to the shown card; link type, MTU and PoE
// address only arm Apply and leave the edited flags alone.
const SheetCommand kCommands[] = {
    {NETSET_BASE_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {NETSET_MODE, COMBOBOX_N_SELECTED, OnMode},
    {NETSET_NIC, COMBOBOX_N_SELECTED, OnNic},
    {NETSET_TYPE, COMBOBOX_N_SELECTED, ArmApply},
    {NETSET_DHCP, NOTIFY_ANY, OnDhcp},
    {NETSET_IPV4, IPEDIT_N_CHANGE, Edited, NETSET_GATEWAY},
    {NETSET_MTU, SLEDIT_N_UPDATE, ArmApply},
    {NETSET_PREDNS, SLEDIT_N_UPDATE, Edited, NETSET_ALTDNS},
    {NETSET_ROUTE, COMBOBOX_N_SELECTED, OnRoute},
    {NETSET_POE, IPEDIT_N_CHANGE, ArmApply},
};

}  // namespace

// The tab has its own rows (rows_by_step) and no bound record of the kit's:
// its Apply is the store step's rule.
const SheetDef g_netset_base_sheet = SheetDef(layout::systemmanagewin_netset::systemmanage_tab_netset_base,
                                              SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .apply_button(NETSET_BASE_APPLY)
                                         .rows(kRows)
                                         .rows_by_step()
                                         .create_controls(gui_systemmanagewin_netset_base_create)
                                         .commands(kCommands)
                                         .form_record(&g_base_cfg, nullptr, nullptr)
                                         .before_store(Store)
                                         .on_show(Load).showpage_answer(0);

LRESULT gui_systemmanagewin_netset_base_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_base_sheet, page, message, wParam, lParam);
}

void gui_systemmanagewin_netset_base_load(int output, HWND page) { gui_wizard_netset_load_form(output, page); }

// checkOnly is 1 from OnMode and OnNic and 0 from the save, which is the path that stores.
int gui_systemmanagewin_netset_base_check(int output, HWND page, int checkOnly) {
    return gui_wizard_netset_read_check(output, page, checkOnly, &g_base_cfg);
}

// A refused form returns early, so the boxes and the edited flags stay as the person left them and
// Apply can be tried again.
int gui_systemmanagewin_netset_base_save(HWND page, int output) {
    const int code = gui_systemmanagewin_netset_base_check(output, page, 0);
    if (code) {
        gui_wizard_netset_show_error(code, page);
        return code;
    }
    // The read below takes no output argument, so the output has to be selected first.
    gui_output_ctx_select(output);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);
    // The addresses are filled from the record read back, not from g_base_cfg, so the form shows
    // what the back end now holds.
    gui_wizard_netset_fill_addrs(&cfg, page);
    // With the values stored, they no longer count as unsaved edits, and live DHCP values may show
    // again for both cards.
    g_netset_state.edited[0] = g_netset_state.edited[1] = 0;
    return 0;
}
