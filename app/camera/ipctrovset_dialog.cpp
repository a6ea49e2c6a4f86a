// The network settings dialog of a found device.
#include "app/camera/ipctrovset_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/camera/ipc_dialog_fields.h"
#include "app/camera/layout_keys.h"
#include "app/camera/trovwin.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "app/kit/layout_keys.h"
#include "window_show_move.h"
#include "outputs.h"
#include "window_attributes.h"

// Lets the user change the network settings of one found device. gui_ipctrovset_open copies the
// chosen row's record into the globals below, then runs the modal sheet, whose init step fills the
// fields from that copy. OK gathers the fields into a TrovNetParam and hands it to the back end. A
// zero result closes the dialog with code 1; any other result is turned into a message and no
// close is sent, so the user can correct the entry.
int32_t g_ipctrovset_row;
// A copy by value, so the dialog keeps working on the same device even if the discovery list
// changes under it.
TrovDeviceInfo g_ipctrovset_device;

namespace {

using K = layout::ipctrovset;
using C = layout::commons;

// Each label's id is its field's id plus TROVSET_LABEL, for example 19282 + 256 = 19538 for the
// address. Keep that offset for new rows, as init shows and hides a label and field together by
// the field's id alone. The address and device id rows both exist, and the protocol decides which
// one is seen.
const SheetCtrl kRows[] = {
    {K::ipcno_title, TROVSET_NO + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::ipcmac_title, TROVSET_MAC + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::ipaddr_title, TROVSET_ADDRESS + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::deviceid_title, TROVSET_DEVICEID + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::ipcsubmask_title, TROVSET_MASK + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::ipcmgport_title, TROVSET_PORT + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    {K::password_title, TROVSET_PASSWORD + TROVSET_LABEL, "static", ST_TEXT_RIGHT_LINE, EX_NONE},
    gui_field(K::ipcno, TROVSET_NO, "static", ST_TEXT, EX_TRANSPARENT),
    gui_field(K::ipcmac, TROVSET_MAC, "static", ST_TEXT, EX_TRANSPARENT),
    gui_field(K::ipaddr, TROVSET_ADDRESS, "ipedit", ST_IP_ADDRESS_HIDDEN, EX_TRANSPARENT),
    gui_limited(gui_field(K::deviceid, TROVSET_DEVICEID, "sledit", ST_EDIT_NOPINYIN_HIDDEN, EX_NONE), 20),
    gui_field(K::ipcsubmask, TROVSET_MASK, "ipedit", ST_IP_MASK, EX_TRANSPARENT),
    gui_limited(gui_field(K::ipcmgport, TROVSET_PORT, "sledit", ST_EDIT_DIGITS, EX_NONE), 5),
    gui_limited(gui_field(K::password, TROVSET_PASSWORD, "sledit", ST_EDIT_PASSWORD, EX_NONE), 16),
    {K::ok, TROVSET_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, TROVSET_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// Init, save and the error messages all ask this, so the field shown, the field read and the field
// blamed stay the same one.
bool Gb28181() { return g_ipctrovset_device.protocol == IPC_PROTOCOL_GB28181_ID; }

void OnOk(HWND dlg, int id) { gui_ipctrovset_on_ok(dlg, id); }

// OK acts only on a click, while Cancel closes on whatever notification arrives under its id.
const SheetCommand kCommands[] = {
    {TROVSET_OK, BUTTON_N_CLICKED, OnOk},
    {TROVSET_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_ipctrovset, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .close_code_in_data()
                            .create_controls(gui_ipctrovset_create)
                            .on_init(gui_ipctrovset_init);

void Copy(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size));
}

}  // namespace

int gui_ipctrovset_open(int row, HWND owner) {
    // Both globals must be set before the sheet opens, because init reads them.
    g_ipctrovset_row = row;
    // A row outside the list gives an all-zero record instead of reading past the array.
    g_ipctrovset_device = row >= 0 && row < TROV_DEVICE_MAX ? g_trov_devices[row] : TrovDeviceInfo{};
    return gui_sheet_open(kSheet, gui_ipctrovset_proc, owner);
}

LRESULT gui_ipctrovset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// The labels, the fields and OK and Cancel, as the table gives them.
void gui_ipctrovset_create(HWND dlg) { gui_sheet_create_rows(dlg); }

// The device's own settings fill the fields; only the password starts empty.
void gui_ipctrovset_init(HWND dlg) {
    const TrovDeviceInfo& d = g_ipctrovset_device;
    char text[32];
    // Rows count from 0 but the number shown counts from 1, so row 0 reads 001.
    std::snprintf(text, sizeof text, "00%d", g_ipctrovset_row + 1);
    gui_ipc_ctrl_set_text(dlg, TROVSET_NO, text);
    char mac[32] = "";
    gui_mac_to_text(mac, d.mac, sizeof mac);
    gui_ipc_ctrl_set_text(dlg, TROVSET_MAC, mac);
    gui_show_labeled_ctrl(Gb28181() ? MG_SW_SHOW : MG_SW_HIDE, dlg, TROVSET_DEVICEID);
    gui_show_labeled_ctrl(Gb28181() ? MG_SW_HIDE : MG_SW_SHOW, dlg, TROVSET_ADDRESS);
    // The id may fill its whole array without a terminator, so its length is bounded before it
    // becomes a string.
    gui_ipc_ctrl_set_text(dlg, TROVSET_DEVICEID, std::string(d.devid, strnlen(d.devid, sizeof d.devid)).c_str());
    gui_ipc_ctrl_set_text(dlg, TROVSET_ADDRESS, gui_ipv4_text(d.ipv4).c_str());
    gui_ipc_ctrl_set_text(dlg, TROVSET_MASK, gui_ipv4_text(d.mask).c_str());
    gui_ipc_ctrl_set_number(dlg, TROVSET_PORT, d.port);
    gui_ipc_ctrl_focus(dlg, TROVSET_CANCEL);
}

int gui_ipctrovset_save(HWND dlg) {
    TrovNetParam param{};
    // The MAC and protocol come from the copied record, as the user cannot edit them here.
    std::memcpy(param.mac, g_ipctrovset_device.mac, sizeof param.mac);
    param.protocol = g_ipctrovset_device.protocol;
    char text[128] = "";
    // One address member carries either the device id or the IP address, whichever the protocol
    // calls for; the hidden field is ignored.
    gui_ipc_ctrl_text(dlg, Gb28181() ? TROVSET_DEVICEID : TROVSET_ADDRESS, text, sizeof text);
    Copy(param.address, sizeof param.address, text);
    gui_ipc_ctrl_text(dlg, TROVSET_MASK, text, sizeof text);
    Copy(param.mask, sizeof param.mask, text);
    gui_ipc_ctrl_text(dlg, TROVSET_PORT, text, sizeof text);
    param.port = gui_ipc_port_value(text);
    // Sixteen characters, the field's input limit, plus the terminator.
    char password[17] = "";
    gui_ipc_ctrl_text(dlg, TROVSET_PASSWORD, password, sizeof password);
    Copy(param.password, sizeof param.password, password);
    gui_output_ctx_select(g_CurOutput);
    return sc_trov_set_net(&param);
}

void gui_ipctrovset_on_ok(HWND dlg, int) {
    const int code = gui_ipctrovset_save(dlg);
    if (code == 0) {
        // The 1 in lParam is the close code that tells the opener the settings were accepted.
        mg_SendMessage(dlg, MSG_CLOSE, 0, 1);
        return;
    }
    gui_ipctrovset_show_error(code, dlg);
}

// Answers whose message is the same for every protocol. 0x2000D0 and -4 are missing because their
// rows are built when needed.
const ResultRow kErrors[] = {
    gui_result_wanted(0x2000D4, K::ipcsubmask, TROVSET_MASK),
    {-7, K::passwdfail, BOX_ERROR, TROVSET_PASSWORD, TROVSET_PASSWORD},
    {-6, C::savefailed, BOX_ERROR},
    {-3, K::notsupport, BOX_INFO},
    {-2, K::netfail, BOX_INFO},
};

// The address's field and the port's range follow the protocol.
void gui_ipctrovset_show_error(int code, HWND dlg) {
    if (code == 0x2000D0) {
        const ResultRow row = Gb28181() ? gui_result_wanted(code, K::deviceid, TROVSET_DEVICEID)
                                        : gui_result_wanted(code, K::ipaddr, TROVSET_ADDRESS);
        gui_result_tell(dlg, &row, 1, code);
    } else if (code == -4) {
        // The lowest port named in the message depends on the protocol: 2000 to 65535 for protocol
        // 1, 1 to 65535 for the rest.
        const ResultRow row = gui_result_range(code, K::ipcmgport, g_ipctrovset_device.protocol == 1 ? 2000 : 1, 65535, TROVSET_PORT);
        gui_result_tell(dlg, &row, 1, code);
    } else {
        gui_result_tell(dlg, kErrors, code);
    }
}
