// What the sheets that set the administrator's password share: the
// strength bar that follows the typing, the checks of a new password and
// its confirmation, and the messages of a refusal.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    PASSWD_ERR_MISMATCH = 0x200004,      // the confirmation differs
    PASSWD_ERR_EMPTY = 0x20020D,
    PASSWD_ERR_WEAK = 0x20020E,          // the back end rates it a risk
    PASSWD_ERR_ACTIVATED = 0x20020F,     // the device has a password already
    PASSWD_ERR_CAMERA_ACTIVATED = 0x94A10003,
    PASSWD_ERR_CAMERA_WEAK = 0x94A10004,
    PASSWD_NAME_SIZE = 32,
};

// The strength of the text of the password field fieldId on the bar barId:
// the back end's level 1..3 with its caption, else the empty bar. The field
// hides its characters again and shows the level beside its text.
void gui_passwd_strength_show(HWND sheet, int fieldId, int barId, const char* name);
// 0 when the new password may be stored: not empty, not rated a risk by the
// back end for the user name, and equal to its confirmation in the first 16
// bytes; else the error code. A password the back end cannot rate is not
// called weak: the device's store decides, and a refusal there is told as
// the store's.
int gui_passwd_check(const char* name, const char* password, const char* confirm);
// The message of a refused or failed password (section "activation"), and
// the focus where the user must type: the new-password field newId or the
// emptied confirmation confirmId. Mode 4 (g_activation_mode) restores a
// password; the others activate.
void gui_activation_show_error(HWND dialog, int result, int newId, int confirmId);
// The shutdown question of the activation sheets, then the shutdown
// progress; the power-off flag is cleared again when the answer is no.
void gui_activation_ask_shutdown(HWND sheet, const char* section);
// After a stored password, when the device has cameras: whether they should
// take it too, and on Yes the cameras' password update with the first 16
// characters of password. 1 declined, else the update's answer (0 taken); a
// failed update is not told (the question was the device's offer).
int gui_passwd_ask_sync(HWND owner, const char* password);
