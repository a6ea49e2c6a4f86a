// The login sheet. Not built yet: it closes at once without a login, and
// nobody is ever locked out, so a countdown step has nothing to do.
#include "app/frame/login_sheet.h"

void gui_login_lock_timer(int id, HWND login) {
    (void)id;
    (void)login;
}

int gui_login_open(int mode, HWND owner) {
    (void)mode;
    (void)owner;
    return 0;
}
