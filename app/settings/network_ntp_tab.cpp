// The NTP tab: the enable box bound to the record; the interval, server and
// port bound to the values they are edited as, checked and stored only
// while NTP is on.
#include "app/settings/network_ntp_tab.h"

#include <cstring>
#include <initializer_list>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "backend/sc_interface.h"
#include "edit.h"
#include "outputs.h"

NtpDdnsCfg g_ntp_cfg;

namespace {

using K = layout::systemmanagewin_netset_ntp;

// The values edited while NTP is on; the server with room for its terminator.
struct NtpFields {
    int32_t interval;
    char server[sizeof(NtpDdnsCfg::ntp_server) + 1];
    int32_t port;
};
NtpFields g_ntp_fields;

const SheetCtrl kRows[] = {
    {K::ntp_apply, NTP_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::ntpenable_title, K::ntpenable, NTP_ENABLE, "button", ST_CHECK, EX_NONE),
    // The three fields are made disabled: the load enables them while NTP is on.
    gui_field_row(K::interval_title, K::interval, NTP_INTERVAL, "sledit", ST_EDIT_DIGITS_OFF),
    gui_field_row(K::ntpserver_title, K::ntpserver, NTP_SERVER, "sledit", ST_EDIT_OFF),
    gui_field_row(K::ntpport_title, K::ntpport, NTP_PORT, "sledit", ST_EDIT_DIGITS_OFF),
};

const SheetBinding kFields[] = {
    {NTP_ENABLE, SHEET_FIELD(NtpDdnsCfg, ntp_enable), SHOW_CHECK},
};
// Checked in this order: the interval before the port.
const SheetBinding kOnFields[] = {
    {NTP_INTERVAL, SHEET_FIELD(NtpFields, interval), SHOW_NUMBER, {1, 10080}, K::interval},
    {NTP_SERVER, SHEET_FIELD(NtpFields, server), SHOW_TEXT, {0, 64}, K::ntpserver},
    {NTP_PORT, SHEET_FIELD(NtpFields, port), SHOW_NUMBER, {1, 65535}, K::ntpport},
};
const SheetDef kOnSheet = SheetDef(K::ntp_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kOnFields, &g_ntp_fields);

void FollowEnable(HWND page, int = 0) {
    const int on = gui_ctrl_checked(page, NTP_ENABLE) ? 1 : 0;
    for (int id : {NTP_INTERVAL, NTP_SERVER, NTP_PORT}) gui_enable_labeled_ctrl(page, on, id);
}

void ShowValues(HWND page) {
    g_ntp_fields = NtpFields{};
    g_ntp_fields.interval = g_ntp_cfg.ntp_interval;
    std::memcpy(g_ntp_fields.server, g_ntp_cfg.ntp_server, sizeof g_ntp_cfg.ntp_server);
    g_ntp_fields.port = g_ntp_cfg.ntp_port;
    gui_sheet_load(kOnSheet, page, &g_ntp_fields);
    FollowEnable(page);
}

// The record is the stored one read afresh with the switch: an edit the
// device refused does not go out again with the next Apply (NTP switched
// off keeps the stored server). With NTP off nothing else is read or checked.
int StoreValues(HWND page) {
    const uint8_t enable = g_ntp_cfg.ntp_enable;
    gui_output_ctx_select(g_MainOutput);
    NtpDdnsCfg stored{};
    if (sc_if_get_ntp_ddns_cfg(&stored) == 0) g_ntp_cfg = stored;
    g_ntp_cfg.ntp_enable = enable;
    if (!g_ntp_cfg.ntp_enable) return 0;
    if (gui_sheet_store(kOnSheet, page, &g_ntp_fields) != 0) return -1;
    g_ntp_cfg.ntp_interval = static_cast<uint16_t>(g_ntp_fields.interval);
    std::memcpy(g_ntp_cfg.ntp_server, g_ntp_fields.server, sizeof g_ntp_cfg.ntp_server);
    g_ntp_cfg.ntp_port = static_cast<uint16_t>(g_ntp_fields.port);
    return 0;
}

// Typing arms Apply; a text the sheet sets does not.
void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_ntp_sheet, page, 1); }

const SheetCommand kCommands[] = {
    {NTP_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {NTP_ENABLE, NOTIFY_ANY_CHANGE, FollowEnable},
    {NTP_INTERVAL, SLEDIT_N_UPDATE, ArmApply, NTP_PORT},
};

}  // namespace

const SheetDef g_netset_ntp_sheet = SheetDef(layout::systemmanagewin_netset::systemmanage_tab_netset_ntp, SHEET_PAGE,
                                             SHEET_AT_LAYOUT)
                                        .painted(BACK_PAGE)
                                        .apply_button(NTP_APPLY)
                                        .rows(kRows)
                                        .commands(kCommands)
                                        .bindings(kFields)
                                        .form_record<gui_netset_main_read<sc_if_get_ntp_ddns_cfg, NtpDdnsCfg>,
                                                     gui_netset_main_write<sc_if_set_ntp_ddns_cfg, NtpDdnsCfg>>(&g_ntp_cfg)
                                        .before_store(StoreValues)
                                        .on_show(ShowValues)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_ntp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_ntp_sheet, page, message, wParam, lParam);
}
