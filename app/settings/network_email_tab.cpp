// The e-mail tab: the account, server and sender bound to the record; the
// receiver boxes bound to the entry of the receiver being edited, which the
// tab moves between the boxes and its three entries as the receiver changes.
#include "app/settings/network_email_tab.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "cursor.h"
#include "edit.h"
#include "gui.h"
#include "outputs.h"

EmailCfg g_email_cfg;
EmailReceiver g_email_receivers[3];
int g_email_receiver_index;

namespace {

using K = layout::systemmanagewin_netset_email;

constexpr int kReceivers = 3;
constexpr int kSmtpPort = 25, kSslPort = 465;
constexpr int kPictureAbility = 0x1;  // the network flags' e-mail picture bit
constexpr int kBusyCursor = 12, kArrowCursor = 0;

bool PictureAbility() { return g_device_ability && (g_device_ability->net_flags & kPictureAbility); }

constexpr DWORD kDigits = ST_EDIT | ES_DIGITSONLY;
const SheetCtrl kRows[] = {
    {K::email_apply, EMAIL_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::email_test, EMAIL_TEST, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    gui_field_row(K::encomfirm_title, K::encomfirm, EMAIL_AUTH, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::emailuser_title, K::emailuser, EMAIL_USER, "sledit", ST_EDIT),
    gui_field_row(K::emailpasswd_title, K::emailpasswd, EMAIL_PASSWD, "sledit", ST_PASSWORD),
    gui_field_row(K::smtpserver_title, K::smtpserver, EMAIL_SERVER, "sledit", ST_EDIT),
    gui_field_row(K::smtpport_title, K::smtpport, EMAIL_PORT, "sledit", kDigits),
    gui_labelled_row(K::ssl_tip, 20352, gui_field(K::ssl, EMAIL_SSL, "button", ST_CHECK, EX_NONE)),
    gui_field_row(K::senduser_title, K::senduser, EMAIL_SENDUSER, "sledit", ST_EDIT),
    gui_field_row(K::sendaddr_title, K::sendaddr, EMAIL_SENDADDR, "sledit", ST_EDIT),
    gui_field_row(K::recselect_title, K::recselect, EMAIL_RECSELECT, "combobox", ST_COMBO_LIST),
    gui_field_row(K::recuser_title, K::recuser, EMAIL_RECUSER, "sledit", ST_EDIT),
    gui_field_row(K::recaddr_title, K::recaddr, EMAIL_RECADDR, "sledit", ST_EDIT),
};
// Only with the e-mail picture ability.
const SheetCtrl kPictureRows[] = {
    gui_field_row(K::attach_title, K::attach, EMAIL_ATTACH, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::imageinterval_title, K::imageinterval, EMAIL_INTERVAL, "combobox", ST_COMBO_LIST),
};

// The record keeps the position of the interval (2 to 5 seconds).
const OptionRow kIntervals[] = {
    {"capture_interval_2", 0}, {"capture_interval_3", 1}, {"capture_interval_4", 2}, {"capture_interval_5", 3}};

// The port is checked first, as the device refuses it.
const SheetBinding kFields[] = {
    {EMAIL_PORT, SHEET_FIELD(EmailCfg, port), SHOW_NUMBER, {1, 65535}, K::smtpport},
    {EMAIL_AUTH, SHEET_FIELD(EmailCfg, authentication), SHOW_CHECK},
    {EMAIL_USER, SHEET_FIELD(EmailCfg, user), SHOW_TEXT},
    {EMAIL_PASSWD, SHEET_FIELD(EmailCfg, password), SHOW_TEXT},
    {EMAIL_SERVER, SHEET_FIELD(EmailCfg, server), SHOW_TEXT},
    {EMAIL_SSL, SHEET_FIELD(EmailCfg, ssl), SHOW_CHECK},
    {EMAIL_SENDUSER, SHEET_FIELD(EmailCfg, sender_name), SHOW_TEXT},
    {EMAIL_SENDADDR, SHEET_FIELD(EmailCfg, sender_address), SHOW_TEXT},
    {EMAIL_ATTACH, SHEET_FIELD(EmailCfg, attach_picture), SHOW_CHECK},
    {EMAIL_INTERVAL, SHEET_FIELD(EmailCfg, capture_interval), SHOW_ITEM_VALUE, {}, {}, {kIntervals, K::SECTION}},
};

// The test mail takes the same fields but the port, which it checks in its
// own turn after the server (an empty box included).
const SheetBinding kTestFields[] = {
    {EMAIL_AUTH, SHEET_FIELD(EmailCfg, authentication), SHOW_CHECK},
    {EMAIL_USER, SHEET_FIELD(EmailCfg, user), SHOW_TEXT},
    {EMAIL_PASSWD, SHEET_FIELD(EmailCfg, password), SHOW_TEXT},
    {EMAIL_SERVER, SHEET_FIELD(EmailCfg, server), SHOW_TEXT},
    {EMAIL_SSL, SHEET_FIELD(EmailCfg, ssl), SHOW_CHECK},
    {EMAIL_SENDUSER, SHEET_FIELD(EmailCfg, sender_name), SHOW_TEXT},
    {EMAIL_SENDADDR, SHEET_FIELD(EmailCfg, sender_address), SHOW_TEXT},
    {EMAIL_ATTACH, SHEET_FIELD(EmailCfg, attach_picture), SHOW_CHECK},
    {EMAIL_INTERVAL, SHEET_FIELD(EmailCfg, capture_interval), SHOW_ITEM_VALUE, {}, {}, {kIntervals, K::SECTION}},
};
const SheetDef kTestSheet = SheetDef(K::email_test, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kTestFields);

// The receiver boxes: the entry being edited.
const SheetBinding kReceiverFields[] = {
    {EMAIL_RECUSER, SHEET_FIELD(EmailReceiver, name), SHOW_TEXT},
    {EMAIL_RECADDR, SHEET_FIELD(EmailReceiver, address), SHOW_TEXT},
};
EmailReceiver g_receiver_boxes;
const SheetDef kReceiverSheet =
    SheetDef(K::recselect, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kReceiverFields, &g_receiver_boxes);

void FollowAuth(HWND page, int = 0) {
    const int on = gui_ctrl_checked(page, EMAIL_AUTH) ? 1 : 0;
    for (int id : {EMAIL_USER, EMAIL_PASSWD}) gui_enable_labeled_ctrl(page, on, id);
}
void FollowAttach(HWND page, int = 0) {
    if (PictureAbility()) gui_enable_labeled_ctrl(page, gui_ctrl_checked(page, EMAIL_ATTACH) ? 1 : 0, EMAIL_INTERVAL);
}

void MakeControls(HWND page) {
    if (PictureAbility())
        for (const SheetCtrl& row : kPictureRows) gui_sheet_create_row(page, row, nullptr);
    for (int id : {EMAIL_USER, EMAIL_PASSWD}) gui_enable_labeled_ctrl(page, 0, id);
}

void ShowReceiver(HWND page, int index) {
    g_receiver_boxes = g_email_receivers[index];
    gui_sheet_load(kReceiverSheet, page, &g_receiver_boxes);
}

void ShowValues(HWND page) {
    std::memcpy(g_email_receivers, g_email_cfg.receiver, sizeof g_email_receivers);
    g_email_receiver_index = 0;
    gui_ctrl_send(page, EMAIL_RECSELECT, COMBOBOX_RESETCONTENT, 0, 0);
    const char* receiver = gui_res_caption(K::SECTION, K::receiver.name);
    for (int i = 0; i < kReceivers; i++) {
        char item[64];
        std::snprintf(item, sizeof item, "%s %d", receiver ? receiver : "", i + 1);
        gui_ctrl_send(page, EMAIL_RECSELECT, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    }
    gui_ctrl_select(page, EMAIL_RECSELECT, 0);
    ShowReceiver(page, 0);
    FollowAuth(page);
    FollowAttach(page);
}

bool AddressBad(const char* address) { return address[0] && !gui_email_addr_check(address); }

void RefuseAddress(HWND page, SheetKey key, int focus) {
    gui_msgbox_valid_wanted(K::SECTION, key.name, page);
    gui_ctrl_focus(page, focus);
}

// Leaving a receiver with a bad address keeps the box on it. Either way
// the boxes' receiver went into its entry, which only Apply stores: Apply
// is armed (a refused switch included).
void ChangeReceiver(HWND page, int) {
    gui_sheet_arm_apply(g_netset_email_sheet, page, 1);
    gui_sheet_store(kReceiverSheet, page, &g_receiver_boxes);
    g_email_receivers[g_email_receiver_index] = g_receiver_boxes;
    if (AddressBad(g_receiver_boxes.address)) {
        RefuseAddress(page, K::recaddr, EMAIL_RECADDR);
        gui_ctrl_select(page, EMAIL_RECSELECT, g_email_receiver_index);
        return;
    }
    const int chosen = gui_ctrl_selected(page, EMAIL_RECSELECT);
    if (chosen < 0 || chosen >= kReceivers) return;
    g_email_receiver_index = chosen;
    ShowReceiver(page, chosen);
}

// The boxes' receiver into its entry, and the three entries into cfg.
void TakeReceivers(HWND page, EmailCfg* cfg) {
    if (gui_ctrl_selected(page, EMAIL_RECSELECT) >= 0) {
        gui_sheet_store(kReceiverSheet, page, &g_receiver_boxes);
        g_email_receivers[g_email_receiver_index] = g_receiver_boxes;
    }
    std::memcpy(cfg->receiver, g_email_receivers, sizeof cfg->receiver);
}

// The default SMTP host comes with SSL on port 465; leaving it goes back to
// plain port 25. Both texts are compared lower-cased; cfg keeps its own so.
void SwitchForDefaultHost(HWND page, EmailCfg* cfg) {
    EmailCfg stored{};
    gui_output_ctx_select(g_MainOutput);
    sc_if_get_email_cfg(&stored);
    char old[sizeof stored.server + 1] = "";
    std::memcpy(old, stored.server, sizeof stored.server);
    const bool isDefault = gui_smtp_is_default_host(cfg->server) != 0;
    const bool wasDefault = gui_smtp_is_default_host(old) != 0;
    if (std::strncmp(cfg->server, old, sizeof cfg->server) == 0 || isDefault == wasDefault) return;
    if (isDefault && (!cfg->ssl || cfg->port != kSslPort)) {
        cfg->ssl = 1, cfg->port = kSslPort;
    } else if (wasDefault && (cfg->ssl || cfg->port != kSmtpPort)) {
        cfg->ssl = 0, cfg->port = kSmtpPort;
    } else {
        return;
    }
    gui_msgbox_key(K::smtp_port_ssl.name, page, K::SECTION, BOX_WARNING);
    char port[16];
    std::snprintf(port, sizeof port, "%d", static_cast<int>(cfg->port));
    gui_ctrl_set_text(page, EMAIL_PORT, port);
    gui_ctrl_set_check(page, EMAIL_SSL, cfg->ssl != 0);
}

int BeforeStore(HWND page) {
    // Without authentication the account is the stored one: a name or
    // password typed before it was switched off (or refused by the device)
    // does not go out.
    if (!g_email_cfg.authentication) {
        EmailCfg stored{};
        gui_output_ctx_select(g_MainOutput);
        if (sc_if_get_email_cfg(&stored) == 0) {
            std::memcpy(g_email_cfg.user, stored.user, sizeof stored.user);
            std::memcpy(g_email_cfg.password, stored.password, sizeof stored.password);
        }
    }
    TakeReceivers(page, &g_email_cfg);
    SwitchForDefaultHost(page, &g_email_cfg);
    return 0;
}

void StoreFailed(HWND page, int code) {
    switch (code) {
        case EMAIL_BAD_SENDER: RefuseAddress(page, K::sendaddr, EMAIL_SENDADDR); break;
        case EMAIL_BAD_RECEIVER: RefuseAddress(page, K::recaddr, EMAIL_RECADDR); break;
        case EMAIL_BAD_PORT:
            gui_msgbox_range_hint(65535, K::SECTION, K::smtpport.name, page, 1);
            gui_ctrl_focus(page, EMAIL_PORT);
            break;
        default:
            gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, page, code);
            break;
    }
}

// The account as the form holds it, checked for a test mail; false when a
// field was refused (its message shown, its box focused).
bool BuildForTest(HWND page, EmailCfg* cfg) {
    *cfg = g_email_cfg;
    if (gui_sheet_store(kTestSheet, page, cfg) != 0) return false;
    char port[64] = "";
    gui_ctrl_get_text(page, EMAIL_PORT, port, sizeof port);
    const long number = port[0] ? std::strtol(port, nullptr, 10) : 0;
    cfg->port = number >= 1 && number <= 65535 ? static_cast<int32_t>(number) : 0;
    TakeReceivers(page, cfg);
    struct Refusal {
        bool refused;
        SheetKey key;
        int focus;
    };
    bool anyReceiver = false;
    for (const EmailReceiver& r : cfg->receiver) anyReceiver = anyReceiver || r.address[0];
    const Refusal refusals[] = {
        {cfg->authentication && !cfg->user[0], K::emailuser, EMAIL_USER},
        {!cfg->server[0], K::smtpserver, EMAIL_SERVER},
        {cfg->port < 1 || cfg->port > 65535, K::smtpport, EMAIL_PORT},
        {!cfg->sender_address[0] || !gui_email_addr_check(cfg->sender_address), K::sendaddr, EMAIL_SENDADDR},
        {AddressBad(g_receiver_boxes.address), K::recaddr, EMAIL_RECADDR},
        {!anyReceiver, K::recaddr, EMAIL_RECADDR},
    };
    for (const Refusal& r : refusals) {
        if (!r.refused) continue;
        if (r.focus == EMAIL_PORT) {
            gui_msgbox_range_hint(65535, K::SECTION, K::smtpport.name, page, 1);
            gui_ctrl_focus(page, EMAIL_PORT);
        } else {
            RefuseAddress(page, r.key, r.focus);
        }
        return false;
    }
    return true;
}

// The test mail stores nothing and leaves Apply as it is.
void SendTest(HWND page, int) {
    g_power_key_down = 1;
    EmailCfg cfg{};
    if (BuildForTest(page, &cfg)) {
        SwitchForDefaultHost(page, &cfg);
        SetCursor(GetSystemCursor(kBusyCursor));
        gui_output_ctx_select(g_MainOutput);
        const int answer = sc_email_send_test(&cfg);
        SetCursor(GetSystemCursor(kArrowCursor));
        gui_msgbox_key(answer == 0 ? K::sendsuccess.name : K::sendfail.name, page, K::SECTION, BOX_INFO);
    }
    g_power_key_down = 0;
}

// Typing arms Apply; a text the sheet sets does not.
void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_email_sheet, page, 1); }

const SheetCommand kCommands[] = {
    {EMAIL_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {EMAIL_TEST, NOTIFY_ANY, SendTest},
    {EMAIL_AUTH, NOTIFY_ANY_CHANGE, FollowAuth},
    {EMAIL_ATTACH, NOTIFY_ANY_CHANGE, FollowAttach},
    {EMAIL_RECSELECT, COMBOBOX_N_SELECTED, ChangeReceiver},
    {EMAIL_SSL, BUTTON_N_CLICKED, ArmApply},
    {EMAIL_INTERVAL, COMBOBOX_N_SELECTED, ArmApply},
    // The edits alone: the SSL box and the receiver box between them have
    // codes of their own.
    {EMAIL_USER, SLEDIT_N_UPDATE, ArmApply, EMAIL_PORT},
    {EMAIL_SENDUSER, SLEDIT_N_UPDATE, ArmApply, EMAIL_SENDADDR},
    {EMAIL_RECUSER, SLEDIT_N_UPDATE, ArmApply, EMAIL_RECADDR},
};

}  // namespace

const SheetDef g_netset_email_sheet =
    SheetDef(layout::systemmanagewin_netset_advance::systemmanage_tab_netset_email, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .apply_button(EMAIL_APPLY)
        .rows(kRows)
        .commands(kCommands)
        .bindings(kFields)
        .form_record<gui_netset_main_read<sc_if_get_email_cfg, EmailCfg>,
                     gui_netset_main_write<sc_if_set_email_cfg, EmailCfg>>(&g_email_cfg)
        .before_store(BeforeStore)
        .store_failed(StoreFailed)
        .create_controls(MakeControls)
        .on_show(ShowValues)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_email_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_email_sheet, page, message, wParam, lParam);
}
