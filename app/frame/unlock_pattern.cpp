// The unlock pattern and its set-up. The sheets are not built yet: they end
// at once, the unlock sheet as if the user chose to change user.
#include "app/frame/unlock_pattern.h"

int gui_unlockset_open(HWND owner, int mode) {
    (void)owner;
    (void)mode;
    return 0;
}

int gui_unlock_open(HWND owner) {
    (void)owner;
    return 0;
}
