// The activation dialog in its password-restore mode.
#include "app/frame/activation_dialog.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/device_activation.h"
#include "app/frame/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

// Shows user 0's name read-only, takes a new password twice and writes it into that user's record.
// The tables below describe the controls, commands and messages, and the sheet kit calls the
// handlers named in them. InitValues has to fill g_activation_user first, because both the
// strength bar and the final check compare against it. OK runs gui_activation_apply, whose result
// decides whether the dialog closes with 1 or stays open with an error shown.
char g_activation_user[32];
IpcActivateList g_activation_ipc_list;

namespace {

using K = layout::activation;

// Only the caption depends on this value here; the controls and the store step are the same in
// every mode.
constexpr int kRestoreMode = 4;

const SheetCtrl kRows[] = {
    {K::username_title, ACTIVATION_NAME_TITLE, "static", ST_TEXT_RIGHT, EX_FRAME},
    gui_field(K::username, ACTIVATION_NAME, "sledit", ST_READONLY_EDIT, EX_FRAME),
    {K::newpasswd_title, ACTIVATION_PASSWD_TITLE, "static", ST_TEXT_RIGHT, EX_FRAME},
    {K::newconfirm_title, ACTIVATION_PASSWD_TITLE, "static", ST_TEXT_RIGHT, EX_FRAME},
    // The layout's captions are the password fields' grey tips.
    gui_field(K::newpasswd, ACTIVATION_NEWPASSWD, "sledit", ST_PASSWORD, EX_FRAME),
    gui_field(K::newconfirm, ACTIVATION_CONFIRM, "sledit", ST_PASSWORD, EX_FRAME),
    {K::passwdlevel, ACTIVATION_LEVEL, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED},
    {K::strength, ACTIVATION_STRENGTH, "trackbar", ST_STRENGTH_BAR, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 3}},
    {K::ok, ACTIVATION_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, ACTIVATION_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::passwdtip, ACTIVATION_TIP, "static", ST_TEXT_MULTILINE, EX_FRAMED},
};

// The two password fields, as the store step reads them.
struct PasswordForm {
    // One byte more than the longest password, for the terminator.
    char password[LOGIN_PASSWD_MAX + 1];
    char confirm[LOGIN_PASSWD_MAX + 1];
};
// gui_sheet_store follows these rows to copy each control's text into its PasswordForm member, so
// a new field needs both a member and a row.
const SheetBinding kFields[] = {
    {ACTIVATION_NEWPASSWD, SHEET_FIELD(PasswordForm, password), SHOW_TEXT},
    {ACTIVATION_CONFIRM, SHEET_FIELD(PasswordForm, confirm), SHOW_TEXT},
};

// The cameras are offered the password typed.
void CloseAfterStore(HWND dialog) {
    // The text is read while the dialog still exists; after MSG_CLOSE the control could no longer
    // supply it.
    char password[LOGIN_PASSWD_MAX + 1] = "";
    gui_ctrl_get_text(dialog, ACTIVATION_NEWPASSWD, password, sizeof password);
    gui_passwd_ask_sync(dialog, password);
    mg_SendMessage(dialog, MSG_CLOSE, 0, 1);
}

}  // namespace

void gui_activation_on_ok(HWND dialog, int) {
    const int result = gui_activation_apply(dialog);
    if (result == 0) {
        gui_msgbox_key(K::passwd_restore_ok.name, dialog, K::SECTION, 64);
        ChannelSet channels{};
        sc_get_dev_chan_set(&channels);
        // With no channel in the set there is no camera to offer the password to, so the dialog
        // closes without asking.
        if (big_bit_empty(&channels) == 1)
            mg_SendMessage(dialog, MSG_CLOSE, 0, 1);
        else
            CloseAfterStore(dialog);
        return;
    }
    gui_activation_show_error(dialog, result, ACTIVATION_NEWPASSWD, ACTIVATION_CONFIRM);
    // These two codes end the dialog with 1, as a stored password does; after any other error it
    // stays open for another try.
    const auto code = static_cast<uint32_t>(result);
    if (code == PASSWD_ERR_ACTIVATED || code == PASSWD_ERR_CAMERA_ACTIVATED) CloseAfterStore(dialog);
}

void gui_activation_on_init(HWND dialog) {
    g_activate_hwnd = dialog;
}

void gui_activation_on_shutdown(HWND dialog, int) { gui_activation_ask_shutdown(dialog, K::SECTION); }

namespace {

void InitValues(HWND dialog) {
    // Each field gets its own caption from the layout section as its tip.
    for (int id : {static_cast<int>(ACTIVATION_NEWPASSWD), static_cast<int>(ACTIVATION_CONFIRM)}) {
        const SheetKey& key = id == ACTIVATION_NEWPASSWD ? K::newpasswd : K::newconfirm;
        gui_ctrl_send(dialog, id, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, key.name)));
    }
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    // The precision stops the read at the end of the record's name field, which may lack a
    // terminator; the buffer size cuts the copy to 31 characters.
    std::snprintf(g_activation_user, sizeof g_activation_user, "%.*s",
                  static_cast<int>(sizeof g_user_table.user[0].name), g_user_table.user[0].name);
    gui_ctrl_set_text(dialog, ACTIVATION_NAME, g_activation_user);
    gui_ctrl_send(dialog, ACTIVATION_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    gui_ctrl_set_text(dialog, ACTIVATION_TIP, gui_res_caption("commons", "passwd_rule"));
    gui_ctrl_focus(dialog, ACTIVATION_OK);
}

void ShowStrength(HWND dialog, int) {
    gui_passwd_strength_show(dialog, ACTIVATION_NEWPASSWD, ACTIVATION_STRENGTH, g_activation_user);
}

// The restore's mode ends with its dialog, however it closes: a sheet
// opened after it tells its own refusals, not the restore's.
void ClearSlot(HWND dialog) {
    // The handle is cleared only if it is still this dialog's, so a later one is not lost.
    if (g_activate_hwnd == dialog) g_activate_hwnd = HWND_INVALID;
    g_activation_mode = 0;
}

// Only the new password's edits move the strength bar; typing in the confirm field leaves it
// alone.
const SheetCommand kCommands[] = {
    {ACTIVATION_NEWPASSWD, SLEDIT_N_UPDATE, ShowStrength},
    {ACTIVATION_OK, BUTTON_N_CLICKED, gui_activation_on_ok},
    {ACTIVATION_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};

void BeforeRows(HWND dialog, LPARAM) { gui_activation_on_init(dialog); }

LRESULT OnShutdownQuery(HWND dialog, WPARAM, LPARAM) {
    gui_activation_on_shutdown(dialog);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_SHUTDOWN_QUERY, OnShutdownQuery}};

// The close code travels in MSG_CLOSE's lParam, which is why the closes after a store send 1
// there.
const SheetDef kSheet = SheetDef(K::activemenu_rect, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .modal_level(false)
                            .close_code_in_data()
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .on_init(InitValues)
                            .on_release(ClearSlot)
                            .before_rows(BeforeRows)
                            .messages(kMessages);

}  // namespace

// In the restore mode its caption says so.
int gui_activation_open(HWND owner) {
    const char* caption = g_activation_mode == kRestoreMode ? gui_res_caption(K::SECTION, K::passwd_restore.name) : nullptr;
    return gui_sheet_open_as(kSheet, gui_activation_proc, owner, caption, nullptr);
}

LRESULT gui_activation_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

int gui_activation_apply(HWND dialog) {
    gui_output_ctx_select(g_CurOutput);
    // The whole table is read, changed in user 0 only and written back, so the other users keep
    // their records.
    auto users = std::make_unique<UserTable>();
    sc_if_get_user_cfg(users.get());
    PasswordForm form{};
    gui_sheet_store(dialog, &form);
    const char* password = form.password;
    const char* confirm = form.confirm;
    const int checked = gui_passwd_check(g_activation_user, password, confirm);
    // A refused password returns here, before the record is touched.
    if (checked != 0) return checked;
    UserRecord& admin = users->user[0];
    // Clearing first removes the old tail: an 8-character password over a 12-character one would
    // otherwise leave 4 old characters behind it.
    std::memset(admin.password, 0, sizeof admin.password);
    std::memcpy(admin.password, password, strnlen(password, sizeof admin.password));
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(users.get());
    if (result == 0) {
        gui_output_ctx_select(g_CurOutput);
        // Refreshes the shared copy after a successful write, so that it does not keep the old
        // password.
        sc_if_get_user_cfg(&g_user_table);
    }
    return result;
}
