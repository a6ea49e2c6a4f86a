// The user modify dialog: an existing user's name, password (locked until
// "Change password" is clicked), level and MAC address; for the
// administrator, whose name is fixed and who has no level, the unlock
// pattern instead.
#pragma once

#include "app/kit/sheet_key.h"
#include <cstdint>

#include "mg_types.h"

enum UserModifyId {
    USERMODIFY_OK = 4097,
    USERMODIFY_NAME = 20577,
    USERMODIFY_PASSWORD = 20578,
    USERMODIFY_CHANGE = 20579,
    USERMODIFY_TIP = 20580,
    USERMODIFY_LEVEL_TITLE = 20581,  // the strength bar's caption
    USERMODIFY_STRENGTH = 20582,
    USERMODIFY_CONFIRM = 20583,
    USERMODIFY_LEVEL = 20584,
    USERMODIFY_MAC = 20585,
    USERMODIFY_PATTERN_TIP = 20586,
    USERMODIFY_PATTERN_ON = 20587,
    USERMODIFY_PATTERN_SET = 20588,
    USERMODIFY_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    USERMODIFY_PATTERN_CANCELLED = 2,  // the set-up's end code when closed before done
};

// The user edited: g_user_edit_index when the dialog opens.
extern int32_t g_usermodify_index;
// 1 while the password may be changed (its confirmation rows shown).
extern int32_t g_usermodify_change_passwd;
// 1 when an unlock pattern was drawn in this dialog and not cancelled.
extern int32_t g_usermodify_pattern_set;

int gui_usermodify_open(HWND owner);
LRESULT gui_usermodify_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the rows under the password up (change mode off) or back, and
// hides or shows the confirmation rows.
void gui_usermodify_show_rows(HWND dialog, int changeMode);
// Checks what was typed and writes the table: 0, the refusal's code or the back end's.
int gui_usermodify_check_save(HWND dialog);
// Tells a refusal or a failed write with its message, and focuses its field.
void gui_usermodify_show_error(HWND dialog, int code);
