// The activation dialog in its password-restore mode.
#include "app/frame/activation_dialog.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/channel_set.h"
#include "app/frame/device_activation.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/password_checks.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/dialog_background.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "outputs.h"
#include "message_numbers.h"
#include "paint.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

char g_activation_user[32];

namespace {

constexpr const char* kSection = "activation";
constexpr int kRestoreMode = 4;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Keyed(HWND dialog, const char* key, const char* className, DWORD style, DWORD exStyle, int id) {
    return gui_create_keyed_ctrl(dialog, kSection, key, className, style, exStyle, id);
}

void PushButton(HWND dialog, const char* key, int id, bool primary) {
    int x = 0, w = 0, h = 0;
    if (!gui_res_rect(kSection, key, &x, nullptr, &w, &h)) return;
    Rect client{};
    mg_GetClientRect(dialog, &client);
    const int y = client.bottom - gui_btn_offset_height();
    const char* caption = gui_res_caption(kSection, key);
    if (primary)
        gui_pushbtn_primary_create(caption, h, dialog, id, x, y, w);
    else
        gui_pushbtn_secondary_create(caption, h, dialog, id, x, y, w);
}

void PasswordField(HWND dialog, const char* key, int id) {
    const HWND field = Keyed(dialog, key, "sledit", 0x48008020, 0xf00000, id);
    if (!Valid(field)) return;
    mg_SendMessage(field, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(kSection, key)));
    mg_SetWindowText(field, "");
}

void CreateControls(HWND dialog) {
    Keyed(dialog, "username_title", "static", 0x48000002, 0xf00000, ACTIVATION_NAME_TITLE);
    const HWND name = Keyed(dialog, "username", "sledit", 0x48000800, 0xf00000, ACTIVATION_NAME);
    if (Valid(name)) mg_SetWindowText(name, "");
    Keyed(dialog, "newpasswd_title", "static", 0x48000002, 0xf00000, ACTIVATION_PASSWD_TITLE);
    Keyed(dialog, "newconfirm_title", "static", 0x48000002, 0xf00000, ACTIVATION_PASSWD_TITLE);
    PasswordField(dialog, "newpasswd", ACTIVATION_NEWPASSWD);
    PasswordField(dialog, "newconfirm", ACTIVATION_CONFIRM);
    Keyed(dialog, "passwdlevel", "static", 0x48000402, 0xf00020, ACTIVATION_LEVEL);
    Keyed(dialog, "strength", "trackbar", 0x4c000401, 0x20, ACTIVATION_STRENGTH);
    PushButton(dialog, "ok", ACTIVATION_OK, true);
    PushButton(dialog, "cancel", ACTIVATION_CANCEL, false);
    Keyed(dialog, "passwdtip", "static", 0x48010000, 0xf00020, ACTIVATION_TIP);
}

void InitValues(HWND dialog) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    std::snprintf(g_activation_user, sizeof g_activation_user, "%.*s",
                  static_cast<int>(sizeof g_user_table.user[0].name), g_user_table.user[0].name);
    mg_SetDlgItemText(dialog, ACTIVATION_NAME, g_activation_user);
    for (int id : {ACTIVATION_NEWPASSWD, ACTIVATION_CONFIRM})
        mg_SendDlgItemMessage(dialog, id, SLEDIT_SETMAXLEN, LOGIN_PASSWD_MAX, 0);
    mg_SendDlgItemMessage(dialog, ACTIVATION_STRENGTH, TRACKBAR_SETRANGE, 0, 3);
    mg_SendDlgItemMessage(dialog, ACTIVATION_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    mg_SetDlgItemText(dialog, ACTIVATION_TIP, gui_res_caption("commons", "passwd_rule"));
    const HWND ok = mg_GetDlgItem(dialog, ACTIVATION_OK);
    if (Valid(ok)) SetFocusChild(ok);
}

void CloseAfterStore(HWND dialog) {
    gui_passwd_ask_sync(dialog);
    mg_SendMessage(dialog, MSG_CLOSE, 0, 1);
}

void OnOk(HWND dialog) {
    const int result = gui_activation_apply(dialog);
    if (result == 0) {
        gui_msgbox_key("passwd_restore_ok", dialog, kSection, 64);
        ChannelSet channels{};
        sc_get_dev_chan_set(&channels);
        if (big_bit_empty(&channels) == 1)
            mg_SendMessage(dialog, MSG_CLOSE, 0, 1);
        else
            CloseAfterStore(dialog);
        return;
    }
    gui_activation_show_error(dialog, result, ACTIVATION_NEWPASSWD, ACTIVATION_CONFIRM);
    const auto code = static_cast<uint32_t>(result);
    if (code == PASSWD_ERR_ACTIVATED || code == PASSWD_ERR_CAMERA_ACTIVATED) CloseAfterStore(dialog);
}

void OnCommand(HWND dialog, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (id) {
    case ACTIVATION_NEWPASSWD:
        if (code == SLEDIT_N_UPDATE)
            gui_passwd_strength_show(dialog, ACTIVATION_NEWPASSWD, ACTIVATION_STRENGTH, g_activation_user);
        break;
    case ACTIVATION_OK:
        if (code == BUTTON_N_CLICKED) OnOk(dialog);
        break;
    case ACTIVATION_CANCEL:
        if (code == BUTTON_N_CLICKED) mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

}  // namespace

int gui_activation_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000, 0x20f00000, kSection, "activemenu_rect", SHEET_CENTRED);
    if (g_activation_mode == kRestoreMode) tmpl.caption = gui_res_caption(kSection, "passwd_restore");
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_activation_proc, 0);
}

LRESULT gui_activation_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_SHUTDOWN_QUERY:
        gui_activation_ask_shutdown(dialog, kSection);
        return 0;
    case MSG_DESTROY:
        if (g_activate_hwnd == dialog) g_activate_hwnd = HWND_INVALID;
        DestroyAllControls(dialog);
        return 0;
    case MSG_CLOSE:
        g_activate_hwnd = HWND_INVALID;
        mg_EndDialog(dialog, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), dialog, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_PAINT:
        EndPaint(dialog, mg_BeginPaint(dialog));
        return 0;
    case MSG_COMMAND:
        OnCommand(dialog, wParam);
        break;
    case MSG_INITDIALOG:
        g_activate_hwnd = dialog;
        CreateControls(dialog);
        InitValues(dialog);
        break;
    default:
        break;
    }
    return DefaultDialogProc(dialog, message, wParam, lParam);
}

int gui_activation_apply(HWND dialog) {
    gui_output_ctx_select(g_CurOutput);
    auto users = std::make_unique<UserTable>();
    sc_if_get_user_cfg(users.get());
    char password[LOGIN_PASSWD_MAX + 1] = "", confirm[LOGIN_PASSWD_MAX + 1] = "";
    mg_GetDlgItemText(dialog, ACTIVATION_NEWPASSWD, password, sizeof password);
    mg_GetDlgItemText(dialog, ACTIVATION_CONFIRM, confirm, sizeof confirm);
    const int checked = gui_passwd_check(g_activation_user, password, confirm, PASSWD_REFUSE_UNRATED);
    if (checked != 0) return checked;
    UserRecord& admin = users->user[0];
    std::memset(admin.password, 0, sizeof admin.password);
    std::memcpy(admin.password, password, strnlen(password, sizeof admin.password));
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(users.get());
    if (result == 0) {
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_user_cfg(&g_user_table);
    }
    return result;
}
