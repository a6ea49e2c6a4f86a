// The add-custom-camera dialog.
#include "app/camera/addipc_dialog.h"

#include <cstring>
#include <string>

#include "app/camera/channo_dialog.h"
#include "app/camera/ipc_dialog_fields.h"
#include "app/camera/layout_keys.h"
#include "app/camera/trovwin.h"
#include "app/kit/app_messages.h"
#include "app/kit/channel_set.h"
#include "app/kit/dialog_background.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "app/kit/layout_keys.h"
#include "window_show_move.h"
#include "outputs.h"
#include "window_attributes.h"

// Lets the user describe a camera by hand and asks the back end to add it on the lowest free
// channel. One static sheet definition ties the control rows, commands and callbacks together.
// Opening the dialog resets the protocol to 1 and fills the lists. Picking another protocol
// updates g_addipc_protocol, which later decides whether gui_addipc_add reads an address or a
// device id, and which field an address error points at. Every add attempt rebuilds the record
// from the controls, and a refusal, local or from the back end, ends in a message box with the
// dialog still open.
HWND g_addipc_hwnd = HWND_INVALID;
int32_t g_addipc_protocol = 1;

namespace {

using K = layout::addipccustomwin;
using C = layout::commons;

constexpr int kDefaultPort = 8000;
// Matches the 20 characters of the device id that gui_addipc_on_protocol fills in.
constexpr int kDevidLength = 20;
// Shares the number space of the back end's answers in gui_addipc_show_error, so it has to stay
// distinct from the other codes in that switch.
constexpr int kNoFreeChannel = -3;

// A title's id is its field's id plus ADDIPC_LABEL: the address title is 12560 + 256 = 12816. The
// limits of the address, user and password edits come from the record's field sizes, so a changed
// record changes the edits with it.
const SheetCtrl kRows[] = {
    {K::ipaddr_title, ADDIPC_ADDRESS + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::deviceid_title, ADDIPC_DEVICEID + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::factory_title, ADDIPC_PROTOCOL + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::mgport_title, ADDIPC_PORT + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::transprotocol_title, ADDIPC_TRANSPORT + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::username_title, ADDIPC_USER + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::password_title, ADDIPC_PASSWORD + ADDIPC_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    gui_limited(gui_field(K::ipaddr, ADDIPC_ADDRESS, "sledit", ST_EDIT_NUMBER, EX_NONE), sizeof(IpcChannelParam::address)),
    gui_limited(gui_field(K::deviceid, ADDIPC_DEVICEID, "sledit", ST_EDIT_NOPINYIN_HIDDEN, EX_NONE), kDevidLength),
    gui_field(K::factory, ADDIPC_PROTOCOL, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::mgport, ADDIPC_PORT, "sledit", ST_EDIT_DIGITS, EX_NONE), 5),
    gui_field(K::transprotocol, ADDIPC_TRANSPORT, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::username, ADDIPC_USER, "sledit", ST_EDIT, EX_NONE), sizeof(IpcChannelParam::user)),
    gui_limited(gui_field(K::password, ADDIPC_PASSWORD, "sledit", ST_EDIT_PASSWORD, EX_NONE), sizeof(IpcChannelParam::password)),
    {K::add, ADDIPC_ADD, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::add_continue, ADDIPC_ADD_CONTINUE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// Back-end text may fill its field with no terminator, so the length is bounded by the field's
// size before the string is built.
std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The address and the device id are alternatives: one is hidden whenever the other is shown, each
// with its title.
void ShowAddressOrId(HWND dlg, bool gb28181) {
    gui_show_labeled_ctrl(gb28181 ? MG_SW_SHOW : MG_SW_HIDE, dlg, ADDIPC_DEVICEID);
    gui_show_labeled_ctrl(gb28181 ? MG_SW_HIDE : MG_SW_SHOW, dlg, ADDIPC_ADDRESS);
}

// Zeroes the field first so no old bytes trail a short text. A text of size characters or more
// fills the field and leaves no terminator, so readers must bound their reads by the field's size.
void Copy(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size));
}

// The result is ignored on purpose of staying open: after success or refusal the dialog remains
// for the next camera.
void OnAddContinue(HWND dlg, int) { gui_addipc_add(dlg); }
void OnAdd(HWND dlg, int) {
    // Closes only after a successful add; on a refusal the typed values stay for correction.
    if (gui_addipc_add(dlg) == 0) mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

// A channel number asked for: mode << 16 | channel.
LRESULT OnChanno(HWND dlg, WPARAM wParam, LPARAM) {
    // Unpacks the two halves of wParam: 0x00010003 opens the channel dialog in mode 1 for channel
    // 3.
    gui_channoset_open(static_cast<int>((wParam >> 16) & 0xFFFF), static_cast<int>(wParam & 0xFFFF), dlg);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_IPC_CHANNO, OnChanno}};

// Other code tests g_addipc_hwnd to learn whether the dialog is open, so the handle must not
// outlive the window.
void OnRelease(HWND) { g_addipc_hwnd = HWND_INVALID; }

const SheetCommand kCommands[] = {
    {ADDIPC_PROTOCOL, COMBOBOX_N_SELECTED, gui_addipc_on_protocol},
    {ADDIPC_ADD_CONTINUE, BUTTON_N_CLICKED, OnAddContinue},
    {ADDIPC_ADD, BUTTON_N_CLICKED, OnAdd},
    {IDCANCEL, NOTIFY_ANY, gui_sheet_cancel},
};

const SheetDef kSheet = SheetDef(K::win_addipccustomwin, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_BUTTON_BAR)
                            .rows(kRows)
                            .commands(kCommands)
                            .close_code_in_data()
                            .slot(&g_addipc_hwnd)
                            .create_controls(gui_addipc_create)
                            .on_init(gui_addipc_init)
                            .messages(kMessages)
                            .on_release(OnRelease);

}  // namespace

int gui_addipccustomwin_open(HWND owner) {
    return gui_sheet_open(kSheet, gui_addipccustomwin_proc, gui_trovwin_owner_or(owner));
}

LRESULT gui_addipccustomwin_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// The table's rows are made by the kit; the dialog itself starts on protocol 1.
void gui_addipc_create(HWND) { g_addipc_protocol = 1; }

// Puts the controls in the state that matches protocol 1, the value gui_addipc_create stored:
// address shown, device id hidden, port 8000, first transport, user "admin".
void gui_addipc_init(HWND dlg) {
    ShowAddressOrId(dlg, false);
    gui_ipcset_fill_protocols(dlg, ADDIPC_PROTOCOL);
    // Must agree with the starting g_addipc_protocol, because gui_addipc_add reads that variable
    // and not this list.
    gui_ipc_combo_select(dlg, ADDIPC_PROTOCOL, 1);
    gui_ipc_ctrl_set_number(dlg, ADDIPC_PORT, kDefaultPort);
    gui_ipc_combo_fill(dlg, ADDIPC_TRANSPORT, g_ipc_transport_table, 3, "typecfg");
    gui_ipc_combo_select(dlg, ADDIPC_TRANSPORT, 0);
    gui_ipc_ctrl_set_text(dlg, ADDIPC_USER, "admin");
    gui_ipc_ctrl_focus(dlg, ADDIPC_ADD);
}

// Rebuilds the fields that depend on the protocol. Each enable state is set again on every change,
// since the previous protocol may have left a control disabled.
void gui_addipc_on_protocol(HWND dlg, int) {
    const int protocol = gui_ipc_combo_value(dlg, ADDIPC_PROTOCOL);
    // Kept for gui_addipc_add and gui_addipc_show_error, which do not ask the list again.
    g_addipc_protocol = protocol;
    const bool gb28181 = protocol == IPC_PROTOCOL_GB28181_ID;
    ShowAddressOrId(dlg, gb28181);
    if (gb28181) gui_ipc_ctrl_set_text(dlg, ADDIPC_DEVICEID, "34020000001320000001");
    IpcProtoInfo info{};
    info.protocol = static_cast<uint16_t>(protocol);
    // A failed query may leave partial data, so the defaults fall back to zeroes: port 0 and an
    // empty user for a protocol that is not custom.
    if (sc_get_ipc_proto_info(&info) != 0) info = IpcProtoInfo{};
    // Enabled first and disabled again below for a fixed port; without this step the port would
    // stay locked after leaving a fixed-port protocol.
    gui_enable_labeled_ctrl(dlg, 1, ADDIPC_PORT);
    const bool custom = gui_ipc_is_custom_protocol(protocol);
    // A custom protocol takes its port from its own settings, any other from the back end's
    // defaults.
    gui_ipc_ctrl_set_number(dlg, ADDIPC_PORT, custom ? gui_ipc_custom_port(protocol) : info.port);
    if (gui_ipc_port_fixed(protocol)) gui_enable_labeled_ctrl(dlg, 0, ADDIPC_PORT);
    gui_enable_labeled_ctrl(dlg, custom ? 0 : 1, ADDIPC_TRANSPORT);
    // The list is locked for a custom protocol, so it is put back on value 0 rather than left on
    // an earlier choice the user could no longer change.
    if (custom) gui_ipc_combo_select(dlg, ADDIPC_TRANSPORT, 0);
    gui_ipc_ctrl_set_text(dlg, ADDIPC_USER, Field(info.user, sizeof info.user).c_str());
    // A GB/T 28181 camera is added by its device id, so user and password are locked.
    gui_enable_labeled_ctrl(dlg, gb28181 ? 0 : 1, ADDIPC_USER);
    gui_enable_labeled_ctrl(dlg, gb28181 ? 0 : 1, ADDIPC_PASSWORD);
}

// Channels count from 1 but bits from 0: with bits 0 and 1 set, channels 1 and 2 are taken and the
// answer is 3.
int gui_ipc_first_free_chan(void) {
    ChannelSet used{};
    sc_get_dev_chan_set(&used);
    for (int c = 1; c <= 16; c++)
        if (!big_bit_check(&used, static_cast<uint32_t>(c - 1))) return c;
    return -1;
}

// Checks for a free channel, then the address or device id, then fills the record and sends it.
// The first failed check shows its message and returns -1, so nothing reaches the back end until
// the local checks pass.
int gui_addipc_add(HWND dlg) {
    const int channel = gui_ipc_first_free_chan();
    if (channel < 0) {
        gui_addipc_show_error(kNoFreeChannel, dlg);
        return -1;
    }
    IpcChannelParam record{};
    const int protocol = g_addipc_protocol;
    // One byte longer than the record's field, so a text that fills the field still has its
    // terminator here.
    char text[sizeof record.address + 1] = "";
    if (protocol == IPC_PROTOCOL_GB28181_ID) {
        ShowAddressOrId(dlg, true);
        // The device id travels in the record's address field; there is no separate member filled
        // for it.
        gui_ipc_ctrl_text(dlg, ADDIPC_DEVICEID, text, sizeof text);
        if (gui_ipc_text_not_ascii(text)) {
            gui_msgbox_key("sip_serverid_err", dlg, C::SECTION, MB_ICONSTOP);
            gui_ipc_ctrl_focus(dlg, ADDIPC_DEVICEID);
            return -1;
        }
    } else {
        ShowAddressOrId(dlg, false);
        gui_ipc_ctrl_text(dlg, ADDIPC_ADDRESS, text, sizeof text);
    }
    // Covers both branches: gui_addipc_show_error picks the device id or the address field by the
    // protocol.
    if (!text[0]) {
        gui_addipc_show_error(IPC_ERR_ADDRESS, dlg);
        return -1;
    }
    Copy(record.address, sizeof record.address, text);
    record.protocol = static_cast<uint16_t>(protocol);
    char port[128] = "";
    gui_ipc_ctrl_text(dlg, ADDIPC_PORT, port, sizeof port);
    record.port = gui_ipc_port_value(port);
    record.transport = static_cast<uint8_t>(gui_ipc_combo_value(dlg, ADDIPC_TRANSPORT));
    char user[sizeof record.user + 1] = "", password[sizeof record.password + 1] = "";
    gui_ipc_ctrl_text(dlg, ADDIPC_USER, user, sizeof user);
    gui_ipc_ctrl_text(dlg, ADDIPC_PASSWORD, password, sizeof password);
    Copy(record.user, sizeof record.user, user);
    Copy(record.password, sizeof record.password, password);
    // A camera added by hand, on its first channel.
    record.add_type = 1;
    record.channel = 1;
    // The back end call below works on the selected output, so the selection has to come first.
    gui_output_ctx_select(g_CurOutput);
    const int answer = sc_add_ipc(&record, channel);
    if (answer == 0) {
        // The discovery list is cleared after a successful add, as its entries were found before
        // this camera existed.
        gui_trovwin_clear_list(dlg);
        return 0;
    }
    gui_addipc_show_error(answer, dlg);
    return -1;
}

// Turns a code into a message and, where one field is to blame, moves the focus there after the
// box. Back-end answers and the local kNoFreeChannel both arrive here.
void gui_addipc_show_error(int code, HWND dlg) {
    switch (code) {
    case IPC_ERR_DEVID:
        gui_msgbox_key("sip_serverid_err", dlg, C::SECTION, MB_ICONSTOP);
        gui_ipc_ctrl_focus(dlg, ADDIPC_DEVICEID);
        return;
    case -15:
    case -2: gui_msgbox_key("used_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    case -14: gui_msgbox_key("lanmismatch_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    case -9: gui_msgbox_key("netband_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    case IPC_ERR_PORT:
        // The port edit takes five digits, which allows 99999, so the accepted range 1 to 65535 is
        // spelled out.
        gui_msgbox_range_hint(65535, K::SECTION, K::mgport.name, dlg, 1);
        gui_ipc_ctrl_focus(dlg, ADDIPC_PORT);
        return;
    case IPC_ERR_ADDRESS: {
        // A GB/T 28181 camera is named by its device id: that field is the one to mend.
        const bool gb = g_addipc_protocol == IPC_PROTOCOL_GB28181_ID;
        gui_msgbox_valid_wanted(K::SECTION, gb ? K::deviceid.name : K::ipaddr.name, dlg);
        gui_ipc_ctrl_focus(dlg, gb ? ADDIPC_DEVICEID : ADDIPC_ADDRESS);
        return;
    }
    case -4:
        gui_msgbox_key("ipcadd_conflict", dlg, C::SECTION, MB_ICONINFORMATION);
        gui_ipc_ctrl_focus(dlg, ADDIPC_ADDRESS);
        return;
    case kNoFreeChannel: gui_msgbox_key("addmax_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    // An unlisted code is shown as a number, so a new back-end answer is still reported before it
    // gets its own case.
    default: gui_msgbox_fmt_int(C::SECTION, "savefailed_code", dlg, code); return;
    }
}
