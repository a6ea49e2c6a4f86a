// The port mapping dialog: the kind's external port bound to a one-field
// form whose store is the back end's port request; a port the device takes
// goes into the tab's copy of the configuration and ends the dialog.
#include "app/settings/network_portmap_dialog.h"

#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/kit/layout_keys.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_upnp_tab.h"
#include "backend/sc_interface.h"
#include "edit.h"
#include "message.h"
#include "window.h"

// Edits the external port of one mapping kind in a modal sheet whose steps share the kind through
// g_upnp_port_kind. The number travels from g_upnp_cfg into g_port_form, then to sc_set_upnp_port;
// once accepted, it is written back to the same g_upnp_cfg entry. A refusal goes to PortRefused,
// which leaves g_upnp_cfg as it was.
int32_t g_upnp_port_kind;

// The names are looked up in the commons layout section, not this dialog's own; ShowKind passes
// the row count as a literal 4, so a new row needs that changed too.
const OptionRow g_upnp_port_kinds[4] = {
    {"map_port_web", UPNP_PORT_WEB},
    {"map_port_rtsp", UPNP_PORT_RTSP},
    {"map_port_admin", UPNP_PORT_ADMIN},
    {"map_port_https", UPNP_PORT_HTTPS},
};

namespace {

using K = layout::upnpportset;

// Kinds count from 1 but g_upnp_cfg.port from 0, so callers check here before indexing with kind -
// 1.
bool KnownKind(int kind) { return kind >= 1 && kind <= UPNP_PORT_KINDS; }

struct PortForm {
    int32_t port;
};
PortForm g_port_form;

const SheetCtrl kRows[] = {
    gui_split_row({K::porttype, PORTMAP_KIND, "static", ST_TEXT, EX_FRAMED}, 4),
    gui_split_row(gui_field(K::port_ex, PORTMAP_PORT, "sledit", ST_EDIT | ES_DIGITSONLY), 4),
    {K::ok, PORTMAP_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, PORTMAP_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};
const SheetBinding kFields[] = {
    {PORTMAP_PORT, SHEET_FIELD(PortForm, port), SHOW_NUMBER, {1, 65535}},
};

// Takes the tab's copy without asking the device, so it cannot fail: kind 2 reads port[1], and an
// unknown kind gives 0.
int ReadPort(PortForm* form) {
    form->port = KnownKind(g_upnp_port_kind) ? g_upnp_cfg.port[g_upnp_port_kind - 1].external_port : 0;
    return 0;
}
// The back end gets the kind itself, counted from 1, not the array index.
int WritePort(const PortForm* form) { return sc_set_upnp_port(g_upnp_port_kind, form->port); }

const ResultRow kRefusals[] = {
    {UPNP_PORT_CONFLICT, K::upnp_err_port_conflict, BOX_INFO, 0, PORTMAP_PORT},
    gui_result_range(UPNP_QUIET, K::port_ex, 1, 65535, PORTMAP_PORT),
};
// A code with no row in kRefusals falls back to the general error box.
void PortRefused(HWND dialog, int code) {
    if (!gui_result_told(dialog, kRefusals, code)) gui_msgbox_key(K::upnp_err.name, dialog, K::SECTION, BOX_ERROR);
}

// The device took the port: the tab's list shows it from its copy.
void PortTaken(HWND dialog) {
    // The cast loses nothing for a port within the bound range, as 65535 is the largest uint16_t.
    if (KnownKind(g_upnp_port_kind))
        g_upnp_cfg.port[g_upnp_port_kind - 1].external_port = static_cast<uint16_t>(g_port_form.port);
    // Posted, not sent, so this handler returns before the close is processed.
    mg_PostMessage(dialog, MSG_CLOSE, 1, 0);
}

void ShowKind(HWND dialog) {
    char caption[64] = "";
    gui_option_caption(g_upnp_port_kinds, 4, layout::commons::SECTION, g_upnp_port_kind, caption, sizeof caption);
    gui_ctrl_set_text(dialog, PORTMAP_KIND, caption);
    // Only the four kinds have a port to show.
    if (!KnownKind(g_upnp_port_kind)) gui_ctrl_set_text(dialog, PORTMAP_PORT, "");
    gui_ctrl_focus(dialog, PORTMAP_CANCEL);
}

const SheetCommand kCommands[] = {
    {PORTMAP_OK, BUTTON_N_CLICKED, gui_sheet_apply},
    {PORTMAP_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_upnpportset, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadPort, WritePort>(&g_port_form)
                            .store_failed(PortRefused)
                            .after_store(PortTaken)
                            .on_init(ShowKind);

}  // namespace

// The kind is set before the sheet opens because ReadPort and ShowKind read it while the dialog is
// being filled.
int gui_upnpportset_open(HWND tab, int kind) {
    g_upnp_port_kind = kind;
    return gui_sheet_open(kSheet, gui_upnpportset_proc, tab);
}

LRESULT gui_upnpportset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}
