// The user management page: page 1 of the system management page. The
// administrator sees the list of users with add, modify and delete, and
// opens a user's rights from the list; any other user changes his own
// password. The first action of every visit asks for the administrator's
// password.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum UserManageId {
    USERSET_ADD = 20480,
    USERSET_MODIFY = 20481,
    USERSET_DELETE = 20482,
    USERSET_LIST = 20483,
    USERSET_NAME = 20528,
    USERSET_OLD = 20529,
    USERSET_NEW = 20530,
    USERSET_CONFIRM = 20531,
    USERSET_TIP = 20532,
    USERSET_LEVEL = 20533,
    USERSET_STRENGTH = 20534,
    USERSET_SAVE = 4098,
    USERSET_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    USERSET_COLUMNS = 6,
    USERSET_RIGHTS_COLUMN = 5,
};

// The codes of the user sheets' checks.
enum UserCheckCode {
    USER_ERR_MISMATCH = 0x200004,
    USER_ERR_NAME_EMPTY = 0x200208,
    USER_ERR_NAME_REFUSED = 0x200209,
    USER_ERR_NAME_USED = 0x20020A,
    USER_ERR_NO_SLOT = 0x20020B,
    USER_ERR_OLD_PASSWORD = 0x20020C,
    USER_ERR_PASSWORD_EMPTY = 0x20020D,
    USER_ERR_PASSWORD_WEAK = 0x20020E,
    USER_ERR_NAME_RESERVED = 0x200210,
};

// The user the add, modify and rights dialogs work on: set by the page
// just before it opens one of them.
extern int32_t g_user_edit_index;
// 1 from every show of the page until the administrator's password was
// confirmed in that visit.
extern int32_t g_user_auth_pending;

// Section "systemmanagewin_userset": the level bytes 0..2.
extern const OptionRow g_user_level_table[3];
// The back end's password levels 0..3 as the list shows them.
extern const OptionRow g_passwd_risk_table[4];

extern const SheetDef g_userset_sheet;
LRESULT gui_sheet_systemmanage_userset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Refills the list from a fresh read of the user table.
void gui_userset_list_fill(HWND page);
// Rewrites the name, security, level and MAC cells of row (the list's row
// handle, pointer-sized) from a fresh read.
void gui_userset_list_update_row(HWND page, LRESULT row, int user);
// The list's notifications: a selection, a click on a rights cell.
void gui_userset_list_notify(HWND list, int id, int code, DWORD_PTR data);
// Saves the own password of the output's user: 0, or the refusal's code.
int gui_userset_passwd_save(HWND page);
// Tells a refused or failed own-password save, and focuses its field.
void gui_userset_passwd_error(HWND page, int code);
