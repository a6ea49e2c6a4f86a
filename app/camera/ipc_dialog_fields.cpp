// The IP camera dialogs' shared fields.
#include "app/camera/ipc_dialog_fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "window.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Fills, reads and sets the controls of a dialog, each found by dialog and id, and converts or
// checks text typed into them. List items carry a value of their own: protocols take theirs from
// the back end's list, kept in g_ipc_proto_list, and option lists from a table whose keys are
// looked up as captions.
IpcProtoList g_ipc_proto_list;
// The value is not the row's position: TCP is the second row but carries 6.
const OptionRow g_ipc_transport_table[3] = {
    {"transfer_prot_auto", 0},
    {"transfer_prot_tcp", 6},
    {"transfer_prot_udp", 5},
};

void gui_ipcset_fill_protocols(HWND dialog, int id) {
    const HWND combo = gui_sheet_ctrl(dialog, id);
    if (gui_window_valid(combo)) mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    std::memset(&g_ipc_proto_list, 0, sizeof g_ipc_proto_list);
    // A failed read may have left part of the list written, so it is cleared again and the combo
    // stays empty.
    if (sc_get_ipc_proto_list(&g_ipc_proto_list) != 0) std::memset(&g_ipc_proto_list, 0, sizeof g_ipc_proto_list);
    if (!gui_window_valid(combo)) return;
    for (const IpcProtoEntry& e : g_ipc_proto_list.entry) {
        if (!e.name[0]) continue;
        // One byte longer than the field, so a name that fills it completely still ends in a zero.
        char name[sizeof e.name + 1] = {};
        std::memcpy(name, e.name, sizeof e.name);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(e.id), reinterpret_cast<LPARAM>(name));
    }
}

void gui_ipc_combo_fill(HWND dialog, int id, const OptionRow* table, int count, const char* section) {
    const HWND combo = gui_sheet_ctrl(dialog, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (int i = 0; i < count; i++)
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(table[i].value),
                       reinterpret_cast<LPARAM>(gui_res_caption(section, table[i].key)));
}

void gui_ipc_combo_select(HWND dialog, int id, int value) { gui_ctrl_select(dialog, id, value); }

int gui_ipc_combo_value(HWND dialog, int id) { return gui_ctrl_selected(dialog, id); }

void gui_ipc_ctrl_text(HWND dialog, int id, char* out, int size) {
    // A negative size would turn into a huge size_t below, so it is turned away here.
    if (!out || size <= 0) return;
    out[0] = 0;
    gui_ctrl_get_text(dialog, id, out, static_cast<size_t>(size));
}

void gui_ipc_ctrl_set_text(HWND dialog, int id, const char* text) { gui_ctrl_set_text(dialog, id, text); }

void gui_ipc_ctrl_set_number(HWND dialog, int id, long long number) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", number);
    gui_ipc_ctrl_set_text(dialog, id, text);
}

void gui_ipc_ctrl_focus(HWND dialog, int id) { gui_ctrl_focus(dialog, id); }

// The answer is the same for any protocol: the main port of the custom setting, or the default
// when it can't be read.
int gui_ipc_custom_port(int protocol) {
    (void)protocol;
    gui_output_ctx_select(g_MainOutput);
    CustomProtoCfg cfg{};
    if (sc_if_get_custom_proto_cfg(&cfg) != 0) return IPC_CUSTOM_PORT_DEFAULT;
    return static_cast<int>(cfg.main.port);
}

int32_t gui_ipc_port_value(const char* text) {
    if (!text) return 0;
    char* end = nullptr;
    // Text without leading digits gives 0, and "80abc" gives 80. Where long has 64 bits,
    // 4294967376 would narrow to 80 without the limits below; with them it becomes 2147483647.
    const long value = std::strtol(text, &end, 10);
    // A value past the port range stays past it, so that the store refuses it.
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
    if (value < -0x7FFFFFFF) return -0x7FFFFFFF;
    return static_cast<int32_t>(value);
}

int gui_ipc_text_not_ascii(const char* text) {
    // The cast matters where char is signed: byte 0xC3 would compare as -61 and pass for ASCII.
    // Null and empty text give 0.
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return 1;
    return 0;
}
