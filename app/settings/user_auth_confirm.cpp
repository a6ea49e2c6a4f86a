// The administrator's confirmation dialog.
#include "app/settings/user_auth_confirm.h"

#include <cstdio>

#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_checks.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "edit.h"
#include "message.h"
#include "outputs.h"

namespace {

using K = layout::userauth_confirm;

const SheetCtrl kRows[] = {
    gui_title_row(K::confirm_title, USERAUTH_TITLE),
    gui_field(K::confirm, USERAUTH_FIELD, "sledit", ST_CHILD | ES_PASSWORD),
    {K::ok, USERAUTH_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, USERAUTH_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The extra byte holds the terminator of a password as long as the record's field.
struct ConfirmForm {
    char password[sizeof(UserRecord::password) + 1];
};
ConfirmForm g_confirm_form;

const SheetBinding kFields[] = {{USERAUTH_FIELD, SHEET_FIELD(ConfirmForm, password), SHOW_TEXT}};

// Fills the form with nothing each time it is read, so the field does not show the password of an
// earlier confirmation.
int EmptyForm(ConfirmForm* form) {
    *form = ConfirmForm{};
    return 0;
}

void gui_userauth_confirm_init(HWND dialog) {
    gui_ctrl_focus(dialog, USERAUTH_FIELD);
}

const ResultRow kErrors[] = {{USERAUTH_WRONG_PASSWORD, K::passwderror, BOX_ERROR, USERAUTH_FIELD, USERAUTH_FIELD}};

// A login of the administrator with the typed password; the handle it
// gives is not kept.
void gui_userauth_confirm_on_ok(HWND dialog, int) {
    gui_output_ctx_select(g_CurOutput);
    // Read afresh because the login below takes its name from this table.
    sc_if_get_user_cfg(&g_user_table);
    // A form that cannot be stored ends the attempt before any login, and the dialog stays open.
    if (gui_sheet_store(dialog, &g_confirm_form) != 0) return;
    char name[sizeof(UserRecord::name) + 1];
    // The administrator is the user in slot 0. The buffer is one byte longer than the record's
    // name to leave room for a terminator.
    gui_user_name_of(g_user_table.user[0], name);
    int32_t handle = 0;
    const int result = sc_user_login(&handle, name, g_confirm_form.password);
    if (result == 0) {
        // The 1 in the last argument is the close code, which gui_userauth_confirm_open reports as
        // confirmed.
        mg_SendMessage(dialog, MSG_CLOSE, 0, 1);
        return;
    }
    // No close message is sent here, so after a failed login the password can be typed again.
    gui_result_tell(dialog, kErrors, result);
}

// Closes with code 0, which the opener reports as not confirmed.
void Cancel(HWND dialog, int) { mg_SendMessage(dialog, MSG_CLOSE, 0, 0); }

const SheetCommand kCommands[] = {
    {USERAUTH_OK, BUTTON_N_CLICKED, gui_userauth_confirm_on_ok},
    {USERAUTH_CANCEL, BUTTON_N_CLICKED, Cancel},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

// The close code travels in the message's lParam, where OK puts 1 and Cancel 0; close_code_in_data
// must stay in step with those two senders.
const SheetDef kSheet = SheetDef(K::win_userauthconfirm, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .painted(BACK_DIALOG)
                            .close_code_in_data()
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<EmptyForm>(&g_confirm_form)
                            .on_init(gui_userauth_confirm_init)
                            .keys(kKeys);

}  // namespace

int gui_userauth_confirm_open(HWND owner) {
    // Only a close code of exactly 1 counts as confirmed. Whatever else gui_sheet_open returns,
    // negative values included, becomes 0, so callers can test the result as a plain yes or no.
    return gui_sheet_open(kSheet, gui_userauth_confirm_proc, owner) == 1 ? 1 : 0;
}

LRESULT gui_userauth_confirm_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}
