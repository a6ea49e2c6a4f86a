// The login sheet. Its lock-out is not built yet: nobody is ever locked out,
// so a countdown step has nothing to do.
#include "app/frame/login_sheet.h"

void gui_login_lock_timer(int id, HWND login) {
    (void)id;
    (void)login;
}
