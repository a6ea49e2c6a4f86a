// The IP camera edit dialog.
#include "app/camera/ipcameraset_dialog.h"

#include <cstdio>
#include <cstring>

#include "app/camera/ipc_dialog_fields.h"
#include "app/camera/layout_keys.h"
#include "app/camera/trovwin.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "app/kit/layout_keys.h"
#include "window_show_move.h"
#include "outputs.h"
#include "window_attributes.h"

// Edits one channel's camera settings in a modal sheet. Opening stores the channel here, the
// create step lays out the controls for that kind of channel, and the init step fills them from
// the stored record. Changes of add type or protocol then switch fields on, off or over to others.
// OK builds a record from the controls and sends it to the back end; the sheet closes on success
// and otherwise stays open with a message. The two globals carry the channel and the chosen
// protocol between these steps.
int32_t g_ipcset_channel;
// Set from the record at init and from the combo on each protocol change; saving, the error
// messages and the login fields read it instead of the combo.
int32_t g_ipcset_protocol = 1;

namespace {

using K = layout::ipcameraset;
using C = layout::commons;

constexpr int kAddManual = 1;
constexpr int kBusyCursor = 12;
constexpr int kDevidLength = 20;

const OptionRow kAddTypes[] = {{"addtype_manual", 1}, {"addtype_pnp", 2}};

// The captions first, then the fields.
const SheetCtrl kRows[] = {
    {K::ipcamno_title, gui_caption_id(IPCSET_CHANNEL), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::addtype_title, gui_caption_id(IPCSET_ADDTYPE), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::ipaddr_title, gui_caption_id(IPCSET_ADDRESS), "static", ST_TEXT_RIGHT_LINE_HIDDEN, EX_NONE},
    {K::factory_title, gui_caption_id(IPCSET_PROTOCOL), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::mgport_title, gui_caption_id(IPCSET_PORT), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::chanport_title, gui_caption_id(IPCSET_CHANPORT), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::transprotocol_title, gui_caption_id(IPCSET_TRANSPORT), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::username_title, gui_caption_id(IPCSET_USER), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::password_title, gui_caption_id(IPCSET_PASSWORD), "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::deviceid_title, gui_caption_id(IPCSET_DEVICEID), "static", ST_TEXT_RIGHT_LINE_HIDDEN, EX_NONE},
    gui_field(K::ipcamno, IPCSET_CHANNEL, "static", ST_TEXT, EX_TRANSPARENT),
    gui_field(K::addtype, IPCSET_ADDTYPE, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::ipaddr, IPCSET_ADDRESS, "sledit", ST_EDIT_NUMBER_HIDDEN, EX_NONE), sizeof(IpcChannelParam::address)),
    gui_limited(gui_field(K::deviceid, IPCSET_DEVICEID, "sledit", ST_EDIT_NOPINYIN_HIDDEN, EX_NONE), kDevidLength),
    gui_field(K::factory, IPCSET_PROTOCOL, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::mgport, IPCSET_PORT, "sledit", ST_EDIT_DIGITS, EX_NONE), 5),
    gui_field(K::chanport, IPCSET_CHANPORT, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_field(K::transprotocol, IPCSET_TRANSPORT, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::username, IPCSET_USER, "sledit", ST_EDIT, EX_NONE), sizeof(IpcChannelParam::user)),
    gui_limited(gui_field(K::password, IPCSET_PASSWORD, "sledit", ST_EDIT_PASSWORD, EX_NONE), sizeof(IpcChannelParam::password)),
    {K::ok, IPCSET_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// Channels from 1 up to the device's limit have the add-type choice: with a limit of 8, channel 8
// has it and 9 does not.
bool PoeChannel(int channel) { return channel >= 1 && channel <= gui_ability_ipc_addtype_max(); }

// The y from the layout resource, not the control's current place, so rows already moved do not
// upset the comparison in gui_ipcset_create.
int KeyY(const SheetKey& key) {
    int y = 0;
    gui_res_rect(key.section, key.name, nullptr, &y, nullptr, nullptr);
    return y;
}

// A failed read gives an all-zero record, dropping whatever the call may have written before it
// failed.
IpcChannelParam ReadRecord() {
    IpcChannelParam record{};
    int32_t count = 0;
    if (sc_if_get_ipc_cfg(&record, &count) != 0) record = IpcChannelParam{};
    return record;
}

// A record field may fill its whole array with no terminator, so the length is bounded by the
// array size.
std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// For GB28181 the address field holds the device id and a name in one text. The caller's id needs
// DEVID_SIZE + 1 bytes, because a terminator is put after the full id, and name needs
// DEVID_NAME_SIZE.
void SplitDevid(const IpcChannelParam& record, char* id, char* name) {
    char text[sizeof record.address + 1] = {};
    std::memcpy(text, record.address, sizeof record.address);
    char raw[DEVID_SIZE] = {};
    sc_split_devid_text(raw, name, text);
    std::memcpy(id, raw, DEVID_SIZE);
    id[DEVID_SIZE] = 0;
}

// Both pairs are created hidden, so this has to run once at init for either to appear, and again
// on each protocol change.
void ShowAddressOrId(HWND dlg, bool gb28181) {
    gui_show_labeled_ctrl(gb28181 ? MG_SW_SHOW : MG_SW_HIDE, dlg, IPCSET_DEVICEID);
    gui_show_labeled_ctrl(gb28181 ? MG_SW_HIDE : MG_SW_SHOW, dlg, IPCSET_ADDRESS);
}

void FillChanports(HWND dlg) {
    const HWND combo = gui_sheet_ctrl(dlg, IPCSET_CHANPORT);
    if (!gui_window_valid(combo)) return;
    // Emptied first so that a second fill would not double the entries.
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (int c = 1; c <= 16; c++) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", c);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(text));
    }
}

// Custom protocols fix the camera channel at 1 and the transport at auto.
void CustomFixed(HWND dlg, bool custom) {
    if (custom) {
        gui_ipc_combo_select(dlg, IPCSET_CHANPORT, 1);
        gui_ipc_combo_select(dlg, IPCSET_TRANSPORT, 0);
    }
    // The non-custom case switches both controls on whatever the add type, so a caller that wants
    // them off has to disable them after this call. It also leaves their selections as they are.
    gui_enable_labeled_ctrl(dlg, custom ? 0 : 1, IPCSET_CHANPORT);
    gui_enable_labeled_ctrl(dlg, custom ? 0 : 1, IPCSET_TRANSPORT);
}

void gui_ipcset_on_ok_action(HWND dlg, int id) { gui_ipcset_on_ok(dlg, id); }

const SheetCommand kCommands[] = {
    {IPCSET_ADDTYPE, COMBOBOX_N_SELECTED, gui_ipcset_on_addtype},
    {IPCSET_PROTOCOL, COMBOBOX_N_SELECTED, gui_ipcset_on_protocol},
    {IPCSET_OK, BUTTON_N_CLICKED, gui_ipcset_on_ok_action},
};

const SheetDef kSheet = SheetDef(K::win_ipcameraset, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .close_code_in_data()
                            .create_controls(gui_ipcset_create)
                            .on_init(gui_ipcset_init);

}  // namespace

int gui_ipcameraset_open(int channel, HWND owner) {
    // Stored before the sheet opens, since gui_ipcset_create and gui_ipcset_init read the channel
    // from here.
    g_ipcset_channel = channel;
    return gui_sheet_open(kSheet, gui_ipcameraset_proc, gui_trovwin_owner_or(owner));
}

LRESULT gui_ipcameraset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// A channel without the add-type choice gets no add-type row, and the rows below it move up to
// close the hole. Captions and fields move by their own heights plus the gap: with the first
// caption at y 20, height 30, and the add-type caption at 60, the gap is 10 and captions move up
// 40; fields 32 high move 42.
void gui_ipcset_create(HWND dlg) {
    const bool poe = PoeChannel(g_ipcset_channel);
    int gap = 0, labelShift = 0, ctrlShift = 0;
    int titleY, titleH, firstY, firstH, addH;
    if (gui_res_rect(K::SECTION, K::addtype_title.name, nullptr, &titleY, nullptr, &titleH) &&
        gui_res_rect(K::SECTION, K::ipcamno_title.name, nullptr, &firstY, nullptr, &firstH))
        gap = titleY - firstY - firstH;
    if (!poe) {
        labelShift = gap + titleH;
        gui_res_rect(K::SECTION, K::addtype.name, nullptr, nullptr, nullptr, &addH);
        ctrlShift = gap + addH;
    }
    const int below = KeyY(K::addtype_title);
    for (const SheetCtrl& row : kRows) {
        if (!poe && (row.id == IPCSET_ADDTYPE || row.id == gui_caption_id(IPCSET_ADDTYPE))) continue;
        const HWND w = gui_sheet_create_row(dlg, row, nullptr);
        // The OK button and the rows at or above the add-type caption keep their layout place.
        if (poe || !gui_window_valid(w) || row.id == IPCSET_OK || KeyY(row.key) <= below) continue;
        Rect r{};
        mg_GetWindowRect(w, &r);
        // Relies on the caption ids lying at or above the channel's caption id and the field ids
        // below it.
        const int shift = row.id >= gui_caption_id(IPCSET_CHANNEL) ? labelShift : ctrlShift;
        mg_MoveWindow(w, r.left, r.top - shift, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

void gui_ipcset_init(HWND dlg) {
    const IpcChannelParam record = ReadRecord();
    // Has to be set before gui_ipcset_enable_fields, which decides the login fields by it.
    g_ipcset_protocol = record.protocol;
    char text[32];
    std::snprintf(text, sizeof text, "D%d", g_ipcset_channel);
    gui_ipc_ctrl_set_text(dlg, IPCSET_CHANNEL, text);
    // Other channels have no such combo, as gui_ipcset_create left it out.
    if (PoeChannel(g_ipcset_channel)) {
        gui_ipc_combo_fill(dlg, IPCSET_ADDTYPE, kAddTypes, 2, K::SECTION);
        gui_ipc_combo_select(dlg, IPCSET_ADDTYPE, record.add_type);
    }
    gui_ipcset_enable_fields(1, dlg);
    if (record.protocol == IPC_PROTOCOL_GB28181_ID) {
        char id[DEVID_SIZE + 1] = {}, name[DEVID_NAME_SIZE] = {};
        SplitDevid(record, id, name);
        gui_ipc_ctrl_set_text(dlg, IPCSET_DEVICEID, id);
        // The name goes into the hidden address field, so it is already there if the user switches
        // to another protocol.
        gui_ipc_ctrl_set_text(dlg, IPCSET_ADDRESS, name);
        ShowAddressOrId(dlg, true);
    } else {
        gui_ipc_ctrl_set_text(dlg, IPCSET_ADDRESS, Field(record.address, sizeof record.address).c_str());
        ShowAddressOrId(dlg, false);
    }
    gui_ipcset_fill_protocols(dlg, IPCSET_PROTOCOL);
    gui_ipc_combo_select(dlg, IPCSET_PROTOCOL, record.protocol);
    const bool custom = gui_ipc_is_custom_protocol(record.protocol);
    gui_ipc_ctrl_set_number(dlg, IPCSET_PORT, custom ? gui_ipc_custom_port(record.protocol) : record.port);
    if (gui_ipc_port_fixed(record.protocol)) gui_enable_labeled_ctrl(dlg, 0, IPCSET_PORT);
    FillChanports(dlg);
    gui_ipc_combo_fill(dlg, IPCSET_TRANSPORT, g_ipc_transport_table, 3, "typecfg");
    // For a custom protocol the record's values are passed over, as CustomFixed selects the fixed
    // ones.
    if (!custom) {
        gui_ipc_combo_select(dlg, IPCSET_CHANPORT, record.channel);
        gui_ipc_combo_select(dlg, IPCSET_TRANSPORT, record.transport);
    }
    CustomFixed(dlg, custom);
    gui_ipc_ctrl_set_text(dlg, IPCSET_USER, Field(record.user, sizeof record.user).c_str());
    gui_ipc_ctrl_set_text(dlg, IPCSET_PASSWORD, "");
    // Comes last because CustomFixed may have switched the camera channel and transport on again.
    if (record.add_type == 2) gui_ipcset_enable_fields(0, dlg);
}

void gui_ipcset_enable_fields(int enable, HWND dlg) {
    for (int id : {IPCSET_ADDRESS, IPCSET_PROTOCOL, IPCSET_PORT, IPCSET_CHANPORT, IPCSET_TRANSPORT})
        gui_enable_labeled_ctrl(dlg, enable, id);
    // GB28181 keeps the user and password off even when the other fields are enabled.
    const int login = g_ipcset_protocol == IPC_PROTOCOL_GB28181_ID ? 0 : enable;
    gui_enable_labeled_ctrl(dlg, login, IPCSET_USER);
    gui_enable_labeled_ctrl(dlg, login, IPCSET_PASSWORD);
}

void gui_ipcset_on_addtype(HWND dlg, int) {
    gui_ipcset_enable_fields(gui_ipc_combo_value(dlg, IPCSET_ADDTYPE) == kAddManual ? 1 : 0, dlg);
}

void gui_ipcset_on_protocol(HWND dlg, int) {
    const IpcChannelParam record = ReadRecord();
    // Stored before any field changes, so that a save or an error message works with the new
    // choice.
    g_ipcset_protocol = gui_ipc_combo_value(dlg, IPCSET_PROTOCOL);
    const int protocol = g_ipcset_protocol;
    if (protocol == IPC_PROTOCOL_GB28181_ID) {
        ShowAddressOrId(dlg, true);
        char id[DEVID_SIZE + 1] = "34020000002000000001", name[DEVID_NAME_SIZE] = {};
        // The stored id replaces the default only if the stored protocol is GB28181 too; otherwise
        // the record's address is no device id.
        if (record.protocol == IPC_PROTOCOL_GB28181_ID) SplitDevid(record, id, name);
        gui_ipc_ctrl_set_text(dlg, IPCSET_DEVICEID, id);
    } else {
        ShowAddressOrId(dlg, false);
        // The stored address is then the combined text, so just its name part is shown. With any
        // other stored protocol the address field keeps what it holds.
        if (record.protocol == IPC_PROTOCOL_GB28181_ID) {
            char id[DEVID_SIZE + 1] = {}, name[DEVID_NAME_SIZE] = {};
            SplitDevid(record, id, name);
            gui_ipc_ctrl_set_text(dlg, IPCSET_ADDRESS, name);
        }
    }
    IpcProtoInfo info{};
    // The protocol goes in as the key of the query. If the query fails, the zeroed info gives port
    // 0 and an empty user.
    info.protocol = static_cast<uint16_t>(protocol);
    if (sc_get_ipc_proto_info(&info) != 0) info = IpcProtoInfo{};
    const bool custom = gui_ipc_is_custom_protocol(protocol);
    // Switched on first because the previous protocol may have had a fixed port and left the field
    // disabled.
    gui_enable_labeled_ctrl(dlg, 1, IPCSET_PORT);
    gui_ipc_ctrl_set_number(dlg, IPCSET_PORT, custom ? 0 : info.port);
    if (gui_ipc_port_fixed(protocol)) gui_enable_labeled_ctrl(dlg, 0, IPCSET_PORT);
    CustomFixed(dlg, custom);
    gui_ipc_ctrl_set_text(dlg, IPCSET_USER, Field(info.user, sizeof info.user).c_str());
    const int login = protocol == IPC_PROTOCOL_GB28181_ID ? 0 : 1;
    gui_enable_labeled_ctrl(dlg, login, IPCSET_USER);
    gui_enable_labeled_ctrl(dlg, login, IPCSET_PASSWORD);
}

// Starts from the stored record, so what the dialog does not edit survives, and an add type other
// than manual changes only the type and protocol. Returns 0 on success, a code of the dialog's own
// for a bad id or an empty address, or else the back end's answer.
int gui_ipcset_save(HWND dlg) {
    IpcChannelParam record = ReadRecord();
    const int protocol = g_ipcset_protocol;
    int addType = kAddManual;
    if (PoeChannel(g_ipcset_channel)) addType = gui_ipc_combo_value(dlg, IPCSET_ADDTYPE);
    record.add_type = static_cast<uint8_t>(addType);
    record.protocol = static_cast<uint16_t>(protocol);
    if (addType == kAddManual) {
        // One byte longer than the record's field, so a text of full length still has its
        // terminator here; the record itself then holds it without one.
        char text[sizeof record.address + 1] = "";
        if (protocol == IPC_PROTOCOL_GB28181_ID) {
            gui_ipc_ctrl_text(dlg, IPCSET_DEVICEID, text, sizeof text);
            if (gui_ipc_text_not_ascii(text)) return IPC_ERR_DEVID;
        } else {
            gui_ipc_ctrl_text(dlg, IPCSET_ADDRESS, text, sizeof text);
        }
        if (!text[0]) return IPC_ERR_ADDRESS;
        // The copy brings no terminator along, so the old text has to be wiped: "xyz" over
        // "abcdef" would otherwise read "xyzdef".
        std::memset(record.address, 0, sizeof record.address);
        std::memcpy(record.address, text, strnlen(text, sizeof record.address));
        char port[128] = "";
        gui_ipc_ctrl_text(dlg, IPCSET_PORT, port, sizeof port);
        record.port = gui_ipc_port_value(port);
        record.channel = static_cast<uint8_t>(gui_ipc_combo_value(dlg, IPCSET_CHANPORT));
        record.transport = static_cast<uint8_t>(gui_ipc_combo_value(dlg, IPCSET_TRANSPORT));
        char user[sizeof record.user + 1] = "", password[sizeof record.password + 1] = "";
        gui_ipc_ctrl_text(dlg, IPCSET_USER, user, sizeof user);
        gui_ipc_ctrl_text(dlg, IPCSET_PASSWORD, password, sizeof password);
        std::memset(record.user, 0, sizeof record.user);
        std::memcpy(record.user, user, strnlen(user, sizeof record.user));
        std::memset(record.password, 0, sizeof record.password);
        std::memcpy(record.password, password, strnlen(password, sizeof record.password));
        record.flag = 0;
    }
    // The early returns all lie above this line, so none of them leaves the busy cursor showing.
    SetCursor(GetSystemCursor(kBusyCursor));
    gui_output_ctx_select(g_CurOutput);
    const int answer = sc_if_set_ipc_cfg(g_ipcset_channel, &record);
    SetCursor(GetSystemCursor(0));
    return answer;
}

void gui_ipcset_on_ok(HWND dlg, int) {
    const int code = gui_ipcset_save(dlg);
    // -6 closes the dialog just as success does, without a message. After any other code it stays
    // open with the entries in place.
    if (code == 0 || code == -6) {
        mg_SendMessage(dlg, MSG_CLOSE, 0, 1);
        return;
    }
    gui_ipcset_show_error(code, dlg);
}

void gui_ipcset_show_error(int code, HWND dlg) {
    switch (code) {
    case IPC_ERR_DEVID:
        // The focus stays: the id field is hidden but for one protocol.
        gui_msgbox_key("sip_serverid_err", dlg, C::SECTION, MB_ICONSTOP);
        return;
    case -15: gui_msgbox_key("used_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    case -14: gui_msgbox_key("lanmismatch_hint", dlg, C::SECTION, MB_ICONINFORMATION); return;
    case IPC_ERR_PORT:
        gui_msgbox_range_hint(65535, K::SECTION, K::mgport.name, dlg, 1);
        gui_ipc_ctrl_focus(dlg, IPCSET_PORT);
        return;
    case IPC_ERR_ADDRESS: {
        // One code serves both fields, so the protocol tells which of them is on show and gets the
        // hint and the focus.
        const bool gb = g_ipcset_protocol == IPC_PROTOCOL_GB28181_ID;
        gui_msgbox_valid_wanted(K::SECTION, gb ? K::deviceid.name : K::ipaddr.name, dlg);
        gui_ipc_ctrl_focus(dlg, gb ? IPCSET_DEVICEID : IPCSET_ADDRESS);
        return;
    }
    case -5: gui_msgbox_key("savefailed", dlg, C::SECTION, MB_ICONSTOP); return;
    case -4:
        gui_msgbox_key("ipcadd_conflict", dlg, C::SECTION, MB_ICONINFORMATION);
        gui_ipc_ctrl_focus(dlg, IPCSET_ADDRESS);
        return;
    case -6: return;
    default: gui_msgbox_fmt_int(C::SECTION, "savefailed_code", dlg, code); return;
    }
}
