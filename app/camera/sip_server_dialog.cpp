// The SIP server dialog.
#include "app/camera/sip_server_dialog.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/camera/ipc_dialog_fields.h"
#include "app/camera/layout_keys.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "message.h"
#include "window.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::sip_server;

const SheetCtrl kRows[] = {
    {K::sip_apply, SIP_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::sip_close, SIP_CLOSE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::sip_serverip_title, SIP_TITLE + 0, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::sip_port_title, SIP_TITLE + 1, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::sip_passwd_auth_title, SIP_TITLE + 2, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::sip_heartbeat_cycle_title, SIP_TITLE + 3, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::sip_heartbeat_times_title, SIP_TITLE + 4, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::sip_autoaddipc_title, SIP_TITLE + 5, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    gui_field(K::sip_serverip, SIP_SERVERIP, "sledit", ST_EDIT_NOPINYIN, EX_FRAME),
    gui_limited(gui_field(K::sip_port, SIP_PORT, "sledit", ST_EDIT_DIGITS), 5),
    gui_field(K::sip_passwd_auth, SIP_PASSWD, "sledit", ST_EDIT_PASSWORD, EX_FRAME),
    gui_limited(gui_field(K::sip_heartbeat_cycle, SIP_HEARTBEAT_CYCLE, "sledit", ST_EDIT_DIGITS), 4),
    gui_limited(gui_field(K::sip_heartbeat_times, SIP_HEARTBEAT_TIMES, "sledit", ST_EDIT_DIGITS), 3),
    gui_field(K::sip_autoaddipc, SIP_AUTOADD, "button", ST_CHECK, EX_FRAMED),
};

void OnClose(HWND dlg, int) { mg_SendMessage(dlg, MSG_CLOSE, 0, 0); }

// The settings the dialog shows and stores.
SipServerCfg g_sip_cfg;

// Shown as the record holds them and read back as the edits limit them: the
// id to 20 characters, the password to 31, the heartbeat's period and count
// to what their 4 and 3 digits hold; the port is a port's.
const SheetBinding kFields[] = {
    {SIP_SERVERIP, SHEET_FIELD(SipServerCfg, server_id), SHOW_TEXT, {0, 20}},
    {SIP_PORT, SHEET_FIELD(SipServerCfg, port), SHOW_NUMBER, {1, 65535}},
    {SIP_PASSWD, SHEET_FIELD(SipServerCfg, password), SHOW_TEXT, {0, 31}},
    {SIP_HEARTBEAT_CYCLE, SHEET_FIELD(SipServerCfg, heartbeat_period), SHOW_NUMBER, {0, 9999}},
    {SIP_HEARTBEAT_TIMES, SHEET_FIELD(SipServerCfg, heartbeat_count), SHOW_NUMBER, {0, 999}},
    {SIP_AUTOADD, SHEET_FIELD(SipServerCfg, auto_add), SHOW_CHECK},
};

constexpr SheetAction kArmOnly = nullptr;  // the change arms Apply, nothing more

const SheetCommand kCommands[] = {
    {SIP_SERVERIP, NOTIFY_ANY_CHANGE, kArmOnly, SIP_HEARTBEAT_TIMES},
    {SIP_AUTOADD, NOTIFY_ANY_CHANGE, kArmOnly},
    {SIP_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {SIP_CLOSE, BUTTON_N_CLICKED, OnClose},
};

void BeforeRows(HWND dlg, LPARAM) { gui_sip_server_init(g_MainOutput, dlg); }

// Its Close ends it: no close box beside it in the caption (one way out, as
// the dialogs whose window word gives none).
const SheetDef kSheet = SheetDef(K::win_sip_server, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<nullptr, gui_sip_server_write>(&g_sip_cfg)
                            .apply_button(SIP_APPLY)
                            .close_code_in_data()
                            .before_rows(BeforeRows)
                            .create_controls(gui_sip_server_create);

}  // namespace

int gui_sip_server_open(HWND owner) { return gui_sheet_open(kSheet, gui_sip_server_proc, owner); }

LRESULT gui_sip_server_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

void gui_sip_server_create(HWND dlg) { gui_sheet_create_rows(dlg); }

void gui_sip_server_init(int output, HWND) {
    SipServerCfg& cfg = g_sip_cfg;
    gui_output_ctx_select(output);
    if (sc_if_get_sip_cfg(&cfg) != 0) cfg = SipServerCfg{};
    // The id shows at most 20 characters, the password 31: their edits take
    // no more.
    std::memset(cfg.server_id + 20, 0, sizeof cfg.server_id - 20);
    cfg.password[31] = 0;
}

int gui_sip_server_write(const SipServerCfg* record) {
    gui_output_ctx_select(g_MainOutput);
    return sc_if_set_sip_cfg(record);
}
