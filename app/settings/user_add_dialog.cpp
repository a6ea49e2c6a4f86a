// The user add dialog.
#include "app/settings/user_add_dialog.h"

#include <cstring>
#include <memory>

#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_checks.h"
#include "app/settings/user_manage_page.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "edit.h"
#include "ip_edit.h"
#include "message.h"
#include "outputs.h"
#include "trackbar.h"

// Runs a modal dialog that puts one new user into a free slot of the user table. Opening copies
// g_user_edit_index here, ReadForm prepares g_useradd_form for that slot, and gui_useradd_init
// fills in what the bindings leave out. OK runs gui_useradd_check_save, which rereads the table,
// stores the controls into the form, checks the name and then the password, and writes the whole
// table back. Its code goes to gui_user_form_end together with gui_useradd_show_error. The slot
// must be known before the form is read, and the form stored before it is checked.
int32_t g_useradd_index;

namespace {

using K = layout::useradd;

constexpr DWORD kMacEdit = ST_CHILD | IPS_NOTIFY | IPS_MAC;

// A row's caption, right-aligned against its field.
constexpr SheetCtrl Caption(SheetKey key, int id) { return {key, id, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED}; }

// The layout's captions are the fields' grey tips.
const SheetCtrl kRows[] = {
    {K::ok, USERADD_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    Caption(K::username_title, USERADD_NAME_TITLE),
    Caption(K::password_title, USERADD_NAME_TITLE + 1),
    Caption(K::confirm_title, USERADD_NAME_TITLE + 2),
    Caption(K::level_title, USERADD_NAME_TITLE + 3),
    Caption(K::usermac_title, USERADD_NAME_TITLE + 4),
    gui_field(K::username, USERADD_NAME, "sledit", ST_CODE_EDIT),
    gui_field(K::password, USERADD_PASSWORD, "sledit", ST_PASSWORD),
    gui_field(K::confirm, USERADD_CONFIRM, "sledit", ST_PASSWORD),
    gui_field(K::level, USERADD_LEVEL, "combobox", ST_COMBO_LIST),
    Caption(K::passwdlevel, USERADD_LEVEL_TITLE),
    {K::strength, USERADD_STRENGTH, "trackbar", ST_STRENGTH_BAR, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 3}},
    gui_field(K::usermac, USERADD_MAC, "ipedit", kMacEdit),
    {K::passwdtip, USERADD_TIP, "static", ST_TEXT_MULTILINE | ST_TEXT_LINE, EX_FRAMED, LOOK_RULE, {}, {}, -1, true},
};
// Paired by index with kTipFields: entry i is the tip of field i, so both arrays must change
// together.
const SheetKey kTipKeys[] = {K::username, K::password, K::confirm};
const int kTipFields[] = {USERADD_NAME, USERADD_PASSWORD, USERADD_CONFIRM};

// Holds what ReadForm prepared until gui_useradd_check_save stores the controls into it; the
// checks and the new record then read from here.
UserForm g_useradd_form;

// The MAC address has no binding. It is shown by gui_useradd_init, and its control is named
// separately when the form is stored.
const SheetBinding kFields[] = {
    {USERADD_NAME, SHEET_FIELD(UserForm, name), SHOW_TEXT},
    {USERADD_PASSWORD, SHEET_FIELD(UserForm, password), SHOW_TEXT},
    {USERADD_CONFIRM, SHEET_FIELD(UserForm, confirm), SHOW_TEXT},
    {USERADD_LEVEL, SHEET_FIELD(UserForm, level), SHOW_ITEM_VALUE, {}, {}, SheetOptions(g_user_form_levels, K::SECTION)},
};

// A full table names no control, as no field of the dialog is to blame for it.
const ResultRow kErrors[] = {
    {USER_ERR_MISMATCH, K::passwdmismatch, BOX_ERROR, USERADD_CONFIRM, USERADD_CONFIRM},
    {USER_ERR_NAME_EMPTY, K::namenull, BOX_INFO, 0, USERADD_NAME},
    {USER_ERR_NAME_REFUSED, K::invalidname, BOX_INFO, 0, USERADD_NAME},
    {USER_ERR_NAME_USED, K::nameused, BOX_INFO, 0, USERADD_NAME},
    {USER_ERR_NO_SLOT, K::user_limit, BOX_INFO, 0, 0},
    {USER_ERR_PASSWORD_EMPTY, K::passwdnull, BOX_ERROR, 0, USERADD_PASSWORD},
    {USER_ERR_PASSWORD_WEAK, K::passwdinvalid, BOX_ERROR, 0, USERADD_PASSWORD},
    {USER_ERR_NAME_RESERVED, K::name_invalid, BOX_INFO, 0, USERADD_NAME},
};

// Guards the indexing of the user table; the slot comes from a global that other code sets too.
bool ValidSlot(int slot) { return slot >= 0 && slot < USER_COUNT; }

void gui_useradd_before_rows(HWND, LPARAM) { g_useradd_index = g_user_edit_index; }

// A new user: empty fields, "low", and the slot's MAC address; the slot's
// rights start from the back end's defaults.
int ReadForm(UserForm* form) {
    UserForm& f = *form;
    // Cleared before the slot is tested, so that even an invalid slot shows empty fields and not
    // what was typed for the user before.
    f = UserForm{};
    if (!ValidSlot(g_useradd_index)) return 0;
    UserRecord& slot = g_user_table.user[g_useradd_index];
    // This writes into the shared g_user_table. The record that gets saved takes no rights from
    // here: gui_useradd_check_save builds it from an empty one in its own table.
    sc_get_default_rights(&slot);
    gui_mac_to_text(f.mac, slot.mac, sizeof f.mac);
    return 0;
}

void gui_useradd_init(HWND dialog) {
    for (size_t i = 0; i < sizeof kTipFields / sizeof kTipFields[0]; i++)
        gui_ctrl_send(dialog, kTipFields[i], SLEDIT_SETTIP, 63,
                      reinterpret_cast<LPARAM>(gui_res_caption(kTipKeys[i].section, kTipKeys[i].name)));
    // The password field starts empty, so the bar starts at the bottom of its 0 to 3 range.
    gui_ctrl_send(dialog, USERADD_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    gui_ctrl_set_text(dialog, USERADD_TIP, gui_res_caption("commons", "passwd_rule"));
    // Uses the text ReadForm made from the slot's address, so the form must have been read by now.
    gui_ctrl_set_text(dialog, USERADD_MAC, g_useradd_form.mac);
    gui_ctrl_focus(dialog, USERADD_OK);
}

void OnPassword(HWND dialog, int) {
    // One byte longer than the record's name, which leaves room for the terminator when a name
    // fills the whole field.
    char name[sizeof(UserRecord::name) + 1] = "";
    // Read from the control, because g_useradd_form does not get the typed name until OK is
    // pressed.
    gui_ctrl_get_text(dialog, USERADD_NAME, name, sizeof name);
    gui_passwd_strength_show(dialog, USERADD_PASSWORD, USERADD_STRENGTH, name);
}

void OnOk(HWND dialog, int) { gui_user_form_end(dialog, gui_useradd_check_save(dialog), gui_useradd_show_error); }

const SheetCommand kCommands[] = {
    {USERADD_OK, BUTTON_N_CLICKED, OnOk},
    {USERADD_PASSWORD, SLEDIT_N_UPDATE, OnPassword},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

const SheetDef kSheet = SheetDef(K::win_useradd, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_useradd_form)
                            .before_rows(gui_useradd_before_rows)
                            .on_init(gui_useradd_init)
                            .on_close(gui_user_table_reread)
                            .keys(kKeys);

}  // namespace

int gui_useradd_open(HWND owner) {
    // Without the dialog's layout nothing opens and the result is 0, the same value a successful
    // save returns.
    if (!gui_res_caption_found(K::SECTION, K::win_useradd.name)) return 0;
    return gui_sheet_open(kSheet, gui_useradd_proc, owner);
}

LRESULT gui_useradd_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

int gui_useradd_check_save(HWND dialog) {
    // The work is done on a private copy, so a refusal halfway leaves g_user_table as it was.
    auto table = std::make_unique<UserTable>();
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(table.get());
    // A first name byte other than zero marks a slot as taken. If slot 3 was free at opening but
    // has a name in the fresh table, the first free slot is used instead.
    if (!ValidSlot(g_useradd_index) || table->user[g_useradd_index].name[0]) {
        const int slot = gui_user_free_slot(*table);
        if (slot < 0) return USER_ERR_NO_SLOT;
        // Both indexes move together, so that the dialog and the users of g_user_edit_index mean
        // the same slot.
        g_useradd_index = g_user_edit_index = slot;
    }
    if (!gui_user_form_store(kSheet, dialog, &g_useradd_form, USERADD_MAC)) return USER_FORM_REFUSED;
    const UserForm& f = g_useradd_form;
    // Needs the final slot and the fresh table, so it comes after both. The first failing check
    // decides the code: a bad name is reported before a bad password.
    const int named = gui_user_name_check(*table, g_useradd_index, f.name);
    if (named != 0) return named;
    const int checked = gui_passwd_check(f.name, f.password, f.confirm);
    if (checked != 0) return checked;
    UserRecord& user = table->user[g_useradd_index];
    // Emptied first, so that nothing a former user left in the slot carries over; password, level
    // and MAC address must be set after this.
    user = UserRecord{};
    // The length is capped at the record's field, which may be filled without a terminator. A
    // shorter name is ended by the zeros already there: five letters copy five bytes.
    std::memcpy(user.name, f.name, strnlen(f.name, sizeof user.name));
    gui_user_set_password(&user, f.password);
    // The new user's rights are the defaults of his level.
    gui_user_set_level(&user, f.level);
    gui_text_to_mac(f.mac, user.mac);
    gui_output_ctx_select(g_CurOutput);
    // The whole table goes back, the other users as they were read at the start of the save.
    return sc_if_set_user_cfg(table.get());
}

void gui_useradd_show_error(HWND dialog, int code) { gui_result_tell(dialog, kErrors, code); }
