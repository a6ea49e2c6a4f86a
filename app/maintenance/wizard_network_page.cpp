// The set-up wizard's network page: the network form's rows (the mode, card
// and route rows only with two or more cards, the PoE row only with PoE
// ports; the rows under missing ones move up), its load, and "next", which
// checks and stores a changed form before it moves on.
#include "app/maintenance/wizard_network_page.h"

#include <initializer_list>

#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/setup_wizard.h"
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

// Builds the network form as a wizard page, tracks edits to it and moves on to the disk step.
// Loading clears the changed flag and fills the form, after which the command table routes the
// controls' notifications to the handlers here. The mode and card handlers check what is on the
// page before they accept a new choice, and put the old one back if the check fails. The handlers
// share g_netset_state, which holds the work mode, the card shown, the route choices and the
// per-card edited marks.
int32_t g_wizard_netset_changed;

namespace {

using K = layout::wizard_netset;

// The values index both kPictureKeys and g_bitmaps, so the order here and in the key array must
// stay the same. kPictureCount must stay last, because it sizes both arrays.
enum : int { kGuide, kGuideHilite, kGuideDisabled, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::guide_main_bmp, K::guide_main_bmp_hi, K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

constexpr DWORD kAddress = ST_CHILD | IPS_IPV4 | IPS_NOTIFY | 0x20u | 0x200u;  // first field 1..223
constexpr DWORD kMask = ST_CHILD | IPS_IPV4 | IPS_NOTIFY | 0x40u | 0x200u;
constexpr DWORD kDns = ST_EDIT | ES_NUMBERIME;

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::startnetset_title, WIZARD_NETSET_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    gui_field_row(K::nicmode_title, K::nicmode, NETSET_MODE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::nicselect_title, K::nicselect, NETSET_NIC, "combobox", ST_COMBO_LIST),
    gui_field_row(K::nictype_title, K::nictype, NETSET_TYPE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::nicdhcp_title, K::nicdhcp, NETSET_DHCP, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::ipv4_title, K::ipv4, NETSET_IPV4, "ipedit", kAddress),
    gui_field_row(K::maskv4_title, K::maskv4, NETSET_MASK, "ipedit", kMask),
    gui_field_row(K::gatewayv4_title, K::gatewayv4, NETSET_GATEWAY, "ipedit", kAddress),
    gui_limited(gui_field_row(K::predns_title, K::predns, NETSET_PREDNS, "sledit", kDns), NETSET_DNS_MAX),
    gui_limited(gui_field_row(K::altdns_title, K::altdns, NETSET_ALTDNS, "sledit", kDns), NETSET_DNS_MAX),
    gui_field_row(K::route_title, K::route, NETSET_ROUTE, "combobox", ST_COMBO_LIST),
    gui_field_row(K::poe_ipv4_title, K::poe_ipv4, NETSET_POE, "ipedit", kAddress),
    {K::previous, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::next, WIZARD_NEXT, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::close, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};
void gui_wizard_netset_create(HWND page) {
    // The row count is worked out from the array itself, so a row added to kRows needs no change
    // here.
    gui_netset_create_rows(page, kRows, sizeof kRows / sizeof kRows[0], g_bitmaps,
                           {K::nicmode, K::nictype, K::route, K::poe_ipv4});
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_NEXT, WIZARD_CLOSE};
    // The 3 is the length of the buttons array and has to follow it when a button is added or
    // removed.
    gui_wizard_guide_text(page, buttons, 3, WIZARD_NEXT);
}

void gui_wizard_netset_load(HWND page) {
    // A fresh load counts as unchanged, so "next" skips its check until a handler raises the flag
    // again.
    g_wizard_netset_changed = 0;
    gui_wizard_netset_load_form(g_MainOutput, page);
}

void Changed(HWND page, int) {
    // Notifications that arrive while the sheet is loading come from filling the controls, not
    // from the user, and must not mark the page.
    if (!gui_sheet_loading(page)) g_wizard_netset_changed = 1;
}

// The person's own values for the card shown: the live DHCP values no
// longer show over them.
void Edited(HWND page, int id) {
    if (gui_sheet_loading(page)) return;
    const int nic = g_netset_state.shown_nic;
    // The edited array is used for cards 0 and 1, so the index is checked first. With shown_nic at
    // 1, edited[1] is set; with 2, neither mark is touched, but the page still counts as changed.
    if (nic >= 0 && nic < 2) g_netset_state.edited[nic] = 1;
    Changed(page, id);
}

// The DHCP handling runs first, then the card is marked as edited, which also marks the page as
// changed.
void OnDhcp(HWND page, int id) {
    gui_wizard_netset_dhcp_changed(id, page);
    Edited(page, id);
}

// Checks the page while g_netset_state still describes the old mode, and takes the new mode over
// only when that check returns 0.
void gui_wizard_netset_mode_changed(HWND page, int id) {
    Changed(page, id);
    const int output = g_MainOutput;
    const int code = gui_wizard_netset_read_check(output, page, 1);
    if (code) {
        gui_wizard_netset_show_error(code, page);
        // work_mode has not been written yet, so it still holds the mode from before the choice
        // and the box can be set back to it. The changed flag stays set even then.
        gui_ctrl_select(page, NETSET_MODE, g_netset_state.work_mode);
        return;
    }
    g_netset_state.work_mode = gui_ctrl_selected(page, NETSET_MODE);
    // The new mode starts at the first card, whichever card was shown before. This must be set
    // before the two calls below rebuild the page for the mode.
    g_netset_state.shown_nic = 0;
    gui_wizard_netset_set_workmode(g_netset_state.work_mode, page, output);
    gui_wizard_netset_refresh_addrs(page, output);
}

// Works like the mode change: the values on the page belong to the card shown so far, so they are
// checked before shown_nic moves to the chosen one.
void gui_wizard_netset_nic_changed(HWND page, int id) {
    Changed(page, id);
    const int output = g_MainOutput;
    const int code = gui_wizard_netset_read_check(output, page, 1);
    if (code) {
        gui_wizard_netset_show_error(code, page);
        gui_ctrl_select(page, NETSET_NIC, g_netset_state.shown_nic);
        return;
    }
    g_netset_state.shown_nic = gui_ctrl_selected(page, NETSET_NIC);
    gui_enable_labeled_ctrl(page, 1, NETSET_DHCP);
    // Choices 0 and 1 have a card of their own to show. A higher choice skips this call and gets
    // just the address refresh below.
    if (g_netset_state.shown_nic < 2) gui_wizard_netset_show_nic(page, g_netset_state.shown_nic);
    gui_wizard_netset_refresh_addrs(page, output);
}

void gui_wizard_netset_route_changed(HWND page, int id) {
    Changed(page, id);
    const int chosen = gui_ctrl_selected(page, NETSET_ROUTE);
    // One box serves two settings: its choice is the default route in one mode and the main card
    // in the other. In a mode that is neither of these, the choice is not kept here.
    if (g_netset_state.work_mode == NETSET_ALONE) g_netset_state.default_route = chosen;
    if (g_netset_state.work_mode == NETSET_FAILOVER) g_netset_state.main_nic = chosen;
    gui_wizard_netset_update_dns(page, g_MainOutput);
}

// An unchanged page moves on at once; a changed one is checked and stored
// first, and stays with the message of what failed.
void gui_wizard_netset_next(HWND page, int) {
    const int output = g_MainOutput;
    if (g_wizard_netset_changed) {
        // The last argument is 0 here, while the mode and card changes pass 1.
        const int code = gui_wizard_netset_read_check(output, page, 0);
        if (code) {
            gui_wizard_netset_show_error(code, page);
            return;
        }
    }
    // sc_if_get_net_cfg takes no output argument, so the output has to be selected before the
    // call.
    gui_output_ctx_select(output);
    NetCfg cfg{};
    sc_if_get_net_cfg(&cfg);
    gui_wizard_netset_fill_addrs(&cfg, page);
    // Both cards' edited marks are dropped before leaving, so they do not outlast this visit to
    // the page.
    g_netset_state.edited[0] = g_netset_state.edited[1] = 0;
    gui_wizard_step(WIZARD_STEP_DISK);
}

// Goes back without a check, so a form with wrong values does not hold the user on the page.
void Previous(HWND, int) { gui_wizard_step(WIZARD_STEP_TIME); }

void gui_wizard_netset_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_RULE_LIGHT);
}

// Address and DNS edits go to Edited, which marks the card shown as well as the page. The card
// type and the PoE address go to Changed, which marks the page alone.
const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close},
    {WIZARD_NEXT, NOTIFY_ANY, gui_wizard_netset_next},
    {WIZARD_PREVIOUS, NOTIFY_ANY, Previous},
    {NETSET_MODE, COMBOBOX_N_SELECTED, gui_wizard_netset_mode_changed},
    {NETSET_NIC, COMBOBOX_N_SELECTED, gui_wizard_netset_nic_changed},
    {NETSET_TYPE, COMBOBOX_N_SELECTED, Changed},
    {NETSET_DHCP, NOTIFY_ANY, OnDhcp},
    {NETSET_IPV4, IPEDIT_N_CHANGE, Edited, NETSET_GATEWAY},
    {NETSET_PREDNS, SLEDIT_N_UPDATE, Edited, NETSET_ALTDNS},
    {NETSET_ROUTE, COMBOBOX_N_SELECTED, gui_wizard_netset_route_changed},
    {NETSET_POE, IPEDIT_N_CHANGE, Changed},
};

}  // namespace

// Ties the tables and handlers above to the sheet kit; a new control needs its row in kRows and,
// if it can be edited, an entry in kCommands.
const SheetDef g_wizard_netset_sheet = SheetDef(K::startnetset_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                           .bitmaps(kPictureKeys, g_bitmaps)
                                           .rows(kRows)
                                           .rows_by_step()
                                           .create_controls(gui_wizard_netset_create)
                                           .commands(kCommands)
                                           .on_show(gui_wizard_netset_load)
                                           .on_erase(gui_wizard_netset_paint_bk);

LRESULT gui_wizard_netset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_netset_sheet, page, message, wParam, lParam);
}
