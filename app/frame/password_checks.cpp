// The strength bar, the checks of a new password and their messages.
#include "app/frame/password_checks.h"

#include <cstdio>
#include <cstring>

#include "app/frame/device_activation.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "dialog.h"
#include "edit.h"
#include "gui.h"
#include "message.h"
#include "outputs.h"
#include "message_box.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Has the back end rate a typed password and turns the outcome into a strength bar, an error code
// or a message box. gui_passwd_check gives the codes for empty, weak and mismatched input, and
// gui_activation_show_error turns such a code, or a back-end result, into a box and moves the
// focus to the field to correct. The last two functions ask a yes/no question before they act.
constexpr const char* kSection = "activation";
constexpr int kCaptionBytes = 128;

void Focus(HWND dialog, int id) {
    gui_ctrl_focus(dialog, id);
}

}  // namespace

void gui_passwd_strength_show(HWND sheet, int fieldId, int barId, const char* name) {
    const HWND field = gui_sheet_ctrl(sheet, fieldId);
    if (gui_window_valid(field)) IncludeWindowStyle(field, ES_PASSWORD);
    char text[LOGIN_PASSWD_MAX + 1] = "";
    gui_ctrl_get_text(sheet, fieldId, text, sizeof text);
    // These defaults stand for "no rating": a failed call or a level outside 1 to 3 leaves
    // position 0, an empty caption and extra 0. A level of 2 gives position 2, the caption of
    // level 2 and extra 128.
    int32_t level = -1;
    int position = 0, extra = 0;
    char caption[kCaptionBytes] = "";
    if (sc_get_passwd_level(name ? name : "", text, &level) == 0 && level >= 1 && level <= 3) {
        position = level;
        gui_option_caption(g_passwd_strength_table, PASSWD_STRENGTH_ROWS, "commons", level, caption, sizeof caption);
        extra = kCaptionBytes;
    }
    // Sent even without a rating, so the bar and the field drop the strength shown for earlier
    // text.
    gui_ctrl_send(sheet, barId, TRACKBAR_SETPOS, static_cast<WPARAM>(position), 0);
    gui_ctrl_send(sheet, barId, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(caption));
    gui_ctrl_send(sheet, fieldId, SLEDIT_SETPWDLEVEL, 0, position);
    gui_ctrl_send(sheet, fieldId, SLEDIT_SETEXTRATEXT, static_cast<WPARAM>(extra), reinterpret_cast<LPARAM>(caption));
}

int gui_passwd_check(const char* name, const char* password, const char* confirm) {
    int32_t level = -1;
    const int rated = sc_get_passwd_level(name ? name : "", password ? password : "", &level);
    // The order decides which error is reported: empty before weak, weak before mismatch. An empty
    // password is still rated above, but its rating is not used.
    if (!password || !password[0]) return PASSWD_ERR_EMPTY;
    if (rated == 0 && level == 0) return PASSWD_ERR_WEAK;
    // A null confirmation counts as a mismatch, and at most LOGIN_PASSWD_MAX bytes are compared.
    if (!confirm || std::strncmp(password, confirm, LOGIN_PASSWD_MAX) != 0) return PASSWD_ERR_MISMATCH;
    return 0;
}

void gui_activation_show_error(HWND dialog, int result, int newId, int confirmId) {
    switch (static_cast<uint32_t>(result)) {
    case PASSWD_ERR_MISMATCH:
        gui_msgbox_key("passwdmismatch", dialog, kSection, 16);
        // Only the confirmation is cleared; the new password stays, so the user retypes one field.
        gui_ctrl_send(dialog, confirmId, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        Focus(dialog, confirmId);
        break;
    case PASSWD_ERR_EMPTY:
        gui_msgbox_key("passwdnull", dialog, kSection, 16);
        Focus(dialog, newId);
        break;
    case PASSWD_ERR_WEAK:
    case PASSWD_ERR_CAMERA_WEAK:
        gui_msgbox_key("passwdinvalid", dialog, kSection, 16);
        Focus(dialog, newId);
        break;
    case PASSWD_ERR_ACTIVATED:
    case PASSWD_ERR_CAMERA_ACTIVATED:
        // The dialog is only hidden, before the box opens; nothing here destroys it.
        mg_ShowWindow(dialog, MG_SW_HIDE);
        gui_msgbox_key("activate_failed_ok", dialog, kSection, 64);
        break;
    default:
        gui_msgbox_key(g_activation_mode == 4 ? "passwd_restore_err" : "activate_failed", dialog, kSection, 64);
        break;
    }
}

void gui_activation_ask_shutdown(HWND sheet, const char* section) {
    // The flag is set before the question opens and stays set on the way to the shutdown sheet;
    // only a No clears it.
    SetPowerKeyDownFlag(1);
    if (gui_msgbox_ask_key("shutdownhint", sheet, section) == IDNO) {
        SetPowerKeyDownFlag(0);
        return;
    }
    gui_shutdownhint_open(sheet, SHUTDOWN_MODE_POWEROFF);
}

int gui_passwd_ask_sync(HWND owner, const char* password) {
    // 1 means the back end was not called; after a Yes the caller gets the back end's own result.
    if (gui_msgbox_ask_key("password_syn_tip", owner, "commons") != IDYES) return 1;
    char text[LOGIN_PASSWD_MAX + 1] = "";
    // A null password becomes empty text, and a longer one is cut to LOGIN_PASSWD_MAX bytes.
    std::snprintf(text, sizeof text, "%s", password ? password : "");
    // Stores the current output's login handle in its context, which must come before the back-end
    // call.
    gui_output_ctx_select(g_CurOutput);
    std::printf("\n ==== sc_ipc_update_passwd start  === \n");
    const int rc = sc_ipc_update_passwd(text);
    std::printf("\n ==== sc_ipc_update_passwd end  === \n");
    return rc;
}
