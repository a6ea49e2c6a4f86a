// The administrator's confirmation: the administrator's password asked for
// before the user management page's first action of a visit. The back end
// judges it by a login of user 0.
#pragma once

#include "mg_types.h"

enum UserAuthId {
    USERAUTH_OK = 4097,
    USERAUTH_CANCEL = 2,
    USERAUTH_FIELD = 20608,
    USERAUTH_TITLE = 20864,
    USERAUTH_WRONG_PASSWORD = 3,  // the login's answer to a wrong password
};

// 1 when the administrator's password was accepted, 0 when given up.
int gui_userauth_confirm_open(HWND owner);
LRESULT gui_userauth_confirm_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
