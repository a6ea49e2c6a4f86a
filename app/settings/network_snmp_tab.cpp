// The SNMP tab: the switch and the version bound to the record; the port,
// communities and trap receiver bound too, but checked and stored only
// while SNMP is on.
#include "app/settings/network_snmp_tab.h"

#include <initializer_list>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "button.h"
#include "edit.h"
#include "outputs.h"

SnmpCfg g_snmp_cfg;

namespace {

using K = layout::systemmanagewin_netset_snmp;

constexpr DWORD kDigits = ST_EDIT | ES_DIGITSONLY;
constexpr int kYes = 6;
constexpr int kOfferedVersion = 2;  // the device speaks version 2 only
const OptionRow kVersions[] = {{"snmp_v1", 1}, {"snmp_v2", 2}, {"snmp_v3", 3}};
constexpr int kFields[] = {SNMP_VERSION, SNMP_PORT, SNMP_READ, SNMP_WRITE, SNMP_TRAP_ADDRESS, SNMP_TRAP_PORT};

const SheetCtrl kRows[] = {
    {K::snmp_apply, SNMP_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::snmp_enable_title, K::snmp_enable, SNMP_ENABLE, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::snmpver_title, K::snmpver, SNMP_VERSION, "combobox", ST_COMBO_LIST),
    gui_field_row(K::snmpport_title, K::snmpport, SNMP_PORT, "sledit", kDigits),
    gui_field_row(K::snmpread_title, K::snmpread, SNMP_READ, "sledit", ST_EDIT),
    gui_field_row(K::snmpwrite_title, K::snmpwrite, SNMP_WRITE, "sledit", ST_EDIT),
    gui_field_row(K::trapip_title, K::trapip, SNMP_TRAP_ADDRESS, "sledit", ST_EDIT),
    gui_field_row(K::trapport_title, K::trapport, SNMP_TRAP_PORT, "sledit", kDigits),
};

void FillVersions(HWND, HWND combo) {
    gui_combo_add_options_if(combo, SheetOptions(kVersions, K::SECTION), [](int value) { return value == kOfferedVersion; });
}

const SheetBinding kSwitch[] = {
    {SNMP_ENABLE, SHEET_FIELD(SnmpCfg, enable), SHOW_CHECK},
    {SNMP_VERSION, SHEET_FIELD(SnmpCfg, version), SHOW_ITEM_VALUE, {}, {}, SheetOptions(FillVersions)},
};
// Checked in this order: the agent's port before the texts, the trap port last.
const SheetBinding kOnFields[] = {
    {SNMP_PORT, SHEET_FIELD(SnmpCfg, port), SHOW_NUMBER, {1, 65535}, K::snmpport},
    {SNMP_READ, SHEET_FIELD(SnmpCfg, read_community), SHOW_TEXT},
    {SNMP_WRITE, SHEET_FIELD(SnmpCfg, write_community), SHOW_TEXT},
    {SNMP_TRAP_ADDRESS, SHEET_FIELD(SnmpCfg, trap_address), SHOW_TEXT},
    {SNMP_TRAP_PORT, SHEET_FIELD(SnmpCfg, trap_port), SHOW_NUMBER, {1, 65535}, K::trapport},
};
const SheetDef kOnSheet = SheetDef(K::snmp_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kOnFields, &g_snmp_cfg);

void FollowEnable(HWND page) {
    const int on = gui_ctrl_checked(page, SNMP_ENABLE) ? 1 : 0;
    for (int id : kFields) gui_enable_labeled_ctrl(page, on, id);
}

// Switching SNMP on asks first; anything but Yes leaves it off.
void OnEnable(HWND page, int) {
    if (gui_sheet_loading(page)) return FollowEnable(page);
    if (gui_ctrl_checked(page, SNMP_ENABLE) && gui_msgbox_ask_key(K::snmp_security_hint.name, page, K::SECTION) != kYes) {
        gui_ctrl_set_check(page, SNMP_ENABLE, false);
        return;
    }
    FollowEnable(page);
    gui_sheet_arm_apply(g_netset_snmp_sheet, page, 1);
}

void MakeControls(HWND page) {
    for (int id : kFields) gui_enable_labeled_ctrl(page, 0, id);
}

void ShowValues(HWND page) {
    gui_sheet_load(kOnSheet, page, &g_snmp_cfg);
    FollowEnable(page);
}

// The record is the stored one read afresh with the switch: an edit the
// device refused does not go out again with the next Apply (SNMP switched
// off keeps the stored values). With SNMP off nothing else is read or checked.
int StoreValues(HWND page) {
    const SnmpCfg shown = g_snmp_cfg;
    gui_output_ctx_select(g_MainOutput);
    SnmpCfg stored{};
    if (sc_if_get_snmp_cfg(&stored) == 0) g_snmp_cfg = stored;
    g_snmp_cfg.enable = shown.enable;
    if (!g_snmp_cfg.enable) return 0;
    g_snmp_cfg.version = shown.version;
    return gui_sheet_store(kOnSheet, page, &g_snmp_cfg) == 0 ? 0 : -1;
}

void StoreFailed(HWND page, int code) {
    switch (code) {
        case SNMP_BAD_PORT:
        case SNMP_BAD_TRAP_PORT: {
            const bool agent = code == SNMP_BAD_PORT;
            gui_msgbox_range_hint(65535, K::SECTION, agent ? K::snmpport.name : K::trapport.name, page, 1);
            gui_ctrl_focus(page, agent ? SNMP_PORT : SNMP_TRAP_PORT);
            break;
        }
        case SNMP_PORT_CONFLICT: gui_msgbox_key(K::port_conflict.name, page, K::SECTION, BOX_INFO); break;
        default:
            gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, page, code);
            break;
    }
}

// Typing arms Apply; a text the sheet sets does not.
void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_snmp_sheet, page, 1); }

const SheetCommand kCommands[] = {
    {SNMP_APPLY, NOTIFY_ANY, gui_sheet_apply},
    // A click, not any change: a declined question leaves Apply as it was.
    {SNMP_ENABLE, BUTTON_N_CLICKED, OnEnable},
    {SNMP_PORT, SLEDIT_N_UPDATE, ArmApply, SNMP_TRAP_PORT},
};

}  // namespace

const SheetDef g_netset_snmp_sheet = SheetDef(layout::systemmanagewin_netset_advance::systemmanage_tab_netset_snmp,
                                              SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .apply_button(SNMP_APPLY)
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .bindings(kSwitch)
                                         .form_record<gui_netset_main_read<sc_if_get_snmp_cfg, SnmpCfg>,
                                                      gui_netset_main_write<sc_if_set_snmp_cfg, SnmpCfg>>(&g_snmp_cfg)
                                         .before_store(StoreValues)
                                         .store_failed(StoreFailed)
                                         .create_controls(MakeControls)
                                         .on_show(ShowValues)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_snmp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_snmp_sheet, page, message, wParam, lParam);
}
