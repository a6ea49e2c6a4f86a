// The power menu. Not built yet: it closes at once.
#include "app/frame/power_menu.h"

int gui_shutdownwin_open(HWND owner) {
    (void)owner;
    return 0;
}
