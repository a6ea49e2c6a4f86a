// The PPPoE tab: the enable box bound to the record, the account bound to
// terminated copies of its fields (the password fills its 16 bytes without
// a terminator), the reboot question, and the back end's answers.
#include "app/settings/network_pppoe_tab.h"

#include <cstdio>
#include <cstring>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/layout_keys.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "backend/sc_interface.h"
#include "edit.h"
#include "gui.h"
#include "message_box.h"
#include "outputs.h"

NetCfg g_pppoe_cfg;

namespace {

using K = layout::systemmanagewin_netset_pppoe;

struct PppoeAccount {
    char user[sizeof(NetCfg::pppoe_user) + 1];
    char password[sizeof(NetCfg::pppoe_password) + 1];
};
PppoeAccount g_pppoe_account;

const SheetCtrl kRows[] = {
    {K::pppoe_apply, PPPOE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::pppoeenable_title, K::pppoeenable, PPPOE_ENABLE, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::pppoeusername_title, K::pppoeusername, PPPOE_USER, "sledit", ST_EDIT),
    gui_field_row(K::pppoepasswd_title, K::pppoepasswd, PPPOE_PASSWORD, "sledit", ST_PASSWORD),
};

const SheetBinding kFields[] = {
    {PPPOE_ENABLE, SHEET_FIELD(NetCfg, pppoe_enable), SHOW_CHECK},
};
const SheetBinding kAccountFields[] = {
    {PPPOE_USER, SHEET_FIELD(PppoeAccount, user), SHOW_TEXT, {}, K::pppoeusername},
    {PPPOE_PASSWORD, SHEET_FIELD(PppoeAccount, password), SHOW_TEXT, {}, K::pppoepasswd},
};
const SheetDef kAccountSheet =
    SheetDef(K::pppoe_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kAccountFields, &g_pppoe_account);

void FollowEnable(HWND page, int = 0) {
    const int on = gui_ctrl_checked(page, PPPOE_ENABLE) ? 1 : 0;
    gui_enable_labeled_ctrl(page, on, PPPOE_USER);
    gui_enable_labeled_ctrl(page, on, PPPOE_PASSWORD);
}

void ShowValues(HWND page) {
    g_pppoe_account = PppoeAccount{};
    std::memcpy(g_pppoe_account.user, g_pppoe_cfg.pppoe_user, sizeof g_pppoe_cfg.pppoe_user);
    std::memcpy(g_pppoe_account.password, g_pppoe_cfg.pppoe_password, sizeof g_pppoe_cfg.pppoe_password);
    gui_sheet_load(kAccountSheet, page, &g_pppoe_account);
    FollowEnable(page);
}

// The question before a change: the bond's note when the cards are bonded,
// then the reboot. Yes: 0; anything else: the declined result.
int AskReboot(HWND page, int enable) {
    char text[256] = "";
    char bond[16] = "";
    const char* note = gui_res_caption_found(K::SECTION, K::enablepppoehint.name);
    if (gui_bond_name_get(bond, enable) == 1 && note) std::snprintf(text, sizeof text, "%s ", note);
    const size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%s", gui_res_caption(K::SECTION, K::param_reboot.name));
    g_power_key_down = 1;
    const int answer = mg_MessageBox(page, text, nullptr, MB_ICONQUESTION | MB_YESNO);
    return answer == IDYES ? 0 : PPPOE_DECLINED;
}

// The main output's record: the tab reads and stores the device's one
// network record there, whichever screen shows it.
int ReadMain(NetCfg* cfg) {
    gui_output_ctx_select(g_MainOutput);
    return sc_if_get_net_cfg(cfg);
}

// The record as the boxes give it, with the reboot question before a change.
// The boxes go into a record read now: what else the record holds may have
// changed since the tab was shown (the addresses a DHCP lease or another
// sheet stored), and the copy read then would put it back.
int Check(HWND page) {
    if (gui_sheet_store(kAccountSheet, page, &g_pppoe_account) != 0) return PPPOE_DECLINED;  // its hint is shown
    const int32_t enable = g_pppoe_cfg.pppoe_enable ? 1 : 0;
    NetCfg stored{};
    ReadMain(&stored);
    ReadMain(&g_pppoe_cfg);
    g_pppoe_cfg.pppoe_enable = enable;
    if (enable) {
        if (!g_pppoe_account.user[0]) return PPPOE_NO_USER;
        std::memcpy(g_pppoe_cfg.pppoe_user, g_pppoe_account.user, sizeof g_pppoe_cfg.pppoe_user);
        std::memcpy(g_pppoe_cfg.pppoe_password, g_pppoe_account.password, sizeof g_pppoe_cfg.pppoe_password);
    }
    const bool same = enable == stored.pppoe_enable &&
                      (!enable || (std::memcmp(g_pppoe_cfg.pppoe_user, stored.pppoe_user, sizeof stored.pppoe_user) == 0 &&
                                   std::memcmp(g_pppoe_cfg.pppoe_password, stored.pppoe_password,
                                               sizeof stored.pppoe_password) == 0));
    if (same) return 0;
    return AskReboot(page, enable);
}

const ResultRow kResults[] = {
    {0x20000c, K::deviceip_conflict},
    gui_result_wanted(PPPOE_NO_USER, K::pppoeusername, PPPOE_USER),
    {0x200104, K::eth0_poe_ip_conflict},
    gui_result_quiet(PPPOE_DECLINED),
};

// The store step's rule: checks, asks, stores and tells; non-zero keeps Apply on.
int Store(HWND page) { return gui_systemmanagewin_netset_pppoe_save(page) ? -1 : 0; }

// Typing arms Apply; a text the sheet sets does not.
void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_pppoe_sheet, page, 1); }

const SheetCommand kCommands[] = {
    {PPPOE_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {PPPOE_ENABLE, NOTIFY_ANY_CHANGE, FollowEnable},
    {PPPOE_USER, SLEDIT_N_UPDATE, ArmApply, PPPOE_PASSWORD},
};

}  // namespace

int gui_systemmanagewin_netset_pppoe_save(HWND page) {
    int code = Check(page);
    if (code == 0) {
        gui_output_ctx_select(g_MainOutput);
        std::printf("\n ==== sc_if_set_net_cfg start  === \n");
        code = sc_if_set_net_cfg(&g_pppoe_cfg);
        std::printf("\n ==== sc_if_set_net_cfg end  === \n");
    }
    g_power_key_down = 0;
    if (code) gui_result_tell(page, kResults, code);
    return code;
}

// The back end's answers have messages of their own: the store is the
// before_store rule, and the form has no write call of the kit's.
const SheetDef g_netset_pppoe_sheet = SheetDef(layout::systemmanagewin_netset::systemmanage_tab_netset_pppoe,
                                               SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .painted(BACK_PAGE)
                                          .apply_button(PPPOE_APPLY)
                                          .rows(kRows)
                                          .commands(kCommands)
                                          .bindings(kFields)
                                          .form_record<ReadMain>(&g_pppoe_cfg)
                                          .before_store(Store)
                                          .on_show(ShowValues).showpage_answer(0);

LRESULT gui_systemmanagewin_netset_pppoe_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_pppoe_sheet, page, message, wParam, lParam);
}
