// The unlock-pattern set-up. The sheet is not built yet: it ends at once.
#include "app/frame/unlock_pattern.h"

int gui_unlockset_open(HWND owner, int mode) {
    (void)owner;
    (void)mode;
    return 0;
}
