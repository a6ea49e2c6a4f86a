// The network form: the addresses of the device's network cards, edited
// alike by the basic network tab and the set-up wizard's network page. Both
// sheets make the same controls under the same ids (each value's caption
// its id plus NETSET_TITLE) and keep their working copy of the cards in
// g_netset_state; these operations fill the lists, show a card, follow the
// DHCP box and the working mode, and turn a check or save result into its
// message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_network.h"
#include "mg_types.h"

enum NetsetFormId {
    NETSET_MODE = 20273,     // working mode (two or more cards)
    NETSET_NIC = 20274,      // the card shown, or the bond (two or more cards)
    NETSET_TYPE = 20275,     // link type of the card shown
    NETSET_DHCP = 20276,
    NETSET_IPV4 = 20277,
    NETSET_MASK = 20278,
    NETSET_GATEWAY = 20279,
    NETSET_MAC = 20280,      // the basic tab only
    NETSET_MTU = 20281,      // the basic tab only
    NETSET_PREDNS = 20282,
    NETSET_ALTDNS = 20283,
    NETSET_ROUTE = 20284,    // default-route card (mode 2) or the bond's main card (mode 0)
    NETSET_POE = 20285,      // PoE cameras' network (devices with PoE ports)
    NETSET_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
};

enum NetsetWorkMode { NETSET_FAILOVER = 0, NETSET_BALANCE = 1, NETSET_ALONE = 2 };
enum { NETSET_BOND_ROW = 2, NETSET_DNS_MAX = 64, NETSET_POE_TEXT = 64 };

// The working copy of one card while a sheet is open.
struct NetsetNicRow {
    NicBlock entry;
    uint8_t dhcp;
    NetAddr gateway;
    int32_t visited;  // the sheet has read this card's boxes back into the row
};

struct NetsetState {
    NetsetNicRow rows[3];  // LAN1, LAN2, the bond
    int32_t work_mode;
    int32_t shown_nic;     // position in the card list
    int32_t default_route;
    int32_t main_nic;
    int32_t pppoe_on;
    int32_t edited[2];     // the person edited LAN1's, LAN2's boxes since the last save
};
extern NetsetState g_netset_state;

// Clears g_netset_state and fills it from the stored record (a sheet's load).
void gui_wizard_netset_load_state(const NetCfg& cfg);
// A sheet's load: the stored record read for output into g_netset_state and
// shown (the mode and route lists with two or more cards, the link types,
// the card's addresses, the working mode, the PoE address).
void gui_wizard_netset_load_form(int output, HWND sheet);
// Reads the shown card's boxes back into a copy of the stored record and
// checks them: 0 when acceptable, else a result for
// gui_wizard_netset_show_error. cache 1 (a change of mode or card): the card
// goes to the back end's address call and is kept in g_netset_state; cache 0:
// the copy is stored (into *stored as well when it is stored), and then, with
// PoE ports, the PoE box's address (its refusal -3..-5 is the result). A
// sheet without an MTU box keeps the stored MTU.
int gui_wizard_netset_read_check(int output, HWND sheet, int cache, NetCfg* stored = nullptr);

// Shows the message of a check or save result and moves the focus to its
// field; 0.
int gui_wizard_netset_show_error(int code, HWND sheet);
void gui_wizard_netset_fill_workmode(HWND sheet);
void gui_wizard_netset_fill_lan(HWND sheet, int listId);
void gui_wizard_netset_fill_linktype(HWND sheet, int nic);
void gui_wizard_netset_show_nic(HWND sheet, int nic);
void gui_wizard_netset_show_bond(HWND sheet);
void gui_wizard_netset_fill_addrs(const NetCfg* cfg, HWND sheet);
void gui_wizard_netset_refresh_addrs(HWND sheet, int output);
void gui_wizard_netset_update_dns(HWND sheet, int output);
void gui_wizard_netset_set_workmode(int mode, HWND sheet, int output);
void gui_wizard_netset_dhcp_changed(int id, HWND sheet);

// The device's card count, and whether it has PoE ports.
// The layout places the form's rows move by on a single card.
struct NetsetRowPlaces {
    SheetKey nicmode, nictype, route, poe;
};
// Makes the form's rows the device has on page (the mode, card and route
// rows with two cards or more, the PoE row with PoE ports); on a single card
// the rows under the mode and card rows take their place, and the PoE row
// the route row's. The DNS boxes take their limit.
void gui_netset_create_rows(HWND page, const SheetCtrl* rows, size_t count, Bitmap* bitmaps,
                            const NetsetRowPlaces& places);
int gui_netset_nic_count(void);
bool gui_netset_has_poe(void);
// With PoE ports: the stored address of the PoE cameras' network in its box
// (an empty box for "0.0.0.0"; a failed read leaves the box as it was).
void gui_netset_show_poe(int output, HWND sheet);
// An address word (first octet in the low byte) as dotted text; and a dotted
// text back (false for anything else; "" and the empty box's "..." are 0).
void gui_netset_addr_text(uint32_t address, char* out, size_t size);
bool gui_netset_text_addr(const char* text, uint32_t* address);
// An address box's text is empty: "", "..." or "0.0.0.0" (an address box
// with empty fields reads them as 0).
bool gui_netset_addr_empty(const char* text);
// A box's whole text into out (an address box's length is its current
// field's, so the text is read into the buffer as it stands).
void gui_netset_box_text(HWND sheet, int id, char* out, size_t size);
