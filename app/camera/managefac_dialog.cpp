// The custom protocol manager.
#include "app/camera/managefac_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/camera/ipc_dialog_fields.h"
#include "app/camera/layout_keys.h"
#include "app/camera/trovwin.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Edits the custom camera protocols in one modal sheet that shows a single protocol at a time. On
// opening, the cache is cleared, the lists are filled and protocol 0 is shown; the fields then
// stand for the protocol at g_custom_proto_cur. Choosing another protocol first sets the edited
// one in the back end and keeps it in the cache, while Apply also calls the back end's save and
// closes the sheet. Each set call sends the records of all protocols, so the cache also supplies
// those the user never opened. Codes from a refused save come back to gui_managefac_show_error,
// which puts the focus on the field at fault.
CustomProtoCacheEntry g_custom_proto_cache[CUSTOM_PROTO_COUNT];
// Zero-based index into the cache; the matching protocol id is CUSTOM_PROTO_FIRST_ID plus this
// index. It must not move until the fields on screen have been saved, because gui_managefac_save
// writes them to whichever entry it names.
int32_t g_custom_proto_cur;

namespace {

using K = layout::managefac;

// The number is what goes into the stream record's transport byte. gui_managefac_fill passes the
// row count as a plain 3, so a new row needs that number changed in both calls.
const OptionRow kStreamTransports[] = {
    {"transfer_prot_auto", 0},
    {"transfer_prot_udp", 1},
    {"transfer_prot_over_rtsp", 2},
};

// The port field takes five digits, so 99999 can be typed; numbers over 65535 are left to the back
// end, whose answer gui_managefac_show_error turns into a range hint.
const SheetCtrl kRows[] = {
    {K::no_title, MANAGEFAC_NO_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_TRANSPARENT},
    gui_field(K::no, MANAGEFAC_NO, "combobox", ST_COMBO_LIST, EX_NONE),
    {K::name_title, MANAGEFAC_NAME_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_TRANSPARENT},
    gui_limited(gui_field(K::name, MANAGEFAC_NAME, "sledit", ST_EDIT, EX_NONE), 16),
    {K::stream_title, MANAGEFAC_HEAD + 0, "static", ST_COLUMN_HEAD, EX_TRANSPARENT},
    {K::type_title, MANAGEFAC_HEAD + 1, "static", ST_COLUMN_HEAD, EX_TRANSPARENT},
    {K::protocol_title, MANAGEFAC_HEAD + 2, "static", ST_COLUMN_HEAD, EX_TRANSPARENT},
    {K::port_title, MANAGEFAC_HEAD + 3, "static", ST_COLUMN_HEAD, EX_TRANSPARENT},
    {K::path_title, MANAGEFAC_HEAD + 4, "static", ST_COLUMN_HEAD, EX_TRANSPARENT},
    {K::enable_main, MANAGEFAC_ENABLE_MAIN, "button", ST_CHECK, EX_TRANSPARENT},
    gui_field(K::type_main, MANAGEFAC_TYPE_MAIN, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_field(K::protocol_main, MANAGEFAC_PROTOCOL_MAIN, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::port_main, MANAGEFAC_PORT_MAIN, "sledit", ST_EDIT_DIGITS, EX_NONE), 5),
    gui_limited(gui_field(K::path_main, MANAGEFAC_PATH_MAIN, "sledit", ST_EDIT_NOPINYIN, EX_NONE), 256),
    {K::enable_sub, MANAGEFAC_ENABLE_SUB, "button", ST_CHECK, EX_TRANSPARENT},
    gui_field(K::type_sub, MANAGEFAC_TYPE_SUB, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_field(K::protocol_sub, MANAGEFAC_PROTOCOL_SUB, "combobox", ST_COMBO_LIST, EX_NONE),
    gui_limited(gui_field(K::port_sub, MANAGEFAC_PORT_SUB, "sledit", ST_EDIT_DIGITS, EX_NONE), 5),
    gui_limited(gui_field(K::path_sub, MANAGEFAC_PATH_SUB, "sledit", ST_EDIT_NOPINYIN, EX_NONE), 256),
    {K::example, MANAGEFAC_EXAMPLE, "static", ST_TEXT, EX_FRAMED},
    {K::apply, MANAGEFAC_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// The fields that are greyed with the sub stream. Its check box is not among them, or a sub stream
// once switched off could not be switched on again.
const int kSubFields[] = {MANAGEFAC_TYPE_SUB, MANAGEFAC_PROTOCOL_SUB, MANAGEFAC_PORT_SUB, MANAGEFAC_PATH_SUB};

// The definition is taken from the window, as kSheet is only defined further down.
void ArmApply(HWND dlg) { gui_sheet_arm_apply(*gui_sheet_def_of(dlg), dlg, 1); }

// Lists the stream types for one stream, 0 for main and 1 for sub. The box is emptied before the
// back end is asked, so a failed call leaves it empty, not holding old rows.
void FillTypes(HWND dlg, int id, int stream) {
    const HWND combo = gui_sheet_ctrl(dlg, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    ResolutionList list{};
    if (sc_get_custom_proto_list(&list, stream) != 0) return;
    for (const OptionListEntry& e : list.entry) {
        // An entry of -1 is unused; the loop goes on past it, so used entries may follow a gap.
        if (e.value == -1) continue;
        // The entry's text may fill its whole array with no end mark; the extra zeroed byte ends
        // the copy in that case too.
        char text[sizeof e.text + 1] = {};
        std::memcpy(text, e.text, sizeof e.text);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(e.value), reinterpret_cast<LPARAM>(text));
    }
}

// The caller passes the four control ids, so the same code serves the main and the sub row.
void ShowStream(HWND dlg, const CustomProtoStream& s, int type, int transport, int port, int path) {
    gui_ipc_combo_select(dlg, type, s.type);
    gui_ipc_combo_select(dlg, transport, s.transport);
    char text[16];
    std::snprintf(text, sizeof text, "%u", s.port);
    gui_ipc_ctrl_set_text(dlg, port, text);
    // The path may fill its array without a terminator, so the string is built from a bounded
    // length before its c_str is handed on.
    gui_ipc_ctrl_set_text(dlg, path, std::string(s.path, strnlen(s.path, sizeof s.path)).c_str());
}

// The reverse of ShowStream, and it always marks the stream as enabled. The main stream is
// therefore on after any save, and the sub stream may only be read this way while its box is
// ticked.
void ReadStream(HWND dlg, CustomProtoStream* s, int type, int transport, int port, int path) {
    s->enabled = 1;
    s->type = gui_ipc_combo_value(dlg, type);
    s->transport = static_cast<uint8_t>(gui_ipc_combo_value(dlg, transport));
    char text[9] = "";
    gui_ipc_ctrl_text(dlg, port, text, sizeof text);
    // An empty field gives port 0, which is passed on as it is for the back end to judge.
    s->port = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    char value[sizeof s->path + 1] = "";
    gui_ipc_ctrl_text(dlg, path, value, sizeof value);
    // Clearing first keeps the tail of a longer old path out of the record: "/ch1" over
    // "/live/main" would otherwise leave "e/main" behind it. A path that fills the array is stored
    // without a terminator.
    std::memset(s->path, 0, sizeof s->path);
    std::memcpy(s->path, value, strnlen(value, sizeof s->path));
}

// Compares with the names gui_managefac_fill fetched. Both length and text must match, so "cam"
// does not collide with "cam1" (3 against 4), and letter case counts. An empty name is never
// taken, as unnamed entries are skipped.
bool NameTaken(const char* name, size_t length) {
    for (const IpcProtoEntry& e : g_ipc_proto_list.entry) {
        // The protocol's own entry is passed over, or saving it with its name unchanged would be
        // refused as a conflict.
        if (!e.name[0] || e.id == CUSTOM_PROTO_FIRST_ID + g_custom_proto_cur) continue;
        if (strnlen(e.name, sizeof e.name) == length && std::strncmp(e.name, name, sizeof e.name) == 0) return true;
    }
    return false;
}

// The back end's record is one for every protocol (its call names none):
// a protocol read from it keeps the name the protocol list gives it, or
// every protocol would show the first one's and be refused as taking a
// name already used when the user leaves it unchanged.
void NameFromList(CustomProtoCfg* cfg, int index) {
    // When the list has no named entry for this id, the loop ends without a copy and the record
    // keeps the name it came with.
    for (const IpcProtoEntry& e : g_ipc_proto_list.entry) {
        if (e.id != CUSTOM_PROTO_FIRST_ID + index || !e.name[0]) continue;
        // Bounded by the smaller of the two arrays, so the copy neither reads past the list's name
        // nor writes past the record's.
        const size_t length = strnlen(e.name, std::min(sizeof e.name, sizeof cfg->name));
        std::memset(cfg->name, 0, sizeof cfg->name);
        std::memcpy(cfg->name, e.name, length);
        return;
    }
}

// The record of every protocol as the user left it: edits kept, records
// shown, and the back end's record for those never shown.
void AllRecords(CustomProtoCfg* all, int output) {
    for (int i = 0; i < CUSTOM_PROTO_COUNT; i++) {
        CustomProtoCacheEntry& e = g_custom_proto_cache[i];
        // Only entries that are neither edited nor read cost a call to the back end. If that read
        // fails the entry stays unmarked, so the next save tries it again, and what the entry
        // holds goes into the array.
        if (!e.cached && !e.loaded) {
            // The read names no output in its arguments, so the output is selected right before
            // it.
            gui_output_ctx_select(output);
            if (sc_if_get_custom_proto_cfg(&e.cfg) == 0) {
                e.loaded = 1;
                NameFromList(&e.cfg, i);
            }
        }
        all[i] = e.cfg;
    }
}

void OnSwitch(HWND dlg, int id) { gui_managefac_on_switch(dlg, id); }
void OnApply(HWND dlg, int id) { gui_managefac_on_apply(dlg, id); }
void OnClose(HWND dlg, int) { mg_SendMessage(dlg, MSG_CLOSE, 0, 0); }
constexpr SheetAction kArmOnly = nullptr;  // the change arms Apply

// The reset has to come first: the cache and the index are globals that outlive the window, and
// the fill shows whichever protocol the index names.
void OnInit(HWND dlg) {
    gui_managefac_reset(g_MainOutput);
    gui_managefac_fill(dlg, g_MainOutput);
    gui_ipc_ctrl_focus(dlg, MANAGEFAC_APPLY);
}

// Rows with kArmOnly store nothing, since the fields are read from the controls only in
// gui_managefac_save. The protocol box reacts to a completed selection alone, because its handler
// saves and reloads the whole form.
const SheetCommand kCommands[] = {
    {IDCANCEL, NOTIFY_ANY, OnClose},
    {MANAGEFAC_OK, NOTIFY_ANY, OnApply},
    {MANAGEFAC_APPLY, NOTIFY_ANY, OnApply},
    {MANAGEFAC_NO, COMBOBOX_N_SELECTED, OnSwitch},
    {MANAGEFAC_ENABLE_SUB, NOTIFY_ANY, gui_managefac_on_sub_enable},
    {MANAGEFAC_NAME, SLEDIT_N_UPDATE, kArmOnly},
    {MANAGEFAC_NAME, NOTIFY_ANY_CHANGE, kArmOnly},
    {MANAGEFAC_TYPE_MAIN, NOTIFY_ANY_CHANGE, kArmOnly, MANAGEFAC_PATH_MAIN},
    {MANAGEFAC_TYPE_SUB, NOTIFY_ANY_CHANGE, kArmOnly, MANAGEFAC_PATH_SUB},
};

const SheetDef kSheet = SheetDef(K::win_managefacwin, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .apply_button(MANAGEFAC_APPLY)
                            .create_controls(gui_managefac_create)
                            .on_init(OnInit);

}  // namespace

int gui_managefac_open(HWND owner) {
    return gui_sheet_open(kSheet, gui_managefac_proc, gui_trovwin_owner_or(owner));
}

LRESULT gui_managefac_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// The table's controls: the protocol, its name and a row per stream.
void gui_managefac_create(HWND dlg) { gui_sheet_create_rows(dlg); }

// Zeroing the entries clears both the cached and the loaded marks, which discards kept edits and
// makes the next use of each protocol read the back end again.
void gui_managefac_reset(int output) {
    g_custom_proto_cur = 0;
    std::memset(g_custom_proto_cache, 0, sizeof g_custom_proto_cache);
    gui_output_ctx_select(output);
}

// The lists are filled before gui_managefac_show runs, since that selects rows in them and takes
// the protocol's name from g_ipc_proto_list.
void gui_managefac_fill(HWND dlg, int output) {
    const HWND no = gui_sheet_ctrl(dlg, MANAGEFAC_NO);
    if (gui_window_valid(no)) {
        mg_SendMessage(no, COMBOBOX_REMOVEALL, 0, 0);
        const char* title = gui_res_caption(K::SECTION, K::custom_fac_title.name);
        for (int i = 0; i < CUSTOM_PROTO_COUNT; i++) {
            char text[96];
            // The text counts from 1 while the row's value counts from 0: the row ending in 5
            // carries the value 4, which is the cache index.
            std::snprintf(text, sizeof text, "%s %d", title, i + 1);
            mg_SendMessage(no, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        }
        gui_ctrl_select(dlg, MANAGEFAC_NO, g_custom_proto_cur);
    }
    // The protocol names the name check compares with.
    if (sc_get_ipc_proto_list(&g_ipc_proto_list) != 0) std::memset(&g_ipc_proto_list, 0, sizeof g_ipc_proto_list);
    FillTypes(dlg, MANAGEFAC_TYPE_MAIN, 0);
    FillTypes(dlg, MANAGEFAC_TYPE_SUB, 1);
    gui_ipc_combo_fill(dlg, MANAGEFAC_PROTOCOL_MAIN, kStreamTransports, 3, "typecfg");
    gui_ipc_combo_fill(dlg, MANAGEFAC_PROTOCOL_SUB, kStreamTransports, 3, "typecfg");
    gui_managefac_show(dlg, output);
}

// Shows a cached entry as it stands; any other is read afresh, even when it is already marked as
// loaded. Returns -1 for an index out of range.
int gui_managefac_show(HWND dlg, int output) {
    const int cur = g_custom_proto_cur;
    if (cur < 0 || cur >= CUSTOM_PROTO_COUNT) return -1;
    CustomProtoCacheEntry& e = g_custom_proto_cache[cur];
    if (!e.cached) {
        gui_output_ctx_select(output);
        // Read into a local record, so a failed read returns with the cache entry and the fields
        // unchanged.
        CustomProtoCfg cfg{};
        const int answer = sc_if_get_custom_proto_cfg(&cfg);
        if (answer != 0) return answer;
        NameFromList(&cfg, cur);
        e.cfg = cfg;
        e.loaded = 1;
    }
    const CustomProtoCfg& cfg = e.cfg;
    gui_ipc_ctrl_set_text(dlg, MANAGEFAC_NAME, std::string(cfg.name, strnlen(cfg.name, sizeof cfg.name)).c_str());
    gui_ctrl_set_check(dlg, MANAGEFAC_ENABLE_MAIN, cfg.main.enabled != 0);
    // The main stream is always on.
    gui_ctrl_enable(dlg, MANAGEFAC_ENABLE_MAIN, false);
    ShowStream(dlg, cfg.main, MANAGEFAC_TYPE_MAIN, MANAGEFAC_PROTOCOL_MAIN, MANAGEFAC_PORT_MAIN, MANAGEFAC_PATH_MAIN);
    gui_ctrl_set_check(dlg, MANAGEFAC_ENABLE_SUB, cfg.sub.enabled != 0);
    // The protocol shown before may have left these greyed. They are enabled, filled and then
    // greyed again if this sub stream is off, so its stored values can still be seen.
    for (int id : kSubFields) gui_ctrl_enable(dlg, id, true);
    ShowStream(dlg, cfg.sub, MANAGEFAC_TYPE_SUB, MANAGEFAC_PROTOCOL_SUB, MANAGEFAC_PORT_SUB, MANAGEFAC_PATH_SUB);
    if (!cfg.sub.enabled)
        for (int id : kSubFields) gui_ctrl_enable(dlg, id, false);
    return 0;
}

// Changes only which fields can be used. Their contents stay, and the record's enabled flag
// follows when the form is saved.
void gui_managefac_on_sub_enable(HWND dlg, int) {
    const bool on = gui_ctrl_checked(dlg, MANAGEFAC_ENABLE_SUB);
    for (int id : kSubFields) gui_ctrl_enable(dlg, id, on);
    ArmApply(dlg);
}

// Returns 0, the name conflict code or the back end's own code. With switching set, the record is
// set in the back end and kept as cached; without it, the records are saved as well.
int gui_managefac_save(HWND dlg, int output, int switching) {
    gui_output_ctx_select(output);
    CustomProtoCfg cfg{};
    // The edit starts from a full record, so members that have no control here keep their values.
    // If the read fails, the cached record is the base.
    if (sc_if_get_custom_proto_cfg(&cfg) != 0) cfg = g_custom_proto_cache[g_custom_proto_cur].cfg;
    char name[sizeof cfg.name + 1] = "";
    gui_ipc_ctrl_text(dlg, MANAGEFAC_NAME, name, sizeof name);
    const size_t length = strnlen(name, sizeof cfg.name);
    // Checked before anything is written, so a conflict leaves both the back end and the cache as
    // they were.
    if (NameTaken(name, length)) return MANAGEFAC_ERR_NAME_CONFLICT;
    std::memset(cfg.name, 0, sizeof cfg.name);
    std::memcpy(cfg.name, name, length);
    ReadStream(dlg, &cfg.main, MANAGEFAC_TYPE_MAIN, MANAGEFAC_PROTOCOL_MAIN, MANAGEFAC_PORT_MAIN, MANAGEFAC_PATH_MAIN);
    // With the box unticked only the flag is cleared. Type, transport, port and path stay as in
    // the base record, and what stands in the greyed fields is not read.
    if (gui_ctrl_checked(dlg, MANAGEFAC_ENABLE_SUB))
        ReadStream(dlg, &cfg.sub, MANAGEFAC_TYPE_SUB, MANAGEFAC_PROTOCOL_SUB, MANAGEFAC_PORT_SUB, MANAGEFAC_PATH_SUB);
    else
        cfg.sub.enabled = 0;
    // The back end checks all sixteen with the one in hand as edited.
    CustomProtoCfg all[CUSTOM_PROTO_COUNT];
    AllRecords(all, output);
    // Must follow AllRecords, which fills this slot too, with the cached record from before the
    // edit.
    all[g_custom_proto_cur] = cfg;
    gui_output_ctx_select(output);
    const int answer = sc_if_set_custom_proto_cfg(all);
    // On a refusal the cache keeps the former record, while the user's input is still in the
    // controls to be corrected.
    if (answer != 0) return answer;
    CustomProtoCacheEntry& e = g_custom_proto_cache[g_custom_proto_cur];
    e.cfg = cfg;
    // The mark makes gui_managefac_show use this record when the user comes back to the protocol,
    // in place of a new read. The save call is left to Apply.
    if (switching) {
        e.cached = 1;
        return 0;
    }
    gui_output_ctx_select(output);
    return sc_save_custom_proto_cfg();
}

void gui_managefac_on_switch(HWND dlg, int) {
    // The current protocol chosen again saves and shows it as any other.
    const int chosen = gui_ipc_combo_value(dlg, MANAGEFAC_NO);
    // The fields still belong to the old protocol, so they are saved before the index moves. Going
    // from 0 to 4, entry 0 takes the fields and is marked cached, then the index becomes 4 and
    // that record is shown.
    const int code = gui_managefac_save(dlg, g_MainOutput, 1);
    if (code != 0) {
        gui_managefac_show_error(code, dlg);
        // The box already shows the new choice; it is put back to the protocol whose values are
        // still in the fields.
        gui_ipc_combo_select(dlg, MANAGEFAC_NO, g_custom_proto_cur);
        return;
    }
    if (chosen < 0 || chosen >= CUSTOM_PROTO_COUNT) return;
    g_custom_proto_cur = chosen;
    gui_managefac_show(dlg, g_MainOutput);
    // The switch has set the records but not saved them, so Apply stays available even if nothing
    // more is edited.
    ArmApply(dlg);
}

// The sheet closes only after a successful save; otherwise it stays open with the input in place.
void gui_managefac_on_apply(HWND dlg, int) {
    const int code = gui_managefac_save(dlg, g_MainOutput, 0);
    if (code == 0) {
        mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
        return;
    }
    gui_managefac_show_error(code, dlg);
}

// Port and name-form errors have hints of their own in the switch; the others are looked up in the
// table. A code found in neither shows nothing and leaves the focus alone.
void gui_managefac_show_error(int code, HWND dlg) {
    struct Row {
        int code;
        const char* key;  // a message of the section; null for the name's two hints and the range hints
        int focus;
    };
    switch (code) {
    case MANAGEFAC_ERR_NAME_NAME:
        gui_msgbox_valid_wanted(K::SECTION, K::name.name, dlg);
        gui_ipc_ctrl_focus(dlg, MANAGEFAC_NAME);
        return;
    case MANAGEFAC_ERR_NAME_HINT:
        gui_msgbox_name_hint(K::SECTION, K::name.name, dlg);
        gui_ipc_ctrl_focus(dlg, MANAGEFAC_NAME);
        return;
    case 0x200265:
        // 65535 is the highest port number there is, as ports are 16 bits wide.
        gui_msgbox_range_hint(65535, K::SECTION, K::port_main.name, dlg, 1);
        gui_ipc_ctrl_focus(dlg, MANAGEFAC_PORT_MAIN);
        return;
    case 0x200268:
        gui_msgbox_range_hint(65535, K::SECTION, K::port_sub.name, dlg, 1);
        gui_ipc_ctrl_focus(dlg, MANAGEFAC_PORT_SUB);
        return;
    default: break;
    }
    // Main and sub share a message and differ in the focus: 0x200266 and 0x200269 both show
    // err_path, but go to the main and the sub path field.
    static const Row kMessages[] = {
        {MANAGEFAC_ERR_NAME_CONFLICT, "err_name_confict", MANAGEFAC_NAME},
        {0x200266, "err_path", MANAGEFAC_PATH_MAIN},
        {0x200267, "err_type", MANAGEFAC_TYPE_MAIN},
        {0x200269, "err_path", MANAGEFAC_PATH_SUB},
        {0x20026A, "err_type", MANAGEFAC_TYPE_SUB},
    };
    for (const Row& r : kMessages) {
        if (r.code != code) continue;
        gui_msgbox_key(r.key, dlg, K::SECTION, MB_ICONINFORMATION);
        gui_ipc_ctrl_focus(dlg, r.focus);
        return;
    }
}
